/*
 * Runs completion sources through each pair of endings and checks that the first one fixes the
 * task's final state. TryEnd and End send the same Ending through the Try form, which reports a
 * late call by returning false, and the Set form, which throws; StatusOf gives the status the task
 * must then show. The other tests cover the token a cancelled task carries, the refusal of a null
 * exception, the state that copies share, and which base types catch the framework's exceptions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/tasks/CancellationTokenSource.hpp"
#include "platform/tasks/TaskCompletionSource.hpp"

using namespace Quillarc::Framework;

namespace {

enum class Ending { Result, Exception, Canceled };

bool TryEnd(TaskCompletionSource<int>& source, Ending ending) {
  switch (ending) {
    case Ending::Result:
      return source.TrySetResult(1);
    case Ending::Exception:
      return source.TrySetException(std::make_exception_ptr(std::runtime_error("x")));
    case Ending::Canceled:
      return source.TrySetCanceled();
  }
  // Reached only by a value outside the three enumerators, since each case above returns.
  return false;
}

void End(TaskCompletionSource<int>& source, Ending ending) {
  switch (ending) {
    case Ending::Result:
      source.SetResult(1);
      break;
    case Ending::Exception:
      source.SetException(std::make_exception_ptr(std::runtime_error("x")));
      break;
    case Ending::Canceled:
      source.SetCanceled();
      break;
  }
}

TaskStatus StatusOf(Ending ending) {
  switch (ending) {
    case Ending::Result:
      return TaskStatus::RanToCompletion;
    case Ending::Exception:
      return TaskStatus::Faulted;
    case Ending::Canceled:
      return TaskStatus::Canceled;
  }
  return TaskStatus::Running;
}

}  // namespace

TEST(TaskCompletionSource, OnlyTheFirstEndingCountsAndSetFormsThrowAfterIt) {
  const Ending endings[] = {Ending::Result, Ending::Exception, Ending::Canceled};
  for (Ending first : endings)
    for (Ending second : endings) {
      // Packs the pair into two digits for the failure message: Exception (1) followed by Canceled
      // (2) shows as 12.
      SCOPED_TRACE(static_cast<int>(first) * 10 + static_cast<int>(second));
      TaskCompletionSource<int> source;
      EXPECT_TRUE(TryEnd(source, first));
      EXPECT_FALSE(TryEnd(source, second));
      EXPECT_THROW(End(source, second), InvalidOperationException);
      // Compared with the first ending, so this also shows that the two refused calls left the
      // status alone.
      EXPECT_EQ(source.Task().Status(), StatusOf(first));
    }
}

TEST(TaskCompletionSource, SetCanceledCarriesTheTokenAndSetExceptionAlwaysFaults) {
  CancellationTokenSource cts;
  TaskCompletionSource<void> cancelled;
  cancelled.SetCanceled(cts.Token());
  try {
    cancelled.Task().Wait();
    FAIL();
  } catch (const TaskCanceledException& e) {
    EXPECT_EQ(e.Token(), cts.Token());
  }

  // As in C#: handing a completion source a cancellation exception faults its task.
  TaskCompletionSource<void> faulted;
  faulted.SetException(std::make_exception_ptr(OperationCanceledException()));
  EXPECT_TRUE(faulted.Task().IsFaulted());

  TaskCompletionSource<void> none;
  // A null pointer throws even from the Try form, and it does so before the state changes: the
  // task below is still pending.
  EXPECT_THROW(none.TrySetException(nullptr), ArgumentNullException);
  EXPECT_FALSE(none.Task().IsCompleted());
}

TEST(TaskCompletionSource, CopiesShareOneTask) {
  TaskCompletionSource<std::string> source;
  TaskCompletionSource<std::string> copy = source;
  // Completing through the copy must show through the original, because both handles refer to one
  // task.
  copy.SetResult("shared");
  EXPECT_EQ(source.Task().Result(), "shared");
  EXPECT_TRUE(source.Task() == copy.Task());
}

TEST(Exceptions, KindsFollowTheirDotNetFamilyAndKeepTheirDetails) {
  ArgumentOutOfRangeException range("MaxAttempts", "MaxAttempts must be greater than or equal to 1.");
  EXPECT_STREQ(range.what(), "MaxAttempts must be greater than or equal to 1.");
  EXPECT_EQ(range.ParamName(), "MaxAttempts");
  ArgumentNullException null("operation");
  EXPECT_EQ(null.ParamName(), "operation");
  EXPECT_STREQ(null.what(), "Value cannot be null.");

  const std::function<void()> throwers[] = {
      [] { throw ObjectDisposedException("CancellationTokenSource"); },
      [] { throw InvalidOperationException("state"); },
  };
  // Both throwers must match this one base type, so a handler for InvalidOperationException also
  // catches use of a disposed object.
  for (const auto& thrower : throwers) EXPECT_THROW(thrower(), InvalidOperationException);
  EXPECT_THROW(throw TaskCanceledException(), OperationCanceledException);
  EXPECT_THROW(throw ArgumentNullException("x"), ArgumentException);
  EXPECT_THROW(throw TimeoutException(), Exception);
  EXPECT_THROW(throw Exception("Retry operation failed."), std::exception);
}
