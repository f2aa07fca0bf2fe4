/*
 * Looks up race state through the game's managers on each call and keeps nothing of its own. A
 * missing manager, racer or rules object ends in null or false, so callers need to test only the
 * result. The ship lookup builds on the racer lookup, so it is null whenever there is no racer.
 */
#include "game/ui/hud/RaceView.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/track/race/Multilap.hpp"
#include "game/track/race/RaceManager.hpp"
#include "game/net/race/ShipManager.hpp"

namespace SKV::RaceView {

NetworkedShip* PlayerRacer() {
  const auto* ships = GameManager::Get<Managers::ShipManager>();
  return ships ? ships->m_playerShip.Get() : nullptr;
}

Ship* PlayerShip() {
  NetworkedShip* racer = PlayerRacer();
  return racer ? racer->shipControl.Get() : nullptr;
}

Multilap* MultilapRules() {
  const auto* races = GameManager::Get<Managers::RaceManager>();
  GameRules* rules = races ? races->Rules() : nullptr;
  // The configured type is tested before the cast, so both the setting and the object's real class
  // must be Multilap.
  return rules && rules->Config.Type == RulesType::Multilap ? dynamic_cast<Multilap*>(rules) : nullptr;
}

bool InPlayState() {
  const Managers::StateManager* states = GameManager::StateManager();
  return states && states->InPlayState();
}

bool IsNetworked() {
  const auto* network = GameManager::Get<Managers::INetworkManager>();
  return network && network->IsNetworked();
}

Platform::Vector3 WorldToViewportPoint(const Platform::Camera& camera, Platform::Vector3 world) {
  const Platform::Vector3 screen = camera.WorldToScreenPoint(world);
  const float width = static_cast<float>(camera.pixelWidth());
  const float height = static_cast<float>(camera.pixelHeight());
  // A camera without pixels gives 0 instead of a division by zero. On a 1920 pixel wide camera,
  // screen x 960 becomes 0.5.
  return {width > 0.0f ? screen.x / width : 0.0f, height > 0.0f ? screen.y / height : 0.0f, screen.z};
}

}  // namespace SKV::RaceView
