/*
 * Holds a number within a range, optionally whole, and shows it by anchoring a fill and a handle
 * inside their parents. Value changes go through Set, which clamps, redraws and notifies, while
 * drawing works from normalizedValue. Pointer input runs the other way: UpdateDrag turns a
 * position within ClickRect into a fraction, and SetNormalizedValue maps that back onto the range.
 * OnPointerDown sets the grip that later drags subtract.
 */
#include "platform/engine/ui/controls/Slider.hpp"

#include "platform/engine/ui/Image.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/RectTransformUtility.hpp"

namespace Platform::UI {

float Slider::ClampValue(float value) const {
  float clamped = Mathf::Clamp(value, m_minValue, m_maxValue);
  return m_wholeNumbers ? Mathf::Round(clamped) : clamped;
}

float Slider::value() const { return m_wholeNumbers ? Mathf::Round(m_value) : m_value; }

void Slider::Set(float input, bool sendCallback) {
  float next = ClampValue(input);
  if (next == m_value) return;
  m_value = next;
  UpdateVisuals();
  if (sendCallback) m_onValueChanged.Invoke(next);
}

void Slider::SetMinValue(float value) {
  if (value == m_minValue) return;
  m_minValue = value;
  // Pulls the value into the new range and notifies if it had to move.
  Set(m_value, true);
  // Needed even when the value still fits, since its fraction changes: 5 in 0 to 10 is drawn at
  // 0.5, but at about 0.44 once the minimum is 1.
  UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
  if (value == m_maxValue) return;
  m_maxValue = value;
  Set(m_value, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
  if (value == m_wholeNumbers) return;
  m_wholeNumbers = value;
  // Turning whole numbers on rounds the stored value, so 2.4 becomes 2 and listeners hear of it.
  Set(m_value, true);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // An empty range has no width to divide by, so the slider is drawn at its start.
  if (Mathf::Approximately(m_minValue, m_maxValue)) return 0.0f;
  return Mathf::InverseLerp(m_minValue, m_maxValue, value());
}

// Set still rounds the result: 0.37 of 0 to 10 is 3.7, which becomes 4 with whole numbers.
void Slider::SetNormalizedValue(float value) { SetValue(Mathf::Lerp(m_minValue, m_maxValue, value)); }

void Slider::SetDirection(Direction direction) {
  m_direction = direction;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
  m_fillRect = rect;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  m_handleRect = rect;
  UpdateVisuals();
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Brings the stored value into range without telling listeners.
  Set(m_value, false);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  int a = axis();
  if (RectTransform* fill = m_fillRect.Get(); fill && fill->parentRect()) {
    Vector2 anchorMin = Vector2::zero, anchorMax = Vector2::one;
    auto* image = fill->GetComponent<Image>();
    // A Filled image keeps its full anchors and shows the fraction through its fill amount. Any
    // other fill is resized instead: 0.3 spans 0 to 0.3, or 0.7 to 1 when reversed.
    if (image && image->type() == Image::Type::Filled) {
      image->SetFillAmount(n);
    } else if (reverseValue()) {
      anchorMin[a] = 1.0f - n;
    } else {
      anchorMax[a] = n;
    }
    fill->SetAnchorMin(anchorMin);
    fill->SetAnchorMax(anchorMax);
  }
  if (RectTransform* handle = m_handleRect.Get(); handle && handle->parentRect()) {
    Vector2 anchorMin = Vector2::zero, anchorMax = Vector2::one;
    // Equal anchors pin the handle to one point on the axis, so its length there comes from its
    // own size and not the parent's.
    anchorMin[a] = anchorMax[a] = reverseValue() ? 1.0f - n : n;
    handle->SetAnchorMin(anchorMin);
    handle->SetAnchorMax(anchorMax);
  }
}

// The handle's parent comes first, so that drags are measured along the same rectangle the handle
// moves in.
RectTransform* Slider::ClickRect() const {
  if (RectTransform* handle = m_handleRect.Get(); handle && handle->parentRect()) return handle->parentRect();
  if (RectTransform* fill = m_fillRect.Get(); fill && fill->parentRect()) return fill->parentRect();
  return nullptr;
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
  return IsActive() && IsInteractable() && eventData.button == InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& eventData, const Camera* camera) {
  RectTransform* click = ClickRect();
  int a = axis();
  if (!click || click->rect().size()[a] <= 0.0f) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*click, eventData.position, camera, local))
    return;
  // Measures from the rectangle's corner instead of its pivot. On a width of 200, a pointer at 60
  // with a grip of 10 gives 0.25.
  local -= click->rect().position();
  float v = Mathf::Clamp01((local - m_offset)[a] / click->rect().size()[a]);
  SetNormalizedValue(reverseValue() ? 1.0f - v : v);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  if (!MayDrag(eventData)) return;
  Selectable::OnPointerDown(eventData);
  m_offset = Vector2::zero;
  const Camera* camera = eventData.pressEventCamera();
  RectTransform* handle = m_handleRect.Get();
  // Pressing the handle leaves the value alone until a drag; pressing elsewhere moves the value to
  // the pointer at once.
  if (handle && RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.position, camera)) {
    Vector2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.position, camera, local))
      m_offset = local;  // grabbing the handle off-centre keeps that grip
  } else {
    UpdateDrag(eventData, camera);
  }
}

void Slider::OnDrag(PointerEventData& eventData) {
  // Checked on every move, so a control that stops being interactable in mid-drag stops following
  // the pointer.
  if (!MayDrag(eventData)) return;
  UpdateDrag(eventData, eventData.pressEventCamera());
}

}  // namespace Platform::UI
