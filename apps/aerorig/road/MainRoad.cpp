#include "road/MainRoad.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <system_error>

#include "services/AccountServices.hpp"
#include "narrators/AvatarShown.hpp"
#include "narrators/CardNarrator.hpp"
#include "narrators/FirstTimeFlowNarrator.hpp"
#include "narrators/MenuNarrator.hpp"
#include "narrators/SeasonPassNarrator.hpp"
#include "narrators/ChallengeNarrator.hpp"
#include "narrators/PushNarrator.hpp"
#include "services/DeviceAccounts.hpp"
#include "road/DevicePrinter.hpp"
#include "road/KeepPlaying.hpp"
#include "race/HighlightNarration.hpp"
#include "race/HudNarration.hpp"
#include "narrators/InboxNarrator.hpp"
#include "road/LobbyClock.hpp"
#include "road/PartyRoad.hpp"
#include "narrators/AdsNarrator.hpp"
#include "narrators/VoiceNarrator.hpp"
#include "platform/engine/device/Permissions.hpp"
#include "road/PilotName.hpp"
#include "race/RaceSnapshots.hpp"
#include "narrators/UnlockNarrator.hpp"
#include "race/RaceSetup.hpp"
#include "road/RoadAudio.hpp"
#include "services/ServicesBoot.hpp"
#include "narrators/StoreNarrator.hpp"
#include "game/core/boot/SplashFadeFromWhite.hpp"
#include "game/core/managers/ICameraManager.hpp"
#include "game/core/managers/IRaceCamera.hpp"
#include "game/core/managers/ITransitionManager.hpp"
#include "game/core/player/OnboardingManager.hpp"
#include "game/core/player/SaveManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/party/BootSceneParty.hpp"
#include "game/party/NakamaSocketListener.hpp"
#include "game/party/PartyManager.hpp"
#include "game/party/PartySystem.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/menus/cosmetics/CosmeticManager.hpp"
#include "game/menus/display/GarageVisualizer.hpp"
#include "game/menus/display/SpinningModel.hpp"
#include "game/menus/display/MenuDisplayShip.hpp"
#include "game/menus/unlock/ViewItemLinkReveal.hpp"
#include "game/menus/display/MainMenuPartyShips.hpp"
#include "game/menus/display/MenuCameras.hpp"
#include "game/menus/display/PartyDisplayShip.hpp"
#include "game/menus/garage/GarageScreen.hpp"
#include "game/ui/hub/MainMenuScreen.hpp"
#include "game/ui/emotes/EmoteWheelSlot.hpp"
#include "game/ui/garage/EmoteOptionUI.hpp"
#include "game/ui/garage/EmoteWheelGarage.hpp"
#include "game/ui/garage/GarageOptionUI.hpp"
#include "game/ui/widgets/Tooltip.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/states/race/NotStartedState.hpp"
#include "game/net/NetworkManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/party/FriendManager.hpp"
#include "game/presentation/audio/BootSceneAudio.hpp"
#include "game/track/bots/ShipFollowPath.hpp"
#include "road/TutorialDriver.hpp"
#include "game/track/building/TrackBuilder.hpp"
#include "game/track/levels/LevelManager.hpp"
#include "game/track/paths/RacePlacement.hpp"
#include "game/track/race/Multilap.hpp"
#include "game/track/race/RaceManager.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/presentation/characters/PlayerCharacter.hpp"
#include "game/presentation/characters/ShipCharacterLogic.hpp"
#include "game/presentation/emotes/BotEmoteLogic.hpp"
#include "game/recording/ui/HighlightsPopup.hpp"
#include "game/recording/ui/RaceRecordingBrowser.hpp"
#include "game/ui/lobby/LobbyLeaderboard.hpp"
#include "game/ui/lobby/PregameLobbyScreen.hpp"
#include "game/ui/animations/GameLaunchFade.hpp"
#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/manager/UIManager.hpp"
#include "game/ui/results/PodiumStage.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/device/Haptics.hpp"
#include "platform/engine/device/DataFolder.hpp"
#include "platform/engine/physics/Physics.hpp"
#include "platform/engine/scenes/SceneManager.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/realtime/objects/NetworkTemplates.hpp"
#include "platform/realtime/runner/NetworkRunner.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/realtime/simulation/DeviceGroup.hpp"
#include "server/EmbeddedBackend.hpp"
#include "server/analytics/CollectedEvents.hpp"
#include "platform/vendors/FirebaseUtils.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/challenges/inbox/system/IMessagingSystem.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/root/screens/InfoPopupScreen.hpp"
#include "quillarc/services/InProcessVersionChecker.hpp"

namespace Aerorig {

namespace {

using namespace SKV;
using namespace SKV::Managers;
using namespace RaceSetup;
using Platform::Realtime::Device;
using Platform::Realtime::DeviceGroup;

constexpr const char* kBootScene = "Boot";
constexpr const char* kPodiumScene = "PodiumScene";
// The launch cover waits for the menu scene by this name.
constexpr const char* kMenuScene = GameLaunchFade::kMainMenuScene;
// The player looks at the hub this long before pressing race.
constexpr float kHubPause = 1.0f;
constexpr float kNameWait = 10.0f;
// The players of a road with several devices become friends and one party within this long:
// the invitations go once they wait in the hub, after a new player's tutorial.
constexpr float kMeetingLimit = 180.0f;
// After the last race's results have shown this long, the player leaves the session.
constexpr float kLastResultsPause = 3.0f;
// A device whose player quits mid-race does so this long after its start: within the first
// lap of the shortest track, which a party's leader may well be racing on.
constexpr float kQuitAfter = 4.0f;
constexpr float kRaceLimit = 900.0f;
// With nobody to match, matchmaking gives up after this long.
constexpr float kNobodyTimeout = 5.0f;
// The player reads the splash's retry popup this long before pressing its refresh button.
constexpr float kRetryPopupPause = 1.0f;
// The garage waits this long for the player's inventory before the player equips anyway.
constexpr float kGarageWait = 5.0f;
// The player looks at the garage this long once its cover has cleared, before choosing.
constexpr float kGarageLook = 1.0f;

using Quillarc::Framework::Systems::Authentication::AuthenticationState;
using Quillarc::Framework::Systems::Authentication::IAuthenticationSystem;

struct Phone;

// Prints and keeps every change of one device's game flow. A state that moves the flow on
// from its own Enter has its change told before the change that entered it, so the changes
// of a frame are put back in the order they happened before they are printed.
class FlowNarrator : public IStateManagerListener {
 public:
  FlowNarrator(Phone& phone, const DevicePrinter& say, std::vector<std::string>& flow)
      : m_phone(phone), m_say(say), m_flow(flow) {}
  void OnStateChanged(EnumValue oldState, EnumValue newState) override {
    m_pending.push_back({oldState, newState});
  }
  // Once a frame.
  void Flush();

 private:
  struct Change {
    EnumValue from, to;
  };
  Phone& m_phone;
  const DevicePrinter& m_say;
  std::vector<std::string>& m_flow;
  std::vector<Change> m_pending;
  EnumValue m_current;
};

// The player's one visit to the garage on the way to the first race.
struct GarageVisit {
  bool opened = false;   // the hub sent the player there
  bool left = false;     // the player asked to go back to the hub
  bool done = false;     // back in the hub
  bool equipped = false;
  bool screenSeen = false;
  double since = -1.0;
  double openedAt = -1.0;
  double shownAt = -1.0;  // its cover cleared
};

// Marks the tutorial done the moment the player's saved progress is loaded: the game may
// start in that very frame, before the road's own turn comes.
class PastTheTutorial : public IProfileManagerListener {
 public:
  explicit PastTheTutorial(std::function<void()> complete) : m_complete(std::move(complete)) {}
  void UserChanged() override { m_complete(); }

 private:
  std::function<void()> m_complete;
};

// One phone with the game on it.
struct Phone {
  Device* device = nullptr;
  std::string name;
  AccountServices* services = nullptr;
  std::shared_ptr<IAuthenticationSystem> auth;
  std::shared_ptr<Quillarc::Framework::Systems::GameVersion::InProcessVersionChecker> versions =
      std::make_shared<Quillarc::Framework::Systems::GameVersion::InProcessVersionChecker>();
  ServicesBoot boot;
  std::unique_ptr<ServicesNarrator> servicesNarrator;
  std::unique_ptr<FlowNarrator> flowNarrator;
  std::unique_ptr<CardNarrator> cards;
  std::unique_ptr<FirstTimeFlowNarrator> firstTimeFlow;
  std::unique_ptr<MenuNarrator> menus;
  std::unique_ptr<StoreNarrator> store;  // the first device's wallet and shop
  std::unique_ptr<UnlockNarrator> unlock;  // the first device's granted ship, revealed and equipped
  std::string offlineTrack;  // the track the player picks on the level-select screen
  std::unique_ptr<SeasonPassNarrator> seasonPass;
  std::unique_ptr<InboxNarrator> inbox;
  std::unique_ptr<ChallengeNarrator> challenges;
  std::unique_ptr<PushNarrator> pushes;
  std::string backendId;  // once signed in
  std::unique_ptr<HighlightNarrator> highlights;
  std::unique_ptr<PartyNarrator> party;
  std::unique_ptr<VoiceNarrator> voice;
  std::unique_ptr<AdsNarrator> ads;  // the first device's forced interstitial
  RoadAudio audio;
  GameManager* game = nullptr;
  NetworkManager* network = nullptr;
  StateManager* states = nullptr;
  ShipManager* ships = nullptr;
  RaceManager* races = nullptr;
  LevelManager* levels = nullptr;
  UIManager* ui = nullptr;

  bool onboarded = false;
  std::unique_ptr<PilotName> pilotName;
  bool named = false;
  bool pressedRace = false;
  Platform::Ref<UI::MainMenuScreen> watchedHub;  // the hub whose buttons the road listens to
  bool wentOut = false;  // left the hub after pressing race
  double hubSince = -1.0;
  bool racing = false;
  bool raceStarting = false;
  bool browsedHighlights = false;
  bool atFarewell = false;  // back from the races, ready to quit once the party has said goodbye
  bool inFirstTimeFlow = false;  // its popup is up or its pack is being opened
  bool waitsForParty = false;  // done in the hub before the first race, free for the party's popups
  GarageVisit garage;
  Platform::Ref<UI::HighlightsPopup> highlightsPopup;
  double raceStart = -1.0;
  bool recorded = false;  // this race's results are kept
  double resultsSince = -1.0;
  int racesDone = 0;
  bool leaving = false;
  bool dropped = false;
  bool quitMidRace = false;
  bool done = false;
  LobbyClock lobbyClock;
  bool lobbyRowsTold = false;  // this lobby's rows, once its countdown runs
  int resultsSecond = -1;
  double retryPopupSince = -1.0;
  bool offline = false;  // the services see no back-end
  std::map<int, int> emotesSent;  // by racer's instance, what WatchEmotes has counted
  std::unique_ptr<TutorialDriver> tutorial;
  std::unique_ptr<PastTheTutorial> pastTheTutorial;

  template <typename F>
  decltype(auto) Run(F&& work) {
    return device->Run(std::forward<F>(work));
  }
  bool InSession() const { return network->Status() == NETWORK_STATE::INSESSION && ships->GetPlayerShip(); }
  bool In(EnumValue state) const { return states && states->IsInState(state); }
};

// The value's name without its enumeration.
std::string StateName(const EnumValue& state) {
  const std::string text = state.ToString();
  const auto dot = text.rfind('.');
  return dot == std::string::npos ? text : text.substr(dot + 1);
}

void FlowNarrator::Flush() {
  while (!m_pending.empty()) {
    auto next = std::find_if(m_pending.begin(), m_pending.end(), [&](const Change& c) { return c.from == m_current; });
    if (next == m_pending.end()) next = m_pending.begin();
    const Change change = *next;
    m_pending.erase(next);
    m_current = change.to;
    m_flow.push_back(StateName(change.to));
    m_say.Say(m_phone.name, "game flow: " + change.from.ToString() + " -> " + change.to.ToString());
    // A race starts from the lobby or the set-up; its results are the next to keep.
    if (change.to == EGameplayState::NotStarted) m_phone.recorded = false;
    if (change.to == EGameplayState::Play &&
        (change.from == EGameplayState::Ready || change.from == EGameplayState::NotStarted))
      m_phone.raceStarting = true;
  }
}

GameManagerConfig RoadConfig(const MainRoadOptions& options) {
  GameManagerConfig config = RaceConfig();
  config.NetworkManagerConfig.networkRegions = {{"EUROPE", "Europe", "eu"}};
  config.NetworkManagerConfig.MaxPlayerCount = options.seats;
  // Each race of a session goes on to another track.
  config.NetworkManagerConfig.RandomTracks = true;
  if (options.nobodyToMatch) config.NetworkManagerConfig.TimeoutTime = kNobodyTimeout;
  config.StateManagerConfig._gameplayConfig.LevelCompleteConfig.PodiumScene = kPodiumScene;
  AddTutorialLevel(config);
  return config;
}

// The black cover over the game's first start, above the wipe on the canvas that outlives the
// boot scene: it clears once the menu scene is in or the game flow is past the hub.
void CoverTheLaunch(UIManager& ui) {
  Platform::UI::RectTransform* overlay = ui.Group(UIGroups::Overlay);
  if (!overlay) return;
  Platform::GameObject& cover = Platform::GameObject::Create("LaunchCover");
  cover.transform().SetParent(&overlay->transform(), false);
  UI::TemplateParts::Fill(cover);
  cover.AddComponent<Platform::UI::Image>();
  cover.AddComponent<GameLaunchFade>();
}

// The boot scene: the services' splash and overlay, the game root, and the game's own splash.
bool BootPhone(Phone& phone, int index, const MainRoadOptions& options, std::string& error) {
  return phone.Run([&] {
    for (const char* track : kTracks)
      if (!TrackBuilder::RegisterScene(track)) {
        error = std::string("track \"") + track + "\" cannot be read";
        return false;
      }
    if (!RegisterTutorialScene()) {
      error = "the tutorial level cannot be read";
      return false;
    }
    Platform::SceneManager::RegisterScene(kBootScene, [](Platform::Scene&) {});
    Platform::SceneManager::RegisterScene(kMenuScene,
                                          [](Platform::Scene&) {
                                            Platform::GameObject::Create("HubBackdrop");
                                            const GarageVisualizer& stand = CreateGarageStand();
                                            CreateMenuCameras(CreateHubPartyShips(), stand);
                                            Platform::GameObject::Create("ViewItemLinks").AddComponent<ViewItemLinkReveal>();
                                          });
    Platform::SceneManager::RegisterScene(States::NotStartedState::GameSceneName, [](Platform::Scene&) {});
    // The results open the podium under their screen.
    Platform::SceneManager::RegisterScene(kPodiumScene, [](Platform::Scene&) { UI::CreatePodiumStage(); });
    Platform::SceneManager::LoadScene(kBootScene);
    Platform::Physics::IgnoreLayerCollision(kShipLayer, kShipLayer, true);

    // The device's own vendor id, the same run after run: the back-end knows the device again.
    Platform::FirebaseUtils::CurrentDevice().vendorId = "vendor-" + phone.name;
    // Shared by the maker's apps on the device, as the push registration needs it.
    Platform::FirebaseUtils::CurrentDevice().vendorIdScope = 2;
    Quillarc::ServiceCatalogue catalogue;
    phone.services->AddTo(catalogue);
    Platform::GameObject::Create("QuillarcSdk")
        .AddComponent<Quillarc::QuillarcSdk>(std::move(catalogue), [&](Quillarc::QuillarcSdk& root) {
          // Until a provider serves remote configuration the real checker cannot start; the
          // stand-in answers up to date meanwhile.
          using Quillarc::Framework::Systems::GameVersion::IGameVersionCheckerSystem;
          if (!root.SystemRegistry().GetSystemWithInterface<IGameVersionCheckerSystem>())
            root.RegisterAndInitialiseSystem(phone.versions);
        });
    PlatformServices::CreatePictureCache();
    phone.auth = Quillarc::QuillarcSdk::FindSystem<IAuthenticationSystem>();
    if (!phone.auth) {
      error = "the authentication system did not start";
      return false;
    }
    phone.boot = BuildServicesBoot();

    Tessarine::Party::CreateBootSceneParty();
    RegisterRaceManagers();
    NetworkManager::Register();
    CreateBootSceneAudio();
    GameManager& game = Platform::GameObject::Create("GameManager")
                            .AddComponent<GameManager>(kMenuScene, RoadConfig(options));
    if (game.StartupError()) {
      error = "the game root did not start: " + *game.StartupError();
      return false;
    }
    phone.game = &game;
    phone.network = GameManager::Get<NetworkManager>();
    phone.states = GameManager::StateManager();
    phone.ships = GameManager::Get<ShipManager>();
    phone.races = GameManager::Get<RaceManager>();
    phone.levels = GameManager::Get<LevelManager>();
    phone.ui = GameManager::Get<UIManager>();
    if (phone.ui) CoverTheLaunch(*phone.ui);
    if (!phone.network || !phone.states || !phone.ships || !phone.races || !phone.levels) {
      error = "the race's managers did not start";
      return false;
    }

    Platform::GameObject& splash = Platform::GameObject::Create("GameSplash");
    splash.AddComponent<Platform::UI::CanvasGroup>();
    splash.AddComponent<SplashFadeFromWhite>();
    return true;
  });
}

// A player past the tutorial: the game starts in the hub, and public races find each other.
// True once the player's own record holds it, so the next start begins in the hub too.
bool CompleteOnboarding(Phone& phone) {
  auto* onboarding = GameManager::Get<OnboardingManager>();
  if (!onboarding) return false;
  onboarding->CompleteState(OnboardingState::FirstTutorialRace);
  onboarding->CompleteState(OnboardingState::FirstOnlineRace);
  auto* saves = GameManager::Get<SaveManager>();
  if (!saves) return false;
  const std::string state(Platform::EnumName(onboarding->GetOnboardingState()));
  // Completed before the profile was known, the progress stayed in memory only: write it now.
  if (saves->GetValue(OnboardingManager::TUTORIAL_KEY) != state) saves->Save(*onboarding);
  return saves->GetValue(OnboardingManager::TUTORIAL_KEY) == state;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string line;
  for (std::size_t i = 0; i < names.size(); ++i) line += (i ? "  " : "") + std::to_string(i + 1) + ". " + names[i];
  return line;
}

class Road {
 public:
  Road(const MainRoadOptions& options, std::FILE* out, MainRoadResult& result)
      : m_options(options),
        m_scratch("aerorig-road-", options.seed),
        m_folder(options.dataFolder.empty() ? m_scratch.path / "services" : options.dataFolder),
        m_group(Settings(options, this), options.keepDeviceData && !options.dataFolder.empty()
                                             ? options.dataFolder / "devices"
                                             : m_scratch.path),
        m_accounts(m_folder),
        m_say(out, m_group),
        m_result(result) {
    // The friends list's 10 s timer counts the road's simulated time from now: on the wall
    // clock, how often a device asks for its list would follow the machine's speed.
    const double startUtc =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    FriendManager::SetClock([this, startUtc] { return startUtc + m_group.time(); });
  }

  bool Boot() {
    std::string error;
    m_accounts.SetDrawSeed(static_cast<std::uint64_t>(m_options.seed));
    if (!m_accounts.StartBackend(0, error)) {
      m_result.failure = error;
      return false;
    }
    // A resumed road's collector still holds the earlier runs' events.
    if (Server::EmbeddedBackend* backend = m_accounts.Backend())
      for (const auto& event : Server::ReadCollectedEvents(backend->Backend().Context().Db()))
        m_analyticsBefore = std::max(m_analyticsBefore, event.seq);
    if (m_options.backendDownAtStart > 0.0f) {
      m_accounts.StopBackend();
      m_backendReturnsAt = m_options.backendDownAtStart;
    }
    for (int i = 0; i < m_options.devices; ++i) {
      auto phone = std::make_unique<Phone>();
      phone->name = "phone-" + std::to_string(i + 1);
      phone->pilotName = std::make_unique<PilotName>("Pilot" + std::to_string(i + 1));
      // With nobody to match, no packet of this device's ever reaches a server.
      Platform::Realtime::LinkConditions link;
      if (m_options.nobodyToMatch) link.loss = 1.0f;
      phone->device = &m_group.AddDevice(phone->name, link);
      phone->services = &m_accounts.Add(*phone->device);
      if (i == 0 && !phone->Run([&] { return RegisterRacerTemplate(error); })) {
        m_result.failure = error;
        return false;
      }
      if (!BootPhone(*phone, i, m_options, error)) {
        m_result.failure = phone->name + ": " + error;
        return false;
      }
      Phone& p = *phone;
      p.servicesNarrator = std::make_unique<ServicesNarrator>([this, &p](const std::string& line) { m_say.Say(p.name, line); });
      p.flowNarrator = std::make_unique<FlowNarrator>(p, m_say, m_result.flow[p.name]);
      if (m_options.tutorial)
        p.tutorial = std::make_unique<TutorialDriver>([this, &p](const std::string& line) { m_say.Say(p.name, line); },
                                                      m_result.tutorialLessons[p.name], m_result.tutorialObjectives[p.name],
                                                      m_result.tutorialGuided[p.name]);
      p.cards = std::make_unique<CardNarrator>([this, &p](const std::string& line) { m_say.Say(p.name, line); },
                                               i == 0 ? m_options.cardPictures : std::filesystem::path());
      p.firstTimeFlow = std::make_unique<FirstTimeFlowNarrator>([this, &p](const std::string& line) { m_say.Say(p.name, line); });
      p.menus = std::make_unique<MenuNarrator>([this, &p](const std::string& line) { m_say.Say(p.name, line); }, i == 0);
      if (i == 0) p.store = std::make_unique<StoreNarrator>([this, &p](const std::string& line) { m_say.Say(p.name, line); });
      if (i == 0) p.unlock = std::make_unique<UnlockNarrator>([this, &p](const std::string& line) { m_say.Say(p.name, line); });
      p.seasonPass = std::make_unique<SeasonPassNarrator>([this, &p](const std::string& line) { m_say.Say(p.name, line); });
      p.inbox = std::make_unique<InboxNarrator>([this, &p](const std::string& line) { m_say.Say(p.name, line); },
                                                "Pilot" + std::to_string(i + 1));
      // The first device challenges the others to the session's races.
      std::function<std::vector<std::string>()> rivals;
      if (i == 0 && !m_options.offline && m_options.devices > 1)
        rivals = [this] {
          std::vector<std::string> ids;
          for (std::size_t k = 1; k < m_phones.size(); ++k)
            if (!m_phones[k]->backendId.empty()) ids.push_back(m_phones[k]->backendId);
          return ids;
        };
      p.challenges = std::make_unique<ChallengeNarrator>([this, &p](const std::string& line) { m_say.Say(p.name, line); },
                                                         std::move(rivals), m_options.races, m_options.devices);
      // The first device pings the others once they are its friends and in its party.
      std::function<std::vector<std::string>()> friendsToPing;
      if (i == 0 && !m_options.offline && m_options.devices > 1)
        friendsToPing = [this] {
          std::vector<std::string> ids;
          if (!m_meeting || !m_meeting->Together()) return ids;
          for (std::size_t k = 1; k < m_phones.size(); ++k)
            if (!m_phones[k]->backendId.empty()) ids.push_back(m_phones[k]->backendId);
          return ids;
        };
      p.pushes = std::make_unique<PushNarrator>([this, &p](const std::string& line) { m_say.Say(p.name, line); },
                                                std::move(friendsToPing));
      if (i == 0 && !m_options.offline)
        p.ads = std::make_unique<AdsNarrator>([this, &p](const std::string& line) {
          m_result.ads[p.name].push_back(line);
          m_say.Say(p.name, line);
        });
      p.Run([&] {
        p.states->AddListener(p.flowNarrator.get());
        if (!m_options.tutorial)
          if (auto* profiles = GameManager::Get<ProfileManager>()) {
            p.pastTheTutorial = std::make_unique<PastTheTutorial>([&p] { CompleteOnboarding(p); });
            profiles->AddListener(p.pastTheTutorial.get());
          }
        if (p.store) p.store->Attach();
        if (m_options.devices > 1 && !m_options.offline)
          if (auto* party = Tessarine::Party::PartySystem::Instance()) {
            p.party = std::make_unique<PartyNarrator>(
                [this, &p](const std::string& line) {
                  m_result.party[p.name].push_back(line);
                  m_say.Say(p.name, line);
                },
                                                      [this](const std::string& id) { return NameOfPlayer(id); });
            party->AddListener(p.party.get());
            // The player lets the game use the microphone when the voice chat asks.
            Platform::Permissions::SetAnswer("android.permission.RECORD_AUDIO", Platform::Permissions::Answer::Granted);
            const auto role = i == 0 ? VoiceNarrator::Role::Talks
                              : i == 1 ? VoiceNarrator::Role::MutesAfterHearing
                                       : VoiceNarrator::Role::Listens;
            p.voice = std::make_unique<VoiceNarrator>(
                [this, &p](const std::string& line) {
                  m_result.party[p.name].push_back(line);
                  m_say.Say(p.name, line);
                },
                                                      [this](const std::string& id) { return NameOfAccount(id); }, role,
                                                      m_options.devices);
            p.voice->Attach();
          }
        p.highlights = std::make_unique<HighlightNarrator>([this, &p](const std::string& line) { m_say.Say(p.name, line); },
                                                           m_result.highlights[p.name]);
      });
      m_phones.push_back(std::move(phone));
    }
    m_say.Say("road:", std::to_string(m_options.devices) + (m_options.devices == 1 ? " device" : " devices") +
                           (m_options.offline ? ", offline" : "") + ", " + std::to_string(m_options.races) +
                           " races, " + std::to_string(m_options.seats) + " seats, seed " +
                           std::to_string(m_options.seed) + ", frames of 1/60 s");
    return true;
  }

  void Play() {
    HudNarrator hud([this](const std::string& line) { m_say.Say(m_phones.front()->name, line); });
    const double limit = kRaceLimit * std::max(1, m_options.races);
    while (m_group.time() < limit) {
      Backend();
      m_accounts.SetTime(m_group.time());
      m_accounts.Settle();
      m_group.Step();
      // With no room left nothing more can be saved: the road would only wait on.
      if (NoRoomLeft()) break;
      for (std::size_t i = 0; i < m_phones.size(); ++i) {
        Phone& phone = *m_phones[i];
        if (phone.dropped || phone.done) continue;
        phone.Run([&] {
          phone.servicesNarrator->Frame(phone.boot);
          phone.flowNarrator->Flush();
          phone.menus->Frame();
          if (phone.In(EMenusState::Hub)) phone.cards->Frame();
          if (phone.In(EMenusState::Hub) && !phone.cards->Busy()) phone.firstTimeFlow->Frame(phone.ui, m_group.time());
          // The flow's claim opened the season pass screen, which stored what it showed.
          if (phone.firstTimeFlow->Busy()) {
            phone.inFirstTimeFlow = true;
          } else if (phone.inFirstTimeFlow) {
            phone.inFirstTimeFlow = false;
            phone.seasonPass->SeenElsewhere();
          }
          if (phone.In(EMenusState::Hub)) phone.seasonPass->Hub();
          if (phone.store && phone.In(EMenusState::Hub)) phone.store->Hub();
          if (i == 0 && phone.In(EMenusState::Hub)) phone.seasonPass->HubCard();
          phone.seasonPass->Frame(phone.ui ? phone.ui->SeasonPassToast() : nullptr);
          // Back in the hub after the road's races, the first device's player looks at the
          // season pass (its data source is the process's one), then through the inbox.
          // A first-time flow the races opened is played through first.
          const bool flowOpen = phone.firstTimeFlow && phone.firstTimeFlow->Busy();
          if (i == 0 && phone.In(EMenusState::Hub) && phone.wentOut && !phone.inbox->Busy() && !flowOpen)
            phone.seasonPass->Screen(m_group.time());
          // Nor does the inbox open over another overlay screen (a challenge's): it would close it.
          const Quillarc::ScreenManager* overlay = Quillarc::ScreenManager::Instance();
          const bool overlayTaken = !phone.inbox->Busy() && overlay && overlay->IsAnyScreenActive();
          if (phone.In(EMenusState::Hub) && phone.wentOut && !phone.seasonPass->ScreenOpen() && !flowOpen && !overlayTaken)
            phone.inbox->Frame(m_group.time());
          if (phone.backendId.empty())
            if (auto account = phone.auth ? phone.auth->CurrentActiveAccount() : nullptr) phone.backendId = account->BackendUserId();
          phone.challenges->Frame();
          phone.pushes->Frame();
          if (i == 0) hud.Observe();
          Drive(phone, i);
          phone.audio.Frame();
          phone.highlights->Frame();
          if (phone.voice) phone.voice->Frame();
        });
      }
      Meet();
      SayFarewell();
      if (std::all_of(m_phones.begin(), m_phones.end(), [](const auto& p) { return p->dropped || p->done; })) break;
      Phone& first = *m_phones.front();
      if (m_options.afterFrame && !first.dropped && !first.done && !first.Run(m_options.afterFrame)) {
        m_result.failure = "the road was stopped";
        break;
      }
    }
    m_result.simulatedSeconds = m_group.time();
    ReadAnalytics();
    m_result.hapticImpulses = Platform::Haptics::TotalCount() - m_hapticsBefore;
    for (const auto& phone : m_phones) {
      if (!phone->challenges->Claimed().empty()) m_result.challengeClaims[phone->name] = phone->challenges->Claimed();
      m_result.sounds[phone->name] = phone->audio.sounds;
      m_result.mixerBuses[phone->name] = phone->audio.buses;
    }
    for (auto& phone : m_phones)
      if (!phone->dropped && !phone->done && m_result.failure.empty())
        m_result.failure = phone->name + " did not reach the end of the road";
  }

  ~Road() {
    FriendManager::SetClock(nullptr);
    for (auto& phone : m_phones) {
      phone->Run([&] {
        phone->cards.reset();
        phone->firstTimeFlow.reset();
        phone->menus.reset();
        phone->store.reset();
        phone->challenges.reset();
        phone->pushes.reset();
        phone->ads.reset();
        if (GameManager::StateManager() == phone->states && phone->states) phone->states->RemoveListener(phone->flowNarrator.get());
        if (auto* profiles = GameManager::Get<ProfileManager>(); profiles && phone->pastTheTutorial)
          profiles->RemoveListener(phone->pastTheTutorial.get());
        phone->pastTheTutorial.reset();
        phone->highlights.reset();
        if (auto* party = Tessarine::Party::PartySystem::Instance(); party && phone->party) party->RemoveListener(phone->party.get());
        phone->party.reset();
        phone->voice.reset();
        for (auto* runner : Platform::Realtime::NetworkRunner::Instances())
          if (runner->IsRunning()) runner->Shutdown(true);
      });
    }
    m_meeting.reset();
    m_group.Step();
    m_accounts.Shutdown();
  }

 private:
  // With several devices online, their players meet as friends and race as one party: once
  // every player is signed in and named, the first sends the friend requests.
  void Meet() {
    if (m_options.devices < 2 || m_options.offline) return;
    if (!m_meeting) {
      std::vector<PartyRoadDevice> devices;
      for (auto& phone : m_phones) {
        if (phone->dropped || !phone->named) return;
        auto account = phone->auth->CurrentActiveAccount();
        if (!account) return;
        Phone* p = phone.get();
        devices.push_back({p->name, account->Id(), account->BackendUserId(),
                           [p](const std::function<void()>& work) { p->Run(work); },
                           [this, p](const std::string& line) {
                             // Everything the meeting tells is the party's: its popups and messages too.
                             m_result.party[p->name].push_back(line);
                             m_say.Say(p->name, line);
                           }});
        m_playerNames[account->BackendUserId()] = p->name;
      }
      m_meeting = std::make_unique<PartyMeeting>(std::move(devices));
      m_meetingSince = m_group.time();
    }
    m_meeting->Watch();
    if (m_meeting->Together()) return;
    std::vector<bool> waiting;
    for (const auto& phone : m_phones) waiting.push_back(phone->waitsForParty);
    if (m_meeting->Step(waiting)) {
      m_say.Say("road:", "the players are friends and one party");
    } else if (m_group.time() - m_meetingSince > kMeetingLimit && m_result.failure.empty()) {
      m_result.failure = "the players did not become one party";
    }
  }
  // Once every player still playing is back from the races, the party changes hands, loses
  // and takes back a member and is disbanded, before they quit.
  void SayFarewell() {
    if (m_farewellDone || !RacesAsParty() || !m_meeting) return;
    std::vector<bool> active;
    for (const auto& phone : m_phones) {
      const bool playing = !phone->dropped && !phone->done;
      if (playing && !phone->atFarewell) return;
      active.push_back(playing);
    }
    m_farewellDone = m_meeting->Farewell(active, m_group.time());
  }
  std::string NameOfAccount(const std::string& accountId) const {
    for (const auto& phone : m_phones)
      if (auto account = phone->auth ? phone->auth->CurrentActiveAccount() : nullptr; account && account->Id() == accountId)
        return phone->name;
    return "a player";
  }
  std::string NameOfPlayer(const std::string& backendUserId) const {
    auto it = m_playerNames.find(backendUserId);
    return it != m_playerNames.end() ? it->second : std::string("a player");
  }
  bool RacesAsParty() const { return m_options.devices > 1 && !m_options.offline; }
  bool MembersWaitInTheHub() const {
    return std::all_of(m_phones.begin() + 1, m_phones.end(),
                       [](const auto& p) { return p->dropped || p->done || p->pressedRace; });
  }
  // The back-end's faults on the road: it stops while the first device is in the hub, or is
  // down at the start and comes back later, on the same address.
  // The back-end's store was refused a write for lack of room: the road stops, naming it.
  bool NoRoomLeft() {
    Server::EmbeddedBackend* backend = m_accounts.Backend();
    const std::optional<std::string> full = backend ? backend->Backend().Context().Db().FullStorage() : std::nullopt;
    if (!full) return false;
    m_result.failure = "the data folder " + m_folder.string() + " has no room left: the back-end could not save to its store (" +
                       *full + "). Nothing saved before is lost; make room and run again to go on from there";
    return true;
  }

  void Backend() {
    const double now = m_group.time();
    if (!m_accounts.BackendRunning() && m_backendReturnsAt >= 0.0 && now >= m_backendReturnsAt) {
      m_backendReturnsAt = -1.0;
      std::string error;
      if (m_accounts.StartBackend(m_accounts.Port(), error))
        m_say.Say("road:", "the back-end is back");
      else
        m_say.Say("road:", error);
    }
    if (m_options.backendStopsInHub && !m_backendStopped && m_accounts.BackendRunning() &&
        m_phones.front()->In(EMenusState::Hub)) {
      m_backendStopped = true;
      m_accounts.StopBackend();
      m_say.Say("road:", "the back-end stops");
    }
  }

  static Platform::Realtime::NetworkSettings Settings(const MainRoadOptions& options, const Road* road) {
    Platform::Realtime::NetworkSettings settings;
    // A join proves its player by the back-end session the device signed in with.
    settings.userOfSession = [road](const std::string& token) { return road->m_accounts.UserOfSession(token); };
    settings.seed = options.seed;
    settings.regions = {{"eu", 0.010f}};
    settings.clientTimeout = 3.0f;
    settings.serverTimeout = 3.0f;
    return settings;
  }

  // After the finish the player's rig watches the racers still going.
  void SeeSpectatorCamera(const Phone& phone) {
    const auto* cameras = GameManager::Get<SKV::Managers::ICameraManager>();
    const SKV::Managers::IRaceCamera* camera = cameras ? cameras->PlayerRaceCamera() : nullptr;
    if (!camera || !camera->IsSpectating() || !camera->SpectatedShip()) return;
    std::vector<std::string>& seen = m_result.spectatorCameras;
    if (std::find(seen.begin(), seen.end(), phone.name) == seen.end()) seen.push_back(phone.name);
  }

  void Drive(Phone& phone, std::size_t index) {
    const double now = m_group.time();
    Services(phone, now);
    // Without the tutorial, the player is past it by the time the game starts: completed on
    // every frame from the sign-in on, since the player's saved progress may arrive and be
    // loaded over it in the very frame the managers are ready and the game starts.
    if (!phone.onboarded && phone.auth->CurrentState() == AuthenticationState::Authenticated) {
      const bool progressKept = m_options.tutorial || CompleteOnboarding(phone);
      if (auto account = phone.auth->CurrentActiveAccount()) {
        m_result.accounts[phone.name] = account->Id();
        m_result.guests[phone.name] = account->IsGuest();
      }
      phone.onboarded = progressKept && !m_result.flow[phone.name].empty();  // the game has started
    }
    if (!phone.named && phone.pilotName && phone.auth->CurrentState() == AuthenticationState::Authenticated)
      phone.named = phone.pilotName->Step();
    // A game started from the saved profile while the splash still signs in lies under the
    // splash: the player cannot touch it until the splash hands over.
    if (const Quillarc::SplashScreen* splash = phone.boot.splash.Get(); splash && splash->gameObject().activeSelf())
      return;
    // The unlock's reveal and the garage it goes on to are the unlock road's.
    if (phone.unlock && phone.garage.done && !phone.unlock->Finished() &&
        (phone.In(EMenusState::Unlock) || phone.In(EMenusState::Garage))) {
      phone.unlock->Frame(m_accounts.Backend(), phone.backendId, now);
      return;
    }
    if (phone.In(EMenusState::Hub)) {
      // The way back covers the screen first: the visit is over once the hub is current again.
      if (phone.garage.left) phone.garage.done = true;
      Hub(phone, index, now);
      return;
    }
    if (phone.In(EMenusState::Garage)) {
      Garage(phone, now);
      return;
    }
    if (phone.In(EMenusState::LevelSelect)) {
      // The race scene is open once the track is picked, and the track loads beside it: its
      // bots wait in the scene, and stay for every race after.
      if (phone.menus->PickTrack(phone.offlineTrack))
        for (int i = 1; i < m_options.seats; ++i) AddSceneBot(i);
      return;
    }
    phone.hubSince = -1.0;
    if (phone.tutorial) phone.tutorial->Frame(now);
    if (phone.pressedRace) phone.wentOut = true;
    if (phone.In(EGameplayState::Ready)) Lobby(phone, index);
    else {
      phone.lobbyClock.Reset();
      phone.lobbyRowsTold = false;
    }
    if (phone.In(EGameplayState::Spectate)) SeeSpectatorCamera(phone);
    if (phone.raceStarting) StartRacing(phone);
    if (phone.racing && phone.In(EGameplayState::Play) && static_cast<int>(index) == m_options.quitMidRace &&
        !phone.quitMidRace && now - phone.raceStart >= kQuitAfter) {
      phone.quitMidRace = true;
      phone.leaving = true;
      m_say.Say(phone.name, "-- the player quits the race");
      phone.races->LeaveGame(true);
    }
    WatchPilot(phone);
    WatchEmotes(phone);
    if (phone.In(EGameplayState::LevelComplete)) Results(phone, index, now);
  }

  // What the player's pilot does, as its figure's animation parameters and states show it.
  void WatchPilot(Phone& phone) {
    const NetworkedShip* player = phone.ships->GetPlayerShip();
    const auto* logic = player ? player->gameObject().GetComponent<ShipCharacterLogic>() : nullptr;
    const PlayerCharacter* figure = logic ? logic->GetCharacter() : nullptr;
    const Platform::Animator* animator = figure ? figure->m_animationController.Get() : nullptr;
    if (!animator) return;
    std::set<std::string>& seen = m_result.pilotAnimations[phone.name];
    if (animator->GetFloat("Vertical") != 0.0f || animator->GetFloat("Horizontal") != 0.0f) seen.insert("lean");
    if (animator->GetCurrentAnimatorStateInfo().IsTag("reaction")) seen.insert("react");
    if (animator->GetInteger("celebrate") >= 3) seen.insert("celebrate");
  }

  // The emotes the device's racers sent by their own emote logic, so far in this race: a
  // racer's count only grows while it lives, so the largest count seen is what it sent.
  void WatchEmotes(Phone& phone) {
    for (const auto& loaded : phone.ships->LoadedShips) {
      const NetworkedShip* racer = loaded.Get();
      const auto* logic = racer ? racer->gameObject().GetComponent<BotEmoteLogic>() : nullptr;
      if (!logic || !racer->HasStateAuthority()) continue;
      int& seen = phone.emotesSent[racer->GetInstanceID()];
      if (logic->m_emotesSent <= seen) continue;
      (racer->IsBot ? m_result.botEmotes : m_result.playerEmotes)[phone.name] += logic->m_emotesSent - seen;
      seen = logic->m_emotesSent;
    }
  }

  // What the player sees of the services: the splash's retry popup, which the player answers
  // with its refresh button, and the back-end going and coming back.
  void Services(Phone& phone, double now) {
    auto* popup = dynamic_cast<Quillarc::InfoPopupScreen*>(phone.boot.screens ? phone.boot.screens->PeekScreen() : nullptr);
    Quillarc::SplashScreen* splash = phone.boot.splash.Get();
    if (popup && splash && splash->SignInState() == Quillarc::SplashScreen::SignInStatus::Failed) {
      if (phone.retryPopupSince < 0) {
        phone.retryPopupSince = now;
        m_result.signInRetryPopups.push_back(phone.name);
      } else if (now - phone.retryPopupSince >= kRetryPopupPause) {
        phone.retryPopupSince = -1.0;
        m_say.Say(phone.name, "-- the player presses refresh");
        popup->OkAction();
      }
    }
    const Quillarc::Framework::INetworkConnectivityMonitor* monitor =
        Quillarc::QuillarcSdk::Instance() ? Quillarc::QuillarcSdk::Instance()->NetworkConnectivityMonitor() : nullptr;
    if (!monitor) return;
    const bool offline = monitor->CurrentStatus() == Quillarc::Framework::NetworkConnectivityStatus::Offline;
    if (offline && !phone.offline) {
      phone.offline = true;
      m_result.wentOffline.push_back(phone.name);
      m_say.Say(phone.name, "services: the back-end cannot be reached");
    } else if (!offline && phone.offline &&
               monitor->CurrentStatus() == Quillarc::Framework::NetworkConnectivityStatus::Online) {
      phone.offline = false;
      m_say.Say(phone.name, "services: the back-end is reachable again");
    }
  }

  // What the devices' analytics workers delivered to the collector in this run.
  void ReadAnalytics() {
    Server::EmbeddedBackend* backend = m_accounts.Backend();
    if (!backend) return;
    std::map<std::string, int> counts;
    for (const auto& event : Server::ReadCollectedEvents(backend->Backend().Context().Db())) {
      if (event.seq <= m_analyticsBefore) continue;
      m_result.analyticsEvents.push_back(event.name);
      ++counts[event.name];
    }
    std::string line;
    for (const auto& [name, count] : counts) line += (line.empty() ? "" : ", ") + name + " " + std::to_string(count);
    m_say.Say("backend", "analytics: the collector took " + std::to_string(m_result.analyticsEvents.size()) +
                             " events" + (line.empty() ? "" : " (" + line + ")"));
  }

  // The hub's display ships: one per member of the player's party.
  void SayPartyShips(const Phone& phone) {
    const auto* ships = Platform::Object::FindFirstObjectOfType<MainMenuPartyShips>();
    if (!ships) return;
    int standing = 0;
    for (const auto& ship : ships->Ships()) standing += ship && ship->gameObject().activeSelf();
    m_say.Say(phone.name, "hub: the party's ships stand on " + std::to_string(standing) + " of " +
                              std::to_string(ships->MaxPartyMembers()) + " places");
  }

  // Keeps which of the hub's buttons went off, from the buttons themselves: the hub is made
  // again at every visit.
  void WatchHubButtons(Phone& phone) {
    auto* hub = phone.ui ? dynamic_cast<UI::MainMenuScreen*>(phone.ui->MainMenuScreen()) : nullptr;
    if (!hub || phone.watchedHub.Get() == hub) return;
    phone.watchedHub = hub;
    std::vector<std::string>& pressed = m_result.hubPresses[phone.name];
    for (auto [button, name] : {std::pair{hub->_btnRace.Get(), "race"}, std::pair{hub->_btnGarage.Get(), "garage"}})
      if (button) button->onClick().Add([&pressed, name = std::string(name)] { pressed.push_back(name); });
  }

  void Hub(Phone& phone, std::size_t index, double now) {
    WatchHubButtons(phone);
    if (phone.hubSince < 0) {
      phone.hubSince = now;
      if (phone.ui && phone.ui->QueryPopupIsOpen(UIPopups::TimeoutPopup)) {
        m_say.Say(phone.name, "hub: the time-out popup says why the race was lost");
        m_result.timeoutPopups.push_back(phone.name);
      }
    }
    // Back in the hub from the road's last race, a race the player quit or a matchmaking that
    // gave up: the end.
    if (phone.wentOut) {
      // Back from racing, the player looks through the highlights before quitting.
      if (!phone.browsedHighlights && phone.ui) {
        phone.browsedHighlights = true;
        phone.highlightsPopup = dynamic_cast<UI::HighlightsPopup*>(phone.ui->ShowPopup(UIPopups::Highlights));
      }
      if (now - phone.hubSince < kHubPause || phone.inbox->Busy() || phone.seasonPass->Busy()) return;
      if (phone.firstTimeFlow && phone.firstTimeFlow->Busy()) return;
      if (phone.challenges && phone.challenges->Holding()) return;
      phone.atFarewell = true;
      if (RacesAsParty() && m_meeting && !m_farewellDone) return;
      if (const UI::HighlightsPopup* popup = phone.highlightsPopup.Get())
        if (const UI::RaceRecordingBrowser* browser = popup->_recordingBrowser.Get()) {
          const int shown = browser->FilledRecentGameTiles();
          m_result.browsedRecentGames[phone.name] = shown;
          m_say.Say(phone.name, "hub: the highlights popup lists " + std::to_string(shown) + " recent games");
        }
      m_say.Say(phone.name, "-- quit");
      m_result.quitCleanly.push_back(phone.name);
      phone.done = true;
      phone.device->SetTicking(false);
      return;
    }
    if (phone.pressedRace || now - phone.hubSince < kHubPause) return;
    if (phone.challenges && phone.challenges->Holding()) return;
    if (phone.cards && phone.cards->Busy()) return;  // a pack is being opened
    if (phone.firstTimeFlow && phone.firstTimeFlow->Busy()) return;
    if (phone.menus->Busy()) return;
    // A new player names their pilot before the first race; without the back-end it waits no more.
    if (!phone.named && !phone.offline && now - phone.hubSince < kNameWait) return;
    // The first device's player looks at the wallet and goes shopping, then into the garage
    // once, before racing.
    if (phone.store && !phone.store->Finished()) {
      phone.store->Frame(phone.boot, now);
      return;
    }
    if (index == 0 && !phone.garage.opened) {
      if (!PressHubButton(phone, &UI::MainMenuScreen::_btnGarage)) return;
      phone.garage.opened = true;
      phone.garage.openedAt = now;
      m_say.Say(phone.name, "-- the player opens the garage");
      return;
    }
    // Behind the cover on the way there; a garage that never opens is given up.
    if (phone.garage.opened && !phone.garage.done && now - phone.garage.openedAt < kGarageWait) return;
    // Then the back-end grants the player a ship; the game reveals it and the player equips it.
    if (phone.unlock && !phone.unlock->Finished() && !phone.offline && !m_options.backendStopsInHub) {
      phone.unlock->Frame(m_accounts.Backend(), phone.backendId, now);
      return;
    }
    // With the back-end stopped, the player waits in the hub until the game has noticed.
    if (m_options.backendStopsInHub && !phone.offline) return;
    // A tester on the first device forces the developer menu's interstitial and waits it out.
    if (phone.ads && !phone.ads->Finished()) {
      phone.ads->Frame(now);
      return;
    }
    // The first device's player looks at the season pass once before racing, to see it
    // again afterwards with what the races earned.
    if (index == 0 && !phone.offline && !phone.seasonPass->FirstLook(now)) return;
    // As a party the leader presses race and the members follow it into its session.
    if (RacesAsParty()) {
      phone.waitsForParty = true;
      if (!m_meeting || !m_meeting->Together()) return;
      // The leader presses race once the members wait for it in the hub: one still in the
      // tutorial would be led out of it into the race.
      if (index == 0 && !MembersWaitInTheHub()) return;
      if (index > 0) {
        phone.pressedRace = true;
        SayPartyShips(phone);
        m_say.Say(phone.name, "-- the player waits for the party's leader");
        return;
      }
      // The hub's race button hands the race to the party manager, which finds the match.
      if (!PressHubButton(phone, &UI::MainMenuScreen::_btnRace)) return;
      phone.pressedRace = true;
      SayPartyShips(phone);
      m_say.Say(phone.name, "-- the player presses race for the party");
      return;
    }
    // The first device opens the session; each next one presses race once the one before is in it.
    if (!m_options.offline && index > 0) {
      const Phone& before = *m_phones[index - 1];
      if (!before.dropped && !before.done && !before.InSession()) return;
    }
    if (m_options.offline) {
      phone.pressedRace = true;
      m_say.Say(phone.name, "-- the player races offline");
      const auto& levels = phone.levels->Levels();
      phone.offlineTrack = levels[static_cast<std::size_t>(m_options.seed) % levels.size()].DisplayName;
      phone.states->ChangeState(EMenusState::LevelSelect);
    } else {
      if (!PressHubButton(phone, &UI::MainMenuScreen::_btnRace)) return;
      phone.pressedRace = true;
      m_say.Say(phone.name, "-- the player presses race");
    }
  }

  // Presses one of the hub's buttons as the player's finger would. False while the hub is not
  // there to take it (not loaded, or behind a cover, when the hub ignores its buttons), so the
  // road tries again next frame rather than count a press that did nothing.
  static bool PressHubButton(Phone& phone, Platform::Ref<Platform::UI::Button> UI::MainMenuScreen::*which) {
    auto* hub = phone.ui ? dynamic_cast<UI::MainMenuScreen*>(phone.ui->MainMenuScreen()) : nullptr;
    if (!hub || !hub->IsVisible()) return false;
    const auto* cover = GameManager::Get<SKV::Managers::ITransitionManager>();
    if (cover && cover->IsTransitioning()) return false;
    Platform::UI::Button* button = (hub->*which).Get();
    if (!button || !button->IsActive() || !button->IsInteractable()) return false;
    button->Press();
    return true;
  }

  // In the garage: once its screen is up and the inventory known (or after a while without
  // it), the player previews a ship it owns other than the equipped one, equips it and goes
  // back to the hub.
  void Garage(Phone& phone, double now) {
    if (phone.garage.since < 0) phone.garage.since = now;
    UI::GarageScreen* screen = Platform::Object::FindFirstObjectOfType<UI::GarageScreen>(true);
    if (!screen) return;
    auto* cosmetics = GameManager::Get<CosmeticManager>();
    if (!phone.garage.screenSeen) {
      phone.garage.screenSeen = true;
      m_say.Say(phone.name, "screen: the garage lists " + std::to_string(screen->CharacterOptions().size()) +
                                " pilots, " + std::to_string(screen->ShipOptions().size()) + " ships, " +
                                std::to_string(screen->TrailOptions().size()) + " trails and " +
                                std::to_string(screen->EmoteOptions().size()) + " emotes");
    }
    const bool known = cosmetics && cosmetics->HasRetrievedInventory();
    if (phone.garage.equipped || (!known && now - phone.garage.since < kGarageWait)) return;
    auto* profiles = GameManager::Get<ProfileManager>();
    States::GarageState* state = screen->GetGarageState();
    if (!profiles || !state) return;
    const auto* cover = GameManager::Get<SKV::Managers::ITransitionManager>();
    if (phone.garage.shownAt < 0 && state->IsReadyToShow() && !(cover && cover->IsTransitioning()))
      phone.garage.shownAt = now;
    const bool looked = phone.garage.shownAt >= 0 && now - phone.garage.shownAt >= kGarageLook;
    if (!looked && now - phone.garage.since < kGarageWait) return;
    int owned = 0;
    UI::GarageOptionUI* pick = nullptr;
    for (UI::GarageOptionUI* tile : screen->ShipOptions()) {
      if (!tile->IsUnlocked()) continue;
      ++owned;
      if (!pick && tile->Id() != static_cast<int>(profiles->GetEquippedCosmetics().Ship)) pick = tile;
    }
    m_say.Say(phone.name, std::string("garage: the inventory is ") + (known ? "known" : "not known yet") + "; the player owns " +
                              std::to_string(owned) + " of " + std::to_string(screen->ShipOptions().size()) + " ships");
    TellStand(phone, state->CurrentGarage().Value());
    phone.garage.equipped = true;
    if (Platform::UI::Button* ships = screen->_shipsBtn.Get()) ships->onClick().Invoke();
    // A ship the player does not own only says so.
    for (UI::GarageOptionUI* tile : screen->ShipOptions())
      if (!tile->IsUnlocked()) {
        screen->ItemClicked(*tile);
        const Tooltip* tooltip = screen->_lockedItemTooltip.Get();
        m_say.Say(phone.name, "garage: the player taps the locked ship " +
                                  Platform::EnumName(static_cast<ShipItem::SHIP>(tile->Id())) + "; " +
                                  (tooltip && tooltip->IsVisible() ? "a tooltip says it is locked" : "nothing shows"));
        break;
      }
    if (pick) {
      screen->ItemClicked(*pick);
      screen->OnSelectBtnClicked();
      const Platform::UI::Text* title = screen->_shipName.Get();
      m_say.Say(phone.name, "garage: the player equips the ship " +
                                Platform::EnumName(static_cast<ShipItem::SHIP>(pick->Id())) + ", titled \"" +
                                (title ? title->text() : std::string()) + "\"");
    }
    EquipEmote(phone, *screen, *state, *profiles);
    const EquippedCosmetics& equipped = profiles->GetEquippedCosmetics();
    m_say.Say(phone.name, "equipped: pilot " + Platform::EnumName(equipped.Character) + ", ship " +
                              Platform::EnumName(equipped.Ship) + ", trail " + Platform::EnumName(equipped.Trail));
    m_say.Say(phone.name, "-- the player leaves the garage");
    phone.garage.left = true;
    state->LeaveGarage();
  }

  // Where the garage's stand has turned the ship for the tab the player looks at.
  void TellStand(const Phone& phone, States::GarageType tab) {
    const auto* visualizer = Platform::Object::FindFirstObjectOfType<GarageVisualizer>();
    const MenuDisplayShip* display = visualizer ? visualizer->GetMenuDisplayShip() : nullptr;
    const SpinningModel* stand = display ? display->ShipStand.Get() : nullptr;
    if (!stand) return;
    m_say.Say(phone.name, "garage: on the " + Platform::EnumName(tab) + " tab the stand has turned the ship to " +
                              std::to_string(static_cast<int>(std::lround(stand->Angle())) % 360) + " degrees");
  }

  // On the emote tab the player taps the wheel's first slot, then an owned emote other than
  // the one the slot holds, which goes into it: one the player got (bought in the store)
  // rather than one the game came with, when there is one.
  void EquipEmote(Phone& phone, UI::GarageScreen& screen, States::GarageState& state, ProfileManager& profiles) {
    state.CurrentGarage().SetValue(States::GarageType::Emote);
    UI::EmoteWheelGarage* wheel = screen._emoteWheelGarage.Get();
    if (!wheel || wheel->_emoteRadialPieces.empty()) return;
    const auto& worn = profiles.GetEquippedCosmetics().Emotes;
    const auto got = [](const UI::EmoteOptionUI& tile) {
      return tile.LinkedItem() && tile.LinkedItem()->unlockRequirement != UnlockItemBase::UnlockRequirement::None;
    };
    UI::EmoteOptionUI* pick = nullptr;
    for (UI::GarageOptionUI* tile : screen.EmoteOptions()) {
      auto* emote = dynamic_cast<UI::EmoteOptionUI*>(tile);
      if (!emote || !emote->IsUnlocked() || (!worn.empty() && worn.front() == emote->emote)) continue;
      if (!pick || (got(*emote) && !got(*pick))) pick = emote;
    }
    UI::EmoteRadialPiece* slot = wheel->_emoteRadialPieces.front().Get();
    if (!pick || !slot || !slot->EmoteBtn) return;
    slot->EmoteBtn->onClick().Invoke();
    screen.ItemClicked(*pick);
    const auto& now = profiles.GetEquippedCosmetics().Emotes;
    m_say.Say(phone.name, "garage: the player puts the emote " + Platform::EnumName(pick->emote) + " (\"" +
                              pick->LinkedItem()->GetName() + "\"" + (got(*pick) ? ", from the inventory" : "") +
                              ") into wheel slot 1" +
                              (!now.empty() && now.front() == pick->emote ? "" : ", but it did not stay"));
  }

  void Lobby(Phone& phone, std::size_t index) {
    if (static_cast<int>(index) == m_options.dropDeviceInLobby && phone.racesDone == 0) {
      m_say.Say(phone.name, "-- loses its connection in the lobby");
      m_group.network().Kick(phone.device->id(), Platform::Realtime::ShutdownReason::Error);
      phone.device->SetTicking(false);
      phone.dropped = true;
      return;
    }
    if (index != 0) return;
    const States::ReadyState& ready = phone.states->GameplayMainState().Ready();
    const bool countdown = ready.CountdownRunning();
    if (const auto line = phone.lobbyClock.Tell(countdown, countdown ? ready.CountdownTimer() : ready.WaitTimer(),
                                                phone.ships->LoadedShipCount()))
      m_say.Say(phone.name, *line);
    if (countdown && !phone.lobbyRowsTold) TellLobbyRows(phone);
  }

  // The lobby's rows as the countdown starts: each racer's name, and whether its info button
  // is up (its ship ready) or its ring still turns.
  void TellLobbyRows(Phone& phone) {
    const UI::PregameLobbyScreen* screen = Platform::Object::FindFirstObjectOfType<UI::PregameLobbyScreen>();
    if (!screen) return;
    phone.lobbyRowsTold = true;
    std::string rows;
    for (const auto& ref : screen->lobbyLeaderboards)
      if (const LobbyLeaderboard* row = ref.Get(); row && row->Shown())
        rows += (rows.empty() ? "" : ", ") + row->ShownName() + AvatarOf(row->playerImage.Get()) +
                (row->InfoReady() ? "" : " (loading)");
    m_say.Say(phone.name, "lobby rows: " + (rows.empty() ? std::string("none") : rows));
  }

  void StartRacing(Phone& phone) {
    phone.raceStarting = false;
    phone.racing = true;
    phone.raceStart = m_group.time();
    if (auto* multilap = dynamic_cast<Multilap*>(phone.races->Rules()); multilap && m_options.laps > 0)
      multilap->MultilapConfig.TotalLaps = m_options.laps;
    // The player's ship is flown by the bot driver, as a bot would fly it.
    if (NetworkedShip* player = phone.ships->GetPlayerShip()) player->AIControl();
    const LevelConfig* level = phone.levels->CurrentLevel();
    m_say.Say(phone.name, "race " + std::to_string(phone.racesDone + 1) + " on " + (level ? level->Scene : "?") +
                              " with " + std::to_string(phone.ships->LoadedShipCount()) + " racers");
    if (phone.racesDone == 0 && m_options.hostileMember >= 0 && phone.name == m_phones[m_options.hostileMember]->name)
      TurnHostile(phone);
  }

  // A member that orders its party about as only the leader may, over its own socket.
  void TurnHostile(Phone& phone) {
    auto socket = Tessarine::Party::NakamaSocketListener::NakamaSocket();
    const auto* party = Tessarine::Party::PartySystem::Instance();
    if (!socket || !party || !party->IsInParty()) return;
    const std::string id = party->PartyID();
    SKV::Managers::MessageContent order;
    order.SenderUserID = "forged";
    order.Secret = "ZZZZ";
    order.Region = "eu";
    const std::string payload = SKV::Managers::WriteMessageContent(order);
    using Ops = SKV::Managers::EPartyMessageOps;
    socket->SendPartyDataAsync(id, static_cast<std::int64_t>(Tessarine::Party::EPartyOps::PartyData), R"({"sID":"MENU"})");
    socket->SendPartyDataAsync(id, static_cast<std::int64_t>(Ops::LEAVE_MATCH), payload);
    socket->SendPartyDataAsync(id, static_cast<std::int64_t>(Ops::JOIN_MATCH), payload);
    m_say.Say(phone.name, "-- the player turns hostile: party data naming no session, LEAVE_MATCH and a JOIN_MATCH of its own");
    // And a party invite in the game to another member, as if the leader sent it.
    auto leader = m_phones.front()->auth->CurrentActiveAccount();
    Phone* victim = nullptr;
    for (auto& other : m_phones)
      if (other.get() != &phone && other.get() != m_phones.front().get()) victim = other.get();
    auto target = victim ? victim->auth->CurrentActiveAccount() : nullptr;
    auto messaging = Quillarc::QuillarcSdk::FindSystem<Quillarc::Framework::Systems::Messaging::IMessagingSystem>();
    if (!leader || !target || !messaging) return;
    SKV::Managers::Message forged;
    forged.Subject = SKV::Managers::MessageSubjects::PARTY_INVITE;
    forged.Code = SKV::Managers::NOTIFICATION_CODE_REQUEST;
    forged.Content.SenderUserID = leader->Id();
    forged.Content.SenderDisplayName = m_phones.front()->name;
    forged.Content.Secret = "forged-party";
    messaging->SendDirectMessage(target->Id(), "PARTY_INVITE", forged.Code, SKV::Managers::CreateDirectMessagePayload(forged),
                                 false, std::any());
    m_say.Say(phone.name, "-- the player sends " + victim->name + " a party invite in the game that names " +
                              m_phones.front()->name + " as its sender");
  }

  void Results(Phone& phone, std::size_t index, double now) {
    if (!phone.recorded) {
      std::vector<std::string> names;
      int place = 0;
      if (auto* placements = phone.races->GetFinalPlacement())
        for (const RacePlacement* placement : *placements)
          if (const NetworkedShip* racer = NetworkedShip::Of(placement->MyShip.Get())) {
            names.push_back(m_options.offline && racer == phone.ships->GetPlayerShip() ? std::string("You") : racer->MyName);
            if (racer == phone.ships->GetPlayerShip()) place = static_cast<int>(names.size());
          }
      if (names.empty()) return;
      phone.recorded = true;
      phone.resultsSince = now;
      ++phone.racesDone;
      const LevelConfig* level = phone.levels->CurrentLevel();
      m_result.races[phone.name].push_back({level ? level->Scene : std::string(), names});
      m_say.Say(phone.name, "results of race " + std::to_string(phone.racesDone) + ": " + Joined(names));
      if (place > 0) phone.challenges->RaceFinished(place, static_cast<int>(names.size()));
    }
    KeepPlayingForTheNextRace(phone);
    if (index == 0) {
      const int second = static_cast<int>(phone.states->GameplayMainState().LevelComplete().CountdownTime());
      if (second != phone.resultsSecond && second >= 0 && phone.racesDone < m_options.races) {
        phone.resultsSecond = second;
        m_say.Say(phone.name, "results: next race in " + std::to_string(second) + " s");
      }
    }
    if (index == 0 && m_options.dropLeaderBetweenRaces && phone.racesDone == 1 && phone.racesDone < m_options.races &&
        now - phone.resultsSince >= kLastResultsPause) {
      m_say.Say(phone.name, "-- the party's leader loses its connection between races");
      m_group.network().Kick(phone.device->id(), Platform::Realtime::ShutdownReason::Error);
      if (auto socket = Tessarine::Party::NakamaSocketListener::NakamaSocket()) socket->CloseAsync();
      phone.device->SetTicking(false);
      phone.dropped = true;
      return;
    }
    if (phone.racesDone >= m_options.races && !phone.leaving && now - phone.resultsSince >= kLastResultsPause) {
      phone.leaving = true;
      m_say.Say(phone.name, "-- the player leaves the session");
      phone.races->LeaveGame(true);
    }
  }

  // With races of the session still to run, a season reward that would take the player back
  // to the menus waits for the hub after the last one.
  void KeepPlayingForTheNextRace(Phone& phone) {
    if (phone.racesDone >= m_options.races || !Aerorig::KeepPlayingForTheNextRace()) return;
    m_say.Say(phone.name, "results: a season level's reward waits in the menus; the player presses keep playing for the next race");
  }

  const MainRoadOptions& m_options;
  ScratchFolder m_scratch;
  std::filesystem::path m_folder;
  double m_backendReturnsAt = -1.0;
  std::int64_t m_analyticsBefore = 0;  // the collector's last event before this run
  bool m_backendStopped = false;
  DeviceGroup m_group;
  // After the devices: it goes first, while they still live.
  DeviceAccounts m_accounts;
  DevicePrinter m_say;
  MainRoadResult& m_result;
  std::vector<std::unique_ptr<Phone>> m_phones;
  std::unique_ptr<PartyMeeting> m_meeting;
  double m_meetingSince = 0.0;
  bool m_farewellDone = false;
  std::map<std::string, std::string> m_playerNames;  // back-end user id -> device
  // Haptics count the process's impulses: the road's are those since it began.
  int m_hapticsBefore = Platform::Haptics::TotalCount();
};

}  // namespace

namespace {

// "a", "a and b", "a, b and c".
std::string Names(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  return text;
}

}  // namespace

std::string RoadVerdict(const MainRoadResult& result, int races, bool& agree) {
  agree = !result.races.empty();
  std::string differences;
  for (int race = 0; race < races; ++race) {
    // Placement -> the devices that showed it.
    std::map<std::vector<std::string>, std::vector<std::string>> shown;
    for (const auto& [device, finished] : result.races)
      if (static_cast<std::size_t>(race) < finished.size())
        shown[finished[static_cast<std::size_t>(race)].placement].push_back(device);
    if (shown.size() <= 1) continue;
    agree = false;
    differences += "; race " + std::to_string(race + 1) + ":";
    for (const auto& [placement, devices] : shown) differences += " " + Names(devices) + " saw " + Joined(placement) + ";";
    differences.pop_back();
  }
  std::vector<std::string> devices;
  for (const auto& [device, finished] : result.races) devices.push_back(device);
  char head[128];
  std::snprintf(head, sizeof head, "aerorig: %d %s in %.2f simulated seconds; ", races, races == 1 ? "race" : "races",
                result.simulatedSeconds);
  if (!agree) return head + std::string("devices DIFFER") + (devices.empty() ? ": no device finished a race" : differences);
  return head + Names(devices) + (devices.size() == 1 ? " finished every race" : " agree on every race");
}

MainRoadResult RunMainRoad(const MainRoadOptions& options, std::FILE* out) {
  MainRoadResult result;
  Platform::Console::SetEcho(false);
  {
    Road road(options, out, result);
    if (road.Boot()) road.Play();
  }
  return result;
}

int RunMainRoadCommand(MainRoadOptions options, const SnapshotsRequest& request) {
  bool failed = false;
  std::unique_ptr<RaceSnapshots> pictures = RaceSnapshots::Open(request, "aerorig", failed);
  if (failed) return 1;
  if (pictures) {
    options.afterFrame = [&] { return pictures->AfterFrame(); };
    options.cardPictures = pictures->folder();
  }

  // The accounts, the back-end and each device's own data stay in the data folder: the next
  // run resumes them, past the tutorial and with the same equipment.
  options.dataFolder = Platform::DataFolder::Path() / "road";
  options.keepDeviceData = true;
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const MainRoadResult result = RunMainRoad(options, stdout);
  if (pictures && !ReportSnapshots(*pictures, "aerorig")) return 1;
  if (!result.failure.empty()) {
    std::fprintf(stderr, "aerorig: %s\n", result.failure.c_str());
    return 1;
  }
  bool agree = false;
  std::printf("%s\n", RoadVerdict(result, options.races, agree).c_str());
  return agree ? 0 : 1;
}

}  // namespace Aerorig
