#pragma once
// Slider: a value between minValue and maxValue (clamped; rounded with wholeNumbers). The
// fill rect stretches from its container's start to the value (a filled image's fill amount
// follows instead), the handle rect sits at the value; both are anchored in their parents,
// the containers. Pressing or dragging on the slider moves the value to the pointer.
// onValueChanged fires on every change except through SetValueWithoutNotify.

#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/controls/Selectable.hpp"

namespace Platform::UI {

class Image;
class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  AERORIG_NESTED_ENUM(Direction, int, (LeftToRight, 0), (RightToLeft, 1), (BottomToTop, 2), (TopToBottom, 3));

  float minValue() const noexcept { return m_minValue; }
  void SetMinValue(float value);
  float maxValue() const noexcept { return m_maxValue; }
  void SetMaxValue(float value);
  bool wholeNumbers() const noexcept { return m_wholeNumbers; }
  void SetWholeNumbers(bool value);
  float value() const;
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  // 0 at minValue, 1 at maxValue.
  float normalizedValue() const;
  void SetNormalizedValue(float value);
  Direction direction() const noexcept { return m_direction; }
  void SetDirection(Direction direction);
  Event<float>& onValueChanged() noexcept { return m_onValueChanged; }

  RectTransform* fillRect() const noexcept { return m_fillRect.Get(); }
  void SetFillRect(RectTransform* rect);
  RectTransform* handleRect() const noexcept { return m_handleRect.Get(); }
  void SetHandleRect(RectTransform* rect);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override { eventData.useDragThreshold = false; }

 protected:
  void OnEnable() override;
  void OnRectTransformDimensionsChange() override { UpdateVisuals(); }

  void Set(float value, bool sendCallback);
  void UpdateVisuals();

 private:
  int axis() const {
    return (m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft) ? 0 : 1;
  }
  bool reverseValue() const {
    return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom;
  }
  float ClampValue(float value) const;
  bool MayDrag(const PointerEventData& eventData) const;
  void UpdateDrag(const PointerEventData& eventData, const Camera* camera);
  RectTransform* ClickRect() const;

  float m_minValue = 0.0f;
  float m_maxValue = 1.0f;
  bool m_wholeNumbers = false;
  float m_value = 0.0f;
  Direction m_direction = Direction::LeftToRight;
  Event<float> m_onValueChanged;
  Ref<RectTransform> m_fillRect;
  Ref<RectTransform> m_handleRect;
  Vector2 m_offset;
};

}  // namespace Platform::UI
