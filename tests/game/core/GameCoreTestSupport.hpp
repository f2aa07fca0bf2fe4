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

namespace GameCoreTests {

constexpr float kStep = 1.0f / 60.0f;

// Collects what is written to the console while it lives, without echoing it.
class ConsoleCapture {
 public:
  ConsoleCapture() : m_echo(Platform::Console::Echo()) {
    Platform::Console::SetEcho(false);
    m_handle = Platform::Console::Written().Add([this](const Platform::ConsoleEntry& e) { m_entries.push_back(e); });
  }
  ~ConsoleCapture() {
    Platform::Console::Written().Remove(m_handle);
    Platform::Console::SetEcho(m_echo);
  }
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;

  const std::vector<Platform::ConsoleEntry>& Entries() const { return m_entries; }
  std::size_t Count(Platform::LogType type, const std::string& part) const {
    std::size_t n = 0;
    for (const auto& e : m_entries)
      if (e.type == type && e.message.find(part) != std::string::npos) ++n;
    return n;
  }
  bool Contains(Platform::LogType type, const std::string& part) const { return Count(type, part) > 0; }
  void Clear() { m_entries.clear(); }

 private:
  bool m_echo;
  Platform::EventHandle m_handle;
  std::vector<Platform::ConsoleEntry> m_entries;
};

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
