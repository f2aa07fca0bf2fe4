#pragma once
// A light scroll view of the menus: the finger drags its container, a flick coasts on with
// drag under a speed limit, and past either end a rubber band pulls it back. The main axis is
// the larger component of scrollDirection ((1, 0) scrolls horizontally, (0, 1) vertically).
// Moves are per frame, in canvas units; pointer positions are screen pixels.

#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/ui/UIBehaviour.hpp"
#include "platform/engine/ui/events/EventHandlers.hpp"

namespace Platform::UI {
class Canvas;
class HorizontalOrVerticalLayoutGroup;
class RectTransform;
}  // namespace Platform::UI

namespace SKV {

class ScrollRectSimple : public Platform::UI::UIBehaviour,
                         public Platform::UI::IPointerDownHandler,
                         public Platform::UI::IDragHandler,
                         public Platform::UI::IPointerUpHandler {
 public:
  // --- editor settings ---
  Platform::Vector2 scrollDirection{0.0f, 1.0f};
  float drag = 5.0f;
  float stopMovementTreshold = 0.01f;
  float pointerStickyTime = 0.05f;
  float maxOutOfBoundsDragging = 200.0f;
  float maxVelocity = 100.0f;
  float outOfBoundsSnapBackSpeed = 0.2f;
  Platform::Ref<Platform::UI::RectTransform> elementContainer;
  Platform::Ref<Platform::UI::HorizontalOrVerticalLayoutGroup> layoutGroup;

  // Re-measures the container's direct children and lays the view out again.
  void Refresh();
  void Refresh(int elementCount, Platform::Vector2 totalElementSize);
  // 0 is the start of the content.
  void ScrollToPosition(float normalizedPosition);
  void ScrollToChild(int childIndex);

  Platform::Vector2 Velocity() const noexcept { return velocity; }
  Platform::Vector2 MinPosition() const noexcept { return minPosition; }
  int ChildCount() const noexcept { return childCount; }

  void OnPointerDown(Platform::UI::PointerEventData& eventData) override;
  void OnDrag(Platform::UI::PointerEventData& eventData) override;
  void OnPointerUp(Platform::UI::PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool Horizontal() const noexcept;
  void Move(Platform::Vector2 delta);
  void ApplyBounds();

  Platform::Ref<Platform::UI::Canvas> canvas;
  Platform::Ref<Platform::UI::RectTransform> viewport;
  Platform::Vector2 scaledViewportSize;
  Platform::Vector2 velocity;
  Platform::Vector2 acceleration;
  Platform::Vector2 outOfBoundsForce;
  bool pointerDown = false;
  Platform::Vector2 prevPointerPos;
  Platform::Vector2 pointerPos;
  float pointerUpTimer = 0.0f;
  int childCount = 0;
  Platform::Vector2 childSize;
  Platform::Vector2 minPosition;
  Platform::Vector2 maxPosition;
};

}  // namespace SKV
