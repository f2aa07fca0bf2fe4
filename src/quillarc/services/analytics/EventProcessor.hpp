#pragma once
// The analytics worker: events are queued on the caller's thread under a short lock, and a
// background thread, woken by a trigger, takes the whole queue as one batch and processes it
// outside the lock. Two lists alternate as queue and batch, so a steady stream allocates no
// lists. Stop lets the thread finish the batch it holds. The queue is bounded: past the bound
// new events are dropped, and the drop is logged once per run of drops.

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "quillarc/services/analytics/EventData.hpp"

namespace Quillarc::Framework::Services::Analytics {

class EventProcessor {
 public:
  static constexpr std::size_t ListPreAllocate = 128;
  static constexpr std::size_t MaxQueuedEvents = 4096;

  EventProcessor();
  virtual ~EventProcessor();
  EventProcessor(const EventProcessor&) = delete;
  EventProcessor& operator=(const EventProcessor&) = delete;

  void Start();
  // Blocks until the thread has processed the batch it holds and ended.
  void Stop();
  bool IsStarted() const;
  void TriggerRun();
  // False when the queue is full and the event was dropped.
  bool Enqueue(EventData eventData);
  std::size_t QueuedCount() const;

  // True when handled. Runs on the worker thread.
  virtual bool ProcessEvent(const EventData& eventData);

 protected:
  // After each batch, on the worker thread.
  virtual void OnBatchProcessed() {}

 private:
  void Loop();
  // The full text of a validation failure, causes included; none when the event is valid.
  static std::optional<std::string> ValidateEvent(const Systems::Analytics::AnalyticsEvent& event);

  std::thread m_thread;
  mutable std::mutex m_queueLock;
  std::vector<EventData> m_queue;
  bool m_dropping = false;

  std::mutex m_signalLock;
  std::condition_variable m_signal;
  bool m_trigger = false;  // auto-reset
  bool m_exit = false;     // manual reset
};

}  // namespace Quillarc::Framework::Services::Analytics
