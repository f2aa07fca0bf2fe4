#pragma once
// What the lobby's clock says as it changes: the wait for racers, then the start countdown,
// each second once. A device that is not the boss follows the boss's timer, which reaches it
// late, so its own timer is set back a little now and then: a clock only counts down, and a
// second already told is not told again.

#include <climits>
#include <optional>
#include <string>

namespace Aerorig {

class LobbyClock {
 public:
  // Once a frame in the lobby: the line to print when the clock shows a new second.
  std::optional<std::string> Tell(bool countdown, float seconds, int racersIn);
  // Out of the lobby: the next lobby's clock starts afresh.
  void Reset() { *this = LobbyClock(); }

 private:
  bool m_countdown = false;
  int m_second = INT_MAX;  // the last second told of this phase
};

}  // namespace Aerorig
