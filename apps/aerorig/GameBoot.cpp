#include "GameBoot.hpp"

#include "BackendCommand.hpp"
#include "server/EmbeddedBackend.hpp"

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "AccountServices.hpp"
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
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace Aerorig {

namespace {

using namespace SKV;
using namespace SKV::Managers;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kMinimumLoadingTime = 2.0f;
constexpr float kStepPatience = 30.0f;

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

namespace Auth = Quillarc::Framework::Systems::Authentication;

// Tells the outcome of the account changes the program makes itself.
class AccountNarrator : public Auth::IAuthenticationSystemListener {
 public:
  void OnSignInCompleted(const Auth::AuthenticationResult& result, Auth::OperationContext context) override {
    if (context != this) return;
    if (result.Error() == Quillarc::Framework::Services::Authentication::AuthenticationError::None) return;
    Say("account change failed: " + Platform::EnumName(result.Error()));
  }
};

// Whether an account change of the authentication system is under way.
bool Busy(const Auth::IAuthenticationSystem& auth) {
  const Auth::AuthenticationState state = auth.CurrentState();
  return state == Auth::AuthenticationState::Authenticating || state == Auth::AuthenticationState::SigningOut;
}

// A stored account other than the signed-in one, if the device holds one.
std::optional<std::string> OtherStoredAccount(Auth::IAuthenticationSystem& auth) {
  auto active = auth.CurrentActiveAccount();
  for (const auto& record : auth.GetStoredAccounts().value_or(std::vector<Auth::AccountRecord>{}))
    if (!active || record.Id != active->Id()) return record.Id;
  return std::nullopt;
}

}  // namespace

int RunGame() {
  // The engine's console writes to standard error: keep the two in step line by line.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  Platform::Console::SetEcho(true);
  std::printf("aerorig: device data in %s\n", Platform::Preferences::DefaultPath().string().c_str());

  // The game's back-end runs beside it unless a setting points the game elsewhere.
  // Declared before the engine: the services the engine's root shuts down talk to it to the end.
  auto backend = StartEmbeddedBackend();
  AccountServicesOptions accountOptions;
  accountOptions.backend = EmbeddedBackendAddress(backend.get());
  AccountServices accounts(std::move(accountOptions));

  auto engine = std::make_unique<Platform::Engine>();
  // The boot scene comes first, so the hub is the scene the services' hand-over enters.
  Platform::SceneManager::RegisterScene("Boot", [](Platform::Scene&) {});
  Platform::SceneManager::RegisterScene(GameManager::kDefaultFirstScene,
                                        [](Platform::Scene&) { Platform::GameObject::Create("HubBackdrop"); });
  engine->Boot();

  auto profiles = std::make_shared<LocalUserProfileSystem>();
  auto versions = std::make_shared<LocalVersionChecker>();
  Quillarc::ServiceCatalogue services;
  accounts.AddTo(services);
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

  auto auth = Quillarc::QuillarcSdk::FindSystem<Auth::IAuthenticationSystem>();
  if (!auth) {
    std::printf("aerorig: the authentication system did not start\n");
    return 1;
  }
  AccountNarrator accountNarrator;
  auth->AddListener(&accountNarrator);
  std::string firstAccount;

  bool started = false;
  std::vector<Step> steps = {
      {3.0f, "the guest plays: one game and the tutorial step",
       [&] {
         profile->UpdateStat(EPlayerStats::GamesPlayed, 1, true);
         GameManager::Get<OnboardingManager>()->CompleteState(OnboardingState::FirstLoad);
         GameManager::Get<SettingsManager>()->UpdateToggleSetting(SettingsManager::ESettingFlags::FPSViewEnabled, true);
       }},
      {4.0f, "a second player signs in on this device",
       [&] {
         firstAccount = auth->CurrentActiveAccount() ? auth->CurrentActiveAccount()->Id() : std::string();
         // The device keeps the second player from one run to the next.
         if (auto other = OtherStoredAccount(*auth))
           auth->SignIn(*other, {}, &accountNarrator);
         else
           auth->CreateGuestAccount(&accountNarrator);
       }},
      {4.5f, "the second player opens the privacy policy", [&] { OpenPrivacyPolicy(); }},
      {5.5f, "they go back", [&] { GoBackFromPage(boot); }},
      {6.0f, "the guest signs back in", [&] { auth->SignIn(firstAccount, {}, &accountNarrator); }},
      {7.5f, "quit", [&] { engine->Quit(); }},
  };
  std::size_t next = 0;

  // Frames keep to the wall clock, so the services' renewals and time-outs, which count real
  // time, agree with the frames' time; a frame that ran long is not caught up on.
  using Clock = std::chrono::steady_clock;
  const auto frameLength = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(kFrame));
  auto frameDue = Clock::now();
  while (!engine->hasQuit()) {
    engine->Tick(kFrame);
    servicesNarrator.Frame(boot);
    frameDue += frameLength;
    const auto now_ = Clock::now();
    if (frameDue > now_)
      std::this_thread::sleep_until(frameDue);
    else
      frameDue = now_;
    float now = Platform::Time::unscaledTime();
    // A step waits for the account change before it (for half a minute at most); the first
    // ones wait for the game.
    while (next < steps.size() && now >= steps[next].at && started &&
           (!Busy(*auth) || now >= steps[next].at + kStepPatience)) {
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
  auth->RemoveListener(&accountNarrator);
  auth.reset();
  accounts.StopRoot(*engine, kFrame);
  engine.reset();
  accounts.Finish();
  backend.reset();
  std::printf("aerorig: shut down\n");
  return 0;
}

}  // namespace Aerorig
