#include "RaceSetup.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>

#include "game/core/CoreGameSystems.hpp"
#include "game/core/GameSystemFactory.hpp"
#include "game/core/PlaceholderGameSystem.hpp"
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
#include "game/track/LevelManager.hpp"
#include "game/track/RaceManager.hpp"
#include "game/track/ShipFollowPath.hpp"
#include "game/track/ShipManager.hpp"
#include "game/track/TrackBuilder.hpp"
#include "platform/engine/CharacterController.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/Template.hpp"
#include "platform/realtime/NetworkObject.hpp"
#include "platform/realtime/NetworkTemplates.hpp"

namespace Aerorig::RaceSetup {

using namespace SKV;
using namespace SKV::Managers;

// The ship's capsule, an editor setting of the racer template; ships meet through the
// contact search, not their capsules.
constexpr float kShipRadius = 0.5f;
constexpr float kShipHeight = 2.0f;

bool ParseInt(const char* text, int min, int max, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < min || value > max) return false;
  out = static_cast<int>(value);
  return true;
}

bool IsTrack(const std::string& name) {
  return std::any_of(std::begin(kTracks), std::end(kTracks), [&](const char* t) { return name == t; });
}

std::string Seconds(float s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", s);
  return text;
}

namespace {

template <typename T>
std::shared_ptr<const T> LoadAsset(const char* name, std::string& error) {
  auto asset = Platform::Resources::Load<T>(name, &error);
  return asset ? std::make_shared<const T>(std::move(*asset)) : nullptr;
}

}  // namespace

// The racer template every racer of the race is made from: the networked racer, its ship
// body and the parts that drive it.
bool RegisterRacerTemplate(std::string& error) {
  auto shipData = LoadAsset<ShipDataSO>(ShipDataSO::kDefaultAssetName, error);
  auto macros = LoadAsset<ShipMacros>(ShipMacros::kAssetName, error);
  auto left = LoadAsset<FlameDataSO>(FlameDataSO::kLeftAssetName, error);
  auto right = LoadAsset<FlameDataSO>(FlameDataSO::kRightAssetName, error);
  if (!shipData || !macros || !left || !right) return false;
  static const Platform::Template kRacer(kRacerTemplate, [=](Platform::GameObject& o) {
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
  static const bool registered = Platform::Realtime::NetworkTemplates::Register(kRacer);
  (void)registered;
  return true;
}

void RegisterRaceManagers() {
  GameSystemFactory::Register("SKV.Managers.ShipManager", [] { return std::make_unique<ShipManager>(); });
  GameSystemFactory::Register("SKV.Managers.RaceManager", [] { return std::make_unique<RaceManager>(); });
  GameSystemFactory::Register("SKV.Managers.LevelManager", [] { return std::make_unique<LevelManager>(); });
  RegisterCoreGameSystems();
  PlaceholderGameSystem::RegisterForMissingManagers();
}

GameManagerConfig RaceConfig() {
  GameManagerConfig config;
  config.ShipManagerConfig.ShipPrefab = kRacerTemplate;
  config.ShipManagerConfig.BotNamesFile = "BotNames";
  for (const char* track : kTracks) {
    LevelConfig level;
    level.DisplayName = track;
    level.Scene = track;
    config.LevelManagerConfig.Levels.push_back(level);
  }
  return config;
}

}  // namespace Aerorig::RaceSetup
