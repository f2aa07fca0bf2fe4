/*
 * Gives each test a fixture that points process-wide services (console, resources, preferences,
 * identity SDK) at objects and files of its own and detaches them afterwards. The constructor
 * fills the asset folder before it boots the engine; the destructor takes the engine down first.
 * Derived tests change assets or preferences, create components, advance frames with Tick and
 * count console lines with Logged.
 */
#pragma once
// The smallest world the services root wakes in: a booted engine, a private assets folder
// holding the services options and both identity option sets, a private preferences file,
// the in-process identity SDK, and the console's lines kept for the test to read.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/device/Preferences.hpp"
#include "platform/engine/assets/Resources.hpp"
#include "platform/engine/TempFolder.hpp"
#include "platform/vendors/IdentitySdk.hpp"
#include "platform/vendors/LocalIdentitySdk.hpp"
#include "quillarc/framework/logging/Log.hpp"

namespace RootTests {

inline nlohmann::json DefaultOptions() {
  return {{"m_gameName", "aerorigracer"},
          {"m_supportLink", "https://support.example/aerorig"},
          {"_nakamaEnvironmentRelease", "Dev"},
          {"_satoriEnvironmentRelease", "Staging"},
          {"_firebaseEnvironmentRelease", "Debug"}};
}

// The two sets differ in every field, so a test can tell which one was loaded: aerorig-debug gives
// key-aerorig-debug and app-aerorig-debug.
inline nlohmann::json IdentityOptions(const std::string& project) {
  return {{"apiKey", "key-" + project}, {"appId", "app-" + project}, {"projectId", project}};
}

class RootTest : public ::testing::Test {
 protected:
  RootTest() {
    Platform::Console::SetEcho(false);
    m_console = Platform::Console::Written().Add([this](const Platform::ConsoleEntry& e) { console.push_back(e.message); });
    // The services screens' texts, as the program ships them.
    const std::filesystem::path shippedTexts = Platform::Resources::Root() / "localization/QuillarcTexts.json";
    // Root() names the private folder after this line, so the path of the shipped texts has to be
    // read before it.
    Platform::Resources::SetRoot(m_folder / "assets");
    Platform::Preferences::Open(m_folder / "prefs.sqlite3");
    identity = std::make_shared<Platform::LocalIdentitySdk>();
    Platform::IdentitySdk::SetCurrent(identity);
    WriteAsset("QuillarcSystemOptions", DefaultOptions());
    WriteAsset("FirebaseAppOptionsDebug", IdentityOptions("aerorig-debug"));
    WriteAsset("FirebaseAppOptionsRelease", IdentityOptions("aerorig-release"));
    std::filesystem::create_directories(m_folder / "assets" / "localization");
    std::filesystem::copy_file(shippedTexts, m_folder / "assets/localization/QuillarcTexts.json");
    engine->Boot();
  }
  ~RootTest() override {
    // Components may still log or use preferences while they are torn down, so the engine goes
    // before the services around it.
    engine.reset();
    Platform::Console::Written().Remove(m_console);
    Platform::IdentitySdk::SetCurrent(nullptr);
    Platform::Resources::SetRoot({});
    Platform::Preferences::Close();
    Quillarc::Framework::Log::ResetForTests();
  }

  void WriteAsset(const std::string& name, const nlohmann::json& value) {
    std::filesystem::create_directories(m_folder / "assets");
    std::ofstream(m_folder / "assets" / (name + ".json")) << value.dump();
  }
  void RemoveAsset(const std::string& name) { std::filesystem::remove(m_folder / "assets" / (name + ".json")); }

  void Tick(int frames = 1, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) engine->Tick(dt);
  }
  // Counts lines, not occurrences: a line holding the text twice adds one.
  std::size_t Logged(const std::string& text) const {
    std::size_t n = 0;
    for (const auto& line : console)
      if (line.find(text) != std::string::npos) ++n;
    return n;
  }

  // First member, so it is destroyed last, after the preferences file inside it has been closed.
  TempFolder m_folder;
  std::vector<std::string> console;
  Platform::EventHandle m_console;
  std::shared_ptr<Platform::LocalIdentitySdk> identity;
  // Built before the constructor's body runs but booted at its end; a test that replaces it must
  // boot the new one itself.
  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
};

}  // namespace RootTests
