#pragma once
// Scrollbar: a handle of `size` (a fraction of the track) at `value` (0 to 1, in
// numberOfSteps steps when above 1) along its track, the handle's parent. Dragging the
// handle moves the value; onValueChanged fires on every change except through
// SetValueWithoutNotify. A scroll view drives its scrollbars and follows them.

#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/controls/Selectable.hpp"

namespace Platform::UI {

class RectTransform;

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
 public:
  AERORIG_NESTED_ENUM(Direction, int, (LeftToRight, 0), (RightToLeft, 1), (BottomToTop, 2), (TopToBottom, 3));

  float value() const;
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float size() const noexcept { return m_size; }
  void SetSize(float size);
  int numberOfSteps() const noexcept { return m_numberOfSteps; }
  void SetNumberOfSteps(int steps);
  Direction direction() const noexcept { return m_direction; }
  void SetDirection(Direction direction);
  RectTransform* handleRect() const noexcept { return m_handleRect.Get(); }
  void SetHandleRect(RectTransform* rect);
  Event<float>& onValueChanged() noexcept { return m_onValueChanged; }

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override { eventData.useDragThreshold = false; }

 protected:
  void OnEnable() override;
  void OnRectTransformDimensionsChange() override { UpdateVisuals(); }

 private:
  int axis() const {
    return (m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft) ? 0 : 1;
  }
  bool reverseValue() const {
    return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom;
  }
  void Set(float value, bool sendCallback);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& eventData);

  float m_value = 0.0f;
  float m_size = 0.2f;
  int m_numberOfSteps = 0;
  Direction m_direction = Direction::LeftToRight;
  Ref<RectTransform> m_handleRect;
  Event<float> m_onValueChanged;
  Vector2 m_offset;
};

}  // namespace Platform::UI
