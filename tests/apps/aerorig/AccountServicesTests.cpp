// The program's sign-in: the services root on the account services the program composes,
// against the embedded back-end on loopback, as `aerorig` runs them. Two starts on one device
// folder: the first signs a new guest in, the second resumes it.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "AccountServices.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/device/DataFolder.hpp"
#include "platform/engine/scenes/SceneManager.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "server/EmbeddedBackend.hpp"

namespace {

namespace Auth = Quillarc::Framework::Systems::Authentication;

class Completions : public Auth::IAuthenticationSystemListener {
 public:
  void OnStateChanged(Auth::AuthenticationState state, std::shared_ptr<const Auth::AccountView>) override {
    states.push_back(state);
  }
  void OnSignInCompleted(const Auth::AuthenticationResult& result, Auth::OperationContext) override {
    results.push_back(result);
  }
  std::vector<Auth::AuthenticationState> states;
  std::vector<Auth::AuthenticationResult> results;
};

// One start of the game's services on the device: engine, root, sign-in; the engine (and the
// root's services with it) goes when the start does.
class DeviceStart {
 public:
  explicit DeviceStart(const Aerorig::BackendAddress& address, const std::filesystem::path& device) {
    Aerorig::AccountServicesOptions options;
    options.backend = address;
    options.deviceFolder = device;
    m_services = std::make_unique<Aerorig::AccountServices>(std::move(options));
    m_engine = std::make_unique<Platform::Engine>();
    Platform::SceneManager::RegisterScene("Boot", [](Platform::Scene&) {});
    m_engine->Boot();
    Quillarc::ServiceCatalogue catalogue;
    m_services->AddTo(catalogue);
    Platform::GameObject::Create("QuillarcSdk").AddComponent<Quillarc::QuillarcSdk>(std::move(catalogue));
    auth = Quillarc::QuillarcSdk::FindSystem<Auth::IAuthenticationSystem>();
    if (auth) auth->AddListener(&completions);
  }
  ~DeviceStart() {
    if (auth) auth->RemoveListener(&completions);
    auth.reset();
    m_services->StopRoot(*m_engine, 1.0f / 60.0f);
    m_engine.reset();
    m_services->Finish();
  }

  // Ticks frames at the wall clock's pace until the sign-in completes (a minute at most).
  bool SignIn() {
    int context = 0;
    if (!auth->StartOrResume(&context)) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (completions.results.empty() && std::chrono::steady_clock::now() < deadline) {
      m_engine->Tick(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    return !completions.results.empty();
  }

  std::shared_ptr<Auth::IAuthenticationSystem> auth;
  Completions completions;

 private:
  std::unique_ptr<Aerorig::AccountServices> m_services;
  std::unique_ptr<Platform::Engine> m_engine;
};

class AccountServicesTest : public ::testing::Test {
 protected:
  AccountServicesTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_root = std::filesystem::temp_directory_path() / ("aerorig-accounts-" + std::to_string(::getpid())) / info->name();
    std::filesystem::remove_all(m_root);
    std::filesystem::create_directories(m_root / "device");
    m_dataFolder.emplace(m_device = m_root / "device");
    Server::ServerOptions options;
    options.dataDir = m_root / "backend";
    options.ioThreads = 2;
    m_backend = std::make_unique<Server::EmbeddedBackend>(options);
  }
  ~AccountServicesTest() override {
    m_backend.reset();
    m_dataFolder.reset();
    std::filesystem::remove_all(m_root);
  }

  std::filesystem::path m_root;
  std::filesystem::path m_device;
  std::optional<Platform::DataFolderScope> m_dataFolder;
  std::unique_ptr<Server::EmbeddedBackend> m_backend;
};

TEST_F(AccountServicesTest, AFreshDeviceSignsAGuestInAtTheBackEndAndTheNextStartResumesIt) {
  std::string guest;
  {
    DeviceStart first(Aerorig::EmbeddedBackendAddress(m_backend.get()), m_device);
    ASSERT_NE(first.auth, nullptr);
    ASSERT_TRUE(first.SignIn());
    const Auth::AuthenticationResult& result = first.completions.results.front();
    ASSERT_EQ(result.Error(), Auth::AuthenticationError::None) << result.ErrorMessage().value_or("");
    ASSERT_EQ(first.auth->CurrentState(), Auth::AuthenticationState::Authenticated);
    auto account = first.auth->CurrentActiveAccount();
    ASSERT_NE(account, nullptr);
    EXPECT_TRUE(account->IsGuest());
    EXPECT_FALSE(account->BackendUserId().empty()) << "the back-end knows the account";
    guest = account->Id();
    const auto stored = first.auth->GetStoredAccounts().value_or(std::vector<Auth::AccountRecord>{});
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].Id, guest);
  }
  DeviceStart second(Aerorig::EmbeddedBackendAddress(m_backend.get()), m_device);
  ASSERT_TRUE(second.SignIn());
  ASSERT_EQ(second.completions.results.front().Error(), Auth::AuthenticationError::None);
  ASSERT_NE(second.auth->CurrentActiveAccount(), nullptr);
  EXPECT_EQ(second.auth->CurrentActiveAccount()->Id(), guest) << "the same account comes back";
  EXPECT_EQ(second.auth->GetStoredAccounts().value_or(std::vector<Auth::AccountRecord>{}).size(), 1u)
      << "no second guest was made";
}

}  // namespace
