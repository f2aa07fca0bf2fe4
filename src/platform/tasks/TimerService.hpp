#pragma once
// Where Task::Delay and CancellationTokenSource::CancelAfter get their time from. The
// process has one current service: the real one (RealTimerService) unless a
// TimerServiceScope installed another, such as the fake clock of ManualTimerService in
// tests. The choice is process-wide, not per thread, so work on the pool sees it too.

#include <chrono>
#include <cstdint>
#include <functional>

namespace Quillarc::Framework {

class TimerService {
 public:
  using Callback = std::function<void()>;

  virtual ~TimerService() = default;

  // Calls `callback` once, `delay` from now (zero or less: as soon as the service runs its
  // due timers). Returns the timer's id, never 0.
  virtual std::uint64_t Schedule(std::chrono::milliseconds delay, Callback callback) = 0;

  // True when the timer was removed before it fired.
  virtual bool Cancel(std::uint64_t id) = 0;

  static TimerService& Current();
};

// Makes `service` the process's timer service until the scope ends, then restores the
// previous one. The service must outlive every timer scheduled on it.
class TimerServiceScope {
 public:
  explicit TimerServiceScope(TimerService& service);
  ~TimerServiceScope();
  TimerServiceScope(const TimerServiceScope&) = delete;
  TimerServiceScope& operator=(const TimerServiceScope&) = delete;

 private:
  TimerService* m_previous;
};

}  // namespace Quillarc::Framework
