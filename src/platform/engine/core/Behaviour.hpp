#pragma once
// Behaviour: the component with the engine's life cycle, the base of every game script.
//
//   Awake         once, when the component first exists on an object active in the
//                 hierarchy (on creation, or at the object's first activation)
//   OnEnable      after Awake, and whenever it becomes enabled on an active object
//   Start         once, before its first Update; only while enabled. A behaviour added
//                 during a frame gets Start and its first Update in the next frame
//   Update        every frame, creation order, while enabled on an active object
//   LateUpdate    every frame after the posted main-thread work
//   OnDisable     when disabled, when its object leaves the active hierarchy, before OnDestroy
//   OnDestroy     when torn down, if it had awoken
//   OnApplicationFocus(bool), OnApplicationPause(bool), OnApplicationQuit(): to every awoken
//                 behaviour on an active object
//
// A behaviour destroyed (or whose object is destroyed) during a frame gets no further
// Update or LateUpdate and is torn down at the end of the frame.
//
// Routines run on a behaviour: they stop when it is destroyed or its object deactivated;
// disabling the behaviour alone does not stop them.

#include <cstdint>

#include "platform/engine/core/Component.hpp"
#include "platform/engine/core/Routine.hpp"

namespace Platform {

class Behaviour : public Component {
 public:
  bool enabled() const noexcept { return m_enabled; }
  void SetEnabled(bool enabled);
  // Enabled, awoken and on an object active in the hierarchy.
  bool isActiveAndEnabled() const noexcept;

  // Runs the routine at once up to its first wait, then each frame. On a behaviour whose
  // object is inactive nothing starts: an error is logged and the handle is empty.
  RoutineHandle StartCoroutine(Routine routine);
  // Stops one of this behaviour's routines; other behaviours' handles are ignored.
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

 protected:
  Behaviour() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // Most behaviours override neither of these; the engine stops calling a behaviour's once
  // it reaches the base, so an override must not call the base's.
  virtual void Update();
  virtual void LateUpdate();
  // Leaves the frame's calls to Update (false) or joins them again (true), for a behaviour
  // whose Update has nothing to do for a while: most frames the call alone would cost more
  // than its work. Joined mid-frame, it is still called this frame if the walk has not
  // passed it, as a behaviour enabled then would be.
  void WantUpdates(bool wanted);
  // The same for the calls to LateUpdate.
  void WantLateUpdates(bool wanted);
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool hasFocus) {}
  virtual void OnApplicationPause(bool pause) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class ObjectLifecycle;

  bool m_enabled = true;
  bool m_awoken = false;
  bool m_enableCalled = false;  // between OnEnable and OnDisable
  bool m_started = false;
  bool m_activationDeferred = false;  // built inside a template or scene; woken when the build ends
  bool m_noUpdate = false;            // reached the base Update: nothing to call per frame
  bool m_noLateUpdate = false;
  std::size_t m_updateIndex = 0;      // slot in the engine's update list
};

}  // namespace Platform
