#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/Application.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/device/Preferences.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/vendors/Clipboard.hpp"
#include "quillarc/auth/system/IBackendConsoles.hpp"
#include "quillarc/auth/system/IBackendEnvironment.hpp"
#include "quillarc/framework/registries/ServiceProviderBase.hpp"
#include "quillarc/root/DebugMenu.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/RootTestSupport.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/root/StandInServices.hpp"
#include "quillarc/economy/cards/ICardSystem.hpp"
#include "quillarc/economy/economy/IEconomySystem.hpp"
#include "quillarc/economy/EconomyStandIns.hpp"
#include "quillarc/seasonpass/ISeasonPassSystemV2.hpp"
#include "quillarc/services/IAdsSystem.hpp"
#include "quillarc/services/remoteconfig/IRemoteConfigSystem.hpp"
#include "quillarc/social/IFriendsSystem.hpp"

using namespace Quillarc;
namespace Friends = Quillarc::Framework::Systems::Friends;

namespace {

class RecordingFriends
    : public RootTests::StandInSystem<Friends::IFriendsSystem, Friends::IFriendsSystemListener> {
 public:
  RecordingFriends() : StandInSystem("FriendsSystem", Framework::Systems::SystemType::Friends) {}
  Friends::FriendsPagePtr GetCachedFriends(Provider) const override { return nullptr; }
  bool GetFriends(std::optional<Friends::FriendListQuery>, Provider, std::any) override { return false; }
  bool GetIncomingRequests(Provider, std::any) override { return false; }
  bool GetOutgoingRequests(Provider, std::any) override { return false; }
  bool GetBlocked(Provider, std::any) override { return false; }
  // The outcome is dispatched before the call returns, so a test needs no Tick between a request
  // and its result. For the same reason `answer` has to be set before the request is made.
  bool SendFriendRequest(Friends::FriendId user, std::any context) override {
    // A user without a back-end identifier is recorded as an empty string, which keeps one element
    // per call.
    sent.push_back(user.BackendId().value_or(""));
    Listeners().Dispatch<&Friends::IFriendsSystemListener::OnSendFriendRequestCompleted>(
        user, answer, Friends::Message(answer == Friends::FriendsError::None ? "" : "the back-end said no"), context);
    // True even when `answer` is an error: the return value says that the request was taken on,
    // and a failure travels through the listener alone.
    return true;
  }
  bool AcceptFriendRequest(Friends::FriendId, std::any) override { return false; }
  bool DeclineFriendRequest(Friends::FriendId, std::any) override { return false; }
  bool RemoveFriend(Friends::FriendId, std::any) override { return false; }
  bool BlockUser(Friends::FriendId, std::any) override { return false; }
  bool UnblockUser(Friends::FriendId, std::any) override { return false; }
  void GetFriendRequestShortUrl(std::shared_ptr<const Framework::Services::UserProfile::UserPublicProfile>, std::any,
                                std::optional<Metadata>) override {}
  // Grows over the whole test and is never cleared, so later checks have to count the earlier
  // requests too.
  std::vector<std::string> sent;
  Friends::FriendsError answer = Friends::FriendsError::None;
};

// The `wallet` map filled here is inherited. The fixture has a member of the same name that points
// to this object, hence `wallet->wallet` in the currency test.
class Wallet : public EconomyTests::EconomyDefaults<RootTests::StandInSystem<
                   Framework::Systems::IEconomySystem, Framework::Systems::Economy::IEconomySystemListener>> {
 public:
  Wallet() : EconomyDefaults("EconomySystem", Framework::Systems::SystemType::Economy) {}
  // Replaces the whole content instead of adding to it. A quantity of zero is stored like any
  // other, which lets a test tell a known currency from an owned one.
  void Hold(std::initializer_list<std::pair<std::string, std::int64_t>> currencies) {
    wallet.clear();
    for (const auto& [id, quantity] : currencies)
      wallet.Set(id, std::make_shared<Framework::Systems::Economy::Currency>(id, quantity));
  }
};

class Ads : public RootTests::StandInSystem<Framework::Systems::Ads::IAdsSystem, Framework::Systems::Ads::IAdsSystemListener> {
 public:
  Ads() : StandInSystem("AdsSystem", Framework::Systems::SystemType::Ads) {}
  bool CanShowAd(Framework::Systems::Ads::AdType, const std::optional<std::string>&) override { return false; }
  std::shared_ptr<Framework::Systems::Ads::IAdView> GetAdInstance(const std::string&, Framework::Systems::Ads::AdType) override {
    return nullptr;
  }
  void ShowAd(const std::shared_ptr<Framework::Systems::Ads::IAdView>&, Framework::Systems::Ads::AdsContext) override {}
  void CloseAd(const std::string&, Framework::Systems::Ads::AdsContext) override {}
  void ApplySettings(const Framework::Systems::Ads::AdsSystemSettings&) override {}
  void LoadAd(const std::shared_ptr<Framework::Systems::Ads::IAdView>&, Framework::Systems::Ads::AdsContext) override {}
  void AdShown(const std::string&, Framework::Systems::Ads::AdsContext, bool, const std::string&) override {}
  void ClickAd(const std::string&, Framework::Systems::Ads::AdsContext, const std::string&) override {}
};

namespace RemoteConfig = Framework::Systems::RemoteConfig;

// Present so that its listeners can be counted. Lookups give the asked key without a value, or an
// empty set, and the asynchronous calls never answer.
class Settings : public RootTests::StandInSystem<RemoteConfig::IRemoteConfigSystem, RemoteConfig::IRemoteConfigSystemListener> {
 public:
  Settings() : StandInSystem("RemoteConfigSystem", Framework::Systems::SystemType::RemoteConfig) {}
  void RefreshAsync() override {}
  RemoteConfig::RemoteConfigEntry TryGetEntryCached(const std::string& key) override { return {key, std::nullopt}; }
  RemoteConfig::RemoteConfigEntries TryGetEntryCached(const std::vector<std::string>&) override { return {}; }
  void GetEntryAsync(const void*, const std::string&) override {}
  void GetEntryAsync(const void*, const std::vector<std::string>&) override {}
  void GetEntriesByLabelsAsync(const void*, const std::string&) override {}
  void GetEntriesByLabelsAsync(const void*, const std::vector<std::string>&) override {}
};

namespace Cards = Framework::Systems::Cards;

class CardStorage : public RootTests::StandInSystem<Cards::ICardSystem, Cards::ICardSystemListener> {
 public:
  CardStorage() : StandInSystem("CardSystem", Framework::Systems::SystemType::Cards) {}
  Cards::CardSystemConfigPtr CardSystemConfig() const override { return nullptr; }
  bool GetCardSystemConfigAsync() override { return false; }
  bool OpenCardPackAsync(const std::string&) override { return false; }
  bool CrushCardAsync(const std::string&) override { return false; }
  bool ForgeCardAsync(const std::string&) override { return false; }
  bool UpgradeCardAsync(const std::string&, const std::string&, const std::vector<std::string>&) override { return false; }
  bool ClaimDailyRewardAsync(std::any) override { return false; }
  void RemoveCancelledCardRewards(const std::vector<std::string>&) override {}
  // Counts calls instead of setting a flag, so that a test would also notice a storage reset done
  // twice.
  void ResetStorage() override { ++resets; }
  int resets = 0;
};

namespace SeasonPass = Framework::Systems::SeasonPass;

// Fixed progress figures with an identifier, status and dates that a test can change between two
// refreshes.
class Pass : public SeasonPass::SeasonPassDataV2 {
 public:
  const std::string& Id() const override { return id; }
  Status CurrentStatus() const override { return status; }
  Time StartDate() const override { return start; }
  Time EndDate() const override { return end; }
  int CurrentLevel() const override { return 7; }
  std::int64_t GetCurrentLevelXp() const override { return 120; }
  // Grows with the level so that a test can tell which level was asked for: 7 gives 700 and 8
  // gives 800.
  std::int64_t GetXpRequirementForLevel(int level) const override { return level * 100; }
  std::string id = "season-3";
  Status status = Status::Live;
  Time start, end;
};

class SeasonPasses : public RootTests::StandInSystem<SeasonPass::ISeasonPassSystemV2, SeasonPass::ISeasonPassSystemV2> {
 public:
  SeasonPasses() : StandInSystem("SeasonPassSystemV2", Framework::Systems::SystemType::SeasonPass) {}
  // Null until a test assigns `pass`. Afterwards it hands out the very object the test holds, so a
  // status changed through the test's pointer is seen at the next read.
  std::shared_ptr<const SeasonPass::SeasonPassDataV2> CurrentSeasonPass() const override { return pass; }
  std::shared_ptr<Pass> pass;
};

namespace Auth = Quillarc::Systems::Authentication;

// The back-end provider as the menu sees it: an environment, two addresses and the
// live-operations identity of the current session.
class ConsoleProvider : public Framework::Services::ServiceProviderBase,
                        public Auth::IBackendEnvironment,
                        public Auth::IBackendConsoles {
 public:
  // StartRoot registers the provider in the catalogue under this same name; keep the two equal.
  std::string Name() const override { return "HeroicLabsServiceProvider"; }
  std::string EnvironmentName() const override { return environment; }
  // Returned by value from the current field, so an address replaced after StartRoot still takes
  // effect.
  Auth::ConsoleAddress BackendAddress() const override { return backend; }
  Auth::ConsoleAddress LiveOpsAddress() const override { return liveOps; }
  std::string LiveOpsIdentityId() const override { return identity; }
  std::string environment = "Prod";
  Auth::ConsoleAddress backend{"https", "api.aerorig.example", 443};
  Auth::ConsoleAddress liveOps{"https", "liveops.aerorig.example", 443};
  std::string identity;
};

class DebugMenuTest : public RootTests::RootTest {
 protected:
  // Runs before StartRoot creates the root, so the options asset is already there when the SDK
  // starts.
  DebugMenuTest() {
    auto options = RootTests::DefaultOptions();
    options["m_supportEmail"] = "help@aerorig.example";
    options["m_developmentTestAccounts"] = {"backend-tester-a", "backend-tester-b"};
    WriteAsset("QuillarcSystemOptions", options);
    Platform::Application::SetIsDebugBuild(true);
  }
  ~DebugMenuTest() override {
    Platform::Application::SetIsDebugBuild(wasDebugBuild);
    engine.reset();
  }

  // Authentication and friends are registered in every run, the rest only when their flag is set.
  // The flags are read here once, so setting one after this call has no effect.
  void StartRoot() {
    ServiceCatalogue catalogue;
    catalogue.systems["AuthenticationSystem"] = [this](QuillarcSdk&) { return auth; };
    catalogue.systems["FriendsSystem"] = [this](QuillarcSdk&) { return friends; };
    if (withConsoles) catalogue.providers["HeroicLabsServiceProvider"] = [this](QuillarcSdk&) { return consoles; };
    if (withWallet) catalogue.systems["EconomySystem"] = [this](QuillarcSdk&) { return wallet; };
    if (withAds) catalogue.systems["AdsSystem"] = [this](QuillarcSdk&) { return ads; };
    if (withSeasonPass) catalogue.systems["SeasonPassSystemV2"] = [this](QuillarcSdk&) { return passes; };
    if (withSettings) catalogue.systems["RemoteConfigSystem"] = [this](QuillarcSdk&) { return settings; };
    if (withCards) catalogue.systems["CardSystem"] = [this](QuillarcSdk&) { return cards; };
    root = &Platform::GameObject::Create("QuillarcSdk").AddComponent<QuillarcSdk>(catalogue);
    Platform::GameObject& overlay = Platform::GameObject::Create("Overlay");
    // The object stays inactive until the screen configuration is filled in, so that the manager
    // is activated with a complete list and not with an empty one.
    overlay.SetActive(false);
    screens = &overlay.AddComponent<ScreenManager>();
    SDKScreenConfiguration profile;
    profile._screenType = ScreenType::ProfileScreen;
    // One template serves both orientations, so the result does not depend on the screen's shape.
    profile._portrait = profile._landscape =
        Platform::Template("Profile", [](Platform::GameObject& screen) { screen.AddComponent<SDKScreen>(); });
    screens->_screenConfigurations = {profile};
    overlay.SetActive(true);
  }
  // Builds a button with a text child, and the text starts out as the template the menu fills:
  // "Crash when: {0}" becomes "Crash when: init", and at a later refresh "Crash when: none". The
  // template therefore has to be in place before the menu is activated.
  Platform::UI::Button* Entry(const char* name, const std::string& format) {
    Platform::GameObject& object = Platform::GameObject::Create(name);
    Platform::GameObject::Create("Label", object.transform()).AddComponent<Platform::UI::Text>().SetText(format);
    return &object.AddComponent<Platform::UI::Button>();
  }
  // Dereferences the text without a check, so it suits buttons built by Entry, which have such a
  // child.
  static std::string Label(const Platform::UI::Button* button) {
    return button->GetComponentInChildren<Platform::UI::Text>(true)->text();
  }
  // References are assigned while the object is inactive. On an active object the menu reports
  // missing references as soon as it is added, as AMissingReferenceIsReported shows. The
  // dropdowns, the currency configuration and the season pass sections are left unset; a test that
  // refreshes those assigns them itself. Call StartRoot first, as every test here does.
  DebugMenu& Menu() {
    Platform::GameObject& object = Platform::GameObject::Create("DebugMenu");
    object.SetActive(false);
    auto& menu = object.AddComponent<DebugMenu>();
    menu._debugContainer = &Platform::GameObject::Create("Development");
    menu._debugMenuContent = &Platform::GameObject::Create("Content");
    menu._debugMenuToggleGraphic = &Platform::GameObject::Create("Toggle").AddComponent<Platform::UI::Image>();
    menu._releaseContainer = &Platform::GameObject::Create("Release");
    menu._crashWhenButton = Entry("CrashWhen", "Crash when: {0}");
    menu._crashNativeToggle = Entry("CrashNative", "Native crash: {0}");
    menu._userIdInfo = Entry("UserId", "User: {0}");
    menu._nakamaIdInfo = Entry("BackendId", "Back-end: {0}");
    menu._satoriIdInfo = Entry("LiveOpsId", "Live ops: {0}");
    menu._nakamaUserInfo = Entry("BackendUser", "{0}");
    menu._vendorIdInfo = Entry("VendorId", "Vendor: {0}");
    menu._currencyInfo = Entry("Currencies", "");
    menu._addCurrencyButton = Entry("AddCurrency", "");
    menu._clearEconomyButton = Entry("ClearEconomy", "");
    menu._clearInventory = Entry("ClearInventory", "");
    // In order: identifier, status, start and end, time left. The literal brackets stay when a
    // part is blank, which gives "[] []" for a pass that shows no dates.
    menu._seasonPassStatusInfo = Entry("PassStatus", "{0} {1} [{2}] [{3}]");
    menu._seasonPassXpInfo = Entry("PassXp", "Level {0}: {1}");
    menu._resetSeasonPassButton = Entry("ResetPass", "");
    // The bars separate six fields; the first is the ads system's availability, which lets a test
    // cut it off and check it alone.
    menu._adsSystemInfoButton = Entry("Ads", "{0}|{1}|{2}|{3}|{4}|{5}");
    menu._forceInterstitialButton = &Platform::GameObject::Create("ForceInterstitial");
    object.SetActive(true);
    return menu;
  }
  // Meant for negative checks: a fragment such as "backend-tester" covers every identifier that
  // contains it.
  bool LogMentions(const std::string& text) const { return Logged(text) > 0; }

  std::shared_ptr<RootTests::StandInAuthenticationSystem> auth = std::make_shared<RootTests::StandInAuthenticationSystem>();
  std::shared_ptr<RecordingFriends> friends = std::make_shared<RecordingFriends>();
  std::shared_ptr<Wallet> wallet = std::make_shared<Wallet>();
  std::shared_ptr<Ads> ads = std::make_shared<Ads>();
  std::shared_ptr<SeasonPasses> passes = std::make_shared<SeasonPasses>();
  std::shared_ptr<ConsoleProvider> consoles = std::make_shared<ConsoleProvider>();
  std::shared_ptr<Settings> settings = std::make_shared<Settings>();
  std::shared_ptr<CardStorage> cards = std::make_shared<CardStorage>();
  // Off by default, so a test that sets none also covers how the menu behaves when these systems
  // are absent.
  bool withWallet = false, withAds = false, withSeasonPass = false, withConsoles = false, withSettings = false,
       withCards = false;
  // Not owned: this points at a component of an engine object and is null until StartRoot has run.
  QuillarcSdk* root = nullptr;
  ScreenManager* screens = nullptr;
  // Member initialisers run before the constructor body, so this captures the flag's value before
  // the body turns it on.
  bool wasDebugBuild = Platform::Application::isDebugBuild();
};

}  // namespace

TEST_F(DebugMenuTest, TheCrashPointCyclesAndAnUnknownOneStartsOver) {
  StartRoot();
  DebugMenu& menu = Menu();
  struct Case {
    const char* stored;
    const char* next;
  };
  // The last two pairs of the regular cycle are covered along with its start: "query_server" wraps
  // round to "none". An unknown value goes to "none" as well, not to the step after it.
  for (const Case& c : {Case{"none", "init"}, Case{"confirm_post", "query_server"}, Case{"query_server", "none"},
                        Case{"bogus", "none"}}) {
    SCOPED_TRACE(c.stored);
    // Written afresh in each round, so a case does not depend on where the previous one left the
    // cycle.
    Platform::Preferences::SetString(DebugMenu::kCrashWhenKey, c.stored);
    menu.CycleCrashWhen();
    EXPECT_EQ(Platform::Preferences::GetString(DebugMenu::kCrashWhenKey), c.next);
    EXPECT_EQ(Label(menu._crashWhenButton.Get()), std::string("Crash when: ") + c.next);
    EXPECT_TRUE(menu._crashWhenButton->interactable());
  }
  // Exactly one line for four rounds: only "bogus" is reported, and the three known values pass
  // silently.
  EXPECT_EQ(Logged("DebugMenu: invalid when to crash; resetting value to default"), 1u);
  EXPECT_FALSE(LogMentions("forbidden to upload garbage")) << "every reference is set";
}

// From its first frame the menu listens to the authentication, remote configuration and
// friends systems, and it leaves none of them holding it once it is gone.
TEST_F(DebugMenuTest, TheMenuListensToItsSystemsFromItsFirstFrameUntilItGoes) {
  withSettings = true;
  StartRoot();
  // Gives the root and the screen manager their first frame before the baselines are taken, so
  // that listeners they may add then are not counted as the menu's.
  Tick();
  const int authBefore = auth->ListenerCount(), settingsBefore = settings->ListenerCount(),
            friendsBefore = friends->ListenerCount();
  DebugMenu& menu = Menu();
  // Creating and activating the menu adds no listener; the Tick that follows does.
  EXPECT_EQ(auth->ListenerCount(), authBefore) << "not before its first frame";
  Tick();
  EXPECT_EQ(auth->ListenerCount(), authBefore + 1);
  EXPECT_EQ(settings->ListenerCount(), settingsBefore + 1);
  EXPECT_EQ(friends->ListenerCount(), friendsBefore + 1);
  // The counts are read after another Tick, which lets the destruction take effect. `menu` must
  // not be used from here on.
  Platform::Object::Destroy(&menu.gameObject());
  Tick();
  EXPECT_EQ(auth->ListenerCount(), authBefore);
  EXPECT_EQ(settings->ListenerCount(), settingsBefore);
  EXPECT_EQ(friends->ListenerCount(), friendsBefore);
}

TEST_F(DebugMenuTest, TheCardStorageEntryResetsTheCardSystemsDeviceStorage) {
  withCards = true;
  StartRoot();
  // No Tick comes first: the entry works even before the menu has had its first frame.
  Menu().ResetCardStorage();
  EXPECT_EQ(cards->resets, 1);
}

TEST_F(DebugMenuTest, TwoPressesOfTheNativeCrashSwitchLeaveItAsItWas) {
  StartRoot();
  DebugMenu& menu = Menu();
  // The switch is stored as the integer 1 or 0 and shown as Yes or No, so both forms are checked
  // after each press.
  menu.ToggleCrashNative();
  EXPECT_EQ(Platform::Preferences::GetInt(DebugMenu::kCrashNativeKey), 1);
  EXPECT_EQ(Label(menu._crashNativeToggle.Get()), "Native crash: Yes");
  menu.ToggleCrashNative();
  EXPECT_EQ(Platform::Preferences::GetInt(DebugMenu::kCrashNativeKey), 0);
  EXPECT_EQ(Label(menu._crashNativeToggle.Get()), "Native crash: No");
}

TEST_F(DebugMenuTest, TheTestAccountsBefriendEachOtherOnlyInDevelopmentBuilds) {
  StartRoot();
  DebugMenu& menu = Menu();
  auth->SignInNow("someone-else");
  menu.RefreshVendorId();
  EXPECT_TRUE(friends->sent.empty()) << "not a test account";

  auth->SignInNow("tester-b");  // its back-end id is "backend-tester-b"
  friends->answer = Friends::FriendsError::Network;
  menu.RefreshVendorId();
  // One request, not two: the signed-in account is itself on the list and is skipped.
  EXPECT_EQ(friends->sent, (std::vector<std::string>{"backend-tester-a"}));
  // The log names the account by its position in the configured list, where "backend-tester-a"
  // comes first, so a failure can be traced without writing an identifier.
  EXPECT_EQ(Logged("[Friends] SendFriendRequest failed: to=test account 1 error=Network the back-end said no"), 1u);
  EXPECT_FALSE(LogMentions("backend-tester")) << "no user id reaches the log";

  // The menu already exists when the flag changes, so this also shows that the flag is read at
  // each refresh and not kept from start-up.
  Platform::Application::SetIsDebugBuild(false);
  menu.RefreshVendorId();
  EXPECT_EQ(friends->sent.size(), 1u) << "a release build sends none";
}

TEST_F(DebugMenuTest, IdentifiersShowInTheirEntriesButNeverInTheLog) {
  StartRoot();
  DebugMenu& menu = Menu();
  menu.RefreshUserId();
  menu.RefreshNakamaId();
  EXPECT_EQ(Label(menu._userIdInfo.Get()), "User: <none>");
  EXPECT_EQ(Label(menu._nakamaIdInfo.Get()), "Back-end: <none>");
  // One sign-in yields several identifiers: "p1" appears as "subject-p1" in the user entry and as
  // "backend-p1" in the back-end entry, while the mail further down carries plain "p1".
  auth->SignInNow("p1", std::string("player@mail.example"), true);
  root->SetVendorId(std::string("vendor-77"));
  menu.RefreshUserId();
  menu.RefreshNakamaId();
  menu.RefreshVendorId();
  EXPECT_EQ(Label(menu._userIdInfo.Get()), "User: subject-p1");
  EXPECT_EQ(Label(menu._nakamaIdInfo.Get()), "Back-end: backend-p1");
  EXPECT_EQ(Label(menu._vendorIdInfo.Get()), "Vendor: vendor-77");
  // Neither a season pass system nor an ads system was registered, so these refreshes have to
  // produce fallback texts instead of failing.
  menu.RefreshSeasonPassStatus();
  menu.RefreshSeasonPassXp();
  menu.RefreshAdsSystemStatus();
  EXPECT_EQ(Label(menu._seasonPassStatusInfo.Get()), "- Unavailable [] []");
  EXPECT_EQ(Label(menu._seasonPassXpInfo.Get()), "Level 0: 0/0");
  EXPECT_EQ(Label(menu._adsSystemInfoButton.Get()),
            "Unavailable|Enabled|Enabled|600 seconds [Passed=true][TimeLeft=60s]|true|0");

  // With a threshold of 5, ten taps open the mail twice, at taps 5 and 10: the count starts again
  // after each opening.
  menu._releaseViewUserDumpTaps = 5;
  // URLs are compared with a baseline because the list covers everything opened so far, not just
  // what the taps open.
  const std::size_t before = Platform::Application::openedUrls().size();
  for (int tap = 0; tap < 10; ++tap) menu.ViewUserDataTap();
  const auto opened = Platform::Application::openedUrls();
  ASSERT_EQ(opened.size(), before + 2) << "the fifth and the tenth tap";
  // The body is percent-encoded: %20 is a space, %3A a colon, %40 an at sign and %0D%0A a line
  // break. The spaces align the values at one column: "Subscriber Address:" has 19 characters plus
  // 4 spaces, "User Identifier:" 16 plus 7 and "Vendor Identifier:" 18 plus 5, each making 23.
  EXPECT_EQ(opened.back(),
            "mailto:help@aerorig.example?subject=My%20User%20Data&body="
            "Subscriber%20Address%3A%20%20%20%20player%40mail.example%0D%0A"
            "User%20Identifier%3A%20%20%20%20%20%20%20p1%0D%0A"
            "Vendor%20Identifier%3A%20%20%20%20%20vendor-77%0D%0A");
  // Runs last so that it covers the refreshes and the mail alike. The address is checked in two
  // pieces, which also catches a log line holding just part of it.
  for (const char* secret : {"player", "mail.example", "subject-p1", "backend-p1", "vendor-77"})
    EXPECT_FALSE(LogMentions(secret)) << secret;
}

TEST_F(DebugMenuTest, IdentifierEntriesOpenThePlayersConsolePages) {
  withConsoles = true;
  StartRoot();
  DebugMenu& menu = Menu();
  // Plain http and a port of its own make it visible which parts of the address reach the page
  // URL.
  consoles->backend = {"http", "127.0.0.1", 7350};
  menu.RefreshSatoriId();
  EXPECT_EQ(Label(menu._satoriIdInfo.Get()), "Live ops: <none>");
  // Refreshing an identifier entry also opens its page, so the number of opened URLs must stay the
  // same while there is no account.
  const std::size_t before = Platform::Application::openedUrls().size();
  menu.RefreshNakamaId();
  EXPECT_EQ(Platform::Application::openedUrls().size(), before) << "no account, no page";

  auth->SignInNow("p1");
  struct Case {
    const char* environment;
    const char* page;
  };
  // The two local environments lead to port 7351 although the address says 7350; "Prod" drops the
  // port altogether. Scheme and host come from the address in all three cases.
  for (const Case& c : {Case{"LocalWin", "http://127.0.0.1:7351/#/players/backend-p1"},
                        Case{"LocalMac", "http://127.0.0.1:7351/#/players/backend-p1"},
                        Case{"Prod", "http://127.0.0.1/#/players/backend-p1"}}) {
    SCOPED_TRACE(c.environment);
    consoles->environment = c.environment;
    menu.RefreshNakamaId();
    EXPECT_EQ(Platform::Application::openedUrls().back(), c.page);
    EXPECT_EQ(Platform::Clipboard::GetText(), "backend-p1");
  }

  consoles->identity = "identity-9";
  menu.RefreshSatoriId();
  EXPECT_EQ(Label(menu._satoriIdInfo.Get()), "Live ops: identity-9");
  EXPECT_EQ(Platform::Clipboard::GetText(), "identity-9");
  // Built from the live-operations address, not the back-end one replaced above; its port 443 does
  // not appear in the URL.
  EXPECT_EQ(Platform::Application::openedUrls().back(), "https://liveops.aerorig.example/audiences/all/identity-9");
  for (const char* secret : {"backend-p1", "identity-9"}) EXPECT_FALSE(LogMentions(secret)) << secret;
}

TEST_F(DebugMenuTest, InAReleaseBuildOnlyTheReleasePanelShowsAndOnlyOverAnOverlayScreen) {
  // Cleared before the menu is created, so the menu is a release one from its activation on.
  Platform::Application::SetIsDebugBuild(false);
  StartRoot();
  DebugMenu& menu = Menu();
  EXPECT_FALSE(menu._debugContainer->activeSelf());
  EXPECT_FALSE(menu._releaseContainer->activeSelf());
  // The panel appears within the push itself, without a Tick, whereas its disappearance is checked
  // one Tick after the pop.
  screens->PushScreen(ScreenType::ProfileScreen);
  EXPECT_TRUE(menu._releaseContainer->activeSelf());
  screens->PopScreen();
  Tick();
  EXPECT_FALSE(menu._releaseContainer->activeSelf());
  EXPECT_FALSE(menu._debugContainer->activeSelf());
}

TEST_F(DebugMenuTest, AMissingReferenceIsReported) {
  StartRoot();
  Platform::GameObject& object = Platform::GameObject::Create("Bare");
  // Added to an active object with nothing assigned, so the check runs at once.
  object.AddComponent<DebugMenu>();
  // Many references are missing, yet a single line is logged: the report is made once per menu,
  // not once per reference.
  EXPECT_EQ(Logged("DebugMenu: due to company policy, it's forbidden to upload garbage"), 1u);
}

TEST_F(DebugMenuTest, CurrenciesListTheConfiguredOnesFirstAndOnlyHeldOnesAsOwned) {
  withWallet = true;
  StartRoot();
  Economy::CurrenciesConfig config;
  config._freeCurrencyData = {"coins", {}, "<sprite=coin>", {}, Platform::LocalizedString("Currencies/Coins")};
  config._premiumCurrencyData = {"", {}, "<sprite=none>", {}, {}};
  config._gemCurrencyData = {{"gems", {}, "<sprite=gem>", {}, {}}};
  // Called by hand, since a plain local object gets no engine callbacks. It comes after the fields
  // are filled so that it works on the final values.
  config.OnEnable();
  // Three different situations: "coins" is configured and held, "gems" is configured with a
  // quantity of zero, and "tickets" is held without being configured.
  wallet->Hold({{"coins", 1234567}, {"gems", 0}, {"tickets", 3}});
  DebugMenu& menu = Menu();
  menu._currenciesConfig = &config;
  Platform::GameObject& dropdownObject = Platform::GameObject::Create("AddCurrencyDropdown");
  auto& dropdown = dropdownObject.AddComponent<Platform::UI::Dropdown>();
  // Old options with the second one selected stand in for a dropdown already in use; the refresh
  // has to replace the options and still leave the index at 1.
  dropdown.SetOptions({{"a", nullptr}, {"b", nullptr}});
  dropdown.SetValueWithoutNotify(1);
  menu._addCurrencyDropdown = &dropdown;

  menu.RefreshCurrencies();
  // Configured currencies come first and the wallet's extra one last. The premium entry set up
  // above is not in the list.
  EXPECT_EQ(menu._availableCurrencyIds, (std::vector<std::string>{"coins", "gems", "tickets"}));
  ASSERT_EQ(dropdown.options().size(), 3u);
  EXPECT_EQ(dropdown.options()[0].text, "coins <sprite=coin>") << "a title without a translation gives the identifier";
  EXPECT_EQ(dropdown.options()[1].text, "gems <sprite=gem>");
  EXPECT_EQ(dropdown.value(), 1) << "the selection is kept";
  // Ownership goes by quantity, so "gems" with 0 is missing here though it can be picked in the
  // dropdown. "tickets" has no configuration to take a sprite from and shows its bare identifier.
  EXPECT_EQ(Label(menu._currencyInfo.Get()), "coins <sprite=coin> 1,234,567\ntickets 3");

  wallet->wallet.clear();
  menu.RefreshCurrencies();
  EXPECT_EQ(Label(menu._currencyInfo.Get()), "No Currencies Owned");
}

TEST_F(DebugMenuTest, TheAdsEntryShowsTheAdsSystemsStatus) {
  withAds = true;
  StartRoot();
  DebugMenu& menu = Menu();
  menu.RefreshAdsSystemStatus();
  // Apart from the first field this equals the text expected without any ads system, so the other
  // five do not depend on the system being registered.
  EXPECT_EQ(Label(menu._adsSystemInfoButton.Get()), "Available|Enabled|Enabled|600 seconds [Passed=true][TimeLeft=60s]|true|0");
  ads->status = RootTests::SystemStatus::Unavailable;
  menu.RefreshAdsSystemStatus();
  // Twelve characters: the eleven of "Unavailable" and the bar after it.
  EXPECT_EQ(Label(menu._adsSystemInfoButton.Get()).substr(0, 12), "Unavailable|");
}

TEST_F(DebugMenuTest, TheSeasonPassEntriesShowTheCurrentPass) {
  using namespace std::chrono;
  withSeasonPass = true;
  StartRoot();
  auto pass = std::make_shared<Pass>();
  // A fixed moment whose day, month and time parts all differ, so that swapped fields would show:
  // it has to read "05/03(14:07:09)", day before month.
  pass->start = sys_days(year(2026) / March / 5) + hours(14) + minutes(7) + seconds(9);
  // Relative to now, because the time left is measured against the real clock. The extra 30
  // seconds keep the text at "2d 3h 4m" while the test runs; with none, the first second to pass
  // would turn it into 3m.
  pass->end = floor<seconds>(system_clock::now()) + days(2) + hours(3) + minutes(4) + seconds(30);
  passes->pass = pass;
  DebugMenu& menu = Menu();
  Platform::GameObject& liveOnly = Platform::GameObject::Create("LiveOnly");
  menu._objectsDisabledWhenSeasonPassNotLive = {&liveOnly};
  auto& choices = Platform::GameObject::Create("Status").AddComponent<Platform::UI::Dropdown>();
  menu._changeSeasonPassStatusDropdown = &choices;
  menu._setSeasonPassStatusTimeLeftSection = &Platform::GameObject::Create("TimeLeft");

  menu.RefreshSeasonPassStatus();
  const std::string label = Label(menu._seasonPassStatusInfo.Get());
  // Start and end of the label are checked separately, as the end date between them changes with
  // the day the test runs.
  EXPECT_TRUE(label.starts_with("season-3 Live [05/03(14:07:09)-")) << label;
  EXPECT_TRUE(label.ends_with(")] [2d 3h 4m]")) << label;
  EXPECT_TRUE(liveOnly.activeSelf());
  menu.RefreshSeasonPassXp();
  // The requirement is asked for the next level: the pass is at 7, and level 8 needs 8 * 100 =
  // 800.
  EXPECT_EQ(Label(menu._seasonPassXpInfo.Get()), "Level 7: 120/800");
  menu.RefreshSeasonPassStatusChoices();
  // "Default" comes before the statuses, so an option's index is not simply that of a status in
  // the list.
  ASSERT_EQ(choices.options().size(), 5u);
  EXPECT_EQ(choices.options()[0].text, "Default");
  EXPECT_EQ(choices.options()[4].text, "ComingSoon");
  EXPECT_TRUE(menu._setSeasonPassStatusTimeLeftSection->activeSelf());

  // A pass still to come whose end has passed, and one coming soon without dates.
  pass->status = Pass::Status::Upcoming;
  // An end that lies in the past gives "Expired" in place of a time left, even though the status
  // is not a finished one.
  pass->end = floor<seconds>(system_clock::now()) - hours(1);
  menu.RefreshSeasonPassStatus();
  EXPECT_TRUE(Label(menu._seasonPassStatusInfo.Get()).ends_with(" [Expired]"));
  EXPECT_FALSE(liveOnly.activeSelf());
  // Start and end are still set on the pass, so the blank brackets below follow from the status
  // alone.
  pass->status = Pass::Status::ComingSoon;
  menu.RefreshSeasonPassStatus();
  EXPECT_EQ(Label(menu._seasonPassStatusInfo.Get()), "season-3 ComingSoon [] []");
  // Refreshing the choices also decides whether the time-left section shows: visible for the live
  // pass earlier, hidden for one coming soon.
  menu.RefreshSeasonPassStatusChoices();
  EXPECT_FALSE(menu._setSeasonPassStatusTimeLeftSection->activeSelf());
}
