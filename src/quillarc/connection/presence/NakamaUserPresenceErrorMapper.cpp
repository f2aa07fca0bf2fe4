/*
 * Rethrows a stored exception so that the catch clauses can choose the presence error by type,
 * with the exception's own text as the message.
 */
#include "quillarc/connection/presence/NakamaUserPresenceErrorMapper.hpp"

#include "platform/backend/ApiResponseException.hpp"
#include "platform/tasks/Exceptions.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Presence {

NakamaUserPresenceErrorMapper::UserPresenceError NakamaUserPresenceErrorMapper::MapStatusCode(int statusCode) {
  // Several codes share one error: 500, 502 and 503 all give Unavailable, while a code without a
  // case, such as 418, gives Unknown.
  switch (statusCode) {
    case 400:
      return UserPresenceError::InvalidArgument;
    case 401:
    case 403:
      return UserPresenceError::Unauthorised;
    case 404:
      return UserPresenceError::NotFound;
    case 408:
    case 504:
      return UserPresenceError::Timeout;
    case 409:
      return UserPresenceError::Conflict;
    case 429:
      return UserPresenceError::RateLimited;
    case 500:
    case 502:
    case 503:
      return UserPresenceError::Unavailable;
    default:
      return UserPresenceError::Unknown;
  }
}

std::pair<NakamaUserPresenceErrorMapper::UserPresenceError, std::string> NakamaUserPresenceErrorMapper::Map(
    const std::exception_ptr& exception) {
  // Handlers are tried in order, so the two specific types stand ahead of std::exception, whose
  // clause gives Unknown.
  try {
    // A null pointer throws nothing and reaches the final return, as does an exception outside
    // std::exception.
    if (exception) std::rethrow_exception(exception);
  } catch (const Platform::Backend::ApiResponseException& e) {
    return {MapStatusCode(e.StatusCode()), e.what()};
  } catch (const Quillarc::Framework::OperationCanceledException& e) {
    return {UserPresenceError::Cancelled, e.what()};
  } catch (const std::exception& e) {
    return {UserPresenceError::Unknown, e.what()};
  } catch (...) {
  }
  return {UserPresenceError::Unknown, "Unknown error"};
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::Presence
