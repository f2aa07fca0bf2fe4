/*
 * Registers the template from which networked racers are built. Register loads the shared assets
 * first, then defines a build function that puts the controller, network, driving and thruster
 * components on a game object and hands the assets to the ship and its thrusters. The template is
 * created and registered once, however often Register succeeds.
 */
#include "game/track/RacerTemplate.hpp"

#include <memory>

#include "game/core/ShipInput.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/race/BoostAbility_PlayerAssist.hpp"
#include "game/race/FlameDataSO.hpp"
#include "game/race/PredictiveInterpolation.hpp"
#include "game/race/Ship.hpp"
#include "game/race/ShipDataSO.hpp"
#include "game/race/ShipMacros.hpp"
#include "game/race/ShipSlipstream.hpp"
#include "game/race/ShipZoneCollision.hpp"
#include "game/race/Thrusters.hpp"
#include "game/track/ShipFollowPath.hpp"
#include "game/track/TrackBuilder.hpp"
#include "platform/engine/CharacterController.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/Template.hpp"
#include "platform/realtime/NetworkObject.hpp"
#include "platform/realtime/NetworkTemplates.hpp"

namespace SKV {

namespace {

// The ship's capsule, an editor setting of the racer template.
constexpr float kShipRadius = 0.5f;
constexpr float kShipHeight = 2.0f;

template <typename T>
std::shared_ptr<const T> LoadAsset(const char* name, std::string& error) {
  // The loaded asset is moved into shared ownership so that many racers can hold one copy; a
  // failed load gives null.
  auto asset = Platform::Resources::Load<T>(name, &error);
  return asset ? std::make_shared<const T>(std::move(*asset)) : nullptr;
}

}  // namespace

bool RacerTemplate::Register(std::string& error) {
  auto shipData = LoadAsset<ShipDataSO>(ShipDataSO::kDefaultAssetName, error);
  auto macros = LoadAsset<ShipMacros>(ShipMacros::kAssetName, error);
  auto left = LoadAsset<FlameDataSO>(FlameDataSO::kLeftAssetName, error);
  auto right = LoadAsset<FlameDataSO>(FlameDataSO::kRightAssetName, error);
  // Checked before the statics below are initialised, so a failed call registers nothing and a
  // later one can try again.
  if (!shipData || !macros || !left || !right) return false;
  // Captured by value, the shared pointers keep the assets alive as long as the build function.
  static const Platform::Template kRacer(kName, [=](Platform::GameObject& o) {
    // The object is inactive while it is assembled, and the state it came with is restored at the
    // end.
    const bool wasActive = o.activeSelf();
    o.SetActive(false);
    o.SetLayer(kShipLayer);
    auto& controller = o.AddComponent<Platform::CharacterController>();
    controller.SetRadius(kShipRadius);
    controller.SetHeight(kShipHeight);
    controller.SetSkinWidth(0.0f);
    o.AddComponent<Platform::Realtime::NetworkObject>();
    auto& racer = o.AddComponent<NetworkedShip>();
    racer.ShipModelDetails = std::make_shared<ShipItem>();
    o.AddComponent<BoostAbility_PlayerAssist>();
    o.AddComponent<ShipSlipstream>();
    o.AddComponent<PredictiveInterpolation>();
    auto& driver = o.AddComponent<ShipFollowPath>();
    // A mask has one bit per layer, so the layer's index is shifted: index 3 would give 8.
    driver.avoidMask = 1 << TrackLayers::Walls;
    o.AddComponent<ShipZoneCollision>();
    auto& thrusters = o.AddComponent<Thrusters>();
    thrusters.m_flameData1 = left;
    thrusters.m_flameData2 = right;
    o.AddComponent<ShipInput>();
    auto& ship = o.AddComponent<Ship>(shipData, macros);
    ship.levelCollideLayer = 1 << TrackLayers::Walls;
    ship.m_wallsMask = 1 << TrackLayers::Walls;
    o.SetActive(wasActive);
  });
  // A static initialiser runs once, so further calls do not register the template again.
  static const bool registered = Platform::Realtime::NetworkTemplates::Register(kRacer);
  (void)registered;
  return true;
}

}  // namespace SKV
