#pragma once
// ScriptedDriver: steers a ship by a fixed timetable through its ShipInput, the way the
// controls do (the held flag, then the press or release), so headless runs and benchmarks
// fly every ship the same repeatable way. The timetable: no control at first (both
// thrusters boost), then left and right in turn, each held for a while with a gap between.

#include "game/core/input/ShipInput.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV {

struct ScriptedTimetable {
  float boostBothSeconds = 1.5f;  // no control held from the start
  // The shipped tracks turn right overall: holding the right side longer keeps a ship
  // leaning on the wall to its right, and sliding along that wall takes it round.
  float leftSeconds = 0.3f;       // then the left control held this long
  float rightSeconds = 0.6f;      // and, after a gap, the right one this long
  float gapSeconds = 0.3f;        // nothing held between them
  float phaseSeconds = 0.0f;      // shifts the left-right cycle, to spread several ships
};

class ScriptedDriver {
 public:
  enum class Control { None, Left, Right };

  ScriptedDriver(ShipInput& input, ScriptedTimetable timetable);

  // The control the timetable holds at t seconds after the start.
  static Control ControlAt(const ScriptedTimetable& timetable, float t);

  // Presses or releases what changed since the last call; nothing when the input is gone.
  void Drive(float t);
  Control Held() const noexcept { return m_held; }

 private:
  void Set(bool left, bool held);

  Platform::Ref<ShipInput> m_input;
  ScriptedTimetable m_timetable;
  Control m_held = Control::None;
};

}  // namespace SKV
