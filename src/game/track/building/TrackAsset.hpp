#pragma once
// TrackAsset: a track as data, the JSON under assets/tracks/ that TrackBuilder turns into a
// scene. Everything a race needs of the level so far: walls as polylines on the ground
// plane (extruded upwards into mesh colliders), zones as trigger boxes with their tags and
// marker values, the finish line with the direction it is crossed in, and the start slots.
//
//   {
//     "name": "oval", "version": 1,
//     "walls":  [{"name": "Outer", "points": [[x, z], ...], "closed": true, "height": 6,
//                 "layer": 8, "tag": "MATERIAL_TYPE_SOLID"}],
//     "zones":  [{"name": "Charge 1", "tag": "MATERIAL_TYPE_BOOST", "center": {"x":..},
//                 "size": {"x":..}, "yaw": 90, "layer": 9,
//                 "InstantBoostAmount": {"BoostAmount": 1},
//                 "TimedCutoutZone": {"cutoutDuration": 1},
//                 "TrackZoneDir": {"m_overrideShipDir": true, "m_trackWallDir": {"x":..}}}],
//     "finish": {"center": .., "size": .., "yaw": 0, "layer": 9, "IsDirectionalFinish": true,
//                "FinishDirection": "Up"},
//     "spawnPoints": [{"spawnIndex": 0, "position": {"x":..}, "yaw": 0}],
//     "paths":  [{"name": "RacePosition", "isPositionPath": true,
//                 "nodes": [{"position": {"x":..}, "neighbours": [1], "startingNode": true}]}],
//     "rules":  {"Type": "Multilap", "TotalLaps": 3},
//     "props":  {"magnets": [..], "cannons": [..], ...}   (TrackProps.hpp)
//   }
//
// Missing fields keep the defaults below; the marker objects of a zone are present only
// when the zone carries that component. Keys this version does not know (what later
// versions add) are kept in `extra` and written back unchanged, so older tools
// never drop newer content. Yaw is in degrees about the up axis (0 faces +z, 90 faces +x).

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/track/props/TrackProps.hpp"
#include "platform/engine/assets/JsonFields.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

// The layers a track's pieces sit on unless the asset says otherwise; the ships' wall and
// ray masks are made from these.
struct TrackLayers {
  static constexpr int Walls = 8;
  static constexpr int Zones = 9;
};

// The direction the finish line is crossed in, in the track's plane.
AERORIG_ENUM(TrackFinishDirection, int, (Up, 0), (Down, 1), (Left, 2), (Right, 3));

struct TrackWall {
  std::string name;
  std::vector<std::array<float, 2>> points;  // (x, z) on the ground plane
  bool closed = false;
  float height = 6.0f;
  float baseY = 0.0f;  // where the wall stands
  int layer = TrackLayers::Walls;
  std::string tag = "MATERIAL_TYPE_SOLID";
};

struct TrackInstantBoostAmount {
  float BoostAmount = 1.0f;
};
struct TrackTimedCutoutZone {
  float cutoutDuration = 1.0f;
};
// A pad whose mesh the boost-zone flash lights: the race presentation gives it its mesh and
// the reference to its materials.
struct TrackColliderMeshReference {};
struct TrackTrackZoneDir {
  bool m_overrideShipDir = true;
  Platform::Vector3 m_trackWallDir;
};

struct TrackZone {
  std::string name;
  std::string tag;
  Platform::Vector3 center;
  Platform::Vector3 size = Platform::Vector3::one;
  float yaw = 0.0f;
  int layer = TrackLayers::Zones;
  std::optional<TrackInstantBoostAmount> InstantBoostAmount;
  std::optional<TrackTimedCutoutZone> TimedCutoutZone;
  std::optional<TrackTrackZoneDir> TrackZoneDir;
  std::optional<TrackColliderMeshReference> ColliderMeshReference;
};

struct TrackFinish {
  Platform::Vector3 center;
  Platform::Vector3 size = Platform::Vector3::one;
  float yaw = 0.0f;
  int layer = TrackLayers::Zones;
  bool IsDirectionalFinish = true;
  TrackFinishDirection FinishDirection = TrackFinishDirection::Up;

  // The crossing direction as a vector: Up (0, 0, 1), Down (0, 0, -1), Left (-1, 0, 0),
  // Right (1, 0, 0).
  Platform::Vector3 Direction() const;
};

struct TrackSpawnPoint {
  int spawnIndex = 0;
  Platform::Vector3 position;
  float yaw = 0.0f;
};

// One node of a path graph; its neighbours are indices into the path's nodes, the first
// being the main successor in race direction.
struct TrackPathNode {
  Platform::Vector3 position;
  std::vector<int> neighbours;
  bool startingNode = false;
  bool FinalNode = false;
  bool isABoostNode = false;
  bool dualDirections = false;
};

// A path graph: the race position path (isPositionPath) or a line the bots follow.
struct TrackPath {
  std::string name;
  bool isPositionPath = false;
  std::vector<TrackPathNode> nodes;
};

// What kind of race the track runs; the finish line says how it is crossed.
struct TrackRules {
  std::string Type = "Multilap";
  int TotalLaps = 4;
};

struct TrackAsset {
  static constexpr int kVersion = 1;
  // The wire format of predicted points carries coordinates within this range.
  static constexpr float kMaxCoordinate = 400.0f;

  std::string name;
  int version = kVersion;
  std::vector<TrackWall> walls;
  std::vector<TrackZone> zones;
  std::optional<TrackFinish> finish;
  std::vector<TrackSpawnPoint> spawnPoints;
  std::vector<TrackPath> paths;
  std::optional<TrackRules> rules;
  TrackProps props;
  nlohmann::json extra = nlohmann::json::object();

  // "tracks/<name>" through Platform::Resources; none, with the reason in *error, when the
  // file is missing or malformed.
  static std::optional<TrackAsset> Load(std::string_view name, std::string* error = nullptr);
  // The same asset, parsed once per process and shared read-only by every caller (each
  // simulated device loads the same tracks). A call reads the file again and parses it anew
  // when its text is not the text the kept asset came from, so an edited file is never
  // served stale. Failures are not kept.
  static std::shared_ptr<const TrackAsset> LoadShared(std::string_view name, std::string* error = nullptr);

  // Everything wrong with the content, one line each; empty for a sound track. The
  // builder skips what these lines name and builds the rest.
  std::vector<std::string> Problems() const;

  int WallSegmentCount() const;
};

// Whether the text is one of the tags of Utilities::MATERIAL_TYPE.
bool IsMaterialTypeTag(std::string_view tag);

// What makes one piece unusable (none when it is sound): too few or repeated points, values
// that are not finite, sizes that are not positive, unknown tags, layers outside 0..31,
// coordinates beyond kMaxCoordinate.
std::optional<std::string> Problem(const TrackWall& wall);
std::optional<std::string> Problem(const TrackZone& zone);
std::optional<std::string> Problem(const TrackFinish& finish);
std::optional<std::string> Problem(const TrackSpawnPoint& spawn);
// Links to nodes that are not there, nodes without a main successor, a position path without
// exactly one starting and one final node or whose final node does not lead to the start.
std::optional<std::string> Problem(const TrackPath& path);
std::optional<std::string> Problem(const TrackRules& rules);

void to_json(nlohmann::json& j, const TrackWall& wall);
void from_json(const nlohmann::json& j, TrackWall& wall);
void to_json(nlohmann::json& j, const TrackZone& zone);
void from_json(const nlohmann::json& j, TrackZone& zone);
void to_json(nlohmann::json& j, const TrackFinish& finish);
void from_json(const nlohmann::json& j, TrackFinish& finish);
void to_json(nlohmann::json& j, const TrackSpawnPoint& spawn);
void from_json(const nlohmann::json& j, TrackSpawnPoint& spawn);
void to_json(nlohmann::json& j, const TrackPathNode& node);
void from_json(const nlohmann::json& j, TrackPathNode& node);
AERORIG_JSON_FIELDS(TrackPath, name, isPositionPath, nodes);
AERORIG_JSON_FIELDS(TrackRules, Type, TotalLaps);
void to_json(nlohmann::json& j, const TrackAsset& track);
void from_json(const nlohmann::json& j, TrackAsset& track);

}  // namespace SKV
