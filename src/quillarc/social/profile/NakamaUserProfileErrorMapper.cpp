/*
 * Sorts an exception into a profile error by rethrowing it and catching it by type. For a server
 * response it first looks for a code in the error body, which ExtractAppCode digs out without
 * throwing on malformed JSON, and falls back to the HTTP status when that code is not one it
 * knows.
 */
#include "quillarc/social/profile/NakamaUserProfileErrorMapper.hpp"

#include <limits>

#include <nlohmann/json.hpp>

#include "platform/backend/ApiResponseException.hpp"
#include "platform/net/HttpRequestException.hpp"
#include "platform/tasks/Exceptions.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::UserProfile {

using UserProfileError = NakamaUserProfileErrorMapper::UserProfileError;

namespace {

// Matches no case in Map, so a body without a readable code is judged by its HTTP status.
constexpr std::int32_t kNoCode = std::numeric_limits<std::int32_t>::min();

// A member read as a 32-bit number; a missing or other member reads as 0.
std::int32_t Code(const nlohmann::json& object, const char* key) {
  auto found = object.find(key);
  if (found == object.end() || !found->is_number_integer()) return 0;
  // Read as 64 bits and range-checked before narrowing: 4294967498 would otherwise wrap to 202 and
  // pass for a verdict code. It reads as 0 instead.
  auto value = found->get<std::int64_t>();
  return value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()
             ? 0
             : static_cast<std::int32_t>(value);
}

UserProfileError FromStatus(int status) {
  switch (status) {
    case 401:
    case 403: return UserProfileError::Unauthorised;
    case 404: return UserProfileError::NotFound;
    case 408: return UserProfileError::Timeout;
    case 409: return UserProfileError::Conflict;
    case 429: return UserProfileError::RateLimited;
    case 503: return UserProfileError::Unavailable;
    default: return UserProfileError::Unknown;
  }
}

}  // namespace

std::int32_t NakamaUserProfileErrorMapper::ExtractAppCode(const std::string& body) {
  if (body.empty()) return kNoCode;
  // With exceptions turned off, text that is not JSON comes back as a discarded value, so a
  // plain-text message simply yields kNoCode.
  auto root = nlohmann::json::parse(body, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return kNoCode;
  // The message may itself hold JSON as a string. Once that parses to an object its code is final,
  // even if it is missing and reads as 0; a message in plain words falls through to the error
  // object.
  if (auto message = root.find("message"); message != root.end() && message->is_string()) {
    auto inner = nlohmann::json::parse(message->get<std::string>(), nullptr, false);
    if (!inner.is_discarded() && inner.is_object()) return Code(inner, "code");
  }
  if (auto error = root.find("error"); error != root.end() && error->is_object()) return Code(*error, "Code");
  return Code(root, "code");
}

UserProfileError NakamaUserProfileErrorMapper::Map(const std::exception_ptr& exception) {
  if (!exception) return UserProfileError::Unknown;
  try {
    // The first matching handler wins, so a handler for a derived type must stand above one for
    // its base.
    std::rethrow_exception(exception);
  } catch (const Framework::OperationCanceledException&) {
    return UserProfileError::Cancelled;
  } catch (const Framework::TimeoutException&) {
    return UserProfileError::Timeout;
  } catch (const Platform::Backend::ApiResponseException& error) {
    // The client keeps the server's message; an error body is read from it when it is one.
    switch (const std::int32_t code = ExtractAppCode(error.what())) {
      // The cast relies on these enumerators having the same numbers as the server's codes. They
      // are checked before the status, so a 400 response carrying 202 gives error 202, not
      // Unknown.
      case 202: case 203: case 204: case 205: case 299: return static_cast<UserProfileError>(code);
      case 401: case 403: return UserProfileError::Unauthorised;
      case 404: return UserProfileError::NotFound;
      // Both 0 and kNoCode end here, as does a code not listed above: status 429 without a code
      // gives RateLimited.
      default: return FromStatus(error.StatusCode());
    }
  } catch (const Platform::Net::HttpRequestException&) {
    return UserProfileError::Network;
  } catch (const Platform::Backend::SocketException&) {
    return UserProfileError::Network;
  } catch (...) {
    return UserProfileError::Unknown;
  }
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::UserProfile
