#pragma once
// The game's report of one engagement task to the tier system: asks the tier system to record
// the task, waits at most 30 s per attempt for its answer, and tries again with exponential
// back-off (5 attempts from 500 ms, doubling to at most 20 s, ±20 % jitter), every attempt and
// the end of the run on the main thread. A failure carries the tier system's own error when
// an answer ended the run, else Network.

#include <any>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "quillarc/economy/tiers/ITierSystem.hpp"
#include "quillarc/framework/operations/AsyncOperationNoValueCancellable.hpp"
#include "quillarc/framework/retry/RetryContext.hpp"
#include "quillarc/framework/retry/RetryController.hpp"
#include "quillarc/framework/retry/RetryOutcome.hpp"
#include "quillarc/framework/retry/RetryPolicy.hpp"
#include "platform/tasks/TaskCompletionSource.hpp"

class AddEnrichmentOperationCancellable final
    : public Quillarc::Framework::AsyncOperationNoValueCancellable<
          Quillarc::Framework::Services::Tiers::AddEnrichmentError>,
      public Quillarc::Framework::Systems::Tiers::ITierSystemListener {
 public:
  using AddEnrichmentError = Quillarc::Framework::Services::Tiers::AddEnrichmentError;
  using TierEnrichmentType = Quillarc::Framework::Systems::Tiers::TierEnrichmentType;

  static constexpr std::chrono::seconds Timeout{30};

  // Looks the tier system up in the services root and listens to it.
  explicit AddEnrichmentOperationCancellable(TierEnrichmentType enrichmentToAdd);
  ~AddEnrichmentOperationCancellable() override;

  TierEnrichmentType EnrichmentType() const noexcept { return _tierEnrichmentType; }

  // Cancels the operation, its retry loop and the answer it waits for.
  void Cancel() override;

  // Completes the waiting attempt, when the answer is to this operation and one is waiting.
  void OnAddEnrichmentComplete(AddEnrichmentError error, std::optional<std::string> errorMessage,
                               std::shared_ptr<const Quillarc::Framework::Services::Tiers::AddedEnrichmentResponse> addedResponse,
                               std::any context) override;

  // Whether an answer with this error would be tried again.
  bool ShouldRetry(AddEnrichmentError error, const Quillarc::Framework::Retry::RetryContext& context) const;
  // Forgets the answer an attempt waits for.
  void CleanupAttempt();

 protected:
  Quillarc::Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

 private:
  struct Answer {
    AddEnrichmentError error;
    std::optional<std::string> message;
  };
  // None: the wait ran out first.
  using AnswerSource = Quillarc::Framework::TaskCompletionSource<std::optional<Answer>>;

  Quillarc::Framework::Task<Quillarc::Framework::Retry::RetryOutcome<bool>> AttemptAsync(
      Quillarc::Framework::Retry::RetryContext context, Quillarc::Framework::CancellationToken token);
  static Quillarc::Framework::Task<void> TimeOutAsync(AnswerSource source, Quillarc::Framework::CancellationToken token);
  static Quillarc::Framework::Retry::RetryDecision Classify(AddEnrichmentError error, bool lastAttempt);
  ResultPtr Failure(AddEnrichmentError error, std::optional<std::string> message) const;

  std::shared_ptr<Quillarc::Framework::Retry::RetryController<bool>> _retryController;
  std::optional<AnswerSource> _tcs;
  std::shared_ptr<Quillarc::Framework::Retry::RetryPolicy> _retryPolicy;
  std::shared_ptr<Quillarc::Framework::Systems::Tiers::ITierSystem> _tierSystem;
  TierEnrichmentType _tierEnrichmentType;
  // The error of the answer that made the last attempt fail, none when no answer did.
  std::optional<AddEnrichmentError> m_lastAnswerError;
};
