#pragma once

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace Quillarc::Framework::Systems::Authentication {

// What an e-mail code is for: signing in to an e-mail account, turning the current account
// into one, or confirming the current account's address.
AERORIG_ENUM(AuthVerificationType, std::int32_t, (Login, 0), (Signup, 1), (Verification, 2));

}  // namespace Quillarc::Framework::Systems::Authentication
