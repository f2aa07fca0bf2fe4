/*
 * Keeps a press flag, buttonDown, and moves percent towards 1 or 0 by it, scaling the image by the
 * curve's value there. The flag has two sources: the pointer's enter and exit events, and a
 * raycast at the first touch in Update. Start has to run first, since it takes the resting scale
 * and the curve that Update multiplies.
 */
#include "game/ui/animations/UIButtonResponse.hpp"

#include "game/menus/ButtonAnimation.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/input/InputDevices.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/controls/Dropdown.hpp"
#include "platform/engine/ui/events/EventSystem.hpp"
#include "platform/engine/ui/events/GraphicRaycaster.hpp"

namespace SKV {

void UIButtonResponse::Start() {
  buttonAnimation = GetComponent<ButtonAnimation>();
  if (auto* img = image.Get()) {
    raycaster = img->GetComponentInParent<Platform::UI::GraphicRaycaster>();
    startingScale = img->transform().localScale();
  }
  responseCurve = UI::AnimationCurvesContainer::Instance().GetCurve(responseCurveId);
  hasCurve = true;
}

bool UIButtonResponse::CanBeUsed() const {
  const auto* list = dropdown.Get();
  return interactable && !(list && list->IsExpanded());
}

// Only the front hit counts, so the image is not touched while another object comes before it in
// the list. Without an event system or an image there is no hit.
bool UIButtonResponse::FirstHitUnder(Platform::Vector2 screenPosition) {
  auto* events = Platform::UI::EventSystem::current();
  const auto* img = image.Get();
  if (!events || !img) return false;
  Platform::UI::PointerEventData probe(events);
  probe.position = screenPosition;
  m_hits.clear();
  events->RaycastAll(probe, m_hits);
  return !m_hits.empty() && m_hits.front().gameObject.Get() == &img->gameObject();
}

void UIButtonResponse::Update() {
  Platform::UI::Image* img = image.Get();
  const ButtonAnimation* bounce = buttonAnimation.Get();
  if ((!bounce || !bounce->IsAnimating()) && hasCurve && img) {
    const float step = Platform::Time::deltaTime() * animationRate;
    // At the default rate of 5, a frame of 0.02 s moves percent by 0.1, so a full swing takes 0.2
    // s.
    percent = Platform::Mathf::Clamp01(percent + (buttonDown ? step : -step));
    img->transform().SetLocalScale(startingScale * responseCurve.Evaluate(percent));
  }
  // This check comes after the scaling so that an image that becomes unusable while swollen still
  // shrinks back.
  if (!CanBeUsed()) {
    buttonDown = false;
    return;
  }
  const auto* touches = Platform::Touchscreen::current();
  if (touches && touches->touchCount() > 0) {
    if (FirstHitUnder(touches->touches().begin()->second)) buttonDown = true;
  } else if (!curserOn) {
    buttonDown = false;
  }
}

void UIButtonResponse::OnPointerEnter(Platform::UI::PointerEventData&) {
  if (!CanBeUsed()) return;
  buttonDown = true;
  curserOn = true;
}

void UIButtonResponse::OnPointerExit(Platform::UI::PointerEventData&) {
  if (!CanBeUsed()) return;
  buttonDown = false;
  curserOn = false;
}

}  // namespace SKV
