#pragma once
// A scientist by the track: works, walks its points, and, in the race, cheers or panics for
// three seconds when the player's ship passes within reach.

#include <vector>

#include "game/core/root/ManagerRef.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/engine/rendering/Gizmos.hpp"

namespace SKV {

namespace Managers {
class StateManager;
}

class LevelScientist : public Platform::Behaviour, public Platform::IDrawGizmos {
 public:
  // Its walk, from where it started (where it stands before then), and its reach.
  void OnDrawGizmos() override;

  AERORIG_NESTED_ENUM(SCIENTIST_STATE, int, (Idle, 0), (Walk, 1), (Panic, 2), (Talk, 3), (Type, 4), (Cheer, 5),
                      (Write, 6), (Fishing, 7), (Picnic, 8));

  static constexpr float kReactSeconds = 3.0f;

  void SetState(SCIENTIST_STATE state);
  void SetAnimationBooleans();

  Platform::Ref<Platform::Animator> m_animator;
  Platform::Ref<Platform::GameObject> m_pencil, m_clipboard, m_headphones;
  float m_rotateSpeed = 3.0f;
  bool m_loopWalk = true;
  std::vector<Platform::Vector3> m_walkPoints;
  SCIENTIST_STATE m_defaultState = SCIENTIST_STATE::Idle;
  float m_reactRange = 5.0f;
  bool m_canPanic = false;
  bool m_canCheer = false;
  bool m_seated = false;

  ManagerRef<Managers::StateManager> _stateManager;
  SCIENTIST_STATE m_state = SCIENTIST_STATE::Idle;
  int m_currentWalkPoint = 0;
  int m_walkPointOrder = 1;
  float m_walkSpeed = 0.9f;
  float m_runSpeed = 1.3f;
  float m_reactDuration = 0.0f;
  Platform::Vector3 m_relativePointPosition;

 protected:
  void Start() override;
  void Update() override;

 private:
  void React(float frame);
  void Walk(float frame);
  int NextWalkPoint() const;

  bool m_started = false;
};

}  // namespace SKV
