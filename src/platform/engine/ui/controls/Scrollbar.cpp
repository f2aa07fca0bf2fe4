/*
 * Keeps a value from 0 to 1 and shows it by anchoring the handle inside its track. Value changes
 * go through Set, which clamps, redraws and notifies. m_value holds the unrounded input, and
 * value() applies the steps on each read. OnBeginDrag records where the handle was gripped, and
 * UpdateDrag subtracts that grip to turn the pointer's position into a value.
 */
#include "platform/engine/ui/controls/Scrollbar.hpp"

#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/RectTransformUtility.hpp"

namespace Platform::UI {

float Scrollbar::value() const {
  float v = m_value;
  // Five steps make four intervals, so 0.3 becomes Round(1.2) / 4 = 0.25.
  if (m_numberOfSteps > 1)
    v = Mathf::Round(v * static_cast<float>(m_numberOfSteps - 1)) / static_cast<float>(m_numberOfSteps - 1);
  return v;
}

void Scrollbar::Set(float input, bool sendCallback) {
  float previous = value();
  m_value = Mathf::Clamp01(input);
  float now = value();
  // Stepped values are compared: with five steps, going from 0.3 to 0.35 stays at 0.25 and is
  // silent, though m_value keeps 0.35.
  if (previous == now) return;
  UpdateVisuals();
  if (sendCallback) m_onValueChanged.Invoke(now);
}

void Scrollbar::SetSize(float size) {
  m_size = Mathf::Clamp01(size);
  UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
  m_numberOfSteps = steps < 0 ? 0 : steps;
  Set(m_value, true);
  UpdateVisuals();
}

void Scrollbar::SetDirection(Direction direction) {
  m_direction = direction;
  UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* rect) {
  m_handleRect = rect;
  UpdateVisuals();
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  Set(m_value, false);
  // Set skips drawing when the value is unchanged, so the handle is placed here in any case.
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = m_handleRect.Get();
  if (!handle || !handle->parentRect()) return;
  Vector2 anchorMin = Vector2::zero, anchorMax = Vector2::one;
  // The handle travels only the part of the track it does not cover. Size 0.2 and value 0.25 give
  // a movement of 0.2 and anchors 0.2 to 0.4, or 0.6 to 0.8 when reversed.
  float movement = Mathf::Clamp01(value()) * (1.0f - m_size);
  int a = axis();
  if (reverseValue()) {
    anchorMin[a] = 1.0f - movement - m_size;
    anchorMax[a] = 1.0f - movement;
  } else {
    anchorMin[a] = movement;
    anchorMax[a] = movement + m_size;
  }
  handle->SetAnchorMin(anchorMin);
  handle->SetAnchorMax(anchorMax);
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
  // Stays zero for a press outside the handle, which then centres on the pointer.
  m_offset = Vector2::zero;
  RectTransform* handle = m_handleRect.Get();
  if (!IsActive() || !IsInteractable() || eventData.button != InputButton::Left || !handle) return;
  const Camera* camera = eventData.pressEventCamera();
  Vector2 local;
  if (RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.pressPosition, camera) &&
      RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.pressPosition, camera,
                                                               local))
    m_offset = local - handle->rect().center();
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
  if (!IsActive() || !IsInteractable() || eventData.button != InputButton::Left) return;
  UpdateDrag(eventData);
}

void Scrollbar::UpdateDrag(const PointerEventData& eventData) {
  RectTransform* handle = m_handleRect.Get();
  RectTransform* track = handle ? handle->parentRect() : nullptr;
  if (!track) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, eventData.position,
                                                                eventData.pressEventCamera(), local))
    return;
  Vector2 centre = local - m_offset - track->rect().position();
  // Steps back from the handle's centre by half its anchored extent, leaving out sizeDelta, to
  // reach the edge the anchors control.
  Vector2 corner = centre - (handle->rect().size() - handle->sizeDelta()) * 0.5f;
  int a = axis();
  float remaining = track->rect().size()[a] * (1.0f - m_size);
  // A handle that fills the track has no travel to divide by. Otherwise a track of 200 and size
  // 0.2 leave 160, and a corner at 40 gives 0.25.
  if (remaining <= 0.0f) return;
  float v = Mathf::Clamp01(corner[a] / remaining);
  SetValue(reverseValue() ? 1.0f - v : v);
}

}  // namespace Platform::UI
