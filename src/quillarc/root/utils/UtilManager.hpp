#pragma once
// Small shared helpers of the services package on one scene component: the avatar list,
// texts that say how long ago something happened, date conversions that read back what they
// write, and time-outs for tasks.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/localization/LocalizedString.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/tasks/CancellationTokenSource.hpp"
#include "platform/tasks/Exceptions.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/tasks/TaskCompletionSource.hpp"
#include "platform/tasks/TimerService.hpp"
#include "quillarc/root/utils/SocialScriptable.hpp"

namespace Quillarc {

// A moment in UTC, to the 100-nanosecond tick the services layer's dates carry.
using DateTime = std::chrono::sys_time<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>;

class UtilManager : public Platform::Behaviour {
 public:
  // The manager of the loaded scenes, found on the main thread on first use; other threads
  // get the one found last (or null) and never search.
  static UtilManager* Instance();

  const std::shared_ptr<const SocialScriptable>& GetSocialScriptable() const noexcept { return m_socialScriptable; }

  // The round-trip form "yyyy-MM-ddTHH:mm:ss.fffffffZ".
  static std::string ConvertDateTimeToString(DateTime time);
  // Reads the round-trip form and ISO 8601 dates with an offset or "Z", culture-free; none,
  // with an engine error, for anything else.
  static std::optional<DateTime> ConvertStringToDateTime(const std::string& text);
  // "30 minutes ago" and the like, from the localised formats; empty without a time.
  std::string GetTimePassed(std::optional<DateTime> pastTime) const;
  std::string GetTimePassed(std::optional<DateTime> pastTime, DateTime now) const;
  static std::optional<std::string> SafeSubstring(const std::optional<std::string>& text, std::size_t length,
                                                  std::size_t startIndex = 0);

  // The task's outcome when it finishes within the time-out; else fails with a time-out
  // error (and a warning). The timer stops when the task wins.
  template <typename T>
  static Framework::Task<T> TimeoutAfter(Framework::Task<T> task, std::chrono::milliseconds timeout) {
    return Timeout(std::move(task), timeout, nullptr,
                   "TimeoutAfter: The operation has timed out (if you are debugging a breakpoint for too long this is normal)");
  }
  // The same with the time-out in milliseconds; a time-out first cancels mainCancellation.
  template <typename T>
  static Framework::Task<T> TimeoutWithCancel(Framework::Task<T> mainTask, std::int64_t timeoutMilliseconds,
                                              Framework::CancellationTokenSource* mainCancellation = nullptr) {
    s_taskId.fetch_add(1, std::memory_order_relaxed);
    return Timeout(std::move(mainTask), std::chrono::milliseconds(timeoutMilliseconds), mainCancellation,
                   "TimeoutAfter: Task has run for longer than the supplied timeout time");
  }

  // --- editor-set ---------------------------------------------------------------------------
  std::shared_ptr<const SocialScriptable> m_socialScriptable;
  Platform::LocalizedString MINS_AGO{"Quillarc/MINS_AGO"};
  Platform::LocalizedString AGO_HOURS{"Quillarc/AGO_HOURS"};
  Platform::LocalizedString AGO_DAYS{"Quillarc/AGO_DAYS"};
  Platform::LocalizedString AGO_MONTHS{"Quillarc/AGO_MONTHS"};

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  template <typename T>
  static Framework::Task<T> Timeout(Framework::Task<T> task, std::chrono::milliseconds timeout,
                                    Framework::CancellationTokenSource* cancellation, const char* warning) {
    auto finishedFirst = std::make_shared<Framework::TaskCompletionSource<bool>>(
        Framework::TaskCreationOptions::RunContinuationsAsynchronously);
    // Withdrawn from the service it was scheduled on, whichever is current on resuming.
    Framework::TimerService& timers = Framework::TimerService::Current();
    const std::uint64_t timer = timers.Schedule(timeout, [finishedFirst] { finishedFirst->TrySetResult(false); });
    Notify(task, finishedFirst);
    const bool finished = co_await finishedFirst->Task();
    timers.Cancel(timer);
    if (!finished) {
      if (cancellation) cancellation->Cancel();
      Platform::Console::LogWarning(warning);
      throw Framework::TimeoutException("The operation has timed out.");
    }
    if constexpr (std::is_void_v<T>)
      co_await task;
    else
      co_return co_await task;
  }
  template <typename T>
  static Framework::Task<void> Notify(Framework::Task<T> task, std::shared_ptr<Framework::TaskCompletionSource<bool>> done) {
    try {
      co_await task;
    } catch (...) {
      // Its failure reaches the caller through the second await.
    }
    done->TrySetResult(true);
  }

  static inline std::atomic<std::int32_t> s_taskId{0};
  static Platform::EngineLocal<Platform::Ref<UtilManager>> s_instance;
  static std::atomic<UtilManager*> s_lastFound;
};

}  // namespace Quillarc
