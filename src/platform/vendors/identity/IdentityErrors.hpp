#pragma once
// The identity platform's failures as its SDK reports them: auth errors with the SDK's own
// numbering, and errors of callable functions with their status name.

#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/core/EnumNames.hpp"
#include "platform/net/TaskCore.hpp"

namespace Platform::Identity {

AERORIG_ENUM(AuthError, int, (None, 0), (Failure, 1), (InvalidCustomToken, 2), (CustomTokenMismatch, 3),
             (InvalidCredential, 4), (UserDisabled, 5), (OperationNotAllowed, 7), (EmailAlreadyInUse, 8),
             (RequiresRecentLogin, 9), (InvalidEmail, 11), (WrongPassword, 12), (TooManyRequests, 13),
             (UserNotFound, 14), (InvalidUserToken, 17), (UserTokenExpired, 18), (NetworkRequestFailed, 19),
             (InvalidApiKey, 20), (ExpiredActionCode, 26), (InvalidActionCode, 27), (InvalidRecipientEmail, 31),
             (MissingEmail, 37), (MissingPassword, 38), (Cancelled, 58));

class IdentityException : public Tasks::Exception {
 public:
  IdentityException(AuthError code, std::string message) : Tasks::Exception(std::move(message)), m_code(code) {}
  AuthError ErrorCode() const noexcept { return m_code; }

 private:
  AuthError m_code;
};

// The REST error text ("INVALID_CUSTOM_TOKEN : ...") as the SDK's code; Failure when unknown.
AuthError AuthErrorFromRestMessage(const std::string& message);

// A callable function that answered with an error: its status name ("INVALID_ARGUMENT",
// "UNAUTHENTICATED", "INTERNAL"...), HTTP status and details.
class FunctionsException : public Tasks::Exception {
 public:
  FunctionsException(std::string status, int httpStatus, std::string message, nlohmann::json details = {})
      : Tasks::Exception(std::move(message)),
        m_status(std::move(status)),
        m_httpStatus(httpStatus),
        m_details(std::move(details)) {}
  const std::string& Status() const noexcept { return m_status; }
  int HttpStatus() const noexcept { return m_httpStatus; }
  const nlohmann::json& Details() const noexcept { return m_details; }

 private:
  std::string m_status;
  int m_httpStatus;
  nlohmann::json m_details;
};

}  // namespace Platform::Identity
