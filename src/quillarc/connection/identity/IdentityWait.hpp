#pragma once
// Waiting for a task of the identity client without running on its threads.
//
// The identity client completes its tasks on its transport's threads. AwaitIdentityTask lets
// nothing of ours continue there: the caller resumes on the context it awaited from (the main
// thread's queue, so at a later frame), or on the thread pool when it had none. A cancellation
// of `token` ends the wait at once, even when the identity call never answers; an identity
// task that completed first still gives its outcome.

#include <utility>

#include "platform/tasks/CancellationToken.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/tasks/TaskCompletionSource.hpp"

namespace Quillarc::Providers::Firebase::Services::Authentication {

namespace Detail {

// Runs on the identity client's thread: only says that the task is done.
template <typename T>
Framework::Task<void> SignalWhenDone(Framework::Task<T> task, Framework::TaskCompletionSource<void> signal) {
  try {
    co_await task.ConfigureAwait(false);
  } catch (...) {
  }
  signal.TrySetResult();
}

}  // namespace Detail

template <typename T>
Framework::Task<T> AwaitIdentityTask(Framework::Task<T> task, Framework::CancellationToken token) {
  if (!task.IsCompleted()) {
    Framework::TaskCompletionSource<void> signal(Framework::TaskCreationOptions::RunContinuationsAsynchronously);
    Detail::SignalWhenDone(task, signal);
    Framework::CancellationTokenRegistration registration;
    if (token.CanBeCanceled()) registration = token.Register([signal]() mutable { signal.TrySetResult(); });
    co_await signal.Task();
    registration.Dispose();
    if (!task.IsCompleted()) token.ThrowIfCancellationRequested();
  }
  if constexpr (std::is_void_v<T>) {
    task.Result();
  } else {
    co_return task.Result();
  }
}

}  // namespace Quillarc::Providers::Firebase::Services::Authentication
