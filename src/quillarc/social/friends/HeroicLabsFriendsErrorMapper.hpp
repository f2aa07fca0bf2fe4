#pragma once
// The back-end's failures as friend errors: a cancellation, a request that never got an
// answer, and an answer with an error status (the HTTP status decides first, the gRPC code
// only for the statuses the table does not name).

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "quillarc/auth/profiles/IFriendService.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Friends {

class HeroicLabsFriendsErrorMapper {
 public:
  using FriendsError = Framework::Services::Friends::FriendsError;
  // None when the exception is none of the three kinds.
  static std::optional<std::pair<FriendsError, std::string>> Map(const std::exception_ptr& exception);
  static FriendsError FromStatus(int httpStatus, int grpcCode);
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::Friends
