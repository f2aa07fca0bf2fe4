// The player's share links kept ready through a deep-link system of the test's own (the
// services layer has none yet), and incoming links of the game turned into memos.

#include <gtest/gtest.h>

#include "../core/FakeServices.hpp"
#include "game/core/root/GameManagerConfig.hpp"
#include "game/party/MessageManager.hpp"
#include "platform/engine/core/Engine.hpp"

namespace {

using namespace SKV::Managers;
namespace DeepLink = Quillarc::Framework::Systems::DeepLink;
using Quillarc::Framework::Services::ShortUrl::ShrinkUrlResult;

// Records each shortening request and answers none by itself, so a test decides when an answer
// arrives, whether it succeeds and which context it carries. The overrides that return empty
// values are there only to satisfy the interface.
class FakeDeepLinks final
    : public GameCoreTests::FakeListenedSystem<DeepLink::IDeepLinkSystem, DeepLink::IDeepLinkSystemListener> {
 public:
  FakeDeepLinks() : FakeListenedSystem("DeepLinkSystem", Quillarc::Framework::Systems::SystemType::DeepLink) {}
  void CallbackReferral(const std::string&) override {}
  std::string LaunchedUrl() const override { return {}; }
  void ExpandUrl(const std::string&, std::any) override {}
  std::string GetUrlParam(const std::string&, const std::string&) override { return {}; }
  std::vector<std::string> OwnLinkPrefixes() const override { return {}; }
  void HideSKOverlay() override {}
  std::string CompileAppCampaignDeeplink(const std::string& game, const std::string& campaign, const std::string& content,
                                         const std::optional<LinkParameters>& parameters) override {
    std::string link = "aerorig://" + game + "?utm_campaign=" + campaign + "&utm_content=" + content;
    if (parameters)
      for (const auto& [key, value] : *parameters) link += "&" + key + "=" + value;
    return link;
  }
  std::string CompileHubDeeplink(const std::string&, const std::string&, const std::optional<LinkParameters>&) override {
    return {};
  }
  void OpenUrl(const std::string&, bool) override {}
  // The context has to hold a std::string; with any other type the any_cast throws
  // std::bad_any_cast and the test fails. Missing meta is stored as an empty map.
  void ShrinkUrl(const std::string& url, std::any context, std::optional<std::map<std::string, std::string>> meta) override {
    shrinks.push_back({url, std::any_cast<std::string>(context), meta.value_or(std::map<std::string, std::string>{})});
  }
  // A success takes its long URL from the latest recorded request, so at least one must exist
  // before `ok` is true. A failure passes no result and needs no request.
  void Answer(bool ok, const std::any& context) {
    std::optional<ShrinkUrlResult> result;
    if (ok) result = ShrinkUrlResult{shrinks.back().url, "https://short/1"};
    Listeners().Dispatch<&DeepLink::IDeepLinkSystemListener::OnUrlShrunk>(result, ok, context);
  }
  struct Shrink {
    std::string url, context;
    std::map<std::string, std::string> meta;
  };
  std::vector<Shrink> shrinks;
};

class ShareLinkTest : public ::testing::Test {
 protected:
  // The profile is handed over as a callback that reads the member on every call, so a test can
  // start without a profile and assign one later.
  ShareLinkTest() : scope(engine) {
    engine.Boot();
    manager.Initialise(SKV::GameManagerConfig{});
    manager.Links().Init(links, nullptr, [this] { return profile; }, "aerorig");
  }
  // Shutdown runs in the destructor body, while the links, the engine scope and the engine are all
  // still alive.
  ~ShareLinkTest() override { manager.Shutdown(); }
  // Simulated time only: VerifyURLs is called in quarter-second steps with no waiting. 0.25 is
  // exact in binary, so Seconds(1.0f) makes exactly four calls; a length that is no multiple of
  // 0.25 rounds up to the next step.
  void Seconds(float seconds) {
    for (float t = 0.0f; t < seconds; t += 0.25f) manager.Links().VerifyURLs(0.25f);
  }

  // Declaration order matters: the engine is built first, then the scope that makes it current,
  // and the manager last, so the manager is also destroyed before both.
  Platform::Engine engine;
  Platform::EngineScope scope;
  std::shared_ptr<FakeDeepLinks> links = std::make_shared<FakeDeepLinks>();
  std::shared_ptr<const URLBuilder::Profile> profile;
  MessageManager manager;
};

TEST_F(ShareLinkTest, TheSharePartyLinkIsMadeOnceAProfileIsThereAndRetriedEachSecondUntilShortened) {
  std::string url;
  Seconds(2.0f);
  EXPECT_TRUE(links->shrinks.empty()) << "no profile, no link";
  EXPECT_FALSE(manager.TryGetCachedPartyInviteURL(url));
  profile = std::make_shared<URLBuilder::Profile>("acc-7", "be-7", "Nova", "Nova#12345", "", Quillarc::Framework::Services::Tiers::TierType::Base,
                                                  std::vector<Quillarc::Framework::Services::UserProfile::ProfileGame>{}, 0);
  Seconds(1.0f);
  ASSERT_EQ(links->shrinks.size(), 1u);
  EXPECT_EQ(links->shrinks[0].url, "aerorig://aerorig?utm_campaign=shareParty&utm_content=acc-7&utm_user=acc-7");
  EXPECT_EQ(links->shrinks[0].meta.at("og:title"), "Join Nova's Party on Quillarc");
  // Three more seconds pass with the first request unanswered, which would be time for several
  // retries if the pending one did not hold them back.
  Seconds(3.0f);
  EXPECT_EQ(links->shrinks.size(), 1u) << "one shortening in flight";
  // The first answer carries a context this link was not requested with, the second its own; after
  // both, exactly one new request may follow. The std::string wrapper is needed because a bare
  // literal would put a const char* into the std::any.
  links->Answer(false, std::string("friendRequest"));
  links->Answer(false, std::string("shareParty"));
  Seconds(1.0f);
  ASSERT_EQ(links->shrinks.size(), 2u) << "a failure is tried again a second later";
  links->Answer(true, std::string("shareParty"));
  EXPECT_TRUE(manager.TryGetCachedPartyInviteURL(url));
  EXPECT_EQ(url, "https://short/1");
  // With the short link cached, further time must not ask for another.
  Seconds(5.0f);
  EXPECT_EQ(links->shrinks.size(), 2u);
}

TEST_F(ShareLinkTest, LinksOfTheGameBecomeMemosAimedAtTheUserTheyName) {
  struct Case {
    DeepLink::IDeepLinkSystemListener::LinkParameters parameters;
    bool processed;
    MessageSubjects subject;
    std::optional<std::string> target;
  };
  // The target comes from utm_user or friendId. The item link has only utm_content, which names an
  // item, so its memo has no target. An unknown campaign is still queued with its user, but is not
  // reported as processed.
  const std::vector<Case> cases = {
      {{{"utm_campaign", "shareParty"}, {"utm_content", "acc-1"}, {"utm_user", "acc-1"}}, true, MessageSubjects::PARTY_REQUEST, "acc-1"},
      {{{"utm_campaign", "inviteFriend"}, {"friendId", "acc-2"}}, true, MessageSubjects::PARTY_REQUEST, "acc-2"},
      {{{"utm_campaign", "viewItem"}, {"utm_content", "item-9"}}, true, MessageSubjects::ITEM_VIEW, std::nullopt},
      {{{"utm_campaign", "somethingElse"}, {"utm_user", "acc-3"}}, false, MessageSubjects::UNKNOWN, "acc-3"},
  };
  for (const Case& c : cases) {
    DeepLink::DeepLinkProcessedResult result;
    // The queue is never emptied between rows, so each row is measured against the size just
    // before it, and its memo is the one at the back.
    const std::size_t before = manager.QueuedMemos().size();
    manager.ProcessDeepLink("aerorig", "open", c.parameters, result);
    const std::string campaign = c.parameters.at("utm_campaign");
    EXPECT_EQ(result.IsProcessed, c.processed) << campaign;
    ASSERT_EQ(manager.QueuedMemos().size(), before + 1) << "every link of the game waits as a memo";
    const Message& memo = manager.QueuedMemos().back();
    EXPECT_EQ(memo.Subject, c.subject) << campaign;
    EXPECT_EQ(memo.Code, NOTIFICATION_CODE_REQUEST);
    EXPECT_EQ(memo.Content.TargetUserID, c.target) << campaign;
  }
  // A link that names another game is not this game's to act on.
  DeepLink::DeepLinkProcessedResult result;
  // Here gamePromoted is "another" while the manager was set up for "aerorig", so the link leaves
  // no memo at all, unlike an unknown campaign.
  const std::size_t before = manager.QueuedMemos().size();
  manager.ProcessDeepLink("aerorig", "open", {{"utm_campaign", "shareParty"}, {"gamePromoted", "another"}}, result);
  EXPECT_FALSE(result.IsProcessed);
  EXPECT_EQ(manager.QueuedMemos().size(), before);
}

}  // namespace
