#pragma once
// What the race asks of the track's rules when a ship reaches the finish line. The race
// manager hands them out once the track's rules object has reported in.

#include <cstdint>

namespace SKV {

class IRaceRules {
 public:
  virtual ~IRaceRules() = default;
  // The rules' type is multi-lap, forwards or reversed: the finish line counts laps.
  virtual bool IsMultilapRace() const = 0;
  // A crossing counts only from the end of the lap, not from the start area.
  virtual bool IsDirectionalFinishLine() const = 0;
  // The rules carry a lap count to race to; rules of a multi-lap type without one have none.
  virtual bool CountsLaps() const { return false; }
  virtual std::int32_t LapsToRace() const { return 0; }
  // A forward crossing was counted.
  virtual void UpdateLapCount() {}
};

}  // namespace SKV
