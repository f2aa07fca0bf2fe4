#include "RaceSetup.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>

#include "game/core/root/CoreGameSystems.hpp"
#include "game/core/root/GameSystemFactory.hpp"
#include "game/core/root/PlaceholderGameSystem.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/presentation/PresentationSetup.hpp"
#include "game/presentation/camera/CameraSetup.hpp"
#include "game/presentation/effects/ShipModelTemplate.hpp"
#include "game/presentation/effects/TrailItem.hpp"
#include "game/core/managers/ICosmeticManager.hpp"
#include "game/core/root/GameSystem.hpp"
#include "game/track/bots/ShipFollowPath.hpp"
#include "game/track/levels/LevelManager.hpp"
#include "game/track/race/RaceManager.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/ui/setup/InterfaceSetup.hpp"
#include "platform/engine/assets/Resources.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/realtime/objects/NetworkTemplates.hpp"

namespace Aerorig::RaceSetup {

using namespace SKV;
using namespace SKV::Managers;

bool ParseInt(const char* text, int min, int max, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < min || value > max) return false;
  out = static_cast<int>(value);
  return true;
}

float RaceTimeLimit(int laps) {
  // A lap on the shipped tracks takes well under a minute and a half; a short race keeps the
  // whole limit for its results.
  constexpr float kShortest = 900.0f, kPerLap = 90.0f;
  return std::max(kShortest, kPerLap * static_cast<float>(laps));
}

bool IsTrack(const std::string& name) {
  return std::any_of(std::begin(kTracks), std::end(kTracks), [&](const char* t) { return name == t; });
}

std::string Seconds(float s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", s);
  return text;
}

bool RegisterRacerTemplate(std::string& error) { return RacerTemplate::Register(error); }

namespace {

class IRaceCatalogueListener {
 public:
  virtual ~IRaceCatalogueListener() = default;
};

// The races' cosmetic catalogue: every ship is the presentation's model, every trail the
// presentation's trail item; pilots have no figure and there are no avatars to draw.
class RaceCatalogue final : public GameSystem<IRaceCatalogueListener>, public ICosmeticManager {
 public:
  RaceCatalogue() {
    m_ship->VisualTemplate = MakeShipModelTemplate();
    m_trail->VisualTemplate = MakeTrailItemTemplate(TrailItemLook{});
  }
  using ICosmeticManager::GetItemDefinition;
  std::string GetRandomAvatarId() override { return {}; }
  std::shared_ptr<const ShipItem> GetItemDefinition(ShipItem::SHIP) const override { return m_ship; }
  std::shared_ptr<const TrailItem> GetItemDefinition(TrailItem::TRAIL) const override { return m_trail; }

 private:
  std::shared_ptr<ShipItem> m_ship = std::make_shared<ShipItem>();
  std::shared_ptr<TrailItem> m_trail = std::make_shared<TrailItem>();
};

}  // namespace

void RegisterRaceManagers() {
  GameSystemFactory::Register("SKV.Managers.ShipManager", [] { return std::make_unique<ShipManager>(); });
  GameSystemFactory::Register("SKV.Managers.RaceManager", [] { return std::make_unique<RaceManager>(); });
  GameSystemFactory::Register("SKV.Managers.LevelManager", [] { return std::make_unique<LevelManager>(); });
  RegisterCoreGameSystems();
  UI::RegisterInterface();
  RegisterCameras();
  RegisterPresentation();
  GameSystemFactory::Register("CosmeticManager", [] { return std::make_unique<RaceCatalogue>(); });
  PlaceholderGameSystem::RegisterForMissingManagers();
}

GameManagerConfig RaceConfig() {
  GameManagerConfig config;
  // The sounds, music and mixer are the shipped configuration's.
  std::string error;
  if (auto shipped = Platform::Resources::Load<GameManagerConfig>(GameManagerConfig::kAssetName, &error))
    config.AudioManagerConfig = shipped->AudioManagerConfig;
  else
    std::fprintf(stderr, "aerorig: %s: the game plays no sound\n", error.c_str());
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

void AddSceneBot(int index) {
  const Platform::Template* prefab = Platform::Realtime::NetworkTemplates::Find(kRacerTemplate);
  Platform::GameObject* object = prefab ? Platform::Object::Instantiate(*prefab) : nullptr;
  NetworkedShip* bot = object ? object->GetComponent<NetworkedShip>() : nullptr;
  if (!bot) return;
  bot->MyName = "Bot " + std::to_string(index);
  object->SetName(bot->MyName);
  bot->IsBot = true;
  if (ShipFollowPath* driver = bot->followPath.Get()) {
    ShipFollowPath::EnableAI(driver, false, true);
    driver->ChoosePersonality(static_cast<std::int32_t>(driver->ChooseRandomPersonality()));
  }
}


ScratchFolder::ScratchFolder(const std::string& prefix, int seed) {
  std::error_code ignored;
  path = std::filesystem::temp_directory_path(ignored) /
         (prefix + std::to_string(seed) + "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
  std::filesystem::remove_all(path, ignored);
  std::filesystem::create_directories(path, ignored);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

}  // namespace Aerorig::RaceSetup
