#pragma once
// Event<Args...>: the one multicast callback type of the project.
//
// Add returns a handle; Remove takes it. Invoke calls the handlers in subscription
// order on a snapshot of the list, so handlers may add or remove during a call; a
// handler removed before its turn in a running Invoke is skipped. Invoking allocates
// nothing: the list is copied on write, not on call.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Platform {

struct EventHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(EventHandle, EventHandle) = default;
};

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  EventHandle Add(Handler handler) {
    if (!handler) return {};
    auto slot = std::make_shared<Slot>();
    slot->handler = std::move(handler);
    std::lock_guard lock(m_mutex);
    slot->id = ++m_nextId;
    auto next = std::make_shared<List>(m_list ? *m_list : List{});
    next->push_back(std::move(slot));
    m_list = std::move(next);
    return EventHandle{m_nextId};
  }

  // Same as `event += handler` in the original code.
  EventHandle operator+=(Handler handler) { return Add(std::move(handler)); }

  bool Remove(EventHandle handle) {
    if (!handle) return false;
    std::lock_guard lock(m_mutex);
    if (!m_list) return false;
    for (std::size_t i = 0; i < m_list->size(); ++i) {
      if ((*m_list)[i]->id == handle.id) {
        (*m_list)[i]->removed = true;
        auto next = std::make_shared<List>(*m_list);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        m_list = std::move(next);
        return true;
      }
    }
    return false;
  }

  void Clear() {
    std::lock_guard lock(m_mutex);
    if (m_list)
      for (auto& slot : *m_list) slot->removed = true;
    m_list.reset();
  }

  bool Empty() const {
    std::lock_guard lock(m_mutex);
    return !m_list || m_list->empty();
  }

  std::size_t Count() const {
    std::lock_guard lock(m_mutex);
    return m_list ? m_list->size() : 0;
  }

  // Calls every handler with the given arguments. Exceptions from a handler propagate
  // to the caller, as a C# multicast delegate's do; callers that must shield the
  // others use InvokeEach.
  void Invoke(Args... args) const {
    auto list = Snapshot();
    if (!list) return;
    for (const auto& slot : *list)
      if (!slot->removed) slot->handler(args...);
  }

  void operator()(Args... args) const { Invoke(args...); }

  // Calls every handler; an exception from one is handed to onError and the rest still run.
  template <typename OnError>
  void InvokeEach(OnError&& onError, Args... args) const {
    auto list = Snapshot();
    if (!list) return;
    for (const auto& slot : *list) {
      if (slot->removed) continue;
      try {
        slot->handler(args...);
      } catch (...) {
        onError(std::current_exception());
      }
    }
  }

 private:
  struct Slot {
    std::uint64_t id = 0;
    Handler handler;
    std::atomic<bool> removed{false};
  };
  using List = std::vector<std::shared_ptr<Slot>>;

  std::shared_ptr<const List> Snapshot() const {
    std::lock_guard lock(m_mutex);
    return m_list;
  }

  mutable std::mutex m_mutex;
  std::shared_ptr<List> m_list;
  std::uint64_t m_nextId = 0;
};

}  // namespace Platform
