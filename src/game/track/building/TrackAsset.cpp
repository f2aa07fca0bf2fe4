/*
 * Checks, serialises and loads the data of a race track. Reading goes from file text through the
 * from_json overloads into a TrackAsset, and the to_json overloads write the same keys back with
 * coordinates rounded. The Problem overloads each judge one element and return the first thing
 * wrong with it, or nothing; TrackAsset::Problems() runs them over the whole track and adds the
 * checks that need several elements at once. The from_json functions do not call these checks, so
 * parsed data may still break the rules they describe. LoadShared hands out one immutable asset
 * per file for as long as the file's text stays the same.
 */
#include "game/track/building/TrackAsset.hpp"

#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>

#include "game/core/util/Utilities.hpp"
#include "game/track/race/RulesType.hpp"
#include "platform/engine/assets/JsonFields.hpp"
#include "platform/engine/math/MathJson.hpp"
#include "platform/engine/assets/Resources.hpp"

namespace SKV {

using Platform::Vector3;
using Platform::JsonFields::InField;
using Platform::JsonFields::Read;
using Platform::JsonFields::RequireObject;

namespace {

// Written numbers are rounded to thousandths so the files stay readable and diff cleanly;
// a float read back from such a number rounds to the same text again.
double Rounded(float value) { return std::round(static_cast<double>(value) * 1000.0) / 1000.0; }

// Each component is rounded on its own, so 12.34567 is written as 12.346, and saving a track can
// move a position by up to half a thousandth per axis.
nlohmann::json VectorJson(Vector3 v) { return {{"x", Rounded(v.x)}, {"y", Rounded(v.y)}, {"z", Rounded(v.z)}}; }

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// The limit is inclusive and the same on both sides of zero. A NaN fails the comparison and so
// counts as out of range, but callers test for finite values first to give the more exact message.
bool InRange(float v) { return std::fabs(v) <= TrackAsset::kMaxCoordinate; }
bool InRange(Vector3 v) { return InRange(v.x) && InRange(v.y) && InRange(v.z); }
bool ValidLayer(int layer) { return layer >= 0 && layer <= 31; }

// The optional marker object `key`, read over its defaults when present.
template <typename T, typename ReadBody>
void ReadMarker(const nlohmann::json& j, std::string_view key, std::optional<T>& marker, ReadBody body) {
  // A missing key and an explicit null both leave the marker as it was, while an empty object sets
  // it with the defaults of T: presence alone carries meaning. The marker is assigned only after
  // the body has returned, so an exception from a bad field leaves it untouched.
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  InField(key, [&] {
    RequireObject(*it);
    T value;
    body(*it, value);
    marker = value;
  });
}

// Shared by zones and finish lines. The finite test has to come first, because a NaN size compares
// false against zero and would pass the size test. Only the centre is held to the coordinate
// range; a large finite size is accepted.
std::optional<std::string> BoxProblem(Vector3 center, Vector3 size, float yaw, int layer) {
  if (!Finite(center) || !Finite(size) || !std::isfinite(yaw)) return "a value is not finite";
  if (size.x <= 0 || size.y <= 0 || size.z <= 0) return "its size is not positive";
  if (!InRange(center)) return "it lies beyond the coordinate range";
  if (!ValidLayer(layer)) return "layer " + std::to_string(layer) + " is not 0 to 31";
  return std::nullopt;
}

}  // namespace

// The four directions lie in the horizontal x-z plane, with Up meaning +z and Right meaning +x.
Vector3 TrackFinish::Direction() const {
  switch (FinishDirection) {
    case TrackFinishDirection::Up: return {0, 0, 1};
    case TrackFinishDirection::Down: return {0, 0, -1};
    case TrackFinishDirection::Left: return {-1, 0, 0};
    case TrackFinishDirection::Right: return {1, 0, 0};
  }
  // Reached only when the field holds a value outside the four enumerators; the result is then the
  // y axis, which is perpendicular to all four.
  return {0, 1, 0};
}

// The match is exact and case-sensitive. Wall and zone checks both depend on this list, so a tag
// missing from it makes every wall or zone that uses it a reported problem.
bool IsMaterialTypeTag(std::string_view tag) {
  using M = Utilities::MATERIAL_TYPE;
  for (std::string_view known :
       {M::MATERIAL_TYPE_MAT_START, M::MATERIAL_TYPE_SOLID, M::MATERIAL_TYPE_START, M::MATERIAL_TYPE_FINISH,
        M::MATERIAL_TYPE_BOOST, M::MATERIAL_TYPE_INSTANT_BOOST, M::MATERIAL_TYPE_WALLBOOST, M::MATERIAL_TYPE_CUTOUT,
        M::MATERIAL_TYPE_SPONGE, M::MATERIAL_TYPE_MAX, M::MATERIAL_TYPE_SLOW, M::MATERIAL_TYPE_CUTOUT_TIME,
        M::MATERIAL_TYPE_WIND, M::MATERIAL_TYPE_SWITCH, M::MATERIAL_TYPE_PUSH_BACK})
    if (tag == known) return true;
  return false;
}

std::optional<std::string> Problem(const TrackWall& wall) {
  int distinct = 0;
  for (std::size_t i = 0; i < wall.points.size(); ++i) {
    const auto& p = wall.points[i];
    if (!std::isfinite(p[0]) || !std::isfinite(p[1])) return "point " + std::to_string(i) + " is not finite";
    if (!InRange(p[0]) || !InRange(p[1])) return "point " + std::to_string(i) + " lies beyond the coordinate range";
    // Counts changes along the line rather than unique positions: A, A, B gives 2 and A, B, A
    // gives 3, while A, A gives 1 and is refused below because it has no length.
    if (i == 0 || p != wall.points[i - 1]) ++distinct;
  }
  if (distinct < 2) return "it has fewer than two distinct points";
  if (!std::isfinite(wall.height) || wall.height <= 0) return "its height is not positive";
  if (!std::isfinite(wall.baseY) || !InRange(wall.baseY)) return "its base is not a usable height";
  if (!ValidLayer(wall.layer)) return "layer " + std::to_string(wall.layer) + " is not 0 to 31";
  if (!IsMaterialTypeTag(wall.tag)) return "tag \"" + wall.tag + "\" is not a material type";
  return std::nullopt;
}

// Markers are examined only when present. ColliderMeshReference has no check because nothing but
// its presence is stored.
std::optional<std::string> Problem(const TrackZone& zone) {
  if (!IsMaterialTypeTag(zone.tag)) return "tag \"" + zone.tag + "\" is not a material type";
  if (auto box = BoxProblem(zone.center, zone.size, zone.yaw, zone.layer)) return box;
  if (zone.InstantBoostAmount && !std::isfinite(zone.InstantBoostAmount->BoostAmount))
    return "its boost amount is not finite";
  if (zone.TimedCutoutZone && !std::isfinite(zone.TimedCutoutZone->cutoutDuration))
    return "its cutout duration is not finite";
  if (zone.TrackZoneDir && !Finite(zone.TrackZoneDir->m_trackWallDir)) return "its wall direction is not finite";
  return std::nullopt;
}

std::optional<std::string> Problem(const TrackFinish& finish) {
  return BoxProblem(finish.center, finish.size, finish.yaw, finish.layer);
}

// Looks at one spawn point alone; whether its index is already used is decided in
// TrackAsset::Problems(), which sees the whole list.
std::optional<std::string> Problem(const TrackSpawnPoint& spawn) {
  if (spawn.spawnIndex < 0) return "its index is negative";
  if (!Finite(spawn.position) || !std::isfinite(spawn.yaw)) return "a value is not finite";
  if (!InRange(spawn.position)) return "it lies beyond the coordinate range";
  return std::nullopt;
}

// An empty result means every check passed. Each element adds at most its first problem, so fixing
// one may reveal another in the next run. Messages carry the place in the list, counted from 0,
// since names need not be unique, as in: wall 2 "outer": its height is not positive.
std::vector<std::string> TrackAsset::Problems() const {
  std::vector<std::string> problems;
  for (std::size_t i = 0; i < walls.size(); ++i)
    if (auto p = Problem(walls[i])) problems.push_back("wall " + std::to_string(i) + " \"" + walls[i].name + "\": " + *p);
  for (std::size_t i = 0; i < zones.size(); ++i)
    if (auto p = Problem(zones[i])) problems.push_back("zone " + std::to_string(i) + " \"" + zones[i].name + "\": " + *p);
  if (finish)
    if (auto p = Problem(*finish)) problems.push_back("finish line: " + *p);
  // Only spawn points that pass their own check claim an index, so a broken one does not cause a
  // second message about a sound one. With indices 0, 1, 1 the message is for spawn point 2, the
  // later of the pair.
  std::set<int> indices;
  for (std::size_t i = 0; i < spawnPoints.size(); ++i) {
    if (auto p = Problem(spawnPoints[i]))
      problems.push_back("spawn point " + std::to_string(i) + ": " + *p);
    else if (!indices.insert(spawnPoints[i].spawnIndex).second)
      problems.push_back("spawn point " + std::to_string(i) + ": index " + std::to_string(spawnPoints[i].spawnIndex) +
                         " is taken");
  }
  // Flagged paths are counted even when they have problems of their own. Having none is accepted;
  // only a second one is reported.
  int positionPaths = 0;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (paths[i].isPositionPath) ++positionPaths;
    if (auto p = Problem(paths[i])) problems.push_back("path " + std::to_string(i) + " \"" + paths[i].name + "\": " + *p);
  }
  if (positionPaths > 1) problems.push_back("more than one race position path");
  if (rules)
    if (auto p = Problem(*rules)) problems.push_back("rules: " + *p);
  for (std::string& p : props.Problems()) problems.push_back(std::move(p));
  return problems;
}

// Neighbours are indices into the same node list, so inserting, removing or reordering nodes means
// renumbering the links. The first failing node ends the check. Rules about the lap as a whole
// follow the loop and bind only the race position path.
std::optional<std::string> Problem(const TrackPath& path) {
  if (path.nodes.empty()) return "no nodes";
  const int count = static_cast<int>(path.nodes.size());
  int starts = 0, finals = 0;
  for (int i = 0; i < count; ++i) {
    const TrackPathNode& node = path.nodes[static_cast<std::size_t>(i)];
    const std::string at = "node " + std::to_string(i) + ": ";
    if (!Finite(node.position)) return at + "a position that is not finite";
    if (!InRange(node.position)) return at + "beyond the coordinate range";
    if (node.neighbours.empty()) return at + "no neighbour";
    for (int n : node.neighbours)
      if (n < 0 || n >= count || n == i) return at + "a link to node " + std::to_string(n);
    // At least one neighbour must not be a boost node, so there is a way on that is not a
    // shortcut. This has to follow the loop above, which proves that each index is inside the list
    // before it is used here.
    bool plain = false;
    for (int n : node.neighbours) plain = plain || !path.nodes[static_cast<std::size_t>(n)].isABoostNode;
    if (!plain) return at + "only shortcut neighbours";
    starts += node.startingNode ? 1 : 0;
    finals += node.FinalNode ? 1 : 0;
  }
  // Other paths may have any number of starting and final nodes, including none.
  if (!path.isPositionPath) return std::nullopt;
  // Other devices look a published node up by its place in the list, so the list is the lap.
  if (starts != 1 || !path.nodes.front().startingNode) return std::string("the first node must be the only starting node");
  if (finals != 1) return std::string("not exactly one final node");
  // Only the first neighbour of the final node has to be node 0; further links are free. front()
  // has an element because the loop above refused nodes without neighbours. As links to oneself
  // are refused too, node 0 cannot be both start and final node.
  for (const TrackPathNode& node : path.nodes)
    if (node.FinalNode && node.neighbours.front() != 0) return std::string("the final node does not lead to the start");
  return std::nullopt;
}

// The type is kept as text and must parse as a RulesType name, so renaming an enumerator makes
// tracks that use the old name fail here.
std::optional<std::string> Problem(const TrackRules& rules) {
  if (!Platform::EnumParse<RulesType>(rules.Type)) return "unknown type \"" + rules.Type + "\"";
  if (rules.TotalLaps < 1) return std::string("fewer than one lap");
  return std::nullopt;
}

// A flag that is false leaves no key in the file, which keeps long node lists short.
void to_json(nlohmann::json& j, const TrackPathNode& node) {
  j = {{"position", VectorJson(node.position)}, {"neighbours", node.neighbours}};
  if (node.startingNode) j["startingNode"] = true;
  if (node.FinalNode) j["FinalNode"] = true;
  if (node.isABoostNode) j["isABoostNode"] = true;
  if (node.dualDirections) j["dualDirections"] = true;
}

void from_json(const nlohmann::json& j, TrackPathNode& node) {
  RequireObject(j);
  Read(j, "position", node.position);
  Read(j, "neighbours", node.neighbours);
  Read(j, "startingNode", node.startingNode);
  Read(j, "FinalNode", node.FinalNode);
  Read(j, "isABoostNode", node.isABoostNode);
  Read(j, "dualDirections", node.dualDirections);
}

// A closed wall has one more segment, from the last point back to the first: 5 points give 4
// segments when open and 5 when closed. Walls with fewer than two points add nothing, and repeated
// points are counted as they stand.
int TrackAsset::WallSegmentCount() const {
  int count = 0;
  for (const TrackWall& wall : walls) {
    if (wall.points.size() < 2) continue;
    count += static_cast<int>(wall.points.size()) - (wall.closed ? 0 : 1);
  }
  return count;
}

// Gives the caller an asset of its own that may be edited; it neither consults nor fills the cache
// behind LoadShared.
std::optional<TrackAsset> TrackAsset::Load(std::string_view name, std::string* error) {
  return Platform::Resources::Load<TrackAsset>("tracks/" + std::string(name), error);
}

namespace {

struct SharedTrack {
  std::string text;  // the file's bytes the asset was parsed from
  std::shared_ptr<const TrackAsset> asset;
};

// The mutex guards byFile, and every access to the map must hold it. The assets themselves are
// const and can be read without it.
struct TrackCache {
  std::mutex mutex;
  std::map<std::string, SharedTrack> byFile;
};

// A function-local static is built on the first call, and the language guarantees that this
// happens once even when several threads arrive together.
TrackCache& SharedTracks() {
  static TrackCache cache;
  return cache;
}

}  // namespace

// The file is read on every call, so the cache saves the parsing and the memory of duplicates, not
// the disk access. When the text has changed, a new asset replaces the kept one, while earlier
// callers keep the old one alive through their own pointers.
std::shared_ptr<const TrackAsset> TrackAsset::LoadShared(std::string_view name, std::string* error) {
  const std::string asset = "tracks/" + std::string(name);
  // The file is read once: its text is both what the kept asset is checked against and,
  // when that is not the kept one's, what is parsed, so the two always belong together.
  std::optional<std::string> text = Platform::Resources::LoadText(asset, error);
  // An unreadable file gives null even if an asset from an earlier read is still in the cache.
  if (!text) return nullptr;
  // Keyed by the file itself, so tracks of the same name under two asset folders stay apart.
  const std::string key = (Platform::Resources::Root() / (asset + ".json")).lexically_normal().string();

  TrackCache& cache = SharedTracks();
  {
    // The lock is dropped before parsing so that a slow parse does not hold up loads of other
    // tracks. Two threads may therefore parse the same new text at once; each gets a valid asset,
    // and the one stored last is shared from then on.
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.byFile.find(key); it != cache.byFile.end() && it->second.text == *text)
      return it->second.asset;
  }
  // A failed parse returns before the cache is touched, so the entry from the last good text
  // stays.
  std::optional<TrackAsset> parsed = Platform::Resources::Parse<TrackAsset>(asset, *text, error);
  if (!parsed) return nullptr;
  auto track = std::make_shared<const TrackAsset>(std::move(*parsed));
  std::lock_guard lock(cache.mutex);
  // The text is moved only now, after the parse that needed it, and stored together with its asset
  // so that the comparison above stays truthful.
  cache.byFile[key] = SharedTrack{std::move(*text), track};
  return track;
}

// --- JSON --------------------------------------------------------------------------------------

void to_json(nlohmann::json& j, const TrackWall& wall) {
  // Starting from an explicit array makes a wall without points come out as [] rather than null.
  // Each point is a pair of numbers, not an object with named axes.
  nlohmann::json points = nlohmann::json::array();
  for (const auto& p : wall.points) points.push_back({Rounded(p[0]), Rounded(p[1])});
  j = {{"name", wall.name},   {"tag", wall.tag},       {"layer", wall.layer},     {"height", Rounded(wall.height)},
       {"baseY", Rounded(wall.baseY)}, {"closed", wall.closed}, {"points", std::move(points)}};
}

void from_json(const nlohmann::json& j, TrackWall& wall) {
  RequireObject(j);
  Read(j, "name", wall.name);
  Read(j, "tag", wall.tag);
  Read(j, "layer", wall.layer);
  Read(j, "height", wall.height);
  Read(j, "baseY", wall.baseY);
  Read(j, "closed", wall.closed);
  Read(j, "points", wall.points);
}

void to_json(nlohmann::json& j, const TrackZone& zone) {
  j = {{"name", zone.name},
       {"tag", zone.tag},
       {"layer", zone.layer},
       {"center", VectorJson(zone.center)},
       {"size", VectorJson(zone.size)},
       {"yaw", Rounded(zone.yaw)}};
  if (zone.InstantBoostAmount) j["InstantBoostAmount"] = {{"BoostAmount", Rounded(zone.InstantBoostAmount->BoostAmount)}};
  if (zone.TimedCutoutZone) j["TimedCutoutZone"] = {{"cutoutDuration", Rounded(zone.TimedCutoutZone->cutoutDuration)}};
  if (zone.TrackZoneDir)
    j["TrackZoneDir"] = {{"m_overrideShipDir", zone.TrackZoneDir->m_overrideShipDir},
                         {"m_trackWallDir", VectorJson(zone.TrackZoneDir->m_trackWallDir)}};
  // The empty object records that the marker is present; null would be read back as absent.
  if (zone.ColliderMeshReference) j["ColliderMeshReference"] = nlohmann::json::object();
}

void from_json(const nlohmann::json& j, TrackZone& zone) {
  RequireObject(j);
  Read(j, "name", zone.name);
  Read(j, "tag", zone.tag);
  Read(j, "layer", zone.layer);
  Read(j, "center", zone.center);
  Read(j, "size", zone.size);
  Read(j, "yaw", zone.yaw);
  ReadMarker(j, "InstantBoostAmount", zone.InstantBoostAmount,
             [](const nlohmann::json& m, TrackInstantBoostAmount& v) { Read(m, "BoostAmount", v.BoostAmount); });
  ReadMarker(j, "TimedCutoutZone", zone.TimedCutoutZone,
             [](const nlohmann::json& m, TrackTimedCutoutZone& v) { Read(m, "cutoutDuration", v.cutoutDuration); });
  ReadMarker(j, "TrackZoneDir", zone.TrackZoneDir, [](const nlohmann::json& m, TrackTrackZoneDir& v) {
    Read(m, "m_overrideShipDir", v.m_overrideShipDir);
    Read(m, "m_trackWallDir", v.m_trackWallDir);
  });
  ReadMarker(j, "ColliderMeshReference", zone.ColliderMeshReference,
             [](const nlohmann::json&, TrackColliderMeshReference&) {});
}

void to_json(nlohmann::json& j, const TrackFinish& finish) {
  j = {{"layer", finish.layer},
       {"center", VectorJson(finish.center)},
       {"size", VectorJson(finish.size)},
       {"yaw", Rounded(finish.yaw)},
       {"IsDirectionalFinish", finish.IsDirectionalFinish},
       {"FinishDirection", Platform::EnumName(finish.FinishDirection)}};
}

void from_json(const nlohmann::json& j, TrackFinish& finish) {
  RequireObject(j);
  Read(j, "layer", finish.layer);
  Read(j, "center", finish.center);
  Read(j, "size", finish.size);
  Read(j, "yaw", finish.yaw);
  Read(j, "IsDirectionalFinish", finish.IsDirectionalFinish);
  Read(j, "FinishDirection", finish.FinishDirection);
}

void to_json(nlohmann::json& j, const TrackSpawnPoint& spawn) {
  j = {{"spawnIndex", spawn.spawnIndex}, {"position", VectorJson(spawn.position)}, {"yaw", Rounded(spawn.yaw)}};
}

void from_json(const nlohmann::json& j, TrackSpawnPoint& spawn) {
  RequireObject(j);
  Read(j, "spawnIndex", spawn.spawnIndex);
  Read(j, "position", spawn.position);
  Read(j, "yaw", spawn.yaw);
}

namespace {
// Every key that to_json writes for a track must be listed here. If "finish" were left out, it
// would also land in extra, and clearing the finish line would still write the old one back from
// there.
constexpr std::string_view kKnownKeys[] = {"name",        "version", "walls", "zones", "finish",
                                           "spawnPoints", "paths",   "rules", "props"};
}

void to_json(nlohmann::json& j, const TrackAsset& track) {
  j = {{"name", track.name}, {"version", track.version}};
  // Keys unknown to this code are carried through a load and save. They go in before the sections
  // below, so a section written there wins over an extra key of the same name.
  if (track.extra.is_object())
    for (const auto& [key, value] : track.extra.items()) j[key] = value;
  j["spawnPoints"] = track.spawnPoints;
  // Paths, rules, props and finish leave no key when empty or unset, whereas spawn points, zones
  // and walls are written even when empty.
  if (!track.paths.empty()) j["paths"] = track.paths;
  if (track.rules) j["rules"] = *track.rules;
  if (!track.props.empty()) j["props"] = track.props;
  if (track.finish) j["finish"] = *track.finish;
  j["zones"] = track.zones;
  j["walls"] = track.walls;
}

void from_json(const nlohmann::json& j, TrackAsset& track) {
  RequireObject(j);
  Read(j, "name", track.name);
  Read(j, "version", track.version);
  Read(j, "walls", track.walls);
  Read(j, "zones", track.zones);
  // Absent and null both mean no finish line. The value is read into a local first, so
  // track.finish changes only after the whole object has been read.
  if (auto it = j.find("finish"); it != j.end() && !it->is_null())
    InField("finish", [&] {
      TrackFinish finish;
      it->get_to(finish);
      track.finish = finish;
    });
  Read(j, "spawnPoints", track.spawnPoints);
  Read(j, "paths", track.paths);
  if (auto it = j.find("rules"); it != j.end() && !it->is_null())
    InField("rules", [&] {
      TrackRules rules;
      it->get_to(rules);
      track.rules = rules;
    });
  Read(j, "props", track.props);
  // Starting afresh drops extra keys left from an earlier read into the same asset.
  track.extra = nlohmann::json::object();
  for (const auto& [key, value] : j.items()) {
    bool known = false;
    for (std::string_view k : kKnownKeys) known = known || key == k;
    if (!known) track.extra[key] = value;
  }
}

}  // namespace SKV
