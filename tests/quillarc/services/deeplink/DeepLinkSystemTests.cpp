// The deep-link system inside a services root: links built for campaigns, links opened (short
// ones expanded first, the game's own kept inside), links received and queued for the
// listeners, web-view links, and the install referral.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "../../root/RootTestSupport.hpp"
#include "platform/engine/core/Application.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "quillarc/framework/registries/ServiceProviderBase.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/services/deeplink/DeepLinkSystem.hpp"
#include "quillarc/services/deeplink/LinkUri.hpp"

namespace {

using namespace Quillarc::Framework::Systems::DeepLink;
using Quillarc::Framework::Services::ServiceStatus;
using Quillarc::Framework::Services::ShortUrl::ExpandUrlResult;
using Quillarc::Framework::Services::ShortUrl::ShortUrlError;
using Quillarc::Framework::Services::ShortUrl::ShrinkUrlResult;
using Env = Quillarc::NakamaEnvironmentConfig::Environment;

constexpr const char* kShortBase = "http://127.0.0.1:7350/l/";

// An expand operation whose outcome is fixed at construction: a stored address completes with that
// address, an empty optional completes with an error result. Neither way throws.
class ExpandTo final : public ShortUrlExpandOperationCancellable {
 public:
  explicit ExpandTo(std::optional<std::string> url) : m_url(std::move(url)) {}

 protected:
  Quillarc::Framework::Task<ResultPtr> ExecuteAsync() override {
    if (!m_url) co_return std::make_shared<const ResultType>(ShortUrlError::Error, std::string("Request failed: 404"));
    co_return std::make_shared<const ResultType>(ExpandUrlResult{"", *m_url, {}});
  }
  ResultPtr CreateResultOnException(std::exception_ptr) override {
    return std::make_shared<const ResultType>(ShortUrlError::Error, std::string("failed"));
  }

 private:
  std::optional<std::string> m_url;
};

// Ignores the address it was asked to shorten; a success is always the base plus "abc", which is
// the text the listener then records.
class ShrinkTo final : public ShortUrlShrinkOperationCancellable {
 protected:
  Quillarc::Framework::Task<ResultPtr> ExecuteAsync() override {
    co_return std::make_shared<const ResultType>(ShrinkUrlResult{"long", std::string(kShortBase) + "abc"});
  }
  ResultPtr CreateResultOnException(std::exception_ptr) override {
    return std::make_shared<const ResultType>(ShortUrlError::Error, std::string("failed"));
  }
};

// Short links the test knows: what each expands to (none: the link is unknown).
class TestShortLinks final : public IShortUrlService {
 public:
  std::shared_ptr<ShortUrlShrinkOperationCancellable> ShrinkUrl(std::string, std::optional<std::map<std::string, std::string>>) override {
    return status == ServiceStatus::Available ? std::make_shared<ShrinkTo>() : nullptr;
  }
  // Two kinds of failure are kept apart. An unavailable service returns null, so there is no
  // operation to run; an address missing from links still gets an operation, which completes with
  // an error.
  std::shared_ptr<ShortUrlExpandOperationCancellable> ExpandUrl(std::string shortUrl) override {
    if (status != ServiceStatus::Available) return nullptr;
    auto found = links.find(shortUrl);
    return std::make_shared<ExpandTo>(found == links.end() ? std::nullopt : std::optional(found->second));
  }
  std::string Name() const override { return "TestShortLinks"; }
  Quillarc::Framework::Services::ServiceType Type() const override { return Quillarc::Framework::Services::ServiceType::ShortUrl; }
  ServiceStatus Status() const override { return status; }
  Quillarc::Framework::Services::IServiceProvider* Provider() const override { return nullptr; }
  bool Initialise() override { return true; }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  // Tests write both members directly while the system is running: status to take the service
  // down, links to teach it an address.
  ServiceStatus status = ServiceStatus::Available;
  std::map<std::string, std::string> links;
};

class LinksProvider final : public Quillarc::Framework::Services::ServiceProviderBase {
 public:
  // Shares the service with the fixture, so changes a test makes to it later are seen by the
  // system.
  explicit LinksProvider(std::shared_ptr<TestShortLinks> links) { RegisterService(std::move(links)); }
  std::string Name() const override { return "HeroicLabs"; }
};

// What a listener was handed; it takes links whose action or campaign it is told to.
class Taker final : public IDeepLinkSystemListener {
 public:
  void ProcessDeepLink(const std::string& scheme, const std::string& action, const LinkParameters& parameters,
                       DeepLinkProcessedResult& result) override {
    auto campaign = parameters.find("utm_campaign");
    seen.push_back(scheme + "|" + action + "|" + (campaign == parameters.end() ? "" : campaign->second));
    last = parameters;
    // Matches either the action ("open3") or the campaign ("shareParty"). The flag is only set,
    // never cleared, and an untaken link stays in the system's queue.
    if (takes.count(action) || (campaign != parameters.end() && takes.count(campaign->second))) result.IsProcessed = true;
  }
  // Takes whatever web-view link it is offered, so a link missing from webViews was held back by
  // the system and not declined here.
  void ProcessWebviewDeepLink(const std::string& action, const std::string& url, DeepLinkProcessedResult& result) override {
    webViews.push_back(action + "|" + url);
    result.IsProcessed = true;
  }
  void OnListenerAddedComplete() override { ++added; }
  void OnUrlExpanded(const std::string& url, bool ok, const std::any&) override { expanded.push_back({url, ok}); }
  // The result is read only when ok is set and a value is present; otherwise "failed" is stored in
  // its place, which keeps one entry per answer.
  void OnUrlShrunk(const std::optional<ShrinkUrlResult>& result, bool ok, const std::any&) override {
    shrunk.push_back(ok && result ? result->Url : std::string("failed"));
  }

  std::set<std::string> takes;
  std::vector<std::string> seen, webViews, shrunk;
  std::vector<std::pair<std::string, bool>> expanded;
  // Holds the parameters of the latest offer only; each ProcessDeepLink call overwrites it.
  LinkParameters last;
  int added = 0;
};

// Builds a services root from a catalogue of factories. The factories capture the fixture, so the
// root receives the test's own short-link service, and the deep-link system is caught in a member
// as it is made.
class DeepLinkTest : public RootTests::RootTest {
 protected:
  DeepLinkTest() {
    Quillarc::ServiceCatalogue catalogue;
    catalogue.providers["HeroicLabsServiceProvider"] = [this](Quillarc::QuillarcSdk&) {
      return std::make_shared<LinksProvider>(shortLinks);
    };
    // The member stays null if the root never calls this factory, which is why the tests begin by
    // asserting it.
    catalogue.systems["DeepLinkSystem"] = [this](Quillarc::QuillarcSdk&) {
      DeepLinkSettings settings;
      settings.deepLinkDomain = "links.test";
      settings.legacyWebDomain = "old.test";
      settings.devShortLinkBase = kShortBase;
      // Small enough that the queue test overflows it with a handful of links.
      settings.maxQueuedLinks = 3;
      system = std::make_shared<DeepLinkSystem>(settings);
      return system;
    };
    root = &Platform::GameObject::Create("Services").AddComponent<Quillarc::QuillarcSdk>(std::move(catalogue));
    Tick(3);
  }
  // The system was handed a raw pointer to taker. As the last member, taker is destroyed first,
  // while the system is still alive, so it is taken off the list here. Tests that never added it
  // pass through the same call.
  ~DeepLinkTest() override {
    if (system) system->RemoveListener(&taker);
  }
  std::vector<std::string> Opened() const { return Platform::Application::openedUrls(); }

  std::shared_ptr<TestShortLinks> shortLinks = std::make_shared<TestShortLinks>();
  std::shared_ptr<DeepLinkSystem> system;
  Quillarc::QuillarcSdk* root = nullptr;
  Taker taker;
};

TEST_F(DeepLinkTest, CampaignLinksCarryTheirHostForEachEnvironmentAndEscapedParameters) {
  ASSERT_TRUE(system);
  EXPECT_EQ(root->NakamaEnvironment(), Env::Dev);
  // The empty second argument drops utm_content altogether instead of writing it without a value;
  // gamePromoted is still appended.
  EXPECT_EQ(system->CompileHubDeeplink("cardCollection", "", std::nullopt),
            "https://qlarc.dev.links.test/?utm_campaign=cardCollection&gamePromoted=qlarc")
      << "no utm_content: it is empty";
  struct Case {
    Env environment;
    const char* host;
  };
  // Both local environments share the dev host, and production carries no environment label: "g"
  // gives g.links.test there but g.staging.links.test for staging.
  for (const Case& c : std::vector<Case>{{Env::LocalWin, "g.dev.links.test"}, {Env::LocalMac, "g.dev.links.test"},
                                         {Env::Dev, "g.dev.links.test"}, {Env::Staging, "g.staging.links.test"},
                                         {Env::Prod, "g.links.test"}})
    EXPECT_EQ(system->AppCampaignHost("g", c.environment), c.host) << Platform::EnumName(c.environment);
  // Values are form-encoded: in "acc 1&x" the space becomes + and the ampersand %26, and the slash
  // of "a/b" becomes %2F. A raw ampersand would cut the value short and start a new parameter. The
  // extra parameters come after gamePromoted.
  EXPECT_EQ(system->CompileAppCampaignDeeplink("g", "shareParty", "acc 1&x", IDeepLinkSystem::LinkParameters{{"utm_user", "a/b"}}),
            "https://g.dev.links.test/?utm_campaign=shareParty&utm_content=acc+1%26x&gamePromoted=g&utm_user=a%2Fb");
  // Without a game name there is no host to build, so the result is an empty string and not a
  // partial link.
  EXPECT_EQ(system->CompileAppCampaignDeeplink("", "x", "y", std::nullopt), "");
  // Reads back the value encoded above. Text that does not parse as a link gives an empty string,
  // the same answer as a blank value.
  EXPECT_EQ(system->GetUrlParam("https://g.links.test/?utm_content=acc+1%26x", "utm_content"), "acc 1&x");
  EXPECT_EQ(system->GetUrlParam("not a link", "utm_content"), "");
}

TEST_F(DeepLinkTest, OutgoingLinksAreMovedToTheExpectedHostAndOnlyTheMakersHostsGetTheVendorId) {
  ASSERT_TRUE(system);
  struct Case {
    std::string link, expected;
  };
  // The environment is Dev, so links on the current or the legacy domain end up on
  // g.dev.links.test, with the first label taken from gamePromoted. The legacy row also goes from
  // http to https and loses its port 8080. A link already in place and one on a foreign domain
  // come back unchanged.
  const std::vector<Case> cases = {
      {"https://dev.links.test/?gamePromoted=g", "https://g.dev.links.test/?gamePromoted=g"},
      {"http://g.old.test:8080/?gamePromoted=g", "https://g.dev.links.test/?gamePromoted=g"},
      {"https://g.links.test/?gamePromoted=g", "https://g.dev.links.test/?gamePromoted=g"},
      {"https://g.dev.links.test/?gamePromoted=g", "https://g.dev.links.test/?gamePromoted=g"},
      {"https://elsewhere.example/?gamePromoted=g", "https://elsewhere.example/?gamePromoted=g"},
  };
  for (const Case& c : cases) EXPECT_EQ(system->NormaliseAppCampaignLink(c.link), c.expected) << c.link;

  system->OpenUrl("https://g.links.test/?utm_campaign=seasonPass&gamePromoted=g", false);
  system->OpenUrl("https://evil.example/?utm_campaign=seasonPass&gamePromoted=g", false);
  // This host contains g.links.test but ends in another domain. Comparing only the start of the
  // host would take it for the maker's own and add the vendor id.
  system->OpenUrl("https://g.links.test.evil.example/?gamePromoted=g", false);
  const std::vector<std::string> opened = Opened();
  ASSERT_EQ(opened.size(), 3u);
  // The link was given with the production host: it is moved to the dev host and the vendor id is
  // added after the existing parameters.
  EXPECT_EQ(opened[0], "https://g.dev.links.test/?utm_campaign=seasonPass&gamePromoted=g&vendorId=0f6c2a9e-vendor-local");
  EXPECT_EQ(opened[1], "https://evil.example/?utm_campaign=seasonPass&gamePromoted=g") << "no vendor id for a stranger";
  EXPECT_EQ(opened[2].find("vendorId"), std::string::npos);
}

TEST_F(DeepLinkTest, AShortLinkOfThisGameLeadsToItsActionInsideTheGame) {
  ASSERT_TRUE(system);
  system->AddListener(&taker);
  // Set before the link is opened; otherwise the listener would leave IsProcessed unset when the
  // offer comes.
  taker.takes = {"shareParty"};
  shortLinks->links[std::string(kShortBase) + "k1"] =
      "https://aerorigracer.dev.links.test/?utm_campaign=shareParty&utm_content=acc-1&gamePromoted=aerorigracer&utm_user=acc-1";
  system->OpenUrl(std::string(kShortBase) + "k1", true);
  Tick(3);
  ASSERT_EQ(taker.seen.size(), 1u);
  // For an https link the action handed over is its host, so the listener recognises this one by
  // its campaign, the third part.
  EXPECT_EQ(taker.seen[0], "https|aerorigracer.dev.links.test|shareParty");
  EXPECT_EQ(taker.last.at("utm_user"), "acc-1");
  EXPECT_TRUE(Opened().empty()) << "a link of this game is never handed to the platform";

  // A short link that cannot be expanded goes to the platform as it came.
  system->OpenUrl(std::string(kShortBase) + "unknown", true);
  Tick(3);
  // The whole list is compared, so this also shows that the k1 link opened earlier has still not
  // reached the platform.
  EXPECT_EQ(Opened(), (std::vector<std::string>{std::string(kShortBase) + "unknown"}));
  // Callers with their own context hear the outcome.
  system->ExpandUrl(std::string(kShortBase) + "k1", std::any(1));
  system->ShrinkUrl("https://aerorigracer.dev.links.test/?x=1", std::any(2), std::nullopt);
  Tick(3);
  // One entry, although three expansions were asked for: the two begun by OpenUrl are not reported
  // through OnUrlExpanded, only the one requested by ExpandUrl.
  ASSERT_EQ(taker.expanded.size(), 1u);
  EXPECT_TRUE(taker.expanded[0].second);
  EXPECT_EQ(taker.shrunk, (std::vector<std::string>{std::string(kShortBase) + "abc"}));
  shortLinks->status = ServiceStatus::Unavailable;
  Tick();
  // No tick follows this call, so the failure has to reach the listener before ShrinkUrl returns.
  system->ShrinkUrl("https://x", std::any(3), std::nullopt);
  EXPECT_EQ(taker.shrunk.back(), "failed") << "unavailable: answered at once";
}

TEST_F(DeepLinkTest, ReceivedLinksWaitForAListenerAreRetriedAndTheQueueIsBounded) {
  ASSERT_TRUE(system);
  Platform::Application::ActivateDeepLink("https://aerorigracer.links.test/?utm_campaign=shareParty");
  EXPECT_EQ(system->LaunchedUrl(), "https://aerorigracer.links.test/?utm_campaign=shareParty");
  EXPECT_EQ(system->QueuedLinks().size(), 1u) << "no listener yet";
  // Comes before AddListener on purpose: the waiting link is offered during that call, and a
  // listener that did not want it yet would leave it in the queue.
  taker.takes = {"shareParty"};
  system->AddListener(&taker);
  EXPECT_EQ(taker.added, 1);
  EXPECT_TRUE(system->QueuedLinks().empty());

  // Nobody takes a viewItem link: it stays and is offered again with each later link.
  Platform::Application::ActivateDeepLink("aerorigracer://viewitem?itemId=x");
  Platform::Application::ActivateDeepLink("ftp://aerorigracer.links.test/?utm_campaign=shareParty");
  // The three offers are shareParty when the listener was added, viewitem on arrival, and viewitem
  // again when the ftp link came in. An offered ftp link would have made a further entry.
  EXPECT_EQ(taker.seen.size(), 3u) << "the ftp link is dropped unseen";
  EXPECT_EQ(system->QueuedLinks().size(), 1u);
  for (int i = 0; i < 5; ++i) Platform::Application::ActivateDeepLink("quillarc://open" + std::to_string(i));
  EXPECT_EQ(system->QueuedLinks().size(), 3u) << "the oldest waiting links give way";
  // Six links were waiting in turn: viewitem, then open0 to open4. With room for three, the first
  // three give way and open2, open3 and open4 remain.
  EXPECT_EQ(system->QueuedLinks().front(), "quillarc://open2");
  taker.takes.insert("open3");
  Platform::Application::ActivateDeepLink("quillarc://open9");
  // The limit is applied before the links are offered. Adding open9 makes four, so open2 is pushed
  // out; open3 is then taken, which leaves open4 and open9. Had the offer come first, taking open3
  // would have made room and open2 would still be here.
  EXPECT_EQ(system->QueuedLinks(), (std::deque<std::string>{"quillarc://open4", "quillarc://open9"}));
}

TEST_F(DeepLinkTest, AWebViewLinkOpensOnlyAWebPage) {
  ASSERT_TRUE(system);
  system->AddListener(&taker);
  for (const char* link : {"webviewqlarc://https://pages.example/offer?action=show", "webviewqlarc://javascript://alert(1)",
                           "webviewqlarc://file:///data/prefs.xml?action=show", "webviewqlarc://intent://x?action=y"})
    Platform::Application::ActivateDeepLink(link);
  // The action comes from the page's own query and the address is passed on whole, with that
  // parameter still in it.
  EXPECT_EQ(taker.webViews, (std::vector<std::string>{"show|https://pages.example/offer?action=show"}));
  EXPECT_TRUE(system->QueuedLinks().empty()) << "refused links are dropped, not kept";
}

TEST_F(DeepLinkTest, TheInstallReferralStoresItsCampaignAndQueuesOnlyALink) {
  ASSERT_TRUE(system);
  // A bare query string, not a link: its campaign is stored, but there is nothing to open, so the
  // queue stays empty.
  system->CallbackReferral("utm_campaign=x&utm_source=y");
  EXPECT_EQ(Platform::Preferences::GetString("utm_campaign"), "x");
  EXPECT_EQ(Platform::Preferences::GetInt("referral_status"), 1);
  EXPECT_TRUE(system->QueuedLinks().empty());
  system->CallbackReferral("https://aerorigracer.links.test/?utm_campaign=inviteFriend&utm_content=acc-2");
  EXPECT_EQ(Platform::Preferences::GetString("utm_campaign"), "inviteFriend");
  // No listener is registered in this test, so the queued link stays where it can be counted.
  EXPECT_EQ(system->QueuedLinks().size(), 1u);
  system->CallbackReferral("  ");
  // A blank referral replaces the stored campaign; "inviteFriend" from the call before must not
  // linger.
  EXPECT_EQ(Platform::Preferences::GetString("utm_campaign"), "");
}

// Uses a second system with empty registries, apart from the one the fixture built. Initialise
// reports the lack of a service by returning false and logging it once.
TEST_F(DeepLinkTest, WithoutAShortLinkServiceTheSystemDoesNotStart) {
  DeepLinkSystem alone;
  Quillarc::Framework::Services::ServiceProviderRegistry providers;
  Quillarc::Framework::Systems::SystemRegistry systems;
  EXPECT_FALSE(alone.Initialise(providers, systems));
  EXPECT_EQ(Logged("Deep Link System has no short url service"), 1u);
}

}  // namespace

TEST_F(DeepLinkTest, AReceivedLinkKeepsEveryValueOfARepeatedNameInTheLinksOrder) {
  ASSERT_TRUE(system);
  taker.takes = {"tagged"};
  system->AddListener(&taker);
  // Four values share the name tag, with the campaign between the first two. Decoding turns "c+d"
  // into "c d" and %7E into ~.
  Platform::Application::ActivateDeepLink("https://aerorigracer.links.test/?tag=b&utm_campaign=tagged&tag=a&tag=c+d&tag=%7E");
  ASSERT_EQ(taker.seen.size(), 1u);
  // Compares the complete list, so merging the repeated names or sorting them would fail here.
  EXPECT_EQ(taker.last, (IDeepLinkSystemListener::LinkParameters{
                            {"tag", "b"}, {"utm_campaign", "tagged"}, {"tag", "a"}, {"tag", "c d"}, {"tag", "~"}}));
  EXPECT_EQ(taker.last.Values("tag"), (std::vector<std::string>{"b", "a", "c d", "~"}));
  EXPECT_EQ(taker.last.at("tag"), "b") << "a single-valued reader sees the first";
}

TEST(LinkUri, ReadsAbsoluteLinksWithAHostAndTheirFormEncodedQueries) {
  struct Case {
    const char* text;
    bool ok;
    const char* scheme;
    const char* host;
    std::optional<std::uint16_t> port;
    const char* path;
    const char* query;
  };
  // The first row shows the scheme lowered to "https", the port split off, the fragment dropped
  // and the query kept without its question mark. Among the refused rows, 99999 does not fit a
  // 16-bit port, one link carries user details, one has an empty host, one lacks a scheme and one
  // has a space in its path.
  const Case cases[] = {
      {"HTTPS://g.links.test:8443/a/b?x=1#top", true, "https", "g.links.test", 8443, "/a/b", "x=1"},
      {"quillarc://open3", true, "quillarc", "open3", std::nullopt, "", ""},
      {"aerorigracer://viewitem?itemId=x", true, "aerorigracer", "viewitem", std::nullopt, "", "itemId=x"},
      {"https://user:pw@g.links.test/", false},
      {"https://g.links.test:99999/", false},
      {"https:///path-only", false},
      {"g.links.test/?x=1", false},
      {"https://g.links.test/a b", false},
      {"not a link", false},
  };
  for (const Case& c : cases) {
    const auto uri = LinkUri::Parse(c.text);
    ASSERT_EQ(uri.has_value(), c.ok) << c.text;
    // Refused rows leave out the remaining fields, so their expected strings are null pointers;
    // comparing a std::string with one is undefined, hence the early exit.
    if (!uri) continue;
    EXPECT_EQ(uri->scheme, c.scheme) << c.text;
    EXPECT_EQ(uri->host, c.host) << c.text;
    EXPECT_EQ(uri->port, c.port) << c.text;
    EXPECT_EQ(uri->path, c.path) << c.text;
    EXPECT_EQ(uri->query, c.query) << c.text;
  }
  // Form encoding both ways; a malformed escape keeps its text.
  EXPECT_EQ(ParseQuery("?a=x+y%2Bz&&b&=v&c=100%&d=%zz"),
            (LinkUri::Parameters{{"a", "x y+z"}, {"b", ""}, {"", "v"}, {"c", "100%"}, {"d", "%zz"}}));
  // Escaping works on UTF-8 bytes, so the single letter é gives two escapes, %C3 and %A9, while ~
  // passes unchanged.
  EXPECT_EQ(FormEncode("a b&c/é~"), "a+b%26c%2F%C3%A9~");
}
