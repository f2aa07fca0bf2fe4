// The messaging system on a device's real services against the embedded back-end: a new
// player's welcome posts are listed, counted, read and deleted by age on the live-operations
// service, and direct messages go through the back-end.

#include <gtest/gtest.h>

#include <any>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/FakeServices.hpp"
#include "quillarc/auth/BackendAuthenticationFixture.hpp"
#include "quillarc/challenges/inbox/post/HtmlDocument.hpp"
#include "quillarc/challenges/inbox/post/InboxMessage.hpp"
#include "quillarc/challenges/inbox/system/MessagingSystem.hpp"
#include "quillarc/framework/LogCapture.hpp"
#include "quillarc/services/remoteconfig/RemoteConfigSystem.hpp"
#include "server/store/Crypto.hpp"

namespace QuillarcTests {

namespace {

namespace Messaging = Quillarc::Framework::Systems::Messaging;
using Messaging::IInboxMessage;
using Messaging::MessageListResponse;
using Messaging::MessagingServiceError;
using Messaging::MessagingSystem;

// Runs the messaging system against a back-end and database inside the test process. The fixture
// starts the back-end, registers the systems messaging depends on, initialises messaging last and
// adds this recorder. Frames then drives the provider and the systems until a condition holds, and
// the recorder keeps what the listeners were told. Tests that need old or odd posts change the
// rows through Sql and ask for a new list, since the client sees such a change only when it
// fetches again.
struct InboxHeard final : Messaging::IMessagingSystemListener {
  void OnUnreadCountChanged(int count) override { counts.push_back(count); }
  void OnGetMessageList(const std::any& context, bool success,
                        const std::shared_ptr<const MessageListResponse>& response) override {
    // Every list is kept, with a note of whether the test asked for it, because the system also
    // fetches lists by itself and tests wait for those. Marks and sends from other contexts are
    // dropped.
    lists.push_back({Mine(context), success, response});
  }
  void OnMarkMessageRead(const std::any& context, bool success, const std::string& id) override {
    if (Mine(context)) marks.push_back({success, id});
  }
  void OnDeleteMessage(const std::any&, bool success, const std::vector<std::string>& ids) override {
    deletes.push_back({success, ids});
  }
  void OnDirectMessageSendCompleted(MessagingServiceError error, const std::optional<std::string>& message,
                                    const std::any& context) override {
    if (Mine(context)) sends.push_back({error, message.value_or("")});
  }
  // The type is compared first, so any_cast is not reached for an empty context or one of another
  // type and cannot throw.
  static bool Mine(const std::any& context) {
    return context.type() == typeid(std::string) && std::any_cast<std::string>(context) == "test";
  }
  struct List {
    bool mine;
    bool success;
    std::shared_ptr<const MessageListResponse> response;
  };
  std::vector<int> counts;
  std::vector<List> lists;
  std::vector<std::pair<bool, std::string>> marks;
  std::vector<std::pair<bool, std::vector<std::string>>> deletes;
  std::vector<std::pair<MessagingServiceError, std::string>> sends;
};

namespace Links = Quillarc::Framework::Systems::DeepLink;

// The deep-link system's place; the messaging system needs one to start.
class FakeDeepLinkSystem final : public GameCoreTests::FakeListenedSystem<Links::IDeepLinkSystem, Links::IDeepLinkSystemListener> {
 public:
  FakeDeepLinkSystem() : FakeListenedSystem("DeepLinkSystem", Quillarc::Framework::Systems::SystemType::DeepLink) {}
  std::string LaunchedUrl() const override { return {}; }
  void CallbackReferral(const std::string&) override {}
  std::string CompileAppCampaignDeeplink(const std::string&, const std::string&, const std::string&,
                                         const std::optional<LinkParameters>&) override {
    return {};
  }
  std::string CompileHubDeeplink(const std::string&, const std::string&, const std::optional<LinkParameters>&) override {
    return {};
  }
  // Records the address and opens nothing, so a test can see which links were passed on.
  void OpenUrl(const std::string& url, bool) override { opened.push_back(url); }
  void ShrinkUrl(const std::string&, std::any, std::optional<std::map<std::string, std::string>>) override {}
  void ExpandUrl(const std::string&, std::any) override {}
  std::string GetUrlParam(const std::string&, const std::string&) override { return {}; }
  std::vector<std::string> OwnLinkPrefixes() const override { return {}; }
  void HideSKOverlay() override {}
  std::vector<std::string> opened;
};

class MessagingSystemTest : public BackendAuthenticationTest {
 protected:
  static constexpr const char* kPlayer = "inbox-player-0001";

  // The container factory has to be set before Start, which brings the back-end up.
  // Authentication, remote config and deep links are all in the registry before messaging
  // initialises, since it looks for its needs there.
  void SetUp() override {
    // The player's meta-game systems, among them the live-operations one that holds the inbox.
    adjustBackend = [](Quillarc::Providers::HeroicLabs::HeroicLabsProviderOptions& backendOptions) {
      backendOptions.containerFactory = Quillarc::Providers::HeroicLabs::MakeHiroSystemsContainer;
    };
    Start();
    Store(kPlayer);
    systems.RegisterSystem(system);
    remoteConfig = std::make_shared<Quillarc::Framework::Systems::RemoteConfig::RemoteConfigSystem>();
    ASSERT_TRUE(remoteConfig->Initialise(providers, systems));
    systems.RegisterSystem(remoteConfig);
    systems.RegisterSystem(deepLinks);
    // The system takes its time from the fixture's clock, so a test can move past a delay without
    // waiting for it.
    messaging = std::make_shared<MessagingSystem>([this] { return Now(); });
    ASSERT_TRUE(messaging->Initialise(providers, systems));
    messaging->AddListener(&heard);
  }
  // The pointer is null when set-up stopped early or when a test has already let the system go.
  // The recorder comes off before Shutdown, so nothing raised while stopping reaches it.
  void TearDown() override {
    if (messaging) {
      messaging->RemoveListener(&heard);
      messaging->Shutdown();
    }
    remoteConfig->Shutdown();
  }

  // One round is one frame: the provider takes in replies first and messaging updates last, so it
  // sees what the others did in the same frame. The condition is checked after that. Messaging
  // must exist, as its pointer is used unchecked.
  bool Frames(const std::function<bool()>& done) {
    return PumpPaced([&] {
      backendProvider->Update();
      backendProvider->PostUpdate();
      remoteConfig->Update();
      messaging->Update();
      return done();
    });
  }
  // Signs in and waits for the list the system asks for by itself a second after start-up.
  void SignedInWithPosts() {
    SignedIn(kPlayer);
    // The system must be available before the clock moves. The two seconds then carry it past its
    // one-second delay, and the first list only needs frames to arrive.
    ASSERT_TRUE(Frames([&] { return messaging->Status() == Quillarc::Framework::Systems::SystemStatus::Available; }));
    Advance(std::chrono::seconds(2));
    ASSERT_TRUE(Frames([&] { return !heard.lists.empty(); }));
    ASSERT_TRUE(heard.lists.back().success);
  }
  // Gives the id by which the store keys this player's posts. It needs a signed-in account, since
  // the pointer is not checked.
  std::string UserId() { return system->CurrentActiveAccount()->BackendUserId(); }
  // Runs SQL on the back-end's store for this player's inbox.
  void Sql(const std::string& sql, std::vector<Server::SqlValue> parameters = {}) {
    backend->server->Context().Db().Execute(sql, parameters);
  }
  // Counts rows in the store and not the posts the client holds, so a deletion is shown to have
  // reached the service.
  int ServerPosts() {
    int count = 0;
    backend->server->Context().Db().Query("SELECT COUNT(*) FROM lo_messages WHERE identity = ?", {UserId()},
                                          [&](const Server::Row& row) { count = static_cast<int>(row.Int(0)); });
    return count;
  }
  // Finds posts by title because the tests do not choose their ids. Returns null when no post has
  // that title.
  std::shared_ptr<IInboxMessage> PostTitled(const std::string& title) {
    for (const auto& [id, post] : messaging->Posts())
      if (post->Title() == title) return post;
    return nullptr;
  }

  std::shared_ptr<Quillarc::Framework::Systems::RemoteConfig::RemoteConfigSystem> remoteConfig;
  std::shared_ptr<FakeDeepLinkSystem> deepLinks = std::make_shared<FakeDeepLinkSystem>();
  std::shared_ptr<MessagingSystem> messaging;
  InboxHeard heard;
};

TEST_F(MessagingSystemTest, StartingSetsTheHtmlParserUpBeforeAnyPostIsRead) {
  // Set-up has already initialised the system and nobody has signed in, so no post can have
  // brought the parser up.
  EXPECT_TRUE(Messaging::HtmlDocument::ParserInitialised());
}

TEST_F(MessagingSystemTest, ANewPlayersWelcomePostsAreListedCountedAndRead) {
  SignedInWithPosts();
  const auto& page = heard.lists.back().response;
  ASSERT_TRUE(page);
  // Three posts arrive and two are counted, the featured one being the difference. The count is
  // announced once, as 2.
  ASSERT_EQ(page->Messages.size(), 3u);
  // The featured post is not counted; the others arrive unread.
  EXPECT_EQ(messaging->UnreadCount(), 2);
  EXPECT_EQ(heard.counts, std::vector<int>{2});
  auto welcome = PostTitled("Welcome to Aerorig Racer");
  ASSERT_TRUE(welcome);
  EXPECT_FALSE(welcome->IsRead());
  EXPECT_EQ(welcome->Blocks().size(), 2u) << "a text block and the garage button";

  // Taken before the read is asked for, because the list that follows it comes unasked and must be
  // told apart from earlier ones.
  const std::size_t listsBefore = heard.lists.size();
  messaging->MarkMessageReadAsync(std::string("test"), welcome->Id());
  // One mark-read at a time: the second is refused at once.
  messaging->MarkMessageReadAsync(std::string("test"), "another");
  // No frame has run yet, so the refusal came from within the call. That is why the second request
  // is marks[0] and the first, which had to travel to the service, becomes marks[1].
  ASSERT_EQ(heard.marks.size(), 1u);
  EXPECT_EQ(heard.marks[0], std::make_pair(false, std::string("another")));
  ASSERT_TRUE(Frames([&] { return heard.marks.size() == 2; }));
  EXPECT_EQ(heard.marks[1], std::make_pair(true, welcome->Id()));
  // The read is followed by a fresh list, which brings the read post.
  ASSERT_TRUE(Frames([&] { return heard.lists.size() > listsBefore; }));
  // The list is the system's own and does not carry the test's context.
  EXPECT_FALSE(heard.lists.back().mine);
  EXPECT_EQ(messaging->UnreadCount(), 1);
  // Looked up again, since the list may have brought a new object for the post; the pointer from
  // before could still show the old state.
  EXPECT_TRUE(PostTitled("Welcome to Aerorig Racer")->IsRead());
}

TEST_F(MessagingSystemTest, OldPostsAreDeletedOnTheService) {
  SignedInWithPosts();
  ASSERT_EQ(ServerPosts(), 3);
  // The row times are set relative to the server's present time, so the ages hold whenever the
  // test runs.
  const std::int64_t now = Server::NowSeconds();
  const std::int64_t day = 86400;
  // The tips post asks to go after 30 days; the welcome post was read 8 days ago (the default
  // keeps read posts 7 days); the featured post is old but unread and has no limit of its own.
  Sql("UPDATE lo_messages SET send_time = ? WHERE identity = ? AND title = 'Race tips'", {now - 31 * day, UserId()});
  Sql("UPDATE lo_messages SET read_time = ? WHERE identity = ? AND title LIKE 'Welcome%'", {now - 8 * day, UserId()});
  Sql("UPDATE lo_messages SET send_time = ? WHERE identity = ? AND title = 'Season one'", {now - 400 * day, UserId()});
  messaging->GetMessageListAsync(std::string("test"), 20, true, std::nullopt);
  ASSERT_TRUE(Frames([&] { return !heard.deletes.empty(); }));
  ASSERT_TRUE(heard.deletes[0].first);
  // Tips, 31 days old against a limit of 30, and welcome, read 8 days ago against 7, both go.
  // Season one stays at 400 days, which leaves one of three on the service and in the client.
  EXPECT_EQ(heard.deletes[0].second.size(), 2u);
  EXPECT_EQ(ServerPosts(), 1);
  EXPECT_EQ(messaging->Posts().size(), 1u);
  EXPECT_TRUE(PostTitled("Season one"));
  // Delivered once: a later list brings the deleted posts back no more.
  messaging->GetMessageListAsync(std::string("test"), 20, true, std::nullopt);
  const std::size_t lists = heard.lists.size();
  ASSERT_TRUE(Frames([&] { return heard.lists.size() > lists; }));
  EXPECT_EQ(ServerPosts(), 1);
}

TEST_F(MessagingSystemTest, WithoutADeepLinkSystemItDoesNotStart) {
  // This registry lacks nothing but the deep-link system, so the failure can only be put down to
  // that. The single error entry shows that the reason is given once.
  Quillarc::Framework::Systems::SystemRegistry withoutLinks;
  withoutLinks.RegisterSystem(system);
  withoutLinks.RegisterSystem(remoteConfig);
  QuillarcTests::LogCapture log(Quillarc::Framework::LogLevel::Error);
  MessagingSystem alone([this] { return Now(); });
  EXPECT_FALSE(alone.Initialise(providers, withoutLinks));
  EXPECT_EQ(log.Count("Deep Link System is not available"), 1u);
}

TEST_F(MessagingSystemTest, TimesThatAreNoDateAreNotCountedAndSaidSo) {
  SignedInWithPosts();
  // The smallest time a post can carry, whose age overflowed, and the largest; the tips post
  // is aged by its send time (it asks to go after 30 days), a read post by its read time.
  Sql("UPDATE lo_messages SET send_time = ? WHERE identity = ? AND title = 'Race tips'",
      {std::numeric_limits<std::int64_t>::min(), UserId()});
  Sql("UPDATE lo_messages SET read_time = ? WHERE identity = ? AND title LIKE 'Welcome%'",
      {std::numeric_limits<std::int64_t>::max(), UserId()});
  // Starts after sign-in, so warnings from the first list do not enter the counts.
  QuillarcTests::LogCapture log(Quillarc::Framework::LogLevel::Warning);
  messaging->GetMessageListAsync(std::string("test"), 20, true, std::nullopt);
  const std::size_t lists = heard.lists.size();
  // That nothing was deleted can only be checked at a definite point, so the test waits for the
  // new list to arrive and not for a deletion.
  ASSERT_TRUE(Frames([&] { return heard.lists.size() > lists; }));
  ASSERT_TRUE(heard.lists.back().success);
  EXPECT_TRUE(heard.deletes.empty()) << "an age that cannot be counted deletes nothing";
  EXPECT_EQ(messaging->Posts().size(), 3u);
  // One warning for each of the two posts, and each quotes the stored value, so the lines below
  // can tell the send time from the read time.
  EXPECT_EQ(log.Count("which is no date from the year 1 to 9999"), 2u);
  EXPECT_EQ(log.Count("has a send time of \"-9223372036854775808\""), 1u);
  EXPECT_EQ(log.Count("has a read time of \"9223372036854775807\""), 1u);
}

TEST_F(MessagingSystemTest, PostsOfAListStillComingWhenTheSystemGoesAreMadeWhole) {
  SignedIn(kPlayer);
  ASSERT_TRUE(Frames([&] { return messaging->Status() == Quillarc::Framework::Systems::SystemStatus::Available; }));
  std::shared_ptr<Messaging::IMessagingService> service;
  // Takes the service straight from the first provider that offers one, so the request can outlive
  // the messaging system.
  for (const auto& provider : providers.GetProvidersFor<Messaging::IMessagingService>(false))
    if ((service = provider->GetService<Messaging::IMessagingService>())) break;
  ASSERT_TRUE(service);
  // Asked while the system stands; its posts are made on a pool thread after it has gone.
  auto operation = service->GetMessageListAsync(std::string("late"), 20, true, "");
  ASSERT_TRUE(operation);
  messaging->RemoveListener(&heard);
  messaging->Shutdown();
  // With the pointer empty, TearDown skips the system, which has already been shut down here.
  messaging.reset();
  // Creating the operation does not run it. Starting it only now makes sure that its posts are
  // built after the system has gone.
  operation->Start();
  // Frames cannot be used here, because it would call Update through the empty messaging pointer.
  // The provider alone has to be driven for the reply to arrive.
  ASSERT_TRUE(PumpPaced([&] {
    backendProvider->Update();
    return operation->Status() != Quillarc::Framework::AsyncOperationStatus::InProgress;
  }));
  auto result = operation->Result();
  ASSERT_TRUE(result && result->IsSuccess() && result->Value());
  // Without this flag, a list that lacked the welcome post would skip the block check and still
  // pass.
  bool welcome = false;
  for (const auto& post : result->Value()->Messages)
    if (post->Title() == "Welcome to Aerorig Racer") {
      welcome = true;
      EXPECT_EQ(post->Blocks().size(), 2u) << "cut into its blocks as any other post";
    }
  EXPECT_TRUE(welcome);
}

// With a deep-link system present, an accepted address is handed to its OpenUrl. The script
// address must not get that far, so only one entry is recorded.
TEST_F(MessagingSystemTest, PostLinksGoThroughTheDeepLinks) {
  auto post = Messaging::InboxMessage::Create({}, false);
  messaging->ButtonClickURLOpen(*post, "https://news.test/a");
  messaging->ButtonClickURLOpen(*post, "javascript:void(0)");
  EXPECT_EQ(deepLinks->opened, std::vector<std::string>{"https://news.test/a"});
}

TEST_F(MessagingSystemTest, SignOutDropsThePostsAndTheCount) {
  SignedInWithPosts();
  ASSERT_EQ(messaging->UnreadCount(), 2);
  ASSERT_TRUE(system->SignOut(false, false, &caller));
  ASSERT_TRUE(WaitFor("signout"));
  EXPECT_EQ(messaging->UnreadCount(), 0);
  EXPECT_TRUE(messaging->Posts().empty());
  // Listeners hear the drop to 0 as well, so one that only follows events does not keep showing 2.
  EXPECT_EQ(heard.counts.back(), 0);
}

TEST_F(MessagingSystemTest, AFailedDirectMessageIsReported) {
  SignedIn(kPlayer);
  ASSERT_TRUE(Frames([&] { return messaging->Status() == Quillarc::Framework::Systems::SystemStatus::Available; }));
  // The recorder keeps only sends with the context "test", so the context given here has to come
  // back with the failure for the wait below to end.
  messaging->SendDirectMessage("no-such-player-42", "hello", 7, {{"text", "hi"}}, false, std::string("test"));
  ASSERT_TRUE(Frames([&] { return !heard.sends.empty(); }));
  EXPECT_EQ(heard.sends[0].first, MessagingServiceError::NotFound);
  // The text is the back-end's own explanation, passed along beside the error code.
  EXPECT_EQ(heard.sends[0].second, "Target user does not exist.");
}

}  // namespace

}  // namespace QuillarcTests
