#pragma once
// The identity platform's callable functions as the push code calls them: through the identity
// client of the services' identity provider, so the call carries the signed-in player's ID
// token and the server knows who asks without any shared password.

#include <string>

#include <nlohmann/json.hpp>

#include "platform/tasks/Task.hpp"

namespace Quillarc::Framework::Systems::PushNotifications {

// Faults with the call's error (InvalidOperationException when there is no identity client).
Task<nlohmann::json> CallIdentityFunctionAsync(std::string name, nlohmann::json data);
// The signed-in identity user's id; empty when nobody is signed in.
std::string IdentityUserId();
// The project of the game's default identity application.
std::string IdentityProjectId();

}  // namespace Quillarc::Framework::Systems::PushNotifications
