#pragma once
// Shared pieces of the interface's tests: a fresh engine per test with the console captured,
// the game root with the real interface manager (placeholders for the other managers), the
// services layer's overlay stand-in, and frames of a fixed step.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/root/GameManager.hpp"
#include "game/core/root/GameManagerConfig.hpp"
#include "game/core/root/GameSystemFactory.hpp"
#include "game/core/root/PlaceholderGameSystem.hpp"
#include "game/ui/manager/UIManager.hpp"
#include "game/ui/setup/InterfaceSetup.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/input/InputDevices.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/EngineTestSupport.hpp"
#include "quillarc/root/IScreenManager.hpp"

namespace UITests {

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
    engine->Boot();
  }
  ~EngineTest() override {
    engine.reset();
    SKV::Managers::GameSystemFactory::Clear();
  }

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->Tick(kStep);
  }
  // Frames until `done` holds, at most `maxFrames`; whether it came to hold.
  template <typename Done>
  bool TickUntil(Done done, int maxFrames = 20) {
    for (int i = 0; i < maxFrames && !done(); ++i) Tick();
    return done();
  }
  // Frames until `seconds` of scaled time have passed.
  void TickFor(float seconds) { Tick(static_cast<int>(seconds / kStep + 0.5f)); }

  // Declared before the engine so its teardown can still write into it.
  ConsoleCapture console;
  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
};

// The game root with the interface manager, the game's own interface templates and the
// overlay stand-in; `Boot` takes the configuration to start with.
class InterfaceTest : public EngineTest {
 protected:
  void Boot(SKV::GameManagerConfig config = {}) {
    overlay = &Platform::GameObject::Create("ScreenManager").AddComponent<FakeScreenManager>();
    SKV::UI::RegisterInterface();
    SKV::Managers::PlaceholderGameSystem::RegisterForMissingManagers();
    Platform::GameObject& object = Platform::GameObject::Create("GameManager");
    root = &object.AddComponent<SKV::GameManager>(SKV::GameManager::kDefaultFirstScene, std::move(config));
    ui = SKV::GameManager::Get<SKV::Managers::UIManager>();
    ASSERT_NE(ui, nullptr);
  }

  // One frame in which the back key goes down.
  void PressBack() {
    Platform::Keyboard::Press(Platform::Key::Escape);
    Tick();
    Platform::Keyboard::Release(Platform::Key::Escape);
    Tick();
  }

  FakeScreenManager* overlay = nullptr;
  SKV::GameManager* root = nullptr;
  SKV::Managers::UIManager* ui = nullptr;
};

}  // namespace UITests

#include "game/core/root/GameSystem.hpp"
#include "game/core/managers/IAudioManager.hpp"
#include "game/core/managers/ILocalizationManager.hpp"

namespace UITests {

class INoListener {
 public:
  virtual ~INoListener() = default;
};

// The sounds the game asked for, in order.
class RecordingAudioManager : public SKV::Managers::GameSystem<INoListener>, public SKV::Managers::IAudioManager {
 public:
  static constexpr const char* kClassName = "SKV.Managers.AudioManager";
  void SetMixByGameState(SKV::EnumValue) override {}
  void PlaySound(SKV::ESoundName soundName, Platform::Vector3) override { sounds.push_back(soundName); }
  void StopSound(SKV::ESoundName) override {}
  void PlayCharacterVoice(SKV::CharacterItem::CHARACTER, SKV::VoiceData::VoiceLineType, Platform::Vector3) override {}
  void StopMusic() override {}
  int Count(SKV::ESoundName name) const {
    int n = 0;
    for (SKV::ESoundName s : sounds) n += s == name;
    return n;
  }
  std::vector<SKV::ESoundName> sounds;
};

// Terms read as their number, the ordinal endings as English ones.
class FakeLocalizationManager : public SKV::Managers::GameSystem<INoListener>,
                                public SKV::Managers::ILocalizationManager {
 public:
  static constexpr const char* kClassName = "SKV.Managers.LocalizationManager";
  std::string GetLocalizedTerm(SKV::LocalizationLookUp::Term term) const override {
    using Term = SKV::LocalizationLookUp::Term;
    switch (term) {
      case Term::Skvgame_Placement_TERMINATION_ST: return "st";
      case Term::Skvgame_Placement_TERMINATION_ND: return "nd";
      case Term::Skvgame_Placement_TERMINATION_RD: return "rd";
      case Term::Skvgame_Placement_TERMINATION_TH: return "th";
      case Term::Skvgame_Track_LABEL_STARTRACE: return "START";
      case Term::Skvgame_Track_LABEL_LAP: return "LAP";
      case Term::Skvgame_Track_LABEL_FINALLAP: return "FINAL LAP";
      case Term::Skvgame_Track_LABEL_FINISH: return "FINISH";
      default: return "#" + std::to_string(static_cast<int>(term));
    }
  }
};

}  // namespace UITests
