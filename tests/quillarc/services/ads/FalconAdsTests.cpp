/*
 * Checks an ads service that shows web pages as ads, with the tests injecting the page's events by
 * hand. The fixture boots an engine and gives the service closures over its network and now
 * fields, so a test changes the world by assigning to them. A load goes from Load through the
 * view's web view, ends on a page event or on the clock, and is read back by Message, which runs
 * the frames it needs. The view's own events arrive as texts in a shared ViewEvents.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/web/WebView.hpp"
#include "quillarc/services/ads/FakeAdsService.hpp"
#include "quillarc/services/ads/falcon/FalconAdView.hpp"
#include "quillarc/services/ads/falcon/FalconAdsServiceProvider.hpp"

using namespace Quillarc::Framework::Services::Ads;
using Quillarc::Framework::AsyncOperationStatus;
using Quillarc::Framework::NetworkConnectivityStatus;
using Quillarc::Framework::Services::ServiceStatus;
using Quillarc::Framework::Systems::Ads::AdsOperationResultError;
using Quillarc::Framework::Systems::Ads::AdType;

namespace {

// Turns each callback into one text in order of arrival, so a test compares a whole sequence at
// once; the ids and the sender are dropped.
class ViewEvents : public Quillarc::Framework::Systems::Ads::IAdEventListener {
 public:
  void AdShown(const std::string&, const void*, bool success, const std::string& error) override {
    events.push_back(success ? "shown" : "show failed: " + error);
  }
  void ClickAd(const std::string&, const void*, const std::string& link) override { events.push_back("clicked " + link); }
  void CloseAd(const std::string&, const void*) override { events.push_back("closed"); }
  std::vector<std::string> events;
};

class FalconTest : public ::testing::Test {
 protected:
  FalconTest() {
    Platform::Console::SetEcho(false);
    engine->Boot();
    config->ApiKey = "key-from-settings";
    config->RequestUrl = "https://webads.example/ad?unit={0}&key={1}";
    service = std::make_shared<FalconAdsService>(nullptr, config, [this] { return network; }, [this] { return now; });
  }
  // Cancelled loads still need frames to unwind, so they get them here while the engine and the
  // service exist; the members go only after this body.
  ~FalconTest() override {
    for (auto& load : loads) load->Cancel();
    Frames(4);
  }

  // A web ad hosted over a 300-high container, its view listening.
  std::shared_ptr<FalconAdView> HostedView() {
    auto view = std::dynamic_pointer_cast<FalconAdView>(service->GetAd("home", AdType::Interstitial));
    Platform::GameObject& box = Platform::GameObject::Create("AdContainer");
    auto& container = Platform::UI::RectTransform::Of(box);
    container.SetSizeDelta({600.0f, 300.0f});
    Platform::GameObject& page = Platform::GameObject::Create("AdWebView");
    // Taller than the container and above the 1024 cap, so the scaling test can tell the cap from
    // the real height.
    Platform::UI::RectTransform::Of(page).SetSizeDelta({600.0f, 1500.0f});
    view->SetContainer(&container);
    view->SetWebView(&page.AddComponent<Platform::WebView>());
    view->SetEventListener(events);
    view->Initialise();
    return view;
  }
  std::shared_ptr<LoadAdOperationCancellable> Load(const std::shared_ptr<Quillarc::Framework::Systems::Ads::IAdView>& view) {
    auto load = service->LoadAdAsync(view);
    loads.push_back(load);
    load->Start();
    return load;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine->Tick(1.0f / 60.0f);
  }
  // The load's outcome once it has ended (its waits and its completion take a few frames).
  std::string Message(const std::shared_ptr<LoadAdOperationCancellable>& load) {
    // Waits at most 10 frames, so a load that does not end yields the running text rather than
    // blocking the test.
    for (int i = 0; i < 10 && load->Status() == AsyncOperationStatus::InProgress; ++i) Frames(1);
    return load->Result() ? load->Result()->ErrorMessage().value_or("<success>") : "<running>";
  }

  // Declared first and so destroyed last: the fixture's hold on the service and the loads below
  // ends before the engine goes.
  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
  std::shared_ptr<Quillarc::FalconAdsConfig> config = std::make_shared<Quillarc::FalconAdsConfig>();
  NetworkConnectivityStatus network = NetworkConnectivityStatus::Online;
  std::int64_t now = 1'700'000'000;
  std::shared_ptr<FalconAdsService> service;
  std::shared_ptr<ViewEvents> events = std::make_shared<ViewEvents>();
  std::vector<std::shared_ptr<LoadAdOperationCancellable>> loads;
};

TEST_F(FalconTest, EveryAdIsAnInterstitialAndReadinessFollowsTheNetworkAlone) {
  Quillarc::Providers::Ads::FalconAdsServiceProvider provider(config, nullptr);
  ASSERT_TRUE(provider.Initialise());
  EXPECT_EQ(provider.Name(), "FalconAds");
  EXPECT_TRUE(Platform::WebView::AllowInlinePlay());
  EXPECT_TRUE(Platform::WebView::AllowAutoPlay());
  auto banner = service->GetAd("b", AdType::Banner);
  EXPECT_EQ(banner->Type(), AdType::Interstitial);
  EXPECT_FALSE(banner->IsPreloaded());
  for (auto status : {NetworkConnectivityStatus::Online, NetworkConnectivityStatus::Degraded, NetworkConnectivityStatus::Offline}) {
    network = status;
    const bool available = status != NetworkConnectivityStatus::Offline;
    // The id was never requested or loaded, so the answer comes from the network state; Degraded
    // still counts as available.
    EXPECT_EQ(service->IsAdReady(std::string("anything")), available);
    EXPECT_EQ(service->Status(), available ? ServiceStatus::Available : ServiceStatus::Unavailable);
  }
}

TEST_F(FalconTest, ThePageDecidesTheLoad) {
  auto view = HostedView();
  auto ok = Load(view);
  Platform::WebView* page = view->WebView();
  ASSERT_EQ(page->loadedUrls().size(), 1u);
  EXPECT_EQ(page->url(), "https://webads.example/ad?unit=home&key=key-from-settings") << "the key comes from the settings";
  EXPECT_EQ(page->scripts(), (std::vector<std::string>{FalconAdView::kInWebViewScript}));
  page->FinishPage(200);
  page->FinishPage(404);
  EXPECT_EQ(Message(ok), "<success>") << "the first event decides";
  EXPECT_TRUE(view->IsLoaded());

  // The same view and page serve each of these loads, so the earlier success must not decide the
  // next one.
  auto missing = Load(view);
  page->FinishPage(404);
  EXPECT_EQ(Message(missing), "Failed to load ad, status code: 404");
  auto broken = Load(view);
  page->ReceiveLoadingError(-2, "host unreachable");
  EXPECT_EQ(Message(broken), "Failed to load ad. Error Code=-2, Message: host unreachable");
  auto slow = Load(view);
  // No page event comes for this load; 11 seconds on the clock end it when the next frames run.
  now += 11;
  EXPECT_EQ(Message(slow), "Load ad request timed out");
  EXPECT_EQ(slow->Result()->Error(), AdsOperationResultError::Error);

  auto stranger = Load(std::make_shared<AdsTests::FakeAdView>("x", AdType::Banner, false));
  EXPECT_EQ(Message(stranger), "Provided IAdView object is not a FalconAdView");
  auto bare = Load(service->GetAd("bare", AdType::Interstitial));
  EXPECT_EQ(bare->Status(), AsyncOperationStatus::Failure) << "a view without a web view cannot load";
}

TEST_F(FalconTest, APageLinkIsDecodedAndPassedOnOnlyWhenItIsAWebLink) {
  auto view = HostedView();
  Platform::WebView* page = view->WebView();
  const std::string scheme = Platform::WebView::kMessageScheme;
  // Percent-decoding turns the query into a=1&amp;b=2, and decoding the HTML entity then gives
  // a=1&b=2; stopping after the first step would pass on a broken link.
  page->ReceiveMessage(scheme + "://OpenLink?link=https%3A%2F%2Fshop.example%2Foffer%3Fa%3D1%26amp%3Bb%3D2");
  // Once decoded, this link and the next begin with javascript: and intent:, so they are dropped
  // instead of reaching the listener.
  page->ReceiveMessage(scheme + "://OpenLink?link=javascript%3Aalert(1)");
  page->ReceiveMessage(scheme + "://OpenLink?link=intent%3A%2F%2Fpay%23Intent%3Bend");
  // This message and the next both carry a valid web link: the first is refused for its scheme,
  // the second because it is not an OpenLink message.
  page->ReceiveMessage("other://OpenLink?link=https%3A%2F%2Fshop.example%2F");
  page->ReceiveMessage(scheme + "://Close?link=https%3A%2F%2Fshop.example%2F");
  EXPECT_EQ(events->events, (std::vector<std::string>{"clicked https://shop.example/offer?a=1&b=2"}));
}

TEST_F(FalconTest, ShowingScalesThePageToTheContainerAndClosingDisposesIt) {
  auto view = HostedView();
  Platform::WebView* page = view->WebView();
  view->Show();
  EXPECT_TRUE(page->isShowing());
  EXPECT_EQ(page->lastEdge(), Platform::WebViewTransitionEdge::Bottom);
  // The page is 1500 high but counts as 1024, so it shrinks to 300 / 1024, about 0.29, and not to
  // 300 / 1500 = 0.2.
  EXPECT_FLOAT_EQ(page->transform().localScale().x, 300.0f / 1024.0f) << "the page's height is capped at 1024";
  EXPECT_EQ(events->events, (std::vector<std::string>{"shown"}));
  EXPECT_TRUE(page->RequestClose());
  EXPECT_EQ(events->events.back(), "closed");
  view->Hide();
  EXPECT_EQ(view->WebView(), nullptr) << "a hidden web ad is never reused";
  Frames(1);

  // It shares the listener, whose count stays at the two events, shown and closed, of the first
  // view.
  auto bare = std::make_shared<FalconAdView>("bare", AdType::Interstitial);
  bare->SetEventListener(events);
  bare->Show();
  bare->Hide();
  EXPECT_EQ(events->events.size(), 2u) << "without a web view nothing shows";
}

}  // namespace
