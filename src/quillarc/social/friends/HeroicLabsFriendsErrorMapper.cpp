/*
 * Turns a caught exception into a friend error and its text by rethrowing it and letting the catch
 * clauses classify it. A back-end reply goes through the status mapping; an exception of another
 * kind gives an empty optional, which leaves the wording to the caller.
 */
#include "quillarc/social/friends/HeroicLabsFriendsErrorMapper.hpp"

#include "platform/backend/ApiResponseException.hpp"
#include "platform/net/HttpRequestException.hpp"
#include "platform/tasks/Exceptions.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Friends {

using FriendsError = HeroicLabsFriendsErrorMapper::FriendsError;

FriendsError HeroicLabsFriendsErrorMapper::FromStatus(int httpStatus, int grpcCode) {
  switch (httpStatus) {
    case 400: return FriendsError::InvalidArgument;
    case 401: return FriendsError::Unauthenticated;
    case 403: return FriendsError::PermissionDenied;
    case 404: return FriendsError::NotFound;
    case 409: return FriendsError::Conflict;
    case 429: return FriendsError::RateLimited;
    default: break;
  }
  // Tested before the gRPC table, so a 503 that carries gRPC code 14 gives Server, not Network.
  if (httpStatus >= 500 && httpStatus <= 599) return FriendsError::Server;
  switch (grpcCode) {
    case 7: return FriendsError::PermissionDenied;
    case 8: return FriendsError::RateLimited;
    case 13: return FriendsError::Server;
    case 14: return FriendsError::Network;
    case 16: return FriendsError::Unauthenticated;
    default: return FriendsError::Unknown;
  }
}

// The pointer must not be null, as std::rethrow_exception has undefined behaviour for a null one.
// The text is copied out of what() because the exception object may not outlive its handler.
std::optional<std::pair<FriendsError, std::string>> HeroicLabsFriendsErrorMapper::Map(
    const std::exception_ptr& exception) {
  try {
    std::rethrow_exception(exception);
  } catch (const Framework::OperationCanceledException&) {
    return std::pair{FriendsError::Cancelled, std::string("Operation cancelled.")};
  } catch (const Platform::Backend::ApiResponseException& error) {
    return std::pair{FromStatus(error.StatusCode(), error.GrpcStatusCode()), std::string(error.what())};
  } catch (const Platform::Net::HttpRequestException& error) {
    return std::pair{FriendsError::Network, std::string(error.what())};
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::Friends
