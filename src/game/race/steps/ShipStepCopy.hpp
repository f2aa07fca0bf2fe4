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
  // How the boosters' records travel. The look-ahead copies them (element by element, so no
  // storage is made anew): its run must leave the live ones as they are. The ship's own
  // frame borrows them for its step, swapped in and back: copying their line arrays there
  // and back again cost the frame more than the step it runs.
  enum class Records { Copy, Borrow };

  // The state as the ship holds it now; returns how the records came, for WriteBack. A step
  // starts outside a cutout and with no best thrust of its own: the boost step finds those
  // again. The records are borrowed only where the thrusters hold one for each booster.
  static Records Fill(Ship& ship, ShipStepState& state, Records records = Records::Copy);
  static void FillTuning(const Ship& ship, ShipTuning& tuning);
  // Puts the state onto the ship, its thrusters and its buffer lines; borrowed records go
  // back to the thrusters.
  static void WriteBack(ShipStepState& state, Ship& ship, Records records = Records::Copy);
};

}  // namespace SKV
