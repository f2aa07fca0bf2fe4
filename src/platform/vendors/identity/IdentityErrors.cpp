/*
 * Translates the platform's REST error texts into the SDK's error codes through a fixed table
 * searched from top to bottom.
 */
#include "platform/vendors/identity/IdentityErrors.hpp"

#include <utility>

namespace Platform::Identity {

// The code ends at the first space or colon, so "INVALID_EMAIL : malformed" is looked up as
// "INVALID_EMAIL"; a text with neither is taken whole.
AuthError AuthErrorFromRestMessage(const std::string& message) {
  // The REST API writes "CODE" or "CODE : detail".
  std::string code = message.substr(0, message.find_first_of(" :"));
  // Several names may share one code, as USER_NOT_FOUND and EMAIL_NOT_FOUND do, so the way back
  // from a code to its name is not unique.
  static const std::pair<const char*, AuthError> kCodes[] = {
      {"INVALID_CUSTOM_TOKEN", AuthError::InvalidCustomToken},
      {"CREDENTIAL_MISMATCH", AuthError::CustomTokenMismatch},
      {"INVALID_IDP_RESPONSE", AuthError::InvalidCredential},
      {"INVALID_CREDENTIAL", AuthError::InvalidCredential},
      {"USER_DISABLED", AuthError::UserDisabled},
      {"OPERATION_NOT_ALLOWED", AuthError::OperationNotAllowed},
      {"EMAIL_EXISTS", AuthError::EmailAlreadyInUse},
      {"CREDENTIAL_TOO_OLD_LOGIN_AGAIN", AuthError::RequiresRecentLogin},
      {"INVALID_EMAIL", AuthError::InvalidEmail},
      {"INVALID_PASSWORD", AuthError::WrongPassword},
      {"TOO_MANY_ATTEMPTS_TRY_LATER", AuthError::TooManyRequests},
      {"USER_NOT_FOUND", AuthError::UserNotFound},
      {"EMAIL_NOT_FOUND", AuthError::UserNotFound},
      {"INVALID_ID_TOKEN", AuthError::InvalidUserToken},
      {"INVALID_REFRESH_TOKEN", AuthError::InvalidUserToken},
      {"TOKEN_EXPIRED", AuthError::UserTokenExpired},
      {"API_KEY_INVALID", AuthError::InvalidApiKey},
      {"EXPIRED_OOB_CODE", AuthError::ExpiredActionCode},
      {"INVALID_OOB_CODE", AuthError::InvalidActionCode},
      {"INVALID_RECIPIENT_EMAIL", AuthError::InvalidRecipientEmail},
      {"MISSING_EMAIL", AuthError::MissingEmail},
      {"MISSING_PASSWORD", AuthError::MissingPassword},
  };
  // Whole names are compared, so a longer name that merely begins with a listed one does not
  // match.
  for (const auto& [name, value] : kCodes)
    if (code == name) return value;
  // An empty text ends here too.
  return AuthError::Failure;
}

}  // namespace Platform::Identity
