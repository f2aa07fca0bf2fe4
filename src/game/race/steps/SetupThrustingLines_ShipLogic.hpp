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
class Ship;
struct ShipMacros;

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

  // What the look-ahead's step reads of the ship's input: the boost flags and which
  // boosters are cut. Only the player's touches and the bot driver's frame set the input,
  // never a run's steps, so a run reads it once; Debug builds check it at every step.
  struct RunInput {
    std::uint8_t boostFlags = 0;
    bool firstCut = false;   // booster 0
    bool othersCut = false;  // every later booster
    static RunInput Read(Ship& MyShip);
    bool Cut(std::size_t booster) const noexcept { return booster == 0 ? firstCut : othersCut; }
  };

  // The look-ahead's step: only each booster's first line is reshaped.
  static void Network_SetupThrustingLines(Ship& MyShip, bool& inBoost, bool& initEngine,
                                          float& resetEngineTime,
                                          std::vector<Thrusters::FlameData>& m_boostValues,
                                          bool thrustersDisabledWallsOnly, float thrustDisableTime,
                                          float& lastWallThrustPower);
  // The same with the input read by the caller, once for a whole run.
  static void Network_SetupThrustingLines(Ship& MyShip, bool& inBoost, bool& initEngine,
                                          float& resetEngineTime,
                                          std::vector<Thrusters::FlameData>& m_boostValues,
                                          bool thrustersDisabledWallsOnly, float thrustDisableTime,
                                          float& lastWallThrustPower, const RunInput& input);
};

}  // namespace SKV
