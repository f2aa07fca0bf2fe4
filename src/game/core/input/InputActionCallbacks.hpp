/*
 * Keeps the event handles of each instance's subscriptions, because the lambdas put on the events
 * are taken off through those handles. Add fills one entry, Remove undoes it, and the destructor
 * drains what is left. Instances and actions are held as plain pointers, so both must outlive
 * their entry.
 */
#pragma once
// The callback-interface half of the generated input wrappers: an instance's methods
// subscribed to the started, performed and canceled events of a map's actions, once per
// instance (adding it again is ignored), and taken off again by instance.

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/engine/input/InputAction.hpp"

namespace SKV {

template <typename TInterface>
class InputActionCallbacks {
 public:
  using Context = Platform::InputAction::CallbackContext;
  using Method = void (TInterface::*)(const Context&);

  InputActionCallbacks() = default;
  // A copy would hold the same handles and remove them a second time.
  InputActionCallbacks(const InputActionCallbacks&) = delete;
  InputActionCallbacks& operator=(const InputActionCallbacks&) = delete;
  // Each Remove erases the entry it was given, which is what ends the loop.
  ~InputActionCallbacks() {
    while (!m_entries.empty()) Remove(m_entries.back().instance);
  }

  void Add(TInterface* instance, std::initializer_list<std::pair<Platform::InputAction*, Method>> actions) {
    if (!instance || Has(instance)) return;
    Entry entry{instance, {}};
    for (auto [action, method] : actions) {
      // The same method serves all three events, so it has to tell them apart by the context.
      auto call = [instance, method](const Context& context) { (instance->*method)(context); };
      // The handles are stored in the order started, performed, canceled; Remove relies on that
      // order for its indices 0, 1 and 2.
      entry.subscriptions.push_back(
          {action, {action->started.Add(call), action->performed.Add(call), action->canceled.Add(call)}});
    }
    m_entries.push_back(std::move(entry));
  }

  void Remove(TInterface* instance) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [&](const Entry& e) { return e.instance == instance; });
    if (it == m_entries.end()) return;
    for (auto& [action, handles] : it->subscriptions) {
      action->started.Remove(handles[0]);
      action->performed.Remove(handles[1]);
      action->canceled.Remove(handles[2]);
    }
    m_entries.erase(it);
  }

  bool Has(TInterface* instance) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return e.instance == instance; });
  }

 private:
  struct Entry {
    TInterface* instance;
    std::vector<std::pair<Platform::InputAction*, std::array<Platform::EventHandle, 3>>> subscriptions;
  };
  std::vector<Entry> m_entries;
};

}  // namespace SKV
