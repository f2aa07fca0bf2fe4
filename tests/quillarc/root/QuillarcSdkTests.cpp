#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/scenes/Scene.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/registries/ServiceProviderBase.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

using namespace Quillarc;
using namespace Quillarc::Framework;

namespace {

using Calls = std::vector<std::string>;

class RecordingProvider : public Services::ServiceProviderBase {
 public:
  RecordingProvider(Calls& calls, std::string name, bool starts) : m_calls(calls), m_name(std::move(name)), m_starts(starts) {}
  std::string Name() const override { return m_name; }
  bool Initialise() override { return Record("Initialise"), m_starts; }
  void Shutdown() override { Record("Shutdown"); }
  void Update() override { Record("Update"); }
  void PostUpdate() override { Record("PostUpdate"); }
  void Pause() override { Record("Pause"); }
  void Resume() override { Record("Resume"); }

 private:
  void Record(const char* call) { m_calls.push_back(m_name + "." + call); }
  Calls& m_calls;
  std::string m_name;
  bool m_starts;
};

class RecordingSystem : public Systems::ISystem {
 public:
  RecordingSystem(Calls& calls, std::string name, Systems::SystemType type, bool starts)
      : m_calls(calls), m_name(std::move(name)), m_type(type), m_starts(starts) {}
  std::string Name() const override { return m_name; }
  Systems::SystemType Type() const override { return m_type; }
  Systems::SystemStatus Status() const override { return Systems::SystemStatus::Available; }
  bool Initialise(Services::ServiceProviderRegistry& providers, Systems::SystemRegistry& systems) override {
    m_calls.push_back(m_name + ".Initialise after " + std::to_string(systems.GetAllSystems().size()) + " systems");
    return m_starts;
  }
  void Shutdown() override { Record("Shutdown"); }
  void Update() override { Record("Update"); }
  void PostUpdate() override { Record("PostUpdate"); }
  void Pause() override { Record("Pause"); }
  void Resume() override { Record("Resume"); }

 private:
  void Record(const char* call) { m_calls.push_back(m_name + "." + call); }
  Calls& m_calls;
  std::string m_name;
  Systems::SystemType m_type;
  bool m_starts;
};

class QuillarcSdkTest : public ::testing::Test {
 protected:
  QuillarcSdkTest() {
    Platform::Console::SetEcho(false);
    m_handle = Platform::Console::Written().Add([this](const Platform::ConsoleEntry& e) { console.push_back(e.message); });
    engine->Boot();
  }
  ~QuillarcSdkTest() override {
    engine.reset();
    Platform::Console::Written().Remove(m_handle);
    Log::ResetForTests();
  }

  QuillarcSdk& CreateRoot() {
    return Platform::GameObject::Create("Services").AddComponent<QuillarcSdk>([this](QuillarcSdk& root) {
      calls.push_back("start-up");
      root.RegisterAndInitialiseProvider(std::make_shared<RecordingProvider>(calls, "Storage", true));
      root.RegisterAndInitialiseProvider(std::make_shared<RecordingProvider>(calls, "Backend", false));
      root.RegisterAndInitialiseSystem(
          std::make_shared<RecordingSystem>(calls, "AuthenticationSystem", Systems::SystemType::Authentication, true));
      root.RegisterAndInitialiseSystem(
          std::make_shared<RecordingSystem>(calls, "RemoteConfigSystem", Systems::SystemType::RemoteConfig, false));
      root.RegisterAndInitialiseSystem(
          std::make_shared<RecordingSystem>(calls, "UserProfileSystem", Systems::SystemType::UserProfile, true));
    });
  }
  bool Logged(const std::string& text) const {
    for (const auto& line : console)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  Calls calls;
  std::vector<std::string> console;
  Platform::EventHandle m_handle;
  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
};

}  // namespace

TEST_F(QuillarcSdkTest, ProvidersAreKeptWhateverTheirStartSystemsOnlyWhenTheyStart) {
  QuillarcSdk& root = CreateRoot();
  EXPECT_EQ(QuillarcSdk::Instance(), &root);
  EXPECT_EQ(calls, (Calls{"start-up", "Storage.Initialise", "Backend.Initialise",
                          "AuthenticationSystem.Initialise after 0 systems",
                          "RemoteConfigSystem.Initialise after 1 systems", "UserProfileSystem.Initialise after 1 systems"}));
  EXPECT_EQ(root.ProviderRegistry().GetAllProviders().size(), 2u);
  EXPECT_NE(root.ProviderRegistry().GetProviderWithName("Backend"), nullptr);
  EXPECT_EQ(root.SystemRegistry().GetAllSystems().size(), 2u);
  EXPECT_EQ(root.SystemRegistry().GetSystemWithType(Systems::SystemType::RemoteConfig), nullptr);
  EXPECT_TRUE(Logged("[QLA][QuillarcSdk]: Provider Backend failed to initialise"));
  EXPECT_TRUE(Logged("[QLA][QuillarcSdk]: System RemoteConfigSystem failed to initialise"));
  EXPECT_EQ(root.gameObject().scene().name(), "DontDestroyOnLoad");
}

TEST_F(QuillarcSdkTest, DrivesProvidersThenSystemsAndShutsSystemsDownFirst) {
  CreateRoot();
  calls.clear();
  engine->Tick(1.0f / 60.0f);
  EXPECT_EQ(calls, (Calls{"Storage.Update", "Backend.Update", "AuthenticationSystem.Update", "UserProfileSystem.Update",
                          "Storage.PostUpdate", "Backend.PostUpdate", "AuthenticationSystem.PostUpdate",
                          "UserProfileSystem.PostUpdate"}))
      << "a provider whose start failed is still driven";
  calls.clear();
  engine->SetApplicationPaused(true);
  engine->SetApplicationPaused(false);
  EXPECT_EQ(calls, (Calls{"Storage.Pause", "Backend.Pause", "AuthenticationSystem.Pause", "UserProfileSystem.Pause",
                          "Storage.Resume", "Backend.Resume", "AuthenticationSystem.Resume", "UserProfileSystem.Resume"}));
  calls.clear();
  engine.reset();
  EXPECT_EQ(calls, (Calls{"AuthenticationSystem.Shutdown", "UserProfileSystem.Shutdown", "Storage.Shutdown",
                          "Backend.Shutdown"}));
  engine = std::make_unique<Platform::Engine>();
  EXPECT_EQ(QuillarcSdk::Instance(), nullptr);
}

TEST_F(QuillarcSdkTest, ASecondRootRemovesItselfWithoutStartingAnything) {
  QuillarcSdk& first = CreateRoot();
  calls.clear();
  QuillarcSdk& second = CreateRoot();
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(second.gameObject().IsDestroyPending());
  engine->Tick(1.0f / 60.0f);
  EXPECT_EQ(QuillarcSdk::Instance(), &first);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Storage.Update"), 1) << "only one set of providers runs";
}

TEST_F(QuillarcSdkTest, OtherThreadsSeeTheRootOnlyOnceTheMainThreadFoundIt) {
  QuillarcSdk* seen = reinterpret_cast<QuillarcSdk*>(1);
  std::thread([&] { seen = QuillarcSdk::Instance(); }).join();
  EXPECT_EQ(seen, nullptr) << "no root yet, and a worker does not search";
  QuillarcSdk& root = CreateRoot();
  std::thread([&] { seen = QuillarcSdk::Instance(); }).join();
  EXPECT_EQ(seen, &root);
}
