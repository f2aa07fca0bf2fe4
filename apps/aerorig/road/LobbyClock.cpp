/*
 * Tells a whole second at most once by keeping the lowest one reached in the current phase.
 */
#include "road/LobbyClock.hpp"

#include <cmath>

namespace Aerorig {

std::optional<std::string> LobbyClock::Tell(bool countdown, float seconds, int racersIn) {
  if (countdown != m_countdown) {
    m_countdown = countdown;
    // Without this, a countdown from 5 after a wait that had reached 2 would stay silent until 1.
    m_second = INT_MAX;
  }
  const int second = static_cast<int>(std::ceil(seconds));
  if (second >= m_second) return std::nullopt;
  m_second = second;
  if (countdown) return second > 0 ? "lobby: the race starts in " + std::to_string(second) : std::string("lobby: go");
  if (second <= 0) return std::nullopt;
  return "lobby: waiting for racers, " + std::to_string(second) + " s (" + std::to_string(racersIn) + " in)";
}

}  // namespace Aerorig
