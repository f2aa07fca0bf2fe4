#pragma once
// Yaw from the boosters' accelerations, shared by the physics step (frame time) and the
// look-ahead (fixed 1/60 s steps).

namespace SKV {

class Ship;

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

  // The look-ahead's step: turns the ship's own yaw. rotDampening is not used.
  static void Rotate(Ship& MyShip, float& rotVelicity, float& rotAccel2, float& maxRotAccel,
                     float& rotAccScale, float& maxRotSpeed, float& rotAccel, float& rotDampening, float& dt,
                     float& rotScale, float& m_rotationModifier, float rotAccelMultiply);

  // 1 / 1.1: the live damping at 1/60 s.
  static constexpr float kFixedStepDamping = 0.9090909f;
};

}  // namespace SKV
