/*
 * Turns a track asset into a tree of game objects and hands that work to the scene manager as a
 * callback. RegisterScene captures the shared asset together with its kept walls, and when the
 * callback runs, BuildTrack makes walls, zones, props, finish line, spawn points, paths and rules
 * in that order. The rules come last because they are given the slots and paths made before them.
 * Apart from the props, a piece goes through Problem first and is skipped with a logged reason
 * when that finds fault. Build takes the same route without kept walls.
 */
#include "game/track/building/TrackBuilder.hpp"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "game/core/util/Utilities.hpp"
#include "game/race/zones/InstantBoostAmount.hpp"
#include "game/race/zones/TimedCutoutZone.hpp"
#include "game/race/zones/TrackZoneDir.hpp"
#include "game/track/paths/LevelPath.hpp"
#include "game/track/race/Multilap.hpp"
#include "game/track/race/SpawnPoint.hpp"
#include "game/track/props/TrackPropBuilder.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/rendering/Mesh.hpp"
#include "platform/engine/physics/MeshCollider.hpp"
#include "platform/engine/physics/world/PhysicsMeshData.hpp"
#include "platform/engine/scenes/SceneManager.hpp"

namespace SKV {

using Platform::Console;
using Platform::GameObject;
using Platform::Quaternion;
using Platform::Vector2;
using Platform::Vector3;

namespace {

GameObject& Child(const std::string& name, Platform::Transform& parent) { return GameObject::Create(name, parent); }

// Serves both zones and the finish line. Yaw turns the box about the up axis only, and the
// collider is a trigger.
GameObject& TriggerBox(const std::string& name, std::string_view tag, Vector3 center, Vector3 size, float yaw, int layer,
                       Platform::Transform& parent) {
  GameObject& object = Child(name, parent);
  object.SetTag(std::string(tag));
  object.SetLayer(layer);
  object.transform().SetPositionAndRotation(center, Quaternion::Euler(0, yaw, 0));
  auto& box = object.AddComponent<Platform::BoxCollider>();
  box.SetSize(size);
  box.SetIsTrigger(true);
  return object;
}

// The walls of one shared track as its first build made them: each wall's mesh and the
// physics' bake of it, kept for as long as the track is. The bake cache alone lets them go
// with the last scene holding them, so every race in the process would build the same
// trees again; kept here, every device of every race takes the very same bake.
struct KeptWall {
  std::shared_ptr<const Platform::Mesh> mesh;
  std::shared_ptr<const Platform::PhysicsMeshData> bake;
};

// The mutex guards the entries of walls, which scenes building the same track may read and fill
// together. The vector gets its full size before anyone else sees it and is not resized later, so
// an index stays good.
struct KeptWalls {
  std::mutex mutex;
  std::vector<KeptWall> walls;  // by the wall's index in the track
};

// Finds the kept walls by the identity of the shared asset, not by its name or content: two equal
// assets loaded separately get separate entries. The static mutex covers the map only; the walls
// inside an entry have their own.
std::shared_ptr<KeptWalls> KeptWallsOf(const std::shared_ptr<const TrackAsset>& track) {
  static std::mutex mutex;
  // Weak keys let a track die while it is listed here. owner_less orders them by control block,
  // which stays stable after the track expires, so the map's order does not break.
  static std::map<std::weak_ptr<const TrackAsset>, std::shared_ptr<KeptWalls>, std::owner_less<>> byTrack;
  std::lock_guard lock(mutex);
  // Entries of dead tracks are swept on each call, which drops the map's hold on their meshes and
  // bakes.
  std::erase_if(byTrack, [](const auto& entry) { return entry.first.expired(); });
  std::shared_ptr<KeptWalls>& kept = byTrack[track];
  if (!kept) {
    kept = std::make_shared<KeptWalls>();
    // One empty slot per wall, counting those BuildWall will never be called for, so that slot
    // numbers match the asset's wall indices.
    kept->walls.resize(track->walls.size());
  }
  return kept;
}

// The points are ground coordinates, so the pair [12, -5] means x 12 and z -5 and goes into a
// Vector2 as it is. baseY is left out of the mesh; BuildWall applies it through the object's
// position.
std::shared_ptr<const Platform::Mesh> WallMesh(const TrackWall& wall) {
  std::vector<Vector2> points;
  points.reserve(wall.points.size());
  for (const auto& p : wall.points) points.push_back({p[0], p[1]});
  auto mesh = std::make_shared<Platform::Mesh>(Platform::Mesh::ExtrudePolyline(points, wall.height, wall.closed));
  mesh->name = wall.name;
  return mesh;
}

// `kept`, when given, is the track's wall at this index: taken when made already, else filled.
void BuildWall(const TrackWall& wall, Platform::Transform& parent, KeptWalls* kept, std::size_t index) {
  std::shared_ptr<const Platform::Mesh> mesh;
  if (kept) {
    // The lock is held only for the lookup, not while the mesh is made. Two scenes building at
    // once may therefore both make a mesh for the same wall; the check before storing settles
    // which one is kept.
    std::lock_guard lock(kept->mutex);
    mesh = kept->walls[index].mesh;
  }
  if (!mesh) mesh = WallMesh(wall);
  GameObject& object = Child(wall.name, parent);
  object.SetTag(wall.tag);
  object.SetLayer(wall.layer);
  // The mesh already holds the wall's x and z, so the object moves in height only.
  object.transform().SetPosition({0, wall.baseY, 0});
  auto& collider = object.AddComponent<Platform::MeshCollider>();
  collider.SetSharedMesh(mesh);
  if (kept) {
    std::lock_guard lock(kept->mutex);
    // The first build to arrive fills the slot and later ones leave it alone. The bake can be
    // asked for only here, after SetSharedMesh has given the collider its mesh.
    if (!kept->walls[index].mesh) kept->walls[index] = {std::move(mesh), collider.bakedMesh()};
  }
}

// Declared ahead because Build, outside the unnamed namespace, calls it before its definition.
GameObject& BuildTrack(const TrackAsset& track, KeptWalls* keptWalls);

// A function-local static gives one slot for the whole process, made on first use, so it is ready
// however early SetZoneMeshBuilder is called.
TrackBuilder::ZoneMeshBuilder& ZoneMeshSlot() {
  static TrackBuilder::ZoneMeshBuilder builder;
  return builder;
}

}  // namespace

void TrackBuilder::SetZoneMeshBuilder(ZoneMeshBuilder builder) { ZoneMeshSlot() = std::move(builder); }

// With null for the kept walls, each call makes its wall meshes anew.
GameObject& TrackBuilder::Build(const TrackAsset& track) { return BuildTrack(track, nullptr); }

namespace {

GameObject& BuildTrack(const TrackAsset& track, KeptWalls* keptWalls) {
  const std::string trackName = track.name.empty() ? "Track" : track.name;
  // Logs one dropped piece; the caller still has to continue or branch past it. An unnamed track
  // appears as "Track" in these messages.
  auto skip = [&](const std::string& what, const std::string& why) {
    Console::LogError("[Track] " + trackName + ": " + what + " left out: " + why);
  };

  GameObject& root = GameObject::Create(trackName);
  // A newer version only warns: with kVersion at 1, a file marked 2 is still built from the fields
  // that were read.
  if (track.version > TrackAsset::kVersion)
    Console::LogWarning("[Track] " + trackName + ": version " + std::to_string(track.version) +
                        " is newer than this build reads; building what it knows");

  GameObject& walls = Child("Walls", root.transform());
  for (std::size_t i = 0; i < track.walls.size(); ++i) {
    const TrackWall& wall = track.walls[i];
    if (auto problem = Problem(wall)) {
      skip("wall " + std::to_string(i) + " \"" + wall.name + "\"", *problem);
      continue;
    }
    // Passes the index in the asset, not a count of walls built. If wall 1 of three is skipped,
    // wall 2 still uses kept slot 2.
    BuildWall(wall, walls.transform(), keptWalls, i);
  }

  GameObject& zones = Child("Zones", root.transform());
  for (std::size_t i = 0; i < track.zones.size(); ++i) {
    const TrackZone& zone = track.zones[i];
    if (auto problem = Problem(zone)) {
      skip("zone " + std::to_string(i) + " \"" + zone.name + "\"", *problem);
      continue;
    }
    // A timed cutout uses itself up by destroying its parent: give it one of its own.
    Platform::Transform* parent = &zones.transform();
    // For a zone "Cut 1" this puts a "Cut 1 Hazard" object between it and "Zones". Placed directly
    // under "Zones", a used-up cutout would take all the other zones with it.
    if (zone.tag == Utilities::MATERIAL_TYPE::MATERIAL_TYPE_CUTOUT_TIME)
      parent = &Child(zone.name + " Hazard", zones.transform()).transform();
    GameObject& object = TriggerBox(zone.name, zone.tag, zone.center, zone.size, zone.yaw, zone.layer, *parent);
    // The optionals are independent of each other and of the tag, so a zone may get several of
    // these components or none.
    if (zone.InstantBoostAmount) object.AddComponent<InstantBoostAmount>().BoostAmount = zone.InstantBoostAmount->BoostAmount;
    if (zone.TimedCutoutZone) object.AddComponent<TimedCutoutZone>().cutoutDuration = zone.TimedCutoutZone->cutoutDuration;
    if (zone.TrackZoneDir) {
      auto& dir = object.AddComponent<TrackZoneDir>();
      dir.m_overrideShipDir = zone.TrackZoneDir->m_overrideShipDir;
      dir.m_trackWallDir = zone.TrackZoneDir->m_trackWallDir;
    }
    // An empty std::function tests false, so a marked zone built before a builder is set simply
    // gets no mesh.
    if (zone.ColliderMeshReference)
      if (const TrackBuilder::ZoneMeshBuilder& mesh = ZoneMeshSlot()) mesh(object, zone);
  }

  if (!track.props.empty()) TrackPropBuilder::Build(track.props, Child("Props", root.transform()).transform(), trackName);

  if (track.finish) {
    if (auto problem = Problem(*track.finish)) {
      skip("the finish line", *problem);
    } else {
      const TrackFinish& finish = *track.finish;
      TriggerBox("FinishLine", Utilities::MATERIAL_TYPE::MATERIAL_TYPE_FINISH, finish.center, finish.size, finish.yaw,
                 finish.layer, root.transform());
    }
  }

  GameObject& spawns = Child("SpawnPoints", root.transform());
  // Holds the indices already built, so the first spawn point with an index wins. Indices 0, 1, 1,
  // 2 give three slots, and the third entry is logged as taken. A spawn point that failed Problem
  // does not claim its index.
  std::vector<int> taken;
  std::vector<Platform::Ref<SpawnPoint>> slots;
  for (std::size_t i = 0; i < track.spawnPoints.size(); ++i) {
    const TrackSpawnPoint& spawn = track.spawnPoints[i];
    auto problem = Problem(spawn);
    if (!problem && std::find(taken.begin(), taken.end(), spawn.spawnIndex) != taken.end())
      problem = "index " + std::to_string(spawn.spawnIndex) + " is taken";
    if (problem) {
      skip("spawn point " + std::to_string(i), *problem);
      continue;
    }
    taken.push_back(spawn.spawnIndex);
    GameObject& object = Child("SpawnPoint " + std::to_string(spawn.spawnIndex), spawns.transform());
    object.transform().SetPositionAndRotation(spawn.position, Quaternion::Euler(0, spawn.yaw, 0));
    SpawnPoint& slot = object.AddComponent<SpawnPoint>();
    slot.spawnIndex = spawn.spawnIndex;
    slots.push_back(&slot);
  }

  // Each path object is woken only once its nodes are linked, so it registers all of them.
  LevelPath* positionPath = nullptr;
  // Filled in asset order and handed to the rules below, as is positionPath, which stays null when
  // the track has no usable position path.
  std::vector<Platform::Ref<LevelPath>> aiPaths;
  GameObject& paths = Child("Paths", root.transform());
  for (std::size_t i = 0; i < track.paths.size(); ++i) {
    const TrackPath& path = track.paths[i];
    if (auto problem = Problem(path)) {
      skip("path " + std::to_string(i) + " \"" + path.name + "\"", *problem);
      continue;
    }
    // The first sound position path wins. One that failed its check has not set positionPath, so a
    // later one can still take the role.
    if (path.isPositionPath && positionPath) {
      skip("path " + std::to_string(i) + " \"" + path.name + "\"", "a second race position path");
      continue;
    }
    GameObject& object = Child(path.name, paths.transform());
    object.SetActive(false);
    std::vector<PathPoint*> nodes;
    // Two passes are needed: a link may point to a node further on, as when node 0 names neighbour
    // 1, so every PathPoint has to exist before any is linked.
    for (std::size_t n = 0; n < path.nodes.size(); ++n) {
      GameObject& nodeObject = Child("Node " + std::to_string(n), object.transform());
      nodeObject.transform().SetPosition(path.nodes[n].position);
      nodes.push_back(&nodeObject.AddComponent<PathPoint>());
    }
    for (std::size_t n = 0; n < path.nodes.size(); ++n) {
      const TrackPathNode& from = path.nodes[n];
      PathPoint& node = *nodes[n];
      node.startingNode = from.startingNode;
      node.nodeID = 0;
      node.FinalNode = from.FinalNode;
      node.isABoostNode = from.isABoostNode;
      node.dualDirections = from.dualDirections;
      // Neighbour order is kept because the first one is the main successor. The index is used
      // unchecked, relying on Problem(path) above to have turned away links to missing nodes.
      for (int next : from.neighbours) node.neighbours.push_back(nodes[static_cast<std::size_t>(next)]);
    }
    auto& levelPath = object.AddComponent<LevelPath>();
    levelPath.isPositionPath = path.isPositionPath;
    object.SetActive(true);
    if (path.isPositionPath)
      positionPath = &levelPath;
    else
      aiPaths.push_back(&levelPath);
  }

  if (track.rules) {
    if (auto problem = Problem(*track.rules)) {
      skip("the rules", *problem);
    } else {
      // A Type text that is no RulesType name falls back to Multilap.
      const auto type = Platform::EnumParse<RulesType>(track.rules->Type).value_or(RulesType::Multilap);
      GameObject& object = Child("Rules", root.transform());
      // Kept inactive while the component is filled in, so that it wakes with its config, slots
      // and paths already in place.
      object.SetActive(false);
      // Only the two lap types get a Multilap component; the static_cast that sets TotalLaps
      // further down depends on this same flag.
      const bool laps = type == RulesType::Multilap || type == RulesType::MultilapReverse;
      GameRules& rules = laps ? static_cast<GameRules&>(object.AddComponent<Multilap>()) : object.AddComponent<GameRules>();
      rules.Config.Type = type;
      if (track.finish) {
        rules.Config.IsDirectionalFinish = track.finish->IsDirectionalFinish;
        // The cast carries the number over, so both enums have to keep the same numbering: Up 0,
        // Down 1, Left 2, Right 3.
        rules.Config.FinishDirection = static_cast<GameRulesConfig::Direction>(track.finish->FinishDirection);
      }
      if (laps) static_cast<Multilap&>(rules).MultilapConfig.TotalLaps = track.rules->TotalLaps;
      rules.spawnPoints = slots;
      rules.bestPath = positionPath;
      rules.centerPath = positionPath;
      rules.aiPaths = aiPaths;
      object.SetActive(true);
    }
  }
  return root;
}

}  // namespace

// A null track registers nothing. The name and the kept walls are taken before the lambda moves
// the track away; after that the callback owns both, which keeps the track's entry in KeptWallsOf
// alive as long as the scene is registered.
void TrackBuilder::RegisterScene(std::shared_ptr<const TrackAsset> track) {
  if (!track) return;
  const std::string name = track->name;
  std::shared_ptr<KeptWalls> kept = KeptWallsOf(track);
  Platform::SceneManager::RegisterScene(
      name, [track = std::move(track), kept = std::move(kept)](Platform::Scene&) { BuildTrack(*track, kept.get()); });
}

bool TrackBuilder::RegisterScene(std::string_view trackName) {
  std::string error;
  std::shared_ptr<const TrackAsset> track = TrackAsset::LoadShared(trackName, &error);
  if (!track) {
    Console::LogError("[Track] " + error);
    return false;
  }
  // The scene is known by the name it was asked for, whatever the file calls itself; the
  // shared asset stays as loaded.
  if (track->name != trackName) {
    // The loaded asset is const and shared with other callers, so the new name goes on a copy.
    auto renamed = std::make_shared<TrackAsset>(*track);
    renamed->name = std::string(trackName);
    track = std::move(renamed);
  }
  RegisterScene(std::move(track));
  return true;
}

}  // namespace SKV
