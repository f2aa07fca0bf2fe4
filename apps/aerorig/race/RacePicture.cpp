/*
 * Picks a camera and renders the scene through it with one renderer, whose style is set once at
 * construction. Draw() without arguments takes the camera RaceCamera() finds, while Draw(view)
 * moves a switched-off camera of its own to the given place. Both helper cameras are made at first
 * need, on objects that outlive scene changes, and are reused and repositioned by later calls.
 */
#include "race/RacePicture.hpp"

#include <algorithm>
#include <string_view>

#include "game/core/root/GameManager.hpp"
#include "game/core/util/Utilities.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/visuals/IThrustsCamera.hpp"
#include "game/net/race/ShipManager.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/rendering/Camera.hpp"

namespace Aerorig {

using Platform::Color;
using Platform::Vector3;
using Tag = SKV::Utilities::MATERIAL_TYPE;

namespace {

// The stand-in chase view: this far behind the ship and this high, looking a little ahead.
constexpr float kChaseBack = 9.0f;
constexpr float kChaseUp = 7.0f;
// Looking 9 ahead from 9 behind and 7 up means a drop of 7 over 18, a downward tilt of about 21
// degrees on level ground.
constexpr float kChaseLookAhead = 9.0f;

// Null before the manager exists as well as before there is a player's ship, so callers need only
// one check.
const SKV::NetworkedShip* PlayerShip() {
  const auto* ships = SKV::GameManager::Get<SKV::Managers::ShipManager>();
  return ships ? ships->GetPlayerShip() : nullptr;
}

// The heading along the ground, so that a climbing or rolling ship does not tip the chase view:
// (0, 0.6, 0.8) becomes (0, 0, 1). A ship pointing straight up or down leaves almost no length to
// normalize, and the fixed forward direction stands in.
Vector3 Flat(Vector3 v) {
  v.y = 0.0f;
  return v.sqrMagnitude() > 1e-8f ? v.normalized() : Vector3::forward;
}

}  // namespace

// Every zone colour has an alpha between 0.25 and 0.55. The tag names are copied into strings of
// their own to serve as keys.
Platform::PictureStyle RacePicture::Style() {
  Platform::PictureStyle style;
  const auto tag = [](std::string_view name) { return std::string(name); };
  style.zoneColors = {
      {tag(Tag::MATERIAL_TYPE_BOOST), Color(0.20f, 0.90f, 0.45f, 0.50f)},
      {tag(Tag::MATERIAL_TYPE_INSTANT_BOOST), Color(0.20f, 1.00f, 0.90f, 0.55f)},
      {tag(Tag::MATERIAL_TYPE_WALLBOOST), Color(0.40f, 0.90f, 0.60f, 0.45f)},
      {tag(Tag::MATERIAL_TYPE_SLOW), Color(0.95f, 0.75f, 0.15f, 0.45f)},
      {tag(Tag::MATERIAL_TYPE_SPONGE), Color(0.95f, 0.60f, 0.20f, 0.45f)},
      {tag(Tag::MATERIAL_TYPE_CUTOUT), Color(0.95f, 0.20f, 0.25f, 0.50f)},
      {tag(Tag::MATERIAL_TYPE_CUTOUT_TIME), Color(0.85f, 0.15f, 0.45f, 0.50f)},
      {tag(Tag::MATERIAL_TYPE_FINISH), Color(0.95f, 0.95f, 0.95f, 0.35f)},
      {tag(Tag::MATERIAL_TYPE_START), Color(0.95f, 0.95f, 0.95f, 0.25f)},
      {tag(Tag::MATERIAL_TYPE_WIND), Color(0.55f, 0.70f, 0.95f, 0.35f)},
      {tag(Tag::MATERIAL_TYPE_PUSH_BACK), Color(0.70f, 0.40f, 0.95f, 0.45f)},
  };
  // The hand notice's shade, lit around what it points at.
  style.spotlightShaders = {{"UI/Spotlight", "_Center", "_Size"}};
  return style;
}

RacePicture::RacePicture() : m_renderer(kWidth, kHeight) {
  m_renderer.SetStyle(Style());
}

// The chase view's object is the engine's: it goes with the engine, which may be gone first.
RacePicture::~RacePicture() = default;

// The main camera when the scene has one, else the engine camera the player's follow
// camera drives, else the stand-in chase view.
const Platform::Camera* RacePicture::RaceCamera() {
  if (const Platform::Camera* main = Platform::Camera::main()) return main;
  const SKV::NetworkedShip* player = PlayerShip();
  const SKV::Ship* ship = player ? player->shipControl.Get() : nullptr;
  // Any missing link in this chain, or a follow camera that is switched off, falls through to the
  // chase view instead of ending the search.
  if (ship)
    if (const SKV::IThrustsCamera* follow = ship->m_camera.Get())
      if (const Platform::GameObject* object = follow->_cameraObject.Get())
        if (const auto* camera = object->GetComponent<Platform::Camera>(); camera && camera->isActiveAndEnabled())
          return camera;
  // Tested only after the main camera, so a scene with a main camera can be drawn without a
  // player's ship.
  if (!player) return nullptr;

  if (!m_chase) {
    Platform::GameObject& object = Platform::GameObject::Create("Picture Camera");
    Platform::Object::DontDestroyOnLoad(object);
    m_chase = &object.AddComponent<Platform::Camera>();
  }
  Platform::Camera& chase = *m_chase.Get();
  const Platform::Transform& target = player->transform();
  const Vector3 forward = Flat(target.forward());
  // For a ship at the origin heading along z, the camera goes to (0, 7, -9) and looks at (0, 0,
  // 9). The position must be set first, since LookAt turns the camera from where it stands.
  chase.transform().SetPosition(target.position() - forward * kChaseBack + Vector3::up * kChaseUp);
  chase.transform().LookAt(target.position() + forward * kChaseLookAhead);
  return &chase;
}

// Only position and rotation are taken from the view; its scale plays no part, and RaceCamera() is
// not consulted.
const Platform::PictureImage& RacePicture::Draw(const Platform::Transform& view) {
  if (!m_view) {
    Platform::GameObject& object = Platform::GameObject::Create("Picture View");
    Platform::Object::DontDestroyOnLoad(object);
    Platform::Camera& camera = object.AddComponent<Platform::Camera>();
    // Only ever drawn through here: never the scene's main camera.
    camera.SetEnabled(false);
    m_view = &camera;
  }
  Platform::Camera& camera = *m_view.Get();
  camera.transform().SetPositionAndRotation(view.position(), view.rotation());
  return m_renderer.Render(camera);
}

const Platform::PictureImage* RacePicture::Draw() {
  const Platform::Camera* camera = RaceCamera();
  return camera ? &m_renderer.Render(*camera) : nullptr;
}

}  // namespace Aerorig
