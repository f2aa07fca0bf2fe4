#pragma once
// A piece of a screen that slides by itself between where it rests (hidden) and anchored
// position (0, 0) (shown): when ShowUI differs from the side it is on, it waits its in or out
// delay, then slides along its curve over m_duration. A flip of ShowUI midway turns it round
// where it is: the way back takes the time already spent on the way out.

#include "game/ui/framework/AnimationCurvesContainer.hpp"
#include "game/ui/framework/UIElementTransition.hpp"
#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace Platform::UI {
class RectTransform;
}

namespace SKV::UI {

class UIElementLerp : public UIElementTransition {
 public:
  // --- editor settings ---
  AnimationCurveIds m_curveId = AnimationCurveIds::UIElementLerp;
  float m_duration = 2.0f;
  float m_delay = 0.0f;
  float m_outDelay = 0.0f;
  bool ShowUI = true;

  // The side it has reached, and whether it is on its way to the other.
  bool IsShown() const noexcept { return on; }
  bool IsMoving() const noexcept { return m_moving || on != ShowUI; }
  float Progress() const noexcept { return progress; }

 protected:
  void Start() override;
  void Update() override;

 private:
  Platform::AnimationCurve m_curve;
  bool m_hasCurve = false;
  bool on = false;
  bool m_moving = false;
  bool m_movingTo = false;
  float progress = 0.0f;
  float m_timer = 0.0f;
  Platform::Vector2 startPosition;
  Platform::Ref<Platform::UI::RectTransform> m_rect;
};

}  // namespace SKV::UI
