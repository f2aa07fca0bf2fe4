/*
 * Sorts failures into AuthenticationError values along three routes: a thrown exception, an HTTP
 * answer and a transport's error text. Map unwraps nested exceptions until it meets a
 * cancellation, an identity error or a plain exception; an identity error is first looked up by
 * code and falls back on its message when the code has no entry. Message matching works on
 * lower-cased text, and the network word list is shared by Map and MapTransport, so a timeout is
 * classed alike in both. There is no state, and input that matches nothing ends as Unknown or, for
 * HTTP, as a general error.
 */
#include "quillarc/connection/identity/FirebaseAuthenticationErrorMapper.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "platform/tasks/Exceptions.hpp"
#include "platform/vendors/identity/IdentityErrors.hpp"

namespace Quillarc::Providers::Firebase::Services::Authentication {

namespace {

using AuthError = Platform::Identity::AuthError;
using AuthenticationError = Framework::Services::Authentication::AuthenticationError;

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can give for non-ASCII bytes.
std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Expects text that Lowered has already treated. The words match anywhere, so "connection refused"
// counts through "refused".
bool HasNetworkWord(const std::string& lowered) {
  static constexpr std::array<std::string_view, 9> kWords = {
      "timed out", "timeout", "dns", "name resolution", "ssl", "network", "connection reset", "refused", "unreachable"};
  return std::any_of(kWords.begin(), kWords.end(), [&](std::string_view word) { return lowered.find(word) != std::string::npos; });
}

// None means that the code says nothing specific; Map then tries the message, so a code left out
// here can still be classed by its words.
std::optional<AuthenticationError> FromSdkCode(AuthError code) {
  switch (code) {
    case AuthError::InvalidCredential:
    case AuthError::OperationNotAllowed:
    case AuthError::InvalidEmail:
    case AuthError::InvalidRecipientEmail:
    case AuthError::MissingEmail:
    case AuthError::MissingPassword: return AuthenticationError::InvalidRequest;
    case AuthError::UserDisabled:
    case AuthError::WrongPassword: return AuthenticationError::Unauthenticated;
    case AuthError::EmailAlreadyInUse: return AuthenticationError::EmailInUse;
    case AuthError::RequiresRecentLogin: return AuthenticationError::ReauthRequired;
    case AuthError::TooManyRequests: return AuthenticationError::RateLimited;
    case AuthError::UserNotFound: return AuthenticationError::EmailNotFound;
    case AuthError::NetworkRequestFailed: return AuthenticationError::Network;
    case AuthError::ExpiredActionCode: return AuthenticationError::Expired;
    case AuthError::InvalidActionCode: return AuthenticationError::InvalidCode;
    case AuthError::Cancelled: return AuthenticationError::Cancelled;
    default: return std::nullopt;
  }
}

// The first match wins, so the order of the tests is part of the result: "invalid or expired
// token" gives Expired because "expired" is tried before "invalid" with "token", and a network
// word beats them all.
AuthenticationError FromMessage(const std::string& message) {
  std::string lowered = Lowered(message);
  if (HasNetworkWord(lowered)) return AuthenticationError::Network;
  if (lowered.find("user disabled") != std::string::npos) return AuthenticationError::Unauthenticated;
  if (lowered.find("expired") != std::string::npos) return AuthenticationError::Expired;
  if (lowered.find("invalid") != std::string::npos && lowered.find("token") != std::string::npos)
    return AuthenticationError::Unauthenticated;
  if (lowered.find("wrong password") != std::string::npos) return AuthenticationError::Unauthenticated;
  return AuthenticationError::Unknown;
}

}  // namespace

AuthenticationError FirebaseAuthenticationErrorMapper::Map(const std::exception_ptr& exception) {
  if (!exception) return AuthenticationError::Unknown;
  // Walk nested failures the way aggregates are walked: down to the one that says what happened.
  std::exception_ptr current = exception;
  for (int depth = 0; depth < 16; ++depth) {
    // The first matching handler is taken, so the identity handler must stay above the nested and
    // general ones; otherwise its error code would be lost and only the message used.
    try {
      std::rethrow_exception(current);
    } catch (const Framework::OperationCanceledException&) {
      return AuthenticationError::Cancelled;
    } catch (const Platform::Identity::IdentityException& error) {
      if (auto mapped = FromSdkCode(error.ErrorCode())) return *mapped;
      return FromMessage(error.what());
    } catch (const std::nested_exception& nested) {
      // A wrapper with nothing inside is judged by its own message after the loop.
      if (!nested.nested_ptr()) break;
      current = nested.nested_ptr();
      continue;
    } catch (const std::exception& error) {
      return FromMessage(error.what());
    } catch (...) {
      return AuthenticationError::Unknown;
    }
  }
  // Reached with an empty wrapper or after 16 levels of nesting; whatever exception the walk
  // stopped at is judged by its message alone.
  try {
    std::rethrow_exception(current);
  } catch (const std::exception& error) {
    return FromMessage(error.what());
  } catch (...) {
    return AuthenticationError::Unknown;
  }
}

AuthenticationError FirebaseAuthenticationErrorMapper::MapHttp(int status, const std::string& body) {
  std::string text = Lowered(body);
  text.erase(0, text.find_first_not_of(" \t\r\n"));
  // For an all-blank body both searches find nothing: the line above has erased everything, and
  // here npos + 1 wraps to 0, which is harmless on the empty text.
  text.erase(text.find_last_not_of(" \t\r\n") + 1);
  // Statuses outside 400 to 499 are all Server, so 302 and 503 are treated alike.
  if (status < 400 || status > 499) return AuthenticationError::Server;
  // The body decides as well as the status: 409 with " Replay\n" becomes "replay" and gives
  // Conflict, while 409 with other text is InvalidRequest. 429 works the same way with
  // "rate_limited".
  if (status == 409) return text == "replay" ? AuthenticationError::Conflict : AuthenticationError::InvalidRequest;
  if (status == 429) return text == "rate_limited" ? AuthenticationError::RateLimited : AuthenticationError::InvalidRequest;
  return AuthenticationError::InvalidRequest;
}

AuthenticationError FirebaseAuthenticationErrorMapper::MapTransport(const std::string& errorText) {
  if (errorText.empty()) return AuthenticationError::Unknown;
  return HasNetworkWord(Lowered(errorText)) ? AuthenticationError::Network : AuthenticationError::Unknown;
}

}  // namespace Quillarc::Providers::Firebase::Services::Authentication
