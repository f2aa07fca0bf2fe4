#pragma once
// TrackProps: the props and hazards of a track asset (its "props" object), which
// TrackPropBuilder turns into scene components: pulsing magnets, alternating cutouts,
// buoys, engine rumbles, auto-rotating parts, sponge machines, cannons, sliding obstacles
// and objects that follow points. Each record holds the component's settings under the
// component's own names; missing fields keep the component's defaults.
//
//   "props": {
//     "magnets": [{"name": "Magnet 1", "position": {"x":..}, "mode": "Repulse", "Range": 6}],
//     "alternatingCutouts": [{"name": "Gate", "swapTime": 1, "stayTime": 1,
//                             "cutouts": [{"center": {..}, "size": {..}, "yaw": 90}]}],
//     "buoys": [{"name": .., "position": ..}], "engineRumbles": [..], "rotators": [..],
//     "spongeMachines": [{"name": .., "position": .., "yaw": 180, "lobTime": 2}],
//     "cannons": [{"name": .., "position": .., "yaw": 90, "fireRate": 3}],
//     "movingObstacles": [{"name": .., "position": .., "yaw": 0, "moveDistance": 6}],
//     "pathFollowers": [{"name": .., "position": .., "m_points": [{..}], "m_loop": true}],
//     "scenery": [{"name": .., "kind": "Spinner", "position": .., "speed": 90}]
//   }
//
// Yaw is in degrees about the up axis, as everywhere in a track asset.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/track/props/AutoRotateAnimation.hpp"
#include "game/track/props/PulsingMagnet.hpp"
#include "platform/engine/assets/JsonFields.hpp"
#include "platform/engine/math/MathJson.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

struct TrackMagnet {
  std::string name;
  Platform::Vector3 position;
  PulsingMagnet::Mode mode = PulsingMagnet::Mode::Attract;
  float Range = 5.0f;
  float Pulse = 2.0f;
  float Force = 1.0f;
  float Reset = 0.1f;
};
AERORIG_JSON_FIELDS(TrackMagnet, name, position, mode, Range, Pulse, Force, Reset);

// One zone of an alternating cutout: a cutout box live in its turn.
struct TrackCutoutPanel {
  Platform::Vector3 center;
  Platform::Vector3 size = Platform::Vector3::one;
  float yaw = 0.0f;
};
AERORIG_JSON_FIELDS(TrackCutoutPanel, center, size, yaw);

struct TrackAlternatingCutout {
  std::string name;
  std::vector<TrackCutoutPanel> cutouts;
  float swapTime = 1.0f;
  float stayTime = 1.0f;
};
AERORIG_JSON_FIELDS(TrackAlternatingCutout, name, cutouts, swapTime, stayTime);

struct TrackBuoy {
  std::string name;
  Platform::Vector3 position;
  float m_bobSpeed = 0.25f;
  float m_bobAmplitude = 0.2f;
};
AERORIG_JSON_FIELDS(TrackBuoy, name, position, m_bobSpeed, m_bobAmplitude);

struct TrackEngineRumble {
  std::string name;
  Platform::Vector3 position;
  float m_range = 1.0f;
};
AERORIG_JSON_FIELDS(TrackEngineRumble, name, position, m_range);

struct TrackRotator {
  std::string name;
  Platform::Vector3 position;
  AutoRotateAnimation::RotateKind m_rotateKind = AutoRotateAnimation::RotateKind::Linear;
  float m_rotateSpeed = 1.0f;
  float m_startRotation = 0.0f;
  float m_maxRotation = 180.0f;
  Platform::Vector3 m_rotateAxis{1.0f, 1.0f, 1.0f};
};
AERORIG_JSON_FIELDS(TrackRotator, name, position, m_rotateKind, m_rotateSpeed, m_startRotation, m_maxRotation,
                    m_rotateAxis);

struct TrackSpongeMachine {
  std::string name;
  Platform::Vector3 position;
  float yaw = 0.0f;
  float aimTime = 2.0f;
  float lobTime = 2.0f;
  // The landed sponge's box, before the machine scales it.
  Platform::Vector3 spongeSize{3.0f, 4.0f, 3.0f};
};
AERORIG_JSON_FIELDS(TrackSpongeMachine, name, position, yaw, aimTime, lobTime, spongeSize);

struct TrackCannon {
  std::string name;
  Platform::Vector3 position;
  float yaw = 0.0f;
  float projectileSpeed = 1.0f;
  float projectileLife = 1.0f;
  float fireRate = 3.0f;
  bool isAutomatic = true;
  float projectileRadius = 0.5f;
  // What a shot does to a ship it meets.
  std::string projectileTag = "MATERIAL_TYPE_CUTOUT";
};
AERORIG_JSON_FIELDS(TrackCannon, name, position, yaw, projectileSpeed, projectileLife, fireRate, isAutomatic,
                    projectileRadius, projectileTag);

struct TrackMovingObstacle {
  std::string name;
  Platform::Vector3 position;
  float yaw = 0.0f;
  float moveSpeed = 0.5f;
  float moveDistance = 1.0f;
  int moveDir = 1;
  Platform::Vector3 size = Platform::Vector3::one;
  std::string tag = "MATERIAL_TYPE_PUSH_BACK";
};
AERORIG_JSON_FIELDS(TrackMovingObstacle, name, position, yaw, moveSpeed, moveDistance, moveDir, size, tag);

struct TrackPathFollower {
  std::string name;
  Platform::Vector3 position;
  std::vector<Platform::Vector3> m_points;  // offsets from the position
  float m_speed = 0.9f;
  bool m_loop = true;
  Platform::Vector3 size = Platform::Vector3::one;
  std::string tag = "MATERIAL_TYPE_SLOW";
};
AERORIG_JSON_FIELDS(TrackPathFollower, name, position, m_points, m_speed, m_loop, size, tag);

// Scenery by the track that the race presentation builds and animates; it changes nothing
// for the ships. `kind` is one of kSceneryKinds: a spinning part, a part moving up and down,
// a security camera that follows the player's ship, a scientist who cheers or panics when it
// passes, or a gate that opens for a racer near it.
struct TrackScenery {
  static constexpr const char* kSceneryKinds[] = {"Spinner", "Mover", "SecurityCamera", "Scientist", "TriggerZone"};

  std::string name;
  std::string kind;
  Platform::Vector3 position;
  float yaw = 0.0f;
  Platform::Vector3 size = Platform::Vector3::one;  // of its visible block
  float speed = 45.0f;        // a spinner's degrees per second about the up axis
  float displacement = 1.0f;  // how far a mover rises
  float period = 2.0f;        // a mover's seconds for one pass
  float range = 5.0f;         // how near a ship comes before a scientist or a gate reacts
  bool canCheer = true;       // a scientist cheers, else panics
  std::vector<Platform::Vector3> walkPoints;  // a scientist's, offsets from the position
};
AERORIG_JSON_FIELDS(TrackScenery, name, kind, position, yaw, size, speed, displacement, period, range, canCheer,
                    walkPoints);

struct TrackProps {
  std::vector<TrackMagnet> magnets;
  std::vector<TrackAlternatingCutout> alternatingCutouts;
  std::vector<TrackBuoy> buoys;
  std::vector<TrackEngineRumble> engineRumbles;
  std::vector<TrackRotator> rotators;
  std::vector<TrackSpongeMachine> spongeMachines;
  std::vector<TrackCannon> cannons;
  std::vector<TrackMovingObstacle> movingObstacles;
  std::vector<TrackPathFollower> pathFollowers;
  std::vector<TrackScenery> scenery;

  bool empty() const;
  // Everything wrong with the props, one line each ("cannon 0 \"Gun\": ..."); the builder
  // leaves out what these name.
  std::vector<std::string> Problems() const;
};

// What makes one prop unusable (none when it is sound): values that are not finite, sizes
// or times that are not positive, unknown tags, positions beyond the coordinate range.
std::optional<std::string> Problem(const TrackMagnet& prop);
std::optional<std::string> Problem(const TrackAlternatingCutout& prop);
std::optional<std::string> Problem(const TrackBuoy& prop);
std::optional<std::string> Problem(const TrackEngineRumble& prop);
std::optional<std::string> Problem(const TrackRotator& prop);
std::optional<std::string> Problem(const TrackSpongeMachine& prop);
std::optional<std::string> Problem(const TrackCannon& prop);
std::optional<std::string> Problem(const TrackMovingObstacle& prop);
std::optional<std::string> Problem(const TrackPathFollower& prop);
std::optional<std::string> Problem(const TrackScenery& prop);

// Lists that are empty are left out; numbers are written to thousandths.
void to_json(nlohmann::json& j, const TrackProps& props);
void from_json(const nlohmann::json& j, TrackProps& props);

}  // namespace SKV
