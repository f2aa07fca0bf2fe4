#pragma once
// The identity platform's client: custom-token and e-mail-link sign-in, the current user and
// its ID token, sign-out, deletion, and the project's cloud functions (callable and HTTPS).
// Its endpoints are settings, so the platform's local emulator or the embedded back-end can
// serve it. Failures: IdentityException (with the SDK's AuthError), FunctionsException for a
// callable's error, the transport's exception when no answer came; cancelled by the token.

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/net/HttpMessages.hpp"
#include "platform/net/TaskCore.hpp"
#include "platform/vendors/identity/IdentityErrors.hpp"

namespace Platform::Identity {

class IIdentityUser {
 public:
  virtual ~IIdentityUser() = default;
  virtual std::string UserId() const = 0;
  virtual std::optional<std::string> Email() const = 0;
  virtual bool IsEmailVerified() const = 0;
  // The sign-in that gave this user made the account at the platform: it had none before.
  virtual bool IsNewUser() const { return false; }
  // The current ID token; a fresh one when forced or when it has less than five minutes left.
  virtual Tasks::Task<std::string> GetIdTokenAsync(bool forceRefresh, Tasks::CancellationToken token = {}) = 0;
  // Deletes the account at the platform and signs out.
  virtual Tasks::Task<void> DeleteAsync(Tasks::CancellationToken token = {}) = 0;
};

class IIdentityClient {
 public:
  virtual ~IIdentityClient() = default;

  // None when signed out.
  virtual std::shared_ptr<IIdentityUser> CurrentUser() const = 0;
  virtual Tasks::Task<std::shared_ptr<IIdentityUser>> SignInWithCustomTokenAsync(
      std::string customToken, Tasks::CancellationToken token = {}) = 0;
  // The link's "oobCode" parameter proves the address.
  virtual Tasks::Task<std::shared_ptr<IIdentityUser>> SignInWithEmailLinkAsync(
      std::string email, std::string emailLink, Tasks::CancellationToken token = {}) = 0;
  virtual void SignOut() = 0;

  // The HTTPS address of a cloud function of the project.
  virtual std::string FunctionUrl(const std::string& name) const = 0;
  // A callable function: sends {"data": data} with the current user's ID token, answers the
  // "result".
  virtual Tasks::Task<nlohmann::json> CallFunctionAsync(std::string name, nlohmann::json data,
                                                        Tasks::CancellationToken token = {}) = 0;
  // An HTTPS function: a plain POST whose answer, whatever its status, completes the task.
  virtual Tasks::Task<Net::HttpResponse> PostFunctionAsync(std::string name, std::string jsonBody,
                                                           Net::HttpHeaders headers = {},
                                                           Tasks::CancellationToken token = {}) = 0;
};

}  // namespace Platform::Identity
