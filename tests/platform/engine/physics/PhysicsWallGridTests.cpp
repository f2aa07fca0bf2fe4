// Rays against static upright walls go through the world's wall grid; with the grid off they
// go through the broad phase and each wall's own tree. Both must give the same hit.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/MathTestSupport.hpp"
#include "platform/engine/PhysicsTestSupport.hpp"
#include "platform/engine/physics/world/PhysicsWallPath.hpp"

using namespace Platform;
using namespace PhysicsTests;

namespace {

class WallGrid : public EngineTests::EngineTest {
 protected:
  PhysicsWorld& world() { return PhysicsWorld::Of(*engine); }
};

struct Answer {
  bool hit = false;
  RaycastHit first;
  std::vector<RaycastHit> all;  // the buffered ray's, sorted by collider
};

Answer Cast(Vector3 origin, Vector3 direction, float distance, int mask, QueryTriggerInteraction triggers) {
  Answer answer;
  answer.hit = Physics::Raycast(origin, direction, answer.first, distance, mask, triggers);
  std::array<RaycastHit, 8> buffer;
  const int count = Physics::RaycastNonAlloc(origin, direction, buffer, distance, mask, triggers);
  answer.all.assign(buffer.begin(), buffer.begin() + count);
  std::sort(answer.all.begin(), answer.all.end(),
            [](const RaycastHit& a, const RaycastHit& b) { return a.collider.Get() < b.collider.Get(); });
  return answer;
}

// Exactly the same: the grid solves each crossing with the wall's own arithmetic.
void ExpectSameHit(const RaycastHit& grid, const RaycastHit& general, const std::string& what) {
  EXPECT_EQ(grid.collider.Get(), general.collider.Get()) << what;
  EXPECT_EQ(grid.distance, general.distance) << what;
  EXPECT_EQ(grid.point, general.point) << what;
  EXPECT_EQ(grid.normal, general.normal) << what;
  EXPECT_EQ(grid.triangleIndex, general.triangleIndex) << what;
}

void ExpectSame(const Answer& grid, const Answer& general, const std::string& what) {
  ASSERT_EQ(grid.hit, general.hit) << what;
  if (grid.hit) ExpectSameHit(grid.first, general.first, what);
  ASSERT_EQ(grid.all.size(), general.all.size()) << what;
  for (std::size_t i = 0; i < grid.all.size(); ++i) ExpectSameHit(grid.all[i], general.all[i], what);
}

struct EdgeCase {
  const char* name;
  Vector3 origin, direction;
  float distance;
  int mask;
  QueryTriggerInteraction triggers;
  const char* expected;  // the collider hit first, or null for none
  float expectedDistance;  // negative: any distance
};

// With the grid switched off, every case must give the grid's answer and the expected hit.
void ExpectGeneralPathAgrees(std::span<const EdgeCase> cases, const std::vector<Answer>& viaGrid) {
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const EdgeCase& c = cases[i];
    const Answer general = Cast(c.origin, c.direction, c.distance, c.mask, c.triggers);
    ExpectSame(viaGrid[i], general, c.name);
    ASSERT_EQ(general.hit, c.expected != nullptr) << c.name;
    if (!c.expected) continue;
    EXPECT_EQ(general.first.collider->GetName(), c.expected) << c.name;
    if (c.expectedDistance >= 0) {
      EXPECT_NEAR(general.first.distance, c.expectedDistance, 1e-4f) << c.name;
    }
  }
}

// Uniform draws from a seeded engine, the same on every standard library.
struct Uniform {
  std::mt19937 random;
  float operator()(float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(random() % 1000003u) / 1000003.0f;
  }
};

struct RandomRay {
  Vector3 origin, direction;
  float distance = 0;
  int mask = ~0;
  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
};

std::vector<Answer> CastAll(const std::vector<RandomRay>& rays) {
  std::vector<Answer> answers;
  for (const RandomRay& q : rays) answers.push_back(Cast(q.origin, q.direction, q.distance, q.mask, q.triggers));
  return answers;
}

// With the grid switched off, every ray must give the grid's answer. Returns how many hit.
int ExpectGeneralPathAgrees(const std::vector<RandomRay>& rays, const std::vector<Answer>& viaGrid) {
  const std::vector<Answer> general = CastAll(rays);
  int hits = 0;
  for (std::size_t i = 0; i < rays.size(); ++i) {
    ExpectSame(viaGrid[i], general[i], "ray " + std::to_string(i));
    hits += general[i].hit;
  }
  return hits;
}

TEST_F(WallGrid, EdgeCasesGiveTheGeneralPathsHits) {
  // An open corner wall on layer 8, a turned and scaled one on layer 9, a trigger wall, and a
  // box on layer 10 behind the corner.
  MakeWall("Corner", {{0, 0}, {10, 0}, {10, 10}}, 4, false).gameObject().SetLayer(8);
  GameObject& turned = GameObject::Create("Turned");
  turned.transform().SetPositionAndRotation({-20, 0, 20}, Quaternion::Euler(0, 30, 0));
  turned.transform().SetLocalScale({2, 1, 2});
  turned.SetLayer(9);
  turned.AddComponent<MeshCollider>().SetSharedMesh(
      std::make_shared<Mesh>(Mesh::ExtrudePolyline(std::vector<Vector2>{{-4, 0}, {0, 3}, {4, 0}}, 2, false)));
  MakeWall("Gate", {{-10, -10}, {-10, 10}}, 4, false).SetIsTrigger(true);
  MakeBox("Crate", {15, 1, 5}, {2, 2, 2}).gameObject().SetLayer(10);
  const int all = ~0;
  const float inf = std::numeric_limits<float>::infinity();
  const EdgeCase cases[] = {
      {"square on", {5, 1, -5}, {0, 0, 1}, 100, all, QueryTriggerInteraction::UseGlobal, "Corner", 5},
      {"along a segment meets the next at its end", {-5, 1, 0}, {1, 0, 0}, 100, all,
       QueryTriggerInteraction::UseGlobal, "Corner", 15},
      {"through a shared end point", {13, 1, -3}, {-1, 0, 1}, 100, all, QueryTriggerInteraction::UseGlobal,
       "Corner", 3 * std::sqrt(2.0f)},
      {"through an open end point", {-3, 1, -3}, {1, 0, 1}, 100, all, QueryTriggerInteraction::UseGlobal, "Corner",
       3 * std::sqrt(2.0f)},
      // A ray of no length reaches no box: the broad phase wants it to end beyond the box's start.
      {"zero length on the wall", {5, 1, 0}, {0, 0, 1}, 0, all, QueryTriggerInteraction::UseGlobal, nullptr, 0},
      {"next to no length from the wall into its box", {10, 1, 5}, {-1, 0, 0}, 1e-6f, all,
       QueryTriggerInteraction::UseGlobal, "Corner", 0},
      {"zero length off the wall", {5, 1, -1}, {0, 0, 1}, 0, all, QueryTriggerInteraction::UseGlobal, nullptr, 0},
      {"starting on the wall into its box", {5, 1, 0}, {0, 0, 1}, 100, all, QueryTriggerInteraction::UseGlobal,
       "Corner", 0},
      // On the face of the wall's box, leaving it: the broad phase's box test passes it by.
      {"starting on the wall out of its box", {5, 1, 0}, {0, 0, -1}, 100, all,
       QueryTriggerInteraction::UseGlobal, nullptr, 0},
      {"ending on the wall at its box", {5, 1, -5}, {0, 0, 1}, 5, all, QueryTriggerInteraction::UseGlobal, nullptr,
       0},
      {"short of the wall", {5, 1, -5}, {0, 0, 1}, 4.99f, all, QueryTriggerInteraction::UseGlobal, nullptr, 0},
      {"above the wall", {5, 4.5f, -5}, {0, 0, 1}, 100, all, QueryTriggerInteraction::UseGlobal, nullptr, 0},
      {"slanted down into its height", {5, 6, -5}, {0, -0.5f, 1}, 100, all, QueryTriggerInteraction::UseGlobal,
       "Corner", 5 * std::sqrt(1.25f)},
      {"straight down beside it", {5, 3, 0}, {0, -1, 0}, 100, all, QueryTriggerInteraction::UseGlobal, nullptr, 0},
      {"infinitely long", {5, 1, -500}, {0, 0, 1}, inf, all, QueryTriggerInteraction::UseGlobal, "Corner", 500},
      {"the mask leaves the corner out for the crate", {5, 1, 5}, {1, 0, 0}, 100, 1 << 10,
       QueryTriggerInteraction::UseGlobal, "Crate", 9},
      {"the corner before the crate", {5, 1, 5}, {1, 0, 0}, 100, all, QueryTriggerInteraction::UseGlobal, "Corner",
       5},
      {"a mask of nothing", {5, 1, -5}, {0, 0, 1}, 100, 0, QueryTriggerInteraction::UseGlobal, nullptr, 0},
      {"a trigger wall skipped", {-20, 1, 0}, {1, 0, 0}, 15, all, QueryTriggerInteraction::UseGlobal, nullptr, 0},
      {"a trigger wall asked for", {-20, 1, 0}, {1, 0, 0}, 15, all, QueryTriggerInteraction::Collide, "Gate", 10},
      {"the turned, scaled wall", {-20, 1, 10}, {0, 0, 1}, 100, 1 << 9, QueryTriggerInteraction::UseGlobal,
       "Turned", -1},
  };
  ASSERT_EQ(world().rayGridWallCount(), 3u) << "the three walls are static";
  std::vector<Answer> viaGrid;
  for (const EdgeCase& c : cases) viaGrid.push_back(Cast(c.origin, c.direction, c.distance, c.mask, c.triggers));
  world().SetRayGridEnabled(false);
  ASSERT_EQ(world().rayGridWallCount(), 0u);
  ExpectGeneralPathAgrees(cases, viaGrid);
  if (HasFatalFailure()) return;
}

TEST_F(WallGrid, AWallThatMovesOrChangesLeavesTheGridAndIsStillHit) {
  MeshCollider& moving = MakeWall("Moving", {{-5, 0}, {5, 0}}, 3, false);
  MeshCollider& fixed = MakeWall("Fixed", {{-5, 20}, {5, 20}}, 3, false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1, -10}, {0, 0, 1}, hit, 100));
  EXPECT_EQ(hit.collider.Get(), &moving);
  EXPECT_EQ(PhysicsWorld::Of(*engine).rayGridWallCount(), 2u);

  moving.transform().SetPosition({0, 0, 30});
  Tick();
  ASSERT_TRUE(Physics::Raycast({0, 1, -10}, {0, 0, 1}, hit, 100));
  EXPECT_EQ(hit.collider.Get(), &fixed) << "the moved wall is now behind the other";
  EXPECT_FLOAT_EQ(hit.distance, 30.0f);
  EXPECT_EQ(PhysicsWorld::Of(*engine).rayGridWallCount(), 1u) << "a wall that moved is a mover from now on";
  ASSERT_TRUE(Physics::Raycast({0, 1, 25}, {0, 0, 1}, hit, 100));
  EXPECT_EQ(hit.collider.Get(), &moving);

  fixed.SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 1, 10}, {0, 0, 1}, hit, 15)) << "a disabled wall leaves the grid";
  fixed.SetEnabled(true);
  ASSERT_TRUE(Physics::Raycast({0, 1, 10}, {0, 0, 1}, hit, 15));
  EXPECT_EQ(hit.collider.Get(), &fixed);

  fixed.gameObject().SetLayer(3);
  EXPECT_FALSE(Physics::Raycast({0, 1, 10}, {0, 0, 1}, hit, 15, 1 << 0)) << "the layer is read at the query";
  EXPECT_TRUE(Physics::Raycast({0, 1, 10}, {0, 0, 1}, hit, 15, 1 << 3));
}

// Walls of many short segments, as the tracks have, against random rays of every kind.
TEST_F(WallGrid, RandomRaysAgreeWithTheGeneralPath) {
  std::vector<Vector2> outer, inner, zigzag;
  for (int i = 0; i < 600; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 600.0f;
    outer.push_back({120 * std::cos(a), 60 * std::sin(a) + 3 * std::sin(9 * a)});
    inner.push_back({80 * std::cos(a), 25 * std::sin(a)});
  }
  for (int i = 0; i < 40; ++i) zigzag.push_back({-30.0f + 1.5f * i, i % 2 ? 40.0f : 38.0f});
  MakeWall("Outer", outer, 10, true, {0, -3, 0});
  MakeWall("Inner", inner, 10, true, {0, -3, 0});
  MakeWall("Zigzag", zigzag, 2, false, {5, 0, -3}, Quaternion::Euler(0, 10, 0));
  MakeBox("Crate", {0, 1, 45}, {4, 4, 4});
  MakeBox("Zone", {50, 1, 0}, {10, 6, 10}).SetIsTrigger(true);

  Uniform uniform{std::mt19937(7)};
  std::vector<RandomRay> queries;
  for (int i = 0; i < 1500; ++i) {
    const float a = uniform(0, 6.2831853f);
    RandomRay q;
    q.origin = {uniform(-140, 140), uniform(-5, 9), uniform(-75, 75)};
    q.direction = {std::cos(a), i % 3 == 0 ? uniform(-0.6f, 0.6f) : 0.0f, std::sin(a)};
    q.distance = i % 5 == 0 ? std::numeric_limits<float>::infinity() : i % 2 ? uniform(0, 12) : uniform(0, 300);
    q.mask = i % 7 == 0 ? 1 : ~0;
    q.triggers = i % 4 == 0 ? QueryTriggerInteraction::Collide : QueryTriggerInteraction::UseGlobal;
    queries.push_back(q);
  }
  ASSERT_EQ(PhysicsWorld::Of(*engine).rayGridWallCount(), 3u);
  const std::vector<Answer> viaGrid = CastAll(queries);
  PhysicsWorld::Of(*engine).SetRayGridEnabled(false);
  const int hits = ExpectGeneralPathAgrees(queries, viaGrid);
  EXPECT_GT(hits, 300);
}

// A track's walls are many short segments, and a ship's buffer and thrusting lines are a
// segment or two long: such rays lie in one grid cell or two, which are tried whole instead
// of walked. Against the general path, on the cases where the two could part.
TEST_F(WallGrid, ShortRaysNearTrackWallsAgreeWithTheGeneralPath) {
  // A straight wall of unit segments on whole coordinates (layer 8), a curved corridor of
  // short segments around it (layer 9) and a trigger wall across one end.
  std::vector<Vector2> straight, outer, inner;
  for (int i = 0; i <= 20; ++i) straight.push_back({static_cast<float>(i), 0.0f});
  for (int i = 0; i < 160; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 160.0f;
    outer.push_back({10 + 24 * std::cos(a), 18 * std::sin(a)});
    inner.push_back({10 + 17 * std::cos(a), 11 * std::sin(a) + 0.5f * std::sin(7 * a)});
  }
  MakeWall("Straight", straight, 4, false).gameObject().SetLayer(8);
  MakeWall("Outer", outer, 4, true).gameObject().SetLayer(9);
  MakeWall("Inner", inner, 4, true).gameObject().SetLayer(9);
  MakeWall("Gate", {{-3, -2}, {-3, 2}}, 4, false).SetIsTrigger(true);
  const int all = ~0;
  const auto global = QueryTriggerInteraction::UseGlobal;
  const float diagonal = std::sqrt(0.5f);
  const EdgeCase cases[] = {
      {"square on", {5.5f, 1, -1}, {0, 0, 1}, 2, all, global, "Straight", 1},
      {"through a shared end point", {4, 1, -1}, {1, 0, 1}, 2, all, global, "Straight", std::sqrt(2.0f)},
      {"along a segment to the next one's end", {2.25f, 1, 0}, {1, 0, 0}, 1.5f, all, global, nullptr, 0},
      {"parallel, half a unit off", {2, 1, 0.5f}, {1, 0, 0}, 3, all, global, nullptr, 0},
      // The straight wall's box has no depth: a ray from its face leaves the box at once.
      {"starting on the wall", {6.5f, 1, 0}, {0, 0, 1}, 1, all, global, nullptr, 0},
      {"starting on a vertex", {7, 1, 0}, {diagonal, 0, diagonal}, 1, all, global, nullptr, 0},
      {"starting on the wall, slanted down", {6.5f, 1, 0}, {0, -0.5f, 1}, 1, all, global, nullptr, 0},
      {"ending on the wall", {8.5f, 1, -1}, {0, 0, 1}, 1, all, global, nullptr, 0},
      {"just reaching the wall", {8.5f, 1, -1}, {0, 0, 1}, 1.0001f, all, global, "Straight", 1},
      {"zero length on the wall", {9.5f, 1, 0}, {0, 0, 1}, 0, all, global, nullptr, 0},
      {"zero length off the wall", {9.5f, 1, -0.5f}, {1, 0, 0}, 0, all, global, nullptr, 0},
      {"a mask of nothing", {5.5f, 1, -1}, {0, 0, 1}, 2, 0, global, nullptr, 0},
      {"a mask of the other walls only", {5.5f, 1, -1}, {0, 0, 1}, 2, 1 << 9, global, nullptr, 0},
      {"the trigger skipped", {-4, 1, 0}, {1, 0, 0}, 2, all, global, nullptr, 0},
      {"the trigger asked for", {-4, 1, 0}, {1, 0, 0}, 2, all, QueryTriggerInteraction::Collide, "Gate", 1},
      {"over the top", {5.5f, 4.5f, -1}, {0, 0, 1}, 2, all, global, nullptr, 0},
  };
  ASSERT_EQ(world().rayGridWallCount(), 4u);
  std::vector<Answer> viaGrid;
  for (const EdgeCase& c : cases) viaGrid.push_back(Cast(c.origin, c.direction, c.distance, c.mask, c.triggers));

  // Random short rays near the walls: from near a vertex or right on one, along a segment
  // or anywhere, level or slanted, of no length to three units.
  Uniform uniform{std::mt19937(11)};
  const std::vector<Vector2>* polylines[] = {&straight, &outer, &inner};
  std::vector<RandomRay> queries;
  for (int i = 0; i < 4000; ++i) {
    const std::vector<Vector2>& line = *polylines[i % 3];
    const std::size_t at = uniform.random() % (line.size() - 1);
    const Vector2 p = line[at], next = line[at + 1];
    RandomRay q;
    const bool onVertex = i % 11 == 0;
    q.origin = {p.x + (onVertex ? 0 : uniform(-1, 1)), uniform(-1, 5), p.y + (onVertex ? 0 : uniform(-1, 1))};
    const float a = uniform(0, 6.2831853f);
    if (i % 7 == 0)
      q.direction = {next.x - p.x, 0, next.y - p.y};
    else if (i % 13 == 0)
      q.direction = {static_cast<float>(i % 2), 0, static_cast<float>(1 - i % 2)};
    else
      q.direction = {std::cos(a), i % 4 == 0 ? uniform(-0.5f, 0.5f) : 0.0f, std::sin(a)};
    q.distance = i % 17 == 0 ? 0.0f : uniform(0, 3);
    const int masks[] = {all, 1 << 8, 1 << 9, 0};
    q.mask = masks[i % 19 == 0 ? 3 : (i / 3) % 3];
    queries.push_back(q);
  }
  const std::vector<Answer> randomViaGrid = CastAll(queries);

  world().SetRayGridEnabled(false);
  ASSERT_EQ(world().rayGridWallCount(), 0u);
  ExpectGeneralPathAgrees(cases, viaGrid);
  if (HasFatalFailure()) return;
  EXPECT_GT(ExpectGeneralPathAgrees(queries, randomViaGrid), 400);
}

// A ship off the track casts from beyond every wall: a ray wholly beyond one side of the
// walls' area is answered without a walk, one that comes back across the side is walked.
TEST_F(WallGrid, RaysFromBeyondTheWallsAgreeWithTheGeneralPath) {
  // A box of walls from -10 to 10 on both axes, the east side one long segment.
  MakeWall("Ring", {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}, 4, true);
  MakeWall("Spur", {{-10, 0}, {-4, 0}}, 4, false);
  const int all = ~0;
  const auto global = QueryTriggerInteraction::UseGlobal;
  const float inf = std::numeric_limits<float>::infinity();
  const EdgeCase cases[] = {
      {"east, pointing away", {30, 1, 0}, {1, 0, 0}, 5, all, global, nullptr, 0},
      {"east, pointing in, short of the wall", {30, 1, 0}, {-1, 0, 0}, 19.99f, all, global, nullptr, 0},
      {"east, pointing in, reaching the wall", {30, 1, 0}, {-1, 0, 0}, 20.01f, all, global, "Ring", 20},
      {"east, pointing in, no end", {30, 1, 0}, {-1, 0, 0}, inf, all, global, "Ring", 20},
      {"west, along the side", {-11, 1, -30}, {0, 0, 1}, 60, all, global, nullptr, 0},
      {"north, pointing away, no end", {0, 1, 30}, {0, 0, 1}, inf, all, global, nullptr, 0},
      {"north-east, slanting past the corner", {12, 1, 30}, {0.1f, 0, -1}, 60, all, global, nullptr, 0},
      {"south, into the ring and the spur", {-6, 1, -30}, {0, 0, 1}, 40, all, global, "Ring", 20},
      {"south, straight down", {0, 5, -30}, {0, -1, 0}, 10, all, global, nullptr, 0},
  };
  ASSERT_EQ(world().rayGridWallCount(), 2u);
  std::vector<Answer> viaGrid;
  for (const EdgeCase& c : cases) viaGrid.push_back(Cast(c.origin, c.direction, c.distance, c.mask, c.triggers));

  // Random rays from a band around the walls, out to 15 units beyond them, most of them
  // short, some long enough to come back across.
  Uniform uniform{std::mt19937(13)};
  std::vector<RandomRay> queries;
  for (int i = 0; i < 3000; ++i) {
    const float side = uniform(10.0f, 25.0f) * (i % 2 ? 1.0f : -1.0f);
    const float along = uniform(-25, 25);
    const Vector3 origin = i % 4 < 2 ? Vector3(side, 1, along) : Vector3(along, 1, side);
    const float a = uniform(0, 6.2831853f);
    queries.push_back({origin, {std::cos(a), 0, std::sin(a)}, i % 3 == 0 ? uniform(0, 40) : uniform(0, 5), all, global});
  }
  const std::vector<Answer> randomViaGrid = CastAll(queries);

  world().SetRayGridEnabled(false);
  ExpectGeneralPathAgrees(cases, viaGrid);
  if (HasFatalFailure()) return;
  EXPECT_GT(ExpectGeneralPathAgrees(queries, randomViaGrid), 150);
}

// A short ray skips a segment whose box (with the binning margin) its track misses. The
// cases where that could differ from the general path: rays that end right on a segment or
// on a vertex, or a hair short of or past one, along the axes (a box of no depth) and
// slanted, near the origin and far from it, where floats are coarse.
TEST_F(WallGrid, ShortRaysEndingAtASegmentAgreeWithTheGeneralPath) {
  std::vector<Vector2> level, curve;
  for (int i = 0; i <= 30; ++i) level.push_back({static_cast<float>(i), 0.0f});
  for (int i = 0; i <= 200; ++i) {
    const float a = 3.1415927f * static_cast<float>(i) / 200.0f;
    curve.push_back({40 * std::cos(a), 30 * std::sin(a)});
  }
  MakeWall("Level", level, 4, false);
  MakeWall("Far", level, 4, false, {3000, 0, -2500});
  GameObject& turned = GameObject::Create("Curve");
  turned.transform().SetPositionAndRotation({3100, 0, 2900}, Quaternion::Euler(0, 17, 0));
  turned.transform().SetLocalScale({1.5f, 1, 1.5f});
  turned.AddComponent<MeshCollider>().SetSharedMesh(
      std::make_shared<Mesh>(Mesh::ExtrudePolyline(curve, 4, false)));
  ASSERT_EQ(world().rayGridWallCount(), 3u);
  const Vector3 offsets[] = {{0, 0, 0}, {3000, 0, -2500}};

  Uniform uniform{std::mt19937(17)};
  std::vector<RandomRay> queries;
  for (int i = 0; i < 6000; ++i) {
    // A point on a segment of the level walls or, through its transform, of the curve.
    Vector3 target;
    const float s = i % 5 == 0 ? 0.0f : i % 5 == 1 ? 1.0f : uniform(0, 1);
    if (i % 3 < 2) {
      const std::size_t at = uniform.random() % (level.size() - 1);
      const Vector2 p = level[at] + (level[at + 1] - level[at]) * s;
      target = offsets[i % 2] + Vector3(p.x, 0, p.y);
    } else {
      const std::size_t at = uniform.random() % (curve.size() - 1);
      const Vector2 p = curve[at] + (curve[at + 1] - curve[at]) * s;
      target = Quaternion::Euler(0, 17, 0) * Vector3(1.5f * p.x, 0, 1.5f * p.y) + Vector3(3100, 0, 2900);
    }
    target.y = uniform(0.5f, 3.5f);
    const float a = uniform(0, 6.2831853f);
    RandomRay q;
    if (i % 4 == 0)
      q.direction = {i % 8 ? 0.0f : 1.0f, 0, i % 8 ? 1.0f : 0.0f};
    else
      q.direction = {std::cos(a), 0, std::sin(a)};
    if (i % 4 == 1) q.direction *= -1.0f;
    const float length = i % 9 == 0 ? 0.0f : uniform(0, 3);
    // Off the point across or along the segment, by nothing, a hair, or the margin's size.
    const float hairs[] = {0.0f, 1e-6f, -1e-6f, 1e-4f, -1e-4f, 1e-3f, -1e-3f};
    const float hair = hairs[(i / 3) % 7];
    q.origin = target - q.direction * length + (i % 2 ? Vector3(hair, 0, 0) : Vector3(0, 0, hair));
    q.distance = i % 6 == 0 ? std::nextafter(length, 10.0f) : length;
    queries.push_back(q);
  }
  const std::vector<Answer> viaGrid = CastAll(queries);
  world().SetRayGridEnabled(false);
  EXPECT_GT(ExpectGeneralPathAgrees(queries, viaGrid), 1500);
}

// Walls are told apart by a bit each while a query runs; a scene with more walls than bits
// takes another way. Either way a ray crossing many walls finds the nearest and, buffered,
// one hit per wall in the order the walls were made.
TEST_F(WallGrid, RaysAcrossManyWallsAgreeWithTheGeneralPath) {
  struct Case {
    int walls;
    std::uint32_t seed;
  };
  for (const Case& c : {Case{40, 5}, Case{64, 6}, Case{65, 7}, Case{150, 8}}) {
    SCOPED_TRACE("walls " + std::to_string(c.walls));
    std::vector<Collider*> made;
    for (int i = 0; i < c.walls; ++i) {
      // Upright fences a unit apart along x, some pairs overlapping, every fifth one crooked.
      const float x = static_cast<float>(i) + (i % 7 == 3 ? 0.37f : 0.0f);
      const std::vector<Vector2> fence =
          i % 5 == 0 ? std::vector<Vector2>{{x, -3}, {x + 0.4f, 0}, {x, 3}} : std::vector<Vector2>{{x, -3}, {x, 3}};
      made.push_back(&MakeWall("Fence" + std::to_string(i), fence, 4, false));
    }
    ASSERT_EQ(world().rayGridWallCount(), static_cast<std::size_t>(c.walls));
    Uniform uniform{std::mt19937(c.seed)};
    struct Query {
      Vector3 origin, direction;
      float distance;
    };
    struct Result {
      bool hit = false;
      RaycastHit first;
      std::vector<RaycastHit> all;  // in buffer order
    };
    std::array<RaycastHit, 200> buffer;
    auto cast = [&](const Query& q) {
      Result r;
      r.hit = Physics::Raycast(q.origin, q.direction, r.first, q.distance);
      const int count = Physics::RaycastNonAlloc(q.origin, q.direction, buffer, q.distance);
      r.all.assign(buffer.begin(), buffer.begin() + count);
      return r;
    };
    std::vector<Query> queries;
    for (int i = 0; i < 300; ++i) {
      const float a = i % 4 == 0 ? uniform(0, 6.2831853f) : uniform(-0.3f, 0.3f) + (i % 2 ? 3.1415927f : 0.0f);
      queries.push_back({{uniform(-5, c.walls + 5.0f), uniform(0, 3), uniform(-2.5f, 2.5f)},
                         {std::cos(a), 0, std::sin(a)},
                         uniform(0, c.walls + 10.0f)});
    }
    std::vector<Result> viaGrid;
    for (const Query& q : queries) viaGrid.push_back(cast(q));
    world().SetRayGridEnabled(false);
    ASSERT_EQ(world().rayGridWallCount(), 0u);
    int crossedMany = 0;
    for (std::size_t i = 0; i < queries.size(); ++i) {
      const std::string what = "ray " + std::to_string(i);
      const Result general = cast(queries[i]);
      const Result& grid = viaGrid[i];
      ASSERT_EQ(grid.hit, general.hit) << what;
      if (grid.hit) ExpectSameHit(grid.first, general.first, what);
      ASSERT_EQ(grid.all.size(), general.all.size()) << what;
      crossedMany += grid.all.size() > 10;
      // The grid's buffer is in the order the walls were made.
      std::size_t previous = 0;
      for (std::size_t k = 0; k < grid.all.size(); ++k) {
        const std::size_t at = static_cast<std::size_t>(
            std::find(made.begin(), made.end(), grid.all[k].collider.Get()) - made.begin());
        ASSERT_LT(at, made.size()) << what;
        if (k > 0) {
          EXPECT_GT(at, previous) << what;
        }
        previous = at;
      }
      auto byCollider = [](std::vector<RaycastHit> hits) {
        std::sort(hits.begin(), hits.end(),
                  [](const RaycastHit& a, const RaycastHit& b) { return a.collider.Get() < b.collider.Get(); });
        return hits;
      };
      const std::vector<RaycastHit> a = byCollider(grid.all), b = byCollider(general.all);
      for (std::size_t k = 0; k < a.size(); ++k) ExpectSameHit(a[k], b[k], what);
    }
    EXPECT_GT(crossedMany, 20);
    for (Collider* collider : made) Object::DestroyImmediate(&collider->gameObject());
    world().SetRayGridEnabled(true);
  }
}

}  // namespace

namespace {

// A ship's sweeps against a wall of many short segments: the profile's grid names the
// segments to try, the tree is the reference; both must give the same contact.
TEST(WallProfileGrid, SweepsAgreeWithTheTree) {
  std::vector<Vector2> points;
  for (int i = 0; i < 800; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 800.0f;
    points.push_back({150 * std::cos(a) + 4 * std::cos(13 * a), 70 * std::sin(a)});
  }
  const WallProfile profile(points, true, 10);
  Uniform uniform{std::mt19937(3)};
  int contacts = 0, atStart = 0;
  for (int i = 0; i < 4000; ++i) {
    // Near the wall mostly, some far from it; short moves as a frame's, some long ones that
    // the grid leaves to the tree, some that start touching the wall.
    const float a = uniform(0, 6.2831853f);
    const float reach = i % 10 == 0 ? uniform(0, 160) : uniform(140, 160);
    const Vector2 start(reach * std::cos(a), reach * 0.47f * std::sin(a));
    const float heading = uniform(0, 6.2831853f), length = i % 9 == 0 ? uniform(20, 300) : uniform(0, 18);
    const Vector2 delta(length * std::cos(heading), length * std::sin(heading));
    const float radius = i % 3 == 0 ? uniform(0.1f, 1.0f) : uniform(1.0f, 4.0f);
    WallSweepHit viaGrid, viaTree;
    const bool gridHit = profile.SweepCircle(start, delta, radius, viaGrid);
    const bool treeHit = profile.SweepCircleInTree(start, delta, radius, viaTree);
    ASSERT_EQ(gridHit, treeHit) << "sweep " << i;
    if (!treeHit) continue;
    ++contacts;
    atStart += viaTree.fraction == 0.0f;
    EXPECT_EQ(viaGrid.fraction, viaTree.fraction) << "sweep " << i;
    EXPECT_EQ(viaGrid.segment, viaTree.segment) << "sweep " << i;
    EXPECT_EQ(viaGrid.normal, viaTree.normal) << "sweep " << i;
    EXPECT_EQ(viaGrid.point, viaTree.point) << "sweep " << i;
  }
  EXPECT_GT(contacts, 1000);
  EXPECT_GT(atStart, 20);
}

}  // namespace
