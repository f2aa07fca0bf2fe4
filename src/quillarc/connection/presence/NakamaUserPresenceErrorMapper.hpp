#pragma once
// Turns what a presence call raised into the presence error and its message: the back-end's
// API errors by their HTTP status, a cancellation as Cancelled, anything else as Unknown.

#include <exception>
#include <string>
#include <utility>

#include "quillarc/auth/profiles/UserPresenceModels.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Presence {

class NakamaUserPresenceErrorMapper {
 public:
  using UserPresenceError = Framework::Services::UserPresence::UserPresenceError;

  static std::pair<UserPresenceError, std::string> Map(const std::exception_ptr& exception);
  static UserPresenceError MapStatusCode(int statusCode);
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::Presence
