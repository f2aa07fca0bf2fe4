// The program's sign-in: the services root on the account services the program composes,
// against the embedded back-end on loopback, as `aerorig` runs them. Two starts on one device
// folder: the first signs a new guest in, the second resumes it; a guest turned into an e-mail
// account keeps its id.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/AccountServices.hpp"
#include "platform/backend/metagame/InventorySystem.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/device/DataFolder.hpp"
#include "platform/engine/scenes/SceneManager.hpp"
#include "platform/net/NetworkTransport.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/social/IUserPresenceSystem.hpp"
#include "server/EmbeddedBackend.hpp"
#include "server/ServerContext.hpp"
#include "server/http/BackendServer.hpp"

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
  void OnSendEmailCodeCompleted(const Auth::AuthenticationResult& result, Auth::OperationContext) override {
    sent.push_back(result);
  }
  void OnVerifyEmailCodeCompleted(const Auth::AuthenticationResult& result, Auth::AuthVerificationType,
                                  Auth::OperationContext) override {
    verified.push_back(result);
  }
  std::vector<Auth::AuthenticationState> states;
  std::vector<Auth::AuthenticationResult> results;
  std::vector<Auth::AuthenticationResult> sent;
  std::vector<Auth::AuthenticationResult> verified;
};

// The real network, keeping the body of every request the services send.
class RecordingTransport final : public Platform::Net::IHttpTransport {
 public:
  Platform::Tasks::Task<Platform::Net::HttpResponse> SendAsync(Platform::Net::HttpRequest request,
                                                               Platform::Tasks::CancellationToken token) override {
    {
      std::lock_guard lock(m_lock);
      m_sent.emplace_back(request.url, request.body);
    }
    return m_network->SendAsync(std::move(request), token);
  }
  // The body of the last request whose address ends with `tail`; empty when none went out.
  std::string BodyTo(const std::string& tail) const {
    std::lock_guard lock(m_lock);
    for (auto sent = m_sent.rbegin(); sent != m_sent.rend(); ++sent)
      if (sent->first.size() >= tail.size() && sent->first.compare(sent->first.size() - tail.size(), tail.size(), tail) == 0)
        return sent->second;
    return {};
  }

 private:
  std::shared_ptr<Platform::Net::NetworkTransport> m_network = Platform::Net::NetworkTransport::Create();
  mutable std::mutex m_lock;
  std::vector<std::pair<std::string, std::string>> m_sent;
};

// One start of the game's services on the device: engine, root, sign-in; the engine (and the
// root's services with it) goes when the start does.
class DeviceStart {
 public:
  explicit DeviceStart(const Aerorig::BackendAddress& address, const std::filesystem::path& device,
                       std::shared_ptr<Platform::Net::IHttpTransport> http = nullptr) {
    Aerorig::AccountServicesOptions options;
    options.backend = address;
    options.deviceFolder = device;
    options.http = std::move(http);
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
    return TickUntil([&] { return !completions.results.empty(); });
  }

  bool TickUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      m_engine->Tick(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    return done();
  }

  std::shared_ptr<Quillarc::Providers::HeroicLabs::HeroicLabsServiceProvider> Backend() const {
    Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance();
    return root ? root->ProviderRegistry().GetProviderWithType<Quillarc::Providers::HeroicLabs::HeroicLabsServiceProvider>()
                : nullptr;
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
    options.exposeEmailCodes = true;
    m_backend = std::make_unique<Server::EmbeddedBackend>(options);
  }
  // The back-end again on the same store, with other settings.
  void RestartBackend(const std::function<void(Server::ServerOptions&)>& change) {
    m_backend.reset();
    Server::ServerOptions options;
    options.dataDir = m_root / "backend";
    options.ioThreads = 2;
    options.exposeEmailCodes = true;
    change(options);
    m_backend = std::make_unique<Server::EmbeddedBackend>(options);
  }
  ~AccountServicesTest() override {
    m_backend.reset();
    m_dataFolder.reset();
    std::filesystem::remove_all(m_root);
    // The process's folder too, once its last test's is gone.
    std::error_code ignored;
    std::filesystem::remove(m_root.parent_path(), ignored);
  }

  // The signed-in guest becomes an e-mail account through a mailed code; its id.
  std::string SignUp(DeviceStart& start, const std::string& email) {
    const std::size_t sent = start.completions.sent.size(), verified = start.completions.verified.size();
    EXPECT_TRUE(start.auth->SendEmailCode(email, Auth::AuthVerificationType::Signup, false, nullptr));
    EXPECT_TRUE(start.TickUntil([&] { return start.completions.sent.size() > sent; }));
    const std::string code = MailedCode(email);
    EXPECT_FALSE(code.empty());
    EXPECT_TRUE(start.auth->VerifyEmailCode(email, code, Auth::AuthVerificationType::Signup, nullptr));
    EXPECT_TRUE(start.TickUntil([&] { return start.completions.verified.size() > verified; }));
    if (start.completions.verified.size() <= verified) return {};
    const Auth::AuthenticationResult& linked = start.completions.verified.back();
    EXPECT_EQ(linked.Error(), Auth::AuthenticationError::None) << linked.ErrorMessage().value_or("");
    auto account = start.auth->CurrentActiveAccount();
    return account && !account->IsGuest() ? account->Id() : std::string();
  }

  // The code the back-end would have mailed to the address.
  std::string MailedCode(const std::string& email) {
    Platform::Net::HttpRequest request;
    request.method = "GET";
    request.url = m_backend->BaseUrl() + "/emulator/v1/projects/" + Server::ServerOptions().identityProject + "/emailCodes";
    const auto reply = Platform::Net::NetworkTransport::Create()->SendAsync(std::move(request)).Result();
    const nlohmann::json mailbox = nlohmann::json::parse(reply.body, nullptr, false);
    std::string code;
    if (mailbox.is_object() && mailbox.contains("codes"))
      for (const auto& mailed : mailbox["codes"])
        if (mailed.value("email", "") == email) code = mailed.value("code", "");
    return code;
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

// The sign-up road: a signed-in guest asks for a code, types it, and its account becomes an
// e-mail account under the same id at the identity platform and the back-end alike.
TEST_F(AccountServicesTest, AGuestLinkedToAnEmailAddressKeepsItsAccount) {
  const std::string email = "Pilot.One@example.org";
  std::string guest;
  {
    DeviceStart first(Aerorig::EmbeddedBackendAddress(m_backend.get()), m_device);
    ASSERT_TRUE(first.SignIn());
    ASSERT_EQ(first.completions.results.front().Error(), Auth::AuthenticationError::None);
    guest = first.auth->CurrentActiveAccount()->Id();
    ASSERT_TRUE(first.auth->SendEmailCode(email, Auth::AuthVerificationType::Signup, false, nullptr));
    ASSERT_TRUE(first.TickUntil([&] { return !first.completions.sent.empty(); }));
    ASSERT_EQ(first.completions.sent.front().Error(), Auth::AuthenticationError::None)
        << first.completions.sent.front().ErrorMessage().value_or("");
    const std::string code = MailedCode("pilot.one@example.org");
    ASSERT_FALSE(code.empty());
    ASSERT_TRUE(first.auth->VerifyEmailCode(email, code, Auth::AuthVerificationType::Signup, nullptr));
    ASSERT_TRUE(first.TickUntil([&] { return !first.completions.verified.empty(); }));
    const Auth::AuthenticationResult& linked = first.completions.verified.front();
    ASSERT_EQ(linked.Error(), Auth::AuthenticationError::None) << linked.ErrorMessage().value_or("");
    ASSERT_EQ(first.auth->CurrentState(), Auth::AuthenticationState::Authenticated);
    auto account = first.auth->CurrentActiveAccount();
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->Id(), guest) << "the guest's account became the e-mail account";
    EXPECT_FALSE(account->IsGuest());
    EXPECT_TRUE(account->EmailVerified());
    EXPECT_NE(account->Email().value_or(""), "");
    // The device keeps one record, the guest's turned into the e-mail account's.
    const auto stored = first.auth->GetStoredAccounts().value_or(std::vector<Auth::AccountRecord>{});
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].Id, guest);
    EXPECT_TRUE(stored[0].Email.has_value());
  }
}

// The signed-in player's meta-game systems are built against the back-end's procedures and
// handed out once they have started.
TEST_F(AccountServicesTest, TheSignedInPlayersMetaGameSystemsStart) {
  DeviceStart start(Aerorig::EmbeddedBackendAddress(m_backend.get()), m_device);
  ASSERT_TRUE(start.SignIn());
  ASSERT_EQ(start.completions.results.front().Error(), Auth::AuthenticationError::None);
  auto backend = start.Backend();
  ASSERT_NE(backend, nullptr);
  ASSERT_TRUE(start.TickUntil([&] { return backend->IsHeroicLabsSystemsInitialised(); }));
  auto inventory = backend->GetHeroicLabsSystem<Platform::MetaGame::InventorySystem>();
  ASSERT_NE(inventory, nullptr);
  EXPECT_TRUE(inventory->IsInitialised());
}

// The program's own presence system: the signed-in player's presence comes back live and
// turns Online with its first status heartbeat.
TEST_F(AccountServicesTest, TheSignedInPlayerShowsOnlineInTheirOwnPresence) {
  DeviceStart start(Aerorig::EmbeddedBackendAddress(m_backend.get()), m_device);
  auto presence = Quillarc::QuillarcSdk::FindSystem<Quillarc::Framework::Systems::UserPresence::IUserPresenceSystem>();
  ASSERT_NE(presence, nullptr);
  ASSERT_TRUE(start.SignIn());
  ASSERT_TRUE(start.TickUntil([&] {
    auto own = presence->CurrentUserPresence();
    if (!own || own->Entries().empty()) return false;
    auto value = own->Entries()[0]->Presence().Value();
    return value && value->Status == Quillarc::Framework::Services::UserPresence::UserPresenceStatus::Online;
  }));
  EXPECT_EQ(presence->CurrentUserPresence()->UserId(), start.auth->CurrentActiveAccount()->Id());
}

// A renewal the back-end refuses (the session was revoked elsewhere) signs the player in
// again instead of leaving them signed in on a dead session.
TEST_F(AccountServicesTest, ARefusedRenewalSignsThePlayerInAgain) {
  // Sessions short enough that the session manager renews them every second.
  RestartBackend([](Server::ServerOptions& options) { options.tokenLifetime = std::chrono::seconds(20); });
  DeviceStart start(Aerorig::EmbeddedBackendAddress(m_backend.get()), m_device);
  ASSERT_TRUE(start.SignIn());
  ASSERT_EQ(start.completions.results.front().Error(), Auth::AuthenticationError::None)
      << start.completions.results.front().ErrorMessage().value_or("");
  const std::string account = start.auth->CurrentActiveAccount()->Id();
  auto backend = start.Backend();
  ASSERT_NE(backend, nullptr);
  auto session = backend->NakamaSessionManager()->Session().Value();
  ASSERT_NE(session, nullptr);
  // Another device of the player signs this session out at the back-end.
  auto client = backend->NakamaClient();
  std::async(std::launch::async, [&] { client->SessionLogoutAsync(session).Wait(); }).get();
  ASSERT_TRUE(start.TickUntil([&] { return start.completions.results.size() >= 2; }))
      << "nothing signed the player in again";
  const Auth::AuthenticationResult& again = start.completions.results[1];
  EXPECT_EQ(again.Error(), Auth::AuthenticationError::None) << again.ErrorMessage().value_or("");
  ASSERT_NE(start.auth->CurrentActiveAccount(), nullptr);
  EXPECT_EQ(start.auth->CurrentActiveAccount()->Id(), account) << "the same account comes back";
  EXPECT_NE(backend->NakamaSessionManager()->Session().Value(), session);
}

// The e-mail code request tells the function about the build, the device and the game.
TEST_F(AccountServicesTest, TheEmailCodeRequestCarriesTheRootsPropertyMaps) {
  auto recording = std::make_shared<RecordingTransport>();
  DeviceStart start(Aerorig::EmbeddedBackendAddress(m_backend.get()), m_device, recording);
  ASSERT_TRUE(start.SignIn());
  ASSERT_TRUE(start.auth->SendEmailCode("pilot.two@example.org", Auth::AuthVerificationType::Signup, false, nullptr));
  ASSERT_TRUE(start.TickUntil([&] { return !start.completions.sent.empty(); }));
  const nlohmann::json body = nlohmann::json::parse(recording->BodyTo("/sendLinkEmailClientNew"), nullptr, false);
  ASSERT_TRUE(body.is_object()) << recording->BodyTo("/sendLinkEmailClientNew");
  const nlohmann::json& data = body.contains("data") ? body["data"] : body;
  EXPECT_EQ(data["build"].value("sdk_version", ""), "2.0.4") << data.dump();
  EXPECT_TRUE(data["build"].contains("app_version")) << data.dump();
  EXPECT_TRUE(data["runtime"].contains("language")) << data.dump();
  EXPECT_TRUE(data["runtime"].contains("vendor_id")) << data.dump();
  EXPECT_FALSE(data["engine"].empty()) << data.dump();
}

// An e-mail account signs in again on the next start, and the account screen's switch goes
// from it to a guest and back, each time without a new code.
TEST_F(AccountServicesTest, AStoredEmailAccountSignsInAgainAndSwitchesWithAGuest) {
  const std::string email = "pilot.three@example.org";
  std::string account;
  {
    DeviceStart first(Aerorig::EmbeddedBackendAddress(m_backend.get()), m_device);
    ASSERT_TRUE(first.SignIn());
    ASSERT_EQ(first.completions.results.front().Error(), Auth::AuthenticationError::None);
    account = SignUp(first, email);
    ASSERT_FALSE(account.empty());
  }
  DeviceStart second(Aerorig::EmbeddedBackendAddress(m_backend.get()), m_device);
  ASSERT_TRUE(second.SignIn());
  const Auth::AuthenticationResult& resumed = second.completions.results.front();
  ASSERT_EQ(resumed.Error(), Auth::AuthenticationError::None) << resumed.ErrorMessage().value_or("");
  ASSERT_NE(second.auth->CurrentActiveAccount(), nullptr);
  EXPECT_EQ(second.auth->CurrentActiveAccount()->Id(), account);
  EXPECT_FALSE(second.auth->CurrentActiveAccount()->IsGuest());

  auto signedIn = [&](std::size_t count) {
    EXPECT_TRUE(second.TickUntil([&] { return second.completions.results.size() >= count; }));
    if (second.completions.results.size() < count) return std::string();
    const Auth::AuthenticationResult& result = second.completions.results[count - 1];
    EXPECT_EQ(result.Error(), Auth::AuthenticationError::None) << result.ErrorMessage().value_or("");
    auto now = second.auth->CurrentActiveAccount();
    return now ? now->Id() : std::string();
  };
  ASSERT_TRUE(second.auth->CreateGuestAccount(nullptr));
  const std::string guest = signedIn(2);
  ASSERT_FALSE(guest.empty());
  EXPECT_NE(guest, account);
  ASSERT_TRUE(second.auth->SignIn(account, {}, nullptr));
  EXPECT_EQ(signedIn(3), account) << "back to the e-mail account";
  ASSERT_TRUE(second.auth->SignIn(guest, {}, nullptr));
  EXPECT_EQ(signedIn(4), guest) << "and to the guest again";
  ASSERT_TRUE(second.auth->SignIn(account, {}, nullptr));
  EXPECT_EQ(signedIn(5), account);
}

// The first start asks the deployment's country lookup, with its secret, where the player is.
TEST_F(AccountServicesTest, TheFirstStartLearnsTheCountryFromTheLookup) {
  DeviceStart start(Aerorig::EmbeddedBackendAddress(m_backend.get()), m_device);
  Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance();
  ASSERT_NE(root, nullptr);
  ASSERT_TRUE(start.TickUntil([&] { return root->GetCountryCode().has_value(); }));
  EXPECT_EQ(*root->GetCountryCode(), Server::ServerOptions().lookupCountry);
}

}  // namespace

// The profile system publishes the store account's country through the user property system:
// it reaches the signed-in player's properties at the live-operations service.
TEST_F(AccountServicesTest, TheStoreAccountsCountryReachesThePlayersLiveOperationsProperties) {
  DeviceStart start(Aerorig::EmbeddedBackendAddress(m_backend.get()), m_device);
  ASSERT_TRUE(start.SignIn());
  ASSERT_EQ(start.completions.results.front().Error(), Auth::AuthenticationError::None);
  const std::string identity = start.auth->CurrentActiveAccount()->BackendUserId();
  nlohmann::json custom;
  EXPECT_TRUE(start.TickUntil([&] {
    const auto text = m_backend->Backend().Context().Db().QueryText(
        "SELECT custom_props FROM lo_identities WHERE id = ?", {identity});
    custom = nlohmann::json::parse(text.value_or("{}"), nullptr, false);
    return custom.is_object() && custom.contains("User_Storefront");
  })) << custom.dump();
  EXPECT_EQ(custom.value("User_Storefront", ""), "US") << "the stand-in store's account is American";
}
