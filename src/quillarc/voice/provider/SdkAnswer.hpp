#pragma once
// The one shape of every wait on the chat-and-voice SDK: a one-shot answer that the SDK's
// callback, the operation's cancellation and a timer race to fill, the first one winning.

#include <cstdint>

#include "platform/tasks/CancellationTokenSource.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/tasks/TaskCompletionSource.hpp"
#include "quillarc/framework/operations/AsyncOperationRunExtensions.hpp"

namespace Quillarc::Providers::Discord {

enum class SdkWait { Answered, TimedOut, Cancelled };

// Waits for `answer` at most `timeoutMs` (-1: without limit), or until `token` is cancelled.
template <typename T>
Framework::Task<SdkWait> WaitForAnswer(Framework::Task<T> answer, std::int64_t timeoutMs,
                                       Framework::CancellationToken token) {
  using Framework::Task;
  if (!answer.IsCompleted() && !token.IsCancellationRequested()) {
    Framework::CancellationTokenSource timer = Framework::CancellationTokenSource::CreateLinkedTokenSource(token);
    Task<void> answered = [](Task<T> pending) -> Task<void> {
      try {
        co_await pending;
      } catch (...) {
      }
    }(answer);
    Task<void> delay = Task<>::Delay(timeoutMs < 0 ? -1 : timeoutMs, timer.Token());
    co_await Task<>::WhenAny(answered, delay);
    timer.Cancel();
    timer.Dispose();
  }
  if (token.IsCancellationRequested()) co_return SdkWait::Cancelled;
  co_return answer.IsCompleted() ? SdkWait::Answered : SdkWait::TimedOut;
}

// The same over the answer's source: an answer that did not come in time is given up with
// `abandoned`, so nothing waits on it any more and the SDK's late answer is dropped.
template <typename T>
Framework::Task<SdkWait> WaitForAnswer(Framework::TaskCompletionSource<T> source, std::int64_t timeoutMs,
                                       Framework::CancellationToken token, T abandoned) {
  const SdkWait wait = co_await WaitForAnswer(source.Task(), timeoutMs, token);
  if (wait != SdkWait::Answered) source.TrySetResult(std::move(abandoned));
  co_return wait;
}

// Runs a step of a composed operation: started here, cancelled with the outer operation while
// it runs, and its result handed back.
template <typename TOperation>
auto RunStepAsync(std::shared_ptr<TOperation> step, Framework::CancellationToken token)
    -> Framework::Task<typename TOperation::ResultPtr> {
  auto registration = token.Register([step] { step->Cancel(); });
  Framework::AsyncOperationRunExtensions::Run(step);
  auto result = co_await step->GetTask();
  registration.Dispose();
  co_return result;
}

inline std::int64_t ToMilliseconds(float seconds) { return static_cast<std::int64_t>(seconds * 1000.0f); }

}  // namespace Quillarc::Providers::Discord
