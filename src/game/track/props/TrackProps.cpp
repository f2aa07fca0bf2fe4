/*
 * Checks, saves and loads the prop records. Each Problem overload returns the first fault it finds
 * in a record, or nothing; TrackProps::Problems runs them over the lists and gathers the faults as
 * text. Loading does no such checks, so a loaded TrackProps can still hold faulty records until
 * Problems or the builder looks at them. A new kind of prop needs its own Problem overload and an
 * entry in empty, Problems, to_json and from_json.
 */
#include "game/track/props/TrackProps.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "game/track/building/TrackAsset.hpp"

namespace SKV {

using Platform::Vector3;

namespace {

bool Finite(float v) { return std::isfinite(v); }
bool Finite(Vector3 v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }
// The limit itself is allowed, on either side of zero.
bool InRange(Vector3 v) {
  const float m = TrackAsset::kMaxCoordinate;
  return std::fabs(v.x) <= m && std::fabs(v.y) <= m && std::fabs(v.z) <= m;
}
// Infinity passes this test, so callers pair it with Finite.
bool Positive(Vector3 v) { return v.x > 0 && v.y > 0 && v.z > 0; }

// Finiteness is tested first so that a NaN gets the right message: it would also fail the range
// test, as comparisons with NaN are false. Yaw may be any finite number of degrees.
std::optional<std::string> PlaceProblem(Vector3 position, float yaw = 0.0f) {
  if (!Finite(position) || !Finite(yaw)) return "a value is not finite";
  if (!InRange(position)) return "it lies beyond the coordinate range";
  return std::nullopt;
}

// Zero is refused as well as negatives. The finite pass is needed because NaN <= 0 is false and
// NaN would slip through the second loop. It covers the whole list first, so {0, NaN} is reported
// as not finite.
std::optional<std::string> TimesProblem(std::initializer_list<float> values) {
  for (float v : values)
    if (!Finite(v)) return "a value is not finite";
  for (float v : values)
    if (v <= 0) return "a time or size is not positive";
  return std::nullopt;
}

std::optional<std::string> TagProblem(const std::string& tag) {
  if (!IsMaterialTypeTag(tag)) return "tag \"" + tag + "\" is not a material type";
  return std::nullopt;
}

// Walks objects and arrays down to their numbers and leaves integers, strings and booleans alone.
// A float 0.2 widens to about 0.200000003 as a double; times 1000 and rounded it is 200, so it is
// written as 0.2.
void RoundNumbers(nlohmann::json& j) {
  if (j.is_number_float()) {
    j = std::round(j.get<double>() * 1000.0) / 1000.0;
  } else if (j.is_structured()) {
    for (auto& item : j) RoundNumbers(item);
  }
}

// Keeps the order of the list and adds nothing for sound records, so an empty result means no
// faults.
template <typename T>
void Collect(std::vector<std::string>& problems, const char* what, const std::vector<T>& props) {
  for (std::size_t i = 0; i < props.size(); ++i)
    if (auto p = Problem(props[i]))
      problems.push_back(std::string(what) + " " + std::to_string(i) + " \"" + props[i].name + "\": " + *p);
}

template <typename T>
void WriteList(nlohmann::json& j, const char* key, const std::vector<T>& props) {
  if (!props.empty()) j[key] = props;
}

}  // namespace

// Force may be zero or negative; range, pulse and reset must be above zero.
std::optional<std::string> Problem(const TrackMagnet& prop) {
  if (auto p = PlaceProblem(prop.position)) return p;
  if (!Finite(prop.Force)) return "a value is not finite";
  return TimesProblem({prop.Range, prop.Pulse, prop.Reset});
}

std::optional<std::string> Problem(const TrackAlternatingCutout& prop) {
  if (prop.cutouts.empty()) return "it has no cutouts";
  for (std::size_t i = 0; i < prop.cutouts.size(); ++i) {
    const TrackCutoutPanel& panel = prop.cutouts[i];
    // The panel's index goes in front of the fault, as in "cutout 1: its size is not positive",
    // since the caller adds only the index of the whole prop.
    if (auto p = PlaceProblem(panel.center, panel.yaw)) return "cutout " + std::to_string(i) + ": " + *p;
    if (!Finite(panel.size) || !Positive(panel.size)) return "cutout " + std::to_string(i) + ": its size is not positive";
  }
  return TimesProblem({prop.swapTime, prop.stayTime});
}

// Speed and amplitude need only be finite, so a buoy with either at zero is accepted.
std::optional<std::string> Problem(const TrackBuoy& prop) {
  if (auto p = PlaceProblem(prop.position)) return p;
  if (!Finite(prop.m_bobSpeed) || !Finite(prop.m_bobAmplitude)) return "a value is not finite";
  return std::nullopt;
}

std::optional<std::string> Problem(const TrackEngineRumble& prop) {
  if (auto p = PlaceProblem(prop.position)) return p;
  if (!Finite(prop.m_range)) return "a value is not finite";
  return std::nullopt;
}

std::optional<std::string> Problem(const TrackRotator& prop) {
  if (auto p = PlaceProblem(prop.position)) return p;
  if (!Finite(prop.m_rotateSpeed) || !Finite(prop.m_startRotation) || !Finite(prop.m_maxRotation) ||
      !Finite(prop.m_rotateAxis))
    return "a value is not finite";
  return std::nullopt;
}

// Both times must be above zero; lobTime is the length of the sponge's flight.
std::optional<std::string> Problem(const TrackSpongeMachine& prop) {
  if (auto p = PlaceProblem(prop.position, prop.yaw)) return p;
  if (!Finite(prop.spongeSize) || !Positive(prop.spongeSize)) return "its sponge size is not positive";
  return TimesProblem({prop.aimTime, prop.lobTime});
}

// The shot speed may have either sign, but its life, the fire rate and the radius must be
// positive. The tag is looked at last, so a number fault hides a tag fault until it is corrected.
std::optional<std::string> Problem(const TrackCannon& prop) {
  if (auto p = PlaceProblem(prop.position, prop.yaw)) return p;
  if (!Finite(prop.projectileSpeed)) return "a value is not finite";
  if (auto p = TimesProblem({prop.projectileLife, prop.fireRate, prop.projectileRadius})) return p;
  return TagProblem(prop.projectileTag);
}

std::optional<std::string> Problem(const TrackMovingObstacle& prop) {
  if (auto p = PlaceProblem(prop.position, prop.yaw)) return p;
  if (!Finite(prop.moveSpeed) || !Finite(prop.moveDistance)) return "a value is not finite";
  if (!Finite(prop.size) || !Positive(prop.size)) return "its size is not positive";
  return TagProblem(prop.tag);
}

std::optional<std::string> Problem(const TrackPathFollower& prop) {
  if (auto p = PlaceProblem(prop.position)) return p;
  // Points are offsets, so the sum is what has to stay in range: a position 1 short of the limit
  // with an offset of 2 fails. A NaN in a point carries into the sum and is caught too. An empty
  // list passes.
  for (std::size_t i = 0; i < prop.m_points.size(); ++i)
    if (auto p = PlaceProblem(prop.position + prop.m_points[i])) return "point " + std::to_string(i) + ": " + *p;
  if (!Finite(prop.m_speed)) return "a value is not finite";
  if (!Finite(prop.size) || !Positive(prop.size)) return "its size is not positive";
  return TagProblem(prop.tag);
}

std::optional<std::string> Problem(const TrackScenery& prop) {
  // Compares text, not pointers, because prop.kind is a std::string. Case counts: "spinner" is
  // refused where "Spinner" is accepted.
  if (std::find(std::begin(TrackScenery::kSceneryKinds), std::end(TrackScenery::kSceneryKinds), prop.kind) ==
      std::end(TrackScenery::kSceneryKinds))
    return "kind \"" + prop.kind + "\" is no scenery";
  if (auto p = PlaceProblem(prop.position, prop.yaw)) return p;
  for (std::size_t i = 0; i < prop.walkPoints.size(); ++i)
    if (auto p = PlaceProblem(prop.position + prop.walkPoints[i])) return "walk point " + std::to_string(i) + ": " + *p;
  if (!Finite(prop.speed) || !Finite(prop.displacement) || std::fabs(prop.displacement) > TrackAsset::kMaxCoordinate)
    return "a value is not finite";
  if (!Finite(prop.size) || !Positive(prop.size)) return "its size is not positive";
  // Checked whatever the kind, so a spinner with period 0 is refused although the period is a
  // mover's setting.
  return TimesProblem({prop.period, prop.range});
}

// Scenery counts too: a track with scenery and no hazards is not empty.
bool TrackProps::empty() const {
  return magnets.empty() && alternatingCutouts.empty() && buoys.empty() && engineRumbles.empty() &&
         rotators.empty() && spongeMachines.empty() && cannons.empty() && movingObstacles.empty() &&
         pathFollowers.empty() && scenery.empty();
}

std::vector<std::string> TrackProps::Problems() const {
  std::vector<std::string> problems;
  Collect(problems, "magnet", magnets);
  Collect(problems, "alternating cutout", alternatingCutouts);
  Collect(problems, "buoy", buoys);
  Collect(problems, "engine rumble", engineRumbles);
  Collect(problems, "rotator", rotators);
  Collect(problems, "sponge machine", spongeMachines);
  Collect(problems, "cannon", cannons);
  Collect(problems, "moving obstacle", movingObstacles);
  Collect(problems, "path follower", pathFollowers);
  Collect(problems, "scenery", scenery);
  return problems;
}

void to_json(nlohmann::json& j, const TrackProps& props) {
  // Without this a TrackProps with no records would be written as null, the default json value,
  // instead of {}.
  j = nlohmann::json::object();
  WriteList(j, "magnets", props.magnets);
  WriteList(j, "alternatingCutouts", props.alternatingCutouts);
  WriteList(j, "buoys", props.buoys);
  WriteList(j, "engineRumbles", props.engineRumbles);
  WriteList(j, "rotators", props.rotators);
  WriteList(j, "spongeMachines", props.spongeMachines);
  WriteList(j, "cannons", props.cannons);
  WriteList(j, "movingObstacles", props.movingObstacles);
  WriteList(j, "pathFollowers", props.pathFollowers);
  WriteList(j, "scenery", props.scenery);
  // Has to come last, when the lists are in j, so that one pass rounds all of them.
  RoundNumbers(j);
}

// The keys must match those in to_json letter for letter. A list left out there because it was
// empty has no key here.
void from_json(const nlohmann::json& j, TrackProps& props) {
  using Platform::JsonFields::Read;
  Platform::JsonFields::RequireObject(j);
  Read(j, "magnets", props.magnets);
  Read(j, "alternatingCutouts", props.alternatingCutouts);
  Read(j, "buoys", props.buoys);
  Read(j, "engineRumbles", props.engineRumbles);
  Read(j, "rotators", props.rotators);
  Read(j, "spongeMachines", props.spongeMachines);
  Read(j, "cannons", props.cannons);
  Read(j, "movingObstacles", props.movingObstacles);
  Read(j, "pathFollowers", props.pathFollowers);
  Read(j, "scenery", props.scenery);
}

}  // namespace SKV
