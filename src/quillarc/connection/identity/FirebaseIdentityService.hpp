#pragma once
// The identity platform's identity service, "Firebase Identity": proves who the player is
// and hands the authentication system an IdentityAssertion. Every member starts a new
// operation (FirebaseIdentityOperations.hpp) and returns it running; the service keeps no
// state of its own and does not refuse a second operation while one runs (its callers keep
// to one). Available while the connectivity monitor is not Offline.

#include <memory>

#include "quillarc/auth/IIdentityService.hpp"
#include "quillarc/connection/identity/FirebaseAuthenticationAdapter.hpp"

namespace Quillarc::Providers::Firebase {
class FirebaseServiceProvider;
}

namespace Quillarc::Providers::Firebase::Services::Authentication {

using Framework::Services::Authentication::EmailInUseOperation;
using Framework::Services::Authentication::IdentityNoValueOperation;
using Framework::Services::Authentication::IdentityOperation;

class FirebaseIdentityService final : public Framework::Services::Authentication::IIdentityService {
 public:
  FirebaseIdentityService(FirebaseServiceProvider* provider, std::shared_ptr<const FirebaseIdentitySettings> settings);

  bool IsSignedIn() const override { return _adapter->IsSignedIn(); }
  std::optional<std::string> Subject() const override { return _adapter->CurrentUserId(); }
  std::shared_ptr<IdentityOperation> SignInWithId(std::string id) override;
  std::shared_ptr<IdentityOperation> SignInWithEmail(std::string id, std::string email) override;
  std::shared_ptr<IdentityNoValueOperation> SendEmailCode(std::optional<std::string> email, bool isForLogin,
                                                          bool allowSpam) override;
  std::shared_ptr<IdentityOperation> VerifyEmailCodeAndSignIn(std::optional<std::string> id, std::string email,
                                                              std::string code) override;
  std::shared_ptr<IdentityOperation> VerifyEmailCode(std::optional<std::string> id, std::string email,
                                                     std::string code) override;
  std::shared_ptr<EmailInUseOperation> CheckEmailInUse(std::string email) override;
  std::shared_ptr<IdentityNoValueOperation> RefreshIfNeeded() override;
  std::shared_ptr<IdentityNoValueOperation> SignOut() override;
  std::shared_ptr<IdentityNoValueOperation> Delete() override;

  std::string Name() const override { return "Firebase Identity"; }
  Framework::Services::ServiceType Type() const override {
    return Framework::Services::ServiceType::AuthenticationIdentity;
  }
  Framework::Services::ServiceStatus Status() const override;
  Framework::Services::IServiceProvider* Provider() const override;
  bool Initialise() override { return true; }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  const std::shared_ptr<FirebaseAuthenticationAdapter>& Adapter() const noexcept { return _adapter; }

 private:
  FirebaseServiceProvider* _provider;
  std::shared_ptr<FirebaseAuthenticationAdapter> _adapter;
};

}  // namespace Quillarc::Providers::Firebase::Services::Authentication
