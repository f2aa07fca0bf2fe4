// Bots on the shipped tracks: the driver alone, on the track's bot lines (or a line down the middle),
// flies two laps in the offline race without getting stuck.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "game/net/simulation/RaceSimulation.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/ZoneTestSupport.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/track/race/GameRules.hpp"
#include "game/track/paths/LevelPath.hpp"
#include "game/track/PathTestSupport.hpp"
#include "game/track/race/RaceManager.hpp"
#include "game/track/bots/ShipFollowPath.hpp"
#include "game/track/building/TrackAsset.hpp"
#include "platform/engine/math/Random.hpp"

namespace {

using Platform::Vector2;
using Platform::Vector3;

// Lets two bots fly two laps on each of four tracks and checks that they pass the nodes of their
// line, finish in time and post no impossible lap. Where a track brings no bot lines, a line is
// built halfway between its two longest closed walls. For that, the nearest point on a wall is
// found by projecting the point onto each edge, held to the edge's ends, and keeping the closest.
// Ground positions are Vector2 values whose y holds the world's z. The lines must be in the race
// rules before the bots choose theirs by index.
Vector2 NearestOnWall(const SKV::TrackWall& wall, Vector2 p) {
  Vector2 best;
  float bestDistance = std::numeric_limits<float>::max();
  const std::size_t n = wall.points.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vector2 a(wall.points[i][0], wall.points[i][1]);
    // The modulo joins the last point back to the first, so the wall is treated as a closed ring.
    const Vector2 b(wall.points[(i + 1) % n][0], wall.points[(i + 1) % n][1]);
    const Vector2 ab = b - a;
    const float len = Vector2::Dot(ab, ab);
    // len is the squared length, which makes t the share of the way along the edge: from (0, 0) to
    // (10, 0), the point (4, 3) gives 40 / 100 = 0.4 and the nearest point (4, 0). The clamp keeps
    // the result on the edge, and two equal points give t = 0 instead of a division by zero.
    const float t = len > 0.0f ? std::clamp(Vector2::Dot(p - a, ab) / len, 0.0f, 1.0f) : 0.0f;
    const Vector2 q = a + ab * t;
    const float d = Vector2::Distance(p, q);
    if (d < bestDistance) {
      bestDistance = d;
      best = q;
    }
  }
  return best;
}

float Length(const SKV::TrackWall& wall) {
  float total = 0.0f;
  for (std::size_t i = 0; i < wall.points.size(); ++i) {
    const auto& a = wall.points[i];
    // Includes the closing edge, so a 10 by 10 square measures 40.
    const auto& b = wall.points[(i + 1) % wall.points.size()];
    total += std::hypot(b[0] - a[0], b[1] - a[1]);
  }
  return total;
}

// The middle line between the outer (longest) and inner walls, in race direction from the
// finish line, one node every few units.
std::vector<Vector3> MiddleLine(const SKV::TrackAsset& track, float y) {
  const SKV::TrackWall* outer = nullptr;
  const SKV::TrackWall* inner = nullptr;
  for (const auto& wall : track.walls) {
    if (!wall.closed) continue;
    if (!outer || Length(wall) > Length(*outer)) {
      // The former longest wall moves down to second before it is replaced. With lengths 300, 500
      // and 400 the pair goes from 300 alone to 500 and 300, then to 500 and 400.
      inner = outer;
      outer = &wall;
    } else if (!inner || Length(wall) > Length(*inner)) {
      inner = &wall;
    }
  }
  std::vector<Vector3> line;
  // Fewer than two closed walls leave no middle to find, and the caller gets an empty line.
  if (!outer || !inner) return line;
  // Resample the outer wall every 8 units of its length.
  constexpr float kSpacing = 8.0f;
  std::vector<Vector2> samples;
  const std::size_t n = outer->points.size();
  float carried = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    const Vector2 a(outer->points[i][0], outer->points[i][1]);
    const Vector2 b(outer->points[(i + 1) % n][0], outer->points[(i + 1) % n][1]);
    const float length = Vector2::Distance(a, b);
    float t = carried;
    for (; t < length; t += kSpacing) samples.push_back(a + (b - a) * (t / length));
    // What is left of the spacing goes into the next edge, so corners do not upset the distance
    // between samples. An edge of 20 takes samples at 0, 8 and 16 and carries 4 over. An edge
    // shorter than the carried part takes none and only reduces it.
    carried = t - length;
  }
  const Vector2 finish(track.finish->center.x, track.finish->center.z);
  const Vector3 crossing = track.finish->Direction();
  std::size_t start = 0;
  for (std::size_t i = 0; i < samples.size(); ++i)
    if (Vector2::Distance(samples[i], finish) < Vector2::Distance(samples[start], finish)) start = i;
  const Vector2 along = samples[(start + 1) % samples.size()] - samples[start];
  // The walls may be listed in either direction. A step along the samples that points against the
  // finish line's crossing direction means the list has to be walked backwards.
  const bool forwards = along.x * crossing.x + along.y * crossing.z >= 0.0f;
  for (std::size_t k = 0; k < samples.size(); ++k) {
    // The size is added before k is subtracted because the indices are unsigned: with 50 samples,
    // start 3 and k 5 this gives 48 instead of wrapping below zero.
    const std::size_t i = forwards ? (start + k) % samples.size() : (start + samples.size() - k) % samples.size();
    const Vector2 mid = (samples[i] + NearestOnWall(*inner, samples[i])) * 0.5f;
    line.emplace_back(mid.x, y, mid.y);
  }
  return line;
}

class BotRace : public ZoneTests::EngineFixture {};

TEST_F(BotRace, ABotFinishesTwoLapsOnEveryTrack) {
  constexpr float kLimit = 240.0f;
  for (const char* name : {"oval", "circuit", "sbends", "narrows"}) {
    const auto track = SKV::TrackAsset::Load(name);
    ASSERT_TRUE(track) << name;
    // A new engine for each track, so no objects or managers carry over. The race is local to the
    // loop body and is gone before the next engine replaces this one.
    engine = std::make_unique<Platform::Engine>();
    engine->Boot();
    SKV::RaceSimulationSettings settings;
    settings.track = name;
    settings.ships = 2;
    settings.laps = 2;
    // The simulation's scripted drivers are off, so the ships are steered by the bot driver
    // switched on below.
    settings.scriptedDrivers = false;
    std::string error;
    auto race = SKV::RaceSimulation::Create(*engine, settings, &error);
    ASSERT_TRUE(race) << error;

    auto* races = SKV::GameManager::Get<SKV::Managers::RaceManager>();
    ASSERT_TRUE(races && races->Rules());
    // The track's own bot lines, which the offline race's rules do not carry; the middle
    // line where the track has none.
    std::vector<Platform::Ref<SKV::LevelPath>> lines;
    if (Platform::GameObject* root = Platform::GameObject::Find(std::string("/") + name))
      for (SKV::GameRules* own : root->GetComponentsInChildren<SKV::GameRules>())
        if (own != races->Rules()) lines.insert(lines.end(), own->aiPaths.begin(), own->aiPaths.end());
    if (lines.empty()) {
      // The height of the first ship, so the built line lies level with the racers.
      const float y = race->Racers()[0].ship.Get()->transform().position().y;
      lines.push_back(PathTests::MakeLap(MiddleLine(*track, y), false, "AI").path);
    }
    // Has to come before the SetPath calls below, which look their line up in these rules.
    races->Rules()->aiPaths = lines;
    for (std::size_t i = 0; i < race->Racers().size(); ++i) {
      SKV::ShipFollowPath* driver = race->Racers()[i].racer.Get()->followPath.Get();
      ASSERT_TRUE(driver);
      driver->avoidMask = 1 << SKV::TrackLayers::Walls;
      SKV::ShipFollowPath::EnableAI(driver, false, true);
      driver->ChoosePersonality(static_cast<int>(SKV::ShipFollowPath::Personality::KORRO));
      // Spreads the bots over the lines: with two lines they take 0 and 1, with a single line both
      // take 0.
      driver->SetPath(static_cast<int>(i % lines.size()));
    }
    const auto nodes = [&](std::size_t i) {
      return lines[i % lines.size()]->path.size();
    };
    // A fixed seed makes the drivers' random choices the same on each run.
    Platform::Random::InitState(7);
    // Node hand-overs along the line: two laps pass every node twice.
    std::vector<const SKV::PathPoint*> at(race->Racers().size(), nullptr);
    std::vector<std::size_t> passed(race->Racers().size(), 0);
    const auto flown = [&] {
      for (std::size_t i = 0; i < passed.size(); ++i)
        if (passed[i] + 2 < 2 * nodes(i)) return false;
      return true;
    };
    // Finishing is not enough to stop; the bots must also have passed their nodes. The time limit
    // ends the loop for a bot that is stuck, and the checks after it then report which one.
    while ((!race->AllFinished() || !flown()) && race->RaceTime() < kLimit) {
      race->Step();
      for (std::size_t i = 0; i < at.size(); ++i) {
        const SKV::PathPoint* now = race->Racers()[i].racer.Get()->followPath.Get()->CurrentPoint();
        // The first node a bot is seen at is not counted, because at[i] is still null then.
        if (at[i] && now != at[i]) ++passed[i];
        at[i] = now;
      }
    }
    for (std::size_t i = 0; i < at.size(); ++i)
      EXPECT_GE(passed[i] + 2, 2 * nodes(i)) << name << ": bot " << i << " did not fly two laps of its line";
    const auto& line = lines.front()->path;
    // No faster than a ship at full charge-zone power could fly the middle line.
    float lap = 0.0f;
    for (std::size_t i = 0; i < line.size(); ++i)
      lap += Vector3::Distance(line[i]->Position(), line[(i + 1) % line.size()]->Position());
    const float fastest = lap / 1027.0f;
    for (const auto& r : race->Racers()) {
      for (float t : r.lapTimes) EXPECT_GE(t, fastest) << name << ": a lap no ship could fly";
      std::printf("[ bots ] %-8s laps", name);
      for (float t : r.lapTimes) std::printf(" %.1f", t);
      std::printf(" (line %.0f)\n", lap);
      // A negative finishTime marks a racer that has not finished.
      EXPECT_GE(r.finishTime, 0.0f) << name << ": a bot did not finish in " << kLimit << " s (laps "
                                    << r.lapTimes.size() << ")";
      std::printf("[ bots ] %-8s finished at %.1f s, %d wall contacts\n", name, r.finishTime, r.wallContacts);
    }
  }
}

}  // namespace
