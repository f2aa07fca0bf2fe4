/*
 * Gives each test its own engine, advanced by hand in fixed steps. ConsoleCapture listens to the
 * console's static Written event, and Recorder appends its callbacks to a shared log in the order
 * they run. The echo setting and the event are reached without an engine, so the capture has to
 * undo its changes to both when it ends.
 */
#pragma once
// Shared pieces of the engine tests: a fresh engine per test, a console capture, and a
// behaviour that writes its callbacks into a log.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/Application.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"

namespace EngineTests {

// One frame at 60 per second: Tick(30) advances the engine by about half a second.
constexpr float kStep = 1.0f / 60.0f;

// Collects what is written to the console while it lives, without echoing it.
class ConsoleCapture {
 public:
  // The echo setting is read before it is switched off, so the destructor restores what was there
  // before. Nested captures therefore unwind correctly, the inner one first.
  ConsoleCapture() : m_echo(Platform::Console::Echo()) {
    Platform::Console::SetEcho(false);
    m_handle = Platform::Console::Written().Add([this](const Platform::ConsoleEntry& e) { m_entries.push_back(e); });
  }
  ~ConsoleCapture() {
    // The handler holds a pointer to this object and must be gone before m_entries is.
    Platform::Console::Written().Remove(m_handle);
    Platform::Console::SetEcho(m_echo);
  }
  // A copy would carry the same handle and remove it a second time, while the handler kept filling
  // the first object.
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;

  const std::vector<Platform::ConsoleEntry>& entries() const { return m_entries; }
  std::vector<std::string> Errors() const {
    std::vector<std::string> errors;
    for (const auto& e : m_entries)
      if (e.type == Platform::LogType::Error) errors.push_back(e.message);
    return errors;
  }
  // An empty part is found in any message, so the default counts all entries of the type.
  std::size_t Count(Platform::LogType type, const std::string& part = {}) const {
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

using Log = std::vector<std::string>;

// Writes "<name>.<Callback>" into the log for every callback.
class Recorder : public Platform::Behaviour {
 public:
  // The log is kept by reference and must outlive the recorder, whose last callbacks can come
  // during engine teardown.
  Recorder(Log& log, std::string name) : m_log(log), m_name(std::move(name)) {}

  std::function<void()> onAwake, onStart, onUpdate, onLateUpdate, onDestroy, onEnable, onDisable;

 protected:
  void Awake() override { Write("Awake", onAwake); }
  void OnEnable() override { Write("OnEnable", onEnable); }
  void Start() override { Write("Start", onStart); }
  void Update() override { Write("Update", onUpdate); }
  void LateUpdate() override { Write("LateUpdate", onLateUpdate); }
  void OnDisable() override { Write("OnDisable", onDisable); }
  void OnDestroy() override { Write("OnDestroy", onDestroy); }
  void OnApplicationFocus(bool focus) override { m_log.push_back(m_name + ".OnApplicationFocus(" + (focus ? "true" : "false") + ")"); }
  void OnApplicationPause(bool pause) override { m_log.push_back(m_name + ".OnApplicationPause(" + (pause ? "true" : "false") + ")"); }
  void OnApplicationQuit() override { m_log.push_back(m_name + ".OnApplicationQuit"); }

 private:
  // Logs first and runs the hook second, so anything the hook logs follows the callback's own
  // line. An unset hook is skipped, since calling an empty std::function throws.
  void Write(const char* callback, const std::function<void()>& extra) {
    m_log.push_back(m_name + "." + callback);
    if (extra) extra();
  }
  Log& m_log;
  std::string m_name;
};

class EngineTest : public ::testing::Test {
 protected:
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->Tick(kStep);
  }

  // Declared in this order so the engine goes first: its teardown still writes to both.
  ConsoleCapture console;
  Log log;
  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
};

}  // namespace EngineTests
