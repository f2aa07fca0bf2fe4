/*
 * Ties a handler's registration to the lifetime of a move-only token. Observers owns the event
 * through a shared pointer, while subscriptions hold it weakly, so a subscription neither keeps
 * the event alive nor touches it once it is gone.
 */
#pragma once
// Change observation of a system: Observe hands back a subscription that ends the calls when
// disposed or destroyed. A subscription may outlive its system.

#include <functional>
#include <memory>
#include <utility>

#include "platform/engine/core/Event.hpp"

namespace Platform::MetaGame {

class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<void> owner, std::function<void()> remove)
      : m_owner(std::move(owner)), m_remove(std::move(remove)) {}
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  // The members start out empty, so the Dispose inside the assignment has nothing to remove.
  Subscription(Subscription&& other) noexcept { *this = std::move(other); }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      // Ends the registration held so far; overwriting it would leave its handler attached with no
      // way to remove it.
      Dispose();
      m_owner = std::move(other.m_owner);
      m_remove = std::move(other.m_remove);
      // A moved-from std::function has an unspecified value, so it is cleared to keep the source
      // from removing the handler.
      other.m_remove = nullptr;
    }
    return *this;
  }
  ~Subscription() { Dispose(); }

  void Dispose() {
    if (m_remove && m_owner.lock()) m_remove();
    // Makes a second Dispose, or the destructor after it, do nothing.
    m_remove = nullptr;
  }

 private:
  std::weak_ptr<void> m_owner;
  std::function<void()> m_remove;
};

template <typename System>
class Observers {
 public:
  using Handler = std::function<void(System&)>;

  Subscription Observe(Handler handler) {
    auto handle = m_event->Add(std::move(handler));
    std::weak_ptr<Event<System&>> event = m_event;
    return Subscription(m_event, [event, handle] {
      if (auto alive = event.lock()) alive->Remove(handle);
    });
  }
  void Notify(System& system) { m_event->Invoke(system); }

 private:
  std::shared_ptr<Event<System&>> m_event = std::make_shared<Event<System&>>();
};

}  // namespace Platform::MetaGame
