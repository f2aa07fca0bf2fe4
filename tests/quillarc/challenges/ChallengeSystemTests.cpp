// The challenge system over a scripted challenge service and the social systems' fakes: the
// friends snapshot, who is sent a push notice, the attempt gate, failed fetches, the count of
// rewards waiting, and friends' names on the scores.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/core/FakeServices.hpp"
#include "quillarc/auth/ScriptedServices.hpp"
#include "quillarc/challenges/ChallengeSystem.hpp"
#include "quillarc/challenges/HiroChallenge.hpp"
#include "quillarc/framework/TestSupport.hpp"
#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"
#include "quillarc/framework/registries/ServiceWithListenerBase.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"

namespace QuillarcTests {

namespace {

namespace QF = Quillarc::Framework;
namespace FC = Quillarc::Framework::Services::Challenges;
namespace SC = Quillarc::Framework::Systems::Challenges;
namespace Friends = Quillarc::Framework::Systems::Friends;
namespace Presence = Quillarc::Framework::Systems::UserPresence;
using GameCoreTests::FakeAuthenticationSystem;
using GameCoreTests::FakeListenedSystem;
using GameCoreTests::FakeUserProfileSystem;
using Quillarc::Providers::HeroicLabs::Services::Challenges::HiroChallenge;
using nlohmann::json;

// Each alias below pairs one abstract service operation with its own error enum. The results built
// in the tests come either from a value, for success, or from an error and an optional message.
template <typename Base, typename E>
using Op = ScriptedOperation<Base, E>;
using ListOp = Op<FC::ChallengeGetChallengeListOperationCancellable, FC::GetChallengeListError>;
using DefinitionsOp = Op<FC::ChallengeGetDefinitionsOperationCancellable, FC::GetDefinitionsError>;
using RefreshOp = Op<FC::ChallengeRefreshChallengeOperationCancellable, FC::GetChallengeError>;
using CreateOp = Op<FC::ChallengeCreateOperationCancellable, FC::CreateChallengeError>;
using ClaimOp = Op<FC::ChallengeClaimRewardOperationCancellable, FC::ClaimRewardError>;
using InviteOp = Op<FC::ChallengeInviteOperationCancellable, FC::InviteError>;

// Stands in for the back-end: each call is noted down and most hand out an operation that stays
// pending until the test completes it. A test can therefore look at the system while a fetch,
// claim or invitation is still in flight. Listeners is made public so that a test can also
// dispatch service events itself.
class FakeChallengeService final : public FakeServiceBase,
                                   public QF::Services::ServiceWithListenerBase<FC::ChallengeServiceListener>,
                                   public FC::IChallengeService {
 public:
  using QF::Services::ServiceWithListenerBase<FC::ChallengeServiceListener>::Listeners;
  std::string Name() const override { return "FakeChallenges"; }
  QF::Services::ServiceType Type() const override { return QF::Services::ServiceType::Challenges; }

  std::shared_ptr<FC::ChallengeCreateOperationCancellable> CreateAsync(const std::string&, const std::string&,
                                                                      const std::string&, const std::string&, bool,
                                                                      std::int32_t, std::int32_t, std::int64_t, std::int64_t,
                                                                      const std::vector<std::string>& invitees,
                                                                      Metadata) override {
    invited = invitees;
    return Keep(creates, FC::CreateChallengeError::Cancelled);
  }
  std::shared_ptr<FC::ChallengeInviteOperationCancellable> InviteAsync(const std::string&, const std::vector<std::string>&) override {
    return Keep(invites, FC::InviteError::Cancelled);
  }
  // No operation is handed out here, so a score submission cannot be completed from a test. The
  // same goes for setting an end time.
  std::shared_ptr<FC::ChallengeSubmitScoreOperationCancellable> SubmitScoreAsync(const std::string&, std::int64_t,
                                                                                const std::string&) override {
    return nullptr;
  }
  std::shared_ptr<FC::ChallengeDebugSetEndTimeOperationCancellable> DebugSetEndTimeAsync(const std::string&, SC::DateTime) override {
    return nullptr;
  }
  std::shared_ptr<FC::ChallengeClaimRewardOperationCancellable> ClaimRewardAsync(const std::string&) override {
    return Keep(claims, FC::ClaimRewardError::Cancelled);
  }
  std::shared_ptr<FC::ChallengeRefreshChallengeOperationCancellable> RefreshChallengeAsync(const std::string& id) override {
    // The id is noted next to the kept operation, so refreshed[i] names the challenge that
    // refreshes[i] was opened for.
    refreshed.push_back(id);
    return Keep(refreshes, FC::GetChallengeError::Cancelled);
  }
  std::shared_ptr<FC::ChallengeGetChallengeListOperationCancellable> GetChallengeListAsync() override {
    return Keep(lists, FC::GetChallengeListError::Cancelled);
  }
  std::shared_ptr<FC::ChallengeGetDefinitionsOperationCancellable> GetDefinitionsAsync() override {
    return Keep(definitions, FC::GetDefinitionsError::Cancelled);
  }
  void SendPushNotification(const std::string& userId, const std::string& title, const std::string& body,
                            const std::string& subject, const std::string& payload) override {
    pushes.push_back({userId, title, body, subject, payload});
  }

  // T is deduced from the vector, so the operation made is the scripted type, while the caller
  // returns it as the service's abstract one. The enums differ from call to call, which is why the
  // Cancelled value is passed in.
  template <typename T, typename E>
  std::shared_ptr<T> Keep(std::vector<std::shared_ptr<T>>& into, E cancelled) {
    auto operation = std::make_shared<T>(cancelled);
    // The vector and the system share one operation: completing service->claims[0] in a test
    // completes the very object the system is waiting on. The vector keeps the order of the calls.
    into.push_back(operation);
    return operation;
  }

  // An aggregate filled by position in SendPushNotification. Five strings in a row give the
  // compiler nothing to check, so the order here and there must stay the same.
  struct Push {
    std::string userId, title, body, subject, payload;
  };
  std::vector<std::shared_ptr<ListOp>> lists;
  std::vector<std::shared_ptr<DefinitionsOp>> definitions;
  std::vector<std::shared_ptr<RefreshOp>> refreshes;
  std::vector<std::shared_ptr<CreateOp>> creates;
  std::vector<std::shared_ptr<ClaimOp>> claims;
  std::vector<std::shared_ptr<InviteOp>> invites;
  std::vector<std::string> refreshed, invited;
  std::vector<Push> pushes;
};

// Accepts requests for the friends list and leaves them open until the test calls Page. The other
// requests answer false, meaning that nothing was started.
class FakeFriendsSystem final : public FakeListenedSystem<Friends::IFriendsSystem, Friends::IFriendsSystemListener> {
 public:
  FakeFriendsSystem() : FakeListenedSystem("FriendsSystem", QF::Systems::SystemType::Friends) {}
  Friends::FriendsPagePtr GetCachedFriends(Provider) const override { return nullptr; }
  bool GetFriends(std::optional<Friends::FriendListQuery> query, Provider, std::any context) override {
    // The context is kept as it came, because the answer has to carry it back. A request without a
    // query, or with a query that has no cursor, is stored with an empty cursor.
    requests.push_back({query ? query->Cursor : std::nullopt, context});
    return true;
  }
  bool GetIncomingRequests(Provider, std::any) override { return false; }
  bool GetOutgoingRequests(Provider, std::any) override { return false; }
  bool GetBlocked(Provider, std::any) override { return false; }
  bool SendFriendRequest(Friends::FriendId, std::any) override { return false; }
  bool AcceptFriendRequest(Friends::FriendId, std::any) override { return false; }
  bool DeclineFriendRequest(Friends::FriendId, std::any) override { return false; }
  bool RemoveFriend(Friends::FriendId, std::any) override { return false; }
  bool BlockUser(Friends::FriendId, std::any) override { return false; }
  bool UnblockUser(Friends::FriendId, std::any) override { return false; }
  void GetFriendRequestShortUrl(std::shared_ptr<const QF::Services::UserProfile::UserPublicProfile>, std::any,
                                std::optional<Metadata>) override {}

  // Answers the last request with a page of these account ids (back-end ids "backend-<id>").
  void Page(const std::vector<std::string>& ids, std::optional<std::string> next) {
    // There must be a request to answer, as its context is read from the end of the list. An empty
    // `next` marks the last page. Listeners run inside this call, so whatever the system asks for
    // in response is already recorded when Page returns, and the tests check it without running a
    // frame.
    auto page = std::make_shared<Friends::FriendsPage>();
    for (const auto& id : ids) page->Ids.emplace_back(nullptr, id, "backend-" + id);
    page->NextCursor = std::move(next);
    Listeners().Dispatch<&Friends::IFriendsSystemListener::OnGetFriendsCompleted>(
        QF::Services::Friends::FriendsError::None, Friends::Message(), Friends::FriendsPagePtr(page),
        requests.back().context);
  }
  struct Request {
    std::optional<std::string> cursor;
    std::any context;
  };
  std::vector<Request> requests;
};

// Works as the friends fake does: a request for presences is accepted and stored, and is answered
// only when the test calls Answer.
class FakePresenceSystem final
    : public FakeListenedSystem<Presence::IUserPresenceSystem, Presence::IUserPresenceSystemListener> {
 public:
  FakePresenceSystem() : FakeListenedSystem("UserPresenceSystem", QF::Systems::SystemType::UserPresence) {}
  bool GetUserPresences(std::vector<std::string> userIds, bool, std::any context) override {
    requests.push_back({userIds, context});
    return true;
  }
  bool UpdatePresence(Presence::UserPresenceHeartbeatArgs, std::any) override { return false; }
  std::shared_ptr<Presence::UserPresenceCollection> CurrentUserPresence() const override { return nullptr; }

  // Answers the last request: account id -> status (the ids left out have no presence).
  void Answer(const std::map<std::string, QF::Services::UserPresence::UserPresenceStatus>& statuses) {
    // Each id in the map becomes a collection with a single presence entry. An id that was asked
    // for but is missing from the map gets no collection at all, which is a different case from
    // one with an Offline or Unknown status.
    std::vector<std::shared_ptr<Presence::UserPresenceCollection>> collections;
    for (const auto& [id, status] : statuses) {
      auto presence = std::make_shared<QF::Services::UserPresence::UserPresence>();
      presence->UserId = id;
      // The same "backend-" prefix as in the friends fake, so that a friend and a presence for one
      // account agree on the back-end id.
      presence->BackendUserId = "backend-" + id;
      presence->Status = status;
      auto entry = std::make_shared<Presence::UserPresenceEntry>(presence, Presence::DateTimeOffset{}, std::nullopt, "");
      collections.push_back(std::make_shared<Presence::UserPresenceCollection>(
          id, true, std::vector<std::shared_ptr<Presence::UserPresenceEntry>>{entry},
          std::vector<Presence::UserPresenceCollection::ServicePtr>{}));
    }
    Listeners().Dispatch<&Presence::IUserPresenceSystemListener::OnGetUserPresencesCompleted>(
        std::optional(collections), QF::Services::UserPresence::UserPresenceError::None, std::optional<std::string>(),
        requests.back().context);
  }
  struct Request {
    std::vector<std::string> ids;
    std::any context;
  };
  std::vector<Request> requests;
};

// Everything the system told its listeners.
class Heard : public SC::IChallengeSystemListener {
 public:
  void OnChallengeRefreshed(bool success, const std::string& id) override { refreshed.emplace_back(success, id); }
  // Only the id is kept, which is enough to check order and repeats. The challenge must not be
  // null here.
  void OnAttemptChallenge(const SC::ChallengePtr& challenge) override { attempts.push_back(challenge->Id()); }
  void OnChallengeRewardClaimed(bool success, const SC::ChallengePtr&) override { claimed.push_back(success); }
  void OnChallengeInvitesSent(bool success, const SC::ChallengePtr& challenge) override {
    // The pointer itself is kept, not the id, so that a test can check that the system hands back
    // the same object it was given.
    invitesSent.emplace_back(success, challenge);
  }
  std::vector<std::pair<bool, SC::ChallengePtr>> invitesSent;
  std::vector<std::pair<bool, std::string>> refreshed;
  std::vector<std::string> attempts;
  std::vector<bool> claimed;
};

// deviceClock: the device's clock the record's "current_time_sec" is measured against.
SC::ChallengePtr Challenge(const std::string& id, json extra = {}, const SC::UtcClock& deviceClock = nullptr) {
  // A record in the back-end's form, where times and sizes are numbers written as strings. By
  // default it starts at 0 and ends at 2000000000, far ahead, so a challenge counts as running
  // unless a test gives it another end.
  json record{{"id", id}, {"name", "Duel"}, {"start_time_sec", "0"}, {"end_time_sec", "2000000000"}, {"max_size", "8"}};
  // The default `extra` is a JSON null, and update throws on anything but an object, hence the
  // check. Keys in `extra` replace whole top-level values: a given "end_time_sec" takes the place
  // of the default one, and nested objects are not merged.
  if (extra.is_object()) record.update(extra);
  return std::make_shared<HiroChallenge>(record.get<Platform::MetaGame::Challenge>(), deviceClock);
}

// Drops the fraction: a time 1000.9 s after the epoch gives 1000.
std::int64_t Seconds(SC::DateTime time) {
  return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

json Scores(const std::vector<std::string>& backendIds) {
  json scores = json::array();
  // The "raw " prefix makes the record's name differ from the profile's "Racer ..." name, so a
  // test can tell which of the two a score shows.
  for (const auto& id : backendIds) scores.push_back({{"id", id}, {"display_name", "raw " + id}, {"rank", "0"}});
  return scores;
}

// Builds a running challenge system over the fakes for each test and takes it down afterwards.
// Tests drive it by answering the fakes, moving `now` and calling Frame.
class ChallengeSystemTest : public QF::Testing::MainThreadTest {
 protected:
  ChallengeSystemTest() {
    // The service goes into the provider, and the four systems into their registry, before
    // Initialise, since that is where the challenge system is given both registries.
    provider->Add(service);
    providers.RegisterProvider(provider);
    for (auto system : std::vector<std::shared_ptr<QF::Systems::ISystem>>{auth, profiles, presence, friends})
      systems.RegisterSystem(system);
    // An EXPECT, because gtest's ASSERT macros return from the function and cannot be used in a
    // constructor. If this fails, the rest of the constructor still runs.
    EXPECT_TRUE(challenges->Initialise(providers, systems));
    challenges->AddListener(&heard);
    // Lets the work queued while initialising run, so each test starts from a settled system whose
    // first list fetch has already gone out.
    Frame();
  }
  ~ChallengeSystemTest() override {
    // `heard` is declared last and so is destroyed before `challenges`; it has to be off the
    // listener list by then. Taking it off before Shutdown also keeps it from hearing anything the
    // shutdown tells.
    challenges->RemoveListener(&heard);
    challenges->Shutdown();
    // Runs what the shutdown left in the queue while the fakes and the system still exist.
    Frame();
  }
  void Frame() {
    // Queued work can queue more work, so several rounds are run. The rounds before Update deliver
    // completed operations to the system, and those after it deal with what Update itself set off,
    // such as the reaction to a challenge that has just ended.
    for (int i = 0; i < 6; ++i) Queue().Drain();
    challenges->Update();
    for (int i = 0; i < 6; ++i) Queue().Drain();
  }
  // T is deduced from the operation alone, so the value may be anything that converts to its
  // ValueType. Completing does not run a frame; the tests call Frame before they look at what
  // listeners heard.
  template <typename T>
  static void Succeed(const std::shared_ptr<T>& operation, typename T::Result::ValueType value) {
    operation->Complete(std::make_shared<const typename T::Result>(std::move(value)));
  }
  // Signs in "me" with friends a, b and c over two pages, and answers profiles and presences.
  void SignInWithFriends(const std::map<std::string, QF::Services::UserPresence::UserPresenceStatus>& statuses) {
    // Holds the profile answer back, so that the steps of the snapshot can be checked one by one:
    // friends pages, then profiles, then presences.
    profiles->answerAtOnce = false;
    auth->SignIn("me");
    Frame();
    // A failed ASSERT here leaves only this helper, and the calling test goes on with its own
    // checks.
    ASSERT_EQ(friends->requests.size(), 1u);
    // "b" is on both pages on purpose: the pages hold four entries but only three different
    // friends.
    friends->Page({"a", "b"}, "page-2");
    ASSERT_EQ(friends->requests.size(), 2u) << "the next page is asked for";
    EXPECT_EQ(friends->requests.back().cursor, "page-2");
    // No cursor means no further page, and that alone makes the system move on to the profiles,
    // still within this call.
    friends->Page({"b", "c"}, std::nullopt);
    ASSERT_EQ(profiles->requests.size(), 1u);
    auto result = std::make_shared<QF::Services::UserProfile::PublicProfilesResult>();
    // Profiles is an optional list: it has to be created before anything is pushed into it.
    result->Profiles.emplace();
    // One profile is made for each id asked for. The player's own name holds markup, so that a
    // notice built from it shows whether the name was escaped.
    for (const auto& id : profiles->requests[0].userIds)
      result->Profiles->push_back(GameCoreTests::MakeProfile(id, id == "me" ? "<b>Me</b>" : "Racer " + id));
    profiles->AnswerWith(0, result, QF::Services::UserProfile::UserProfileError::None);
    ASSERT_EQ(presence->requests.size(), 1u);
    // The presences are the last part of the snapshot. The frame after them lets the system finish
    // it before the test looks.
    presence->Answer(statuses);
    Frame();
  }

  std::shared_ptr<FakeProvider> provider = std::make_shared<FakeProvider>("Backend");
  std::shared_ptr<FakeChallengeService> service = std::make_shared<FakeChallengeService>();
  std::shared_ptr<FakeAuthenticationSystem> auth = std::make_shared<FakeAuthenticationSystem>();
  std::shared_ptr<FakeUserProfileSystem> profiles = std::make_shared<FakeUserProfileSystem>();
  std::shared_ptr<FakePresenceSystem> presence = std::make_shared<FakePresenceSystem>();
  std::shared_ptr<FakeFriendsSystem> friends = std::make_shared<FakeFriendsSystem>();
  QF::Services::ServiceProviderRegistry providers;
  QF::Systems::SystemRegistry systems;
  // The system's clock. It moves only when a test adds to it, so the passing of an end time does
  // not depend on how long the test takes.
  SC::DateTime now = SC::UtcNow();
  // The clock is read through the fixture at each call, so a change to `now` counts from the next
  // Frame on. `now` is declared above the system and therefore already has its value when the
  // system is built.
  std::shared_ptr<Quillarc::Systems::Challenges::ChallengeSystem> challenges =
      std::make_shared<Quillarc::Systems::Challenges::ChallengeSystem>([this] { return now; });
  Heard heard;
};

}  // namespace

TEST_F(ChallengeSystemTest, TheSnapshotReadsEveryFriendsPageOnceEachAndThenFetchesTheChallenges) {
  using Status = QF::Services::UserPresence::UserPresenceStatus;
  // "b" and "c" are left without a presence; they must still be among the friends that the
  // finished snapshot gives.
  SignInWithFriends({{"me", Status::Online}, {"a", Status::Online}});
  EXPECT_EQ(profiles->requests[0].userIds, (std::vector<std::string>{"me", "a", "b", "c"}))
      << "a friend on two pages is asked about once";
  // Presences are asked for the same ids in the same order, the player's included.
  EXPECT_EQ(presence->requests[0].ids, profiles->requests[0].userIds);
  EXPECT_TRUE(challenges->IsUsersDataFetched());
  // The player is in both requests but is not a friend, so "backend-me" must not be here.
  EXPECT_EQ(challenges->GetFriendBackendUserIds(),
            (std::vector<std::string>{"backend-a", "backend-b", "backend-c"}));
  EXPECT_EQ(service->lists.size(), 2u) << "one as the service came up, one at the sign-in; the snapshot adds none";
  ASSERT_NE(challenges->GetUserProfileByBackendId("backend-a"), nullptr);
  EXPECT_EQ(challenges->GetUserProfileByBackendId("backend-a")->InternalDisplayName(), "Racer a");
}

TEST_F(ChallengeSystemTest, PushNoticesGoOnlyToParticipantsWhoAreNotOnlineWithTheNamesEscaped) {
  using Status = QF::Services::UserPresence::UserPresenceStatus;
  // One status of each kind that matters for the choice. "backend-x", invited below, is not a
  // friend and so has neither profile nor presence.
  SignInWithFriends({{"me", Status::Offline}, {"a", Status::Online}, {"b", Status::Away}, {"c", Status::Unknown}});
  auto definition = std::make_shared<SC::ChallengeDefinition>();
  definition->SetId("weekly");
  challenges->CreateChallengeAsync(definition, 3, 8, 3600, {"backend-a", "backend-b", "backend-c", "backend-x"});
  ASSERT_EQ(service->creates.size(), 1u);
  // The notices go out once the created challenge has come back. Its scores name the five
  // participants, the player among them, and its name holds markup of its own.
  Succeed(service->creates[0],
          Challenge("c1", {{"name", "Duel<script>"},
                           {"scores", Scores({"backend-me", "backend-a", "backend-b", "backend-c", "backend-x"})}}));
  Frame();
  std::vector<std::string> told;
  for (const auto& push : service->pushes) told.push_back(push.userId);
  // Traced through the five: the player is skipped, a is Online, b is Away and is told, c is
  // Unknown, and x has no presence and is told. The order is that of the scores.
  EXPECT_EQ(told, (std::vector<std::string>{"backend-b", "backend-x"}))
      << "away and unknown-to-the-snapshot are offline; online, unknown status and the player are not";
  ASSERT_FALSE(service->pushes.empty());
  // Both inserted names are escaped, the player's from the profile and the challenge's from the
  // record, while the sentence around them is left as it is.
  EXPECT_EQ(service->pushes[0].body, "&lt;b&gt;Me&lt;/b&gt; has challenged you to Duel&lt;script&gt;");
  EXPECT_EQ(service->pushes[0].subject, "challenge_invite");
  EXPECT_EQ(service->pushes[0].payload, R"({"ChallengeInstanceId":"c1"})");
  // The friends show under their profile's name, the others under the record's.
  auto cached = challenges->GetChallenge("c1");
  // The created challenge must also have gone into the cache, and it is the cached one whose
  // scores carry the friends' profile names.
  ASSERT_NE(cached, nullptr);
  EXPECT_EQ(cached->GetScore("backend-a")->UserName(), "Racer a");
  EXPECT_EQ(cached->GetScore("backend-x")->UserName(), "raw backend-x");
}

TEST_F(ChallengeSystemTest, AnAttemptAskedForWaitsForTheGameWhetherOrNotTheChallengeWasCached) {
  // Stands for an attempt asked for from outside the game, by a notice that carries only the
  // challenge's id.
  service->Listeners().Dispatch<&FC::ChallengeServiceListener::OnExternalTriggerChallengeAttempt>(
      std::make_shared<SC::ChallengeNotificationAttemptChallenge>("c7"));
  Frame();
  ASSERT_EQ(service->refreshed, std::vector<std::string>{"c7"}) << "an unknown challenge is fetched";
  // The fetch brings the challenge into the cache, yet the attempt has to go on waiting: being
  // cached and being ready are separate conditions.
  Succeed(service->refreshes[0], Challenge("c7"));
  Frame();
  EXPECT_TRUE(heard.attempts.empty()) << "the game has not said it can play";
  // The waiting attempt is told inside this call; there is no Frame before the check.
  challenges->SetReadyToAttemptChallenges();
  EXPECT_EQ(heard.attempts, std::vector<std::string>{"c7"});
  // Now both conditions hold, so the same request goes through without another call to
  // SetReadyToAttemptChallenges.
  service->Listeners().Dispatch<&FC::ChallengeServiceListener::OnExternalTriggerChallengeAttempt>(
      std::make_shared<SC::ChallengeNotificationAttemptChallenge>("c7"));
  Frame();
  EXPECT_EQ(heard.attempts, (std::vector<std::string>{"c7", "c7"})) << "a cached one, once ready, plays at once";
}

TEST_F(ChallengeSystemTest, AFailedFetchNamesItsChallenge) {
  challenges->RefreshChallengeAsync("c9");
  ASSERT_EQ(service->refreshes.size(), 1u);
  // The result holds an error and a message but no challenge, so the id told to the listeners has
  // to come from the request.
  service->refreshes[0]->Complete(
      std::make_shared<const RefreshOp::Result>(FC::GetChallengeError::Error, std::optional<std::string>("down")));
  Frame();
  ASSERT_FALSE(heard.refreshed.empty());
  // The last entry is checked because it is the one that follows this failure.
  EXPECT_EQ(heard.refreshed.back(), std::make_pair(false, std::string("c9")));
}

TEST_F(ChallengeSystemTest, TheUnclaimedCountFollowsEndsAndClaims) {
  // One tier for rank 1 alone, with a guaranteed reward of at least 5 Gold. json::array keeps the
  // outer list an array; the inner pairs turn into objects because each starts with a string.
  json tiers = json::array({{{"rank_min", "1"}, {"rank_max", "1"},
                             {"available_rewards", {{"guaranteed", {{"currencies", {{"Gold", {{"count", {{"min", "5"}}}}}}}}}}}}});
  // `now` is cut to whole seconds before the 10 are added, so the end lies between 9 and 10
  // seconds ahead, and the 11 seconds added later are sure to pass it.
  const std::int64_t end = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count() + 10;
  auth->SignIn("me");
  Frame();
  challenges->RefreshChallengeListAsync();
  // back() is the newest fetch; the ones from the start-up and the sign-in stay unanswered. The
  // record already says "can_claim", so the zero count below shows that the flag is not enough
  // while the challenge runs.
  Succeed(service->lists.back(), FC::ChallengeList(std::make_shared<std::vector<SC::ChallengePtr>>(std::vector<SC::ChallengePtr>{
                                     Challenge("won", {{"end_time_sec", std::to_string(end)}, {"can_claim", true},
                                                       {"reward_tiers", tiers}})})));
  Frame();
  EXPECT_EQ(challenges->UnclaimedRewardCount().Value(), 0) << "still running";
  now += std::chrono::seconds(11);
  // Taken before the frame in which Update notices the end, so that exactly one extra fetch can be
  // counted.
  const std::size_t listsBefore = service->lists.size();
  Frame();
  // The list fetched again is never answered in this test, so the count rises from the clock
  // alone, using the record already cached.
  EXPECT_EQ(challenges->UnclaimedRewardCount().Value(), 1) << "its end passed with a reward waiting";
  EXPECT_EQ(service->lists.size(), listsBefore + 1) << "an end fetches the list again";
  challenges->ClaimRewardAsync(challenges->GetChallenge("won"));
  ASSERT_EQ(service->claims.size(), 1u);
  // The answer to the claim is the same challenge without "can_claim". This record is what brings
  // the count back to 0.
  Succeed(service->claims[0], Challenge("won", {{"end_time_sec", std::to_string(end)}, {"reward_tiers", tiers}}));
  Frame();
  EXPECT_EQ(heard.claimed, std::vector<bool>{true});
  EXPECT_EQ(challenges->UnclaimedRewardCount().Value(), 0) << "claimed";
}

TEST_F(ChallengeSystemTest, AFriendMadeOrLostWhileSignedInIsInTheNextSnapshot) {
  using Status = QF::Services::UserPresence::UserPresenceStatus;
  // A full snapshot is taken first, so that the flag checked below has something to fall back
  // from.
  SignInWithFriends({{"me", Status::Online}});
  ASSERT_TRUE(challenges->IsUsersDataFetched());
  const std::size_t asked = friends->requests.size();
  // The new request must appear within the dispatch, as no Frame comes before the check.
  friends->Listeners().Dispatch<&Friends::IFriendsSystemListener::OnFriendRequestAccepted>(
      Friends::FriendId(nullptr, "d", std::string("backend-d")), Friends::FriendId::DateTimeOffset{});
  ASSERT_EQ(friends->requests.size(), asked + 1) << "the friends are asked again";
  // The old snapshot no longer counts as fetched, and does not until friends, profiles and
  // presences have all been answered again.
  EXPECT_FALSE(challenges->IsUsersDataFetched());
  // All four friends fit on one page this time, so the profiles are asked for straight away.
  friends->Page({"a", "b", "c", "d"}, std::nullopt);
  profiles->AnswerLast();
  presence->Answer({{"d", Status::Online}});
  Frame();
  ASSERT_TRUE(challenges->IsUsersDataFetched());
  EXPECT_EQ(challenges->GetFriendBackendUserIds(),
            (std::vector<std::string>{"backend-a", "backend-b", "backend-c", "backend-d"}));
  ASSERT_NE(challenges->GetUserProfileByBackendId("backend-d"), nullptr);

  // A refused removal changes nothing; a done one is taken again.
  const std::size_t before = friends->requests.size();
  // This event reports how the player's own request to remove "a" ended. It carries an error, so
  // "a" is still a friend and no new snapshot is due.
  friends->Listeners().Dispatch<&Friends::IFriendsSystemListener::OnRemoveFriendCompleted>(
      Friends::FriendId("a"), QF::Services::Friends::FriendsError::Unknown, Friends::Message(), std::any());
  EXPECT_EQ(friends->requests.size(), before);
  friends->Listeners().Dispatch<&Friends::IFriendsSystemListener::OnFriendRemoved>(Friends::FriendId("a"),
                                                                                   Friends::FriendId::DateTimeOffset{});
  // Exactly one more request, counted from before the refused removal, so neither event may have
  // caused a second one.
  EXPECT_EQ(friends->requests.size(), before + 1);
}

TEST_F(ChallengeSystemTest, ChallengesEndOnTheBackEndsClockNotTheDevices) {
  // The device's clock runs a second ahead of the back-end's: the challenge's end, ten
  // seconds away on the back-end, comes at `now` + 10 s on the device's clock.
  now = std::chrono::floor<std::chrono::seconds>(now);
  // `now` is on a whole second D here, so the two clocks differ by exactly one second: the
  // back-end reads D - 1.
  const std::int64_t backendNow = Seconds(now) - 1;
  // The end is D + 9 as the back-end writes it. Compared with the device's clock as it stands, it
  // would come a second too early.
  const std::int64_t end = backendNow + 10;
  auth->SignIn("me");
  Frame();
  challenges->RefreshChallengeListAsync();
  // The record carries the back-end's time and is built with the device's clock before `now`
  // moves. Together they give the one second between the clocks.
  Succeed(service->lists.back(),
          FC::ChallengeList(std::make_shared<std::vector<SC::ChallengePtr>>(std::vector<SC::ChallengePtr>{Challenge(
              "duel", {{"end_time_sec", std::to_string(end)}, {"current_time_sec", std::to_string(backendNow)}},
              [this] { return now; })})));
  Frame();
  const std::size_t lists = service->lists.size();

  // The device reads D + 9.5, past the written end of D + 9, while the back-end is at D + 8.5.
  now += std::chrono::milliseconds(9500);  // the device reads past the end, the back-end not yet
  Frame();
  EXPECT_EQ(service->lists.size(), lists) << "no end-of-challenge refresh before the back-end's end";
  EXPECT_EQ(challenges->GetActiveChallenges().size(), 1u);
  EXPECT_TRUE(challenges->GetExpiredChallenges().empty());

  // The device reads D + 10.5 and the back-end D + 9.5, so the end has now passed on both.
  now += std::chrono::seconds(1);  // past the end on the back-end too
  Frame();
  EXPECT_EQ(service->lists.size(), lists + 1) << "the refresh that brings the final ranks";
  EXPECT_TRUE(challenges->GetActiveChallenges().empty());
}

TEST_F(ChallengeSystemTest, AFailedInvitationNamesTheChallengeItWasFor) {
  auth->SignIn("me");
  Frame();
  // This challenge comes from no list or fetch of the fake service, so the system knows it only
  // through the pointer passed to InviteAsync.
  SC::ChallengePtr running = Challenge("run");
  challenges->InviteAsync(running, {"backend-a"});
  ASSERT_EQ(service->invites.size(), 1u);
  service->invites[0]->Complete(
      std::make_shared<const InviteOp::Result>(FC::InviteError::Error, std::optional<std::string>("full")));
  Frame();
  ASSERT_EQ(heard.invitesSent.size(), 1u);
  EXPECT_FALSE(heard.invitesSent[0].first);
  // Comparing shared pointers compares addresses: another object with the id "run" would fail
  // here.
  EXPECT_EQ(heard.invitesSent[0].second, running) << "the very challenge its caller holds, so the caller can end its wait";
}

}  // namespace QuillarcTests
