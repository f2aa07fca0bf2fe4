/*
 * Checks the plain values of the retry code without starting a run: the policy's defaults, when a
 * context counts as the last attempt, and what each outcome factory stores. RetryRunner's
 * behaviour rests on these, for example on three attempts and a first wait of 200 ms.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "platform/tasks/Exceptions.hpp"
#include "quillarc/framework/retry/RetryContext.hpp"
#include "quillarc/framework/retry/RetryOutcome.hpp"
#include "quillarc/framework/retry/RetryPolicy.hpp"

using namespace Quillarc::Framework;
using namespace Quillarc::Framework::Retry;
using namespace std::chrono_literals;

namespace {
// Rethrows the stored error to read its text, so the pointer must not be null.
std::string Message(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  }
}
}  // namespace

TEST(RetryPolicy, Defaults) {
  RetryPolicy policy;
  EXPECT_EQ(policy.MaxAttempts(), 3);
  EXPECT_EQ(policy.InitialDelay(), TimeSpan(200ms));
  EXPECT_EQ(policy.MaxDelay(), TimeSpan(30s));
  EXPECT_EQ(policy.BackoffFactor(), 2.0);
  EXPECT_EQ(policy.JitterRatio(), 0.2);
  EXPECT_EQ(policy.OperationThread(), RetryExecutionThread::CurrentThread);
  EXPECT_EQ(policy.CompletionThread(), RetryExecutionThread::CurrentThread);
  // Pins the unit: 200 ms / 100 ns = 2,000,000 ticks. Code that builds a TimeSpan from a raw count
  // depends on it.
  EXPECT_EQ(TimeSpan(200ms).count(), 2'000'000) << "100 ns ticks";
  EXPECT_DOUBLE_EQ(TotalMilliseconds(TimeSpan(1500us)), 1.5);
}

TEST(RetryContext, LastAttemptWhenTheAttemptReachesTheMaximum) {
  struct Case {
    int attempt, max;
    bool last;
  };
  // Attempt 4 of 3 also counts as last, so the test is "at least the maximum", not equality. This
  // matters when the limit is lowered during a run.
  for (Case c :
       {Case{1, 3, false}, Case{2, 3, false}, Case{3, 3, true}, Case{4, 3, true}, Case{1, 1, true}}) {
    RetryContext context(c.attempt, c.max, TimeSpan(5ms));
    EXPECT_EQ(context.IsLastAttempt(), c.last) << c.attempt << " of " << c.max;
    EXPECT_EQ(context.Attempt(), c.attempt);
    EXPECT_EQ(context.MaxAttempts(), c.max);
    EXPECT_EQ(context.LastDelay(), TimeSpan(5ms));
  }
}

TEST(RetryOutcome, Factories) {
  auto completed = RetryOutcome<int>::Completed(7);
  EXPECT_EQ(completed.Decision(), RetryDecision::Completed);
  EXPECT_EQ(completed.Result(), 7);
  EXPECT_FALSE(completed.Error());

  auto retry = RetryOutcome<int>::Retry();
  EXPECT_EQ(retry.Decision(), RetryDecision::Retry);
  // A retry carries no value, so Result is the default for its type.
  EXPECT_EQ(retry.Result(), 0);
  EXPECT_FALSE(retry.Error());

  auto failNoError = RetryOutcome<bool>::FailFast();
  EXPECT_EQ(failNoError.Decision(), RetryDecision::FailFast);
  // Asserted first because rethrowing a null exception_ptr is not allowed.
  ASSERT_TRUE(failNoError.Error());
  EXPECT_THROW(std::rethrow_exception(failNoError.Error()), Exception);
  EXPECT_EQ(Message(failNoError.Error()), "Retry operation failed.");

  auto error = std::make_exception_ptr(std::logic_error("mine"));
  auto failWithError = RetryOutcome<bool>::FailFast(error);
  EXPECT_EQ(failWithError.Error(), error) << "the very error is kept";
  EXPECT_FALSE(failWithError.Result());

  // A default-constructed outcome means success with a default value, not a retry.
  RetryOutcome<int> defaulted;
  EXPECT_EQ(defaulted.Decision(), RetryDecision::Completed);
  EXPECT_EQ(defaulted.Result(), 0);
  EXPECT_FALSE(defaulted.Error());
}
