#pragma once
// Yaw from the boosters' accelerations, shared by the physics step (frame time) and the
// look-ahead (fixed 1/60 s steps).

namespace SKV {

struct ShipStepState;
struct ShipTuning;

class Rotate_ShipLogic {
 public:
  // The new yaw velocity (before the rotation modifier). rotAccel2 is clamped in place to
  // +-3 x maxRotAccel. frameScale is the step in 1/60 s units (DT x 60 live, 1 ahead) and
  // damping the step's damping factor (1 / (DT x 6 + 1) live).
  static float YawVelocity(float rotVelicity, float rotAccel, float& rotAccel2, float maxRotAccel,
                           float rotAccScale, float maxRotSpeed, float rotAccelMultiply, float frameScale,
                           float damping);
  // Moves towards 0 by dt (it may overshoot 0).
  static void EaseRotationModifier(float& m_rotationModifier, float dt);

  // 1 / 1.1: the live damping at 1/60 s.
  static constexpr float kFixedStepDamping = 0.9090909f;

  // The yaw velocity, the modifier eased by dt, and the state's yaw turned; at 1/60 s
  // unless told the step and its damping. rotDampening is not used.
  static void Rotate(ShipStepState& state, const ShipTuning& tuning, float dt, float frameScale = 1.0f,
                     float damping = kFixedStepDamping);
  // The bank into a turn: towards a target from the turn's push and the yaw velocity,
  // rotationFactor the model's, stronger off the walls, snapped to 0 when small.
  static void Bank(ShipStepState& state, const ShipTuning& tuning, float rotationFactor, bool wallThrusting,
                   float dt);
};

}  // namespace SKV
