#pragma once
// The services layer's push notifications: the device's token and the player's permission,
// notices sent to other players through the identity platform's "sendPushNotification",
// the token bound to every account known on the device through "updateFcmTokenBindings",
// received messages offered to the listeners (or kept for later pickup), and the
// allow-push-notifications task of the tier system reported once per account, with retries.
//
// Built on the notification manager, which brings every message to the main thread first: a
// message is offered to the listeners there, once, and only a message that none of them took
// waits in the queue. No shared password goes with the calls; the server knows the caller
// from the ID token.

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/tasks/CancellationTokenSource.hpp"
#include "platform/tasks/TaskCompletionSource.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/economy/tiers/ITierSystem.hpp"
#include "quillarc/framework/registries/SystemWithListenerBase.hpp"
#include "quillarc/framework/retry/RetryContext.hpp"
#include "quillarc/framework/retry/RetryController.hpp"
#include "quillarc/framework/retry/RetryOutcome.hpp"
#include "quillarc/framework/retry/RetryPolicy.hpp"
#include "quillarc/services/IPushNotificationSystem.hpp"
#include "quillarc/services/push/NotificationManager.hpp"

namespace Quillarc::Framework::Systems::PushNotifications {

class PushNotificationSystem final : public SystemWithListenerBase<IPushNotificationSystemListener>,
                                     public IPushNotificationSystem,
                                     public Authentication::IAuthenticationSystemListener,
                                     public Tiers::ITierSystemListener {
 public:
  static constexpr std::chrono::seconds kAttemptTimeout{30};

  PushNotificationSystem();
  ~PushNotificationSystem() override;

  std::string Name() const override { return "PushNotificationSystem"; }
  SystemType Type() const override { return SystemType::PushNotification; }
  SystemStatus Status() const override { return CurrentToken() ? SystemStatus::Available : SystemStatus::Unavailable; }
  bool Initialise(Services::ServiceProviderRegistry& providerRegistry, SystemRegistry& systemRegistry) override;
  void Shutdown() override;
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  std::optional<std::string> CurrentToken() const override;
  PushPermissionStatus PermissionStatus() const override;
  void RequestPermission(float delaySeconds, const std::optional<std::string>& prefix) override;
  bool Send(const std::string& targetUser, nlohmann::json templates, std::map<std::string, std::string> data,
            std::any context) override;
  std::optional<QueuedMessage> TryPopQueuedMessage() override;
  void PushQueuedMessage(std::optional<QueuedMessage> message) override;

  void OnStateChanged(Authentication::AuthenticationState state,
                      std::shared_ptr<const Authentication::AccountView> account) override;
  void OnSignInCompleted(const Authentication::AuthenticationResult& result, Authentication::OperationContext) override;
  void OnVerifyEmailCodeCompleted(const Authentication::AuthenticationResult& result, Authentication::AuthVerificationType,
                                  Authentication::OperationContext) override;
  void OnSignOutCompleted(const Authentication::AuthenticationResult& result, Authentication::OperationContext) override;
  void OnDeletionCompleted(const Authentication::AuthenticationResult& result, Authentication::OperationContext) override;
  void OnStatusChange(SystemStatus status) override;
  void OnAddEnrichmentComplete(Services::Tiers::AddEnrichmentError error, std::optional<std::string> errorMessage,
                               std::shared_ptr<const Services::Tiers::AddedEnrichmentResponse> response,
                               std::any context) override;

  // What "sendPushNotification" answered, as the send reports it.
  static std::pair<PushNotificationError, std::optional<std::string>> ReadSendReply(const nlohmann::json& reply);
  const std::string& CompletedEnrichmentAccount() const noexcept { return m_enrichedAccount; }
  bool EnrichmentRunning() const;

 private:
  struct Answer {
    Services::Tiers::AddEnrichmentError error;
    std::optional<std::string> message;
  };
  using Run = Retry::RetryController<bool>;

  void SetupHandlers(PushPermissionStatus status);
  void OnPermissionResult(PushPermissionStatus status);
  void OnToken(const std::string& token);
  void OnMessage(const std::string& id, const std::map<std::string, std::string>& data, bool opened);
  Task<void> UpdateTokenBindingsAsync();
  Task<void> SendAsync(std::string targetUser, nlohmann::json templates, std::map<std::string, std::string> data,
                       std::any context);
  void EnsureEnrichment();
  void CancelEnrichment();
  Task<Retry::RetryOutcome<bool>> AttemptEnrichment(Retry::RetryContext context, CancellationToken token);
  Task<void> TimeOutAttempt(std::weak_ptr<int> attempt, CancellationToken token);
  std::string ActiveAccountId() const;

  std::shared_ptr<Authentication::IAuthenticationSystem> m_auth;
  std::shared_ptr<Tiers::ITierSystem> m_tiers;
  std::optional<CancellationTokenSource> m_cancellation;
  bool m_handlersSetUp = false;
  bool m_shutDown = false;
  mutable std::mutex m_queueLock;
  std::deque<QueuedMessage> m_queue;
  std::string m_lastAccount;
  std::string m_enrichedAccount;
  std::shared_ptr<Run> m_run;
  std::shared_ptr<Retry::RetryPolicy> m_policy;
  std::shared_ptr<int> m_attemptContext;  // the context object of the attempt that waits
  std::optional<TaskCompletionSource<std::optional<Answer>>> m_pending;
  NotificationManager::HandlerId m_tokenHandler = 0, m_messageHandler = 0;
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Quillarc::Framework::Systems::PushNotifications
