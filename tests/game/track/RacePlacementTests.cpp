// A racer's place on the race position path: the race distance before, on and after the
// line, the per-frame walk, the lap jumps, the wrong-way count, the ranking rule and the
// published node.

#include "game/race/RaceTestSupport.hpp"
#include "game/track/devtools/PlacementTest.hpp"
#include "game/track/paths/ShipPosition.hpp"

namespace {

using RaceTests::Racer;
using RaceTests::Vector2;
using RaceTests::Vector3;
using SKV::RacePlacement;

// Checks a racer's progress on a lap small enough to work out by hand: four sides of 250, so nodes
// 0 to 3 stand at lap distances 0, 250, 500 and 750. Some tests set the placement's fields
// directly to isolate one formula; others feed positions through Update and read back node,
// LapDistance and backwards. SetPath has to come first, since it puts the placement on the final
// node, and a rise in the lap count then moves it to the start.
class RacePlacements : public RaceTests::RaceFixture {
 protected:
  // A square lap of 1000: corners 250 apart, the final node at (250, 0, 0) leading back to
  // the start at the origin.
  PathTests::BuiltPath Lap() { return PathTests::MakeLap({{0, 0, 0}, {0, 0, 250}, {250, 0, 250}, {250, 0, 0}}); }

  // SetPath resets backwards to 0, so the fields are written after it or the reversal count would
  // be lost. The node stays the final one whatever lapDistance says; RaceDistance works from the
  // stored distance.
  RacePlacement Placed(const PathTests::BuiltPath& lap, int lapCount, float lapDistance, int backwards = 0) {
    RacePlacement p;
    p.SetPath(lap.path, Vector3::zero);
    p.lap = lapCount;
    p.LapDistance = lapDistance;
    p.backwards = backwards;
    return p;
  }
};

TEST_F(RacePlacements, RaceDistanceBeforeOnAndAfterTheLine) {
  PathTests::BuiltPath lap = Lap();
  EXPECT_FLOAT_EQ(RacePlacement{}.RaceDistance(), 0.0f) << "no path";
  // The sum is lap * 1000 + LapDistance, less 1000 for each backwards count: here -1000 + 970 =
  // -30, and with lap 2, 980 and one reversal 2000 + 980 - 1000 = 1980.
  EXPECT_FLOAT_EQ(Placed(lap, -1, 970).RaceDistance(), -30.0f) << "still to go to the line";
  EXPECT_FLOAT_EQ(Placed(lap, 2, 400).RaceDistance(), 2400.0f);
  EXPECT_FLOAT_EQ(Placed(lap, 2, 980, 1).RaceDistance(), 1980.0f) << "reversed over the line";
  // The plain sum would be -20. The floor of 0 applies from lap 0 on; at lap -1 a negative
  // distance is kept, as the -30 above shows.
  EXPECT_FLOAT_EQ(Placed(lap, 0, -20).RaceDistance(), 0.0f) << "never below 0 once over the line";
  RacePlacement half = Placed(lap, 0, 250);
  // LapDistance is still 250 here, so the 0 comes from the missing node alone. With a node set,
  // progress is 250 / 1000 = 0.25.
  half.node = nullptr;
  EXPECT_FLOAT_EQ(half.GetLapProgress(Vector3::zero, Vector3::zero), 0.0f) << "no node yet";
  half.node = lap.nodes[1];
  EXPECT_FLOAT_EQ(half.GetLapProgress(Vector3::zero, Vector3::zero), 0.25f);
  // The stored LapDistance decides the result; the position and direction passed in do not change
  // it.
  EXPECT_FLOAT_EQ(half.GetRaceDistance({1, 2, 3}, {4, 5, 6}), 250.0f);
}

TEST_F(RacePlacements, ThePathPutsThePlacementOnTheFinalNodeOnce) {
  PathTests::BuiltPath lap = Lap();
  RacePlacement p;
  p.backwards = 2;
  // The position is 50 from node 1, yet the final node is chosen: a new path ignores where the
  // racer stands.
  p.SetPath(lap.path, {0, 0, 300});
  EXPECT_EQ(p.node.Get(), lap.nodes[3]);
  EXPECT_EQ(p.backwards, 0);
  p.node = lap.nodes[1];
  p.backwards = 1;
  // Setting the same path again must not reset a racer in mid-lap, so node and backwards keep the
  // values just written.
  p.SetPath(lap.path, Vector3::zero);
  EXPECT_EQ(p.node.Get(), lap.nodes[1]) << "the same path changes nothing";
  EXPECT_EQ(p.backwards, 1);

  p.lap = -1;
  // Node 1 is only 10 away, but at lap -1 the search gives the final node unless the second
  // argument forces a real nearest-node search.
  p.FindNearestNode({0, 0, 260}, false);
  EXPECT_EQ(p.node.Get(), lap.nodes[3]) << "before the first crossing: the final node";
  p.FindNearestNode({0, 0, 260}, true);
  EXPECT_EQ(p.node.Get(), lap.nodes[1]);
  // From lap 0 up the position counts without forcing: (240, 0, 250) is 10 from node 2.
  p.lap = 1;
  p.FindNearestNode({240, 0, 250}, false);
  EXPECT_EQ(p.node.Get(), lap.nodes[2]);
  p.CrossedFinishLine();
  EXPECT_EQ(p.node.Get(), lap.nodes[0]);
  EXPECT_FLOAT_EQ(p.LapDistance, 0.0f);
  EXPECT_EQ(p.backwards, 0);

  RacePlacement none;
  none.FindNearestNode(Vector3::zero, true);
  none.CrossedFinishLine();
  none.Update({0, 0, 10}, Vector2(0, 1), 0, 12.5f);
  EXPECT_EQ(none.node.Get(), nullptr);
  EXPECT_FLOAT_EQ(none.raceTime, 12.5f) << "without a path only the clock moves";
}

TEST_F(RacePlacements, TheWalkFollowsTheRacerOneNodeAFrame) {
  PathTests::BuiltPath lap = Lap();
  RacePlacement p;
  p.SetPath(lap.path, Vector3::zero);
  // Behind the line on the final node: the walk never takes the start from there.
  p.Update({5, 0, 0}, Vector2::zero, -1, 1.0f);
  EXPECT_EQ(p.node.Get(), lap.nodes[3]);
  EXPECT_FLOAT_EQ(p.LapDistance, 995.0f);
  EXPECT_FLOAT_EQ(p.RaceDistance(), -5.0f);

  // Crossing: the lap count moves the placement to the first node, nothing else this frame.
  p.Update({0, 0, 3}, Vector2::zero, 0, 2.0f);
  EXPECT_EQ(p.lap, 0);
  EXPECT_EQ(p.node.Get(), lap.nodes[0]);
  EXPECT_FLOAT_EQ(p.LapDistance, 0.0f);
  EXPECT_FLOAT_EQ(p.raceTime, 2.0f);

  // The racer is nearer to node 2, but the walk reaches only node 1 and projects there: 250 + 200
  // = 450. The next Update with the same position takes the second step.
  p.Update({200, 0, 250}, Vector2::zero, 0, -1.0f);
  EXPECT_EQ(p.node.Get(), lap.nodes[1]) << "one step a frame";
  EXPECT_FLOAT_EQ(p.LapDistance, 450.0f);
  EXPECT_FLOAT_EQ(p.raceTime, 2.0f) << "-1 leaves the clock alone";
  // From node 2 the path turns towards (250, 0, 0). The racer is 50 to the side and 0 along that
  // segment, so the distance is 500 + 0.
  p.Update({200, 0, 250}, Vector2::zero, 0, 3.0f);
  EXPECT_EQ(p.node.Get(), lap.nodes[2]);
  EXPECT_FLOAT_EQ(p.RaceDistance(), 500.0f) << "projected on the segment that leaves the node";

  // Only a rise in the lap count triggers the jump to the first node, so node 2 survives the drop
  // to -3.
  p.Update({200, 0, 250}, Vector2::zero, -3, 4.0f);
  EXPECT_EQ(p.lap, -3) << "a lower lap is only stored";
  EXPECT_EQ(p.node.Get(), lap.nodes[2]);
}

TEST_F(RacePlacements, ReversingOverTheLineCountsBackwardsUntilTheNextCrossing) {
  PathTests::BuiltPath lap = Lap();
  RacePlacement p;
  p.SetPath(lap.path, Vector3::zero);
  p.Update({0, 0, 1}, Vector2::zero, 2, 0.0f);
  ASSERT_EQ(p.node.Get(), lap.nodes[0]);
  // The start's neighbours are the next node only; reversing needs the two-way link the
  // track has at the line.
  lap.nodes[0]->neighbours.push_back(lap.nodes[3]);
  // Stepping from the first node back to the final one raises backwards. The racer is 30 along the
  // final side, 750 + 30 = 780, and the race distance is 2000 + 780 - 1000 = 1780.
  p.Update({220, 0, 0}, Vector2::zero, 2, 0.0f);
  EXPECT_EQ(p.node.Get(), lap.nodes[3]);
  EXPECT_EQ(p.backwards, 1);
  EXPECT_FLOAT_EQ(p.LapDistance, 780.0f);
  EXPECT_FLOAT_EQ(p.RaceDistance(), 1780.0f) << "one lap less than the plain count";
  p.CrossedFinishLine();
  EXPECT_EQ(p.backwards, 0);
  EXPECT_EQ(p.node.Get(), lap.nodes[0]);
}

TEST_F(RacePlacements, TheRankingRule) {
  PathTests::BuiltPath lap = Lap();
  Racer a = MakeRacer("A", {0, 1, 0});
  Racer b = MakeRacer("B", {5, 1, 0});
  RacePlacement& pa = a.racer->placement;
  RacePlacement& pb = b.racer->placement;
  // Ranking reads the finished and DNF flags from the racer, so each placement needs its ship
  // before IsAhead can answer true.
  pa.SetShip(a.racer);
  pb.SetShip(b.racer);
  pa.SetPath(lap.path, Vector3::zero);
  pb.SetPath(lap.path, Vector3::zero);
  pa.lap = pb.lap = 0;
  a.racer->LevelStarted = b.racer->LevelStarted = true;

  pa.LapDistance = 300;
  pb.LapDistance = 200;
  EXPECT_TRUE(pa.IsAhead(&pb));
  EXPECT_FALSE(pb.IsAhead(&pa));
  pb.LapDistance = 300;
  EXPECT_FALSE(pa.IsAhead(&pb)) << "a tie is ahead of neither";
  EXPECT_FALSE(pb.IsAhead(&pa));
  EXPECT_TRUE(pa.IsAhead(nullptr));
  EXPECT_FALSE(RacePlacement{}.IsAhead(&pa)) << "no racer";

  // A finished racer leads everyone still racing, whatever the distances.
  b.racer->LevelIsFinished = true;
  pb.raceTime = 90;
  // With distance 0 against 300, b would lose on distance; the finished flag has to be tested
  // before it.
  pb.LapDistance = 0;
  EXPECT_TRUE(pb.IsAhead(&pa));
  EXPECT_FALSE(pa.IsAhead(&pb));
  // Between finished racers the lower time leads.
  a.racer->LevelIsFinished = true;
  pa.raceTime = 80;
  EXPECT_TRUE(pa.IsAhead(&pb));
  EXPECT_FALSE(pb.IsAhead(&pa));
  // Equal times behave like equal distances: the comparison is strict, so 90 against 90 is not
  // ahead.
  pa.raceTime = 90;
  EXPECT_FALSE(pa.IsAhead(&pb));

  // Not finishing puts a racer behind everyone else, finished or racing.
  a.racer->LevelIsFinished = false;
  // b was marked finished above, which alone would put it in front of a. The DNF flag outweighs
  // that.
  pa.LapDistance = 900;
  b.racer->SetDNF(true);
  EXPECT_TRUE(pa.IsAhead(&pb));
  EXPECT_FALSE(pb.IsAhead(&pa));
  // Two of them go by race time.
  a.racer->SetDNF(true);
  pa.raceTime = 50;
  EXPECT_TRUE(pa.IsAhead(&pb));
  EXPECT_FALSE(pb.IsAhead(&pa));
}

TEST_F(RacePlacements, OnlyTheOwnerPublishesItsNodeOnline) {
  PathTests::BuiltPath lap = Lap();
  RaceTests::RacerOptions options;
  options.spawned = true;
  Racer r = MakeRacer("Owner", {0, 1, 0}, 0.0f, options);
  RacePlacement& p = r.racer->placement;
  p.SetShip(r.racer);
  p.SetNode(lap.nodes[2]);
  EXPECT_EQ(r.racer->NET_LapNode(), 0) << "offline nothing is published";
  network->networked = true;
  // The same node is set again on purpose: publishing happens on the call, even when the node does
  // not change.
  p.SetNode(lap.nodes[2]);
  EXPECT_EQ(r.racer->NET_LapNode(), 2);
  EXPECT_EQ(p.node.Get(), lap.nodes[2]);

  // A racer not on the network has no state to publish into.
  Racer local = MakeRacer("Local", {5, 1, 0});
  local.racer->placement.SetShip(local.racer);
  local.racer->placement.SetNode(lap.nodes[1]);
  EXPECT_EQ(local.racer->placement.node.Get(), lap.nodes[1]);
}

TEST_F(RacePlacements, ARacerIsSetUpOnThePositionPathWhenItsShipIsReset) {
  // The lap is built before the racer because the path registers itself, and the racer's setup
  // picks up the registered path.
  PathTests::BuiltPath lap = Lap();
  ASSERT_EQ(races->RacePositionPath(), lap.path) << "the position path registers itself";
  // z = 260 is 10 from node 1, so ending on the final node shows that the position is not used
  // before the first crossing.
  Racer r = MakeRacer("Reset", {0, 1, 260});
  RacePlacement& p = r.racer->placement;
  EXPECT_EQ(p.MyShip.Get(), r.racer);
  EXPECT_EQ(p.Path(), lap.path);
  EXPECT_EQ(p.node.Get(), lap.nodes[3]) << "before its first crossing: the final node";
}

TEST_F(RacePlacements, TheProbeLogsTheDistanceWhereItStands) {
  PathTests::BuiltPath lap = Lap();
  Platform::GameObject& object = Platform::GameObject::Create("Probe");
  object.transform().SetPosition({0, 0, 100});
  auto& probe = object.AddComponent<SKV::PlacementTest>();
  probe.path = lap.path;
  // Clearing the console first means the progress line found below was logged during these ticks.
  console.Clear();
  Tick(2);
  EXPECT_TRUE(console.Contains(Platform::LogType::Log, "Progress: ")) << "logged once it has the path";
  EXPECT_EQ(probe.placement.Path(), lap.path);
  EXPECT_EQ(probe.placement.lap, 0);
  Tick();
  EXPECT_EQ(probe.placement.node.Get(), lap.nodes[0]);
  // The probe stands at z = 100 on the first side in lap 0, giving 0 * 1000 + 100.
  EXPECT_FLOAT_EQ(probe.placement.RaceDistance(), 100.0f);
}

TEST_F(RacePlacements, TheOlderTrackerCountsNodesAndTheShareOfASegment) {
  PathTests::BuiltPath lap = Lap();
  Platform::GameObject& object = Platform::GameObject::Create("Tracker");
  auto& a = object.AddComponent<SKV::ShipPosition>();
  auto& b = object.AddComponent<SKV::ShipPosition>();
  // Unlike RacePlacement, this tracker starts on the node near the given position, not on the
  // final one.
  a.SetPath(lap.path, {0, 0, 10});
  b.SetPath(lap.path, {0, 0, 10});
  ASSERT_EQ(a.node, lap.nodes[0]);
  a.UpdatePosition({0, 0, 200}, {0, 0, 1}, 0);
  EXPECT_EQ(a.node, lap.nodes[0]);
  // dist is a share of the current segment, not a length: 200 / 250 = 0.8.
  EXPECT_FLOAT_EQ(a.dist, 0.8f);
  a.UpdatePosition({0, 0, 255}, {0, 0, 1}, 0);
  EXPECT_EQ(a.node, lap.nodes[1]) << "past the next node";
  EXPECT_FLOAT_EQ(a.dist, 0.0f);
  // b is 100 / 250 = 0.4 into the first segment, but a is one node further, and the node outranks
  // the share. The lap outranks both, as b shows next.
  b.UpdatePosition({0, 0, 100}, {0, 0, 1}, 0);
  EXPECT_TRUE(a.IsAhead(b));
  EXPECT_FALSE(b.IsAhead(a));
  b.lap = 1;
  EXPECT_TRUE(b.IsAhead(a));
  // From node 1 the position is 0.4 along its segment, so 1.4 of 4 segments = 0.35.
  EXPECT_NEAR(a.GetLapProgress({100, 0, 250}, {1, 0, 0}), 0.35f, 1e-4f);
}

}  // namespace
