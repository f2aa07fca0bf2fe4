#pragma once
// The identity service's eight operations. Each ends with a result carrying an
// AuthenticationError, never an exception; a cancelled one ends Cancelled, "Operation
// cancelled.".
//
//   SignInWithId        a device account: its id and its device secret to "issueCustomToken",
//                       the custom token into the identity client, the ID token back
//   SignInWithEmail     a known e-mail account: "issueCustomTokenWithEmail" the same way
//   SendEmailCode       "sendLinkEmailClientNew" mails a code
//   VerifyEmail         "verifyEmailCode" turns e-mail and code into a sign-in link, which the
//                       identity client completes
//   CheckEmailInUse     "checkEmailInUse"
//   Refresh             a forced ID-token refresh
//   SignOut, Delete     of the identity client's current user
//
// No e-mail address, secret or token reaches a log line.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "quillarc/auth/IIdentityService.hpp"
#include "quillarc/connection/identity/FirebaseAuthenticationAdapter.hpp"

namespace Quillarc::Providers::Firebase::Services::Authentication {

using Framework::Services::Authentication::AuthenticationError;
using Framework::Services::Authentication::EmailInUseOperation;
using Framework::Services::Authentication::IdentityAssertion;
using Framework::Services::Authentication::IdentityNoValueOperation;
using Framework::Services::Authentication::IdentityOperation;

class FirebaseSignInWithIdOperation final : public IdentityOperation {
 public:
  FirebaseSignInWithIdOperation(std::shared_ptr<FirebaseAuthenticationAdapter> adapter, std::optional<std::string> id)
      : _id(std::move(id)), _adapter(std::move(adapter)) {}

 protected:
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;
  Framework::Task<ResultPtr> ExecuteAsync() override;

 private:
  std::optional<std::string> _id;
  std::shared_ptr<FirebaseAuthenticationAdapter> _adapter;
};

class FirebaseSignInWithEmailOperation final : public IdentityOperation {
 public:
  FirebaseSignInWithEmailOperation(std::shared_ptr<FirebaseAuthenticationAdapter> adapter,
                                   std::optional<std::string> id, std::optional<std::string> email)
      : _adapter(std::move(adapter)), _canonicalId(std::move(id)), _email(std::move(email)) {}

 protected:
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;
  Framework::Task<ResultPtr> ExecuteAsync() override;

 private:
  std::shared_ptr<FirebaseAuthenticationAdapter> _adapter;
  std::optional<std::string> _canonicalId;
  std::optional<std::string> _email;
};

class FirebaseSendEmailCodeOperation final : public IdentityNoValueOperation {
 public:
  static constexpr const char* ImproperlyFormatted = "Error: The email address is improperly formatted.";

  FirebaseSendEmailCodeOperation(std::shared_ptr<FirebaseAuthenticationAdapter> adapter,
                                 std::optional<std::string> email, bool isForLogin, bool allowSpam)
      : _adapter(std::move(adapter)), _email(std::move(email)), _isForLogin(isForLogin), _allowSpam(allowSpam) {}

 protected:
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;
  Framework::Task<ResultPtr> ExecuteAsync() override;

 private:
  Framework::Task<std::string> SendEmailLinkClientAsync(std::string email, bool checkEmail, bool allowSpam);
  Framework::Task<std::string> CallFunctionStringAsync(std::string name, nlohmann::json payload);

  std::shared_ptr<FirebaseAuthenticationAdapter> _adapter;
  std::optional<std::string> _email;
  bool _isForLogin;
  bool _allowSpam;
};

class FirebaseVerifyEmailOperation final : public IdentityOperation {
 public:
  static constexpr const char* FirebaseVerifyEmailFunctionName = "verifyEmailCode";
  static constexpr const char* ProviderId = "firebase";
  static constexpr const char* FirebaseErrorInvalidActionCode = "ERROR_INVALID_ACTION_CODE";
  static constexpr const char* FirebaseErrorExpiredActionCode = "ERROR_EXPIRED_ACTION_CODE";

  struct VerifyEmailResponse {
    std::string linkUrl;
    AuthenticationError error = AuthenticationError::None;
    std::string message;
  };

  FirebaseVerifyEmailOperation(std::shared_ptr<FirebaseAuthenticationAdapter> adapter,
                               std::optional<std::string> canonicalId, std::string email, std::string code)
      : _adapter(std::move(adapter)),
        _canonicalId(std::move(canonicalId)),
        _email(std::move(email)),
        _code(std::move(code)) {}

  // The error of a link sign-in's error text.
  static AuthenticationError MapNativeError(const std::string& text);
  // The "exp" claim of an ID token; now + 30 minutes when it cannot be read.
  static std::chrono::system_clock::time_point DecodeJwtExpiryUtc(const std::string& idToken);
  // The verification reply as its record; throws when it is not one.
  static VerifyEmailResponse ReadVerifyEmailResponse(const nlohmann::json& reply);

 protected:
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;
  Framework::Task<ResultPtr> ExecuteAsync() override;

 private:
  Framework::Task<VerifyEmailResponse> VerifyEmailCodeAsync(std::string email, std::string code);

  std::shared_ptr<FirebaseAuthenticationAdapter> _adapter;
  std::optional<std::string> _canonicalId;
  std::string _email;
  std::string _code;
  std::string _lastNativeErrorMessage;
};

class FirebaseCheckEmailInUseOperation final : public EmailInUseOperation {
 public:
  static constexpr const char* FirebaseFunctionName = "checkEmailInUse";

  FirebaseCheckEmailInUseOperation(std::shared_ptr<FirebaseAuthenticationAdapter> adapter, std::string email)
      : _adapter(std::move(adapter)), _email(std::move(email)) {}

  // The reply's "emailInUse"; throws when the reply is not a successful one.
  static bool ReadReply(const nlohmann::json& reply);

 protected:
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;
  Framework::Task<ResultPtr> ExecuteAsync() override;

 private:
  std::shared_ptr<FirebaseAuthenticationAdapter> _adapter;
  std::string _email;
};

class FirebaseRefreshOperation final : public IdentityNoValueOperation {
 public:
  explicit FirebaseRefreshOperation(std::shared_ptr<FirebaseAuthenticationAdapter> adapter)
      : _adapter(std::move(adapter)) {}

 protected:
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;
  Framework::Task<ResultPtr> ExecuteAsync() override;

 private:
  std::shared_ptr<FirebaseAuthenticationAdapter> _adapter;
};

class FirebaseSignOutOperation final : public IdentityNoValueOperation {
 public:
  explicit FirebaseSignOutOperation(std::shared_ptr<FirebaseAuthenticationAdapter> adapter)
      : _adapter(std::move(adapter)) {}

 protected:
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;
  Framework::Task<ResultPtr> ExecuteAsync() override;

 private:
  std::shared_ptr<FirebaseAuthenticationAdapter> _adapter;
};

class FirebaseDeleteOperation final : public IdentityNoValueOperation {
 public:
  explicit FirebaseDeleteOperation(std::shared_ptr<FirebaseAuthenticationAdapter> adapter)
      : _adapter(std::move(adapter)) {}

 protected:
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;
  Framework::Task<ResultPtr> ExecuteAsync() override;

 private:
  std::shared_ptr<FirebaseAuthenticationAdapter> _adapter;
};

}  // namespace Quillarc::Providers::Firebase::Services::Authentication
