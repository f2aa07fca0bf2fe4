/*
 * Runs the ad placement, the deep link buttons, the wallet bar, the item label and the condition
 * check against fake systems that write down what they are asked. The fixture owns the fakes and
 * hands the same objects to the root through its catalogue, so a test can change an answer or read
 * a log while the widgets are using it. StartRoot comes first, then the widgets, then a frame
 * where a widget hooks itself up on its first one. Ad events never come by themselves: the test
 * raises them with the view and context it wants the placement to see. The condition check needs
 * none of this and runs on a bare engine.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/audio/ISound.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/localization/Localization.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "quillarc/economy/inventory/IInventorySystem.hpp"
#include "quillarc/economy/EconomyStandIns.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/root/widgets/AdPlacement.hpp"
#include "quillarc/root/widgets/ItemToLabel.hpp"
#include "quillarc/root/widgets/LinkButtons.hpp"
#include "quillarc/root/widgets/WalletBarHandler.hpp"
#include "quillarc/root/widgets/conditionCheck.hpp"
#include "quillarc/services/IDeepLinkSystem.hpp"
#include "quillarc/root/QuillarcSystemOptions.hpp"
#include "quillarc/root/RootTestSupport.hpp"
#include "quillarc/root/StandInServices.hpp"

using namespace Quillarc;

namespace {

namespace Ads = Framework::Systems::Ads;
namespace DeepLink = Framework::Systems::DeepLink;
namespace Inventory = Framework::Systems::Inventory;

// An ad view with nothing behind it but its two ids. IsLoaded stays false even after a load was
// announced, so a placement learns of a load only from the OnAdLoaded event.
class StandInAdView : public Ads::IAdView {
 public:
  StandInAdView(std::string instanceId, std::string adId) : m_instanceId(std::move(instanceId)), m_adId(std::move(adId)) {}
  const std::string& InstanceId() const override { return m_instanceId; }
  const std::string& AdId() const override { return m_adId; }
  Ads::AdType Type() const override { return Ads::AdType::Interstitial; }
  bool IsLoaded() const override { return false; }
  bool IsPreloaded() const override { return false; }
  std::shared_ptr<Ads::IAdEventListener> EventListener() const override { return nullptr; }
  // The listener is dropped and EventListener answers null, so nothing can be reported through the
  // view; ad events take the system's listener list instead.
  void SetEventListener(std::weak_ptr<Ads::IAdEventListener>) override {}
  void Initialise() override {}
  void Show() override {}
  void Hide() override {}
  void Dispose() override {}

 private:
  std::string m_instanceId, m_adId;
};

// Records every request; the test raises the system's events itself.
class StandInAds : public RootTests::StandInSystem<Ads::IAdsSystem, Ads::IAdsSystemListener> {
 public:
  StandInAds() : StandInSystem("AdsSystem", RootTests::SystemType::Ads) {}
  bool CanShowAd(Ads::AdType type, const std::optional<std::string>& placementId) override {
    // A question without a placement id is logged as "<any>", which lets a test tell a general
    // check from one about "home_banner".
    asked.push_back(placementId.value_or("<any>"));
    return ready;
  }
  std::shared_ptr<Ads::IAdView> GetAdInstance(const std::string& placementId, Ads::AdType) override {
    // The first request for a placement leaves a null entry in the map, which is filled at once;
    // later requests get the same view back. "home_banner" gives "instance-home_banner" and
    // "ad-home_banner". The ad type plays no part, so two types asked for one placement share a
    // view.
    auto& view = views[placementId];
    if (!view) view = std::make_shared<StandInAdView>("instance-" + placementId, "ad-" + placementId);
    return view;
  }
  void ShowAd(const std::shared_ptr<Ads::IAdView>& view, Ads::AdsContext context) override {
    // View and context are stored in step: shown[i] and contexts[i] belong to the same call.
    shown.push_back(view);
    contexts.push_back(context);
  }
  // Holds the calls made to the system. A closing announced through Raise adds nothing here by
  // itself.
  void CloseAd(const std::string& instanceId, Ads::AdsContext) override { closed.push_back(instanceId); }
  void ApplySettings(const Ads::AdsSystemSettings&) override {}
  void LoadAd(const std::shared_ptr<Ads::IAdView>&, Ads::AdsContext) override {}
  void AdShown(const std::string&, Ads::AdsContext, bool, const std::string&) override {}
  void ClickAd(const std::string&, Ads::AdsContext, const std::string&) override {}

  // The event is a pointer to a listener method and has to be named, while the argument types are
  // deduced from the call. Callers therefore build a std::string and cast the context themselves;
  // a bare literal would be passed on as a char array.
  template <auto Event, typename... Args>
  void Raise(const Args&... args) {
    Listeners().template Dispatch<Event>(args...);
  }

  // The answer to CanShowAd for whatever type and placement is asked. It is read at the moment of
  // the call, so a test can flip it halfway.
  bool ready = true;
  std::vector<std::string> asked, closed;
  std::vector<std::shared_ptr<Ads::IAdView>> shown;
  std::vector<Ads::AdsContext> contexts;
  std::map<std::string, std::shared_ptr<Ads::IAdView>> views;
};

// A system without listeners: its life-cycle calls do nothing.
template <typename TInterface>
class PlainSystem : public TInterface {
 public:
  PlainSystem(std::string name, Framework::Systems::SystemType type) : m_name(std::move(name)), m_type(type) {}
  std::string Name() const override { return m_name; }
  Framework::Systems::SystemType Type() const override { return m_type; }
  // Available from construction on, before Initialise has run, so no start-up has to be played
  // through.
  Framework::Systems::SystemStatus Status() const override { return RootTests::SystemStatus::Available; }
  bool Initialise(Framework::Services::ServiceProviderRegistry&, Framework::Systems::SystemRegistry&) override { return true; }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

 private:
  std::string m_name;
  Framework::Systems::SystemType m_type;
};

// Turns the parts of a link into readable text and logs what is opened, so one look at the list
// checks both how a widget built its link and whether it asked for the store check.
class StandInDeepLinks : public RootTests::StandInSystem<DeepLink::IDeepLinkSystem, DeepLink::IDeepLinkSystemListener> {
 public:
  StandInDeepLinks() : StandInSystem("DeepLinkSystem", RootTests::SystemType::DeepLink) {}
  void ShrinkUrl(const std::string&, std::any, std::optional<std::map<std::string, std::string>>) override {}
  void CallbackReferral(const std::string&) override {}
  std::string LaunchedUrl() const override { return {}; }
  void ExpandUrl(const std::string&, std::any) override {}
  std::string GetUrlParam(const std::string&, const std::string&) override { return {}; }
  std::vector<std::string> OwnLinkPrefixes() const override { return {}; }
  void HideSKOverlay() override {}
  std::string CompileAppCampaignDeeplink(const std::string& gameName, const std::string& campaignId,
                                         const std::string& content, const std::optional<LinkParameters>& parameters) override {
    // Empty parts keep their separators and so stay visible. The "+" says only that parameters
    // were given, even if they are empty. "qlarc", "spring" and "banner" without parameters give
    // "app:qlarc/spring/banner".
    return "app:" + gameName + "/" + campaignId + "/" + content + (parameters ? "+" : "");
  }
  std::string CompileHubDeeplink(const std::string& campaignId, const std::string& content,
                                 const std::optional<LinkParameters>& parameters) override {
    // With "cardCollection" and empty content this gives "hub:cardCollection/", slash included.
    return "hub:" + campaignId + "/" + content + (parameters ? "+" : "");
  }
  void OpenUrl(const std::string& url, bool storeOverlayCheck) override {
    opened.push_back(url + (storeOverlayCheck ? " [checked]" : ""));
  }
  std::vector<std::string> opened;
};

// An inventory that owns a single item, "Pack_Gold". PlainSystem supplies the life cycle and
// InventoryDefaults is wrapped around it, which leaves only the lookup and the listener calls to
// write here.
class OwnedItems : public EconomyTests::InventoryDefaults<PlainSystem<Inventory::IInventorySystem>> {
 public:
  OwnedItems() : InventoryDefaults("InventorySystem", RootTests::SystemType::Inventory) {}
  std::shared_ptr<const Inventory::InventoryItem> GetOwnedInventoryItem(const std::string& itemId) const override {
    // Null is how an item that is not owned is reported; the label test relies on it for
    // "Pack_Silver".
    if (itemId != "Pack_Gold") return nullptr;
    auto item = std::make_shared<Inventory::InventoryItem>();
    item->Id = itemId;
    item->Name = "Gold Pack";
    return item;
  }
  // What is owned never changes, so there is nothing to tell a listener.
  void AddListener(Inventory::IInventorySystemListener*) override {}
  void RemoveListener(Inventory::IInventorySystemListener*) override {}
};

// Counts the calls to Play without making a noise; PlayInternal does not count. Play returns no
// playback context, so a widget under test has to manage without one.
class CountingSound : public Tessarine::Audio::ISound {
 public:
  std::shared_ptr<Tessarine::Audio::SoundPlaybackContext> Play(Tessarine::Audio::IAudioSourceProvider*,
                                                               const Platform::Vector3&) override {
    ++plays;
    return nullptr;
  }
  void Load() override {}
  void Unload() override {}
  void PlayInternal(Tessarine::Audio::IAudioSourceProvider*, const Platform::Vector3&,
                    std::shared_ptr<Tessarine::Audio::SoundPlaybackContext>&, const SoundProperties*, float) override {}
  bool IsLoopOrContinuous() const override { return false; }
  bool PlaysIn3DSpace() const override { return false; }
  int plays = 0;
};

class AdAndLinkWidgets : public RootTests::RootTest {
 protected:
  // Builds the root and an overlay that knows one screen, the wallet. With false the catalogue
  // stays empty, which puts the widgets in a world without ads, links or inventory.
  void StartRoot(bool withSystems = true) {
    ServiceCatalogue catalogue;
    if (withSystems) {
      // Each factory hands out the fixture's own pointer, so the root and the test work on one
      // object. A second StartRoot gets the same fakes again, with their logs as they were.
      catalogue.systems["AdsSystem"] = [this](QuillarcSdk&) { return ads; };
      catalogue.systems["DeepLinkSystem"] = [this](QuillarcSdk&) { return links; };
      catalogue.systems["InventorySystem"] = [this](QuillarcSdk&) { return inventory; };
    }
    Platform::GameObject::Create("QuillarcSdk").AddComponent<QuillarcSdk>(catalogue);
    Platform::GameObject& overlay = Platform::GameObject::Create("Overlay");
    // The overlay stays inactive until the screen list is filled, so that the screen manager does
    // not start with an empty one.
    overlay.SetActive(false);
    screens = &overlay.AddComponent<ScreenManager>();
    SDKScreenConfiguration wallet;
    wallet._screenType = ScreenType::Wallet;
    // Both orientations share one template, a bare SDKScreen, so the wallet opens whichever way
    // the screen is held.
    wallet._portrait = wallet._landscape = Platform::Template("Wallet", [](Platform::GameObject& root) { root.AddComponent<SDKScreen>(); });
    screens->_screenConfigurations = {wallet};
    overlay.SetActive(true);
  }
  // The engine has to go here, while the fakes and the event log still exist. This class's members
  // are destroyed before the base destructor runs, so leaving it to the base would let dying
  // widgets call into members that are already gone.
  ~AdAndLinkWidgets() override { engine.reset(); }

  // Makes a placement whose events are logged in raised as "name:id", in the order they come, for
  // example "ready:home_banner".
  AdPlacement& MakePlacement() {
    auto& placement = Platform::GameObject::Create("Ad").AddComponent<AdPlacement>();
    placement._placementIdGoogle = "home_banner";
    for (auto* event : {&placement.OnPlacementReady, &placement.OnPlacementNotReady, &placement.OnPlacementShown,
                        &placement.OnPlacementShownFailed, &placement.OnPlacementClosed, &placement.OnPlacementClicked}) {
      // The address of the event picks its label and the last branch takes whatever is left. An
      // event added to the list above would be logged as "clicked" unless it gets a branch of its
      // own.
      const char* name = event == &placement.OnPlacementReady         ? "ready"
                         : event == &placement.OnPlacementNotReady    ? "not-ready"
                         : event == &placement.OnPlacementShown       ? "shown"
                         : event == &placement.OnPlacementShownFailed ? "failed"
                         : event == &placement.OnPlacementClosed      ? "closed"
                                                                      : "clicked";
      // The name is captured by value because the variable ends with each turn of the loop; the
      // literal it points to lives on.
      event->Add([this, name](const std::string& id) { raised.push_back(std::string(name) + ":" + id); });
    }
    Tick();  // its first frame finds the ads system
    return placement;
  }

  std::shared_ptr<StandInAds> ads = std::make_shared<StandInAds>();
  std::shared_ptr<StandInDeepLinks> links = std::make_shared<StandInDeepLinks>();
  std::shared_ptr<OwnedItems> inventory = std::make_shared<OwnedItems>();
  // Points into the engine's overlay and does not own it. Once the engine is replaced it is valid
  // again only after another StartRoot.
  ScreenManager* screens = nullptr;
  std::vector<std::string> raised;
};

}  // namespace

TEST_F(AdAndLinkWidgets, APlacementAsksForItsPlacementAndShowsAnAdOnceLoaded) {
  StartRoot();
  AdPlacement& placement = MakePlacement();
  // Each IsAdReady asks the system anew and raises an event with the answer, so two calls leave
  // two entries in asked and two in raised.
  EXPECT_TRUE(placement.IsAdReady());
  ads->ready = false;
  EXPECT_FALSE(placement.IsAdReady());
  EXPECT_EQ(ads->asked, (std::vector<std::string>{"home_banner", "home_banner"}));
  EXPECT_EQ(raised, (std::vector<std::string>{"ready:home_banner", "not-ready:home_banner"}));

  placement.ShowAd();
  EXPECT_EQ(raised.back(), "failed:home_banner") << "nothing shows while the system can't";
  EXPECT_TRUE(ads->shown.empty());

  ads->ready = true;
  placement.ShowAd();
  // ShowAd's own check names no placement, unlike the one in IsAdReady.
  EXPECT_EQ(ads->asked.back(), "<any>");
  ASSERT_EQ(ads->shown.size(), 1u);
  // The placement gives its own address as the context. That is how it knows its own events again
  // when the system reports to all listeners.
  EXPECT_EQ(ads->contexts[0], &placement);
  std::shared_ptr<Ads::IAdView> view = ads->shown[0];

  // A load for somebody else changes nothing; its own load shows the ad.
  ads->Raise<&Ads::IAdsSystemListener::OnAdLoaded>(Ads::AdsOperationResultError::None, std::string(), view,
                                                   static_cast<Ads::AdsContext>(this));
  EXPECT_EQ(ads->shown.size(), 1u);
  ads->Raise<&Ads::IAdsSystemListener::OnAdLoaded>(Ads::AdsOperationResultError::None, std::string(), view,
                                                   static_cast<Ads::AdsContext>(&placement));
  // The first entry came from ShowAd, the second from the finished load. Both hold the same view,
  // so the placement shows the one it asked for and fetches no other.
  EXPECT_EQ(ads->shown.size(), 2u);
  EXPECT_EQ(ads->shown[1], view);
}

TEST_F(AdAndLinkWidgets, AFailedLoadClosesTheViewAndReportsTheFailure) {
  StartRoot();
  AdPlacement& placement = MakePlacement();
  placement.ShowAd();
  std::shared_ptr<Ads::IAdView> view = ads->shown.at(0);
  // The failure arrives with a null view, so the log can only say 'MISSING'. The close that
  // follows must use the view the placement remembered from ShowAd.
  ads->Raise<&Ads::IAdsSystemListener::OnAdLoaded>(Ads::AdsOperationResultError::MissingView, std::string("no fill"),
                                                   std::shared_ptr<Ads::IAdView>(), static_cast<Ads::AdsContext>(&placement));
  EXPECT_EQ(Logged("Failed to load Ad with ID 'MISSING'\nError: [MissingView] no fill"), 1u);
  EXPECT_EQ(ads->closed, (std::vector<std::string>{view->InstanceId()}));
  EXPECT_EQ(raised.back(), "failed:home_banner");
}

TEST_F(AdAndLinkWidgets, OnlyEventsAboutTheViewBeingShownCount) {
  StartRoot();
  AdPlacement& placement = MakePlacement();
  placement.ShowAd();
  std::shared_ptr<Ads::IAdView> view = ads->shown.at(0);
  const std::string id = view->InstanceId();
  const auto own = static_cast<Ads::AdsContext>(&placement);
  // The fixture's address serves as a stranger's context: a real pointer, but not the placement's.
  const auto other = static_cast<Ads::AdsContext>(this);

  // Each of these three events has one thing wrong, either the instance or the context, which
  // shows that both have to match.
  ads->Raise<&Ads::IAdsSystemListener::OnAdShown>(std::string("instance-other"), own, true, std::string());
  ads->Raise<&Ads::IAdsSystemListener::OnAdShown>(id, other, true, std::string());
  ads->Raise<&Ads::IAdsSystemListener::OnAdClosed>(std::string("instance-other"), own);
  EXPECT_TRUE(raised.empty()) << "another instance, or another caller's context";

  // The flag decides between "failed" and "shown". A failed show does not make the placement
  // forget its view, or the next event would be ignored.
  ads->Raise<&Ads::IAdsSystemListener::OnAdShown>(id, own, false, std::string("timeout"));
  ads->Raise<&Ads::IAdsSystemListener::OnAdShown>(id, own, true, std::string());
  // The view itself as the context counts too: the ad network answers about its view.
  ads->Raise<&Ads::IAdsSystemListener::OnAdClicked>(id, static_cast<Ads::AdsContext>(view.get()));
  ads->Raise<&Ads::IAdsSystemListener::OnAdClosed>(id, own);
  ads->Raise<&Ads::IAdsSystemListener::OnAdClosed>(id, own);
  // Five events leave four entries, because the second close no longer finds a view to match.
  EXPECT_EQ(raised, (std::vector<std::string>{"failed:home_banner", "shown:home_banner", "clicked:home_banner",
                                              "closed:home_banner"}))
      << "a closed view is forgotten";

  // Destroying the placement closes nothing more: its view was closed already.
  Platform::GameObject::Destroy(placement.gameObject());
  Tick();
  EXPECT_TRUE(ads->closed.empty());
}

TEST_F(AdAndLinkWidgets, WithoutAnAdsSystemAPlacementShowsNothing) {
  StartRoot(false);
  AdPlacement& placement = MakePlacement();
  EXPECT_FALSE(placement.IsAdReady());
  placement.ShowAd();
  // Both calls still raise an event, so code waiting for an answer gets one even without an ads
  // system.
  EXPECT_EQ(raised, (std::vector<std::string>{"not-ready:home_banner", "failed:home_banner"}));
}

TEST_F(AdAndLinkWidgets, LinkButtonsOpenTheirLinksWithTheStoreCheck) {
  StartRoot();
  Platform::GameObject& cards = Platform::GameObject::Create("Cards");
  auto& cardsButton = cards.AddComponent<Platform::UI::Button>();
  cards.AddComponent<CardCollectionDeepLinkButton>()._button = &cardsButton;
  auto& campaign = Platform::GameObject::Create("Campaign").AddComponent<CustomisableDeeplinkEnactor>();
  campaign._campaignID = "spring";
  campaign._utmContent = "banner";
  Platform::GameObject& store = Platform::GameObject::Create("Store");
  auto& storeButton = store.AddComponent<Platform::UI::Button>();
  Platform::GameObject& google = Platform::GameObject::Create("Google");
  Platform::GameObject& apple = Platform::GameObject::Create("Apple");
  // Google starts off and Apple on, the reverse of what is expected, so both checks below prove
  // that the button's component switched them.
  google.SetActive(false);
  // The store object is inactive while its fields are set because the screen for the platform is
  // chosen on activation: the checks come before any frame has run.
  store.SetActive(false);
  auto& redirect = store.AddComponent<storeRedirectButton>();
  redirect.storeURL = "https://store.example/aerorig";
  redirect.openStoreButton = &storeButton;
  redirect.googleStoreScreen = &google;
  redirect.appleStoreScreen = &apple;
  store.SetActive(true);
  EXPECT_TRUE(google.activeSelf());
  EXPECT_FALSE(apple.activeSelf());
  Tick();  // the buttons are hooked on their first frame

  cardsButton.onClick().Invoke();
  campaign.BuildAndOpenDeeplink();
  storeButton.onClick().Invoke();
  // The entries follow the order of the three presses: a hub link, an app link and the plain store
  // address. The campaign sets no game name here, so "qlarc" comes from the component's side.
  EXPECT_EQ(links->opened, (std::vector<std::string>{"hub:cardCollection/ [checked]", "app:qlarc/spring/banner [checked]",
                                                     "https://store.example/aerorig [checked]"}));
}

TEST_F(AdAndLinkWidgets, WithoutADeepLinkSystemTheButtonsWarn) {
  StartRoot(false);
  // The methods are called directly instead of through a button, so nothing has to be hooked up
  // and no frame is needed.
  Platform::GameObject::Create("Cards").AddComponent<CardCollectionDeepLinkButton>().ButtonPressed();
  Platform::GameObject::Create("Campaign").AddComponent<CustomisableDeeplinkEnactor>().BuildAndOpenDeeplink();
  Platform::GameObject::Create("Store").AddComponent<storeRedirectButton>().openStoreScreen();
  EXPECT_EQ(Logged("No DeepLinkSystem in SystemRegistry yet. So deep link won't process."), 1u);
  EXPECT_EQ(Logged("No DeepLinkSystem in SystemRegistry yet. Deep link can't be created"), 1u);
}

// Makes the same call in two worlds that differ in the game name of their options: the first opens
// nothing, the second opens the wallet.
TEST_F(AdAndLinkWidgets, TheWalletOpensOnlyInTheRegistrationApp) {
  StartRoot();
  auto& handler = Platform::GameObject::Create("WalletBar").AddComponent<WalletBarHandler>();
  auto& backing = Platform::GameObject::Create("Backing").AddComponent<Platform::FeedbackPlayer>();
  auto sound = std::make_shared<CountingSound>();
  handler._walletBackingPlayer = &backing;
  handler._walletInSound = sound;
  handler.OpenWalletModal();
  EXPECT_FALSE(screens->IsAnyScreenActive()) << "a game leaves the wallet to its own bar";

  // Reset comes first because a plain assignment would build the second engine while the first is
  // still alive. From here on handler, backing and screens point to objects that are gone.
  engine.reset();
  engine = std::make_unique<Platform::Engine>();
  nlohmann::json options = RootTests::DefaultOptions();
  options["m_gameName"] = "qlarc";
  // The options have to be written before Init reads them, and read before the new root is made.
  WriteAsset("QuillarcSystemOptions", options);
  Quillarc::QuillarcSystemOptions::Init();
  engine->Boot();
  StartRoot();
  auto& hub = Platform::GameObject::Create("WalletBar").AddComponent<WalletBarHandler>();
  auto& hubBacking = Platform::GameObject::Create("Backing").AddComponent<Platform::FeedbackPlayer>();
  hub._walletBackingPlayer = &hubBacking;
  // The sound outlives the first engine and is shared by both bars, so a final count of 1 also
  // proves that the first bar was silent.
  hub._walletInSound = sound;
  hub.OpenWalletModal();
  ASSERT_NE(screens->PeekScreen(), nullptr);
  EXPECT_EQ(screens->PeekScreen()->Type(), ScreenType::Wallet);
  EXPECT_EQ(hubBacking.playCount(), 1);
  EXPECT_EQ(sound->plays, 1);
}

TEST_F(AdAndLinkWidgets, AnItemLabelNamesAnOwnedPackOrACurrency) {
  StartRoot();
  // Only the coin's two titles get a text. The gem's term is left out on purpose for the case
  // without a translation.
  WriteAsset("localization/EconomyTexts",
             {{"languages", {{{"name", "English"}, {"code", "en"}}}},
              {"terms",
               {{{"term", "Economy/Coin"}, {"texts", {{"en", "Coin"}}}}, {{"term", "Economy/Coins"}, {"texts", {{"en", "Coins"}}}}}}});
  ASSERT_TRUE(Platform::Localization::Of(*engine).LoadSource("localization/EconomyTexts"));
  Economy::CurrenciesConfig currencies;
  // The singular title comes before the plural one: a count of 1 reads "Coin", a count of 2
  // "Coins".
  currencies._freeCurrencyData = {"coins", {}, "<sprite=coin>", Platform::LocalizedString("Economy/Coin"),
                                  Platform::LocalizedString("Economy/Coins")};
  currencies._gemCurrencyData = {{"gems", {}, "<sprite=gem>", Platform::LocalizedString("Economy/Gem"), {}}};
  // Called by hand, and only after both currencies are filled in, because this config is a local
  // object that was not loaded as an asset.
  currencies.OnEnable();
  Platform::GameObject& object = Platform::GameObject::Create("Item");
  // The label sits on a child object: hiding it switches off that object and leaves the
  // ItemToLabel on the parent active.
  auto& label = Platform::GameObject::Create("Label", object.transform()).AddComponent<Platform::UI::Text>();
  auto& item = object.AddComponent<ItemToLabel>();
  item._itemLabel = &label;
  item._currenciesConfig = &currencies;

  struct Case {
    std::string id;
    int count;
    bool shown;
    std::string text;
  };
  // Shown and hidden cases alternate, so the coins after "Pack_Silver" also check that a hidden
  // label comes back.
  const Case cases[] = {
      {"Pack_Gold", 1, true, "Gold Pack"},
      {"Pack_Silver", 1, false, ""},  // not owned
      {"coins", 2, true, "Coins"},
      {"coins", 1, true, "Coin"},
      {"gems", 3, false, ""},     // no translated title
      {"tickets", 1, false, ""},  // unknown
  };
  for (const Case& c : cases) {
    // Emptied so that a text left over from the case before can't pass for this one.
    label.SetText("");
    // The count goes first so that SetItemId already has it when it chooses between singular and
    // plural.
    item.ItemCount = c.count;
    item.SetItemId(c.id);
    EXPECT_EQ(label.gameObject().activeSelf(), c.shown) << c.id;
    if (c.shown) {
      EXPECT_EQ(label.text(), c.text) << c.id;
    }
  }
  // The last case left the label hidden, so it is switched on and given a text that any reaction
  // to the empty id would disturb.
  label.gameObject().SetActive(true);
  label.SetText("kept");
  item.SetItemId("");
  EXPECT_EQ(label.text(), "kept") << "an empty id is ignored";
}

TEST(ConditionCheck, ShowsRightWrongOrError) {
  Platform::Engine engine;
  engine.Boot();
  auto& check = Platform::GameObject::Create("Check").AddComponent<conditionCheck>();
  check.wrong = &Platform::GameObject::Create("Wrong");
  check.well = &Platform::GameObject::Create("Well");
  check.errorRed = &Platform::GameObject::Create("Error");
  // Joins the names of the active objects, so one comparison also catches two being on at once, as
  // "wrong well ". The first two names end in a space, which is why "well " is expected below.
  auto shown = [&] {
    return std::string(check.wrong->activeSelf() ? "wrong " : "") + (check.well->activeSelf() ? "well " : "") +
           (check.errorRed->activeSelf() ? "error" : "");
  };
  check.setError();
  EXPECT_EQ(shown(), "error");
  check.setCondition(true);
  EXPECT_EQ(shown(), "well ");
  check.setCondition(false);
  EXPECT_EQ(shown(), "wrong ");
}
