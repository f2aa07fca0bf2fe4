#include "race/RaceSetup.hpp"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "game/party/FriendManager.hpp"
#include "game/party/MessageManager.hpp"
#include "game/cards/CardTemplates.hpp"
#include "game/party/PartyManager.hpp"
#include "services/CosmeticCatalogue.hpp"
#include "game/core/root/CoreGameSystems.hpp"
#include "game/menus/cosmetics/CosmeticsSetup.hpp"
#include "game/menus/garage/GarageSetup.hpp"
#include "game/menus/qr/QRCodeGenerator.hpp"
#include "game/menus/qr/QRCodeScanner.hpp"
#include "game/menus/qr/SharingPopup.hpp"
#include "game/menus/unlock/UnlockSetup.hpp"
#include "game/core/root/GameSystemFactory.hpp"
#include "game/core/root/PlaceholderGameSystem.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/presentation/PresentationSetup.hpp"
#include "game/presentation/effects/Pictures.hpp"
#include "game/presentation/camera/CameraSetup.hpp"
#include "game/presentation/characters/PilotTemplate.hpp"
#include "game/presentation/effects/ShipModelTemplate.hpp"
#include "game/presentation/effects/TrailItem.hpp"
#include "game/core/managers/ICosmeticManager.hpp"
#include "game/core/managers/IEmoteManager.hpp"
#include "game/core/root/GameSystem.hpp"
#include "game/track/bots/ShipFollowPath.hpp"
#include "game/track/levels/LevelManager.hpp"
#include "game/track/race/RaceManager.hpp"
#include "game/ui/hud/TrackMinimap.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/recording/RecordingSetup.hpp"
#include "game/ui/localization/LocalizationManager.hpp"
#include "game/ui/setup/InterfaceSetup.hpp"
#include "platform/vendors/screenrecorder/pipeline/ScreenRecorderFeature.hpp"
#include "race/RacePicture.hpp"
#include "platform/engine/assets/Resources.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/realtime/objects/NetworkTemplates.hpp"

namespace Aerorig::RaceSetup {

using namespace SKV;
using namespace SKV::Managers;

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

void RegisterRaceManagers() {
  GameSystemFactory::Register("SKV.Managers.ShipManager", [] { return std::make_unique<ShipManager>(); });
  GameSystemFactory::Register("SKV.Managers.RaceManager", [] { return std::make_unique<RaceManager>(); });
  GameSystemFactory::Register("SKV.Managers.LevelManager", [] { return std::make_unique<LevelManager>(); });
  RegisterCoreGameSystems();
  UI::RegisterInterface();
  LocalizationManager::Register();
  UI::SharingPopup::Register();
  // The share links' scanner overlay, which the message manager puts up at initialise, and
  // the generator it draws their codes with.
  QRCodeScanner::Register();
  QRCodeGenerator::Register();
  CardCollection::RegisterCardTemplates();
  RegisterCameras();
  RegisterPresentation();
  RegisterCosmetics();
  RegisterGarage();
  RegisterUnlock();
  RegisterRecording();
  PartyManager::Register();
  MessageManager::Register();
  FriendManager::Register();
  // The highlights are filmed in the colours of the race's pictures.
  Tessarine::ScreenRecorder::Plugins::Pipeline::ScreenRecorderFeature::SetPictureStyle(RacePicture::Style());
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
  // Highlights filmed small and slow: the headless race draws each filmed frame on the CPU.
  config.RecordingConfig.RecorderConfig.HeightOverride = kRecordingHeight;
  config.RecordingConfig.RecorderConfig.FrameRateOverride = kRecordingFrameRate;
  config.CosmeticManagerConfig = MakeCosmeticCatalogue();
  config.ShipManagerConfig.ShipPrefab = kRacerTemplate;
  config.ShipManagerConfig.BotNamesFile = "BotNames";
  for (const char* track : kTracks) {
    LevelConfig level;
    level.DisplayName = track;
    level.Scene = track;
    // The minimap is drawn from the track, so the HUD and the lobby show its real shape; in a
    // race that takes no pictures it keeps its place and size undrawn.
    if (auto asset = TrackAsset::LoadShared(track))
      if (auto minimap = TrackMinimap(*asset, Pictures::Taken())) level.Minimap = *minimap;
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
  // mkdtemp, not a name of our own: two runs with one seed at once must not share a folder.
  std::error_code ignored;
  std::string pattern =
      (std::filesystem::temp_directory_path(ignored) / (prefix + std::to_string(seed) + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) {
    throw std::runtime_error("cannot make a scratch folder under " + pattern + ": " + std::strerror(errno));
  }
  path = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

}  // namespace Aerorig::RaceSetup
