/*
 * Eases the engine-sound values toward their targets and samples response curves with them.
 * Setting a target changes nothing audible by itself: UpdateAll has to advance the values before
 * the getters show it. SetRTPCValue skips that wait.
 */
#include "game/presentation/audio/RTPCSData.hpp"

#include <cmath>

#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Mathf.hpp"

namespace SKV {

using Platform::Mathf;

void RTPCSData::RTPC_Value::SetTargetRTPCValue(float value) {
  m_targetRTPCValue = Mathf::Clamp(value, m_valueMinValue, m_valueMaxValue);
  m_lerpTime = 0.0f;
}

void RTPCSData::RTPC_Value::SetRTPCValue(float value) {
  m_rtpc_value = Mathf::Clamp(value, m_valueMinValue, m_valueMaxValue);
  m_targetRTPCValue = value;
  m_velocity = 0.0f;
}

void RTPCSData::RTPC_Value::UpdateRTPC() { UpdateRTPC(Platform::Time::deltaTime()); }

void RTPCSData::RTPC_Value::UpdateRTPC(float deltaTime) {
  const float current = m_rtpc_value;
  const float target = m_targetRTPCValue;
  // Within the tolerance the value lands exactly on the target, which ends an approach that would
  // otherwise creep on.
  if (std::fabs(current - target) <= m_tolerance) {
    m_rtpc_value = target;
    m_lerpTime = 0.0f;
    return;
  }
  const float time = target > current ? m_valueIncreaseTime : m_valueDecreaseTime;
  switch (m_smoothingMode) {
    case SmoothingMode::Lerp: {
      m_lerpTime += deltaTime;
      // A zero time jumps at once (and 0 / 0 must not make the value NaN).
      const float f = time > 0.0f ? Mathf::Clamp01(m_lerpTime / time) : 1.0f;
      // Each step starts from the value already reached, so the curve is not a straight line. With
      // a time of 1 s and steps of 0.25 s, 0 moves toward 1 as 0.25, 0.625, 0.906, 1.
      m_rtpc_value = current + (target - current) * f;
      if (f >= 1.0f) m_lerpTime = 0.0f;
      break;
    }
    case SmoothingMode::SmoothDamp:
      if (time <= 0.0f) {
        m_rtpc_value = Mathf::Clamp(target, m_valueMinValue, m_valueMaxValue);
        m_velocity = 0.0f;
      } else {
        m_rtpc_value = Mathf::SmoothDamp(current, target, m_velocity, time, Mathf::Infinity, deltaTime);
      }
      break;
    // In this mode the value holds still until the target comes within the tolerance.
    case SmoothingMode::Default:
      break;
  }
}

float RTPCSData::RTPC_Value::GetCurrentValue(const Platform::AnimationCurve& curve, bool) const {
  return curve.Evaluate(Percent());
}

void RTPCSData::UpdateAll(float deltaTime) {
  for (RTPC_Value* value : {&m_thrustAmount, &m_thrustAmountWall, &m_shipVelocity, &m_shipVelocityWall,
                            &m_thrustAmountWallWhine, &m_baseEngineBoostDuck, &m_stateWallThrust,
                            &m_stateFakeWhineFadeOut, &m_stateImpact})
    value->UpdateRTPC(deltaTime);
}

}  // namespace SKV
