#pragma once
// The one copy between a ship and its step data. The live physics step and the look-ahead
// both fill their ShipStepState and ShipTuning from the ship here, and the state goes back
// onto the ship here, so no second list of what a step touches is kept by hand.

namespace SKV {

class Ship;
struct ShipStepState;
struct ShipTuning;

class ShipStepCopy {
 public:
  // The state as the ship holds it now. A step starts outside a cutout and with no best
  // thrust of its own: the boost step finds those again.
  static void Fill(const Ship& ship, ShipStepState& state);
  static void FillTuning(const Ship& ship, ShipTuning& tuning);
  // Puts the state onto the ship, its thrusters and its buffer lines. The boosters' records
  // are copied element by element, so no storage is made anew.
  static void WriteBack(const ShipStepState& state, Ship& ship);
};

}  // namespace SKV
