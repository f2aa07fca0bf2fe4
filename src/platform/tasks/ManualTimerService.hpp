#pragma once
// A fake clock for tests: time stands still until Advance moves it. Advance fires every
// timer that falls due, in deadline order (equal deadlines in scheduling order), each on
// the thread that called Advance and inside that call, with Now() reading the timer's own
// deadline; timers scheduled by those callbacks fire in the same call when they fall due
// before its end. An exception from a callback leaves Advance at that timer's time, with
// later timers still pending. Schedule and Cancel may be called from any thread.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

#include "platform/tasks/TimerService.hpp"

namespace Quillarc::Framework {

class ManualTimerService final : public TimerService {
 public:
  std::uint64_t Schedule(std::chrono::milliseconds delay, Callback callback) override;
  bool Cancel(std::uint64_t id) override;

  // Throws ArgumentOutOfRangeException for a negative duration.
  void Advance(std::chrono::milliseconds duration);

  // Time advanced since construction.
  std::chrono::milliseconds Now() const;
  std::size_t PendingCount() const;

 private:
  mutable std::mutex m_mutex;
  std::chrono::milliseconds m_now{0};
  std::uint64_t m_nextId = 0;
  // Keyed by (deadline, id): ids grow, so equal deadlines keep their scheduling order.
  std::map<std::pair<std::chrono::milliseconds, std::uint64_t>, Callback> m_pending;
};

}  // namespace Quillarc::Framework
