#pragma once
// How a session renewal or sign-in failed, which decides whether the session is dropped.
// Rejected: the server no longer accepts the session (401, gRPC 16 UNAUTHENTICATED, a 400
// about the refresh token, and for the live-operations service also 403). Transient: the
// server could not answer now (500, 502, 503, 504, 408, 429, gRPC 4, 13, 14). Network: no
// answer came. TimedOut: the request ran out of time or was cancelled. Unexpected: anything
// else, a response error of neither kind included.

#include <exception>

#include "platform/backend/ApiResponseException.hpp"

namespace Quillarc::Providers::HeroicLabs {

enum class RenewalFailure { Rejected, Transient, Network, TimedOut, Unexpected };

bool IsAuthInvalid(const Platform::Backend::ApiResponseException& failure, bool forbiddenIsRejection);
bool IsTransient(const Platform::Backend::ApiResponseException& failure);
RenewalFailure ClassifyRenewalFailure(const std::exception_ptr& failure, bool forbiddenIsRejection);

}  // namespace Quillarc::Providers::HeroicLabs
