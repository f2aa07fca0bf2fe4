// Links between two devices through the services the program composes and one embedded
// back-end: one player's campaign link of the game is shortened by the back-end, and the other
// player opening that short link is led, inside the game, to the link's action.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "DeviceAccounts.hpp"
#include "platform/engine/core/Application.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/scenes/SceneManager.hpp"
#include "platform/realtime/simulation/DeviceGroup.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/services/IDeepLinkSystem.hpp"

namespace {

namespace Auth = Quillarc::Framework::Systems::Authentication;
namespace Links = Quillarc::Framework::Systems::DeepLink;

class Taker : public Links::IDeepLinkSystemListener {
 public:
  void OnUrlShrunk(const std::optional<Quillarc::Framework::Services::ShortUrl::ShrinkUrlResult>& result, bool ok,
                   const std::any&) override {
    shortLink = ok && result ? result->Url : std::string("failed");
  }
  void ProcessDeepLink(const std::string& scheme, const std::string&, const LinkParameters& parameters,
                       Links::DeepLinkProcessedResult& result) override {
    auto campaign = parameters.find("utm_campaign");
    if (campaign == parameters.end() || campaign->second != "shareParty") return;
    scheme_ = scheme;
    user = parameters.count("utm_user") ? parameters.at("utm_user") : std::string();
    result.IsProcessed = true;
  }
  std::string shortLink, scheme_, user;
};

struct Phone {
  Platform::Realtime::Device* device = nullptr;
  std::shared_ptr<Auth::IAuthenticationSystem> auth;
  std::shared_ptr<Links::IDeepLinkSystem> links;
  Taker taker;
};

class LinkRoad : public ::testing::Test {
 protected:
  LinkRoad()
      : m_root(std::filesystem::temp_directory_path() /
               ("aerorig-links-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        m_group({}, (std::filesystem::remove_all(m_root), m_root / "devices")),
        m_accounts(m_root) {
    std::string error;
    if (!m_accounts.StartBackend(0, error)) ADD_FAILURE() << error;
    for (Phone* phone : {&a, &b}) Boot(*phone, phone == &a ? "phone-a" : "phone-b");
  }
  ~LinkRoad() override {
    for (Phone* phone : {&a, &b})
      phone->device->Run([&] {
        if (phone->links) phone->links->RemoveListener(&phone->taker);
        phone->links.reset();
        phone->auth.reset();
      });
    m_accounts.Shutdown();
    std::filesystem::remove_all(m_root);
  }
  void Boot(Phone& phone, const std::string& name) {
    phone.device = &m_group.AddDevice(name);
    Aerorig::AccountServices& services = m_accounts.Add(*phone.device);
    phone.device->Run([&] {
      Platform::SceneManager::RegisterScene("Boot", [](Platform::Scene&) {});
      Platform::SceneManager::LoadScene("Boot");
      Quillarc::ServiceCatalogue catalogue;
      services.AddTo(catalogue);
      Platform::GameObject::Create("QuillarcSdk").AddComponent<Quillarc::QuillarcSdk>(std::move(catalogue));
      phone.auth = Quillarc::QuillarcSdk::FindSystem<Auth::IAuthenticationSystem>();
      phone.links = Quillarc::QuillarcSdk::FindSystem<Links::IDeepLinkSystem>();
      if (phone.links) phone.links->AddListener(&phone.taker);
    });
  }
  bool Until(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      m_accounts.Settle();
      m_group.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }

  std::filesystem::path m_root;
  Platform::Realtime::DeviceGroup m_group;
  Aerorig::DeviceAccounts m_accounts;
  Phone a, b;
};

TEST_F(LinkRoad, AShortLinkOfOnePlayerLeadsTheOtherToItsActionInsideTheGame) {
  for (Phone* phone : {&a, &b}) {
    ASSERT_NE(phone->links, nullptr) << "the program's services start the deep-link system";
    phone->device->Run([&] { EXPECT_TRUE(phone->auth->StartOrResume(nullptr)); });
  }
  ASSERT_TRUE(Until([&] {
    bool ready = true;
    for (Phone* phone : {&a, &b})
      phone->device->Run([&] {
        ready = ready && phone->auth->CurrentState() == Auth::AuthenticationState::Authenticated &&
                phone->links->Status() == Quillarc::Framework::Systems::SystemStatus::Available;
      });
    return ready;
  }));
  std::string longLink;
  a.device->Run([&] {
    longLink = a.links->CompileAppCampaignDeeplink(Quillarc::QuillarcSdk::Instance()->GameName(), "shareParty", "acc-a",
                                                   Links::IDeepLinkSystem::LinkParameters{{"utm_user", "acc-a"}});
    a.links->ShrinkUrl(longLink, std::any(1), std::nullopt);
  });
  ASSERT_TRUE(Until([&] { return !a.taker.shortLink.empty(); }));
  ASSERT_NE(a.taker.shortLink, "failed") << longLink;
  EXPECT_NE(a.taker.shortLink.find("/l/"), std::string::npos);

  b.device->Run([&] { b.links->OpenUrl(a.taker.shortLink, true); });
  ASSERT_TRUE(Until([&] { return !b.taker.user.empty(); }));
  EXPECT_EQ(b.taker.scheme_, "https");
  EXPECT_EQ(b.taker.user, "acc-a");
  b.device->Run([&] { EXPECT_TRUE(Platform::Application::openedUrls().empty()) << "nothing left the game"; });
}

}  // namespace
