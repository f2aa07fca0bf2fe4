#pragma once
// Timers on the steady clock: one timer thread keeps the deadlines in a heap and hands each
// due callback to the thread pool, so a slow callback never delays the others.
//
// At process exit the timer thread stops before the pool: timers still pending then never
// fire, and neither do timers scheduled after that.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <queue>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/tasks/TimerService.hpp"

namespace Quillarc::Framework {

class RealTimerService final : public TimerService {
 public:
  RealTimerService();
  ~RealTimerService() override;
  RealTimerService(const RealTimerService&) = delete;
  RealTimerService& operator=(const RealTimerService&) = delete;

  std::uint64_t Schedule(std::chrono::milliseconds delay, Callback callback) override;
  bool Cancel(std::uint64_t id) override;

  // The process's own instance, the default TimerService.
  static RealTimerService& Instance();

  // Stops the timer thread; pending timers are dropped. Called by the destructor.
  void Stop();

 private:
  using Clock = std::chrono::steady_clock;
  struct Due {
    Clock::time_point deadline;
    std::uint64_t id;
    bool operator>(const Due& other) const {
      return deadline != other.deadline ? deadline > other.deadline : id > other.id;
    }
  };

  void Loop();

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::priority_queue<Due, std::vector<Due>, std::greater<Due>> m_heap;
  std::unordered_map<std::uint64_t, Callback> m_callbacks;  // the timers still pending
  std::uint64_t m_nextId = 0;
  bool m_stopping = false;
  std::thread m_thread;
};

}  // namespace Quillarc::Framework
