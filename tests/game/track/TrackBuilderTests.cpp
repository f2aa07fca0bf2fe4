/*
 * Turns track descriptions into scenes with TrackBuilder and inspects the result through component
 * lookups, object paths, rays and moving ships. Most tests take Room(), adjust their own copy
 * where a special case is wanted, and then build it directly or register it and load it through
 * SceneManager. Paths such as "room/Zones/Pad" begin with the track's name because the builder
 * gives that name to the root object. Tests that need trigger events or a pending Destroy to take
 * effect call Tick() before they look. The tests of registration go further and replace the
 * fixture's engine or the resource root, to see what outlives a load.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "game/race/zones/InstantBoostAmount.hpp"
#include "game/race/zones/TimedCutoutZone.hpp"
#include "game/race/zones/TrackZoneDir.hpp"
#include "game/track/race/SpawnPoint.hpp"
#include "game/track/building/TrackBuilder.hpp"
#include "platform/engine/physics/world/PhysicsMeshData.hpp"
#include "platform/engine/PhysicsTestSupport.hpp"
#include "platform/engine/assets/Resources.hpp"
#include "platform/engine/scenes/SceneManager.hpp"
#include "platform/engine/TempFolder.hpp"

namespace {

using namespace SKV;
using namespace Platform;
using EngineTests::ConsoleCapture;

// A square room 100 units across with a charge strip, a pad and a finish line across it.
TrackAsset Room() {
  TrackAsset track;
  track.name = "room";
  TrackWall wall;
  wall.name = "Outer";
  wall.points = {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}};
  wall.closed = true;
  track.walls.push_back(wall);
  // Copying the outer wall carries over the fields not set below; name, tag, closed and points
  // must each be replaced, or the strip would become a second closed room.
  TrackWall boostWall = wall;
  boostWall.name = "Boost wall";
  boostWall.tag = "MATERIAL_TYPE_WALLBOOST";
  boostWall.closed = false;
  boostWall.points = {{-20, 30}, {20, 30}};
  track.walls.push_back(boostWall);
  TrackZone charge;
  charge.name = "Charge";
  charge.tag = "MATERIAL_TYPE_BOOST";
  charge.center = {0, 1, 0};
  charge.size = {10, 4, 10};
  track.zones.push_back(charge);
  TrackZone pad;
  pad.name = "Pad";
  pad.tag = "MATERIAL_TYPE_INSTANT_BOOST";
  pad.center = {30, 1, 0};
  pad.size = {4, 4, 8};
  // Yaw 90 turns the pad's forward axis from +z to +x, which the zone test reads back from the
  // built transform.
  pad.yaw = 90;
  pad.InstantBoostAmount = TrackInstantBoostAmount{2};
  track.zones.push_back(pad);
  TrackFinish finish;
  finish.center = {0, 1, -30};
  finish.size = {100, 6, 2};
  track.finish = finish;
  // Each entry is index, position, yaw. Index 1 comes first on purpose: list position and spawn
  // index differ, so mixing them up shows in the tests.
  track.spawnPoints = {{1, {5, 0, -40}, 0}, {0, {-5, 0, -40}, 0}};
  return track;
}

// Bit for bit: the engine's vector equality forgives small differences.
template <typename T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
  // The empty check comes before memcmp because data() of an empty vector may be null, which
  // memcmp must not be given even for zero bytes. Comparing bytes also tells 0.0 from -0.0, and it
  // suits only element types without padding.
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

class TrackBuilderTest : public EngineTests::EngineTest {};

TEST_F(TrackBuilderTest, WallsAreExtrudedMeshCollidersWithTheirTagsAndLayers) {
  GameObject& root = TrackBuilder::Build(Room());
  EXPECT_EQ(root.GetName(), "room");
  const auto colliders = root.GetComponentsInChildren<MeshCollider>();
  // The colliders come back in the order of the wall list, so index 0 is the outer wall and index
  // 1 the boost wall. The assert stops the test before either is indexed.
  ASSERT_EQ(colliders.size(), 2u);
  const MeshCollider& outer = *colliders[0];
  EXPECT_EQ(outer.gameObject().tag(), "MATERIAL_TYPE_SOLID");
  EXPECT_EQ(outer.gameObject().layer(), TrackLayers::Walls);
  ASSERT_NE(outer.sharedMesh(), nullptr);
  // The extrusion record is what lets the ships slide on the 2D wall path.
  ASSERT_NE(outer.sharedMesh()->extrusion(), nullptr);
  EXPECT_TRUE(outer.sharedMesh()->extrusion()->closed);
  EXPECT_EQ(colliders[1]->gameObject().tag(), "MATERIAL_TYPE_WALLBOOST");

  // A ray on the wall layer finds the boost wall first, then the outer wall behind it.
  RaycastHit hit;
  // The mask has just the wall layer's bit set. From z = 0 the boost wall at z = 30 is hit at 30
  // units, ahead of the outer wall at z = 50.
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100, 1 << TrackLayers::Walls));
  EXPECT_NEAR(hit.distance, 30, 1e-3);
  EXPECT_EQ(hit.collider->gameObject().tag(), "MATERIAL_TYPE_WALLBOOST");
  // The other way there is no boost wall, so the ray runs the full 50 units to the outer wall at z
  // = -50.
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, -1}, hit, 100, 1 << TrackLayers::Walls));
  EXPECT_NEAR(hit.distance, 50, 1e-3);
  // Zones are triggers on their own layer: wall rays do not see them.
  EXPECT_FALSE(Physics::Raycast({30, 1, -20}, {0, 0, 1}, hit, 40, 1 << TrackLayers::Zones));
}

TEST_F(TrackBuilderTest, ZonesAndFinishAreTaggedTriggerBoxesThatShipsEnter) {
  TrackBuilder::Build(Room());
  CharacterController& ship = PhysicsTests::MakeController("Ship", {0, 1, -40}, 1.0f, 2.0f);
  EngineTests::Log log;
  ship.gameObject().AddComponent<PhysicsTests::TriggerLog>(log, "Ship");

  // Twelve moves of 4 units take the ship from z = -40 to z = 8, through the finish box (z from
  // -31 to -29) and into the charge box (z from -5 to 5). The Tick after each move gives the
  // engine a frame in which to report the triggers touched.
  for (int i = 0; i < 12; ++i) {
    ship.Move({0, 0, 4});
    Tick();
  }
  // Along x = 0 the ship crosses the finish line (z = -30) and then reaches the charge zone.
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "Ship.Enter(FinishLine)");
  EXPECT_NE(std::find(log.begin(), log.end(), "Ship.Enter(Charge)"), log.end());
  GameObject* pad = GameObject::Find("room/Zones/Pad");
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->tag(), "MATERIAL_TYPE_INSTANT_BOOST");
  EXPECT_NEAR(pad->transform().forward().x, 1.0f, 1e-5);
  auto* box = pad->GetComponent<BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isTrigger());
  // The size stays as written in the asset, 8 along the pad's own z; the yaw lives in the
  // transform and does not swap the extents.
  EXPECT_EQ(box->size(), (Vector3{4, 4, 8}));
  // The extra components follow the zone's optional settings, not its tag alone: the pad set a
  // boost amount and no timed cutout, and the charge strip set neither.
  ASSERT_NE(pad->GetComponent<InstantBoostAmount>(), nullptr);
  EXPECT_FLOAT_EQ(pad->GetComponent<InstantBoostAmount>()->BoostAmount, 2.0f);
  EXPECT_EQ(pad->GetComponent<TimedCutoutZone>(), nullptr);
  EXPECT_EQ(GameObject::Find("room/Zones/Charge")->GetComponent<InstantBoostAmount>(), nullptr);
  EXPECT_EQ(GameObject::Find("room/FinishLine")->tag(), "MATERIAL_TYPE_FINISH");
}

TEST_F(TrackBuilderTest, EveryShippedFinishLineCatchesAShipCrossingItAtRacingSpeed) {
  // A little faster than boosting ships fly (about 9 units a frame); the line must not fall
  // between two frames, wherever in its stride the ship reaches it.
  constexpr float kStride = 10.0f;
  // Eight starting points an eighth of a stride apart, 1.25 units, stand in for the places where a
  // frame may end before the line.
  constexpr int kPhases = 8;
  for (const char* name : {"oval", "circuit", "sbends", "narrows"}) {
    std::string error;
    auto track = TrackAsset::Load(name, &error);
    ASSERT_TRUE(track && track->finish) << name << ": " << error;
    const TrackFinish finish = *track->finish;
    GameObject& root = TrackBuilder::Build(*track);
    const Vector3 forward = Quaternion::Euler(0, finish.yaw, 0) * Vector3::forward;
    // The height is fixed at 1 instead of taken from the finish's own centre, so the ship flies
    // where racing ships would meet the box.
    const Vector3 centre{finish.center.x, 1, finish.center.z};
    for (int phase = 0; phase < kPhases; ++phase) {
      // Half the box's depth plus the ship's radius of 0.5 puts phase 0 just touching the near
      // face. For a box 2 deep, phase 0 starts 1.5 units back and phase 7 starts 10.25 back.
      const float back = finish.size.z / 2 + 0.5f + kStride * static_cast<float>(phase) / kPhases;
      CharacterController& ship = PhysicsTests::MakeController("Ship", centre - forward * back, 0.5f, 2.0f);
      EngineTests::Log log;
      ship.gameObject().AddComponent<PhysicsTests::TriggerLog>(log, "Ship");
      Tick();
      // Three strides cover 30 units, enough to pass right through from the farthest start: with a
      // box 2 deep, 10.25 units to the centre and 1 more to the far face.
      for (int step = 0; step < 3; ++step) {
        ship.Move(forward * kStride);
        Tick();
      }
      EXPECT_NE(std::find(log.begin(), log.end(), "Ship.Enter(FinishLine)"), log.end())
          << name << ": a ship starting " << back << " units before the line skipped it";
      // The ship goes at once, without waiting for a frame, so the next phase does not start with
      // an old ship standing past the line.
      Object::DestroyImmediate(&ship.gameObject());
    }
    // Removing the whole track keeps its walls and finish line out of the way of the next one,
    // which is built in the same scene.
    Object::DestroyImmediate(&root);
  }
}

TEST_F(TrackBuilderTest, ShipsSlideAlongTheBuiltWalls) {
  TrackBuilder::Build(Room());
  CharacterController& ship = PhysicsTests::MakeController("Ship", {40, 1, -40}, 1.0f, 2.0f);
  // Unhindered, ten moves would end at x = 70, z = -30. The wall at x = 50 holds a ship of radius
  // 1 to x = 49, while the z part should carry on; at least half of its 10 units must survive. No
  // Tick is needed, since Move resolves the contact itself.
  for (int i = 0; i < 10; ++i) ship.Move({3, 0, 1});
  const Vector3 p = ship.transform().position();
  EXPECT_LE(p.x, 49.0f + 1e-3f);
  EXPECT_GT(p.z, -40.0f + 5.0f);  // the motion along the wall survives
}

TEST_F(TrackBuilderTest, ATimedCutoutUsedUpTakesOnlyItsOwnHazardWithIt) {
  TrackAsset track = Room();
  TrackZone timed;
  timed.name = "Timed";
  timed.tag = "MATERIAL_TYPE_CUTOUT_TIME";
  timed.center = {-30, 1, 0};
  timed.size = {4, 4, 4};
  timed.TimedCutoutZone = TrackTimedCutoutZone{0.5f};
  timed.TrackZoneDir = TrackTrackZoneDir{false, {0, 0, -1}};
  track.zones.push_back(timed);
  TrackBuilder::Build(track);
  // A timed cutout gets a parent of its own, named after the zone with " Hazard" added, instead of
  // sitting directly under Zones like the pad. Removing that parent therefore cannot take a
  // neighbouring zone along.
  GameObject* trigger = GameObject::Find("room/Zones/Timed Hazard/Timed");
  ASSERT_NE(trigger, nullptr);
  EXPECT_EQ(trigger->tag(), "MATERIAL_TYPE_CUTOUT_TIME");
  ASSERT_NE(trigger->GetComponent<TimedCutoutZone>(), nullptr);
  EXPECT_FLOAT_EQ(trigger->GetComponent<TimedCutoutZone>()->cutoutDuration, 0.5f);
  ASSERT_NE(trigger->GetComponent<TrackZoneDir>(), nullptr);
  EXPECT_FALSE(trigger->GetComponent<TrackZoneDir>()->m_overrideShipDir);
  EXPECT_EQ(trigger->GetComponent<TrackZoneDir>()->m_trackWallDir, (Vector3{0, 0, -1}));
  // Destroy waits for the frame to run, hence the Tick before the lookups; the whole hazard is
  // removed, not just the trigger.
  Object::Destroy(trigger->transform().parent()->gameObject());
  Tick();
  EXPECT_EQ(GameObject::Find("room/Zones/Timed Hazard"), nullptr);
  EXPECT_NE(GameObject::Find("room/Zones/Charge"), nullptr);
  EXPECT_NE(GameObject::Find("room/Zones/Pad"), nullptr);
}

TEST_F(TrackBuilderTest, SpawnPointsCarryTheirIndexAndFacing) {
  TrackAsset track = Room();
  // List entry 0 carries spawn index 1, so the object to look for is "SpawnPoint 1": names come
  // from the index, not from the place in the list.
  track.spawnPoints[0].yaw = 90;
  TrackBuilder::Build(track);
  GameObject* slot = GameObject::Find("room/SpawnPoints/SpawnPoint 1");
  ASSERT_NE(slot, nullptr);
  ASSERT_NE(slot->GetComponent<SpawnPoint>(), nullptr);
  EXPECT_EQ(slot->GetComponent<SpawnPoint>()->spawnIndex, 1);
  EXPECT_EQ(slot->transform().position(), (Vector3{5, 0, -40}));
  EXPECT_NEAR(slot->transform().forward().x, 1.0f, 1e-5);
  EXPECT_NE(GameObject::Find("room/SpawnPoints/SpawnPoint 0"), nullptr);
}

TEST_F(TrackBuilderTest, BadPiecesAreLoggedAndLeftOutTheRestIsBuilt) {
  ConsoleCapture console;
  TrackAsset track = Room();
  // One point gives no segment to extrude, so this wall has to be refused.
  track.walls[1].points = {{0, 0}};
  track.zones[0].tag = "Charge";
  track.spawnPoints[1].spawnIndex = 1;  // now both slots claim index 1
  GameObject& root = TrackBuilder::Build(track);

  EXPECT_EQ(root.GetComponentsInChildren<MeshCollider>().size(), 1u);
  EXPECT_EQ(GameObject::Find("room/Zones/Charge"), nullptr);
  EXPECT_NE(GameObject::Find("room/Zones/Pad"), nullptr);
  // The first entry to claim index 1 keeps it and the later one is dropped.
  EXPECT_EQ(root.GetComponentsInChildren<SpawnPoint>().size(), 1u);
  const auto errors = console.Errors();
  // Exactly three errors, in the order walls, zones, spawn points. The number after each piece is
  // its zero-based place in the list, so the last message means entry 1, whose spawn index 1 was
  // already used.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0], "[Track] room: wall 1 \"Boost wall\" left out: it has fewer than two distinct points");
  EXPECT_EQ(errors[1], "[Track] room: zone 0 \"Charge\" left out: tag \"Charge\" is not a material type");
  EXPECT_EQ(errors[2], "[Track] room: spawn point 1 left out: index 1 is taken");
}

TEST_F(TrackBuilderTest, RegisteredTracksLoadAsScenesByName) {
  TrackBuilder::RegisterScene(std::make_shared<const TrackAsset>(Room()));
  ASSERT_TRUE(SceneManager::LoadScene("room"));
  Scene& scene = SceneManager::GetActiveScene();
  EXPECT_EQ(scene.name(), "room");
  EXPECT_NE(GameObject::Find("room/FinishLine"), nullptr);
  EXPECT_EQ(&GameObject::Find("room")->scene(), &scene);

  ConsoleCapture console;
  // Registering by name has to read a track file; when that fails it returns false and logs an
  // error instead of throwing.
  EXPECT_FALSE(TrackBuilder::RegisterScene("no such track"));
  EXPECT_TRUE(console.Contains(LogType::Error, "[Track]"));
}

TEST_F(TrackBuilderTest, ARegisteredTrackKeepsItsWallBakesForEveryLaterLoadEvenInAnotherEngine) {
  // A wall left out between two good ones, so a kept wall cannot land on the wrong index.
  TrackAsset room = Room();
  // The unusable wall goes in at index 1, making the list Outer, Bad, Boost wall. Built colliders
  // 0 and 1 then belong to walls 0 and 2, and a cache that counted only built walls would pair
  // them wrongly.
  TrackWall bad = room.walls[1];
  bad.name = "Bad";
  bad.points = {{0, 0}};
  room.walls.insert(room.walls.begin() + 1, bad);
  const auto track = std::make_shared<const TrackAsset>(room);

  // The bake is held weakly so that the test itself does not keep it alive. If nothing else kept
  // it, lock() would give null further down.
  struct Built {
    std::shared_ptr<const Mesh> mesh;
    std::weak_ptr<const PhysicsMeshData> bake;
  };
  auto loadWalls = [&] {
    TrackBuilder::RegisterScene(track);
    EXPECT_TRUE(SceneManager::LoadScene("room"));
    std::vector<Built> built;
    for (const MeshCollider* collider : GameObject::Find("room")->GetComponentsInChildren<MeshCollider>())
      built.push_back({collider->sharedMesh(), collider->bakedMesh()});
    return built;
  };
  const std::vector<Built> first = loadWalls();
  // The old engine is released before the new one is made; a plain assignment would construct the
  // second while the first still existed.
  engine.reset();
  engine = std::make_unique<Platform::Engine>();
  const std::vector<Built> second = loadWalls();

  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(second.size(), 2u);
  // A third engine gives the fresh build an empty scene, while the kept walls must survive the
  // loss of the second engine too.
  engine.reset();
  engine = std::make_unique<Platform::Engine>();
  // What a build from scratch makes: the kept walls must be exactly these.
  const auto fresh = TrackBuilder::Build(room).GetComponentsInChildren<MeshCollider>();
  ASSERT_EQ(fresh.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(second[i].bake.lock(), nullptr);
    // Pointer equality: the second load has to reuse the very same mesh object, not an equal copy.
    EXPECT_EQ(second[i].mesh, first[i].mesh);
    EXPECT_EQ(second[i].bake.lock(), first[i].bake.lock());
    const Mesh& kept = *second[i].mesh;
    const Mesh& made = *fresh[i]->sharedMesh();
    EXPECT_EQ(kept.name, made.name);
    EXPECT_TRUE(SameBits(kept.vertices(), made.vertices()));
    EXPECT_EQ(kept.triangles(), made.triangles());
    ASSERT_NE(kept.extrusion(), nullptr);
    EXPECT_TRUE(SameBits(kept.extrusion()->points, made.extrusion()->points));
    // Same content, so the fresh build shares the kept bake rather than baking its own.
    EXPECT_EQ(fresh[i]->bakedMesh(), second[i].bake.lock());
  }
}

TEST_F(TrackBuilderTest, ATrackFileRegistersUnderTheNameAskedForAndLeavesTheSharedAssetAsLoaded) {
  TempFolder temp;
  std::filesystem::create_directories(temp / "assets/tracks");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the track is read. Its contents still say "room", while the file is called "alias".
  std::ofstream(temp / "assets/tracks/alias.json") << nlohmann::json(Room()).dump();
  Resources::SetRoot(temp / "assets");
  ASSERT_TRUE(TrackBuilder::RegisterScene("alias"));
  // Registering the same name twice has to succeed again.
  ASSERT_TRUE(TrackBuilder::RegisterScene("alias"));
  ASSERT_TRUE(SceneManager::LoadScene("alias"));
  EXPECT_NE(GameObject::Find("alias/FinishLine"), nullptr);
  const auto shared = TrackAsset::LoadShared("alias");
  ASSERT_NE(shared, nullptr);
  // The scene answers to "alias", yet the shared asset keeps the name from its file, so the
  // renaming must not touch the asset other callers receive.
  EXPECT_EQ(shared->name, "room");
  // The resource root outlasts this test's local variables, so it is set back here.
  Resources::SetRoot({});
}

}  // namespace
