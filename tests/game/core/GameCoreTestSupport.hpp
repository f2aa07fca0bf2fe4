#pragma once
// Shared pieces of the game core's tests: a fresh engine per test with the console captured,
// and recording managers for the root's tests.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/root/GameManager.hpp"
#include "game/core/root/GameSystem.hpp"
#include "game/core/root/GameSystemFactory.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/EngineTestSupport.hpp"

namespace GameCoreTests {

constexpr float kStep = 1.0f / 60.0f;

using EngineTests::ConsoleCapture;

// A fresh engine, booted, with the manager registry emptied before and after.
class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture() {
    SKV::Managers::GameSystemFactory::Clear();
    engine->Boot();
  }
  ~EngineFixture() override { SKV::Managers::GameSystemFactory::Clear(); }

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->Tick(kStep);
  }

  // Builds the game root on a new object; its Awake runs at once.
  SKV::GameManager& CreateRoot(SKV::GameManagerConfig config = {}) {
    Platform::GameObject& object = Platform::GameObject::Create("GameManager");
    return object.AddComponent<SKV::GameManager>(SKV::GameManager::kDefaultFirstScene, std::move(config));
  }

  // Declared before the engine so its teardown can still write into them.
  ConsoleCapture console;
  std::vector<std::string> log;
  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
};

class IRecordingListener {
 public:
  virtual ~IRecordingListener() = default;
};

// A manager that writes "<name>.<call>" into a shared log.
class RecordingSystem : public SKV::Managers::GameSystem<IRecordingListener> {
 public:
  RecordingSystem(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}

  std::function<void()> onInitialise;
  bool stayInitialising = false;

  void Initialise(const SKV::GameManagerConfig& config) override {
    m_log.push_back(m_name + ".Initialise");
    if (onInitialise) onInitialise();
    if (stayInitialising)
      SetState(SKV::Managers::EManagerState::Initialising);
    else
      GameSystem::Initialise(config);
  }
  void Update() override { m_log.push_back(m_name + ".Update"); }
  void OnApplicationPause(bool pause) override {
    m_log.push_back(m_name + (pause ? ".Pause" : ".Resume"));
  }
  void OnApplicationQuit() override { m_log.push_back(m_name + ".Quit"); }
  void Shutdown() override {
    m_log.push_back(m_name + ".Shutdown");
    GameSystem::Shutdown();
  }
  void BecomeReady() { SetState(SKV::Managers::EManagerState::Ready); }

 private:
  std::vector<std::string>& m_log;
  std::string m_name;
};

}  // namespace GameCoreTests
