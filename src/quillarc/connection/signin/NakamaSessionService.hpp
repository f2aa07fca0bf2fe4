#pragma once
// The primary session service: turns an identity assertion into a game back-end session, and
// renews, ends and deletes it. Each call makes one operation, starts it and returns it.

#include <memory>

#include "quillarc/auth/ISessionService.hpp"

namespace Quillarc::Providers::HeroicLabs {
class HeroicLabsServiceProvider;
}

namespace Quillarc::Providers::HeroicLabs::Services::Authentication {

class NakamaSessionService final : public Framework::Services::Authentication::ISessionService {
 public:
  explicit NakamaSessionService(HeroicLabsServiceProvider* provider) : _provider(provider) {}

  std::shared_ptr<Framework::Services::Authentication::SessionOperation> SignIn(
      std::shared_ptr<const Framework::Services::Authentication::IdentityAssertion> identity) override;
  std::shared_ptr<Framework::Services::Authentication::SessionOperation> CreateAndSignIn(
      std::shared_ptr<const Framework::Services::Authentication::IdentityAssertion> identity) override;
  std::shared_ptr<Framework::Services::Authentication::AuthenticationOperation> RefreshIfNeeded() override;
  std::shared_ptr<Framework::Services::Authentication::AuthenticationOperation> SignOut() override;
  std::shared_ptr<Framework::Services::Authentication::AuthenticationOperation> Delete() override;

  std::string Name() const override { return "Nakama Session"; }
  Framework::Services::ServiceType Type() const override {
    return Framework::Services::ServiceType::AuthenticationSession;
  }
  // Available while the socket's connection manager sees the network.
  Framework::Services::ServiceStatus Status() const override;
  Framework::Services::IServiceProvider* Provider() const override;
  bool Initialise() override { return true; }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

 private:
  HeroicLabsServiceProvider* _provider;
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::Authentication
