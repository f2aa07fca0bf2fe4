#pragma once
// Owns who is signed in. It signs a device account in through three layers in a fixed order
// (the identity platform, then the game back-end session, then the secondary sessions),
// records the account in the device account store and tells its listeners; it does no
// network or storage work itself. Every sign-in starts by signing the current state out.
// One operation runs at a time; a second call while one runs is refused with a warning.
//
// Main thread only: the pipelines wait for their service operations without blocking the
// frame and resume on the main thread, where listener events are raised.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/core/Event.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/auth/IIdentityService.hpp"
#include "quillarc/auth/ISessionService.hpp"
#include "quillarc/auth/store/AccountStore.hpp"
#include "platform/tasks/CancellationTokenSource.hpp"
#include "quillarc/framework/INetworkConnectivityMonitor.hpp"
#include "quillarc/framework/registries/SystemWithListenerBase.hpp"
#include "platform/tasks/Task.hpp"

namespace Quillarc::Systems::Authentication {

using namespace Framework::Systems::Authentication;
using Framework::Services::Authentication::IIdentityService;
using Framework::Services::Authentication::ISessionService;

struct AuthenticationSettings {
  // Test accounts that cannot be deleted, compared ignoring letter case.
  std::vector<std::string> ProtectedEmails;
  // Where new guest account ids come from: the system's cryptographic source unless given.
  std::function<void(std::span<std::uint8_t>)> RandomSource;
};

class AuthenticationSystem final : public Framework::Systems::SystemWithListenerBase<IAuthenticationSystemListener>,
                                   public IAuthenticationSystem,
                                   public std::enable_shared_from_this<AuthenticationSystem> {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using Clock = std::function<TimePoint()>;

  static constexpr std::uint32_t MaxAccountsPerDevice = 5;
  static constexpr std::chrono::milliseconds SignOutDelay{500};
  static constexpr std::chrono::minutes IdentityRefreshInterval{30};
  static constexpr std::chrono::seconds SessionRefreshInterval{55};

  // A null monitor counts as always connected; the clock is UTC now unless given.
  explicit AuthenticationSystem(std::shared_ptr<Framework::INetworkConnectivityMonitor> networkMonitor,
                                AuthenticationSettings settings = {}, Clock clock = {});
  ~AuthenticationSystem() override;

  std::string Name() const override { return "Authentication"; }
  Framework::Systems::SystemType Type() const override { return Framework::Systems::SystemType::Authentication; }
  Framework::Systems::SystemStatus Status() const override;
  bool Initialise(Framework::Services::ServiceProviderRegistry& providerRegistry,
                  Framework::Systems::SystemRegistry& systemRegistry) override;
  void Shutdown() override;
  void Update() override;
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override;

  AuthenticationState CurrentState() const override { return _state; }
  std::shared_ptr<const AccountView> CurrentActiveAccount() const override { return _account; }
  std::optional<std::vector<AccountRecord>> GetStoredAccounts() override;
  std::optional<AccountRecord> GetStoredActiveAccount() override;

  bool StartOrResume(OperationContext context = nullptr) override;
  bool CreateGuestAccount(OperationContext context = nullptr) override;
  bool SignIn(const std::string& id, const std::set<AuthenticationError>& autoSignInErrorList,
              OperationContext context = nullptr) override;
  bool SendEmailCode(const std::string& email, AuthVerificationType authType, bool allowSpam,
                     OperationContext context = nullptr) override;
  bool VerifyEmailCode(const std::string& email, const std::string& code, AuthVerificationType authType,
                       OperationContext context = nullptr) override;
  bool CheckEmailInUse(const std::string& email, OperationContext context = nullptr) override;
  bool SignOut(bool forgetAccount, bool autoSignIn, OperationContext context = nullptr) override;
  bool Delete(bool autoSignIn, OperationContext context = nullptr) override;
  void CancelCurrentOperations() override { ShutdownOperations(); }

  // The environment's name that keys the device account store; empty before Initialise.
  const std::string& ServerKey() const noexcept { return _serverKey; }

 private:
  using CancellableOperation = std::shared_ptr<Framework::IAsyncOperationCancellable>;

  // The refusals every starting operation checks first, in order; false when refused.
  bool AcceptOperation(const char* busy, const char* unavailable, const char* shuttingDown);
  // Ends the running operation right before its completion event.
  void EndOperation() { _operationRunning = false; }

  Framework::Task<void> RunSignInAsync(AccountRecord record, std::set<AuthenticationError> autoSignInErrorList,
                                       bool create, OperationContext context);
  Framework::Task<AuthenticationResult> RunSignOutAsync(bool forgetAccount, bool autoSignIn, OperationContext context,
                                                        bool endsOperation);
  Framework::Task<void> RunDeleteAsync(bool autoSignIn, OperationContext context);
  Framework::Task<void> RunSendEmailCodeAsync(std::string email, AuthVerificationType authType, bool allowSpam,
                                              OperationContext context);
  Framework::Task<void> RunCheckEmailInUseAsync(std::string email, OperationContext context);
  Framework::Task<void> RunVerifyEmailAsync(std::string email, std::string code, OperationContext context);
  Framework::Task<void> RunVerifyAndSignInAsync(std::string email, std::string code, AuthVerificationType authType,
                                                OperationContext context);
  // Signs the primary and secondary sessions and the identity out without events: what a
  // sign-in whose account could not be recorded leaves behind.
  Framework::Task<void> SignOutServicesQuietly();
  Framework::Task<void> RunRefreshAsync(bool identity);

  // The secondary sessions of an assertion, in service order; failures are logged and skipped.
  Framework::Task<std::vector<SecondarySessionInfo>> SignInSecondariesAsync(
      std::shared_ptr<const Framework::Services::Authentication::IdentityAssertion> assertion, bool create);

  // An account that an automatic sign-in may not use leaves the device for the graveyard,
  // then the next account (or a new guest) is tried with the same context.
  void RecoverFailedAutoSignIn(const AccountRecord& record, AuthenticationError error,
                               const std::set<AuthenticationError>& autoSignInErrorList, OperationContext context);
  void EndSignInCancelled(OperationContext context);
  // The back-end not knowing an account proves it gone only when the identity platform had
  // none either (this sign-in made it), or when this device itself deleted it there.
  bool IsConfirmedGone(const AccountRecord& record,
                       const Framework::Services::Authentication::IdentityAssertion& assertion);

  void UpdateStateAndAccount(AuthenticationState newState, std::shared_ptr<const AccountView> newAccount);
  void ShutdownOperations();
  void OnNetworkStatusChanged(Framework::NetworkConnectivityStatus status);
  bool IsProtectedEmail(const std::optional<std::string>& email) const;
  TimePoint Now() const { return _clock(); }

  AuthenticationState _state = AuthenticationState::UnAuthenticated;
  std::shared_ptr<Framework::INetworkConnectivityMonitor> _networkMonitor;
  Platform::EventHandle _networkSubscription;
  AuthenticationSettings _settings;
  Clock _clock;
  Framework::Services::ServiceProviderRegistry* _providers = nullptr;
  std::shared_ptr<IIdentityService> _identityService;
  std::shared_ptr<ISessionService> _primarySessionService;
  std::vector<std::shared_ptr<ISessionService>> _secondarySessionServices;
  std::shared_ptr<const AccountView> _account;
  bool _shuttingDown = false;
  bool _operationRunning = false;
  CancellableOperation _currentOperation;
  std::optional<std::vector<CancellableOperation>> _currentSecondaryOperations;
  std::unique_ptr<AccountStore> _accountStore;
  std::unique_ptr<AccountStore> _accountGraveyardStore;
  // Accounts whose deletion this device started: proof, should the deletion be cut short
  // after the back-end's part, that the back-end not knowing them means they are gone.
  std::unique_ptr<AccountStore> _accountDeletionStore;
  TimePoint _nextIdentityRefreshAt = TimePoint::min();
  bool _identityRefreshInProgress = false;
  TimePoint _nextSessionRefreshAt = TimePoint::min();
  bool _sessionRefreshInProgress = false;
  std::string _serverKey;
  // Ends the sign-out delay at shutdown, so no pipeline is left waiting.
  Framework::CancellationTokenSource _lifetime;
};

}  // namespace Quillarc::Systems::Authentication
