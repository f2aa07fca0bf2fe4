/*
 * Builds the menu scene's virtual cameras in one call and hands back the handler that holds them.
 * Everything hangs under one new root: a hub container with three views and a garage container
 * with one. The hub views are fixed offsets from the player's ship place, and the garage view
 * copies the pose of a marker under the stand. Poses are read once here, so a ship place or stand
 * that moves later does not take its camera along.
 */
#include "game/menus/display/MenuCameras.hpp"

#include <string>

#include "game/menus/display/GarageVisualizer.hpp"
#include "game/menus/display/MainMenuPartyShips.hpp"
#include "game/presentation/camera/MainMenuCameraHandler.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/rendering/VirtualCamera.hpp"

namespace SKV {

using Platform::GameObject;
using Platform::Vector3;

namespace {

// Where each hub view stands and looks, from the player's place: in front of the ships, above
// them and looking down on them, farther back for each size of party.
struct HubView {
  const char* name;
  Vector3 from;
  Vector3 at;
};
// Both vectors are offsets from the player's place, not world positions. With the player at (10,
// 0, 5), the solo camera stands at (10, 1.8, 0.8) and looks at (10, 0.3, 5).
constexpr HubView kSolo{"HubSoloCamera", {0.0f, 1.8f, -4.2f}, {0.0f, 0.3f, 0.0f}};
constexpr HubView kSmallParty{"HubSmallPartyCamera", {0.0f, 3.0f, -8.0f}, {0.0f, 0.4f, 1.0f}};
// The same -1.5 in both x values slides the view sideways without turning it.
constexpr HubView kLargeParty{"HubLargePartyCamera", {-1.5f, 4.0f, -10.5f}, {-1.5f, 0.4f, 1.5f}};

GameObject& View(GameObject& container, const std::string& name, Vector3 position, Vector3 lookAt) {
  GameObject& object = GameObject::Create(name, container.transform());
  object.transform().SetPosition(position);
  // LookAt works from the object's current position, so it has to follow SetPosition.
  object.transform().LookAt(lookAt);
  object.AddComponent<Platform::VirtualCamera>();
  return object;
}

}  // namespace

MainMenuCameraHandler& CreateMenuCameras(const MainMenuPartyShips& ships, const GarageVisualizer& stand) {
  GameObject& root = GameObject::Create("MenuCameras");
  auto& handler = root.AddComponent<MainMenuCameraHandler>();

  GameObject& hub = GameObject::Create("HubCameras", root.transform());
  // An empty list, or a first entry whose object is gone, falls back to the position of the ships
  // object itself.
  const Platform::Transform* first = ships._positions.empty() ? nullptr : ships._positions.front().Get();
  const Vector3 player = first ? first->position() : ships.transform().position();
  const auto hubView = [&](const HubView& view) {
    return &View(hub, view.name, player + view.from, player + view.at);
  };
  handler._hubCamerasContainer = &hub;
  handler._hubSoloCamera = hubView(kSolo);
  handler._hubSmallPartyCamera = hubView(kSmallParty);
  handler._hubLargePartyCamera = hubView(kLargeParty);

  // The garage looks at its stand from the place its pictures are taken from.
  GameObject& garage = GameObject::Create("GarageCameras", root.transform());
  handler._garageCamerasContainer = &garage;
  const Platform::Transform* view = stand.transform().Find(kGarageViewName);
  GameObject& customize = GameObject::Create("GarageCustomizeCamera", garage.transform());
  // Without the marker child, the camera takes the stand's own pose.
  const Platform::Transform& pose = view ? *view : stand.transform();
  customize.transform().SetPositionAndRotation(pose.position(), pose.rotation());
  customize.AddComponent<Platform::VirtualCamera>();
  handler._garageCustomizeCamera = &customize;
  return handler;
}

}  // namespace SKV
