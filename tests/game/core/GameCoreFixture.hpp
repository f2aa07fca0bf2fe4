#pragma once
// The whole boot scene in one engine: the services root with fake systems, then the game root
// with the core's managers, fakes for the interface and audio managers and placeholders for
// the rest, on a device store of the test's own.

#include <memory>

#include "FakeManagers.hpp"
#include "FakeServices.hpp"
#include "GameCoreTestSupport.hpp"
#include "game/core/root/CoreGameSystems.hpp"
#include "game/core/root/GameSystemFactory.hpp"
#include "game/core/player/OnboardingManager.hpp"
#include "game/core/root/PlaceholderGameSystem.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/player/SaveManager.hpp"
#include "game/core/player/SettingsManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "platform/engine/core/Application.hpp"
#include "platform/engine/device/DeviceNotifications.hpp"
#include "platform/engine/device/Preferences.hpp"
#include "platform/engine/TempFolder.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace GameCoreTests {

class GameCoreFixture : public EngineFixture {
 protected:
  GameCoreFixture() {
    Platform::Preferences::Open(m_folder / "preferences.sqlite3");
    Platform::DeviceNotifications::Reset();
    Platform::Application::SetIsDebugBuild(false);
  }
  ~GameCoreFixture() override {
    engine.reset();
    Platform::Preferences::Close();
    Platform::DeviceNotifications::Reset();
    Quillarc::Framework::Log::ResetForTests();
  }

  // Builds both roots; `beforeRoot` may register other managers first.
  void Boot() {
    Platform::GameObject& services = Platform::GameObject::Create("QuillarcSdk");
    services.AddComponent<Quillarc::QuillarcSdk>([this](Quillarc::QuillarcSdk& root) {
      root.RegisterAndInitialiseSystem(auth);
      root.RegisterAndInitialiseSystem(profiles);
      root.RegisterAndInitialiseSystem(analytics);
      root.RegisterAndInitialiseSystem(tiers);
      root.RegisterAndInitialiseSystem(linking);
      root.RegisterAndInitialiseSystem(push);
      for (const auto& system : moreSystems) root.RegisterAndInitialiseSystem(system);
    });
    SKV::Managers::RegisterCoreGameSystems();
    SKV::Managers::GameSystemFactory::Register("UIManager", [this] {
      auto made = std::make_unique<FakeUIManager>();
      ui = made.get();
      return made;
    });
    SKV::Managers::PlaceholderGameSystem::RegisterForMissingManagers();
    root = &CreateRoot(config);
    saves = SKV::GameManager::Get<SKV::Managers::SaveManager>();
    profile = SKV::GameManager::Get<SKV::Managers::ProfileManager>();
    settings = SKV::GameManager::Get<SKV::Managers::SettingsManager>();
    onboarding = SKV::GameManager::Get<SKV::Managers::OnboardingManager>();
    states = SKV::GameManager::Get<SKV::Managers::StateManager>();
  }

  // Signs the account in and runs a frame, so its profile is fetched and cached.
  void SignIn(const std::string& id) {
    auth->SignIn(id);
    Tick();
  }

  TempFolder m_folder;
  std::shared_ptr<FakeAuthenticationSystem> auth = std::make_shared<FakeAuthenticationSystem>();
  std::shared_ptr<FakeUserProfileSystem> profiles = std::make_shared<FakeUserProfileSystem>();
  std::shared_ptr<FakeAnalyticsSystem> analytics = std::make_shared<FakeAnalyticsSystem>();
  std::shared_ptr<FakeTierSystem> tiers = std::make_shared<FakeTierSystem>();
  std::shared_ptr<FakeAccountLinkingSystem> linking = std::make_shared<FakeAccountLinkingSystem>();
  std::shared_ptr<FakePushNotificationSystem> push = std::make_shared<FakePushNotificationSystem>();
  // The game root's configuration.
  SKV::GameManagerConfig config;
  // Other systems of the services root, there before the game root is built.
  std::vector<std::shared_ptr<Quillarc::Framework::Systems::ISystem>> moreSystems;

  SKV::GameManager* root = nullptr;
  FakeUIManager* ui = nullptr;
  SKV::Managers::SaveManager* saves = nullptr;
  SKV::Managers::ProfileManager* profile = nullptr;
  SKV::Managers::SettingsManager* settings = nullptr;
  SKV::Managers::OnboardingManager* onboarding = nullptr;
  SKV::Managers::StateManager* states = nullptr;
};

}  // namespace GameCoreTests
