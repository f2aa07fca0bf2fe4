#pragma once
// The identity operations' one way to the identity client: its current user, custom-token
// sign-in, ID tokens, the e-mail token function, e-mail link sign-in, deletion and sign-out.
// It keeps no copy of who is signed in; that is the identity client's. It throws; the
// operations turn what it throws into results (FirebaseAuthenticationErrorMapper).
//
// Every wait on the identity client goes through AwaitIdentityTask, so the adapter's results
// complete on the caller's context (or the thread pool), never on the client's threads.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/net/HttpMessages.hpp"
#include "platform/tasks/CancellationToken.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/vendors/identity/IIdentityClient.hpp"
#include "quillarc/connection/identity/DeviceSecretStore.hpp"
#include "quillarc/connection/identity/FirebaseIdentitySettings.hpp"

namespace Quillarc::Providers::Firebase::Services::Authentication {

class FirebaseAuthenticationAdapter final {
 public:
  // The request and answer of the e-mail token function.
  struct IssueByEmailRequest {
    std::string email;
    std::optional<std::string> subscription_uuid;
    std::string client_version;
    std::string platform;
    // This device's secret for the address: bound by a request that also proves the address,
    // it proves the address alone on the device's later sign-ins, when nobody is signed in.
    std::optional<std::string> device_secret;
    std::string ToJson() const;
  };
  struct IssueByEmailResponse {
    std::string token;
    std::string uid;
    std::int32_t expires_in_seconds = 0;
  };

  explicit FirebaseAuthenticationAdapter(std::shared_ptr<const FirebaseIdentitySettings> settings)
      : m_settings(std::move(settings)), m_secrets(m_settings ? m_settings->storage : nullptr) {}

  // The identity client; none before the bootstrap object made it.
  std::shared_ptr<Platform::Identity::IIdentityClient> Auth() const;
  std::optional<std::string> CurrentUserId() const;
  bool IsSignedIn() const;
  std::shared_ptr<Platform::Identity::IIdentityUser> CurrentUser() const;

  Framework::Task<std::shared_ptr<Platform::Identity::IIdentityUser>> SignInWithCustomTokenAsync(
      std::optional<std::string> customToken, Framework::CancellationToken token);
  Framework::Task<std::string> GetIdTokenAsync(bool forceRefresh, Framework::CancellationToken token);
  // Proves the address: the current user's ID token goes with the request when someone is
  // signed in (and binds this device's secret for the address), else the device's secret
  // alone, which answers only once the address was verified on this device.
  Framework::Task<IssueByEmailResponse> IssueCustomTokenByEmailAsync(std::optional<std::string> email,
                                                                     std::optional<std::string> subscriptionUuid,
                                                                     Framework::CancellationToken token);
  // After a code verified the address: binds this device's secret for it, so the account can
  // sign in again on later starts. A failure is logged; the account then needs a new code.
  Framework::Task<void> RememberDeviceForEmailAsync(std::string email, std::optional<std::string> accountId,
                                                    Framework::CancellationToken token);
  Framework::Task<bool> IsEmailAlreadyLinked(std::optional<std::string> email, Framework::CancellationToken token);
  // Completes an e-mail sign-in link; the error text, empty on success. A link the identity
  // platform refuses as spent or expired gives "ERROR_INVALID_ACTION_CODE" or
  // "ERROR_EXPIRED_ACTION_CODE"; a cancellation "cancelled".
  Framework::Task<std::string> CompleteEmailLinkAsync(std::string email, std::string link,
                                                      Framework::CancellationToken token);
  // Deletes the current user at the identity platform.
  Framework::Task<void> DeleteCurrentUserAsync(Framework::CancellationToken token);
  void SignOut();

  // The HTTPS function's address; empty when there is no client.
  std::string FunctionUrl(const std::string& name) const;
  // An HTTPS function, sent with a fresh "X-Request-Nonce"; fails only when no answer came.
  Framework::Task<Platform::Net::HttpResponse> PostFunctionAsync(std::string name, std::string jsonBody,
                                                                 Platform::Net::HttpHeaders headers,
                                                                 Framework::CancellationToken token);
  // A callable function; resumes on the caller's context.
  Framework::Task<nlohmann::json> CallFunctionAsync(std::string name, nlohmann::json payload,
                                                    Framework::CancellationToken token = {});

  const FirebaseIdentitySettings& Settings() const noexcept { return *m_settings; }
  DeviceSecretStore& Secrets() noexcept { return m_secrets; }

  // 32 lower-case hex digits of a new random GUID.
  static std::string NewNonce();

 private:
  std::shared_ptr<const FirebaseIdentitySettings> m_settings;
  DeviceSecretStore m_secrets;
};

}  // namespace Quillarc::Providers::Firebase::Services::Authentication
