/*
 * Puts together what a race started from the command line runs on: the manager factories, the game
 * configuration, extra bots and a temporary folder. RegisterRaceManagers files factories by name,
 * and the ones written out here build their manager only when called. Two of those managers, the
 * cosmetic catalogue and the emotes, are implemented in the unnamed namespace below. kTracks feeds
 * both IsTrack and RaceConfig, so a name that passes the check has a level whose scene carries
 * that same name. kRacerTemplate likewise ties the configured ship prefab to the template
 * AddSceneBot instantiates.
 */
#include "RaceSetup.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "game/party/PartyManager.hpp"
#include "game/core/root/CoreGameSystems.hpp"
#include "game/core/root/GameSystemFactory.hpp"
#include "game/core/root/PlaceholderGameSystem.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/presentation/PresentationSetup.hpp"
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
#include "game/net/race/ShipManager.hpp"
#include "game/recording/RecordingSetup.hpp"
#include "game/ui/setup/InterfaceSetup.hpp"
#include "platform/vendors/screenrecorder/pipeline/ScreenRecorderFeature.hpp"
#include "RacePicture.hpp"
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
  // The limit grows only past ten laps: 3 laps would give 270 s and are raised to 900, while 12
  // laps give 1080 s.
  return std::max(kShortest, kPerLap * static_cast<float>(laps));
}

// An exact, case-sensitive match on the characters, since the std::string on the left compares
// contents and not pointers.
bool IsTrack(const std::string& name) {
  return std::any_of(std::begin(kTracks), std::end(kTracks), [&](const char* t) { return name == t; });
}

// Two decimals, so 83.456 becomes "83.46"; snprintf cuts a longer text to the buffer instead of
// overrunning it.
std::string Seconds(float s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", s);
  return text;
}

bool RegisterRacerTemplate(std::string& error) { return RacerTemplate::Register(error); }

namespace {

// GameSystem takes a listener type; the catalogue raises no events, so this one declares none.
class IRaceCatalogueListener {
 public:
  virtual ~IRaceCatalogueListener() = default;
};

// The races' cosmetic catalogue: every ship is the presentation's model, every trail the
// presentation's trail item, every character the presentation's pilot figure; there are no
// avatars to draw.
class RaceCatalogue final : public GameSystem<IRaceCatalogueListener>, public ICosmeticManager {
 public:
  // One ship item and one trail item serve every lookup, while characters get an item each. Those
  // are appended in id order from 0, so a character's id is also its index in m_characters, and
  // GetItemDefinition depends on that.
  RaceCatalogue() {
    m_ship->VisualTemplate = MakeShipModelTemplate();
    m_trail->VisualTemplate = MakeTrailItemTemplate(TrailItemLook{});
    for (std::int32_t id = 0; id < static_cast<std::int32_t>(CharacterItem::CHARACTER::TOTAL_CHARACTERS); ++id) {
      auto character = std::make_shared<CharacterItem>();
      character->RaceTemplate = MakePilotTemplate(static_cast<CharacterItem::CHARACTER>(id));
      m_characters.push_back(std::move(character));
    }
  }
  using ICosmeticManager::GetItemDefinition;
  std::string GetRandomAvatarId() override { return {}; }
  std::shared_ptr<const ShipItem> GetItemDefinition(ShipItem::SHIP) const override { return m_ship; }
  std::shared_ptr<const TrailItem> GetItemDefinition(TrailItem::TRAIL) const override { return m_trail; }
  // An id outside the list gives null. The cast turns a negative id into a huge index, which fails
  // the same bound check as TOTAL_CHARACTERS itself.
  std::shared_ptr<const CharacterItem> GetItemDefinition(CharacterItem::CHARACTER id) const override {
    const auto at = static_cast<std::size_t>(id);
    return at < m_characters.size() ? m_characters[at] : nullptr;
  }

 private:
  std::shared_ptr<ShipItem> m_ship = std::make_shared<ShipItem>();
  std::shared_ptr<TrailItem> m_trail = std::make_shared<TrailItem>();
  std::vector<std::shared_ptr<const CharacterItem>> m_characters;
};

// The races' emotes: every emote of the game with its category, so that bots draw their
// personality from it, and a received emote told to the listeners (the race's emote feed).
// The wheel holds the first six.
class RaceEmotes final : public GameSystem<IEmoteManagerListener>, public IEmoteManager {
 public:
  // The order of the table matters as well as its content: ChosenEmotes takes the wheel from its
  // front, the five Pellow emotes and RobotArgh. Each definition gets its own default sprite, so
  // render is never null.
  RaceEmotes() {
    using Emote = EmoteItem::EMOTE;
    using Category = EmoteItem::CATEGORY;
    const std::pair<Emote, Category> catalogue[] = {
        {Emote::PellowAngry, Category::Anger},      {Emote::PellowCrying, Category::Sad},
        {Emote::PellowShocked, Category::Surprise}, {Emote::PellowSunglasses, Category::Taunt},
        {Emote::PellowWorried, Category::Sad},      {Emote::RobotArgh, Category::Anger},
        {Emote::RobotChill, Category::Happy},       {Emote::RobotCrazy, Category::Taunt},
        {Emote::RobotGG, Category::Encourage},      {Emote::RobotLike, Category::Happy},
        {Emote::RobotSorry, Category::Sad},         {Emote::RobotWellPlayed, Category::Encourage},
        {Emote::RobotWow, Category::Surprise}};
    for (const auto& [emote, category] : catalogue) {
      auto definition = std::make_shared<EmoteDefinition>();
      definition->type = emote;
      definition->category = category;
      definition->render = std::make_shared<Platform::Sprite>();
      m_emotes.push_back(std::move(definition));
    }
  }
  void DisplayEmote(EmoteItem::EMOTE emote, const std::string& player, NetworkedShip* ship) override {
    Listeners().Dispatch<&IEmoteManagerListener::OnEmoteReceived>(emote, player, ship);
  }
  std::shared_ptr<const EmoteDefinition> GetEmote(EmoteItem::EMOTE emote) const override {
    for (const auto& definition : m_emotes)
      if (definition->type == emote) return definition;
    return nullptr;
  }
  // Gathers the emotes of the category, then draws one of them: Sad has PellowCrying,
  // PellowWorried and RobotSorry, so its index comes from Range(0, 3).
  std::optional<EmoteItem::EMOTE> GetRandomEmote(EmoteItem::CATEGORY category) const override {
    std::vector<EmoteItem::EMOTE> candidates;
    for (const auto& definition : m_emotes)
      if (definition->category == category) candidates.push_back(definition->type);
    if (candidates.empty()) return std::nullopt;
    // The index stays in bounds only while Range leaves out its upper end, and an empty list has
    // to return before this line.
    return candidates[static_cast<std::size_t>(Platform::Random::Range(0, static_cast<int>(candidates.size())))];
  }
  std::vector<std::shared_ptr<const EmoteDefinition>> ChosenEmotes() const override {
    // The min keeps the end iterator valid should the table ever hold fewer emotes than the wheel
    // has slots.
    return {m_emotes.begin(), m_emotes.begin() + std::min<std::size_t>(kWheelSlots, m_emotes.size())};
  }
  void AddEmoteListener(IEmoteManagerListener* listener) override { AddListener(listener); }
  void RemoveEmoteListener(IEmoteManagerListener* listener) override { RemoveListener(listener); }

 private:
  static constexpr std::size_t kWheelSlots = 6;
  std::vector<std::shared_ptr<const EmoteDefinition>> m_emotes;
};

}  // namespace

// The strings are the keys the factories are filed under, so they have to match the names the
// managers are asked for by.
void RegisterRaceManagers() {
  GameSystemFactory::Register("SKV.Managers.ShipManager", [] { return std::make_unique<ShipManager>(); });
  GameSystemFactory::Register("SKV.Managers.RaceManager", [] { return std::make_unique<RaceManager>(); });
  GameSystemFactory::Register("SKV.Managers.LevelManager", [] { return std::make_unique<LevelManager>(); });
  RegisterCoreGameSystems();
  UI::RegisterInterface();
  RegisterCameras();
  RegisterPresentation();
  GameSystemFactory::Register("CosmeticManager", [] { return std::make_unique<RaceCatalogue>(); });
  GameSystemFactory::Register("EmoteManager", [] { return std::make_unique<RaceEmotes>(); });
  RegisterRecording();
  PartyManager::Register();
  // The highlights are filmed in the colours of the race's pictures.
  Tessarine::ScreenRecorder::Plugins::Pipeline::ScreenRecorderFeature::SetPictureStyle(RacePicture::Style());
  // Kept last, because it stands in for managers that nothing above has registered.
  PlaceholderGameSystem::RegisterForMissingManagers();
}

// Starts from a default GameManagerConfig and fills in only what a race needs; whatever is not set
// here keeps its default.
GameManagerConfig RaceConfig() {
  GameManagerConfig config;
  // The sounds, music and mixer are the shipped configuration's.
  std::string error;
  // A failed load is not fatal: the audio part stays at its defaults, the reason goes to stderr
  // and the race still runs.
  if (auto shipped = Platform::Resources::Load<GameManagerConfig>(GameManagerConfig::kAssetName, &error))
    config.AudioManagerConfig = shipped->AudioManagerConfig;
  else
    std::fprintf(stderr, "aerorig: %s: the game plays no sound\n", error.c_str());
  // Highlights filmed small and slow: the headless race draws each filmed frame on the CPU.
  config.RecordingConfig.RecorderConfig.HeightOverride = kRecordingHeight;
  config.RecordingConfig.RecorderConfig.FrameRateOverride = kRecordingFrameRate;
  // The same name AddSceneBot looks up among the network templates, so racers from either route
  // come from one template.
  config.ShipManagerConfig.ShipPrefab = kRacerTemplate;
  config.ShipManagerConfig.BotNamesFile = "BotNames";
  // Levels follow the order of kTracks, and each track name serves as both the display name and
  // the scene name.
  for (const char* track : kTracks) {
    LevelConfig level;
    level.DisplayName = track;
    level.Scene = track;
    config.LevelManagerConfig.Levels.push_back(level);
  }
  return config;
}

// Adds one bot-flown ship to the current scene, named from the index, so 2 gives "Bot 2". The
// template has to be registered beforehand; if it is not found, or the new object carries no
// NetworkedShip, the call returns without a message.
void AddSceneBot(int index) {
  const Platform::Template* prefab = Platform::Realtime::NetworkTemplates::Find(kRacerTemplate);
  Platform::GameObject* object = prefab ? Platform::Object::Instantiate(*prefab) : nullptr;
  NetworkedShip* bot = object ? object->GetComponent<NetworkedShip>() : nullptr;
  if (!bot) return;
  bot->MyName = "Bot " + std::to_string(index);
  object->SetName(bot->MyName);
  bot->IsBot = true;
  // A ship without a path follower stays marked as a bot but gets neither the AI nor a
  // personality.
  if (ShipFollowPath* driver = bot->followPath.Get()) {
    ShipFollowPath::EnableAI(driver, false, true);
    driver->ChoosePersonality(static_cast<std::int32_t>(driver->ChooseRandomPersonality()));
  }
}


// The object's own address is part of the folder name, so two scratch folders alive at once in a
// process stay apart even with the same prefix and seed.
ScratchFolder::ScratchFolder(const std::string& prefix, int seed) {
  std::error_code ignored;
  path = std::filesystem::temp_directory_path(ignored) /
         (prefix + std::to_string(seed) + "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
  // Clears leftovers under the same name first, so that the run starts with an empty folder. File
  // system errors are swallowed here, so a folder that could not be created shows up only when it
  // is used.
  std::filesystem::remove_all(path, ignored);
  std::filesystem::create_directories(path, ignored);
}

// The folder and everything in it go with the object, so anything worth keeping must be copied out
// earlier. The error_code overload keeps a failed removal from throwing out of the destructor.
ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

}  // namespace Aerorig::RaceSetup
