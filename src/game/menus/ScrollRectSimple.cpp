/*
 * Turns pointer events into movement of a container's anchored position. The handlers just record
 * positions and the pressed state; Update turns them into a step while the pointer is down or
 * newly released, and otherwise coasts on the stored velocity. ApplyBounds runs after the move and
 * leaves a pull-back speed and a drag resistance for the next frame. Refresh supplies the sizes
 * and limits that the bounds and the ScrollTo methods read, so it has to run again when the
 * content changes.
 */
#include "game/menus/ScrollRectSimple.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/layout/HorizontalOrVerticalLayoutGroup.hpp"

namespace SKV {

using Platform::Vector2;

namespace {
Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

bool ScrollRectSimple::Horizontal() const noexcept { return std::abs(scrollDirection.x) >= std::abs(scrollDirection.y); }

void ScrollRectSimple::Awake() {
  canvas = GetComponentInParent<Platform::UI::Canvas>();
  viewport = &rectTransform();
}

void ScrollRectSimple::Start() { Refresh(); }

void ScrollRectSimple::OnPointerDown(Platform::UI::PointerEventData& eventData) {
  pointerDown = true;
  // Both positions start at the same point, so the first step of a new touch is zero and the
  // content doesn't jump from where the last touch ended.
  prevPointerPos = eventData.position;
  pointerPos = eventData.position;
}

void ScrollRectSimple::OnDrag(Platform::UI::PointerEventData& eventData) { pointerPos = eventData.position; }

void ScrollRectSimple::OnPointerUp(Platform::UI::PointerEventData& eventData) {
  pointerDown = false;
  pointerUpTimer = pointerStickyTime;
  pointerPos = eventData.position;
}

void ScrollRectSimple::Move(Vector2 delta) {
  if (delta == Vector2()) return;
  if (auto* container = elementContainer.Get()) container->SetAnchoredPosition(container->anchoredPosition() + delta);
}

void ScrollRectSimple::Update() {
  const float frame = Platform::Time::deltaTime();
  if (pointerDown || pointerUpTimer > 0.0f) {
    const Vector2 step = Scale(pointerPos - prevPointerPos, scrollDirection);
    // Resistance grows with the overshoot: 50 units past an end with a limit of 200 gives a force
    // of 0.25, so a step of 30 moves 22.5. The velocity below keeps the full step.
    Move(Scale(step, Vector2(1.0f, 1.0f) - outOfBoundsForce));
    // During the sticky time the previous position stays, so the last step repeats.
    if (pointerUpTimer <= 0.0f) prevPointerPos = pointerPos;
    velocity = step;
  } else {
    velocity = Vector2::ClampMagnitude(velocity, maxVelocity);
    Vector2 next;
    // Out of bounds the pull-back replaces the velocity instead of adding to it: 50 units out at
    // 0.2 moves 10, then 8 from the remaining 40. The threshold is compared with a squared length,
    // so 0.01 stops speeds below 0.1 per frame.
    if (acceleration != Vector2()) next = acceleration;
    else if (velocity.sqrMagnitude() < stopMovementTreshold) next = Vector2();
    else next = velocity * (1.0f - drag * frame);
    velocity = Scale(next, scrollDirection);
    Move(velocity);
  }
  ApplyBounds();
  pointerUpTimer -= frame;
}

void ScrollRectSimple::ApplyBounds() {
  const auto* container = elementContainer.Get();
  if (!container) return;
  const Vector2 at = container->anchoredPosition();
  auto force = [&](float d) { return Platform::Mathf::Clamp01(d / maxOutOfBoundsDragging); };
  if (at.x > maxPosition.x) {
    const float d = at.x - maxPosition.x;
    acceleration.x = -d * outOfBoundsSnapBackSpeed;
    outOfBoundsForce.x = force(d);
  } else if (at.x < minPosition.x) {
    const float d = minPosition.x - at.x;
    acceleration.x = d * outOfBoundsSnapBackSpeed;
    outOfBoundsForce.x = force(d);
  } else {
    acceleration.x = 0.0f;
    outOfBoundsForce.x = 0.0f;
  }
  // Content grows downwards: up is the far end.
  if (at.y < maxPosition.y) {
    const float d = maxPosition.y - at.y;
    acceleration.y = d * outOfBoundsSnapBackSpeed;
    outOfBoundsForce.y = force(d);
  } else if (at.y > minPosition.y) {
    const float d = at.y - minPosition.y;
    acceleration.y = -d * outOfBoundsSnapBackSpeed;
    outOfBoundsForce.y = force(d);
  } else {
    acceleration.y = 0.0f;
    outOfBoundsForce.y = 0.0f;
  }
}

void ScrollRectSimple::Refresh() {
  const auto* container = elementContainer.Get();
  if (!container) return;
  Vector2 total;
  const int count = container->transform().childCount();
  for (int i = 0; i < count; ++i) total += Platform::UI::RectTransform::Of(container->transform().GetChild(i).gameObject()).sizeDelta();
  childSize = total;
  Refresh(count, total);
}

void ScrollRectSimple::Refresh(int elementCount, Vector2 totalElementSize) {
  if (const auto* view = viewport.Get()) {
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // Anchors are taken as fractions of the screen, and the canvas scale turns pixels into canvas
    // units: a full width of 1080 pixels at scale 2 is 540.
    scaledViewportSize = Vector2((view->anchorMax().x - view->anchorMin().x) * static_cast<float>(Platform::Screen::width()),
                                 (view->anchorMax().y - view->anchorMin().y) * static_cast<float>(Platform::Screen::height())) /
                         (scale > 0.0f ? scale : 1.0f);
  }
  const float spacing = layoutGroup ? layoutGroup->spacing() : 0.0f;
  totalElementSize += Vector2(spacing, spacing) * static_cast<float>(elementCount - 1);
  if (auto* container = elementContainer.Get()) container->SetSizeDelta(Scale(totalElementSize, scrollDirection));
  childCount = elementCount;
  // Content 1500 wide in a viewport of 540 gives -960 for x, as it moves left; the same sizes
  // vertically give +960, as it moves up. ApplyBounds therefore tests the two axes in opposite
  // directions.
  minPosition = Vector2(-(totalElementSize.x - scaledViewportSize.x), totalElementSize.y - scaledViewportSize.y);
}

void ScrollRectSimple::ScrollToPosition(float p) {
  auto* container = elementContainer.Get();
  if (!container) return;
  const Vector2 size = container->sizeDelta();
  // Centres the point p of the content in the viewport: size 1500, viewport 540 and p 0.5 give 270
  // - 750 = -480. At p 0 the result is 270, past the start, and the rubber band then pulls it back
  // towards 0.
  if (Horizontal()) container->SetAnchoredPosition({scaledViewportSize.x / 2.0f - size.x * p, 0.0f});
  else container->SetAnchoredPosition({0.0f, size.y * p - scaledViewportSize.y / 2.0f});
}

void ScrollRectSimple::ScrollToChild(int childIndex) {
  const auto* container = elementContainer.Get();
  // childCount is the divisor below and is set by Refresh, so a view that is empty or not yet
  // measured stays where it is.
  if (!container || childCount <= 0) return;
  const bool horizontal = Horizontal();
  const float containerSize = horizontal ? container->sizeDelta().x : container->sizeDelta().y;
  const float mainChild = horizontal ? childSize.x : childSize.y;
  const float direction = horizontal ? scrollDirection.x : scrollDirection.y;
  const float share = containerSize != 0.0f ? mainChild / containerSize : 0.0f;
  const float p = static_cast<float>(std::clamp(childIndex, 0, childCount)) / static_cast<float>(childCount) + 0.5f * share * direction;
  ScrollToPosition(p);
}

}  // namespace SKV
