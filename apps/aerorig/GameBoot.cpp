#include "GameBoot.hpp"

#include "BackendCommand.hpp"
#include "server/EmbeddedBackend.hpp"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "InProcessServices.hpp"
#include "ServicesBoot.hpp"
#include "game/core/player/OnboardingManager.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/player/SettingsManager.hpp"
#include "game/core/root/CoreGameSystems.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/root/PlaceholderGameSystem.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/ui/setup/InterfaceSetup.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/device/DataFolder.hpp"
#include "platform/engine/device/Preferences.hpp"
#include "platform/engine/scenes/SceneManager.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace Aerorig {

namespace {

using namespace SKV;
using namespace SKV::Managers;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kMinimumLoadingTime = 2.0f;

void Say(const std::string& line) { std::printf("[%6.2fs] %s\n", Platform::Time::unscaledTime(), line.c_str()); }

// Prints the game flow and every user change with the records that came with it.
class Narrator : public IStateManagerListener, public IProfileManagerListener {
 public:
  explicit Narrator(ProfileManager& profile) : m_profile(profile) {}

  void OnStateChanged(EnumValue oldState, EnumValue newState) override {
    Say("game flow: " + oldState.ToString() + " -> " + newState.ToString());
  }
  void UserChanged() override {
    auto& stats = m_profile.GetStats();
    auto* onboarding = GameManager::Get<OnboardingManager>();
    auto* settings = GameManager::Get<SettingsManager>();
    Say("user changed: " + m_profile.UserId() + " (\"" + m_profile.DisplayName() + "\", hash " +
        std::to_string(m_profile.UserIdSimpleHash()) + ")");
    Say("  stats: games " + std::to_string(stats.Public.GamesPlayed) + ", wins " + std::to_string(stats.Private.Wins) +
        "; ship " + Platform::EnumName(m_profile.GetEquippedCosmetics().Ship));
    if (onboarding) Say("  onboarding: " + Platform::EnumName(onboarding->GetOnboardingState()));
    if (settings)
      Say(std::string("  settings: music ") +
          (settings->QuerySettingByFlag(SettingsManager::ESettingFlags::MusEnabled) ? "on" : "off") + ", fps view " +
          (settings->QuerySettingByFlag(SettingsManager::ESettingFlags::FPSViewEnabled) ? "on" : "off"));
  }

 private:
  ProfileManager& m_profile;
};

struct Step {
  float at;
  const char* what;
  std::function<void()> run;
};

}  // namespace

int RunGame() {
  // The engine's console writes to standard error: keep the two in step line by line.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  Platform::Console::SetEcho(true);
  std::printf("aerorig: device data in %s\n", Platform::Preferences::DefaultPath().string().c_str());

  // The game's back-end runs beside it unless a setting points the game elsewhere.
  auto backend = StartEmbeddedBackend();

  auto engine = std::make_unique<Platform::Engine>();
  // The boot scene comes first, so the hub is the scene the services' hand-over enters.
  Platform::SceneManager::RegisterScene("Boot", [](Platform::Scene&) {});
  Platform::SceneManager::RegisterScene(GameManager::kDefaultFirstScene,
                                        [](Platform::Scene&) { Platform::GameObject::Create("HubBackdrop"); });
  engine->Boot();

  auto auth = std::make_shared<GuestAuthenticationSystem>();
  auto profiles = std::make_shared<LocalUserProfileSystem>();
  auto versions = std::make_shared<LocalVersionChecker>();
  Quillarc::ServiceCatalogue services;
  services.systems["AuthenticationSystem"] = [&](Quillarc::QuillarcSdk&) { return auth; };
  services.systems["UserProfileSystem"] = [&](Quillarc::QuillarcSdk&) { return profiles; };
  services.systems["GameVersionCheckerSystem"] = [&](Quillarc::QuillarcSdk&) { return versions; };
  Platform::GameObject::Create("QuillarcSdk").AddComponent<Quillarc::QuillarcSdk>(std::move(services));
  const ServicesBoot boot = BuildServicesBoot();
  ServicesNarrator servicesNarrator(Say);

  RegisterCoreGameSystems();
  SKV::UI::RegisterInterface();
  PlaceholderGameSystem::RegisterForMissingManagers();
  GameManager& game = Platform::GameObject::Create("GameManager").AddComponent<GameManager>();
  if (game.StartupError()) {
    std::printf("aerorig: the game root did not start: %s\n", game.StartupError()->c_str());
    return 1;
  }

  auto* profile = GameManager::Get<ProfileManager>();
  auto* states = GameManager::StateManager();
  Narrator narrator(*profile);
  profile->AddListener(&narrator);
  states->AddListener(&narrator);

  bool started = false;
  std::vector<Step> steps = {
      {3.0f, "the guest plays: one game and the tutorial step",
       [&] {
         profile->UpdateStat(EPlayerStats::GamesPlayed, 1, true);
         GameManager::Get<OnboardingManager>()->CompleteState(OnboardingState::FirstLoad);
         GameManager::Get<SettingsManager>()->UpdateToggleSetting(SettingsManager::ESettingFlags::FPSViewEnabled, true);
       }},
      {4.0f, "a second player signs in on this device", [&] { auth->SignIn("racer-0002"); }},
      {4.5f, "the second player opens the privacy policy", [&] { OpenPrivacyPolicy(); }},
      {5.5f, "they go back", [&] { GoBackFromPage(boot); }},
      {6.0f, "the guest signs back in", [&] { auth->SignIn("guest-0001"); }},
      {7.5f, "quit", [&] { engine->Quit(); }},
  };
  std::size_t next = 0;

  while (!engine->hasQuit()) {
    engine->Tick(kFrame);
    servicesNarrator.Frame(boot);
    float now = Platform::Time::unscaledTime();
    while (next < steps.size() && now >= steps[next].at) {
      Say(std::string("-- ") + steps[next].what);
      steps[next].run();
      ++next;
    }
    // What the boot splash does: start once every manager is ready and the splash has shown long enough.
    if (!started && now >= kMinimumLoadingTime && game.AllManagersFullyInitialized()) {
      started = true;
      Say("-- every manager is ready: start the game");
      game.StartGame();
    }
  }

  profile->RemoveListener(&narrator);
  states->RemoveListener(&narrator);
  engine.reset();
  std::printf("aerorig: shut down\n");
  return 0;
}

}  // namespace Aerorig
