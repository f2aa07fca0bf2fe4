#pragma once
// The base of every game manager: its readiness and its own listener list.
//
// A manager that is usable only later (when a services answer arrives) overrides Initialise,
// does its set-up, sets Initialising and sets Ready itself when done. Listeners are told
// through Listeners().Dispatch, always on the main thread, from a snapshot of the list; a
// listener that throws is logged and the others are still called.

#include "game/core/root/IGameSystem.hpp"
#include "quillarc/framework/listeners/ListenerHandler.hpp"

namespace SKV::Managers {

template <typename TListener>
class GameSystem : public IGameSystem {
 public:
  using ListenerType = TListener;

  EManagerState State() const override { return m_state; }

  void Initialise(const GameManagerConfig& config) override { SetState(EManagerState::Ready); }
  void Update() override {}
  void OnApplicationPause(bool pause) override {}
  void OnApplicationQuit() override {}
  void Shutdown() override { SetState(EManagerState::None); }

  // Nulls and duplicates are ignored.
  void AddListener(TListener* listener) { m_listeners.AddListener(listener); }
  void RemoveListener(TListener* listener) { m_listeners.RemoveListener(listener); }

 protected:
  GameSystem() = default;

  void SetState(EManagerState state) { m_state = state; }
  Quillarc::Framework::ListenerHandler<TListener>& Listeners() { return m_listeners; }

 private:
  EManagerState m_state = EManagerState::None;
  Quillarc::Framework::ListenerHandler<TListener> m_listeners;
};

}  // namespace SKV::Managers
