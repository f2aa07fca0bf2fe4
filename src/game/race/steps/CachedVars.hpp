#pragma once
// The part of a ship's state that one look-ahead step reads and writes: filled from the
// ship when a prediction run starts, then handed by reference to the step functions. It
// owns its copies of the ship's speed samples and booster records, so a run never writes
// into the ship's own arrays; copying into a record kept between runs reuses its storage.

#include <array>
#include <cstdint>
#include <vector>

#include "game/race/ship/Ship.hpp"
#include "game/race/ship/Thrusters.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

struct CachedVars {
  float rotVelicity = 0.0f;
  float rotAccel = 0.0f;
  float rotAccel2 = 0.0f;
  float m_rotationModifier = 0.0f;
  float dt = 0.0f;
  float thrustPower = 0.0f;
  float maxRotAccel = 0.0f;
  float rotAccScale = 0.0f;
  float maxRotSpeed = 0.0f;
  float rotDampening = 0.0f;
  float rotScale = 0.0f;
  float thrustScale = 0.0f;
  float linearDrag = 0.0f;
  float gravity = 0.0f;
  float resetEngineTime = 0.0f;
  float _resetEngineTime = 0.0f;
  float thrustDisableTime = 0.0f;
  float lastWallThrustPower = 0.0f;
  float shakeTimer = 0.0f;
  float bufferForceMinSpeed = 0.0f;
  float bufferForceMaxSpeed = 0.0f;
  float bufferForce = 0.0f;
  float bufferBoxScale = 0.0f;
  float collisionDelay = 0.0f;
  float m_wallDelay = 0.0f;
  std::array<float, Ship::kThrustSamples> thrustData{};
  float m_currentThrustPower = 0.0f;
  float m_maxSpeed = 0.0f;
  float m_pushCount = 1.0f;  // the ship's int count, held as a float
  float m_backwardsBufferAmount = 0.0f;
  float bestThrustPower = 0.0f;
  float bestEnginePower = 0.0f;
  float rotAccelMultiply = 1.0f;
  Platform::Vector3 oldPos;
  Platform::Vector3 m_posBeforeSim;
  Platform::Vector3 m_rotBeforeSim;
  Platform::Vector3 vel;
  Platform::Vector3 m_pushForce;
  Platform::Vector3 m_thrustPower;
  Platform::Vector3 m_hitForce;
  Platform::Vector3 bl_centerBeforeSim;
  Platform::Vector3 br_centerBeforeSim;
  Platform::Vector3 brl_centerBeforeSim;
  Platform::Vector3 brr_centerBeforeSim;
  Platform::Vector3 bl_dirBeforeSim;
  Platform::Vector3 br_dirBeforeSim;
  Platform::Vector3 brl_dirBeforeSim;
  Platform::Vector3 brr_dirBeforeSim;
  Platform::Vector3 bufferBoxCenter;
  bool initEngine = false;
  bool _initEngine = false;
  bool thrustersDisabledWallsOnly = false;
  bool inBoost = false;
  bool wallBoostDisabled = false;
  bool m_disableThrusters = false;
  bool shipStarted = false;
  bool shipFinished = false;
  bool m_wasInBoost = false;
  bool m_wasInCutout = false;
  bool m_shipCollision = false;
  bool inCutout = false;
  std::uint8_t m_HitWallFlags = 0;
  std::vector<Thrusters::FlameData> m_boostValues;
};

}  // namespace SKV
