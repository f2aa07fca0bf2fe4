#pragma once
// A touch area that relays one finger to an on-screen stick: it puts the stick's base and
// knob under the finger and forwards the finger's press, drags and release. The stick turns
// the drag into the emulated gamepad stick, which the ship's bindings read as analogue left
// and right thrust.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/ui/controls/OnScreenStick.hpp"
#include "platform/engine/ui/events/PointerEventData.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace Assets::Scripts::Controller::Ui {

class FloatingStickAreaController : public Platform::Behaviour {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::RectTransform> joyStickImage;
  Platform::Ref<Platform::UI::RectTransform> backgroundImage;
  Platform::Ref<Platform::UI::OnScreenStick> stick;

  bool MovingJoystick() const noexcept { return movingJoystick; }
  int ActiveTouchId() const noexcept { return activeTouchId; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Press(Platform::Vector2 point);
  void Move(Platform::Vector2 point);
  void Release();
  void ShowGraphics(bool shown);

  Platform::Ref<Platform::UI::RectTransform> m_area;
  Platform::UI::PointerEventData m_pointer;
  bool movingJoystick = false;
  Platform::Vector2 pressOrigin;
  int activeTouchId = -1;
};

}  // namespace Assets::Scripts::Controller::Ui
