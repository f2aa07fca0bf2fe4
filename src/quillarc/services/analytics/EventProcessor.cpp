/*
 * Checks queued analytics events on a worker thread. Enqueue fills the queue under m_queueLock,
 * while TriggerRun and Stop set flags under m_signalLock and wake Loop; the two locks are not held
 * together. Loop swaps the queue out, passes each event to the virtual ProcessEvent and then calls
 * OnBatchProcessed. Events may be queued before Start or after Stop and wait for the next run.
 */
#include "quillarc/services/analytics/EventProcessor.hpp"

#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"

namespace Quillarc::Framework::Services::Analytics {

using Systems::Analytics::AnalyticsEvent;

EventProcessor::EventProcessor() { m_queue.reserve(ListPreAllocate); }

// A derived class has to call Stop in its own destructor: by the time this one runs, the derived
// overrides are gone. The call here then finds no thread and returns.
EventProcessor::~EventProcessor() { Stop(); }

void EventProcessor::Start() {
  if (m_thread.joinable()) return;
  {
    std::lock_guard lock(m_signalLock);
    m_trigger = true;  // the first pass runs at once
    // Stop leaves m_exit set, so without this reset a restarted loop would end after one pass.
    m_exit = false;
  }
  m_thread = std::thread([this] { Loop(); });
}

void EventProcessor::Stop() {
  if (!m_thread.joinable()) return;
  {
    std::lock_guard lock(m_signalLock);
    m_exit = true;
  }
  m_signal.notify_all();
  // Must not run on the worker, which would be joining itself.
  m_thread.join();
}

bool EventProcessor::IsStarted() const { return m_thread.joinable(); }

void EventProcessor::TriggerRun() {
  {
    std::lock_guard lock(m_signalLock);
    m_trigger = true;
  }
  m_signal.notify_all();
}

bool EventProcessor::Enqueue(EventData eventData) {
  std::string dropped;
  {
    std::lock_guard lock(m_queueLock);
    if (m_queue.size() < MaxQueuedEvents) {
      m_queue.push_back(std::move(eventData));
      m_dropping = false;
      return true;
    }
    // The event was not moved from on this path, so its name is still readable. It is copied here
    // and logged after the lock is released, so logging does not hold up other callers.
    if (!m_dropping) dropped = eventData.EventInfo.Name();
    m_dropping = true;
  }
  if (!dropped.empty())
    Log::Error(this, "Analytics queue is full ({0} events); dropping events from {1} on", MaxQueuedEvents, dropped);
  return false;
}

std::size_t EventProcessor::QueuedCount() const {
  std::lock_guard lock(m_queueLock);
  return m_queue.size();
}

void EventProcessor::Loop() {
  std::vector<EventData> spare;
  spare.reserve(ListPreAllocate);
  while (true) {
    bool exit = false;
    {
      std::unique_lock lock(m_signalLock);
      m_signal.wait(lock, [this] { return m_trigger || m_exit; });
      // The trigger is reported first when both are set; the exit stays set.
      if (m_trigger)
        m_trigger = false;
      else
        exit = true;
      // Even on exit the loop makes one last pass, so events queued before the swap below are
      // still processed.
      exit = exit || m_exit;
    }
    {
      std::lock_guard lock(m_queueLock);
      m_queue.swap(spare);
    }
    for (const EventData& eventData : spare) {
      try {
        ProcessEvent(eventData);
      } catch (...) {
        Log::Error(this, "Failed to process event {0}: {1}", eventData.EventInfo.Name(),
                   ExceptionMessage(std::current_exception()));
      }
    }
    if (!spare.empty()) OnBatchProcessed();
    // Clearing keeps the capacity for the next swap; leftover events would otherwise return to the
    // queue.
    spare.clear();
    if (exit) return;
  }
}

bool EventProcessor::ProcessEvent(const EventData& eventData) {
  const AnalyticsEvent& event = eventData.EventInfo;
  if (std::optional<std::string> failure = ValidateEvent(event)) {
    Log::Error(this, "Failed to validate event {0}.v {1}: {2}", event.Name(), event.Version(), *failure);
    return false;
  }
  return true;
}

namespace {

// The first failure among the fields, each wrapped in its member's line; a nested record's
// fields are walked in turn.
std::optional<std::string> WalkFields(const AnalyticsEvent::FieldList& fields) {
  // A field's own rules run before its nested record. A bad Price inside Item reads "Member Item
  // is invalid! ---> Member Price is invalid! ---> " and then the reason.
  for (const auto& field : fields) {
    std::optional<std::string> failure;
    for (const auto& rule : field.rules)
      if ((failure = Systems::Analytics::Validate(rule, field.value))) break;
    if (!failure)
      if (const auto* record = std::get_if<Systems::Analytics::AnalyticsRecordPtr>(&field.value); record && *record)
        failure = WalkFields((*record)->fields);
    if (failure) return "Member " + field.name + " is invalid! ---> " + *failure;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> EventProcessor::ValidateEvent(const AnalyticsEvent& event) {
  if (event.Name().empty()) return std::string("The event object is not attributed with AnalyticEventTypeAttribute");
  if (std::optional<std::string> failure = WalkFields(event.Fields())) return "Validation failed! ---> " + *failure;
  return std::nullopt;
}

}  // namespace Quillarc::Framework::Services::Analytics
