#pragma once
// Runs an attempt under a policy: tries it, waits between tries with a delay that grows
// exponentially with random jitter, and ends the run Completed, Failed, Cancelled or
// Exhausted. Start returns the controller at once; the loop runs inside Start up to its
// first wait that does not finish at once, then resumes in the synchronisation context of
// the thread that called Start (the main thread, for callers there).
//
//   auto policy = std::make_shared<RetryPolicy>();
//   auto run = RetryRunner::Start<bool>(
//       [this](RetryContext context, CancellationToken token) { return TryOnceAsync(context, token); },
//       policy, token);
//
// An attempt that throws ends the run (never retried): a cancellation error as Cancelled,
// any other as Failed with that error. An error of the loop itself, such as a decision or
// a completion thread outside their values, ends the run Failed with that error.

#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "platform/tasks/CancellationTokenSource.hpp"
#include "platform/tasks/Exceptions.hpp"
#include "quillarc/framework/threading/MainThreadRunner.hpp"
#include "quillarc/framework/retry/RetryController.hpp"
#include "quillarc/framework/retry/RetryOperation.hpp"
#include "quillarc/framework/retry/RetryPolicy.hpp"
#include "platform/tasks/Task.hpp"

namespace Quillarc::Framework::Retry {

class RetryRunner {
 public:
  // Throws ArgumentNullException ("operation", then "policy") and ArgumentOutOfRangeException
  // ("MaxAttempts") before anything starts.
  template <typename T>
  static std::shared_ptr<RetryController<T>> Start(RetryOperation<T> operation,
                                                   std::shared_ptr<RetryPolicy> policy,
                                                   CancellationToken cancellationToken = {}) {
    if (!operation) throw ArgumentNullException("operation");
    if (!policy) throw ArgumentNullException("policy");
    if (policy->MaxAttempts() < 1)
      throw ArgumentOutOfRangeException("MaxAttempts", "MaxAttempts must be greater than or equal to 1.");
    // Cancelling the caller's token cancels the run; cancelling the run leaves the caller's alone.
    CancellationTokenSource cts = cancellationToken.CanBeCanceled()
                                      ? CancellationTokenSource::CreateLinkedTokenSource(cancellationToken)
                                      : CancellationTokenSource();
    std::shared_ptr<RetryController<T>> controller(new RetryController<T>(cts));
    RunLoopAsync<T>(std::move(operation), std::move(policy), controller, cts);
    return controller;
  }

  // The wait after attempt `attemptIndex` asked for a retry: InitialDelay exactly after the
  // first; later, InitialDelay x factor^(n-1) capped by MaxDelay, spread by the jitter and
  // rounded to whole milliseconds (halves away from zero). Public so the schedule can be
  // checked on its own.
  static TimeSpan ComputeDelay(const RetryPolicy& policy, std::int32_t attemptIndex);

 private:
  static double NextRandom();  // uniform in [0, 1), shared by every run
  static bool IsCancellation(const std::exception_ptr& error);

  // Every awaited task is made in a statement of its own: GCC 12 destroys an argument that is
  // passed by value to a function template inside a co_await operand twice (our lambdas).
  template <typename T>
  static Task<void> RunLoopAsync(RetryOperation<T> operation, std::shared_ptr<RetryPolicy> policy,
                                 std::shared_ptr<RetryController<T>> controller,
                                 CancellationTokenSource cts) {
    controller->SetRunning();
    // After a wait that does not finish at once the loop comes back to the context of the
    // thread that started it (a pool thread when that had none), not to whichever thread
    // happened to finish the wait: an attempt run on the main thread must not pull the
    // loop onto the main thread for good.
    Platform::SynchronizationContext* const home = Platform::SynchronizationContext::Current();
    std::exception_ptr loopError;
    try {
      CancellationToken token = cts.Token();
      TimeSpan lastDelay{0};
      std::exception_ptr lastError;
      bool ended = false;
      for (std::int32_t attempt = 1; !ended && attempt <= policy->MaxAttempts(); ++attempt) {
        token.ThrowIfCancellationRequested();
        RetryContext context(attempt, policy->MaxAttempts(), lastDelay);
        controller->SetAttempt(attempt);

        std::optional<RetryOutcome<T>> outcome;
        std::exception_ptr attemptError;
        try {
          Task<RetryOutcome<T>> invoked =
              InvokeOperationAsync<T>(operation, context, token, policy->OperationThread());
          outcome = co_await invoked.ResumeOn(home);
        } catch (...) {
          attemptError = std::current_exception();
        }
        if (attemptError) {
          ended = true;
          if (IsCancellation(attemptError)) {
            controller->SetCancelled();
          } else {
            lastError = attemptError;
            Task<void> delivered = Deliver([controller, lastError] { controller->SetFailed(lastError); },
                                           policy->CompletionThread());
            co_await delivered.ResumeOn(home);
          }
          continue;
        }

        switch (outcome->Decision()) {
          case RetryDecision::Completed: {
            ended = true;
            Task<void> delivered =
                Deliver([controller, result = outcome->Result()] { controller->SetCompleted(result); },
                        policy->CompletionThread());
            co_await delivered.ResumeOn(home);
            break;
          }
          case RetryDecision::FailFast: {
            ended = true;
            lastError = outcome->Error() ? outcome->Error()
                                         : std::make_exception_ptr(Exception("Retry operation failed."));
            Task<void> delivered = Deliver([controller, lastError] { controller->SetFailed(lastError); },
                                           policy->CompletionThread());
            co_await delivered.ResumeOn(home);
            break;
          }
          case RetryDecision::Retry: {
            if (attempt >= policy->MaxAttempts()) {
              ended = true;
              std::exception_ptr error = outcome->Error() ? outcome->Error() : lastError;
              Task<void> delivered = Deliver([controller, error] { controller->SetExhausted(error); },
                                             policy->CompletionThread());
              co_await delivered.ResumeOn(home);
              break;
            }
            lastDelay = ComputeDelay(*policy, attempt);
            if (outcome->Error()) lastError = outcome->Error();
            if (lastDelay > TimeSpan::zero()) {
              Task<void> wait = Task<>::Delay(lastDelay, token);
              co_await wait.ResumeOn(home);
            }
            break;
          }
          default:
            throw ArgumentOutOfRangeException("Decision", "Unknown RetryDecision value.");
        }
      }
      // Only when MaxAttempts was lowered during the run.
      if (!ended) {
        Task<void> delivered = Deliver([controller, lastError] { controller->SetExhausted(lastError); },
                                       policy->CompletionThread());
        co_await delivered.ResumeOn(home);
      }
    } catch (...) {
      loopError = std::current_exception();
    }
    if (loopError) {
      if (IsCancellation(loopError))
        controller->SetCancelled();
      else
        controller->SetFailed(loopError);  // rather than leave the controller Running forever
    }
    cts.Dispose();
  }

  template <typename T>
  static Task<RetryOutcome<T>> InvokeOperationAsync(const RetryOperation<T>& operation, RetryContext context,
                                                    CancellationToken token,
                                                    RetryExecutionThread executionThread) {
    switch (executionThread) {
      case RetryExecutionThread::CurrentThread:
        return operation(context, token);
      case RetryExecutionThread::ThreadPool:
        return Task<RetryOutcome<T>>::Run([operation, context, token] { return operation(context, token); },
                                          token);
      case RetryExecutionThread::MainThread:
        return InvokeOnMainThreadAsync<T>(operation, context, token);
      default:
        throw ArgumentOutOfRangeException("executionThread", "Unknown execution thread.");
    }
  }

  template <typename T>
  static Task<RetryOutcome<T>> InvokeOnMainThreadAsync(RetryOperation<T> operation, RetryContext context,
                                                       CancellationToken token) {
    Task<Task<RetryOutcome<T>>> posted =
        MainThreadRunner::Run([operation, context, token] { return operation(context, token); });
    Task<RetryOutcome<T>> attempt = co_await posted;
    co_return co_await attempt;
  }

  // Hands the end of the run to the controller on the chosen thread; the loop waits for it.
  template <typename Setter>
  static Task<void> Deliver(Setter setter, RetryExecutionThread executionThread) {
    switch (executionThread) {
      case RetryExecutionThread::CurrentThread:
        setter();
        return Task<>::CompletedTask();
      case RetryExecutionThread::ThreadPool:
        return Task<>::Run(std::move(setter));
      case RetryExecutionThread::MainThread:
        return MainThreadRunner::Run(std::move(setter));
      default:
        throw ArgumentOutOfRangeException("executionThread", "Unknown execution thread.");
    }
  }
};

}  // namespace Quillarc::Framework::Retry
