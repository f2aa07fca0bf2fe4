// Links between two devices through the services the program composes and one embedded
// back-end: one player's campaign link of the game is shortened by the back-end, and the other
// player opening that short link is led, inside the game, to the link's action.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DeviceServicesFixture.hpp"
#include "platform/engine/core/Application.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/services/IDeepLinkSystem.hpp"

namespace {

namespace Auth = Quillarc::Framework::Systems::Authentication;
namespace Links = Quillarc::Framework::Systems::DeepLink;

// Boots two devices whose services share one back-end and passes a campaign link from the first to
// the second. A listener on each phone records what its deep-link system reports, and the test
// polls those records with Until. Order matters: both phones must be signed in with their link
// systems available before the link is made, and the short link must have arrived before the other
// phone opens it. Calls into a phone's services go through its device's Run.
class Taker : public Links::IDeepLinkSystemListener {
 public:
  void OnUrlShrunk(const std::optional<Quillarc::Framework::Services::ShortUrl::ShrinkUrlResult>& result, bool ok,
                   const std::any&) override {
    // A failure is stored as a non-empty word, so the wait for the short link ends at once and the
    // next assertion reports it.
    shortLink = ok && result ? result->Url : std::string("failed");
  }
  void ProcessDeepLink(const std::string& scheme, const std::string&, const LinkParameters& parameters,
                       Links::DeepLinkProcessedResult& result) override {
    auto campaign = parameters.find("utm_campaign");
    // Links of other campaigns are left unclaimed, with IsProcessed untouched.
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

class LinkRoad : public AerorigTests::DeviceServices {
 protected:
  LinkRoad() : DeviceServices("links") {
    for (Phone* phone : {&a, &b}) Boot(*phone, phone == &a ? "phone-a" : "phone-b");
  }
  ~LinkRoad() override {
    // The listener is registered by its address inside the phone, so it is removed here, before
    // the phones are destroyed. The services are let go inside the device's Run too.
    for (Phone* phone : {&a, &b})
      phone->device->Run([&] {
        if (phone->links) phone->links->RemoveListener(&phone->taker);
        phone->links.reset();
        phone->auth.reset();
      });
  }
  void Boot(Phone& phone, const std::string& name) {
    // The base class must be named, since this method hides the one it inherits.
    phone.device = &DeviceServices::Boot(name, [&] {
      phone.auth = Quillarc::QuillarcSdk::FindSystem<Auth::IAuthenticationSystem>();
      phone.links = Quillarc::QuillarcSdk::FindSystem<Links::IDeepLinkSystem>();
      if (phone.links) phone.links->AddListener(&phone.taker);
    });
  }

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
        // Once one phone is not ready, the rest of the condition is skipped for that round; Until
        // asks again from the start.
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
  // An empty list shows the link was handled by the listener and not passed on to be opened
  // outside.
  b.device->Run([&] { EXPECT_TRUE(Platform::Application::openedUrls().empty()) << "nothing left the game"; });
}

}  // namespace
