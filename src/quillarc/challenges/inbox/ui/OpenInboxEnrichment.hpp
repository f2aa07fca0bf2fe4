#pragma once
// The engagement task of opening an inbox post: reported to the tier system under a retry
// policy (5 attempts from 500 ms, doubling to at most 20 s, 20 % jitter, 30 s per answer, all
// on the main thread) until it is recorded, then not again for that account.

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "platform/tasks/CancellationTokenSource.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/tasks/TaskCompletionSource.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/economy/tiers/ITierSystem.hpp"
#include "quillarc/framework/retry/RetryContext.hpp"
#include "quillarc/framework/retry/RetryController.hpp"
#include "quillarc/framework/retry/RetryOutcome.hpp"
#include "quillarc/framework/retry/RetryPolicy.hpp"

namespace Quillarc::UI::Inbox {

class OpenInboxEnrichment final : public Framework::Systems::Tiers::ITierSystemListener {
 public:
  static constexpr std::chrono::seconds kAttemptTimeout{30};

  OpenInboxEnrichment();
  ~OpenInboxEnrichment() override;

  void Attach(std::shared_ptr<Framework::Systems::Authentication::IAuthenticationSystem> authentication,
              std::shared_ptr<Framework::Systems::Tiers::ITierSystem> tiers);
  void Detach();
  void EnsureOpenInboxEnrichmentRetry();
  void CancelOpenInboxEnrichmentRetry();
  // A new account signed in: the task is due again.
  void ForgetDoneAccount() { m_doneFor.reset(); }
  const std::optional<std::string>& DoneFor() const { return m_doneFor; }
  std::optional<Framework::Retry::RetryStatus> RunStatus() const;

  void OnStatusChange(Framework::Systems::SystemStatus status) override;
  void OnAddEnrichmentComplete(Framework::Services::Tiers::AddEnrichmentError error,
                               std::optional<std::string> errorMessage,
                               std::shared_ptr<const Framework::Services::Tiers::AddedEnrichmentResponse> addedResponse,
                               std::any context) override;

 private:
  struct Answer {
    Framework::Services::Tiers::AddEnrichmentError error;
    std::optional<std::string> message;
  };
  using AnswerSource = Framework::TaskCompletionSource<std::optional<Answer>>;

  Framework::Task<Framework::Retry::RetryOutcome<bool>> AddOpenInboxEnrichmentAsync(
      Framework::Retry::RetryContext retryContext, Framework::CancellationToken cancellationToken);
  static Framework::Task<void> TimeOutAsync(AnswerSource source, Framework::CancellationToken token);
  std::optional<std::string> ActiveAccountId() const;

  std::shared_ptr<Framework::Systems::Authentication::IAuthenticationSystem> m_authentication;
  std::shared_ptr<Framework::Systems::Tiers::ITierSystem> m_tiers;
  std::shared_ptr<Framework::Retry::RetryPolicy> m_policy;
  std::shared_ptr<Framework::Retry::RetryController<bool>> m_controller;
  std::optional<Framework::CancellationTokenSource> m_cancellation;
  std::optional<AnswerSource> m_waiting;
  std::shared_ptr<int> m_attemptContext;
  std::optional<std::string> m_doneFor;
};

}  // namespace Quillarc::UI::Inbox
