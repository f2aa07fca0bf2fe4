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

  // The look-ahead's step at 1/60 s: the yaw velocity, the modifier eased by dt, and the
  // state's yaw turned. rotDampening is not used.
  static void Rotate(ShipStepState& state, const ShipTuning& tuning, float dt);

  // 1 / 1.1: the live damping at 1/60 s.
  static constexpr float kFixedStepDamping = 0.9090909f;
};

}  // namespace SKV
