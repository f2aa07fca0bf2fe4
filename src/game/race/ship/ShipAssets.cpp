/*
 * Holds the numbers in a loaded ship asset to fixed ranges, one overload per asset type, so that
 * Load can pick the right check from the type it fetched. Each check hands a field's asset name
 * and value to Within, which throws on the first one out of range, so the checks keep no state and
 * return nothing on success. Fields sharing a range go through one grouped call; the others are
 * checked singly.
 */
#include "game/race/ship/ShipAssets.hpp"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/engine/assets/Tunables.hpp"

namespace SKV::ShipAssets {

using Platform::Tunables::Within;

namespace {

// Bounds far beyond any ship the designers made and short of what breaks the step: a turn
// or a thrust larger than these takes a ship's speed past what a float holds within frames.
constexpr float kSeconds = 60.0f;
// Serves as the shared ceiling for speeds, accelerations and unitless factors; for gravity it is
// the limit in both directions, since gravity may be negative.
constexpr float kRate = 10000.0f;
constexpr float kDegrees = 360.0f;

// Checks in list order and stops at the first throw, so one bad asset reports one field even if
// several are wrong. Both limits are inclusive in the ranges reported, so the 0 that many fields
// use as a lower limit is a legal value.
void AllWithin(std::initializer_list<std::pair<const char*, float>> fields, float lowest, float highest) {
  for (const auto& [name, value] : fields) Within(name, value, lowest, highest);
}

}  // namespace

void CheckTunables(const ShipDataSO& so) {
  Within("rotDampening", so.rotDampening, 0.0f, 1.0f);
  Within("linearDrag", so.linearDrag, 0.0f, 1.0f);
  Within("thrustScale", so.thrustScale, 0.0f, 10.0f);
  Within("hitWallThrustScale", so.hitWallThrustScale, 0.0f, 10.0f);
  AllWithin({{"rotScale", so.rotScale}, {"rotAccScale", so.rotAccScale}, {"bufferForce", so.bufferForce}}, 0.0f,
            100.0f);
  AllWithin({{"maxRotSpeed", so.maxRotSpeed},
             {"maxRotAccel", so.maxRotAccel},
             {"hitWallTimeScale", so.hitWallTimeScale},
             {"bufferForceMinSpeed", so.bufferForceMinSpeed},
             {"bufferForceMaxSpeed", so.bufferForceMaxSpeed}},
            0.0f, kRate);
  Within("gravity", so.gravity, -kRate, kRate);
  AllWithin({{"hitWallMaxTime", so.hitWallMaxTime}, {"initialCollisionDelay", so.initialCollisionDelay}}, 0.0f,
            kSeconds);
}

void CheckTunables(const FlameDataSO& flame) {
  AllWithin({{"absMin", flame.absMin},
             {"absMax", flame.absMax},
             {"visMin", flame.visMin},
             {"visMax", flame.visMax},
             {"x", flame.x},
             {"y", flame.y},
             {"z", flame.z},
             {"influceFactor", flame.influceFactor}},
            0.0f, 100.0f);
  // Signed, unlike the flame's sizes and rates above: a range starting at 0 would refuse negative
  // factors.
  Within("leftRightFactor", flame.leftRightFactor, -1.0f, 1.0f);
  AllWithin({{"increase", flame.increase}, {"decrease", flame.decrease}}, 0.0f, kRate);
  Within("lineOffset", flame.lineOffset, -1000.0f, 1000.0f);
  Within("boostLinesStartPos", flame.boostLinesStartPos, -1000.0f, 1000.0f);
  for (std::size_t i = 0; i < flame.boostLines.size(); ++i) {
    // Puts the line's zero-based index in the reported name, so a bad power on the third line
    // reads "boostLines.2.powerScale".
    const std::string line = "boostLines." + std::to_string(i) + ".";
    Within(line + "angularOffset", flame.boostLines[i].angularOffset, -kDegrees, kDegrees);
    Within(line + "lineLength", flame.boostLines[i].lineLength, 0.0f, 1000.0f);
    Within(line + "powerScale", flame.boostLines[i].powerScale, 0.0f, 100.0f);
  }
}

// Covers the float constants only; the integer limits and the bit masks pass as loaded. A float
// added to ShipMacros is not checked until it is also named in one of these groups.
void CheckTunables(const ShipMacros& m) {
  AllWithin({{"BOOST_INCREASE_SEC", m.BOOST_INCREASE_SEC},
             {"BOOST_DECREASE_SEC", m.BOOST_DECREASE_SEC},
             {"TIME_PENALTY", m.TIME_PENALTY},
             {"HIT_WALL_DELAY", m.HIT_WALL_DELAY},
             {"HIT_SHIP_DELAY", m.HIT_SHIP_DELAY},
             {"AI_COLLIDED_DELAY", m.AI_COLLIDED_DELAY},
             {"SHIP_COUNT_DOWN_TIMER", m.SHIP_COUNT_DOWN_TIMER}},
            0.0f, kSeconds);
  // Angles may lie on either side of zero: the default BANK_CRASH_ANGLE is -60 while
  // BANK_MAX_ANGLE is 60.
  AllWithin({{"BANK_CRASH_ANGLE", m.BANK_CRASH_ANGLE},
             {"BANK_MAX_ANGLE", m.BANK_MAX_ANGLE},
             {"PITCH_CRASH_ANGLE", m.PITCH_CRASH_ANGLE},
             {"PITCH_MAX_ANGLE", m.PITCH_MAX_ANGLE}},
            -kDegrees, kDegrees);
  AllWithin({{"MIN_WALL_THRUST_FOR_CAMERA_ZOOM", m.MIN_WALL_THRUST_FOR_CAMERA_ZOOM},
             {"BOOST_TIMER_SCALE", m.BOOST_TIMER_SCALE},
             {"SWAP_SPEED_INCREASE", m.SWAP_SPEED_INCREASE},
             {"BANK_GOING_UP_SPEED", m.BANK_GOING_UP_SPEED},
             {"BANK_GOING_DOWN_SPEED", m.BANK_GOING_DOWN_SPEED},
             {"BANK_GOING_HIGH_SPEED", m.BANK_GOING_HIGH_SPEED},
             {"BANK_VAR2_SCALE", m.BANK_VAR2_SCALE},
             {"BANK_TARGET_SNAP", m.BANK_TARGET_SNAP},
             {"PITCH_MAX_ACCEL", m.PITCH_MAX_ACCEL},
             {"PITCH_INCREASE", m.PITCH_INCREASE},
             {"PITCH_DECREASE", m.PITCH_DECREASE},
             {"PITCH_DECAY", m.PITCH_DECAY},
             {"PITCH_VAR4_SCALE", m.PITCH_VAR4_SCALE},
             {"DECREMENT_PITCH_THRUST", m.DECREMENT_PITCH_THRUST},
             {"INCREMENT_PITCH_THRUST", m.INCREMENT_PITCH_THRUST},
             {"SPONGE_DAMPENING", m.SPONGE_DAMPENING},
             {"MAX_SPONGE_THRUST_BACK", m.MAX_SPONGE_THRUST_BACK},
             {"ALPHA_SPEED", m.ALPHA_SPEED},
             {"NUMBER_OF_PLAYER_COLOURS", m.NUMBER_OF_PLAYER_COLOURS},
             {"SHIP_COUNT_DOWN_SCALE", m.SHIP_COUNT_DOWN_SCALE}},
            0.0f, kRate);
}

}  // namespace SKV::ShipAssets
