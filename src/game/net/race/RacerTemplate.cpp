/*
 * Builds the racer that local and networked spawns share. Register loads the ship's assets, then
 * makes one template whose build function adds the components, wires the loaded data into them and
 * finally runs the parts handed in by the presentation and the interface. The camera rig and those
 * two hooks sit in static slots that are read each time a racer is built, so they can be set
 * before or after registration and affect the racers built from then on.
 */
#include "game/net/race/RacerTemplate.hpp"

#include <memory>

#include "game/core/input/ShipInput.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/ship/FlameDataSO.hpp"
#include "game/race/steps/PredictiveInterpolation.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/ship/ShipAssets.hpp"
#include "game/race/ship/ShipDataSO.hpp"
#include "game/race/ship/ShipMacros.hpp"
#include "game/race/slipstream/ShipSlipstream.hpp"
#include "game/race/zones/ShipZoneCollision.hpp"
#include "game/race/ship/Thrusters.hpp"
#include "game/track/bots/ShipFollowPath.hpp"
#include "game/track/building/TrackBuilder.hpp"
#include "platform/engine/physics/CharacterController.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/assets/Resources.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/realtime/objects/NetworkObject.hpp"
#include "platform/realtime/objects/NetworkTemplates.hpp"

namespace SKV {

namespace {

// The ship's capsule, an editor setting of the racer template.
constexpr float kShipRadius = 0.5f;
constexpr float kShipHeight = 2.0f;

// The slot is a local static, so it exists from its first use on, whatever order the program's
// static objects are initialised in.
Platform::Template& CameraTemplateSlot() {
  static Platform::Template slot;
  return slot;
}

// Empty until the presentation sets it; the build function tests it before the call, because
// calling an empty std::function throws.
std::function<void(Platform::GameObject&)>& PresentationPartsSlot() {
  static std::function<void(Platform::GameObject&)> slot;
  return slot;
}

std::function<void(Platform::GameObject&)>& InterfacePartsSlot() {
  static std::function<void(Platform::GameObject&)> slot;
  return slot;
}

}  // namespace

void RacerTemplate::SetCameraTemplate(Platform::Template cameraTemplate) {
  CameraTemplateSlot() = std::move(cameraTemplate);
}

const Platform::Template& RacerTemplate::CameraTemplate() { return CameraTemplateSlot(); }

void RacerTemplate::SetPresentationParts(std::function<void(Platform::GameObject& racer)> parts) {
  PresentationPartsSlot() = std::move(parts);
}

void RacerTemplate::SetInterfaceParts(std::function<void(Platform::GameObject& racer)> parts) {
  InterfacePartsSlot() = std::move(parts);
}

bool RacerTemplate::Register(std::string& error) {
  auto shipData = ShipAssets::Load<ShipDataSO>(ShipDataSO::kDefaultAssetName, error);
  auto macros = ShipAssets::Load<ShipMacros>(ShipMacros::kAssetName, error);
  auto left = ShipAssets::Load<FlameDataSO>(FlameDataSO::kLeftAssetName, error);
  auto right = ShipAssets::Load<FlameDataSO>(FlameDataSO::kRightAssetName, error);
  // The four loads are tried before the test, and on failure nothing static has been made yet, so
  // a later call can try again.
  if (!shipData || !macros || !left || !right) return false;
  // The captures are copies of the asset handles, held as long as the template lives. As a static
  // it is built on the first successful call; later calls load the assets again but keep the
  // handles captured first.
  static const Platform::Template kRacer(kName, [=](Platform::GameObject& o) {
    // The object stays inactive while its parts are added, because many fields are filled in after
    // AddComponent returns. The state it came with is put back at the end, so an object that was
    // inactive is not switched on.
    const bool wasActive = o.activeSelf();
    o.SetActive(false);
    o.SetLayer(kShipLayer);
    auto& controller = o.AddComponent<Platform::CharacterController>();
    controller.SetRadius(kShipRadius);
    controller.SetHeight(kShipHeight);
    controller.SetSkinWidth(0.0f);
    o.AddComponent<Platform::Realtime::NetworkObject>();
    auto& racer = o.AddComponent<NetworkedShip>();
    // Made inside the build function, so each racer has details of its own, while the ship data,
    // macros and flame data are shared between racers.
    racer.ShipModelDetails = std::make_shared<ShipItem>();
    o.AddComponent<BoostAbility_PlayerAssist>();
    o.AddComponent<ShipSlipstream>();
    o.AddComponent<PredictiveInterpolation>();
    auto& driver = o.AddComponent<ShipFollowPath>();
    // Masks hold one bit per layer, so the layer number has to be shifted: layer 3 would give 8.
    driver.avoidMask = 1 << TrackLayers::Walls;
    o.AddComponent<ShipZoneCollision>();
    auto& thrusters = o.AddComponent<Thrusters>();
    thrusters.m_flameData1 = left;
    thrusters.m_flameData2 = right;
    o.AddComponent<ShipInput>();
    auto& ship = o.AddComponent<Ship>(shipData, macros);
    ship.levelCollideLayer = 1 << TrackLayers::Walls;
    ship.m_wallsMask = 1 << TrackLayers::Walls;
    ship.cameraPrefab = CameraTemplateSlot();
    // The visuals root is made before the two hooks run, so the parts they add can already rely on
    // it.
    racer.shipVisuals = &Platform::GameObject::Create("Visuals", o.transform());
    if (const auto& parts = PresentationPartsSlot()) parts(o);
    if (const auto& parts = InterfacePartsSlot()) parts(o);
    o.SetActive(wasActive);
  });
  // The static initialiser makes this run once, however often Register is called.
  static const bool registered = Platform::Realtime::NetworkTemplates::Register(kRacer);
  (void)registered;
  return true;
}

}  // namespace SKV
