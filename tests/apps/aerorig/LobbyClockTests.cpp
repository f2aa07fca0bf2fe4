// The lobby's clock as the road tells it: each second once, counting down only, though the
// boss's timer reaches a device late and sets its own back now and then.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "road/LobbyClock.hpp"

namespace {

struct Frame {
  bool countdown;
  float seconds;
};

std::vector<std::string> Told(Aerorig::LobbyClock& clock, const std::vector<Frame>& frames) {
  std::vector<std::string> lines;
  for (const Frame& f : frames)
    if (auto line = clock.Tell(f.countdown, f.seconds, 3)) lines.push_back(*line);
  return lines;
}

TEST(LobbyClock, TellsEachSecondOnceAndNeverASecondBack) {
  Aerorig::LobbyClock clock;
  // The wait, set back from 1.99 to 2.01 by the boss's late timer; then the countdown, set
  // back from 2.98 to 3.02 the same way; then go.
  const std::vector<Frame> frames = {{false, 2.5f}, {false, 1.99f}, {false, 2.01f}, {false, 1.2f}, {false, 0.4f},
                                     {false, 0.0f}, {true, 3.0f},   {true, 2.98f},  {true, 3.02f}, {true, 2.0f},
                                     {true, 1.5f},  {true, 0.5f},   {true, -0.01f}, {true, -0.02f}};
  EXPECT_EQ(Told(clock, frames), (std::vector<std::string>{
                                     "lobby: waiting for racers, 3 s (3 in)",
                                     "lobby: waiting for racers, 2 s (3 in)",
                                     "lobby: waiting for racers, 1 s (3 in)",
                                     "lobby: the race starts in 3",
                                     "lobby: the race starts in 2",
                                     "lobby: the race starts in 1",
                                     "lobby: go",
                                 }));
  // The next race's lobby starts afresh.
  clock.Reset();
  EXPECT_EQ(Told(clock, {{false, 5.0f}}), std::vector<std::string>{"lobby: waiting for racers, 5 s (3 in)"});
}

}  // namespace
