// The path graph: registration, ids and lap distances from the starting node, the lookups,
// the direction choice with shortcuts, positions along the lap and the camera curve.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/core/GameCoreTestSupport.hpp"
#include "game/track/PathTestSupport.hpp"
#include "platform/engine/rendering/Gizmos.hpp"

namespace {

using Platform::Vector3;
using PathTests::BuiltPath;
using SKV::PathPoint;

// Positions along a path come out of float arithmetic, so each component is compared with a small
// tolerance.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class LevelPaths : public GameCoreTests::EngineFixture {};

// A square lap of 1000: corners 250 apart.
BuiltPath Square() {
  return PathTests::MakeLap({{0, 0, 0}, {0, 0, 250}, {250, 0, 250}, {250, 0, 0}});
}

TEST_F(LevelPaths, RegistrationNumbersTheLapFromTheStartingNode) {
  BuiltPath lap = Square();
  ASSERT_EQ(lap.path->path.size(), 4u);
  // With sides of 250 the nodes lie at 0, 250, 500 and 750 along the lap.
  for (std::size_t i = 0; i < lap.nodes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lap.path->path[i], lap.nodes[i]) << "hierarchy order";
    EXPECT_EQ(lap.nodes[i]->nodeID, static_cast<int>(i));
    EXPECT_FLOAT_EQ(lap.nodes[i]->lapDistance, 250.0f * static_cast<float>(i));
    EXPECT_EQ(lap.nodes[i]->myPath, lap.path);
  }
  // The last node lies at 750, and its link back to node 0 adds the final 250.
  EXPECT_FLOAT_EQ(lap.path->Distance(), 1000.0f) << "the link back to the start closes the lap";
  EXPECT_EQ(lap.path->GetFirstPoint(), lap.nodes[0]);
  EXPECT_EQ(lap.path->GetLastPoint(), lap.nodes[3]);
  lap.path->AddPoint(lap.nodes[1]);
  EXPECT_EQ(lap.path->path.size(), 4u) << "a node is listed once";
  EXPECT_TRUE(lap.path->PlacementPath());
}

TEST_F(LevelPaths, TheFirstRouteToARejoinKeepsItsIdAndDistance) {
  // 0 -> 1 (long way round) -> 3, and 0 -> 2 (short) -> 3; the walk takes 1 first.
  BuiltPath branch = PathTests::MakePath(
      {{0, 0, 0}, {100, 0, 100}, {0, 0, 10}, {0, 0, 20}}, false, [](std::vector<PathPoint*>& n) {
        n[0]->startingNode = true;
        n[0]->neighbours = {n[1], n[2]};
        n[1]->neighbours = {n[3]};
        n[2]->neighbours = {n[3]};
      });
  // The long way is about 141.4 + 128.1 = 269.5, against 20 by the short way. Node 3 keeps 269.5
  // because the walk reaches it through node 1 first.
  const float longWay = std::sqrt(2.0f) * 100.0f + Vector3::Distance({100, 0, 100}, {0, 0, 20});
  EXPECT_EQ(branch.nodes[3]->nodeID, 2);
  EXPECT_NEAR(branch.nodes[3]->lapDistance, longWay, 1e-3f);
  // The id counts the links from the start and not the order of the walk. Node 2 is reached after
  // nodes 1 and 3, yet it is one link away and gets 1.
  EXPECT_EQ(branch.nodes[2]->nodeID, 1);
  EXPECT_NEAR(branch.path->Distance(), longWay, 1e-3f) << "the longest offer";
}

TEST_F(LevelPaths, TwoWayLinksAreAddedAtRegistration) {
  BuiltPath line = PathTests::MakePath({{0, 0, 0}, {0, 0, 10}}, false, [](std::vector<PathPoint*>& n) {
    n[0]->neighbours = {n[1]};
    // Asks for a link back from every neighbour of node 0. Node 1 already has one, so registration
    // must look before it adds.
    n[0]->dualDirections = true;
    n[1]->neighbours = {n[0]};
  });
  ASSERT_EQ(line.nodes[1]->neighbours.size(), 1u) << "already linked back: not added twice";
  EXPECT_EQ(line.nodes[1]->GetFirstNeighbour(), line.nodes[0]);
  EXPECT_FLOAT_EQ(line.path->Distance(), 0.0f) << "without a starting node nothing is measured";
}

TEST_F(LevelPaths, LookupsPreferTheEarlierOnEqualDistances) {
  BuiltPath lap = Square();
  // The point lies 125 from both node 0 and node 1, and the one listed first wins.
  EXPECT_EQ(lap.path->GetClosestPoint({0, 0, 125}), lap.nodes[0]);
  EXPECT_EQ(lap.path->GetClosestPoint({240, 0, 10}), lap.nodes[3]);
  PathPoint* node = lap.nodes[0];
  // Links are read at the time of the call, so they can be replaced after registration. Nodes 1
  // and 3 are equally far from (125, 0, 125), which makes the order of this list decide.
  node->neighbours = {lap.nodes[1], lap.nodes[3]};
  EXPECT_EQ(node->GetNearestNeighbour({125, 0, 125}), lap.nodes[1]);
  EXPECT_EQ(node->GetNearestNeighbour({200, 0, 10}), lap.nodes[3]);
  // A node without links answers null to both lookups, so callers have to check before following
  // the result.
  node->neighbours.clear();
  EXPECT_EQ(node->GetNearestNeighbour({0, 0, 0}), nullptr);
  EXPECT_EQ(node->GetFirstNeighbour(), nullptr);
  BuiltPath empty = PathTests::MakePath({}, false, [](std::vector<PathPoint*>&) {});
  EXPECT_EQ(empty.path->GetClosestPoint({0, 0, 0}), nullptr);
  EXPECT_EQ(empty.path->GetFirstPoint(), nullptr);
  EXPECT_EQ(empty.path->GetLastPoint(), nullptr);
}

TEST_F(LevelPaths, TheDirectionChoiceTakesShortcutsOnlyWhenBoosting) {
  // Ahead (+z), right (+x), a shortcut behind and one to the left.
  BuiltPath fan = PathTests::MakePath({{0, 0, 0}, {0, 0, 10}, {10, 0, 0}, {0, 0, -10}, {-10, 0, 0}}, false,
                                      [](std::vector<PathPoint*>& n) {
                                        // The order matters here: when boosting, the last shortcut
                                        // in this list is taken.
                                        n[0]->neighbours = {n[1], n[2], n[3], n[4]};
                                        n[3]->isABoostNode = true;
                                        n[4]->isABoostNode = true;
                                      });
  PathPoint* hub = fan.nodes[0];
  // Node 2 on the right fits this direction best. Both shortcuts are passed over because the ship
  // is not boosting.
  EXPECT_EQ(hub->GetNeighbourInDirection({1, 0, 0.2f}, false), fan.nodes[2]);
  EXPECT_EQ(hub->GetNeighbourInDirection({0, 0, 5}, false), fan.nodes[1]) << "dir need not be a unit vector";
  // Node 1 lies exactly ahead, but a boosting ship takes a shortcut whenever there is one. Node 4
  // comes after node 3 in the list, so it wins although it lies to the side.
  EXPECT_EQ(hub->GetNeighbourInDirection({0, 0, 1}, true), fan.nodes[4]) << "the last shortcut, whatever its score";

  hub->neighbours = {fan.nodes[3]};
  // With a shortcut as the only link and no boost there is no way on, and the answer is null.
  EXPECT_EQ(hub->GetNeighbourInDirection({0, 0, 1}, false), nullptr);
  EXPECT_EQ(hub->GetNeighbourInDirection({0, 0, 1}, true), fan.nodes[3]) << "even pointing backwards";
}

TEST_F(LevelPaths, TrackPositionsWrapIntoTheLap) {
  BuiltPath lap = Square();
  struct Case {
    float distance;
    Vector3 expected;
  };
  // 300 is 50 past node 1. -10 wraps to 990, which is 240 along the last side and so 10 short of
  // the start. 2500 is two laps and 500, exactly node 2. The large negative distance is a million
  // whole laps and must come out at the start as well.
  for (const Case c : {Case{0, {0, 0, 0}}, Case{100, {0, 0, 100}}, Case{300, {50, 0, 250}}, Case{-10, {10, 0, 0}},
                       Case{990, {10, 0, 0}}, Case{2500, {250, 0, 250}}, Case{1000, {0, 0, 0}},
                       Case{-1.0e9f, {0, 0, 0}}}) {
    SCOPED_TRACE(c.distance);
    ExpectNear(lap.path->GetTrackPosition(c.distance), c.expected);
  }
  // Past the final node the position runs on towards the start.
  ExpectNear(lap.path->GetTrackPosition(995), {5, 0, 0});
}

TEST_F(LevelPaths, APathOfNoLengthGivesItsStartForEveryDistance) {
  // No starting node: nothing is measured and the lap has no length to wrap into.
  BuiltPath flat = PathTests::MakePath({{5, 0, 5}, {5, 0, 50}}, false, [](std::vector<PathPoint*>& n) {
    // The nodes are linked to each other, but with no starting node the walk that measures
    // distances never begins.
    n[0]->neighbours = {n[1]};
    n[1]->neighbours = {n[0]};
  });
  ASSERT_FLOAT_EQ(flat.path->Distance(), 0.0f);
  // NaN would spread through any arithmetic done on it, so a path without length has to answer
  // with its start before it calculates anything.
  for (float d : {-5.0f, 0.0f, 12.0f, std::numeric_limits<float>::quiet_NaN()}) ExpectNear(flat.path->GetTrackPosition(d), {5, 0, 5});
  BuiltPath lap = Square();
  // Infinity cannot be wrapped into 1000 either, so even a measured lap falls back to its start.
  ExpectNear(lap.path->GetTrackPosition(std::numeric_limits<float>::infinity()), {0, 0, 0});
}

TEST_F(LevelPaths, TheCameraCurveRunsFromTheNodeToItsFirstNeighbour) {
  BuiltPath lap = Square();
  PathPoint::BezierCurve& curve = lap.nodes[0]->bezierCurve;
  EXPECT_FALSE(curve.CanInterpolate()) << "not tied to its node yet";
  // The curve takes its start from this node and its end from the node's first neighbour, so it
  // cannot be evaluated until the node is set.
  curve.pathPoint = lap.nodes[0];
  // The control point sits exactly on the end point, so the curve is a straight line that covers
  // more than half its length by the halfway value.
  curve.point = {0, 0, 250};
  ASSERT_TRUE(curve.CanInterpolate());
  // Values outside 0 to 1 are held at the ends: -1 gives the node and 2 gives its neighbour.
  ExpectNear(curve.Interpolate(-1.0f), {0, 0, 0});
  ExpectNear(curve.Interpolate(2.0f), {0, 0, 250});
  // P0 (0,0,0), P1 (0,0,250), P2 (0,0,250): at 0.5 a quarter + half of the way.
  ExpectNear(curve.Interpolate(0.5f), {0, 0, 187.5f});
}

TEST_F(LevelPaths, NodesDrawTheirLinksAndShortcutsInTheEditor) {
  BuiltPath lap = PathTests::MakePath({{0, 0, 0}, {0, 0, 10}, {10, 0, 0}}, false, [](std::vector<PathPoint*>& n) {
    n[0]->neighbours = {n[1], n[2]};
    n[2]->isABoostNode = true;
    n[1]->neighbours = {n[0]};
    n[2]->neighbours = {n[0]};
  });
  lap.nodes[0]->cameraOffsetDir = {0, 5, 0};
  // The drawings collect in one shared list, so it is emptied before each draw that is checked.
  Platform::Gizmos::Clear();
  lap.nodes[0]->OnDrawGizmos();
  const auto& drawn = Platform::Gizmos::Drawn();
  // The first three are the node's sphere and one line for each of its two links. The blue
  // drawings come after them, so the checks by index depend on this drawing order.
  ASSERT_EQ(drawn.size(), 5u);
  EXPECT_EQ(drawn[0].kind, Platform::GizmoDrawing::Kind::WireSphere);
  EXPECT_EQ(drawn[0].color, Platform::Color(1, 0, 0, 1));
  EXPECT_EQ(drawn[1].color, Platform::Color(1, 0, 0, 1)) << "the main link";
  EXPECT_EQ(drawn[2].color, Platform::Color(0, 1, 0, 1)) << "the shortcut";
  EXPECT_EQ(drawn[3].color, Platform::Color(0, 0, 1, 1));
  // This equals the first neighbour's position (0, 0, 10) raised by the camera offset (0, 5, 0).
  ExpectNear(drawn[3].from, {0, 5, 10});
  SKV::PathDebugSettings off;
  // Turning the lines off silences the whole node, its sphere included.
  off.drawDebugLines = false;
  lap.nodes[0]->debug = &off;
  Platform::Gizmos::Clear();
  lap.nodes[0]->OnDrawGizmos();
  EXPECT_TRUE(Platform::Gizmos::Drawn().empty());
}

}  // namespace
