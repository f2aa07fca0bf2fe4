#pragma once
// Shared pieces of the race presentation's tests: a fresh engine per test with the console
// captured, the game root with the real settings and audio managers (placeholders for the
// rest), a small mixer with the game's exposed parameters, and frames of a fixed step.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/player/SettingsManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/root/GameManagerConfig.hpp"
#include "game/core/root/GameSystemFactory.hpp"
#include "game/core/root/PlaceholderGameSystem.hpp"
#include "game/presentation/audio/AudioManager.hpp"
#include "platform/engine/audio/AudioMixer.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/device/Haptics.hpp"
#include "quillarc/root/IScreenManager.hpp"

namespace PresentationTests {

constexpr float kStep = 1.0f / 60.0f;

using EngineTests::ConsoleCapture;

// The services layer's overlay screen stack, as far as the game asks about it.
class FakeScreenManager : public Platform::Behaviour, public Quillarc::IScreenManager {
 public:
  bool IsAnyScreenActive() const override { return anyScreenActive; }
  bool anyScreenActive = false;
};

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    SKV::Managers::GameSystemFactory::Clear();
    Platform::Haptics::Reset();
    engine->Boot();
  }
  ~EngineTest() override {
    engine.reset();
    SKV::Managers::GameSystemFactory::Clear();
  }
  void Tick(int frames = 1, float step = kStep) {
    for (int i = 0; i < frames; ++i) engine->Tick(step);
  }

  ConsoleCapture console;
  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
};

// A mixer holding the parameters the game writes and a snapshot per name given; each
// snapshot sets "Master/Music:Volume" to its own level so a test can see which one is
// reached and how fast.
std::shared_ptr<Platform::AudioMixer> MakeGameMixer(const std::vector<std::pair<std::string, float>>& snapshots);

// The game root with the settings and audio managers; `assets` go into the configuration.
class AudioRootTest : public EngineTest {
 protected:
  void Boot(std::shared_ptr<SKV::AudioManagerAssets> assets) {
    // The audio library's pooled engine, which every cue trigger plays through.
    Platform::GameObject::Create("AudioEngine").AddComponent<Tessarine::Audio::AudioManager>();
    SKV::Managers::GameSystemFactory::Register("SKV.Managers.SettingsManager",
                                               [] { return std::make_unique<SKV::Managers::SettingsManager>(); });
    SKV::Managers::AudioManager::Register();
    SKV::Managers::PlaceholderGameSystem::RegisterForMissingManagers();
    SKV::GameManagerConfig config;
    config.AudioManagerConfig.Assets = std::move(assets);
    Platform::GameObject::Create("GameManager")
        .AddComponent<SKV::GameManager>(SKV::GameManager::kDefaultFirstScene, config);
    audio = SKV::GameManager::Get<SKV::Managers::AudioManager>();
    settings = SKV::GameManager::Get<SKV::Managers::SettingsManager>();
  }

  SKV::Managers::AudioManager* audio = nullptr;
  SKV::Managers::SettingsManager* settings = nullptr;
};

}  // namespace PresentationTests
