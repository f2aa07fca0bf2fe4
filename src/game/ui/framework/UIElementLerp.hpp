#pragma once
// A piece of a screen that slides in and out by itself: when ShowUI differs from the side it
// is on, it waits its in or out delay, then slides along its curve over m_duration, to
// anchored position (0, 0) when shown and back to where it rested when hidden.

#include "game/ui/framework/AnimationCurvesContainer.hpp"
#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace SKV::UI {

class UIElementLerp : public Platform::Behaviour {
 public:
  // --- editor settings ---
  bool ShowUI = false;
  float m_duration = 2.0f;
  float m_inDelay = 0.0f;
  float m_outDelay = 0.0f;
  AnimationCurveIds m_curveId = AnimationCurveIds::UIElementLerp;

  // The side it is on (or moving to).
  bool IsShown() const noexcept { return m_shown; }
  bool IsMoving() const noexcept { return m_moving; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  Platform::Vector2 m_restingPosition;
  Platform::AnimationCurve m_curve;
  Platform::Vector2 m_from;
  bool m_shown = false;
  bool m_moving = false;
  float m_wait = 0.0f;
  float m_time = 0.0f;
};

}  // namespace SKV::UI
