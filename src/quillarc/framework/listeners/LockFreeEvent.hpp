#pragma once
// An event whose subscribe and unsubscribe never wait on a raise or on each other: the
// handler list is immutable and replaced as a whole with a compare-and-swap, retried when
// another thread replaced it in between (see AtomicSharedPtr). Used where subscribers come and go from any
// thread while the owner raises on the main thread (an operation's OnCompleted, an observable's
// ValueChanged); everything else uses Platform::Event, whose surface this one shares.
//
// Raising reads the list as it is at that moment and calls the handlers in subscription
// order; a handler removed before its turn is skipped. A handler that throws is handed to
// the caller's error function and the others still run.

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/core/Event.hpp"
#include "quillarc/framework/listeners/AtomicSharedPtr.hpp"

namespace Quillarc::Framework {

template <typename... Args>
class LockFreeEvent {
 public:
  using Handler = std::function<void(Args...)>;

  LockFreeEvent() = default;
  LockFreeEvent(const LockFreeEvent&) = delete;
  LockFreeEvent& operator=(const LockFreeEvent&) = delete;

  // The same function added twice is called twice; each Add has its own handle.
  Platform::EventHandle Add(Handler handler) {
    if (!handler) return {};
    auto slot = std::make_shared<Slot>();
    slot->id = m_nextId.fetch_add(1, std::memory_order_relaxed) + 1;
    slot->handler = std::move(handler);
    std::shared_ptr<const List> current = m_list.Load();
    std::shared_ptr<const List> next;
    do {
      auto copy = std::make_shared<List>(current ? *current : List{});
      copy->push_back(slot);
      next = std::move(copy);
    } while (!m_list.CompareExchange(current, next));
    return Platform::EventHandle{slot->id};
  }

  Platform::EventHandle operator+=(Handler handler) { return Add(std::move(handler)); }

  // False when the handle is not subscribed (any more).
  bool Remove(Platform::EventHandle handle) {
    if (!handle) return false;
    std::shared_ptr<const List> current = m_list.Load();
    std::shared_ptr<const List> next;
    std::shared_ptr<Slot> removed;
    do {
      removed.reset();
      if (!current) return false;
      auto copy = std::make_shared<List>();
      copy->reserve(current->size());
      for (const auto& slot : *current) {
        if (!removed && slot->id == handle.id)
          removed = slot;
        else
          copy->push_back(slot);
      }
      if (!removed) return false;
      next = std::move(copy);
    } while (!m_list.CompareExchange(current, next));
    removed->removed.store(true, std::memory_order_release);
    return true;
  }

  std::size_t Count() const {
    auto list = m_list.Load();
    return list ? list->size() : 0;
  }
  bool Empty() const { return Count() == 0; }

  // Calls every handler; an exception from one goes to onError(std::exception_ptr).
  template <typename OnError>
  void InvokeEach(OnError&& onError, Args... args) const {
    auto list = m_list.Load();
    if (!list) return;
    for (const auto& slot : *list) {
      if (slot->removed.load(std::memory_order_acquire)) continue;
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

  AtomicSharedPtr<const List> m_list;
  std::atomic<std::uint64_t> m_nextId{0};
};

}  // namespace Quillarc::Framework
