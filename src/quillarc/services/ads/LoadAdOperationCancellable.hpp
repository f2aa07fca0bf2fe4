#pragma once
// The load of one ad view. Every ads service loads the same way: it asks its network, then
// waits frame by frame on the main thread until the network answers, the operation is
// cancelled or LoadTimeoutSeconds of wall time have passed. A successful result carries the
// loaded view.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/tasks/TaskCompletionSource.hpp"
#include "quillarc/framework/operations/AsyncOperationWithValueCancellable.hpp"
#include "quillarc/services/IAdsSystem.hpp"
#include "quillarc/services/ads/UnixClock.hpp"

namespace Quillarc::Framework::Services::Ads {

using LoadAdResult = OperationResultWithValue<Systems::Ads::AdsOperationResultError, std::shared_ptr<Systems::Ads::IAdView>>;

class LoadAdOperationCancellable
    : public AsyncOperationWithValueCancellable<std::shared_ptr<Systems::Ads::IAdView>, Systems::Ads::AdsOperationResultError> {
 public:
  static constexpr std::int64_t LoadTimeoutSeconds = 10;
  using Completion = TaskCompletionSource<std::shared_ptr<Systems::Ads::IAdView>>;

  LoadAdOperationCancellable(std::shared_ptr<Systems::Ads::IAdView> view, UnixClock clock);

  const std::shared_ptr<Systems::Ads::IAdView>& AdView() const noexcept { return m_adView; }

 protected:
  // Waits one frame at a time until the completion is settled. After each frame a cancel
  // request settles it as cancelled, and a wait of more than LoadTimeoutSeconds (counted in
  // whole Unix seconds from `startSecond`) fails it with `timeoutText`.
  Task<void> WaitUntilSettledAsync(Completion completion, std::int64_t startSecond, std::string timeoutText);
  // The completion's outcome: its view, or its ending as an ordinary error, so that a
  // cancellation seen by the wait reads as a failed load and not as the operation's own.
  static Task<std::shared_ptr<Systems::Ads::IAdView>> OutcomeAsync(Completion completion);
  // Failure records for an error that reached the operation.
  ResultPtr ResultOnException(std::exception_ptr exception, const std::string& cancelledMessage) const;
  std::int64_t NowSeconds() const { return m_clock ? m_clock() : SystemUnixSeconds(); }

 private:
  std::shared_ptr<Systems::Ads::IAdView> m_adView;
  UnixClock m_clock;
};

// Resumes in the main thread's next drain, that is the next frame.
Task<void> NextFrameAsync();

}  // namespace Quillarc::Framework::Services::Ads
