#pragma once
// The services the program runs on until the real ones are built: an authentication system
// that signs accounts in at once, and a profile system that answers every public-profile
// request on the next frame with a profile made from the account id.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/framework/registries/SystemWithListenerBase.hpp"
#include "quillarc/social/IUserProfileSystem.hpp"

namespace Aerorig {

class GuestAuthenticationSystem final
    : public Quillarc::Framework::Systems::SystemWithListenerBase<
          Quillarc::Framework::Systems::Authentication::IAuthenticationSystemListener>,
      public Quillarc::Framework::Systems::Authentication::IAuthenticationSystem {
 public:
  std::string Name() const override { return "AuthenticationSystem"; }
  Quillarc::Framework::Systems::SystemType Type() const override;
  Quillarc::Framework::Systems::SystemStatus Status() const override;
  bool Initialise(Quillarc::Framework::Services::ServiceProviderRegistry&,
                  Quillarc::Framework::Systems::SystemRegistry&) override {
    return true;
  }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  Quillarc::Framework::Systems::Authentication::AuthenticationState CurrentState() const override { return m_state; }
  std::shared_ptr<const Quillarc::Framework::Systems::Authentication::AccountView> CurrentActiveAccount() const override {
    return m_account;
  }

  // What the program does not drive is refused, as a system that cannot start it would.
  std::optional<std::vector<Quillarc::Framework::Systems::Authentication::AccountRecord>> GetStoredAccounts() override { return std::vector<Quillarc::Framework::Systems::Authentication::AccountRecord>{}; }
  std::optional<Quillarc::Framework::Systems::Authentication::AccountRecord> GetStoredActiveAccount() override { return std::nullopt; }
  bool CreateGuestAccount(Quillarc::Framework::Systems::Authentication::OperationContext) override { return false; }
  bool SignIn(const std::string&, const std::set<Quillarc::Framework::Systems::Authentication::AuthenticationError>&, Quillarc::Framework::Systems::Authentication::OperationContext) override { return false; }
  bool SendEmailCode(const std::string&, Quillarc::Framework::Systems::Authentication::AuthVerificationType, bool, Quillarc::Framework::Systems::Authentication::OperationContext) override { return false; }
  bool VerifyEmailCode(const std::string&, const std::string&, Quillarc::Framework::Systems::Authentication::AuthVerificationType, Quillarc::Framework::Systems::Authentication::OperationContext) override {
    return false;
  }
  bool CheckEmailInUse(const std::string&, Quillarc::Framework::Systems::Authentication::OperationContext) override { return false; }
  bool SignOut(bool, bool, Quillarc::Framework::Systems::Authentication::OperationContext) override { return false; }
  bool Delete(bool, Quillarc::Framework::Systems::Authentication::OperationContext) override { return false; }
  void CancelCurrentOperations() override {}

  // Signs the account in, signing out whoever was signed in first.
  void SignIn(const std::string& accountId);
  void SignOut();
  // The automatic sign-in: the account signed in last, else a new guest; answered a frame
  // later, as the back-end would.
  bool StartOrResume(Quillarc::Framework::Systems::Authentication::OperationContext context) override;

 private:
  void Change(Quillarc::Framework::Systems::Authentication::AuthenticationState state,
              std::shared_ptr<const Quillarc::Framework::Systems::Authentication::AccountView> account);

  Quillarc::Framework::Systems::Authentication::AuthenticationState m_state{};
  std::shared_ptr<const Quillarc::Framework::Systems::Authentication::AccountView> m_account;
  std::string m_lastAccountId = "guest-0001";
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

class LocalUserProfileSystem final
    : public Quillarc::Framework::Systems::SystemWithListenerBase<
          Quillarc::Framework::Systems::UserProfile::IUserProfileSystemListener>,
      public Quillarc::Framework::Systems::UserProfile::IUserProfileSystem {
 public:
  std::string Name() const override { return "UserProfileSystem"; }
  Quillarc::Framework::Systems::SystemType Type() const override;
  Quillarc::Framework::Systems::SystemStatus Status() const override;
  bool Initialise(Quillarc::Framework::Services::ServiceProviderRegistry&,
                  Quillarc::Framework::Systems::SystemRegistry&) override {
    return true;
  }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  bool GetPublic(std::vector<std::string> userIds, Quillarc::Framework::Systems::UserProfile::ProfileReadPreference,
                 std::any context) override;
  bool GenerateRandomGamerTags(std::int32_t count, std::any context) override;

 private:
  // Shutdown of the engine drops answers still queued.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Aerorig
