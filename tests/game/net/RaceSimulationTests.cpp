// The offline race the sim program and the benchmarks fly: ships on the start slots, each
// steered by its timetable, laps counted the way the finish line is crossed.

#include <gtest/gtest.h>

#include <cmath>

#include "game/race/ZoneTestSupport.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/net/simulation/RaceSimulation.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/track/building/TrackAsset.hpp"
#include "platform/engine/math/Quaternion.hpp"

namespace {

using SKV::RaceSimulation;
using SKV::RaceSimulationSettings;

class RaceSimulationTest : public ZoneTests::EngineFixture {
 protected:
  std::unique_ptr<RaceSimulation> Race(const std::string& track, int ships, int laps = 2) {
    RaceSimulationSettings settings;
    settings.track = track;
    settings.ships = ships;
    settings.laps = laps;
    std::string error;
    auto race = RaceSimulation::Create(*engine, settings, &error);
    EXPECT_TRUE(race) << error;
    return race;
  }
};

// The length of a lap along the middle of the track: the mean of its two walls' lengths.
float LapLength(const SKV::TrackAsset& track) {
  float total = 0.0f;
  for (const auto& wall : track.walls) {
    const std::size_t n = wall.points.size();
    for (std::size_t i = 0; i < n; ++i) {
      const auto& a = wall.points[i];
      const auto& b = wall.points[(i + 1) % n];
      total += std::hypot(b[0] - a[0], b[1] - a[1]);
    }
  }
  return total / static_cast<float>(track.walls.size());
}

// Two laps on every shipped track. The scripted ships do not steer for the track, so some
// get stuck or turn round; the race still has its winners, and every lap that counts is one
// a ship really flew: no faster than a ship at full charge-zone power could (both boosters
// at twice their top power against drag: sqrt(2 x 2 x 1.1 x 0.06 / 0.0009) = 17.1 units per
// step, 1,027 units per second) and within the race's time.
TEST_F(RaceSimulationTest, EveryTrackHasWinnersAndSaneLapTimes) {
  constexpr float kTopSpeed = 1027.0f;
  constexpr float kLimit = 120.0f;
  int shipContacts = 0;
  for (const char* name : {"oval", "circuit", "sbends", "narrows"}) {
    const auto track = SKV::TrackAsset::Load(name);
    ASSERT_TRUE(track) << name;
    const float fastest = LapLength(*track) / kTopSpeed;
    engine = std::make_unique<Platform::Engine>();
    engine->Boot();
    auto race = Race(name, 8);
    ASSERT_TRUE(race);
    while (!race->AllFinished() && race->RaceTime() < kLimit) race->Step();
    int finished = 0, laps = 0;
    for (const auto& r : race->Racers()) {
      if (r.finishTime >= 0.0f) ++finished;
      shipContacts += r.shipContacts;
      EXPECT_LE(r.lapTimes.size(), 2u) << name;
      for (float t : r.lapTimes) {
        ++laps;
        EXPECT_GE(t, fastest) << name << ": a lap no ship could fly";
        EXPECT_LE(t, race->RaceTime()) << name;
      }
    }
    EXPECT_GE(finished, 1) << name << ": nobody finished in " << kLimit << " s";
    std::printf("[ race ] %-8s %d of 8 finished, %d laps, first finish %.1f s\n", name, finished, laps, [&] {
      float first = -1.0f;
      for (const auto& r : race->Racers())
        if (r.finishTime >= 0.0f && (first < 0.0f || r.finishTime < first)) first = r.finishTime;
      return first;
    }());
  }
  EXPECT_GT(shipContacts, 0) << "eight ships on one track meet now and then";
}

TEST_F(RaceSimulationTest, ShipsStartOnTheSlotsInOrderFacingTheRace) {
  auto race = Race("oval", 3);
  ASSERT_TRUE(race);
  const auto track = SKV::TrackAsset::Load("oval");
  ASSERT_TRUE(track);
  for (std::size_t i = 0; i < 3; ++i) {
    const SKV::Ship& ship = *race->Racers()[i].ship.Get();
    EXPECT_EQ(ship.m_state.pos, track->spawnPoints[i].position) << i;
    EXPECT_NEAR(ship.m_state.rotation.y, track->spawnPoints[i].yaw, 1e-3f) << i;
    EXPECT_TRUE(ship.HasShipStarted());
    EXPECT_EQ(ship.myLapCount, -1);
  }
  race->Run(300);
  for (const auto& r : race->Racers()) {
    EXPECT_EQ(r.ship->myLapCount, 0) << "the grid lies behind the line: crossing it starts lap 0";
    EXPECT_GT(r.wallContacts, 0);
  }
}

TEST_F(RaceSimulationTest, ACrossingTheWrongWayCountsNoLap) {
  auto race = Race("oval", 1);
  ASSERT_TRUE(race);
  SKV::Ship& ship = *race->Racers()[0].ship.Get();
  // Just over the line from the grid, well short of the half lap.
  while (ship.myLapCount < 0 && race->Frame() < 300) race->Step();
  ASSERT_EQ(ship.myLapCount, 0);
  // Just past the line, facing and flying back across it, then round and across it forwards.
  const auto track = SKV::TrackAsset::Load("oval");
  const Platform::Vector3 line = track->finish->center;
  ship.TeleportShipLocally(Platform::Vector3(line.x + 10, 0, line.z), Platform::Quaternion::Euler(0, 270, 0), false);
  ship.m_state.vel = Platform::Vector3(-4, 0, 0);
  race->Run(20);
  EXPECT_LT(ship.m_state.pos.x, line.x - 10) << "it went back across";
  EXPECT_EQ(ship.myLapCount, 0);
  ship.TeleportShipLocally(Platform::Vector3(line.x - 10, 0, line.z), Platform::Quaternion::Euler(0, 90, 0), false);
  ship.m_state.vel = Platform::Vector3(4, 0, 0);
  race->Run(20);
  EXPECT_GT(ship.m_state.pos.x, line.x + 10);
  EXPECT_EQ(ship.myLapCount, 0) << "back over the line without going round is no lap";
}

TEST_F(RaceSimulationTest, WhatCannotRaceSaysWhy) {
  struct Case {
    const char* track;
    int ships;
    const char* reason;
  };
  const Case cases[] = {{"oval", 0, "between 1 and 8 ships"},
                        {"oval", 9, "between 1 and 8 ships"},
                        {"no such track", 2, "tracks/no such track"}};
  for (const Case& c : cases) {
    RaceSimulationSettings settings;
    settings.track = c.track;
    settings.ships = c.ships;
    std::string error;
    EXPECT_FALSE(RaceSimulation::Create(*engine, settings, &error)) << c.track;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
