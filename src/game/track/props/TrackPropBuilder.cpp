/*
 * Turns the records of a TrackProps into game objects, one list at a time. Build hands each list
 * to BuildAll, which asks the matching Problem overload about each record and passes the sound
 * ones to that kind's Build function, so those functions rely on checked values and test nothing
 * themselves. Pieces thrown during the race, such as sponges, telegraphs and shots, are not made
 * here: the machine or cannon gets a Template whose function sets up each copy. The scenery
 * builder is the one piece of shared state, and it has to be set before Build runs.
 */
#include "game/track/props/TrackPropBuilder.hpp"

#include <utility>

#include "game/core/util/Utilities.hpp"
#include "game/track/props/AlternatingCutout.hpp"
#include "game/track/props/Buoy.hpp"
#include "game/track/props/EngineRumble.hpp"
#include "game/track/props/FollowPathObject.hpp"
#include "game/track/props/LevelCannon.hpp"
#include "game/track/props/LevelProjectile.hpp"
#include "game/track/props/MovingObstacle.hpp"
#include "game/track/props/SpongeMachine.hpp"
#include "game/track/props/Telegraph.hpp"
#include "game/track/building/TrackAsset.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/physics/SphereCollider.hpp"
#include "platform/engine/rendering/SpriteRenderer.hpp"
#include "platform/engine/rendering/TextMesh.hpp"

namespace SKV {

using Platform::AnimationCurve;
using Platform::Color;
using Platform::GameObject;
using Platform::Keyframe;
using Platform::Quaternion;
using Platform::Vector3;
using Tags = Utilities::MATERIAL_TYPE;

namespace {

GameObject& Child(const std::string& name, Platform::Transform& parent) { return GameObject::Create(name, parent); }

// Sets position and rotation together after parenting; yaw is in degrees about the up axis, and
// left out it means no turn.
GameObject& Placed(const std::string& name, Platform::Transform& parent, Vector3 position, float yaw = 0.0f) {
  GameObject& object = Child(name, parent);
  object.transform().SetPositionAndRotation(position, Quaternion::Euler(0, yaw, 0));
  return object;
}

// Makes the object a box-shaped zone: tag, layer and trigger flag are set together here. The box
// is returned so that a caller can change it further, as the alternating cutout does to start it
// switched off.
Platform::BoxCollider& Trigger(GameObject& object, std::string_view tag, Vector3 size) {
  object.SetTag(std::string(tag));
  object.SetLayer(TrackLayers::Zones);
  auto& box = object.AddComponent<Platform::BoxCollider>();
  box.SetSize(size);
  box.SetIsTrigger(true);
  return box;
}

// A smooth rise from `from` to `to` over 0..1.
AnimationCurve Ease(float from, float to) { return AnimationCurve::EaseInOut(0, from, 1, to); }

// Out to the side and back over a half-cycle.
AnimationCurve OutAndBack() {
  // The curve starts and ends at 0 and peaks at 1 halfway, with flat tangents at the three keys,
  // so the motion slows at both ends and at the turn.
  return AnimationCurve({Keyframe(0, 0, 0, 0), Keyframe(0.5f, 1, 0, 0), Keyframe(1, 0, 0, 0)});
}

void BuildMagnet(const TrackMagnet& m, Platform::Transform& parent) {
  GameObject& object = Placed(m.name, parent, m.position);
  auto& magnet = object.AddComponent<PulsingMagnet>();
  magnet.mode = m.mode;
  magnet.Range = m.Range;
  magnet.Pulse = m.Pulse;
  magnet.Force = m.Force;
  magnet.Reset = m.Reset;
  // Same white as onColor at a quarter of the opacity, so the two states differ only in how
  // strongly they show.
  magnet.offColor = Color(1, 1, 1, 0.25f);
  magnet.onColor = Color::white;
  magnet.circle = &Child("Range", object.transform()).AddComponent<Platform::SpriteRenderer>();
}

// The group object itself is given no position: panel centres are placed as they stand in the
// record, not as offsets from a group position.
void BuildAlternatingCutout(const TrackAlternatingCutout& a, Platform::Transform& parent) {
  GameObject& object = Child(a.name, parent);
  // Kept inactive while the settings and both lists are filled, and switched on at the end, when
  // the row has its zones and signs.
  object.SetActive(false);
  auto& row = object.AddComponent<AlternatingCutout>();
  row.swapTime = a.swapTime;
  row.stayTime = a.stayTime;
  row.offColor = Color::grey;
  row.onColor1 = Color::yellow;
  row.onColor2 = Color::red;
  // Each pass adds one cutout and one sign, so cutouts[i] and signs[i] belong to the same panel.
  // Keep the two lists in step when changing this loop.
  for (std::size_t i = 0; i < a.cutouts.size(); ++i) {
    const TrackCutoutPanel& panel = a.cutouts[i];
    GameObject& cutout = Placed("Cutout " + std::to_string(i), object.transform(), panel.center, panel.yaw);
    // Dark until its turn comes.
    Trigger(cutout, Tags::MATERIAL_TYPE_CUTOUT, panel.size).SetEnabled(false);
    cutout.AddComponent<Platform::SpriteRenderer>().SetColor(Color(1, 1, 1, 0));
    row.cutouts.emplace_back(cutout);
    // The sign stands one unit above the panel's top edge: a panel of height 4 centred at y = 2
    // reaches y = 4, and its sign goes to y = 5.
    GameObject& sign = Placed("Sign " + std::to_string(i), object.transform(),
                              panel.center + Vector3(0, panel.size.y / 2 + 1, 0), panel.yaw);
    auto& text = sign.AddComponent<Platform::TextMesh>();
    text.text = "!";
    text.color = row.offColor;
    row.signs.emplace_back(text);
  }
  object.SetActive(true);
}

void BuildBuoy(const TrackBuoy& b, Platform::Transform& parent) {
  auto& buoy = Placed(b.name, parent, b.position).AddComponent<Buoy>();
  // Begins and ends at 0.5, with the high point at a quarter and the low point at three quarters,
  // so a repeated pass joins the last one without a jump.
  buoy.m_heightCurve = AnimationCurve({Keyframe(0, 0.5f), Keyframe(0.25f, 1), Keyframe(0.75f, 0), Keyframe(1, 0.5f)});
  buoy.m_bobSpeed = b.m_bobSpeed;
  buoy.m_bobAmplitude = b.m_bobAmplitude;
}

void BuildEngineRumble(const TrackEngineRumble& e, Platform::Transform& parent) {
  Placed(e.name, parent, e.position).AddComponent<EngineRumble>().m_range = e.m_range;
}

void BuildRotator(const TrackRotator& r, Platform::Transform& parent) {
  GameObject& object = Placed(r.name, parent, r.position);
  GameObject& part = Child("Part", object.transform());
  auto& rotate = object.AddComponent<AutoRotateAnimation>();
  rotate.m_rotateTransform = &part.transform();
  rotate.m_rotateKind = r.m_rotateKind;
  // A flat curve at 1, so it does not vary over 0..1.
  rotate.m_speedCurve = AnimationCurve::Constant(0, 1, 1);
  rotate.m_rotateSpeed = r.m_rotateSpeed;
  rotate.m_startRotation = r.m_startRotation;
  rotate.m_maxRotation = r.m_maxRotation;
  rotate.m_rotateAxis = r.m_rotateAxis;
}

void BuildSpongeMachine(const TrackSpongeMachine& s, Platform::Transform& parent) {
  auto& machine = Placed(s.name, parent, s.position, s.yaw).AddComponent<SpongeMachine>();
  machine.aimTime = s.aimTime;
  machine.lobTime = s.lobTime;
  // The sponge dips to 0.6 of its scale halfway through the squash and is back at full scale at
  // the end.
  machine.squishCurve = AnimationCurve({Keyframe(0, 1), Keyframe(0.5f, 0.6f), Keyframe(1, 1)});
  // Copied so that the template's function can hold the size by value. It must not capture s by
  // reference, since the template is stored in the machine and can outlive the record.
  const Vector3 size = s.spongeSize;
  machine.spongePrefab = Platform::Template(s.name + " Sponge", [size](GameObject& root) {
    Trigger(root, Tags::MATERIAL_TYPE_SPONGE, size);
    root.AddComponent<Platform::SpriteRenderer>();
  });
  // Captures nothing. The two children are created inside the function, so a copy's telegraph
  // refers to that copy's own circle and sign.
  machine.telegraphPrefab = Platform::Template(s.name + " Telegraph", [](GameObject& root) {
    auto& telegraph = root.AddComponent<Telegraph>();
    GameObject& circle = Child("Circle", root.transform());
    circle.AddComponent<Platform::SpriteRenderer>();
    GameObject& warning = Child("Warning", root.transform());
    warning.AddComponent<Platform::SpriteRenderer>();
    telegraph.circle = &circle;
    telegraph.warning = &warning;
    // The sign bobs around this local position, two units above the telegraph's root.
    telegraph.warningStartPos = {0, 2, 0};
    telegraph.curve1 = Ease(0, 1);
  });
}

void BuildCannon(const TrackCannon& c, Platform::Transform& parent) {
  GameObject& object = Placed(c.name, parent, c.position, c.yaw);
  auto& cannon = object.AddComponent<LevelCannon>();
  cannon.projectileSpeed = c.projectileSpeed;
  cannon.projectileLife = c.projectileLife;
  cannon.fireRate = c.fireRate;
  cannon.isAutomatic = c.isAutomatic;
  cannon.barrelGameobject = &Child("Barrel", object.transform());
  // The barrel swells as the shot charges and snaps back when it fires.
  cannon.sizeCurve = Ease(1, 1.3f);
  // Radius and tag are copied for the same reason as the sponge size: the shot template can
  // outlive the record c.
  const float radius = c.projectileRadius;
  const std::string tag = c.projectileTag;
  cannon.projectilePrefab = Platform::Template(c.name + " Shot", [radius, tag](GameObject& root) {
    root.SetTag(tag);
    root.SetLayer(TrackLayers::Zones);
    auto& projectile = root.AddComponent<LevelProjectile>();
    auto& sphere = root.AddComponent<Platform::SphereCollider>();
    sphere.SetRadius(radius);
    sphere.SetIsTrigger(true);
    // A shot is set up with its collider and picture both off; the projectile component is given
    // both of them.
    sphere.SetEnabled(false);
    projectile.sphereCollider = &sphere;
    auto& picture = Child("Picture", root.transform()).AddComponent<Platform::SpriteRenderer>();
    picture.SetEnabled(false);
    projectile.spriteRenderer = &picture;
  });
}

void BuildMovingObstacle(const TrackMovingObstacle& m, Platform::Transform& parent) {
  GameObject& object = Placed(m.name, parent, m.position, m.yaw);
  // The tag comes straight from the record; Problem has already refused tags that are not material
  // types.
  Trigger(object, m.tag, m.size);
  auto& obstacle = object.AddComponent<MovingObstacle>();
  obstacle.moveSpeed = m.moveSpeed;
  obstacle.moveDistance = m.moveDistance;
  obstacle.moveDir = m.moveDir;
  obstacle.moveCurve = OutAndBack();
  obstacle.activeCurve = OutAndBack();
}

void BuildPathFollower(const TrackPathFollower& p, Platform::Transform& parent) {
  // Placed without a yaw, because the record has none; the points are offsets from this position.
  GameObject& object = Placed(p.name, parent, p.position);
  Trigger(object, p.tag, p.size);
  auto& follower = object.AddComponent<FollowPathObject>();
  follower.m_points = p.m_points;
  follower.m_speed = p.m_speed;
  follower.m_loop = p.m_loop;
}

// One bad record costs only itself: it is logged and the loop goes on. The index counts the
// skipped records too, so it matches the place in the asset's list. A cannon with fireRate 0
// gives: cannon 0 "Gun" left out: a time or size is not positive.
template <typename T, typename BuildOne>
void BuildAll(const std::vector<T>& list, const char* what, const std::string& trackName, Platform::Transform& parent,
              BuildOne build) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (auto problem = Problem(list[i])) {
      Platform::Console::LogError("[Track] " + trackName + ": " + what + " " + std::to_string(i) + " \"" +
                                  list[i].name + "\" left out: " + *problem);
      continue;
    }
    build(list[i], parent);
  }
}

// Holds the one builder used for all tracks. As a function-local static it is created on first
// use, so setting it from another static initialiser works too. It starts empty.
TrackPropBuilder::SceneryBuilder& ScenerySlot() {
  static TrackPropBuilder::SceneryBuilder builder;
  return builder;
}

}  // namespace

// Replaces the previous builder; an empty function turns scenery off again. Tracks already built
// do not change.
void TrackPropBuilder::SetSceneryBuilder(SceneryBuilder builder) { ScenerySlot() = std::move(builder); }

void TrackPropBuilder::Build(const TrackProps& props, Platform::Transform& parent, const std::string& trackName) {
  BuildAll(props.magnets, "magnet", trackName, parent, BuildMagnet);
  BuildAll(props.alternatingCutouts, "alternating cutout", trackName, parent, BuildAlternatingCutout);
  BuildAll(props.buoys, "buoy", trackName, parent, BuildBuoy);
  BuildAll(props.engineRumbles, "engine rumble", trackName, parent, BuildEngineRumble);
  BuildAll(props.rotators, "rotator", trackName, parent, BuildRotator);
  BuildAll(props.spongeMachines, "sponge machine", trackName, parent, BuildSpongeMachine);
  BuildAll(props.cannons, "cannon", trackName, parent, BuildCannon);
  BuildAll(props.movingObstacles, "moving obstacle", trackName, parent, BuildMovingObstacle);
  BuildAll(props.pathFollowers, "path follower", trackName, parent, BuildPathFollower);
  // The slot is tested first because calling an empty std::function throws. Without a builder the
  // scenery records are not checked either, so faulty ones are not logged.
  if (const SceneryBuilder& scenery = ScenerySlot()) BuildAll(props.scenery, "scenery", trackName, parent, scenery);
}

}  // namespace SKV
