/*
 * Plays a repeating left-right timetable into a ship's ShipInput. ControlAt derives the control
 * due from the time alone, and Drive sends only the difference from the one it holds, releasing
 * the old before pressing the new.
 */
#include "game/race/ship/ScriptedDriver.hpp"

#include <cmath>

namespace SKV {

ScriptedDriver::ScriptedDriver(ShipInput& input, ScriptedTimetable timetable) : m_input(&input), m_timetable(timetable) {}

ScriptedDriver::Control ScriptedDriver::ControlAt(const ScriptedTimetable& timetable, float t) {
  if (!(t >= timetable.boostBothSeconds)) return Control::None;
  // left, gap, right, gap
  const float rightStarts = timetable.leftSeconds + timetable.gapSeconds;
  const float cycle = rightStarts + timetable.rightSeconds + timetable.gapSeconds;
  if (!(cycle > 0)) return Control::None;
  // With the default times a cycle lasts 1.5 s, so t = 2.2 gives u = 0.7, inside the right
  // control's span of 0.6 to 1.2. fmod keeps the sign of its input, so a negative phase needs the
  // wrap below.
  float u = std::fmod(t - timetable.boostBothSeconds + timetable.phaseSeconds, cycle);
  if (u < 0) u += cycle;
  if (u < timetable.leftSeconds) return Control::Left;
  if (u >= rightStarts && u < rightStarts + timetable.rightSeconds) return Control::Right;
  return Control::None;
}

void ScriptedDriver::Drive(float t) {
  const Control want = ControlAt(m_timetable, t);
  if (want == m_held || !m_input) return;
  if (m_held != Control::None) Set(m_held == Control::Left, false);
  if (want != Control::None) Set(want == Control::Left, true);
  m_held = want;
}

void ScriptedDriver::Set(bool left, bool held) {
  ShipInput* input = m_input.Get();
  if (!input) return;
  if (left) {
    input->SetLeft(held);
    input->LeftBoost(held);
  } else {
    input->SetRight(held);
    input->RightBoost(held);
  }
}

}  // namespace SKV
