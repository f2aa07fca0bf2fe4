#pragma once
// Where a step's state meets what the ship keeps elsewhere. The ship holds its own step
// state; the boosters' records and flags stay on its thrusters, so a step takes those in
// first and gives them back after. The look-ahead copies the whole state from the ship here,
// with the buffer lines' shapes from their line objects, so no second list of what a step
// touches is kept by hand.

namespace SKV {

class Ship;
struct ShipStepState;
struct ShipTuning;

class ShipStepCopy {
 public:
  // How the boosters' records travel. A copy takes them element by element (no storage is
  // made anew): the look-ahead's run must leave the live ones as they are. The ship's own
  // frame borrows them, swapped in and back: copying their line arrays there and back again
  // cost the frame more than the step it runs.
  enum class Records { Copy, Borrow };

  // Takes the thrusters' part into state (the ship's own or a copy of
  // it); returns how the records came, for GiveBack. A step starts outside a cutout and with
  // no best thrust of its own: the boost step finds those again. The records are borrowed
  // only where the thrusters hold one for each booster.
  static Records TakeIn(Ship& ship, ShipStepState& state, Records records);
  // Puts the thrusters' part back; borrowed records go back to the thrusters.
  static void GiveBack(ShipStepState& state, Ship& ship, Records records);

  // The look-ahead's copy: the ship's state with everything a step takes in, and the buffer
  // lines' shapes.
  static void Fill(Ship& ship, ShipStepState& state);
  // The ship's handling, as every step reads it.
  static void FillTuning(const Ship& ship, ShipTuning& tuning);
  // What the look-ahead's own level collision needs besides: the ship's frame moves its
  // controller instead.
  static void FillLevelCollision(const Ship& ship, ShipTuning& tuning);
  // Puts a copy's state onto the ship, its thrusters and its buffer lines.
  static void WriteBack(ShipStepState& state, Ship& ship);
};

}  // namespace SKV
