/*
 * Runs a menu pilot from the frame callbacks. Awake gives the figure its own material copies;
 * Update changes the face through the second of them, while LateUpdate poses both arms and raises
 * the alpha on them all. PlaySelectAnimation and LateUpdate share the two arm strengths: the first
 * sets them to 0 so the arms are left alone, and its coroutine RestoreArms later ramps them back
 * to 1.
 */
#include "game/presentation/characters/MenuCharacter.hpp"

#include <algorithm>

#include "game/core/managers/ICosmeticManager.hpp"
#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/presentation/characters/CharacterIK.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/math/Vector4.hpp"

namespace SKV {

using Expressions = CharacterFaces::Expressions;

void MenuCharacter::Awake() {
  Platform::Renderer* body = mesh.Get();
  if (!body) return;
  for (const auto& shared : body->sharedMaterials()) {
    // Copies keep the fade and the face offset from showing on other users of the shared
    // materials. Empty slots are kept as null so the indices still match the mesh.
    auto copy = shared ? std::make_shared<Platform::Material>(*shared) : nullptr;
    if (copy) copy->SetFloat(AlphaPropertyName, 0.0f);
    m_materials.push_back(std::move(copy));
  }
  body->SetMaterials(m_materials);
  // With fewer than two materials no face is assigned here, and Face returns early while there is
  // none.
  if (m_materials.size() > 1) m_faceMaterial = m_materials[1];
}

void MenuCharacter::AssignIK(Platform::Transform* leftTarget, Platform::Transform* rightTarget) {
  m_leftHandTarget = leftTarget;
  m_rightHandTarget = rightTarget;
}

void MenuCharacter::SetLocked(bool locked) {
  Platform::Renderer* body = mesh.Get();
  if (!body) return;
  if (!locked) {
    body->SetMaterials(m_materials);
    return;
  }
  auto* cosmetics = GameManager::Get<Managers::ICosmeticManager>();
  std::shared_ptr<Platform::Material> black = cosmetics ? cosmetics->LockedMaterial() : nullptr;
  // m_materials is not touched while locked, so the fade and the face carry on in it and are up to
  // date when the figure is unlocked.
  body->SetMaterials({black ? std::make_shared<Platform::Material>(*black) : nullptr,
                      black ? std::make_shared<Platform::Material>(*black) : nullptr});
}

// FULL_BLINK leads only to HALF_BLINK and that only to NORMAL, so a blink runs shut, half open,
// normal in 0.15 s plus frame rounding. No list offers ANGRY or IMPACT.
std::vector<Expressions> MenuCharacter::NextExpressions(Expressions current) {
  switch (current) {
    case Expressions::LEFT: return {Expressions::FULL_BLINK, Expressions::RIGHT, Expressions::NORMAL};
    case Expressions::RIGHT: return {Expressions::FULL_BLINK, Expressions::LEFT, Expressions::NORMAL};
    case Expressions::HALF_BLINK: return {Expressions::NORMAL};
    case Expressions::FULL_BLINK: return {Expressions::HALF_BLINK};
    case Expressions::HAPPY:
    case Expressions::ANGRY: return {Expressions::FULL_BLINK, Expressions::NORMAL};
    default: return {Expressions::FULL_BLINK, Expressions::HAPPY, Expressions::LEFT, Expressions::RIGHT};
  }
}

float MenuCharacter::HoldTime(Expressions expression) {
  switch (expression) {
    case Expressions::LEFT:
    case Expressions::RIGHT: return 1.0f;
    case Expressions::HALF_BLINK:
    case Expressions::FULL_BLINK: return 0.075f;
    case Expressions::HAPPY:
    case Expressions::ANGRY: return 1.5f;
    default: return Platform::Random::Range(2.0f, 3.0f);
  }
}

void MenuCharacter::Update() { Face(Platform::Time::deltaTime()); }

void MenuCharacter::Face(float frame) {
  if (!m_faceMaterial || !m_faceAnimations) return;
  // With 0.01 s left, a frame of 0.016 s changes the face at once; the overshoot is dropped, not
  // taken off the next hold.
  if (m_expressionChangeCountdown > 0.0f) {
    m_expressionChangeCountdown -= frame;
    if (m_expressionChangeCountdown > 0.0f) return;
  }
  const std::vector<Expressions> candidates = NextExpressions(m_expression);
  // The range leaves out its upper end, so the index stays valid as long as every list from
  // NextExpressions has an entry.
  m_expression = candidates[static_cast<std::size_t>(Platform::Random::Range(0, static_cast<int>(candidates.size())))];
  m_expressionChangeCountdown = HoldTime(m_expression);
  const Platform::Vector2 offset = CharacterFaces::GetExpressionOffset(m_expression);
  m_faceMaterial->SetVector(CharacterFaces::kOffsetProperty, Platform::Vector4(offset.x, offset.y, 0.0f, 0.0f));
}

void MenuCharacter::LateUpdate() {
  auto solve = [](const Platform::Ref<Platform::Transform>& target, const Platform::Ref<Platform::Transform>& shoulder,
                  const Platform::Ref<Platform::Transform>& elbow, const Platform::Ref<Platform::Transform>& hand,
                  const Platform::Ref<Platform::Transform>& hint, float strength) {
    // At strength 0 the bones are not written at all, which leaves the select animation's pose
    // showing.
    if (!target || strength <= 0.0f || !shoulder || !elbow || !hand || !hint) return;
    CharacterIK::SetArmRotation(*shoulder, *elbow, *hand, *target, hint->position(), strength);
  };
  solve(m_leftHandTarget, m_leftShoulder, m_leftElbow, m_leftHand, m_leftElbowTarget, m_leftHandIK);
  solve(m_rightHandTarget, m_rightShoulder, m_rightElbow, m_rightHand, m_rightElbowTarget, m_rightHandIK);

  if (_alpha < 1.0f) {
    // At 5 per second the fade takes 0.2 s. The cap makes alpha land on exactly 1, which ends this
    // branch for good unless _alpha is lowered again.
    _alpha = std::min(1.0f, _alpha + AlphaFadeRate * Platform::Time::deltaTime());
    for (const auto& material : m_materials)
      if (material) material->SetFloat(AlphaPropertyName, _alpha);
  }
}

// Returns the flag and the strengths to their resting values, so a figure hidden halfway through a
// select animation comes back holding its targets and can play another.
void MenuCharacter::OnDisable() {
  m_playingSelectAnimation = false;
  m_leftHandIK = m_rightHandIK = 1.0f;
}

void MenuCharacter::PlaySelectAnimation() {
  if (m_playingSelectAnimation) return;
  m_leftHandIK = m_rightHandIK = 0.0f;
  const int number = static_cast<int>(m_revealAnimation);
  Platform::Console::Log("[Animate] Play select: " + std::to_string(number), this);
  if (Platform::Animator* animator = m_animationController.Get()) {
    animator->SetInteger("introduction", number);
    animator->SetTrigger("play_introduction");
  }
  StartCoroutine(RestoreArms());
}

Platform::Routine MenuCharacter::RestoreArms() {
  if (m_playingSelectAnimation) co_await Platform::WaitForNextFrame{};
  m_playingSelectAnimation = true;
  Platform::Animator* animator = m_animationController.Get();
  // There is no time limit: the select state must carry the "celebrate" tag, or the arms stay
  // released. The animator is fetched again on each pass because it may be absent for a while.
  while (!(animator = m_animationController.Get()) || !animator->GetCurrentAnimatorStateInfo(0).IsTag("celebrate"))
    co_await Platform::WaitForNextFrame{};
  // The ramp starts 0.4 s before the clip's end and takes about 0.2 s. For a 2 s clip the wait is
  // 1.6 s and the hands are back at about 1.8 s.
  co_await Platform::WaitForSeconds{animator->GetCurrentAnimatorStateInfo(0).length - 0.4f};
  float t = 0.0f;
  while (t < 1.0f) {
    t += AlphaFadeRate * Platform::Time::deltaTime();
    m_leftHandIK = m_rightHandIK = std::min(t, 1.0f);
    co_await Platform::WaitForNextFrame{};
  }
  m_playingSelectAnimation = false;
}

}  // namespace SKV
