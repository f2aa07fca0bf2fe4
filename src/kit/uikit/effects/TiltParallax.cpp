/*
 * Start records the resting angles; each Update picks the first listed touch, if there is one,
 * gets target angles for it and turns the local rotation part of the way there.
 */
#include "kit/uikit/effects/TiltParallax.hpp"

#include "platform/engine/input/InputDevices.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Vector2.hpp"

using namespace Platform;

void TiltParallax::Start() { _initialRotation = transform().localEulerAngles(); }

// Maps the position to -1 to 1 about the screen's centre. On a screen 1000 wide, x = 750 gives nx
// = 0.5, which adds 10 degrees about y at the default tilt. Without a touch both offsets stay 0.
Vector3 TiltParallax::TargetAngles(const Vector2* touch) const {
  float nx = 0.0f;
  float ny = 0.0f;
  if (touch && Screen::width() > 0 && Screen::height() > 0) {
    nx = 2.0f * touch->x / static_cast<float>(Screen::width()) - 1.0f;
    ny = 2.0f * touch->y / static_cast<float>(Screen::height()) - 1.0f;
  }
  return {_initialRotation.x - ny * _maxTiltAmount, _initialRotation.y + nx * _maxTiltAmount, 0.0f};
}

void TiltParallax::Update() {
  const Touchscreen* touchscreen = Touchscreen::current();
  const Vector2* touch = nullptr;
  if (touchscreen && touchscreen->touchCount() > 0) touch = &touchscreen->touches().begin()->second;
  const Quaternion target = Quaternion::Euler(TargetAngles(touch));
  // A 0.03 s frame with 0.3 covers a tenth of the remaining turn; a factor of 0 would divide by
  // zero, so it turns fully at once.
  const float factor = _smoothFactor > 0.0f ? Time::deltaTime() / _smoothFactor : 1.0f;
  transform().SetLocalRotation(Quaternion::Slerp(transform().localRotation(), target, factor));
}
