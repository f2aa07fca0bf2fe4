// The physics hot paths on a race-sized track: a ring of extruded walls of 2,000 segments
// (4,000 triangles), ships as character controllers between them. "allocs/op" counts every
// operator new and every Bullet allocation made inside the measured calls once warmed up
// (the benchmark loop's own are left out); it should be 0.

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "AllocationCounter.hpp"
#include "BulletAllocationCounter.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/physics/CharacterController.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/physics/ITriggerReceiver.hpp"
#include "platform/engine/rendering/Mesh.hpp"
#include "platform/engine/physics/MeshCollider.hpp"
#include "platform/engine/physics/Physics.hpp"
#include "platform/engine/physics/world/PhysicsWorld.hpp"

namespace {

using namespace Platform;

constexpr int kSegmentsPerRing = 1000;
// The middle line is 10 from either wall; the ray lengths and ship positions below rely on these
// distances.
constexpr float kInner = 80.0f, kOuter = 100.0f, kMiddle = 90.0f;

// Points run counter-clockwise from (radius, 0); i = 250 gives (0, radius). The first point is not
// repeated at the end, so 1,000 points make 1,000 segments only when the extrusion joins the last
// to the first.
std::vector<Vector2> Ring(float radius) {
  std::vector<Vector2> points;
  for (int i = 0; i < kSegmentsPerRing; ++i) {
    const float a = 2.0f * Mathf::PI * static_cast<float>(i) / kSegmentsPerRing;
    points.emplace_back(radius * std::cos(a), radius * std::sin(a));
  }
  return points;
}

// Lies in the x-z plane, so std::atan2(p.z, p.x) gives the angle back; the ship moves below depend
// on that.
Vector3 OnRing(float radius, float angle, float y = 1.0f) {
  return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// Adds enter, stay and exit into one total, so a ship that remains in a zone keeps raising it.
class ZoneSink final : public Behaviour, public ITriggerReceiver {
 public:
  void OnTriggerEnter(Collider&) override { ++events; }
  void OnTriggerStay(Collider&) override { ++events; }
  void OnTriggerExit(Collider&) override { ++events; }
  long events = 0;
};

// The track: two rings of walls, 2,000 segments in all; `extruded` false keeps the same
// triangles without their polyline.
struct Track {
  explicit Track(bool extruded = true) {
    Console::SetEcho(false);
    for (float radius : {kInner, kOuter}) {
      GameObject& wall = GameObject::Create("Wall");
      wall.SetTag("MATERIAL_TYPE_SOLID");
      // The rays below all use the mask 1 << 6, so walls on another layer would be missed.
      wall.SetLayer(6);
      auto mesh = std::make_shared<Mesh>(Mesh::ExtrudePolyline(Ring(radius), 4.0f, true));
      // Setting the vertices again is what drops the polyline. The explicit copy means the mesh is
      // not handed its own storage as the source while replacing it.
      if (!extruded) mesh->SetVertices(std::vector<Vector3>(mesh->vertices()));
      wall.AddComponent<MeshCollider>().SetSharedMesh(mesh);
    }
    world = &PhysicsWorld::Of(engine);
  }
  // The position is set before the controller is added, so the controller starts out at its place
  // on the track. Radius and skin together reach 0.58 from the centre.
  CharacterController& Ship(Vector3 at) {
    GameObject& ship = GameObject::Create("Ship");
    ship.transform().SetPosition(at);
    auto& controller = ship.AddComponent<CharacterController>();
    controller.SetRadius(0.5f);
    controller.SetHeight(2.0f);
    controller.SetSkinWidth(0.08f);
    return controller;
  }
  // Built before the constructor body runs, so the walls created there have an engine to belong
  // to. world only points at this engine's physics world and must not outlive it.
  Engine engine;
  PhysicsWorld* world = nullptr;
};

using Bench::Allocations;

void BM_Raycast(benchmark::State& state) {
  Track track;
  track.Ship(OnRing(kMiddle, 0.0f));
  // The ray points straight out from the middle line, so it meets the outer wall after about 10 of
  // its 20 units.
  const Vector3 origin = OnRing(kMiddle, 0.3f), out = Vector3(std::cos(0.3f), 0, std::sin(0.3f));
  RaycastHit hit;
  // Unmeasured calls first, so that one-time setup and buffer growth are not counted.
  for (int i = 0; i < 3; ++i) Physics::Raycast(origin, out, hit, 20.0f, 1 << 6);
  Allocations allocations;
  for (auto _ : state)
    benchmark::DoNotOptimize(allocations([&] { return Physics::Raycast(origin, out, hit, 20.0f, 1 << 6); }));
  allocations.Report(state);
}
BENCHMARK(BM_Raycast);

// The same ray against the same walls as plain triangle meshes (Bullet's tree), for scale.
void BM_RaycastPlainMesh(benchmark::State& state) {
  Track track(false);
  const Vector3 origin = OnRing(kMiddle, 0.3f), out = Vector3(std::cos(0.3f), 0, std::sin(0.3f));
  RaycastHit hit;
  for (int i = 0; i < 3; ++i) Physics::Raycast(origin, out, hit, 20.0f, 1 << 6);
  Allocations allocations;
  for (auto _ : state)
    benchmark::DoNotOptimize(allocations([&] { return Physics::Raycast(origin, out, hit, 20.0f, 1 << 6); }));
  allocations.Report(state);
}
BENCHMARK(BM_RaycastPlainMesh);

void BM_RaycastNonAlloc5(benchmark::State& state) {
  Track track;
  // Across the track towards the middle: meets the inner ring, then the outer one beyond.
  const Vector3 origin = OnRing(kMiddle, 0.3f), in = -Vector3(std::cos(0.3f), 0, std::sin(0.3f));
  std::array<RaycastHit, 5> hits;
  // The far side of the outer ring is 90 + 100 = 190 away, so a reach of 250 covers the whole
  // crossing.
  for (int i = 0; i < 3; ++i) Physics::RaycastNonAlloc(origin, in, hits, 250.0f, 1 << 6);
  Allocations allocations;
  int count = 0;
  for (auto _ : state) {
    count = allocations([&] { return Physics::RaycastNonAlloc(origin, in, hits, 250.0f, 1 << 6); });
    benchmark::DoNotOptimize(count);
  }
  // The count from the last iteration; the ray is the same each time.
  state.counters["hits"] = count;
  allocations.Report(state);
}
BENCHMARK(BM_RaycastNonAlloc5);

// A ship grinding along the outer wall: every move pushes into it and slides along.
void Grind(benchmark::State& state, bool wallPath) {
  // Both sliding benchmarks share this body and differ only in the path switched on, so their
  // times can be compared directly.
  Track track;
  track.world->SetWallPathEnabled(wallPath);
  // Starts 0.6 from the wall, only 0.02 beyond the reach of radius and skin, so the first outward
  // push of 0.15 already meets it.
  CharacterController& ship = track.Ship(OnRing(kOuter - 0.6f, 0.0f));
  auto step = [&] {
    const Vector3 p = ship.transform().position();
    // The directions are worked out afresh from the current position, so the push stays square to
    // the curved wall however far round the ring the ship has gone.
    const float angle = std::atan2(p.z, p.x);
    const Vector3 outward(std::cos(angle), 0, std::sin(angle)), along(-std::sin(angle), 0, std::cos(angle));
    return ship.Move(along * 0.6f + outward * 0.15f);
  };
  // Settles the ship into steady contact before anything is counted.
  for (int i = 0; i < 10; ++i) step();
  Allocations allocations;
  long sweeps = 0, hits = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(allocations(step));
    // lastMove describes the latest move, so its figures are added up after each one.
    sweeps += track.world->lastMove().sweeps;
    hits += track.world->lastMove().hits;
  }
  // Marks the run as failed if its final move did not use the requested path, rather than
  // reporting a time under the wrong name.
  if (track.world->lastMove().wallPath != wallPath) state.SkipWithError("the move took the other path");
  state.counters["sweeps/op"] =
      benchmark::Counter(static_cast<double>(sweeps), benchmark::Counter::kAvgIterations);
  state.counters["hits/op"] =
      benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
  allocations.Report(state);
}
void BM_MoveSlidingWallPath(benchmark::State& state) { Grind(state, true); }
void BM_MoveSlidingBulletPath(benchmark::State& state) { Grind(state, false); }
BENCHMARK(BM_MoveSlidingWallPath);
BENCHMARK(BM_MoveSlidingBulletPath);

// The physics step with 8 ships and 40 zones around the track; some ships sit in zones.
void BM_TriggerPass(benchmark::State& state) {
  Track track;
  std::vector<ZoneSink*> sinks;
  for (int i = 0; i < 40; ++i) {
    GameObject& zone = GameObject::Create("Zone");
    zone.SetTag("MATERIAL_TYPE_BOOST");
    // One zone every 9 degrees, about 14 apart along the middle line. The boxes are 6 wide, so
    // neighbours do not overlap.
    zone.transform().SetPosition(OnRing(kMiddle, 2.0f * Mathf::PI * i / 40.0f));
    auto& box = zone.AddComponent<BoxCollider>();
    box.SetSize({6, 4, 6});
    box.SetIsTrigger(true);
    sinks.push_back(&zone.AddComponent<ZoneSink>());
  }
  // Ships stand every 45 degrees, at the angle of every fifth zone. Odd ones are 1 from that
  // zone's centre and so inside it; even ones are 8 towards the inner wall, well outside the box.
  // Four of the eight therefore sit in zones.
  for (int i = 0; i < 8; ++i)
    track.Ship(OnRing(kMiddle + (i % 2 ? 1.0f : -8.0f), 2.0f * Mathf::PI * i / 8.0f));
  for (int i = 0; i < 3; ++i) track.world->Step();
  Allocations allocations;
  for (auto _ : state) allocations([&] { track.world->Step(); });
  long events = 0;
  for (ZoneSink* sink : sinks) events += sink->events;
  // The sinks have also counted the three warm-up steps, so those are added to the divisor.
  state.counters["zone events/step"] =
      benchmark::Counter(static_cast<double>(events) / static_cast<double>(state.iterations() + 3));
  allocations.Report(state);
}
BENCHMARK(BM_TriggerPass);

// What one ship's frame asks of the physics: four buffer rays, ten thrusting-line rays into
// a 5-hit buffer, one move along the wall. Six ships per iteration.
void BM_SixShipFrames(benchmark::State& state) {
  Track track;
  std::vector<CharacterController*> ships;
  // 0.2 radians at this radius is nearly 20 units, so the ships keep clear of one another.
  for (int i = 0; i < 6; ++i) ships.push_back(&track.Ship(OnRing(kOuter - 0.7f, 0.2f * i)));
  std::array<RaycastHit, 5> hits;
  // Every ray starts from the position read at the top; the move comes last and affects only the
  // next frame.
  auto frame = [&](CharacterController& ship) {
    const Vector3 p = ship.transform().position();
    const float angle = std::atan2(p.z, p.x);
    const Vector3 outward(std::cos(angle), 0, std::sin(angle)), along(-std::sin(angle), 0, std::cos(angle));
    for (Vector3 d : {outward, -outward, outward - along, -outward - along})
      benchmark::DoNotOptimize(Physics::RaycastNonAlloc(p, d, hits, 1.1f, 1 << 6));
    for (int line = 0; line < 10; ++line) {
      // Runs from -0.5 to 0.4 in steps of 0.1, fanning the ten rays out behind the ship.
      const float spread = -0.5f + 0.1f * static_cast<float>(line);
      benchmark::DoNotOptimize(Physics::RaycastNonAlloc(p, -along + outward * spread, hits, 4.0f, 1 << 6));
    }
    ship.Move(along * 0.6f + outward * 0.1f);
  };
  for (int i = 0; i < 10; ++i)
    for (CharacterController* ship : ships) frame(*ship);
  Allocations allocations;
  long wallMoves = 0, moves = 0;
  for (auto _ : state)
    for (CharacterController* ship : ships) {
      allocations([&] { frame(*ship); });
      ++moves;
      // Read straight after this ship's frame, before the next ship's move replaces it. The flag
      // adds 1 or 0, so a share of 1 means every move took the wall path.
      wallMoves += track.world->lastMove().wallPath;
    }
  state.counters["wall path share"] = static_cast<double>(wallMoves) / static_cast<double>(moves);
  allocations.Report(state);
}
BENCHMARK(BM_SixShipFrames);

}  // namespace
