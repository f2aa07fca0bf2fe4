#pragma once
// A ship's step as plain data: what a step changes (ShipStepState) and what it only reads
// (ShipTuning). The ship holds its own and runs its frame on them; the look-ahead copies both
// from the ship and runs the same step functions on its copies, so a run never writes into the
// ship it predicts.

#include <array>
#include <cstdint>
#include <vector>

#include "game/race/ship/Thrusters.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/engine/physics/LayerMask.hpp"

namespace SKV {

struct ShipMacros;

// A buffer line's shape relative to the ship: it casts from the ship's position + center
// along Direction.
struct BufferLineShape {
  Platform::Vector3 center;
  Platform::Vector3 Direction;
};

// What a step writes: 384 bytes (x86-64), plus the boosters' records on the heap. The
// boosters' records and flags belong to the thrusters: a step takes them in with the rest
// (ShipStepCopy) and gives them back after.
struct ShipStepState {
  static constexpr int kThrustSamples = 5;

  // The ship's simulated pose and motion.
  Platform::Vector3 pos;
  Platform::Vector3 rotation;  // Euler degrees: x pitch, y yaw (0..359), z bank
  Platform::Vector3 oldPos;
  Platform::Vector3 vel;  // units per 1/60 s; y is zeroed before every move
  Platform::Vector3 m_pushForce;
  Platform::Vector3 m_thrustPower;  // x holds the averaged speed
  Platform::Vector3 m_hitForce;
  float rotVelicity = 0.0f;  // yaw velocity, degrees per 1/60 s before rotScale
  float rotAccel = 0.0f;
  float rotAccel2 = 0.0f;
  float m_rotationModifier = 0.0f;
  float thrustPower = 0.0f;
  // Timers.
  float resetEngineTime = 0.0f;
  float thrustDisableTime = 0.0f;  // seconds the boosters stay weakened after a wall hit
  float shakeTimer = 0.0f;         // seconds before another hard hit may shake
  float collisionDelay = 0.0f;
  float m_wallDelay = 0.0f;
  // Thrust bookkeeping.
  float lastWallThrustPower = 0.0f;  // wall thrust summed over the boosters this frame
  std::array<float, kThrustSamples> thrustData{};
  float m_currentThrustPower = 0.0f;
  float m_maxSpeed = 0.0f;
  float m_pushCount = 1.0f;  // pushes so far this frame; a float, as the pushes divide by it
  float bestThrustPower = 0.0f;
  float bestEnginePower = 0.0f;
  // Left, right, rear left, rear right: the look-ahead's own. The live ship's are its line
  // objects, which its frame reshapes after the step.
  std::array<BufferLineShape, 4> bufferLines{};
  // The boosters' on flags, as the thrusters keep them for the engine sound.
  std::array<float, Thrusters::kBoosterCount> ThrustersOn{};
  // The halves of the pitch, yaw and bank the ship was last turned by (the same bits as
  // turning afresh): the thrusting lines, the body and the buffer lines turn by the same
  // angles, frame after frame.
  Platform::Quaternion::HalfAngleMemo pitchTurn, yawTurn, bankTurn;
  bool initEngine = false;
  bool thrustersDisabledWallsOnly = false;
  bool inBoost = false;
  bool wallBoostDisabled = false;
  bool m_disableThrusters = false;
  bool m_wasInBoost = false;
  bool m_wasInCutout = false;
  bool inCutout = false;
  std::uint8_t m_HitWallFlags = 0;
  std::vector<Thrusters::FlameData> m_boostValues;

  enum Line : std::size_t { kLeft = 0, kRight = 1, kRearLeft = 2, kRearRight = 3 };
};

// What a step only reads: the ship's handling and the run's fixed facts.
struct ShipTuning {
  float maxRotAccel = 0.0f;
  float rotAccScale = 0.0f;
  float maxRotSpeed = 0.0f;
  float rotDampening = 0.0f;
  float rotScale = 0.0f;
  float rotAccelMultiply = 1.0f;
  float rotateImpact = 4.0f;
  float thrustScale = 0.0f;
  float linearDrag = 0.0f;
  float gravity = 0.0f;
  float hitWallThrustScale = 0.0f;
  float hitWallTimeScale = 1.0f;
  float hitWallMaxTime = 0.0f;
  float bufferForceMinSpeed = 0.0f;
  float bufferForceMaxSpeed = 0.0f;
  float bufferForce = 0.0f;
  float bufferBoxScale = 0.0f;
  float m_backwardsBufferAmount = 0.0f;
  Platform::Vector3 bufferBoxCenter;
  // What an engine that comes back after a cut starts with.
  float _resetEngineTime = 0.0f;
  bool _initEngine = false;
  bool hasThrusters = false;
  bool shipStarted = false;
  bool shipFinished = false;
  bool m_shipCollision = false;
  bool m_isGhost = false;
  const ShipMacros* macros = nullptr;
  // The look-ahead's level collision: what the rays hit, how far the wall probes reach (the
  // body's radius), and which buffer lines the ship has (in the state's line order).
  Platform::LayerMask levelCollideLayer;
  float probeReach = 0.0f;
  std::array<bool, 4> hasBufferLine{};
};

}  // namespace SKV
