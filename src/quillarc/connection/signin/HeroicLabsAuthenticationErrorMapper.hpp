#pragma once
// The game back-end's failures as authentication errors: a cancellation is Cancelled; an
// error answer goes by its HTTP status (400 InvalidRequest, 401 Unauthenticated, 403
// Forbidden, 404 NotFound, 409 Conflict, 429 RateLimited, 500 Server, any other Unknown); no
// answer at all, or a time-out, is Network; anything else Unknown.

#include <exception>

#include "quillarc/auth/AuthenticationError.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Authentication {

class HeroicLabsAuthenticationErrorMapper {
 public:
  HeroicLabsAuthenticationErrorMapper() = delete;
  static Framework::Services::Authentication::AuthenticationError Map(const std::exception_ptr& failure);
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::Authentication
