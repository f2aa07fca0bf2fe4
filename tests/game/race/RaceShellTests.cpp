// What the race reads of the race and ship managers: the bots' reference distances, the
// distance ahead of a place, the distances kept up to date, and the game speed.

#include "RaceTestSupport.hpp"
#include "game/track/LevelPath.hpp"

namespace RaceTests {
namespace {

using RaceShells = RaceFixture;

TEST_F(RaceShells, TheDistancesFollowThePlacementsEveryFrame) {
  std::vector<SKV::NetworkedShip::RacePlacement> placements(4);
  const float distances[] = {400.0f, 300.0f, 200.0f, 100.0f};
  for (std::size_t i = 0; i < placements.size(); ++i) {
    placements[i].RaceDistance = distances[i];
    races->RacePlacements.push_back(&placements[i]);
  }
  Tick();
  EXPECT_FLOAT_EQ(races->FirstPlaceDistance, 400.0f);
  EXPECT_FLOAT_EQ(races->AvgPlaceDistance, 250.0f);
  EXPECT_FLOAT_EQ(races->LastPlaceDistance, 100.0f);
  EXPECT_FLOAT_EQ(races->DistanceScalar, 25.0f) << "the configuration's rubber-banding scale";

  struct Case {
    int type;
    float expected;
  };
  for (const Case c : {Case{1, 325.0f}, Case{2, 250.0f}, Case{3, 212.5f}, Case{4, 100.0f}, Case{0, 400.0f},
                       Case{9, 400.0f}}) {
    SCOPED_TRACE(c.type);
    EXPECT_FLOAT_EQ(races->BotGetRaceDistance(c.type), c.expected);
  }
  // The places just ahead and behind: list indices place - 2 and place, clamped.
  EXPECT_FLOAT_EQ(races->GetDistanceAhead(1), (400.0f + 300.0f) / 2.0f);
  EXPECT_FLOAT_EQ(races->GetDistanceAhead(2), (400.0f + 200.0f) / 2.0f);
  EXPECT_FLOAT_EQ(races->GetDistanceAhead(4), (200.0f + 100.0f) / 2.0f);
  EXPECT_FLOAT_EQ(races->GetDistanceAhead(9), 100.0f);

  races->RacePlacements.clear();
  EXPECT_FLOAT_EQ(races->GetDistanceAhead(2), 0.0f);
  races->FirstPlaceDistance = 7.0f;
  Tick();
  EXPECT_FLOAT_EQ(races->FirstPlaceDistance, 7.0f) << "without placements the distances stay as set";
}

TEST_F(RaceShells, PausingResumesAPausedShipAndPausesOnlyARunningOne) {
  Racer r = MakeRacer("Paused", Vector3(0.0f, 1.0f, 0.0f));
  r.input->SetLeft(true);
  r.ship->PauseShip(false);
  EXPECT_TRUE(r.ship->m_pause);
  EXPECT_FALSE(r.input->Left()) << "pausing clears the input";
  r.ship->PauseShip(false);
  EXPECT_FALSE(r.ship->m_pause);
  r.ship->HasFinishedLevel = true;
  EXPECT_TRUE(races->PauseGame(*r.ship, false));
  EXPECT_FALSE(r.ship->m_pause) << "a finished ship is not paused";
  races->PausingAllowed = false;
  EXPECT_FALSE(races->PauseGame(*r.ship, false));
}

TEST_F(RaceShells, RegisteringSimulationFramesNumbersTheLoadedShips) {
  Racer a = MakeRacer("A", Vector3(0.0f, 1.0f, 0.0f));
  Racer b = MakeRacer("B", Vector3(5.0f, 1.0f, 0.0f));
  ships->RegisterSimulationFrames();
  EXPECT_EQ(a.racer->MySimulationIndex, 0);
  EXPECT_EQ(b.racer->MySimulationIndex, 1);
  EXPECT_EQ(ships->PlayerShip(), nullptr);
  ships->m_playerShip = b.racer;
  EXPECT_EQ(ships->PlayerShip(), static_cast<SKV::INetworkedShip*>(b.racer));
}

}  // namespace
}  // namespace RaceTests

namespace RaceTests {
namespace {

TEST_F(RaceShells, APlacementFollowsTheRacePositionPath) {
  auto path = std::make_shared<SKV::LevelPath>();
  path->pathLength = 300.0f;
  path->points = {{Vector3(0.0f, 0.0f, 0.0f), 0.0f, true},
                  {Vector3(0.0f, 0.0f, 100.0f), 100.0f, false},
                  {Vector3(100.0f, 0.0f, 100.0f), 200.0f, false}};
  races->RacePositionPath = path;
  Racer r = MakeRacer("Placed", Vector3(90.0f, 1.0f, 110.0f));
  auto& placement = r.racer->placement;
  ASSERT_EQ(placement.Path(), path.get()) << "the reset sets the placement up on the path";
  EXPECT_EQ(placement.node, &path->points[2]);

  placement.FindNearestNode(Vector3(5.0f, 0.0f, 90.0f), false);
  EXPECT_EQ(placement.node, &path->points[1]);
  placement.lap = 2;
  placement.backwards = 3;
  placement.CrossedFinishLine();
  EXPECT_EQ(placement.node, &path->points[0]);
  EXPECT_EQ(placement.backwards, 0);
  EXPECT_FLOAT_EQ(placement.RaceDistance, 600.0f) << "the first node's lap distance plus two laps";
  EXPECT_FLOAT_EQ(placement.GetRaceDistance(Vector3(1.0f, 2.0f, 3.0f), Vector3::zero), 600.0f);
}

TEST_F(RaceShells, WithoutAPathThePlacementStaysAsItIs) {
  Racer r = MakeRacer("Unplaced", Vector3(0.0f, 1.0f, 0.0f));
  EXPECT_EQ(r.racer->placement.node, nullptr);
  r.racer->placement.CrossedFinishLine();
  r.racer->placement.FindNearestNode(Vector3::zero, true);
  EXPECT_EQ(r.racer->placement.node, nullptr);
}

}  // namespace
}  // namespace RaceTests
