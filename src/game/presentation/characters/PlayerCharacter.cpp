/*
 * Turns the state pushed in by the racer's logic into animator parameters, a neck rotation and an
 * offset in the face material. The zone and boost setters compare with the stored flag first, so
 * they can be called every frame and act on a change. LateUpdate then poses the head, eases the
 * lean and runs down the expression timer, in that order. Each component is looked up through its
 * Ref at use, and a figure without an animator, neck bone or face material skips that part.
 */
#include "game/presentation/characters/PlayerCharacter.hpp"

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/math/Vector4.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Quaternion;
using Platform::Vector3;
using Expressions = CharacterFaces::Expressions;

// Takes the neck's starting pose as the base for the first head turn. Material slot 1 is used as
// the face; with fewer than two materials m_faceMaterial stays null, and UpdateExpression then
// keeps its timer and state but draws nothing.
void PlayerCharacter::Start() {
  if (Platform::Transform* neck = m_neckBone.Get()) m_localRotation = neck->localRotation();
  if (Platform::Renderer* body = mesh.Get()) {
    m_materials = body->materials();
    if (m_materials.size() > 1) m_faceMaterial = m_materials[1];
  }
}

void PlayerCharacter::Trigger(const char* name) {
  if (Platform::Animator* animator = m_animationController.Get()) animator->SetTrigger(name);
}

void PlayerCharacter::PlayAnimation(ANIMATIONS animation) {
  Platform::Console::Log("[Character] Play animation: " + Platform::EnumName(animation), this);
}

void PlayerCharacter::Overtake(bool left) { Trigger(left ? "overtake_left" : "overtake_right"); }

void PlayerCharacter::UpdateSteering(float steering, float velocity) {
  m_steering = steering;
  m_velocity = velocity;
}

void PlayerCharacter::InCutoutZone(bool inside) {
  if (inside == m_incutout) return;
  m_incutout = inside;
  if (inside) Trigger("enter_cutout");
}

void PlayerCharacter::InSlowZone(bool inside) {
  // Entering is ignored during a boost and the flag stays false, so if the boost ends while the
  // ship is still inside, the next call counts as an entry and shows the angry face. Leaving is
  // accepted at any time.
  if (inside == m_inslow || (inside && m_boosting)) return;
  if (inside) UpdateExpression(Expressions::ANGRY, 1.0f);
  m_inslow = inside;
}

void PlayerCharacter::IsBoosting(bool boosting) {
  if (boosting == m_boosting) return;
  if (boosting) UpdateExpression(Expressions::HAPPY, 2.0f);
  m_boosting = boosting;
}

void PlayerCharacter::UpdateExpression(Expressions expression, float duration) {
  // Asking for the face already shown neither restarts nor changes its timer, which lets callers
  // repeat a request without holding the face longer.
  if (expression == m_expression || !m_hasFaceAnimations) return;
  m_expressionTimer = duration;
  m_expression = expression;
  if (m_faceMaterial && m_faceMaterial->HasProperty(CharacterFaces::kOffsetProperty)) {
    const Platform::Vector2 offset = CharacterFaces::GetExpressionOffset(expression);
    m_faceMaterial->SetVector(CharacterFaces::kOffsetProperty, Platform::Vector4(offset.x, offset.y, 0.0f, 0.0f));
  }
}

void PlayerCharacter::Celebrate() {
  if (Platform::Animator* animator = m_animationController.Get())
    animator->SetInteger("celebrate", Platform::Random::Range(3, 9));
}

// Clearing the zone and boost flags makes the next true from the racer count as a fresh entry, so
// its trigger or face plays again. The lean values are kept, and Lean eases on from where they
// stand.
void PlayerCharacter::ResetAnimations() {
  if (Platform::Animator* animator = m_animationController.Get()) {
    animator->SetInteger("celebrate", 0);
    animator->SetBool("InCutout", false);
    animator->SetBool("Boosting", false);
  }
  m_incutout = m_inslow = m_incharge = m_boosting = false;
  UpdateExpression(Expressions::NORMAL, 0.0f);
}

void PlayerCharacter::Collision(COLLISIONS side) {
  switch (side) {
    case COLLISIONS::Front: Trigger("impact_front"); break;
    case COLLISIONS::Back: Trigger("impact_back"); break;
    case COLLISIONS::Left: Trigger("impact_left"); break;
    case COLLISIONS::Right: Trigger("impact_right"); break;
  }
}

void PlayerCharacter::LateUpdate() {
  const float frame = Platform::Time::deltaTime();
  TurnHead(frame);
  Lean(frame);
  // A timer of 0 means the face is held, so a countdown runs for positive durations alone and
  // falls back to NORMAL once.
  if (m_expressionTimer > 0.0f) {
    m_expressionTimer -= frame;
    if (m_expressionTimer <= 0.0f) {
      m_expressionTimer = 0.0f;
      UpdateExpression(Expressions::NORMAL, 0.0f);
    }
  }
}

void PlayerCharacter::TurnHead(float frame) {
  Platform::Transform* neck = m_neckBone.Get();
  if (!neck) return;
  if (Platform::Transform* target = m_lookTarget.Get()) {
    // Full strength here means the release below starts from the looked-at pose whenever the
    // target goes away.
    m_neckstrength = 1.0f;
    const Platform::Transform& figure = transform();
    const Vector3 toTarget = Vector3::Normalize(target->position() - figure.position());
    // A dot product above 0.2 allows targets up to about 78 degrees off the figure's forward.
    if (Vector3::Dot(toTarget, figure.forward()) > maxNeckTurn) {
      // The neck is first turned fully onto the target in world space, just to read back the
      // matching local rotation. The blended rotation then overwrites it. At 60 frames a second
      // the blend covers 3 / 60, or 5%, of the remaining turn per frame.
      neck->SetRotation(Quaternion::LookRotation(target->position() - neck->position(), figure.right()));
      neck->Rotate(Vector3(90.0f, 0.0f, 0.0f));
      m_localRotation = Quaternion::Lerp(m_localRotation, neck->localRotation(), neckTurnSpeed * frame);
      neck->SetLocalRotation(m_localRotation);
    } else {
      // Out of the view cone: let go at once.
      neck->SetLocalRotation(m_localRotation);
      m_lookTarget.Reset();
    }
    return;
  }
  if (m_neckstrength > 0.0f) {
    // Ease back into the animation within a third of a second.
    m_neckstrength -= neckTurnSpeed * frame;
    // The neck's current local rotation is mixed with the last pose, whose weight falls from 1 to
    // 0. Storing the result makes each frame continue from the previous one, and a later look
    // starts from there.
    const Quaternion blended = Quaternion::Lerp(neck->localRotation(), m_localRotation, m_neckstrength);
    neck->SetLocalRotation(blended);
    m_localRotation = blended;
  }
}

void PlayerCharacter::Lean(float frame) {
  Platform::Animator* animator = m_animationController.Get();
  // Boost outranks the slow zone, and both outrank speed. Without either, a speed of 0.12 or less
  // gives 0, 0.17 gives -0.5, and 0.22 or more gives -1.
  const float target = m_boosting ? -1.0f : (m_inslow ? 1.0f : -Mathf::Clamp01((m_velocity - 0.12f) / 0.1f));
  const float vertical = Mathf::Lerp(m_leanVertical, target, m_leanRate * frame);
  // The animator is written to when the eased value moved, so a settled lean costs no call.
  if (vertical != m_leanVertical) {
    m_leanVertical = vertical;
    if (animator) animator->SetFloat("Vertical", m_leanVertical);
  }
  const float horizontal = Mathf::Lerp(m_leanStrength, m_steering, m_leanRate * frame);
  if (horizontal != m_leanStrength) {
    m_leanStrength = horizontal;
    if (animator) animator->SetFloat("Horizontal", m_leanStrength);
  }
}

}  // namespace SKV
