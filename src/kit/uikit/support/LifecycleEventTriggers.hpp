#pragma once
// LifecycleEventTriggers: a component's life-cycle moments as events, so screens can be wired
// in the editor without code of their own. Wire the events before the component wakes (on an
// inactive object or inside a template) to hear _awake.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"

class LifecycleEventTriggers : public Platform::Behaviour {
 public:
  Platform::Event<> _awake;
  Platform::Event<> _start;
  Platform::Event<> _onEnable;
  Platform::Event<> _onDisable;

 protected:
  void Awake() override { _awake.Invoke(); }
  void Start() override { _start.Invoke(); }
  void OnEnable() override { _onEnable.Invoke(); }
  void OnDisable() override { _onDisable.Invoke(); }
};
