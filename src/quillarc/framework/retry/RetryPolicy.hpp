#pragma once
// How a piece of work is tried again. Shared by reference: a run keeps the caller's policy
// and reads it afresh at each step, so a change takes effect at the run's next step. Change
// it only on the thread the run's steps run on (the main thread, for every user).

#include <chrono>
#include <cstdint>

#include "quillarc/framework/retry/RetryExecutionThread.hpp"
#include "quillarc/framework/retry/TimeSpan.hpp"

namespace Quillarc::Framework::Retry {

class RetryPolicy final {
 public:
  RetryPolicy() = default;

  // Total attempts, the first included; a run cannot start with fewer than 1.
  std::int32_t MaxAttempts() const { return m_maxAttempts; }
  void SetMaxAttempts(std::int32_t value) { m_maxAttempts = value; }

  // The wait after the first attempt, used exactly; also the base of the exponential series.
  TimeSpan InitialDelay() const { return m_initialDelay; }
  void SetInitialDelay(TimeSpan value) { m_initialDelay = value; }

  // Cap of the exponential term from the second wait on, before the jitter; zero or less caps it to 0.
  TimeSpan MaxDelay() const { return m_maxDelay; }
  void SetMaxDelay(TimeSpan value) { m_maxDelay = value; }

  // Growth per further attempt; zero or less (or not a number) counts as 1.
  double BackoffFactor() const { return m_backoffFactor; }
  void SetBackoffFactor(double value) { m_backoffFactor = value; }

  // Half-width of the random spread around the capped wait; zero or less means none.
  double JitterRatio() const { return m_jitterRatio; }
  void SetJitterRatio(double value) { m_jitterRatio = value; }

  RetryExecutionThread OperationThread() const { return m_operationThread; }
  void SetOperationThread(RetryExecutionThread value) { m_operationThread = value; }

  RetryExecutionThread CompletionThread() const { return m_completionThread; }
  void SetCompletionThread(RetryExecutionThread value) { m_completionThread = value; }

 private:
  std::int32_t m_maxAttempts = 3;
  TimeSpan m_initialDelay = std::chrono::milliseconds(200);
  TimeSpan m_maxDelay = std::chrono::seconds(30);
  double m_backoffFactor = 2.0;
  double m_jitterRatio = 0.2;
  RetryExecutionThread m_operationThread = RetryExecutionThread::CurrentThread;
  RetryExecutionThread m_completionThread = RetryExecutionThread::CurrentThread;
};

}  // namespace Quillarc::Framework::Retry
