// The shipped tracks' walls are found by rays through the physics' wall grid; the broad
// phase and each wall's own tree must find exactly the same on random rays over each track.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "ZoneTestSupport.hpp"
#include "game/race/simulation/RaceSimulation.hpp"
#include "game/track/building/TrackAsset.hpp"
#include "game/track/building/TrackBuilder.hpp"
#include "platform/engine/physics/Physics.hpp"
#include "platform/engine/physics/world/PhysicsWorld.hpp"

namespace {

using Platform::Physics;
using Platform::QueryTriggerInteraction;
using Platform::RaycastHit;
using Platform::Vector3;

// The arguments of one ray, kept so that the identical ray can be cast again after the wall grid
// is switched off.
struct Query {
  Vector3 origin, direction;
  float distance;
  int mask;
  QueryTriggerInteraction triggers;
};

// What one ray found: the nearest hit, meaningful when hit is true, and the buffered hits.
struct Answer {
  bool hit = false;
  RaycastHit first;
  std::vector<RaycastHit> all;  // sorted by collider: the buffered ray's order is unspecified
};

// Asks both ray functions the same question, since each has its own result to compare. At most 16
// buffered hits are kept. Sorting by collider address pairs them up between two answers; that
// works because both come from the same world, whose colliders stay put.
Answer Cast(const Query& q) {
  Answer answer;
  answer.hit = Physics::Raycast(q.origin, q.direction, answer.first, q.distance, q.mask, q.triggers);
  std::array<RaycastHit, 16> buffer;
  const int count = Physics::RaycastNonAlloc(q.origin, q.direction, buffer, q.distance, q.mask, q.triggers);
  answer.all.assign(buffer.begin(), buffer.begin() + count);
  std::sort(answer.all.begin(), answer.all.end(),
            [](const RaycastHit& a, const RaycastHit& b) { return a.collider.Get() < b.collider.Get(); });
  return answer;
}

// Compares floats exactly, not within a tolerance: the grid may change how a wall is found, not a
// single bit of the result. EXPECT lets a failing ray show all its differing fields.
void ExpectSameHit(const RaycastHit& grid, const RaycastHit& general, const std::string& what) {
  EXPECT_EQ(grid.collider.Get(), general.collider.Get()) << what;
  EXPECT_EQ(grid.distance, general.distance) << what;
  EXPECT_EQ(grid.point, general.point) << what;
  EXPECT_EQ(grid.normal, general.normal) << what;
  EXPECT_EQ(grid.triangleIndex, general.triangleIndex) << what;
}

class TrackRays : public ZoneTests::EngineFixture {};

TEST_F(TrackRays, TheWallGridFindsWhatTheGeneralPathFindsOnEveryTrack) {
  for (const char* name : {"oval", "circuit", "sbends", "narrows"}) {
    // A fresh engine for each track, so the wall count below covers this track's walls alone.
    engine = std::make_unique<Platform::Engine>();
    engine->Boot();
    const auto track = SKV::TrackAsset::Load(name);
    ASSERT_TRUE(track) << name;
    SKV::TrackBuilder::Build(*track);
    auto& world = Platform::PhysicsWorld::Of(*engine);
    // If some walls were missing from the grid, the test would partly compare the general path
    // with itself and still pass.
    ASSERT_EQ(world.rayGridWallCount(), track->walls.size()) << name;

    // Ship-like probes (level, short), long and endless rays, slanted ones that enter and
    // leave the walls' height, from anywhere over the track and around it, with the walls'
    // mask, every layer, and triggers (the zones) asked for.
    float lo[2] = {0, 0}, hi[2] = {0, 0};
    // The box starts from the origin, so it always contains it. Axis 1 of a wall point is the
    // world's z.
    for (const auto& wall : track->walls)
      for (const auto& p : wall.points)
        for (int axis = 0; axis < 2; ++axis) lo[axis] = std::min(lo[axis], p[axis]), hi[axis] = std::max(hi[axis], p[axis]);
    // The seed is fixed and the standard defines this generator's output, so a failing ray number
    // can be reproduced.
    std::mt19937 random(11);
    // Scales the raw output by hand, because results of the standard distributions may differ
    // between libraries.
    auto uniform = [&](float a, float b) {
      return a + (b - a) * static_cast<float>(random() % 1000003u) / 1000003.0f;
    };
    const int wallMask = 1 << track->walls.front().layer;
    std::vector<Query> queries;
    for (int i = 0; i < 1500; ++i) {
      const float angle = uniform(0, 6.2831853f);
      Query q;
      // Braces evaluate from left to right, which fixes the order of the random draws; function
      // arguments would not.
      q.origin = {uniform(lo[0] - 20, hi[0] + 20), i % 3 == 0 ? uniform(-8, 12) : 1.0f,
                  uniform(lo[1] - 20, hi[1] + 20)};
      q.direction = {std::cos(angle), i % 3 == 0 ? uniform(-0.5f, 0.5f) : 0.0f, std::sin(angle)};
      // The remainders by 3, 4 and 7 mix the cases. Ray 21 is endless, slanted and on all layers;
      // ray 4 is level, up to 600 long, with the walls' mask and triggers.
      q.distance = i % 7 == 0 ? std::numeric_limits<float>::infinity() : i % 2 ? uniform(0, 15) : uniform(0, 600);
      q.mask = i % 3 == 1 ? wallMask : ~0;
      q.triggers = i % 4 == 0 ? QueryTriggerInteraction::Collide : QueryTriggerInteraction::UseGlobal;
      queries.push_back(q);
    }
    std::vector<Answer> viaGrid;
    // All grid answers are collected before the grid goes off, in the same world.
    for (const Query& q : queries) viaGrid.push_back(Cast(q));
    world.SetRayGridEnabled(false);
    ASSERT_EQ(world.rayGridWallCount(), 0u);
    int hits = 0;
    for (std::size_t i = 0; i < queries.size(); ++i) {
      const Answer general = Cast(queries[i]);
      const std::string what = std::string(name) + " ray " + std::to_string(i);
      ASSERT_EQ(viaGrid[i].hit, general.hit) << what;
      if (general.hit) ExpectSameHit(viaGrid[i].first, general.first, what);
      // Must stop the test on a mismatch, since the loop below indexes both lists by the same k.
      ASSERT_EQ(viaGrid[i].all.size(), general.all.size()) << what;
      for (std::size_t k = 0; k < general.all.size(); ++k) ExpectSameHit(viaGrid[i].all[k], general.all[k], what);
      hits += general.hit;
    }
    // Guards against agreement on nothing: more than 400 of the 1500 rays have to hit.
    EXPECT_GT(hits, 400) << name;
  }
}

// Where every ship is after each frame of a race, with the grid on or off.
std::vector<Vector3> Flight(const char* track, bool grid, int frames) {
  auto engine = std::make_unique<Platform::Engine>();
  engine->Boot();
  // Switched before the race is created, so the whole flight runs under one setting.
  Platform::PhysicsWorld::Of(*engine).SetRayGridEnabled(grid);
  SKV::RaceSimulationSettings settings;
  settings.track = track;
  settings.ships = 8;
  settings.laps = 100;
  std::string error;
  auto race = SKV::RaceSimulation::Create(*engine, settings, &error);
  EXPECT_TRUE(race) << error;
  std::vector<Vector3> positions;
  // ASSERT can't be used in a function that returns a value, so the failure is recorded above and
  // an empty list returned.
  if (!race) return positions;
  for (int frame = 0; frame < frames; ++frame) {
    race->Step();
    // Appended frame by frame in racer order, so with 8 ships index 17 is frame 2, ship 1.
    for (const auto& racer : race->Racers()) positions.push_back(racer.object->transform().position());
  }
  return positions;
}

TEST_F(TrackRays, RacesFlyTheSameWithTheGridOnAndOff) {
  for (const char* name : {"oval", "circuit", "sbends", "narrows"}) {
    const std::vector<Vector3> viaGrid = Flight(name, true, 900);
    const std::vector<Vector3> general = Flight(name, false, 900);
    ASSERT_EQ(viaGrid.size(), general.size()) << name;
    // Exact equality again: a tiny difference in one ray could steer a ship elsewhere in later
    // frames. The first mismatch ends the test and names its frame and ship.
    for (std::size_t i = 0; i < general.size(); ++i)
      ASSERT_EQ(viaGrid[i], general[i]) << name << " frame " << i / 8 << " ship " << i % 8;
  }
}

}  // namespace
