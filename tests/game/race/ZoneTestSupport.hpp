#pragma once
// Shared pieces of the zone, boost and assist tests: a bare engine stepped at 1/60 s, and a
// race fixture with the managers the zone logic talks to (a recording audio manager, the
// game flow, onboarding and input), a HUD screen and sound cues that record what they are
// asked, and track zones made of trigger boxes.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RaceTestSupport.hpp"
#include "game/core/GameCoreTestSupport.hpp"
#include "game/core/input/InputManager.hpp"
#include "game/core/player/OnboardingManager.hpp"
#include "game/core/states/race/PlayState.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/presentation/recording/RecordingAudioManager.hpp"
#include "game/track/paths/LevelPath.hpp"
#include "game/track/race/Multilap.hpp"
#include "game/core/managers/IPlayScreen.hpp"
#include "kit/audio/ISoundCueTrigger.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace ZoneTests {

using RaceTests::AlternatingZones;

constexpr float kStep = 1.0f / 60.0f;

class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture() { engine->Boot(); }

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->Tick(kStep);
  }

  GameCoreTests::ConsoleCapture console;
  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
};

class FakeSoundCue final : public Platform::Behaviour, public Tessarine::Audio::ISoundCueTrigger {
 public:
  void Play() override {
    ++plays;
    playing = true;
  }
  void Stop() override {
    ++stops;
    playing = false;
  }
  int plays = 0;
  int stops = 0;
  bool playing = false;
};

class FakePlayScreen final : public Platform::Behaviour, public SKV::UI::IPlayScreen {
 public:
  void ShowFinishText(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

class InputStates final : public SKV::Managers::IInputManagerListener {
 public:
  void OnInputStateChanged(bool enabled) override { changes.push_back(enabled); }
  std::vector<bool> changes;
};

class ZoneFixture : public RaceTests::RaceFixture {
 protected:
  ZoneFixture() : ZoneFixture(&RegisterZoneManagers) {}
  // `registerManagers` registers more managers and calls RegisterZoneManagers itself.
  explicit ZoneFixture(void (*registerManagers)()) : RaceFixture(registerManagers) {
    audio = SKV::GameManager::Get<SKV::Managers::RecordingAudioManager>();
    states = SKV::GameManager::Get<SKV::Managers::StateManager>();
    onboarding = SKV::GameManager::Get<SKV::Managers::OnboardingManager>();
    input = SKV::GameManager::Get<SKV::Managers::InputManager>();
    if (input) input->AddListener(&inputStates);
  }
  ~ZoneFixture() override {
    if (input) input->RemoveListener(&inputStates);
  }

  static void RegisterZoneManagers() {
    using SKV::Managers::GameSystemFactory;
    GameSystemFactory::Register(SKV::Managers::RecordingAudioManager::kClassName,
                                [] { return std::make_unique<SKV::Managers::RecordingAudioManager>(); });
    GameSystemFactory::Register("StateManager", [] { return std::make_unique<SKV::Managers::StateManager>(); });
    GameSystemFactory::Register("OnboardingManager",
                                [] { return std::make_unique<SKV::Managers::OnboardingManager>(); });
    SKV::Managers::InputManager::Register();
  }

  // The local player's racer, started; spawned when asked (with its replicated state).
  RaceTests::Racer MakePlayer(const std::string& name = "Player", RaceTests::Vector3 position = {0, 1, 0},
                              bool spawned = false) {
    RaceTests::RacerOptions options;
    options.player = true;
    options.spawned = spawned;
    return MakeRacer(name, position, 0.0f, options);
  }

  // A trigger box zone tagged `tag`, centred at `position`.
  Platform::GameObject& MakeZone(std::string_view tag, RaceTests::Vector3 position,
                                 RaceTests::Vector3 size = {20, 20, 20}, const std::string& name = "Zone") {
    Platform::GameObject& object = Platform::GameObject::Create(name);
    object.SetTag(std::string(tag));
    object.transform().SetPosition(position);
    AddTriggerBox(object, size);
    return object;
  }
  Platform::BoxCollider& AddTriggerBox(Platform::GameObject& object, RaceTests::Vector3 size) {
    auto& box = object.AddComponent<Platform::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    return box;
  }

  // Runs frames until `done` holds; false when it did not within `maxFrames`.
  bool TickUntil(const std::function<bool()>& done, int maxFrames = 120) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Tick();
    }
    return done();
  }

  // Multi-lap rules with `laps` laps on a race position path of two nodes (the first the
  // start area), the racer placed on the second.
  SKV::Multilap& MakeLapRace(RaceTests::Racer& r, int laps, bool directional = false) {
    Platform::GameObject& object = Platform::GameObject::Create("Rules");
    auto& rules = object.AddComponent<SKV::Multilap>();
    rules.MultilapConfig.TotalLaps = laps;
    rules.Config.Type = SKV::RulesType::Multilap;
    rules.Config.IsDirectionalFinish = directional;
    races->m_trackReferences = &rules;
    m_path = PathTests::MakeLap({RaceTests::Vector3(0, 0, 0), RaceTests::Vector3(0, 0, 100)}, false);
    r.racer->placement.SetPath(m_path.path, RaceTests::Vector3(0, 0, 100));
    r.racer->placement.node = m_path.nodes[1];
    return rules;
  }

  // Puts the game flow in the race state with a HUD screen.
  FakePlayScreen& EnterPlayWithScreen() {
    states->ChangeState(SKV::EGameplayState::Play);
    auto* play = dynamic_cast<SKV::States::PlayState*>(states->GetCurrentStateImplementaiton());
    EXPECT_NE(play, nullptr);
    auto& screen = Platform::GameObject::Create("PlayScreen").AddComponent<FakePlayScreen>();
    if (play) play->SetPlayScreen(&screen);
    return screen;
  }

  SKV::Managers::RecordingAudioManager* audio = nullptr;
  SKV::Managers::StateManager* states = nullptr;
  SKV::Managers::OnboardingManager* onboarding = nullptr;
  SKV::Managers::InputManager* input = nullptr;
  InputStates inputStates;
  PathTests::BuiltPath m_path;
};

}  // namespace ZoneTests
