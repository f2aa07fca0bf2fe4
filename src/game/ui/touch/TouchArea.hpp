#pragma once
// What the two touch steering controls share: which finger owns a control, how a finger is
// found inside its rectangle, and the angle arithmetic of a drag.
//
// Angles are degrees in [0, 360): a drag's angle is atan2(dx, dy), 0 straight up the screen
// and 90 to the right.

#include <optional>

#include "platform/engine/input/InputDevices.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace Assets::Scripts::Controller::Ui {

// The finger the control follows this frame: the owner when it is down, else (while nothing
// owns the control) the first finger inside the rectangle, which `onPress` then claims.
// Fingers that have just landed report Began, which asks for nothing more.
template <typename OnPress>
std::optional<Platform::Touch> ChooseTouch(const Platform::UI::RectTransform& area, int& activeTouchId, bool held,
                                          OnPress&& onPress);

// The screen point lies in the rectangle: x in [left, right), y in [bottom, top).
bool ContainsScreenPoint(const Platform::UI::RectTransform& area, Platform::Vector2 screenPoint);

// The unit vector, or zero for an offset of at most 0.00001.
Platform::Vector2 UnitOrZero(Platform::Vector2 offset);
float DragAngle(Platform::Vector2 direction);
// The shortest turn from a to b, in (-180, 180].
float SignedAngleDifference(float a, float b);

// The screen point as a world position of the overlay canvas.
void PlaceAt(Platform::UI::RectTransform* graphic, Platform::Vector2 screenPoint);

template <typename OnPress>
std::optional<Platform::Touch> ChooseTouch(const Platform::UI::RectTransform& area, int& activeTouchId, bool held,
                                           OnPress&& onPress) {
  const Platform::Touchscreen* screen = Platform::Touchscreen::current();
  if (!screen) return std::nullopt;
  for (const Platform::Touch& touch : screen->frameTouches()) {
    if (touch.fingerId == activeTouchId) return touch;
    if (!held && ContainsScreenPoint(area, touch.position)) {
      activeTouchId = touch.fingerId;
      onPress(touch.position);
      return touch;
    }
  }
  return std::nullopt;
}

}  // namespace Assets::Scripts::Controller::Ui
