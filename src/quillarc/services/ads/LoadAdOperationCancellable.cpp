/*
 * Drives a load by polling: the wait looks at the completion once a frame and settles it itself on
 * cancel or time-out, so awaiting the outcome afterwards finds it already settled. The outcome
 * comes out as a view or as a plain exception, and the last helper turns an exception into a
 * failed result.
 */
#include "quillarc/services/ads/LoadAdOperationCancellable.hpp"

#include "platform/tasks/Exceptions.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"
#include "quillarc/framework/threading/MainThreadSynchronizationContext.hpp"

namespace Quillarc::Framework::Services::Ads {

using Systems::Ads::AdsOperationResultError;
using Systems::Ads::IAdView;

namespace {
constexpr const char* kCancelled = "A task was canceled.";
}  // namespace

// With neither a main nor a current context there is nothing to post to, and it finishes at once
// without waiting.
Task<void> NextFrameAsync() {
  Platform::SynchronizationContext* main = MainThreadSynchronizationContext::Main();
  if (!main) main = Platform::SynchronizationContext::Current();
  if (!main) co_return;
  TaskCompletionSource<void> frame;
  main->Post([frame]() mutable { frame.TrySetResult(); });
  co_await frame.Task();
}

LoadAdOperationCancellable::LoadAdOperationCancellable(std::shared_ptr<IAdView> view, UnixClock clock)
    : m_adView(std::move(view)), m_clock(std::move(clock)) {}

Task<void> LoadAdOperationCancellable::WaitUntilSettledAsync(Completion completion, std::int64_t startSecond,
                                                            std::string timeoutText) {
  while (!completion.Task().IsCompleted()) {
    co_await NextFrameAsync();
    // Both checks only try to settle: an answer that arrived during the frame stands, and a cancel
    // wins over a time-out noticed in the same frame.
    if (IsCancelRequested()) completion.TrySetException(std::make_exception_ptr(Exception(kCancelled)));
    // Strictly greater: a load started at second 100 still waits at 110 and fails at 111.
    if (NowSeconds() - startSecond > LoadTimeoutSeconds)
      completion.TrySetException(std::make_exception_ptr(Exception(timeoutText)));
  }
}

Task<std::shared_ptr<IAdView>> LoadAdOperationCancellable::OutcomeAsync(Completion completion) {
  std::shared_ptr<IAdView> view;
  std::exception_ptr ending;
  try {
    view = co_await completion.Task();
  } catch (...) {
    ending = std::current_exception();
  }
  // Only the message is kept, so even an OperationCanceledException leaves here as a plain
  // Exception, which ResultOnException files under Error.
  if (ending) throw Exception(ExceptionMessage(ending));
  co_return view;
}

LoadAdOperationCancellable::ResultPtr LoadAdOperationCancellable::ResultOnException(std::exception_ptr exception,
                                                                                   const std::string& cancelledMessage) const {
  try {
    std::rethrow_exception(exception);
  } catch (const OperationCanceledException&) {
    return std::make_shared<const LoadAdResult>(AdsOperationResultError::Cancelled, cancelledMessage);
  } catch (...) {
    return std::make_shared<const LoadAdResult>(AdsOperationResultError::Error, ExceptionMessage(std::current_exception()));
  }
}

}  // namespace Quillarc::Framework::Services::Ads
