#pragma once
// The engine-sound model's smoothed values and response curves. Nine values (thrust, speed,
// wall grind, boost duck, impact...) each ease toward a target once per frame; the curves map
// a value's fraction of its maximum to a pitch, volume or filter contribution of one loop.

#include <cstdint>

#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/EnumNames.hpp"

namespace SKV {

class RTPCSData {
 public:
  AERORIG_NESTED_ENUM(SmoothingMode, std::int32_t, (Default, 0), (SmoothDamp, 1), (Lerp, 2));

  class RTPC_Value {
   public:
    SmoothingMode m_smoothingMode = SmoothingMode::SmoothDamp;
    float m_lerpTime = 0.0f;  // seconds since the last target change (Lerp)
    float m_tolerance = 0.001f;
    float m_rtpc_value = 0.0f;
    float m_valueMinValue = 0.0f;
    float m_valueMaxValue = 2.0f;
    float m_valueZeroThreshold = 1.0f;
    float m_valueIncreaseTime = 0.0f;  // while the target lies above the value
    float m_valueDecreaseTime = 0.0f;  // otherwise
    float m_velocity = 0.0f;
    float m_targetRTPCValue = 0.0f;

    // The target, clamped to the range; the lerp restarts.
    void SetTargetRTPCValue(float value);
    // Jumps there (clamped); the target is the value as given, the velocity 0.
    void SetRTPCValue(float value);
    // One smoothing step of the given frame time (the frame's own without one).
    void UpdateRTPC();
    void UpdateRTPC(float deltaTime);

    // The curve at the value's fraction of its maximum (the flag is not used).
    float GetCurrentValue(const Platform::AnimationCurve& curve, bool useZeroThreshold = false) const;
    float GetCurrentValue() const { return m_valueMaxValue * Percent(); }
    // Value / maximum; 0 for a range whose maximum is 0.
    float Percent() const { return m_valueMaxValue != 0.0f ? m_rtpc_value / m_valueMaxValue : 0.0f; }
    float Rtpc_Value() const { return m_rtpc_value; }
    float MinValue() const { return m_valueMinValue; }
    float MaxValue() const { return m_valueMaxValue; }
    float GetMinValue() const { return m_valueMinValue; }
    float GetMaxValue() const { return m_valueMaxValue; }
    float IncreaseTime() const { return m_valueIncreaseTime; }
    float DecreaseTime() const { return m_valueDecreaseTime; }
    void SetSmoothingMode(SmoothingMode mode) { m_smoothingMode = mode; }
  };

  // --- reference offsets, added to one source's final pitch or volume -----------------------
  float ref_volume_baseengine = 0.0f;
  float ref_pitch_baseengine = 0.0f;
  float ref_volume_wallFlame = 0.0f;
  float ref_pitch_wallFlame = 0.0f;
  float ref_volume_wallWhine_ON = 0.0f;
  float ref_pitch_wallWhine_ON = 0.0f;
  float ref_volume_wallWhine_OFF = 0.0f;
  float ref_pitch_wallWhine_OFF = 0.0f;
  float ref_volume_thruster = 0.0f;
  float ref_pitch_thruster = 0.0f;

  // --- response curves --------------------------------------------------------------------
  Platform::AnimationCurve BASEENGINE_PITCH_rtpc_ShipVelocity;
  Platform::AnimationCurve BASEENGINE_VOLUME_rtpc_ShipVelocity;
  Platform::AnimationCurve BASEENGINE_VOLUME_rtpc_BaseEngine_BoostDuck;
  Platform::AnimationCurve BASEENGINE_VOLUME_rtpc_ThrustAmount_Wall;
  Platform::AnimationCurve BASEENGINE_VOLUME_state_WallThrust;
  Platform::AnimationCurve THRUSTERS_PITCH_rtpc_ShipVelocity;
  Platform::AnimationCurve THRUSTERS_VOLUME_rtpc_ThrustAmount;
  Platform::AnimationCurve THRUSTERS_VOLUME_rtpc_ShipVelocity;
  Platform::AnimationCurve WALLTHRUSTER_FLAMES_VOLUME_rtpc_ThrustAmount_Wall;
  Platform::AnimationCurve WALLTHRUSTER_FLAMES_HPF_rtpc_ThrustAmount_Wall;
  Platform::AnimationCurve WALLTHRUSTER_ONOFF_PITCH_rtpc_ThrustAmount_WallWhine;
  Platform::AnimationCurve WALLTHRUSTER_ONOFF_HPF_rtpc_ThrustAmount_WallWhine;
  Platform::AnimationCurve WALLTHRUSTER_ONOFF_PITCH_rtpc_ShipVelocity;
  Platform::AnimationCurve WALLTHRUSTER_ONOFF_PITCH_rtpc_ShipVelocity_Wall;
  Platform::AnimationCurve WALLTHRUSTER_ONOFF_PITCH_state_WallThrust;
  Platform::AnimationCurve WALLTHRUSTER_ON_VOLUME_rtpc_WhineFadeOut;
  Platform::AnimationCurve WALLTHRUSTER_OFF_VOLUME_rtpc_ThrustAmount_Wall;
  Platform::AnimationCurve VEHICLE_rtpc_Impact;

  // --- the smoothed values ----------------------------------------------------------------
  RTPC_Value m_thrustAmount;
  RTPC_Value m_thrustAmountWall;
  RTPC_Value m_shipVelocity;
  RTPC_Value m_shipVelocityWall;
  RTPC_Value m_thrustAmountWallWhine;
  RTPC_Value m_baseEngineBoostDuck;
  RTPC_Value m_stateWallThrust;
  RTPC_Value m_stateFakeWhineFadeOut;
  RTPC_Value m_stateImpact;

  RTPC_Value& ThrustAmount() { return m_thrustAmount; }
  RTPC_Value& ThrustAmountWall() { return m_thrustAmountWall; }
  RTPC_Value& ShipVelocity() { return m_shipVelocity; }
  RTPC_Value& ShipVelocityWall() { return m_shipVelocityWall; }
  RTPC_Value& ThrustAmountWallWhine() { return m_thrustAmountWallWhine; }
  RTPC_Value& BaseEngineBoostDuck() { return m_baseEngineBoostDuck; }
  RTPC_Value& StateWallThrust() { return m_stateWallThrust; }
  RTPC_Value& StateFakeWhineFadeOut() { return m_stateFakeWhineFadeOut; }
  RTPC_Value& StateImpact() { return m_stateImpact; }

  // One smoothing step of all nine, in their fixed order.
  void UpdateAll(float deltaTime);
};

}  // namespace SKV
