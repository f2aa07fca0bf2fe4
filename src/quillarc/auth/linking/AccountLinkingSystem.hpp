#pragma once
// Links the player's account to outside accounts through the linking service of each link
// type (the chat-and-voice provider supplies the one for its accounts), relays that
// service's events, and once the player is signed in with a linked account reports the
// engagement task SignInDiscord to the tier system, retrying until the tier system has
// accepted it for that account. Main thread only.

#include <any>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/tasks/CancellationTokenSource.hpp"
#include "platform/tasks/TaskCompletionSource.hpp"
#include "quillarc/auth/IAccountLinkingSystem.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/auth/linking/IAccountLinkingService.hpp"
#include "quillarc/economy/tiers/ITierSystem.hpp"
#include "quillarc/framework/registries/SystemWithListenerBase.hpp"
#include "quillarc/framework/retry/RetryContext.hpp"
#include "quillarc/framework/retry/RetryController.hpp"
#include "quillarc/framework/retry/RetryOutcome.hpp"
#include "quillarc/framework/retry/RetryPolicy.hpp"

namespace Quillarc::Framework::Systems::AccountLinking {

class AccountLinkingSystem final : public SystemWithListenerBase<IAccountLinkingSystemListener>,
                                   public IAccountLinkingSystem,
                                   public Services::AccountLinking::IAccountLinkingServiceListener,
                                   public Authentication::IAuthenticationSystemListener,
                                   public Tiers::ITierSystemListener,
                                   public std::enable_shared_from_this<AccountLinkingSystem> {
 public:
  // How long one report waits for the tier system's answer.
  static constexpr std::chrono::seconds DiscordEnrichmentAttemptTimeout{30};

  AccountLinkingSystem();

  std::string Name() const override { return "AccountLinkingSystem"; }
  SystemType Type() const override { return SystemType::AccountLinking; }
  SystemStatus Status() const override { return _systemStatus; }
  bool Initialise(Services::ServiceProviderRegistry& providerRegistry, SystemRegistry& systemRegistry) override;
  void Shutdown() override;
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  void LinkAsync(AccountLinkType linkType) override;
  void UnlinkAsync(AccountLinkType linkType) override;
  bool IsLinked(AccountLinkType linkType) const override;
  std::optional<std::string> GetLinkedAccountName(AccountLinkType linkType) const override;

  // From the linking services.
  void OnLinked(AccountLinkType linkType) override;
  void OnLinkingFailed(AccountLinkType linkType, AccountLinkingError error,
                       std::optional<std::string> errorMessage) override;
  void OnUnlinked(AccountLinkType linkType) override;
  void OnUnlinkingFailed(AccountLinkType linkType, AccountLinkingError error,
                         std::optional<std::string> errorMessage) override;

  // From the authentication system.
  void OnStateChanged(Authentication::AuthenticationState state,
                      std::shared_ptr<const Authentication::AccountView> account) override;

  // From the tier system.
  void OnStatusChange(SystemStatus status) override;
  void OnAddEnrichmentComplete(Services::Tiers::AddEnrichmentError error, std::optional<std::string> errorMessage,
                               std::shared_ptr<const Services::Tiers::AddedEnrichmentResponse> addedResponse,
                               std::any context) override;

  // The account the tier system accepted the report for; empty when none. For tests.
  const std::string& SignInDiscordCompletedAccountId() const noexcept { return _signInDiscordCompletedAccountId; }

 private:
  using Answer = std::pair<Services::Tiers::AddEnrichmentError, std::optional<std::string>>;
  using Service = Services::AccountLinking::IAccountLinkingService;

  Task<void> RunLinkAsync(AccountLinkType linkType, std::shared_ptr<Service> service);
  Task<void> RunUnlinkAsync(AccountLinkType linkType, std::shared_ptr<Service> service);
  std::shared_ptr<Service> ServiceFor(AccountLinkType linkType) const;

  void EnsureDiscordEnrichmentRetry();
  Task<Retry::RetryOutcome<bool>> AddDiscordSignInEnrichmentAsync(Retry::RetryContext context,
                                                                  CancellationToken cancellationToken);
  void CancelDiscordEnrichmentRetry();
  void ForgetWaitingAttempt();
  std::string CurrentAccountId() const;

  SystemStatus _systemStatus = SystemStatus::Unavailable;
  std::array<std::shared_ptr<Service>, static_cast<std::size_t>(AccountLinkType::Count)> _accountLinkingServices;
  std::shared_ptr<Authentication::IAuthenticationSystem> _authenticationSystem;
  std::shared_ptr<Tiers::ITierSystem> _tierSystem;
  std::string _lastAuthenticatedAccountId;
  std::string _signInDiscordCompletedAccountId;
  std::optional<CancellationTokenSource> _discordEnrichmentCancellationTokenSource;
  std::shared_ptr<Retry::RetryController<bool>> _discordEnrichmentRetry;
  // The waiting attempt's own context object: an answer counts only with that very object.
  std::shared_ptr<const int> _discordEnrichmentAttemptContext;
  std::optional<TaskCompletionSource<Answer>> _discordEnrichmentTcs;
  std::shared_ptr<Retry::RetryPolicy> _discordEnrichmentRetryPolicy;
};

}  // namespace Quillarc::Framework::Systems::AccountLinking
