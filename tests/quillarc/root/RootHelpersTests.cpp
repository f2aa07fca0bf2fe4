/*
 * Checks the services root and the small helpers around it: country and language lookup,
 * translations, played-day counters, toolbar buttons, avatars, dates, timeouts, main-thread
 * dispatch, account age and error texts. Typically a test sets preferences, transport or locale,
 * creates a component on a game object and ticks the engine, because web replies and queued
 * actions show their effect after frames pass. Preferences belong to the fixture and outlive an
 * engine, so replacing the engine plays a restart of the same device. Some static helpers are
 * tested without the fixture.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/assets/Resources.hpp"
#include "platform/engine/rendering/Texture2D.hpp"
#include "platform/engine/core/Application.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/device/Preferences.hpp"
#include "platform/engine/web/WebRequest.hpp"
#include "platform/tasks/ManualTimerService.hpp"
#include "platform/tasks/TaskCompletionSource.hpp"
#include "platform/vendors/DeviceLocale.hpp"
#include "quillarc/root/ProfileButtons.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/root/account/AuthenticationUIUtil.hpp"
#include "quillarc/root/profile/FriendRowContents.hpp"
#include "quillarc/root/utils/MainThreadDispatcher.hpp"
#include "quillarc/root/utils/NamedValueCollectionExtensions.hpp"
#include "quillarc/root/utils/RegionUtils.hpp"
#include "quillarc/root/utils/UtilManager.hpp"
#include "quillarc/root/RootTestSupport.hpp"

using namespace Quillarc;
using namespace std::chrono;

namespace {

class RootHelpers : public RootTests::RootTest {
 protected:
  // Adds the root with an empty catalogue. Tests that need a stored value or a web answer set it
  // up before this call, so that it is there from the root's first frame.
  QuillarcSdk& CreateRoot() {
    return Platform::GameObject::Create("QuillarcSdk").AddComponent<QuillarcSdk>(ServiceCatalogue{});
  }
  // The country lookup answers with this body (or fails the transport when none).
  void AnswerLookup(std::optional<std::string> body) {
    // Each request is recorded and then answered at once, inside the call, so a test has only to
    // tick for the root to take the answer in. The lambda holds its own copy of body, since
    // requests come after this function has returned.
    Platform::WebRequest::SetTransport([this, body](const Platform::WebRequestData& request, Platform::WebRequest::Respond respond) {
      lookups.push_back(request);
      if (body)
        respond({true, 200, *body, ""});
      else
        respond({false, 0, "", "Cannot resolve destination host"});
    });
  }
  std::vector<Platform::WebRequestData> lookups;
};

DateTime At(int y, unsigned m, unsigned d, int h = 0, int min = 0) {
  return DateTime(sys_days(year_month_day(year(y), month(m), day(d))) + hours(h) + minutes(min));
}

}  // namespace

// --- country, region, language ----------------------------------------------------------------

TEST_F(RootHelpers, TheCountryLookupStoresTheIsoCodeAndKeepsItsSecretOutOfTheAddress) {
  QuillarcSdk::SetCountryLookup("https://functions.example/GeoIPLookup", "c2KicfH1XYDdB7ZbwA5bNpI4");
  AnswerLookup(R"({"country": {"iso_code": "DE"}})");
  QuillarcSdk& root = CreateRoot();
  EXPECT_FALSE(root.GetCountryCode().has_value());
  // is_null also holds for an absent key, which operator[] on a non-const json object adds as
  // null.
  EXPECT_TRUE(root.GetRuntimeProperties()["country"].is_null()) << "no country value before the answer";
  Tick(3);
  EXPECT_EQ(root.GetCountryCode(), "DE");
  EXPECT_EQ(Platform::Preferences::GetString("country"), "DE");
  ASSERT_EQ(lookups.size(), 1u);
  EXPECT_EQ(lookups[0].url.find("secret"), std::string::npos) << "not in the query string";
  EXPECT_EQ(lookups[0].headers, (std::vector<std::pair<std::string, std::string>>{{"X-Lookup-Secret", "c2KicfH1XYDdB7ZbwA5bNpI4"}}));
  EXPECT_EQ(Logged("c2VjcmV0"), 0u);
}

TEST_F(RootHelpers, ABadCountryReplyIsLoggedWithItsBodyAndStoresNothing) {
  for (const char* body : {"{}", R"({"country": {}})", "not json"}) {
    AnswerLookup(std::string(body));
    console.clear();
    // A new engine gives each body its own root. The transport is installed again for it, and the
    // cleared console makes the single error line counted below belong to this body alone.
    engine.reset();
    engine = std::make_unique<Platform::Engine>();
    engine->Boot();
    AnswerLookup(std::string(body));
    QuillarcSdk& root = CreateRoot();
    Tick(3);
    EXPECT_FALSE(root.GetCountryCode().has_value());
    EXPECT_FALSE(Platform::Preferences::HasKey("country"));
    EXPECT_EQ(Logged(std::string("Error getting country code: ") + body), 1u);
  }
}

TEST_F(RootHelpers, AStoredCountryIsUsedFromTheFirstFrameWithoutALookup) {
  Platform::Preferences::SetString("country", "FR");
  // The transport would say DE, so FR together with an empty request list shows that the stored
  // value wins and that no request is sent.
  AnswerLookup(R"({"country": {"iso_code": "DE"}})");
  QuillarcSdk& root = CreateRoot();
  Tick();
  EXPECT_EQ(root.GetCountryCode(), "FR");
  EXPECT_TRUE(lookups.empty());
}

TEST(RegionUtilsTest, TheConsentAreaByRegion) {
  struct Case {
    std::string_view code;
    bool inside;
  };
  // GB and CH count as inside although neither belongs to the EEA, so the area is wider than the
  // name says. Codes are matched with their case: DE is inside, de is not.
  for (const Case& c : {Case{"GB", true}, Case{"CH", true}, Case{"DE", true}, Case{"NO", true}, Case{"US", false},
                        Case{"JP", false}, Case{"de", false}, Case{"", true}})
    EXPECT_EQ(RegionUtils::IsEEARegion(c.code), c.inside) << "\"" << c.code << "\"";
}

TEST_F(RootHelpers, TheDeviceRegionAndLanguageComeFromItsLocale) {
  Platform::DeviceLocale& locale = Platform::DeviceLocale::Current();
  struct Case {
    std::string language, script, culture, expectedLanguage, expectedRegion;
  };
  // zh with script Hant becomes zh_tw and with Hans zh_cn, while without a script it stays zh;
  // pt-BR keeps the plain pt. The region is the last part of the culture name, so zh-Hant-TW gives
  // TW and not Hant, and a culture of one part gives none.
  for (const Case& c : {Case{"zh", "Hant", "zh-Hant-TW", "zh_tw", "TW"}, Case{"zh", "Hans", "zh-CN", "zh_cn", "CN"},
                        Case{"zh", "", "zh", "zh", ""}, Case{"pt", "", "pt-BR", "pt", "BR"},
                        Case{"en", "", "", "en", ""}}) {
    locale.language = c.language;
    locale.script = c.script;
    locale.cultureName = c.culture;
    EXPECT_EQ(QuillarcSdk::GetSystemLanguage(), c.expectedLanguage);
    EXPECT_EQ(RegionUtils::GetCurrentRegion(), c.expectedRegion);
  }
  EXPECT_TRUE(QuillarcSdk::getLanguageNameFromCode("pt").IsEmpty()) << "Portuguese is pt_pt in the table";
  EXPECT_EQ(QuillarcSdk::getLanguageNameFromCode("zh_tw").mTerm, "Language_names/Chinese (Traditional)");
}

TEST_F(RootHelpers, FormattedTranslationsFillTheirPlaceholdersOrComeBackUnformatted) {
  EXPECT_EQ(QuillarcSdk::GetFormattedTranslation("{0} of {1}", {std::string("3"), std::string("5")}), "3 of 5");
  // Two parameters fill indexes 0 and 1, so {2} has no value; the text then comes back whole, with
  // {0} unfilled as well, and one line is logged.
  EXPECT_EQ(QuillarcSdk::GetFormattedTranslation("{0} and {2}", {std::string("a"), std::string("b")}), "{0} and {2}");
  EXPECT_EQ(Logged("failure formatting: {0} and {2}"), 1u);
  EXPECT_EQ(QuillarcSdk::GetFormattedTranslation("{0}!", {std::nullopt}), "!") << "a missing parameter is empty";
  EXPECT_EQ(QuillarcSdk::GetTranslation(""), "");
  EXPECT_EQ(QuillarcSdk::GetTranslation("No/Such/Term"), "STRING_NOT_FOUND");
  EXPECT_EQ(Logged("Missing String: No/Such/Term"), 1u);
  EXPECT_EQ(QuillarcSdk::GetTranslationIfAvailable("No/Such/Term"), "No/Such/Term");
}

// --- counters and property maps ---------------------------------------------------------------

TEST_F(RootHelpers, PlayedDaysCountOncePerDayAndNeverGoBack) {
  QuillarcSdk& root = CreateRoot();
  Tick();
  EXPECT_EQ(root.GetRollingPlayedDay(), 1);
  root.CheckForNewDay();
  EXPECT_EQ(root.GetRollingPlayedDay(), 1) << "the same day counts once";
  // The stored day is one number that grows with the date. 2000365 lies below today's, so the
  // count rises from 1 to 2; 9999001 lies above it, so neither the count nor the stored day
  // changes. The test does not set today's date, so it needs values far away on both sides.
  Platform::Preferences::SetInt("lastPlayedDay", 2000365);  // the last day of a year long gone
  root.CheckForNewDay();
  EXPECT_EQ(root.GetRollingPlayedDay(), 2);
  Platform::Preferences::SetInt("lastPlayedDay", 9999001);  // a clock set back
  root.CheckForNewDay();
  EXPECT_EQ(root.GetRollingPlayedDay(), 2);
  EXPECT_EQ(Platform::Preferences::GetInt("lastPlayedDay"), 9999001);
}

TEST_F(RootHelpers, TheInstallVersionOfANewAndOfAnOldDevice) {
  QuillarcSdk& fresh = CreateRoot();
  Tick();
  EXPECT_EQ(fresh.InstallVersion(), Platform::Application::version());
  // Destroys the first root, so fresh must not be used after this. It goes before the key is
  // deleted, so nothing it might write while shutting down can bring the key back.
  engine.reset();
  Platform::Preferences::DeleteKey("install_version");
  engine = std::make_unique<Platform::Engine>();
  engine->Boot();
  QuillarcSdk& old = CreateRoot();
  Tick();
  // The first root left its played-day count in the preferences. With that count but no install
  // version, the device is taken to be older than the version record and gets 0.0.0 instead of the
  // running version.
  EXPECT_EQ(old.InstallVersion(), "0.0.0") << "a device with played days from before";
  EXPECT_EQ(Platform::Preferences::GetString("install_version"), "0.0.0");
}

TEST_F(RootHelpers, PlayedSecondsAreStoredWhenSetOrFlushed) {
  QuillarcSdk& root = CreateRoot();
  root.SetPlayedSeconds(42.5f);
  EXPECT_FLOAT_EQ(root.GetPlayedSeconds(), 42.5f);
  root.FlushPlayedSeconds();
  EXPECT_FLOAT_EQ(Platform::Preferences::GetFloat("played_seconds"), 42.5f);
}

TEST_F(RootHelpers, ThePropertyMapsNameTheBuildTheDeviceAndTheEngine) {
  QuillarcSdk& root = CreateRoot();
  Tick(3);
  nlohmann::ordered_json build = root.GetBuildProperties();
  EXPECT_EQ(build["sdk_version"], "2.0.4");
  // Matches m_gameName in the fixture's options asset; the social user state below is the same
  // name.
  EXPECT_EQ(build["game_name"], "aerorigracer");
  EXPECT_EQ(build["debug"], false);
  nlohmann::ordered_json runtime = root.GetRuntimeProperties();
  EXPECT_EQ(runtime["language"], "en");
  EXPECT_EQ(runtime["vendor_id_scope"], 1);
  // ordered_json keeps insertion order, so comparing the dumped text fixes the order of the keys
  // as well as their values.
  EXPECT_EQ(QuillarcSdk::GetEngineProperties().dump(), R"({"ios":false,"android":true,"editor":false})");
  root.SetParentVerification("LinkEmail");
  EXPECT_EQ(root.GetParentVerification(), "LinkEmail");
  EXPECT_EQ(root.GetSocialUserState(), "aerorigracer");
}

// --- toolbar buttons ----------------------------------------------------------------------------

namespace {

// Records the flag that arrives through the virtual call, so the test can read which shadow state
// the button was given.
struct ShadowedProfile : ScreenProfileButton {
  void SetShadowActive(bool active) override { shadow = active; }
  bool shadow = false;
};
// Keeps the click action as well, which lets the test see that the inbox button was given one.
struct ShadowedInbox : InboxNotification {
  void SetShadowActive(bool active) override { shadow = active; }
  void SetOnClickListener(std::function<void()> action) override { click = std::move(action); }
  bool shadow = false;
  std::function<void()> click;
};

}  // namespace

TEST_F(RootHelpers, TheToolbarGetsOneButtonOfEachKindWithItsOwnShadow) {
  QuillarcSdk& root = CreateRoot();
  Platform::GameObject& overlay = Platform::GameObject::Create("Overlay");
  // The overlay stays inactive until both templates are set, so the manager does not become active
  // without them.
  overlay.SetActive(false);
  ScreenManager& screens = overlay.AddComponent<ScreenManager>();
  screens._profileButtonTemplate = Platform::Template("Profile", [](Platform::GameObject& o) { o.AddComponent<ShadowedProfile>(); });
  screens._inboxButtonTemplate = Platform::Template("Inbox", [](Platform::GameObject& o) { o.AddComponent<ShadowedInbox>(); });
  overlay.SetActive(true);
  Platform::Transform& profileAnchor = Platform::GameObject::Create("ProfileAnchor").transform();
  Platform::Transform& inboxAnchor = Platform::GameObject::Create("InboxAnchor").transform();
  root.SetProfileButtonActive(&profileAnchor, &inboxAnchor, true, std::nullopt, false);
  // Repeats the same call: one child under each anchor afterwards shows that a second call does
  // not pile up buttons.
  root.SetProfileButtonActive(&profileAnchor, &inboxAnchor, true, std::nullopt, false);
  ASSERT_EQ(profileAnchor.childCount(), 1);
  ASSERT_EQ(inboxAnchor.childCount(), 1);
  EXPECT_TRUE(profileAnchor.GetChild(0).gameObject().GetComponent<ShadowedProfile>()->shadow);
  EXPECT_FALSE(inboxAnchor.GetChild(0).gameObject().GetComponent<ShadowedInbox>()->shadow);
  EXPECT_TRUE(screens.ProfileButtonWasActive());
  EXPECT_TRUE(inboxAnchor.GetChild(0).gameObject().GetComponent<ShadowedInbox>()->click);
  // Null anchors take the buttons away. A frame passes before the children are counted, so the
  // removal need not be immediate.
  root.SetProfileButtonActive(nullptr, nullptr);
  Tick();
  EXPECT_EQ(profileAnchor.childCount(), 0);
  EXPECT_EQ(inboxAnchor.childCount(), 0);
  EXPECT_FALSE(screens.ProfileButtonWasActive());
}

TEST_F(RootHelpers, AvatarsComeFromTheUtilityManagersList) {
  QuillarcSdk& root = CreateRoot();
  EXPECT_EQ(root.GetAvatarSprite("a"), nullptr) << "no utility manager";
  auto list = std::make_shared<SocialScriptable>();
  const auto first = Platform::Sprite::Create("first", {8, 8});
  const auto second = Platform::Sprite::Create("second", {8, 8});
  list->avatars = {{"a", first, 0}, {"b", second, 10}};
  Platform::GameObject::Create("Utilities").AddComponent<UtilManager>().m_socialScriptable = list;
  EXPECT_EQ(root.GetAvatarSprite("b"), second);
  EXPECT_EQ(root.GetAvatarSprite("unknown"), first);
  // The test and the manager share one list, and the lookup reads it on each call. Emptying it
  // here leaves not even the first entry to fall back on, so the result is null.
  list->avatars.clear();
  EXPECT_EQ(root.GetAvatarSprite("a"), nullptr);
}

// The list the game ships: every avatar a picture of its own and a distinct id, the first
// free (every unknown id shows it); a list whose entries are malformed is no list.
TEST(SocialScriptableAsset, TheShippedListGivesEveryAvatarAPictureAndABadOneIsRefused) {
  const std::shared_ptr<const SocialScriptable> shipped = SocialScriptable::Shipped();
  ASSERT_NE(shipped, nullptr);
  ASSERT_GE(shipped->avatars.size(), 2u);
  EXPECT_EQ(shipped->avatars.front().price, 0);
  std::set<std::string> ids, pictures;
  for (const Avatar& avatar : shipped->avatars) {
    ASSERT_NE(avatar.sprite, nullptr) << avatar.id;
    // insert reports false in second for a value already in the set, so a repeated id or picture
    // name fails here.
    EXPECT_TRUE(ids.insert(avatar.id).second) << avatar.id;
    EXPECT_TRUE(pictures.insert(avatar.sprite->name()).second) << avatar.sprite->name();
    EXPECT_GT(avatar.sprite->rect().width, 0.0f) << avatar.id;
    const Platform::Texture2D* picture = avatar.sprite->texture().get();
    ASSERT_NE(picture, nullptr) << avatar.id << ": drawn, not known by name alone";
    EXPECT_EQ(picture->DrawingPixels().size(), static_cast<std::size_t>(picture->width() * picture->height())) << avatar.id;
  }
  // A picture that is not there leaves the avatar its name and size, and says so.
  {
    std::string error;
    const auto missing = Platform::Resources::Parse<SocialScriptable>(
        "SocialScriptable", R"({"avatars": [{"id": "a", "sprite": {"name": "A", "picture": "static/no_such_avatar"}}]})", &error);
    // Parsing succeeds although the picture is missing, so code that draws an avatar must expect a
    // sprite whose texture is null.
    ASSERT_TRUE(missing) << error;
    ASSERT_EQ(missing->avatars.size(), 1u);
    ASSERT_NE(missing->avatars[0].sprite, nullptr);
    EXPECT_EQ(missing->avatars[0].sprite->name(), "A");
    EXPECT_EQ(missing->avatars[0].sprite->texture(), nullptr);
  }
  // In turn: an entry without an id, an id that is a number, a sprite without a name, and avatars
  // given as an object instead of an array. One bad entry refuses the list, and the error names
  // the type.
  for (const char* bad : {R"({"avatars": [{"price": 3}]})", R"({"avatars": [{"id": 4}]})",
                          R"({"avatars": [{"id": "a", "sprite": {"width": 9}}]})", R"({"avatars": {}})"}) {
    std::string error;
    EXPECT_FALSE(Platform::Resources::Parse<SocialScriptable>("SocialScriptable", bad, &error)) << bad;
    EXPECT_NE(error.find("SocialScriptable"), std::string::npos) << error;
  }
}

// --- the utility manager ----------------------------------------------------------------------

TEST_F(RootHelpers, HowLongAgoPicksItsUnit) {
  UtilManager& utilities = Platform::GameObject::Create("Utilities").AddComponent<UtilManager>();
  const DateTime now = At(2026, 6, 1, 12, 0);
  struct Case {
    DateTime past;
    std::string text;
  };
  // Fractions are dropped: 98 h 30 min gives 98 hours, and 200 days, about six and a half months,
  // gives 6 months. Sixty minutes still counts in minutes and 98 hours in hours, so a larger unit
  // does not take over as soon as one of it is full. A moment five hours ahead reads the same as
  // one five hours back, since the size of the gap decides and not its direction.
  for (const Case& c : {Case{now - minutes(30), "30 minutes ago"}, Case{now - minutes(60), "60 minutes ago"},
                        Case{now - hours(5), "5 hours ago"}, Case{now - minutes(98 * 60 + 30), "98 hours ago"},
                        Case{now - days(10), "10 days ago"}, Case{now - days(200), "6 months ago"},
                        Case{now + hours(5), "5 hours ago"}})
    EXPECT_EQ(utilities.GetTimePassed(c.past, now), c.text);
  EXPECT_EQ(utilities.GetTimePassed(std::nullopt, now), "");
}

TEST(UtilManagerDates, DatesReadBackWhatTheyWriteWhateverTheLanguage) {
  // DateTime counts in steps of 100 ns, so 1234567 steps are 0.1234567 s, and the text needs all
  // seven decimals to read back equal.
  const DateTime time = At(2026, 2, 28, 23, 59) + seconds(58) + DateTime::duration(1234567);
  const std::string text = UtilManager::ConvertDateTimeToString(time);
  EXPECT_EQ(text, "2026-02-28T23:59:58.1234567Z");
  EXPECT_EQ(UtilManager::ConvertStringToDateTime(text), time);
  // 01:59:58 on 1 March at +02:00 is 23:59:58 on 28 February in UTC, as 2026 is no leap year.
  EXPECT_EQ(UtilManager::ConvertStringToDateTime("2026-03-01T01:59:58.1234567+02:00"), time) << "an offset";
  EXPECT_FALSE(UtilManager::ConvertStringToDateTime("28/02/2026 23:59").has_value()) << "no culture's own form";
  // A day the month does not have is refused, not carried over into March.
  EXPECT_FALSE(UtilManager::ConvertStringToDateTime("2026-02-30T00:00:00Z").has_value());
}

TEST(UtilManagerText, SafeSubstringAndQueryStrings) {
  EXPECT_EQ(UtilManager::SafeSubstring(std::string("Racer"), 5), "Racer");
  // The length comes before the start: three characters from index 1 of Racer are ace.
  EXPECT_EQ(UtilManager::SafeSubstring(std::string("Racer"), 3, 1), "ace");
  EXPECT_EQ(UtilManager::SafeSubstring(std::nullopt, 3), std::nullopt);
  EXPECT_EQ(NamedValueCollectionExtensions::ToQueryString({{"a", {"1", "2"}}, {"b", {"3"}}}), "?a=1&a=2&b=3");
  EXPECT_EQ(NamedValueCollectionExtensions::ToQueryString({{"q", {"x&y=z #1"}}}), "?q=x%26y%3Dz%20%231")
      << "a value cannot add or cut a parameter";
}

TEST_F(RootHelpers, TimeOutsPassTheTasksOutcomeOrFailWithoutIt) {
  Quillarc::Framework::ManualTimerService clock;
  // From here timeouts run on the manual clock, so time passes through Advance and the test does
  // not wait.
  Quillarc::Framework::TimerServiceScope scope(clock);
  Quillarc::Framework::TaskCompletionSource<int> quick;
  auto first = UtilManager::TimeoutAfter(quick.Task(), milliseconds(1000));
  clock.Advance(milliseconds(10));
  quick.SetResult(7);
  Tick(2);
  EXPECT_EQ(first.Result(), 7);
  EXPECT_EQ(Logged("TimeoutAfter"), 0u);
  Quillarc::Framework::TaskCompletionSource<int> slow;
  Quillarc::Framework::CancellationTokenSource cancellation;
  auto second = UtilManager::TimeoutWithCancel(slow.Task(), 50, &cancellation);
  // 60 ms passes the 50 ms limit while the task is still open, so the wrapper fails, the source is
  // cancelled and one line is logged.
  clock.Advance(milliseconds(60));
  Tick(2);
  EXPECT_THROW(second.Result(), Quillarc::Framework::TimeoutException);
  EXPECT_TRUE(cancellation.IsCancellationRequested());
  EXPECT_EQ(Logged("TimeoutAfter: Task has run for longer than the supplied timeout time"), 1u);
  // The task may still finish after its timeout; the frames that follow give a late result the
  // chance to cause trouble, and none is expected.
  slow.SetResult(1);
  Tick(2);
}

TEST_F(RootHelpers, TheDispatcherRunsQueuedActionsOnTheMainThreadInTheNextFrame) {
  Platform::GameObject::Create("Dispatcher").AddComponent<MainThreadDispatcher>();
  std::vector<std::string> ran;
  const std::thread::id main = std::this_thread::get_id();
  bool onMain = false;
  std::thread([&] {
    // The action captures locals by reference, which works because Tick runs it before the test
    // ends. The join below guarantees that it is queued by then.
    MainThreadDispatcher::Enqueue([&] {
      onMain = std::this_thread::get_id() == main;
      ran.push_back("first");
      // Queued while the dispatcher is running an action, so the queue has to accept new work
      // during the run.
      MainThreadDispatcher::Enqueue([&] { ran.push_back("queued by the first"); });
    });
  }).join();
  MainThreadDispatcher::Enqueue(nullptr);
  EXPECT_EQ(MainThreadDispatcher::PendingCount(), 1u) << "an empty action is ignored";
  Tick();
  EXPECT_TRUE(onMain);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "queued by the first"})) << "in the same frame";
}

TEST(MainThreadDispatcher, EachDevicesDispatcherRunsOnlyItsOwnDevicesActions) {
  Platform::Engine first, second;
  std::vector<std::string> ranOnFirst, ranOnSecond;
  // Boots one device and queues an action for it from another thread. That thread opens no scope
  // of its own, yet the action has to land with the device whose scope surrounds the call. The
  // scope ends with the lambda, so the two devices are set up independently.
  auto device = [](Platform::Engine& engine, std::vector<std::string>& ran) {
    Platform::EngineScope in(engine);
    engine.Boot();
    Platform::GameObject::Create("Dispatcher").AddComponent<MainThreadDispatcher>();
    std::thread([&ran, &engine] {
      MainThreadDispatcher::Enqueue([&ran, &engine] { ran.push_back(Platform::Engine::Current() == &engine ? "own" : "other"); });
    }).join();
  };
  device(first, ranOnFirst);
  device(second, ranOnSecond);
  {
    Platform::EngineScope in(second);
    second.Tick(0.016f);
    second.Tick(0.016f);
  }
  EXPECT_TRUE(ranOnFirst.empty()) << "the second device's dispatcher left the first's work alone";
  EXPECT_EQ(ranOnSecond, std::vector<std::string>{"own"});
  // This scope lasts to the end of the test, so the count and the frames below concern the first
  // device, whose action has waited since it was queued.
  Platform::EngineScope in(first);
  EXPECT_EQ(MainThreadDispatcher::PendingCount(), 1u);
  first.Tick(0.016f);
  first.Tick(0.016f);
  EXPECT_EQ(ranOnFirst, std::vector<std::string>{"own"});
}

// --- account age and error texts --------------------------------------------------------------

TEST_F(RootHelpers, TheAccountAgeBadge) {
  Platform::GameObject& overlay = Platform::GameObject::Create("Overlay");
  ScreenManager& screens = overlay.AddComponent<ScreenManager>();
  struct Case {
    year_month_day created, today;
    AccountAgeBadgeColour colour;
    std::string label, value;
  };
  const year_month_day today(year(2026), month(6), day(15));
  // The largest whole unit is shown and the rest dropped: 1 January 2022 to 15 June 2026 is 4
  // years. Days give bronze, months silver and years gold. Zero takes the plural label and 1 the
  // singular. From 31 January, 28 February already makes a full month, since February 2026 has no
  // 31st.
  for (const Case& c :
       {Case{today, today, AccountAgeBadgeColour::Bronze, "days", "0"},
        Case{year(2026) / 6 / 14, today, AccountAgeBadgeColour::Bronze, "day", "1"},
        Case{year(2026) / 5 / 15, today, AccountAgeBadgeColour::Silver, "month", "1"},
        Case{year(2026) / 1 / 31, year(2026) / 2 / 28, AccountAgeBadgeColour::Silver, "month", "1"},
        Case{year(2025) / 6 / 5, today, AccountAgeBadgeColour::Gold, "year", "1"},
        Case{year(2022) / 1 / 1, today, AccountAgeBadgeColour::Gold, "years", "4"}}) {
    AccountAgeBadgeColour colour;
    std::string label, value;
    screens.GetAgeUtils().GetPresentationInfo(c.created, c.today, colour, label, value);
    EXPECT_EQ(colour, c.colour);
    EXPECT_EQ(label, c.label);
    EXPECT_EQ(value, c.value);
  }
}

TEST_F(RootHelpers, AuthenticationErrorsAndTheirTexts) {
  using Error = Framework::Services::Authentication::AuthenticationError;
  using Result = Framework::Systems::Authentication::AuthenticationResult;
  using State = Framework::Systems::Authentication::AuthenticationState;
  Platform::GameObject::Create("Overlay").AddComponent<ScreenManager>();
  EXPECT_EQ(UI::AuthenticationUIUtil::GetAuthenticationErrorLocalizedStrings(Error::Conflict).Title, "E-mail in use");
  EXPECT_EQ(UI::AuthenticationUIUtil::GetAuthenticationErrorLocalizedStrings(Error::DeviceLimitReached).Message,
            "This account is used on too many devices.");
  EXPECT_EQ(UI::AuthenticationUIUtil::GetAuthenticationErrorLocalizedStrings(Error::Forbidden).Title, "Something went wrong");
  // General covers more than a lost network: Server, RateLimited, InvalidRequest, Cancelled and
  // Unknown belong to it too. InvalidCode, NotFound and Expired stay out, and so does None, even
  // in a result built as a failure.
  for (Error connection : {Error::Network, Error::Server, Error::RateLimited, Error::InvalidRequest, Error::Cancelled, Error::Unknown})
    EXPECT_TRUE(UI::AuthenticationUIUtil::IsGeneralConnectionError(Result::Failure(State::UnAuthenticated, connection, "")));
  for (Error other : {Error::None, Error::InvalidCode, Error::NotFound, Error::Expired})
    EXPECT_FALSE(UI::AuthenticationUIUtil::IsGeneralConnectionError(Result::Failure(State::UnAuthenticated, other, "")));
}

TEST_F(RootHelpers, AFriendRowShowsTheLooksOfItsSelection) {
  Platform::GameObject& object = Platform::GameObject::Create("FriendRow");
  auto& row = object.AddComponent<FriendRowContents>();
  auto part = [&](const char* name) { return &Platform::GameObject::Create(name, object.transform()); };
  row.friendSelected = part("Selected");
  row.friendUnselected = part("Unselected");
  row.checkboxSelected = part("BoxTicked");
  // A row without the unticked box still shows the rest.
  for (bool selected : {true, false, true}) {
    // Going on, off and on again reaches each state from the other, so a part that is switched one
    // way but not back is caught.
    SCOPED_TRACE(selected);
    row.SetSelected(selected);
    EXPECT_EQ(row.IsSelected(), selected);
    EXPECT_EQ(row.friendSelected->activeSelf(), selected);
    EXPECT_EQ(row.checkboxSelected->activeSelf(), selected);
    EXPECT_EQ(row.friendUnselected->activeSelf(), !selected);
  }
}
