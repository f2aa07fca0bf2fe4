/*
 * Sets up one still moment of a race that a picture renderer can draw again and again.
 * Constructing a Scene does everything in a fixed order: the engine is booted, the track is read
 * from its JSON asset, ships and interface are added, and the camera is aimed before a single
 * tick. The build functions hand back no objects; what they create is reached through the engine,
 * so the Scene has to stay alive while its camera is in use. Ships, trails and camera all take
 * their places from Slot, so changing its grid moves them together.
 */
#pragma once
// A race frame's scene for the picture benchmarks: the oval's walls and zones as its asset
// has them, 8 ships with 2 trails each, sparks playing and a name over each, and a race
// interface of 24 images and 10 texts, seen through a chase camera. Made of the engine's
// own objects alone, as the track builder would make them.

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/assets/Resources.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/physics/CharacterController.hpp"
#include "platform/engine/physics/MeshCollider.hpp"
#include "platform/engine/rendering/Mesh.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/rendering/LineRenderer.hpp"
#include "platform/engine/rendering/ParticleSystem.hpp"
#include "platform/engine/rendering/TextMesh.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"

namespace RaceFrameScene {

using namespace Platform;

constexpr int kShips = 8;
constexpr int kTrailPoints = 30;

// Where the oval's racing line runs: its start straight, ships two abreast.
inline Vector3 Slot(int i) { return {-6.0f + 12.0f * static_cast<float>(i % 2), 0.5f, 60.0f - 7.0f * static_cast<float>(i / 2)}; }

// The walls as extruded meshes and the zones and finish line as trigger boxes.
inline bool BuildTrack(std::string& error) {
  // When the asset can't be loaded, the reason goes into error and the caller decides what to do.
  // Required keys are read with at, which throws if they are missing, while optional ones use
  // value with a default, such as a wall height of 6.
  const auto track = Resources::LoadJson("tracks/oval", &error);
  if (!track) return false;
  for (const auto& wall : track->at("walls")) {
    std::vector<Vector2> points;
    for (const auto& p : wall.at("points")) points.push_back({p.at(0).get<float>(), p.at(1).get<float>()});
    GameObject& object = GameObject::Create(wall.value("name", "Wall"));
    object.AddComponent<MeshCollider>().SetSharedMesh(std::make_shared<Mesh>(
        Mesh::ExtrudePolyline(points, wall.value("height", 6.0f), wall.value("closed", false))));
  }
  // Shared by the zones and the finish line. An entry without a tag gets the finish tag, and an
  // axis left out of its center or size counts as 0.
  const auto box = [](const nlohmann::json& zone) {
    const auto vector = [&](const char* key) {
      const auto& v = zone.at(key);
      return Vector3(v.value("x", 0.0f), v.value("y", 0.0f), v.value("z", 0.0f));
    };
    GameObject& object = GameObject::Create("Zone");
    object.SetTag(zone.value("tag", "MATERIAL_TYPE_FINISH"));
    object.transform().SetPositionAndRotation(vector("center"), Quaternion::Euler(0, zone.value("yaw", 0.0f), 0));
    auto& collider = object.AddComponent<BoxCollider>();
    collider.SetSize(vector("size"));
    collider.SetIsTrigger(true);
  };
  for (const auto& zone : track->at("zones")) box(zone);
  box(track->at("finish"));
  return true;
}

inline void BuildShips() {
  for (int i = 0; i < kShips; ++i) {
    GameObject& ship = GameObject::Create("Ship " + std::to_string(i));
    // Slot fills the grid in pairs: ship 0 stands at (-6, 0.5, 60), ship 1 at (6, 0.5, 60) and
    // ship 7, in the fourth row, at (6, 0.5, 39).
    ship.transform().SetPositionAndRotation(Slot(i), Quaternion::Euler(0, 180, 0));
    auto& body = ship.AddComponent<CharacterController>();
    body.SetRadius(0.5f);
    body.SetHeight(2.0f);
    for (float side : {-0.3f, 0.3f}) {
      auto& trail = GameObject::Create("Trail", ship.transform()).AddComponent<LineRenderer>();
      trail.SetPositionCount(kTrailPoints);
      // Points include the ship's slot instead of being relative to it, although the trail is the
      // ship's child. For ship 0 the left trail starts at (-6.3, 0.5, 61) and its 30th point lies
      // at z = 60 + 1 + 0.4 * 29 = 72.6, with a sine wave bending it sideways.
      for (int p = 0; p < kTrailPoints; ++p)
        trail.SetPosition(p, Slot(i) + Vector3(side + 0.2f * std::sin(p * 0.4f), 0, 1.0f + 0.4f * static_cast<float>(p)));
      trail.SetStartWidth(0.3f);
      trail.SetEndWidth(0.0f);
    }
    GameObject& sparks = GameObject::Create("Sparks", ship.transform());
    sparks.AddComponent<ParticleSystem>().Play();
    GameObject& name = GameObject::Create("Name", ship.transform());
    name.transform().SetLocalPosition({0, 1.6f, 0});
    name.AddComponent<TextMesh>().text = "Racer " + std::to_string(i + 1);
  }
}

inline UI::RectTransform& Box(Transform& parent, Vector2 at, Vector2 size) {
  GameObject& object = GameObject::Create("Box", parent);
  UI::RectTransform& rect = UI::RectTransform::Of(object);
  // With pivot and both anchors at zero, at is the offset between the box's own origin corner and
  // the same corner of its parent, whatever the box's size.
  rect.SetPivot({0, 0});
  rect.SetAnchorsSizeAndPosition({0, 0}, {0, 0}, size, at);
  return rect;
}

inline void BuildInterface() {
  GameObject& object = GameObject::Create("HUD");
  auto& canvas = object.AddComponent<UI::Canvas>();
  for (int i = 0; i < 24; ++i) {
    // Two rows of 12, with x stepping by 70 for boxes 60 wide, which leaves gaps of 10. Image 13,
    // for example, is the second of the other row, at (110, 40).
    auto& image = Box(canvas.transform(), {40.0f + 70.0f * static_cast<float>(i % 12), i < 12 ? 980.0f : 40.0f}, {60, 60})
                      .gameObject()
                      .AddComponent<UI::Image>();
    image.SetColor(Color(0.1f, 0.1f, 0.2f, 0.6f));
    // Six of the 24 images are partly filled, so the picture covers that way of drawing as well as
    // the plain one.
    if (i % 4 == 0) {
      image.SetType(UI::Image::Type::Filled);
      image.SetFillAmount(0.6f);
    }
  }
  const char* texts[] = {"LAP 1/3", "2", "ND", "0:42.17", "RACE STARTING", "GO", "You", "Bot 1", "Bot 2", "FPS 60"};
  // The bound must match the number of strings in texts. The boxes step down by 80 from 900 to
  // 180.
  for (int i = 0; i < 10; ++i) {
    auto& text = Box(canvas.transform(), {1300.0f, 900.0f - 80.0f * static_cast<float>(i)}, {560, 70})
                     .gameObject()
                     .AddComponent<UI::Text>();
    text.SetFontSize(48);
    text.SetAlignment(UI::TextAlignmentOptions::Right);
    text.SetText(texts[i]);
  }
}

struct Scene {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  // Not owned: it points to a component of an object created in the constructor.
  Camera* camera = nullptr;

  Scene() {
    Console::SetEcho(false);
    engine->Boot();
    std::string error;
    if (!BuildTrack(error)) {
      // Ends the whole benchmark run, since a scene without its track would give figures for much
      // less drawing.
      std::fprintf(stderr, "the oval cannot be read: %s\n", error.c_str());
      std::exit(1);
    }
    BuildShips();
    BuildInterface();
    GameObject& view = GameObject::Create("Camera");
    camera = &view.AddComponent<Camera>();
    view.transform().SetPosition(Slot(kShips - 1) + Vector3(0, 6, 11));
    // The direction is worked out from where the camera stands, so its position has to be set
    // first.
    view.transform().LookAt(Slot(0));
    // Runs once everything is in place. The picture benchmarks never tick again, so every
    // iteration draws the same state.
    engine->Tick(1.0f / 60.0f);
  }
};

}  // namespace RaceFrameScene
