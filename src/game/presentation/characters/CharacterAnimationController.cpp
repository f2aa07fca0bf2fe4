/*
 * Copies the editor flags into the animator at start, then a frame later jumps the playing clip to
 * a random time. Each frame the figure also turns toward a wanted rotation: the one stored at
 * start or, while it cheers, the one facing the world origin. StartCheering and StopCheering only
 * flip the state, and Update does the turning.
 */
#include "game/presentation/characters/CharacterAnimationController.hpp"

#include <string>

#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

using Platform::Quaternion;
using Platform::Vector3;

void CharacterAnimationController::Start() {
  m_originalRotation = transform().rotation();
  StartCoroutine(StartAtRandomPoint());
}

Platform::Routine CharacterAnimationController::StartAtRandomPoint() {
  SetAnimationStates();
  // The state is read a frame after the flags go in, so the animator has had a chance to act on
  // them.
  co_await Platform::WaitForNextFrame{};
  Platform::Animator* machine = animator.Get();
  if (!machine) co_return;
  const Platform::AnimatorStateInfo state = machine->GetCurrentAnimatorStateInfo(0);
  // The jump needs a clip named like its state; without one the state plays on from where it is.
  for (const Platform::AnimatorClipInfo& clip : machine->GetCurrentAnimatorClipInfo(0))
    if (clip.name == state.name) {
      machine->Play(state.name, 0, Platform::Random::Range(0.0f, 1.0f));
      break;
    }
}

void CharacterAnimationController::SetAnimationStates() {
  Platform::Animator* machine = animator.Get();
  if (!machine) return;
  machine->SetBool("IsSitting", isSitting);
  machine->SetBool("IsTalking", isTalking);
  machine->SetBool("IsWriting", isWriting);
  machine->SetBool("IsIdle", isIdle);
  machine->SetBool("IsStanding", isStanding);
  machine->SetBool("IsWalking", isWalking);
  machine->SetBool("IsPanicked", isPanicked);
}

void CharacterAnimationController::StartCheering() {
  if (Platform::Animator* machine = animator.Get()) {
    // The integer range leaves out its upper end, so the state name ends in 01 or 02.
    machine->Play(kCheeringStateFormat + std::to_string(Platform::Random::Range(1, 3)));
    machine->SetBool("IsCheering", true);
  }
  m_isCheering = true;
}

void CharacterAnimationController::StopCheering() {
  m_isCheering = false;
  if (Platform::Animator* machine = animator.Get()) machine->SetBool("IsCheering", false);
}

void CharacterAnimationController::Update() {
  Quaternion wanted = m_originalRotation;
  if (m_isCheering) {
    const Vector3 toOrigin = -transform().position();
    const Vector3 flat(toOrigin.x, 0.0f, toOrigin.z);
    // At (3, 1, 4) the figure looks along (-3, 0, -4). Straight above or below the origin there is
    // no direction to look in, so the original rotation stays wanted.
    if (flat.sqrMagnitude() > 0.0f) wanted = Quaternion::LookRotation(flat);
  }
  transform().SetRotation(Quaternion::Slerp(transform().rotation(), wanted, m_turnSpeed * Platform::Time::deltaTime()));
}

}  // namespace SKV
