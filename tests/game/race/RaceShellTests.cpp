// What the race reads of the race and ship managers: the bots' reference distances, the
// distance ahead of a place, the distances kept up to date, and the game speed.

#include "RaceTestSupport.hpp"
#include "game/net/ship/RacerPredictedPoints.hpp"
#include <cmath>

namespace RaceTests {
namespace {

using RaceShells = RaceFixture;

// The three field distances are set by hand, so each bot type's target can be checked by
// arithmetic: 325 is the midpoint of 400 and 250, and 212.5 lies a quarter of the way from 250
// down to 100.
TEST_F(RaceShells, TheBotsTargetsComeFromTheFieldsDistances) {
  races->FirstPlaceDistance = 400.0f;
  races->AvgPlaceDistance = 250.0f;
  races->LastPlaceDistance = 100.0f;
  EXPECT_FLOAT_EQ(races->DistanceScalar, 25.0f) << "the configuration's rubber-banding scale";

  struct Case {
    int type;
    float expected;
  };
  // Types 0 and 9 lie outside 1 to 4 and get the first-place distance.
  for (const Case c : {Case{1, 325.0f}, Case{2, 250.0f}, Case{3, 212.5f}, Case{4, 100.0f}, Case{0, 400.0f},
                       Case{9, 400.0f}}) {
    SCOPED_TRACE(c.type);
    EXPECT_FLOAT_EQ(races->BotGetRaceDistance(c.type), c.expected);
  }
  EXPECT_FLOAT_EQ(races->GetDistanceAhead(2), 0.0f) << "no distances yet";
  Tick();
  EXPECT_FLOAT_EQ(races->FirstPlaceDistance, 400.0f) << "outside a race the distances stay as set";
}

TEST_F(RaceShells, PausingResumesAPausedShipAndPausesOnlyARunningOne) {
  Racer r = MakeRacer("Paused", Vector3(0.0f, 1.0f, 0.0f));
  r.input->SetLeft(true);
  r.ship->PauseShip(false);
  EXPECT_TRUE(r.ship->m_pause);
  EXPECT_FALSE(r.input->Left()) << "pausing clears the input";
  r.ship->PauseShip(false);
  EXPECT_TRUE(r.ship->m_pause) << "too soon after pausing";
  // Sixteen frames, about 0.27 s, are enough for the same call to be accepted again, this time as
  // a resume.
  Tick(16);
  r.ship->PauseShip(false);
  EXPECT_FALSE(r.ship->m_pause);
  // The wait comes first so that the refusal below is down to the finished flag and not to the
  // delay after the last toggle.
  Tick(25);
  r.ship->HasFinishedLevel = true;
  // PauseGame returns true even though the ship stays unpaused, so its result does not tell
  // whether a pause took place.
  EXPECT_TRUE(races->PauseGame(*r.ship, false));
  EXPECT_FALSE(r.ship->m_pause) << "a finished ship is not paused";
  EXPECT_TRUE(races->CanPause()) << "nothing was paused, so nothing is locked out";
}

TEST_F(RaceShells, RegisteringSimulationFramesNumbersTheLoadedShips) {
  Racer a = MakeRacer("A", Vector3(0.0f, 1.0f, 0.0f));
  Racer b = MakeRacer("B", Vector3(5.0f, 1.0f, 0.0f));
  // Indices follow the order in which the ships were made, from 0. Numbering them does not choose
  // a player ship, which stays null until it is assigned.
  ships->RegisterSimulationFrames();
  EXPECT_EQ(a.racer->PredictedPoints().MySimulationIndex, 0);
  EXPECT_EQ(b.racer->PredictedPoints().MySimulationIndex, 1);
  EXPECT_EQ(ships->PlayerShip(), nullptr);
  ships->m_playerShip = b.racer;
  EXPECT_EQ(ships->PlayerShip(), static_cast<SKV::INetworkedShip*>(b.racer));
}

}  // namespace
}  // namespace RaceTests

namespace RaceTests {
namespace {

TEST_F(RaceShells, APlacementFollowsTheRacePositionPath) {
  // The lap has to exist before the racer is made, because the placement picks up its path and
  // nearest node during the racer's setup.
  PathTests::BuiltPath lap = PathTests::MakeLap({{0, 0, 0}, {0, 0, 100}, {100, 0, 100}});
  Racer r = MakeRacer("Placed", Vector3(90.0f, 1.0f, 110.0f));
  auto& placement = r.racer->placement;
  ASSERT_EQ(placement.Path(), lap.path) << "the reset sets the placement up on the path";
  EXPECT_EQ(placement.node.Get(), lap.nodes[2]);

  // (5, 0, 90) is about 11 units from node 1 and over 90 from the others.
  placement.FindNearestNode(Vector3(5.0f, 0.0f, 90.0f), true);
  EXPECT_EQ(placement.node.Get(), lap.nodes[1]);
  placement.lap = 2;
  placement.backwards = 3;
  placement.CrossedFinishLine();
  EXPECT_EQ(placement.node.Get(), lap.nodes[0]);
  EXPECT_EQ(placement.backwards, 0);
  // The legs are 100, 100 and about 141.42, so a lap is 341.42 and two laps are 682.84. The
  // crossing itself adds no lap to the 2 set above.
  EXPECT_NEAR(placement.RaceDistance(), 2.0f * (200.0f + std::sqrt(2.0f) * 100.0f), 1e-3f)
      << "the first node's lap distance plus two laps";
  EXPECT_FLOAT_EQ(placement.GetRaceDistance(Vector3(1.0f, 2.0f, 3.0f), Vector3::zero), placement.RaceDistance());
}

// No lap is built here, so both calls must cope with a null node and path.
TEST_F(RaceShells, WithoutAPathThePlacementStaysAsItIs) {
  Racer r = MakeRacer("Unplaced", Vector3(0.0f, 1.0f, 0.0f));
  EXPECT_EQ(r.racer->placement.node.Get(), nullptr);
  r.racer->placement.CrossedFinishLine();
  r.racer->placement.FindNearestNode(Vector3::zero, true);
  EXPECT_EQ(r.racer->placement.node.Get(), nullptr);
}

}  // namespace
}  // namespace RaceTests
