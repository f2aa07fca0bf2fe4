// The path queries the race's escorts and trackers use: the neighbour in a direction and
// the per-frame walk of a race placement.

#include <gtest/gtest.h>

#include <memory>

#include "game/net/NetworkedShip.hpp"
#include "game/track/LevelPath.hpp"
#include "game/track/PathPoint.hpp"

using Platform::Vector2;
using Platform::Vector3;
using SKV::LevelPath;
using SKV::PathPoint;
using Placement = SKV::NetworkedShip::RacePlacement;

namespace {

TEST(PathPointNeighbours, TheBestAlignedNeighbourWinsAndBoostShortcutsOnlyWhenAllowed) {
  PathPoint node, ahead, left, shortcutBack, shortcutSide;
  ahead.position = Vector3(100, 0, 0);
  left.position = Vector3(0, 100, 0);
  shortcutBack.position = Vector3(-100, 0, 0);
  shortcutBack.isABoostNode = true;
  shortcutSide.position = Vector3(0, -100, 0);
  shortcutSide.isABoostNode = true;
  node.neighbours = {&ahead, &left, &shortcutBack};
  // The length of the direction does not matter.
  EXPECT_EQ(node.GetNeighbourInDirection(Vector3(50, 10, 0), false), &ahead);
  EXPECT_EQ(node.GetNeighbourInDirection(Vector3(0.1f, 0.9f, 0), false), &left);
  // A shortcut pointing backwards is still taken when boosting is allowed.
  EXPECT_EQ(node.GetNeighbourInDirection(Vector3(1, 0, 0), true), &shortcutBack);

  node.neighbours = {&shortcutBack, &shortcutSide};
  EXPECT_EQ(node.GetNeighbourInDirection(Vector3(1, 0, 0), false), nullptr);
  EXPECT_EQ(node.GetNeighbourInDirection(Vector3(1, 0, 0), true), &shortcutSide) << "the last shortcut";

  node.neighbours.clear();
  EXPECT_EQ(node.GetNeighbourInDirection(Vector3(1, 0, 0), true), nullptr);
}

// A loop of four nodes 100 apart along x; the last is the final node, whose neighbour is the
// starting node.
class PlacementWalk : public ::testing::Test {
 protected:
  PlacementWalk() {
    path->points.resize(4);
    for (int i = 0; i < 4; ++i) {
      path->points[i].position = Vector3(100.0f * static_cast<float>(i), 0, 0);
      path->points[i].lapDistance = 100.0f * static_cast<float>(i);
    }
    for (int i = 0; i < 4; ++i) path->points[i].neighbours = {&path->points[(i + 1) % 4]};
    path->points[0].startingNode = true;
    path->points[3].FinalNode = true;
    path->points[0].neighbours.push_back(&path->points[3]);  // two-way over the line
    path->pathLength = 400.0f;
    placement.SetPath(path, Vector3(0, 0, 0));
  }
  const PathPoint& Node(int i) const { return path->points[i]; }

  std::shared_ptr<LevelPath> path = std::make_shared<LevelPath>();
  Placement placement;
};

TEST_F(PlacementWalk, ItStepsAtMostOneNodeAFrameTowardThePosition) {
  path->points[0].neighbours.pop_back();  // forward only
  ASSERT_EQ(placement.node, &Node(0));
  placement.Update(Vector3(290, 0, 0), Vector2(1, 0), placement.lap, 3.5f);
  EXPECT_EQ(placement.node, &Node(1));
  EXPECT_FLOAT_EQ(placement.raceTime, 3.5f);
  placement.Update(Vector3(290, 0, 0), Vector2(1, 0), placement.lap, -1.0f);
  EXPECT_EQ(placement.node, &Node(2));
  EXPECT_FLOAT_EQ(placement.raceTime, 3.5f) << "a time of -1 leaves the clock alone";
  placement.Update(Vector3(290, 0, 0), Vector2(1, 0), placement.lap, -1.0f);
  EXPECT_EQ(placement.node, &Node(3));
  // However close the start is, the final node does not hand over to it.
  placement.Update(Vector3(1, 0, 0), Vector2(1, 0), placement.lap, -1.0f);
  EXPECT_EQ(placement.node, &Node(3));
}

TEST_F(PlacementWalk, ReversingOverTheLineCountsBackwardsAndLapChangesMoveOnlyForward) {
  placement.Update(Vector3(290, 0, 0), Vector2(-1, 0), placement.lap, -1.0f);
  EXPECT_EQ(placement.node, &Node(3));
  EXPECT_EQ(placement.backwards, 1);

  const int lap = placement.lap;
  placement.Update(Vector3(290, 0, 0), Vector2(1, 0), lap + 1, -1.0f);
  EXPECT_EQ(placement.node, &Node(0)) << "a higher lap jumps to the first node";
  EXPECT_EQ(placement.lap, lap + 1);
  placement.Update(Vector3(110, 0, 0), Vector2(1, 0), lap + 1, -1.0f);
  EXPECT_EQ(placement.node, &Node(1));
  placement.Update(Vector3(110, 0, 0), Vector2(1, 0), lap, -1.0f);
  EXPECT_EQ(placement.node, &Node(1)) << "a lower lap is only stored";
  EXPECT_EQ(placement.lap, lap);
}

TEST(PlacementWalkWithoutPath, OnlyTheClockMoves) {
  Placement placement;
  placement.Update(Vector3(5, 0, 0), Vector2(1, 0), 3, 2.0f);
  EXPECT_EQ(placement.node, nullptr);
  EXPECT_FLOAT_EQ(placement.raceTime, 2.0f);
  EXPECT_EQ(placement.lap, 0);
}

}  // namespace
