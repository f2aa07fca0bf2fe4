#pragma once
// The shaping of the boosters before level collision: power up while firing and down while
// cut, the analogue stick's share, and the thrusting lines' shape; shared by the thrusters'
// live step and the look-ahead.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/race/ship/Thrusters.hpp"

namespace SKV {

class ColLine;
class IShipStepWorld;
class Ship;
struct ShipMacros;
struct ShipStepState;
struct ShipTuning;

class SetupThrustingLines_ShipLogic {
 public:
  // Power down by decrease x step while cut, up by increase x step while firing, held
  // between the limits.
  static void ChangePower(Thrusters::FlameData& data, bool cut, float step);
  // The analogue stick's share of booster b's power (when the boost flags say the boost
  // came from a stick); startPower is the power before this step's change.
  static void AnalogueInput(Thrusters::FlameData& data, float startPower, int booster,
                            std::uint8_t boostFlags, const ShipMacros& macros, float analogueValue,
                            float step);
  // Line i's centre (the booster's offset turned by the yaw, flattened) and direction
  // (angle offset - yaw, as long as the power x influence x line length). A cut booster's
  // lines (engine modifier 0) lie flat at zero length: they cast nothing.
  static void ShapeLine(ColLine& line, const Thrusters::FlameData& data, int line_, float yaw);
  // The same with the yaw's turn made by the caller, once for all of a ship's lines.
  static void ShapeLine(ColLine& line, const Thrusters::FlameData& data, int line_, float yaw,
                        Platform::Quaternion yawTurn);

  // What the look-ahead's step reads of the ship's input: the boost flags, which boosters
  // are cut and the analogue stick. Only the player's touches and the bot driver's frame
  // set the input, never a run's steps, so a run reads it once.
  struct RunInput {
    std::uint8_t boostFlags = 0;
    bool firstCut = false;   // booster 0
    bool othersCut = false;  // every later booster
    float analogueValue = 1.0f;
    static RunInput Read(Ship& MyShip);
    bool Cut(std::size_t booster) const noexcept { return booster == 0 ? firstCut : othersCut; }
    bool operator==(const RunInput&) const = default;
  };

  // The look-ahead's step: each booster's power and on flag, and only its first line
  // reshaped (from the state's yaw).
  static void Network_SetupThrustingLines(ShipStepState& state, const ShipTuning& tuning, IShipStepWorld& world,
                                          const RunInput& input);
};

}  // namespace SKV
