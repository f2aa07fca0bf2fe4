/*
 * One timer decides visibility: Trigger sets it, Update counts it down while easing the alpha, and
 * Hide clears it with the target and input. Awake also joins the tooltip to an event shared by all
 * of them, which OnDestroy leaves.
 */
#include "game/ui/widgets/Tooltip.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace SKV {

Platform::Event<>& Tooltip::DismissAll() {
  static Platform::Event<> event;
  return event;
}

void Tooltip::Awake() {
  const Platform::Ref<Tooltip> self(this);
  m_dismissHandle = DismissAll().Add([self] {
    if (self) self->Hide();
  });
  // Has to be read before the Hide below switches it off, as Trigger restores this value.
  if (m_canvasGroup) m_interactable = m_canvasGroup->interactable();
  if (m_dismissButton)
    m_dismissButton->onClick().Add([self] {
      if (self) self->Hide();
    });
  Hide();
}

void Tooltip::OnDestroy() { DismissAll().Remove(m_dismissHandle); }

void Tooltip::OnDisable() {
  m_visibleTimer = 0.0f;
  if (m_canvasGroup) m_canvasGroup->SetAlpha(0.0f);
}

void Tooltip::Trigger(float duration, Platform::UI::RectTransform* target) {
  // This hides the present tooltip as well, so it must come before the timer and target are set.
  if (m_dismissesAll) DismissAll().Invoke();
  m_visibleTimer = duration;
  if (Platform::UI::CanvasGroup* group = m_canvasGroup.Get()) {
    group->SetBlocksRaycasts(m_interactable);
    group->SetInteractable(m_interactable);
  }
  m_target = target;
  if (target) transform().SetPosition(target->transform().position());
}

void Tooltip::Hide() {
  m_target = nullptr;
  m_visibleTimer = 0.0f;
  if (Platform::UI::CanvasGroup* group = m_canvasGroup.Get()) {
    group->SetAlpha(0.0f);
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
  }
}

void Tooltip::Update() {
  const float dt = Platform::Time::deltaTime();
  if (Platform::UI::CanvasGroup* group = m_canvasGroup.Get()) {
    const float target = m_visibleTimer > 0.0f ? 1.0f : 0.0f;
    // Covers a share of the remaining gap each frame: at speed 10 a 0.05 s frame closes half of
    // it. The clamp keeps long frames from overshooting.
    group->SetAlpha(group->alpha() + (target - group->alpha()) * Platform::Mathf::Clamp01(m_fadeSpeed * dt));
  }
  if (m_visibleTimer > 0.0f) {
    m_visibleTimer -= dt;
    // Hide also clears m_target, so the follow step below is skipped.
    if (m_visibleTimer <= 0.0f) Hide();
  }
  if (const Platform::UI::RectTransform* target = m_target.Get()) {
    if (!target->gameObject().activeInHierarchy())
      Hide();
    else
      transform().SetPosition(target->transform().position());
  }
}

}  // namespace SKV
