#include <gtest/gtest.h>

#include "game/race/assists/BaseSpeed_PlayerAssist.hpp"
#include "game/race/assists/BufferForce_PlayerAssist.hpp"

using SKV::BaseSpeed_PlayerAssist;
using SKV::BufferForce_PlayerAssist;

namespace {

struct PlayerCase {
  float average, own, scalar, drag, buffer;
};

}  // namespace

TEST(CatchUpAssists, PlayerDragAndBufferForceFollowTheDistanceToTheAverage) {
  const PlayerCase cases[] = {
      {500, 500, 100, 1.025f, 0.35f},  // level with the average
      {500, 600, 100, 1.1f, 0.2f},     // one scalar ahead: more drag, softer buffer
      {500, 900, 100, 1.1f, 0.2f},     // further ahead is clamped
      {500, 400, 100, 0.95f, 0.5f},    // one scalar behind
      {500, 100, 100, 0.95f, 0.5f},    // far behind is clamped
      {500, 550, 100, 1.0625f, 0.275f},
      {500, 450, 100, 0.9875f, 0.425f},
      {500, 600, 0, 1.025f, 0.35f},  // no distance scale: level with the average
  };
  for (const PlayerCase& c : cases) {
    EXPECT_NEAR(BaseSpeed_PlayerAssist::PlayerDragMultiplier(c.average, c.own, c.scalar), c.drag, 1e-5f)
        << "own " << c.own << " scalar " << c.scalar;
    EXPECT_NEAR(BufferForce_PlayerAssist::PlayerBufferForce(c.average, c.own, c.scalar), c.buffer, 1e-5f)
        << "own " << c.own << " scalar " << c.scalar;
  }
}

TEST(CatchUpAssists, BotDragSpreadsOverTheRubberBandDistanceAndTopsOutByItsScale) {
  // Rubber band: distance scale 2 (spread over 200 units), strength 1.5 (top 1.3).
  EXPECT_NEAR(BaseSpeed_PlayerAssist::BotDragMultiplier(1000, 1000, 100, 2, 1.5f), 2.0f - 1.1f, 1e-5f);
  EXPECT_NEAR(BaseSpeed_PlayerAssist::BotDragMultiplier(1000, 800, 100, 2, 1.5f), 2.0f - 1.3f, 1e-5f);
  EXPECT_NEAR(BaseSpeed_PlayerAssist::BotDragMultiplier(1000, 1100, 100, 2, 1.5f), 2.0f - 1.0f, 1e-5f);
  EXPECT_NEAR(BaseSpeed_PlayerAssist::BotDragMultiplier(1000, 1300, 100, 2, 1.5f), 2.0f - 0.9f, 1e-5f);
  // A rubber-band distance scale of zero leaves no span to divide by.
  EXPECT_NEAR(BaseSpeed_PlayerAssist::BotDragMultiplier(1000, 1300, 100, 0, 1.5f), 2.0f - 1.1f, 1e-5f);
}

TEST(CatchUpAssists, BotBufferForceSpansFromOneScalarAheadToItsRubberBandBehind) {
  // From -100 (ahead of the reference) to +300 (behind it) onto [0.2, 1.25 x 2].
  EXPECT_NEAR(BufferForce_PlayerAssist::BotBufferForce(1000, 1100, 100, 3, 2), 0.2f, 1e-5f);
  EXPECT_NEAR(BufferForce_PlayerAssist::BotBufferForce(1000, 700, 100, 3, 2), 2.5f, 1e-5f);
  EXPECT_NEAR(BufferForce_PlayerAssist::BotBufferForce(1000, 900, 100, 3, 2), 0.2f + 2.3f * 0.5f, 1e-5f);
  EXPECT_NEAR(BufferForce_PlayerAssist::BotBufferForce(1000, 900, 0, 3, 2), 0.2f + 2.3f * 0.25f, 1e-5f);
}
