#pragma once
// How systems, services and game managers publish events to their listeners. Registration
// and dispatch work from any thread; every call into a listener, and both hooks, run on the
// main thread (at once when the caller is there or before the main thread was captured,
// posted otherwise). Listeners are not owned and are compared by identity.
//
// Publishing names the listener's member function, which also names the call in failure
// messages ("Quillarc.Game.IStateManagerListener.OnStateChanged"):
//
//   m_listeners.Dispatch<&IStateManagerListener::OnStateChanged>(oldState, newState);
//
// A call that is more than one member function is a callable taking (TListener&, args...)
// with a name of your choosing; an empty name reads "unknown":
//
//   m_listeners.Dispatch("IPartyListener.OnPartyChanged", [](IPartyListener& l, int n) { ... }, count);
//
// The list of listeners is taken when Dispatch is called (shared: the list is copied when
// it changes, not per call) and the arguments are copied (pointers as pointers): one added
// afterwards does not get that call. One removed before its turn comes
// is skipped, also by a call already posted, so a listener may be destroyed as soon as its
// RemoveListener has returned on the main thread. A listener that throws is logged and the
// others are still called.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/core/Event.hpp"
#include "quillarc/framework/listeners/IListenerHandler.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/threading/MainThreadRunner.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"

namespace Quillarc::Framework {

template <typename TListener>
class ListenerHandler final : public IListenerHandler<TListener> {
 public:
  ListenerHandler() = default;
  ListenerHandler(const ListenerHandler&) = delete;
  ListenerHandler& operator=(const ListenerHandler&) = delete;

  // Run on the main thread after a listener was really added, and after every
  // RemoveListener of a non-null listener (registered or not).
  Platform::Event<TListener*> OnListenerAddedEvent;
  Platform::Event<TListener*> OnListenerRemovedEvent;

  void AddListener(TListener* listener) override {
    if (!listener) return;
    {
      std::lock_guard lock(m_gate);
      if (m_listeners)
        for (const Registration& registered : *m_listeners)
          if (registered.listener == listener) return;
      auto next = std::make_shared<List>(m_listeners ? *m_listeners : List{});
      next->push_back({listener, std::make_shared<std::atomic<bool>>(true)});
      m_listeners = std::move(next);
    }
    RunHook(&ListenerHandler::OnListenerAdded, listener);
  }

  void RemoveListener(TListener* listener) override {
    if (!listener) return;
    {
      std::lock_guard lock(m_gate);
      if (m_listeners) {
        for (auto it = m_listeners->begin(); it != m_listeners->end(); ++it) {
          if (it->listener == listener) {
            it->registered->store(false, std::memory_order_release);
            auto next = std::make_shared<List>(*m_listeners);
            next->erase(next->begin() + (it - m_listeners->begin()));
            m_listeners = std::move(next);
            break;
          }
        }
      }
    }
    RunHook(&ListenerHandler::OnListenerRemoved, listener);
  }

  std::int32_t ListenerCount() const {
    std::lock_guard lock(m_gate);
    return m_listeners ? static_cast<std::int32_t>(m_listeners->size()) : 0;
  }

  template <auto Member, typename... Args>
  void Dispatch(Args&&... args) {
    static_assert(std::is_member_function_pointer_v<decltype(Member)>,
                  "Dispatch<&IListener::Function>(args...)");
    static_assert(sizeof...(Args) <= 6, "a listener call takes at most six arguments");
    if constexpr (Member == nullptr) return;
    auto call = [](TListener& listener, const std::decay_t<Args>&... a) { (listener.*Member)(a...); };
    Post(CallName{QualifiedMemberName<Member>(), {}}, call, std::forward<Args>(args)...);
  }

  template <typename Call, typename... Args>
  requires std::is_invocable_v < const std::decay_t<Call>
  &, TListener&,
      const std::decay_t<Args>&... > void Dispatch(std::string_view name, Call&& call, Args&&... args) {
    static_assert(sizeof...(Args) <= 6, "a listener call takes at most six arguments");
    if constexpr (requires { call == nullptr; }) {
      if (call == nullptr) return;
    }
    Post(CallName{{}, name}, std::forward<Call>(call), std::forward<Args>(args)...);
  }

 private:
  // A registration's flag is shared with every snapshot that holds it and cleared on
  // removal; adding the same listener again makes a new registration, so an old snapshot
  // does not call it.
  struct Registration {
    TListener* listener;
    std::shared_ptr<std::atomic<bool>> registered;
  };
  using List = std::vector<Registration>;

  // A member function's name is a view of static text; a chosen name is a view of the
  // caller's text while the call runs at once, and a posted call keeps its own copy.
  struct CallName {
    std::string_view qualified;
    std::string_view chosen;

    std::string Resolve() const {
      if (qualified.empty()) return chosen.empty() ? std::string("unknown") : std::string(chosen);
      return DottedName(qualified);
    }
  };

  // On the main thread the listeners are called at once from the shared snapshot, which
  // allocates nothing: every manager dispatches from its per-frame work.
  template <typename Call, typename... Args>
  void Post(CallName name, Call&& call, Args&&... args) {
    std::shared_ptr<const List> snapshot = GetSnapshot();
    if (MainThreadRunner::RunsAtOnce()) {
      if (!snapshot || snapshot->empty()) return;
      const std::tuple<std::decay_t<Args>...> arguments{std::forward<Args>(args)...};
      ForEach(*snapshot, name, call, arguments);
      return;
    }
    MainThreadRunner::Run([snapshot = std::move(snapshot), qualified = name.qualified,
                           chosen = std::string(name.chosen), call = std::forward<Call>(call),
                           arguments = std::tuple<std::decay_t<Args>...>(std::forward<Args>(args)...)] {
      if (snapshot) ForEach(*snapshot, CallName{qualified, chosen}, call, arguments);
    });
  }

  template <typename Call, typename Arguments>
  static void ForEach(const List& snapshot, const CallName& name, const Call& call,
                      const Arguments& arguments) {
    for (const Registration& entry : snapshot) {
      if (!entry.registered->load(std::memory_order_acquire)) continue;
      try {
        std::apply([&](const auto&... a) { call(*entry.listener, a...); }, arguments);
      } catch (...) {
        Log::Error("ListenerHandler", "call to {0} failed: {1}", name.Resolve(),
                   ExceptionText(std::current_exception()));
      }
    }
  }

  std::shared_ptr<const List> GetSnapshot() const {
    std::lock_guard lock(m_gate);
    return m_listeners;
  }

  void RunHook(void (ListenerHandler::*hook)(TListener*), TListener* listener) {
    MainThreadRunner::Run([alive = std::weak_ptr<const int>(m_alive), this, hook, listener] {
      if (alive.lock()) (this->*hook)(listener);
    });
  }

  void OnListenerAdded(TListener* listener) {
    if (OnListenerAddedEvent.Empty()) return;
    try {
      OnListenerAddedEvent.Invoke(listener);
    } catch (...) {
      Log::Error("ListenerHandler", "call to OnListenerAddedEvent failed: {0}",
                 ExceptionText(std::current_exception()));
    }
  }

  void OnListenerRemoved(TListener* listener) {
    if (OnListenerRemovedEvent.Empty()) return;
    try {
      OnListenerRemovedEvent.Invoke(listener);
    } catch (...) {
      Log::Error("ListenerHandler", "call to OnListenerRemovedEvent failed: {0}",
                 ExceptionText(std::current_exception()));
    }
  }

  // Copied on write: a dispatch shares the list it started with.
  std::shared_ptr<const List> m_listeners;
  mutable std::mutex m_gate;
  // Posted hooks of a handler destroyed before they run are dropped.
  std::shared_ptr<const int> m_alive = std::make_shared<const int>(0);
};

}  // namespace Quillarc::Framework
