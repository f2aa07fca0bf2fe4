#pragma once
// A background scientist of the menu and unlock scenes: idles, talks, writes or cheers by its
// editor flags, starts at a random point of its clip so crowds do not move in step, and faces
// the middle of the scene while it cheers.

#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Routine.hpp"
#include "platform/engine/math/Quaternion.hpp"

namespace SKV {

class CharacterAnimationController : public Platform::Behaviour {
 public:
  static constexpr const char* kCheeringStateFormat = "Skvgame_Scientist_Cheering_0";

  void StartCheering();
  void StopCheering();
  void SetAnimationStates();

  Platform::Ref<Platform::Animator> animator;
  bool isSitting = false;
  bool isTalking = false;
  bool isWalking = false;
  bool isPanicked = false;
  bool isWriting = false;
  bool isIdle = false;
  bool isStanding = false;
  Platform::Quaternion m_originalRotation;
  bool m_isCheering = false;
  float m_turnSpeed = 2.5f;

 protected:
  void Start() override;
  void Update() override;

 private:
  Platform::Routine StartAtRandomPoint();
};

}  // namespace SKV
