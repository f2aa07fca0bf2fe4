#pragma once
// An exception of a profile call as a profile error: cancellation, time-out and network
// faults by their kind; the server's answers by the verdict code inside their message (the
// gamer-tag verdicts 202 to 299), else by their HTTP status.

#include <cstdint>
#include <exception>
#include <string>

#include "quillarc/auth/UserProfileRecords.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::UserProfile {

class NakamaUserProfileErrorMapper {
 public:
  using UserProfileError = Framework::Services::UserProfile::UserProfileError;
  static UserProfileError Map(const std::exception_ptr& exception);
  // The verdict code inside an error body: the "code" of the JSON in its "message", else its
  // "error" object's "Code", else its own "code"; the smallest 32-bit integer when there is none.
  static std::int32_t ExtractAppCode(const std::string& body);
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::UserProfile
