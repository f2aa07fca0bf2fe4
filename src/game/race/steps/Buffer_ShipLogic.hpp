#pragma once
// The buffer push that only turns a ship, the short history of its speeds, and the shape
// of its four buffer lines; shared by the physics step and the look-ahead.

#include <array>

#include "game/race/ship/Ship.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

struct BufferLineShape;
struct ShipStepState;
struct ShipTuning;

class Buffer_ShipLogic {
 public:
  // vel += push, then scaled back to `speed` when that made it faster.
  static void PushWithoutSpeedGain(Platform::Vector3& vel, Platform::Vector3 push, float speed);
  // Five samples, newest first: shifts them, puts speed x 20 in front and averages them
  // into averagedSpeed.x; the maximum averaged speed only grows.
  static void RecordSpeed(std::array<float, Ship::kThrustSamples>& thrustData, float speed,
                          Platform::Vector3& averagedSpeed, float& maxSpeed, float& currentThrustPower,
                          float thrustPower);
  // The four buffer lines from the ship's right and forward vectors: every centre is
  // rotation x boxCenter; the sides are right x scale x 0.75 turned 27.5 degrees about the
  // up axis, the rear lines the unit blend of a side and back by backwardsAmount (clamped
  // to 0..1), x scale x 1.5.
  static void ShapeBufferLines(Ship& ship, Platform::Quaternion rotation, Platform::Vector3 right,
                               Platform::Vector3 forward, float bufferScale, float backwardsAmount,
                               Platform::Vector3 boxCenter);
  // The two side lines alone, to the bit as ShapeBufferLines shapes them.
  static void ShapeSideBufferLines(Ship& ship, Platform::Quaternion rotation, Platform::Vector3 right,
                                   float bufferScale, Platform::Vector3 boxCenter);

  // The push x frameScale (only outside a thrust-disable time unless pushWhileDisabled),
  // then the speed history of the speed before it.
  static void PushAndRecord(ShipStepState& state, float frameScale, bool pushWhileDisabled);

  // Which lines the look-ahead's step reshapes. A run casts only the side lines and puts all
  // four back when it ends, so it has no use for the rear ones in between.
  enum class Lines { All, Sides };

  // The look-ahead's step: the push (also during a thrust-disable time), the speed history
  // and the state's buffer lines from its pose.
  static void Buffer(ShipStepState& state, const ShipTuning& tuning, Lines lines = Lines::All);
};

}  // namespace SKV
