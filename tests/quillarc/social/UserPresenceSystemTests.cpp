// The presence system over scripted presence services: which service decides, what a query
// hands back, and what becomes of live collections, own presence and queued heartbeats when
// the account changes or the system goes.

#include <gtest/gtest.h>

#include <any>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "quillarc/framework/TestSupport.hpp"
#include "quillarc/framework/registries/ServiceProviderBase.hpp"
#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"
#include "quillarc/framework/registries/ServiceWithListenerBase.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"
#include "quillarc/social/presence/UserPresenceSystem.hpp"

namespace {

namespace QF = Quillarc::Framework;
namespace Auth = QF::Systems::Authentication;
using namespace QF::Services::UserPresence;
using QF::Services::ServiceStatus;
using QF::Systems::UserPresence::IUserPresenceSystemListener;
using QF::Systems::UserPresence::UserPresenceCollection;
using Quillarc::Systems::UserPresence::UserPresenceSystem;

// An operation that completes with the result it was made with.
template <typename Base>
class Answered final : public Base {
 public:
  // The result is fixed when the operation is made, so what it will answer does not change if the
  // test alters the service before the operation is run.
  explicit Answered(typename Base::ResultPtr result) : m_result(std::move(result)) {}

 protected:
  QF::Task<typename Base::ResultPtr> ExecuteAsync() override { co_return m_result; }
  // Not expected to run, since ExecuteAsync merely returns the stored result, but the operation
  // type asks for an answer in case of an exception.
  typename Base::ResultPtr CreateResultOnException(std::exception_ptr) override {
    return std::make_shared<const typename Base::ResultType>(UserPresenceError::Unknown, "thrown");
  }

 private:
  typename Base::ResultPtr m_result;
};

template <typename Base>
std::shared_ptr<Base> Ok() {
  // A result made without arguments stands for success: an update answered this way is reported
  // with the error None. The operation is started here, so the caller receives one that is already
  // under way.
  auto op = std::make_shared<Answered<Base>>(std::make_shared<const typename Base::ResultType>());
  op->Start();
  return op;
}
template <typename Base>
std::shared_ptr<Base> Failed(UserPresenceError error, std::string message) {
  // The same with an error and its message, so a failure arrives as a result and not as an
  // exception.
  auto op = std::make_shared<Answered<Base>>(std::make_shared<const typename Base::ResultType>(error, message));
  op->Start();
  return op;
}

class ScriptedPresenceService final : public QF::Services::ServiceWithListenerBase<IUserPresenceServiceListener>,
                                      public IUserPresenceService {
 public:
  explicit ScriptedPresenceService(std::string name) : m_name(std::move(name)) {}
  std::string Name() const override { return m_name; }
  QF::Services::ServiceType Type() const override { return QF::Services::ServiceType::UserPresence; }
  ServiceStatus Status() const override { return status; }
  QF::Services::IServiceProvider* Provider() const override { return provider; }
  bool Initialise() override { return true; }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  // The ids are recorded before answering, one list per call, so tests can check both how often
  // the service was called and for whom.
  std::shared_ptr<UserPresenceSubscribeOperation> Subscribe(std::vector<std::string> ids) override {
    subscribed.push_back(ids);
    return Ok<UserPresenceSubscribeOperation>();
  }
  std::shared_ptr<UserPresenceUnsubscribeOperation> Unsubscribe(std::vector<std::string> ids) override {
    unsubscribed.push_back(ids);
    return Ok<UserPresenceUnsubscribeOperation>();
  }
  // Ids listed as unknown go into NotFound, the others get an Online snapshot, and the whole still
  // counts as a success. With "ghost" unknown, asking for "a" and "ghost" gives one snapshot and
  // one missing id. Whether that fails the query is left to the system under test.
  std::shared_ptr<UserPresenceGetSnapshotsOperation> GetSnapshots(std::vector<std::string> ids) override {
    asked.push_back(ids);
    // The call has already been recorded at this point, so a failing service still shows that it
    // was asked.
    if (failSnapshots) return Failed<UserPresenceGetSnapshotsOperation>(UserPresenceError::Unavailable, "down");
    auto result = std::make_shared<UserPresenceSnapshotsResult>();
    for (const auto& id : ids) {
      if (unknown.count(id)) {
        result->NotFound.push_back(id);
        continue;
      }
      result->Snapshots.push_back(Presence(id, UserPresenceStatus::Online));
    }
    auto op = std::make_shared<Answered<UserPresenceGetSnapshotsOperation>>(
        std::make_shared<const UserPresenceGetSnapshotsOperation::ResultType>(
            std::shared_ptr<const UserPresenceSnapshotsResult>(result)));
    op->Start();
    return op;
  }
  std::shared_ptr<UserPresenceSendHeartbeatOperation> SendHeartbeat(UserPresenceHeartbeatArgs args) override {
    heartbeats.push_back(args);
    return Ok<UserPresenceSendHeartbeatOperation>();
  }

  // Carries the provider along, by which the tests tell the services' entries apart.
  std::shared_ptr<const UserPresence> Presence(const std::string& id, UserPresenceStatus state) const {
    auto presence = std::make_shared<UserPresence>();
    presence->Provider = provider;
    presence->UserId = id;
    presence->Status = state;
    return presence;
  }
  // Reaches whoever is registered as a listener, without asking whether the id was ever
  // subscribed. A collection stays unchanged only if it has left the listeners or ignores the id.
  void Push(const std::string& id, UserPresenceStatus state) {
    Listeners().Dispatch<&IUserPresenceServiceListener::OnPresenceUpdate>(Presence(id, state));
  }
  // Live collections register themselves one by one, so two of them for the same player count as
  // two.
  int ListenerCount() const { return Listeners().ListenerCount(); }

  // Tests change this in mid-run to let the service go away and come back. The system is not
  // notified and has to ask.
  ServiceStatus status = ServiceStatus::Available;
  // Does not own the provider, which holds this service in turn. Set by NamedProvider::Add.
  QF::Services::IServiceProvider* provider = nullptr;
  bool failSnapshots = false;
  std::set<std::string> unknown;
  std::vector<std::vector<std::string>> asked, subscribed, unsubscribed;
  std::vector<UserPresenceHeartbeatArgs> heartbeats;

 private:
  std::string m_name;
};

class NamedProvider final : public QF::Services::ServiceProviderBase {
 public:
  explicit NamedProvider(std::string name) : m_name(std::move(name)) {}
  std::string Name() const override { return m_name; }
  // The back pointer is set before the service is registered, so it is in place for whoever finds
  // the service through the provider.
  void Add(const std::shared_ptr<ScriptedPresenceService>& service) {
    service->provider = this;
    RegisterService(service);
  }

 private:
  std::string m_name;
};

// Only the state, the account and the listeners matter here. The account actions refuse with
// false, since the tests change accounts through Become.
class TestAuthentication final : public QF::Systems::SystemWithListenerBase<Auth::IAuthenticationSystemListener>,
                                 public Auth::IAuthenticationSystem {
 public:
  std::string Name() const override { return "AuthenticationSystem"; }
  QF::Systems::SystemType Type() const override { return QF::Systems::SystemType::Authentication; }
  QF::Systems::SystemStatus Status() const override { return QF::Systems::SystemStatus::Available; }
  bool Initialise(QF::Services::ServiceProviderRegistry&, QF::Systems::SystemRegistry&) override { return true; }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}
  Auth::AuthenticationState CurrentState() const override { return state; }
  std::shared_ptr<const Auth::AccountView> CurrentActiveAccount() const override { return account; }
  std::optional<std::vector<Auth::AccountRecord>> GetStoredAccounts() override { return std::nullopt; }
  std::optional<Auth::AccountRecord> GetStoredActiveAccount() override { return std::nullopt; }
  bool StartOrResume(Auth::OperationContext) override { return false; }
  bool CreateGuestAccount(Auth::OperationContext) override { return false; }
  bool SignIn(const std::string&, const std::set<Auth::AuthenticationError>&, Auth::OperationContext) override {
    return false;
  }
  bool SendEmailCode(const std::string&, Auth::AuthVerificationType, bool, Auth::OperationContext) override {
    return false;
  }
  bool VerifyEmailCode(const std::string&, const std::string&, Auth::AuthVerificationType,
                       Auth::OperationContext) override {
    return false;
  }
  bool CheckEmailInUse(const std::string&, Auth::OperationContext) override { return false; }
  bool SignOut(bool, bool, Auth::OperationContext) override { return false; }
  bool Delete(bool, Auth::OperationContext) override { return false; }
  void CancelCurrentOperations() override {}

  // State and account are both set before the listeners hear of it, so one that asks back sees the
  // new values. "me" becomes an account with the back-end id "backend-me", and no id means no
  // account. While signing out the tests still pass the id, because the account leaves only with
  // the next state.
  void Become(Auth::AuthenticationState next, std::optional<std::string> id) {
    state = next;
    account = id ? std::make_shared<const Auth::AccountView>(*id, "backend-" + *id) : nullptr;
    Listeners().Dispatch<&Auth::IAuthenticationSystemListener::OnStateChanged>(next, account);
  }

  // Written directly, this changes what the system reads without telling it, which one test uses
  // to avoid the sign-in steps.
  Auth::AuthenticationState state = Auth::AuthenticationState::UnAuthenticated;
  std::shared_ptr<const Auth::AccountView> account;
};

// Records every answer in order, including those to queries the system makes for itself. Tests
// tell them apart by context or position.
struct Heard final : IUserPresenceSystemListener {
  void OnGetUserPresencesCompleted(std::optional<std::vector<std::shared_ptr<UserPresenceCollection>>> collections,
                                   UserPresenceError error, std::optional<std::string> message,
                                   std::any context) override {
    // A missing message is stored as an empty one, so the two cannot be told apart here.
    queries.push_back({std::move(collections), error, message.value_or(""), context});
  }
  void OnUpdatePresenceCompleted(UserPresenceError error, std::optional<std::string> message, std::any) override {
    updates.push_back({error, message.value_or("")});
  }
  struct Query {
    std::optional<std::vector<std::shared_ptr<UserPresenceCollection>>> collections;
    UserPresenceError error;
    std::string message;
    std::any context;
  };
  // These records own their collections. A test that wants a collection to die has to clear them
  // as well as its own pointer.
  std::vector<Query> queries;
  std::vector<std::pair<UserPresenceError, std::string>> updates;
};

class UserPresenceSystemTest : public QF::Testing::MainThreadTest {
 protected:
  // Both services are in place before Initialise, which is given the registries. It is checked
  // with EXPECT because the ASSERT macros return from the function and cannot be used in a
  // constructor.
  UserPresenceSystemTest() {
    backend->Add(primary);
    chat->Add(secondary);
    providers.RegisterProvider(backend);
    providers.RegisterProvider(chat);
    systems.RegisterSystem(auth);
    Quillarc::Systems::UserPresence::UserPresenceSystemSettings settings;
    // A callback in place of a fixed name. Its value turns up later as the ActiveGame of the
    // sign-in heartbeat.
    settings.gameName = [] { return std::string("aerorig"); };
    system = std::make_shared<UserPresenceSystem>(nullptr, settings);
    EXPECT_TRUE(system->Initialise(providers, systems));
    system->AddListener(&heard);
  }
  // The listener is a member declared after the system and so destroyed before it, which is why it
  // is taken off first. The last drain lets queued work end while the members still exist.
  ~UserPresenceSystemTest() override {
    system->RemoveListener(&heard);
    system->Shutdown();
    Queue().Drain();
  }
  // PostUpdate lets the system take its next step and Drain runs what that step queued. Several
  // rounds are needed because one completion can start further work.
  void Frames(int count = 5) {
    for (int i = 0; i < count; ++i) {
      system->PostUpdate();
      Queue().Drain();
    }
  }
  // Returns whether the query was accepted. The frames have run by then, so the answer, if there
  // is one, is the last in heard.queries. The string context sets it apart from the system's own
  // query.
  bool Query(std::vector<std::string> ids, bool live) {
    bool started = system->GetUserPresences(std::move(ids), live, std::any(std::string("caller")));
    Frames();
    return started;
  }

  std::shared_ptr<ScriptedPresenceService> primary = std::make_shared<ScriptedPresenceService>("NakamaUserPresenceService");
  std::shared_ptr<ScriptedPresenceService> secondary = std::make_shared<ScriptedPresenceService>("ChatPresence");
  std::shared_ptr<NamedProvider> backend = std::make_shared<NamedProvider>("HeroicLabs");
  std::shared_ptr<NamedProvider> chat = std::make_shared<NamedProvider>("Discord");
  QF::Services::ServiceProviderRegistry providers;
  QF::Systems::SystemRegistry systems;
  std::shared_ptr<TestAuthentication> auth = std::make_shared<TestAuthentication>();
  std::shared_ptr<UserPresenceSystem> system;
  Heard heard;
};

TEST_F(UserPresenceSystemTest, AQueryMergesEveryServicePrimaryFirstAndFailsWhenThePrimaryDoes) {
  ASSERT_TRUE(Query({"a", "b"}, false));
  ASSERT_EQ(heard.queries.size(), 1u);
  ASSERT_TRUE(heard.queries[0].collections);
  ASSERT_EQ(heard.queries[0].collections->size(), 2u);
  const auto& first = heard.queries[0].collections->front();
  EXPECT_EQ(first->UserId(), "a");
  // Two users asked of two services give two collections with two entries each. The users keep the
  // order of the query and the primary's entry comes first.
  ASSERT_EQ(first->Entries().size(), 2u);
  EXPECT_EQ(first->Entries()[0]->Presence().Value()->Provider, backend.get());
  EXPECT_EQ(first->Entries()[1]->Presence().Value()->Provider, chat.get());
  EXPECT_EQ(std::any_cast<std::string>(heard.queries[0].context), "caller");

  // One user the back-end does not know fails the whole query.
  primary->unknown.insert("ghost");
  ASSERT_TRUE(Query({"a", "ghost"}, false));
  ASSERT_EQ(heard.queries.size(), 2u);
  EXPECT_FALSE(heard.queries[1].collections);
  EXPECT_EQ(heard.queries[1].error, UserPresenceError::NotFound);
  EXPECT_EQ(heard.queries[1].message, "Primary Service failed to find all requested users");

  // A failing secondary only loses its entries.
  secondary->failSnapshots = true;
  // "a" is still returned, now with the primary's entry alone, and the failure of the other
  // service is not reported as an error.
  ASSERT_TRUE(Query({"a"}, false));
  ASSERT_TRUE(heard.queries[2].collections);
  EXPECT_EQ(heard.queries[2].collections->front()->Entries().size(), 1u);

  primary->failSnapshots = true;
  ASSERT_TRUE(Query({"a"}, false));
  // The primary's own error and message come through unchanged.
  EXPECT_EQ(heard.queries[3].error, UserPresenceError::Unavailable);
  EXPECT_EQ(heard.queries[3].message, "down");

  primary->status = ServiceStatus::Unavailable;
  // Refused on the spot: the caller gets false and the listeners hear nothing, so the count stays
  // at the four queries made above.
  EXPECT_FALSE(system->GetUserPresences({"a"}, false, {}));
  EXPECT_FALSE(system->UpdatePresence({}, {}));
  Frames();
  EXPECT_EQ(heard.queries.size(), 4u);
}

TEST_F(UserPresenceSystemTest, LiveCollectionsFollowPushesAndTheOwnPresenceIsAlwaysLive) {
  // Set without Become, so the system is not told of a sign-in and sends no query or heartbeat of
  // its own. The query below is then the first to bring the own presence.
  auth->state = Auth::AuthenticationState::Authenticated;
  auth->account = std::make_shared<const Auth::AccountView>("me", "backend-me");
  ASSERT_TRUE(Query({"me", "friend"}, false));
  ASSERT_TRUE(heard.queries.back().collections);
  auto collections = *heard.queries.back().collections;
  // The very same object is handed out and kept as the own presence, not a copy.
  ASSERT_EQ(system->CurrentUserPresence(), collections[0]);
  // The query did not ask for live updates. The own collection is live all the same, the friend's
  // is not, and so one subscription goes out, for "me" alone.
  EXPECT_TRUE(collections[0]->IsLiveUpdatesEnabled());
  EXPECT_FALSE(collections[1]->IsLiveUpdatesEnabled());
  ASSERT_EQ(primary->subscribed.size(), 1u);
  EXPECT_EQ(primary->subscribed[0], std::vector<std::string>{"me"});

  // The push comes from the primary, so the first entry changes to Busy and the secondary's keeps
  // the Online of its snapshot.
  primary->Push("me", UserPresenceStatus::Busy);
  Queue().Drain();
  EXPECT_EQ(collections[0]->Entries()[0]->Presence().Value()->Status, UserPresenceStatus::Busy);
  EXPECT_EQ(collections[0]->Entries()[1]->Presence().Value()->Status, UserPresenceStatus::Online);
}

TEST_F(UserPresenceSystemTest, ACollectionLetGoLeavesTheListenersAndItsPlayerIsUnsubscribedOnce) {
  ASSERT_TRUE(Query({"friend"}, true));
  auto first = heard.queries.back().collections->front();
  // The second query makes a collection of its own instead of sharing the first, so the same
  // player has two listeners at the service.
  ASSERT_TRUE(Query({"friend"}, true));
  auto second = heard.queries.back().collections->front();
  EXPECT_EQ(primary->ListenerCount(), 2);

  // The recorded queries hold both collections as well, so they have to be cleared too. The second
  // one lives on through the local pointer. The frames after that let the system notice what has
  // gone.
  first.reset();
  heard.queries.clear();
  Frames();
  EXPECT_EQ(primary->ListenerCount(), 1);
  EXPECT_TRUE(primary->unsubscribed.empty()) << "another collection still follows the player";

  second.reset();
  Frames();
  EXPECT_EQ(primary->ListenerCount(), 0);
  // With the last follower gone one unsubscribe goes to each service, although the player was
  // queried live twice.
  ASSERT_EQ(primary->unsubscribed.size(), 1u);
  EXPECT_EQ(primary->unsubscribed[0], std::vector<std::string>{"friend"});
  EXPECT_EQ(secondary->unsubscribed.size(), 1u);
}

TEST_F(UserPresenceSystemTest, ASignOutDropsTheLeavingAccountsFollowsAndOwnPresence) {
  auth->Become(Auth::AuthenticationState::Authenticated, "me");
  Frames();
  ASSERT_TRUE(system->CurrentUserPresence());
  ASSERT_TRUE(Query({"friend"}, true));
  auto kept = heard.queries.back().collections->front();

  // What follows is checked without running a frame, so the clean-up has to happen inside the
  // notification itself.
  auth->Become(Auth::AuthenticationState::SigningOut, "me");
  EXPECT_FALSE(system->CurrentUserPresence());
  ASSERT_FALSE(primary->unsubscribed.empty());
  // Compared as a set, since the order of the ids in the call is not part of the rule. The last
  // call must name both the own id and the followed one.
  std::set<std::string> gone(primary->unsubscribed.back().begin(), primary->unsubscribed.back().end());
  EXPECT_EQ(gone, (std::set<std::string>{"me", "friend"}));
  // The caller still holds its collection, but it hears nothing of the next account's pushes.
  EXPECT_EQ(primary->ListenerCount(), 0);
  // The service would reach the collection if it were still registered, so Online here shows that
  // it has been detached.
  primary->Push("friend", UserPresenceStatus::Away);
  Queue().Drain();
  EXPECT_EQ(kept->Entries()[0]->Presence().Value()->Status, UserPresenceStatus::Online);
}

TEST_F(UserPresenceSystemTest, AQueuedHeartbeatGoesOnlyForTheAccountItWasQueuedFor) {
  auth->Become(Auth::AuthenticationState::Authenticated, "me");
  Frames();
  // The sign-in alone causes this heartbeat. No test code asked for an update.
  ASSERT_EQ(primary->heartbeats.size(), 1u);
  EXPECT_EQ(primary->heartbeats[0].Status, UserPresenceStatus::Online);
  EXPECT_EQ(primary->heartbeats[0].ActiveGame, std::optional<std::string>("aerorig"));
  EXPECT_EQ(primary->heartbeats[0].ActivePlatform, std::optional<std::string>("Android"));

  // Signing out while the back-end is away: the Offline heartbeat waits...
  primary->status = ServiceStatus::Unavailable;
  auth->Become(Auth::AuthenticationState::SigningOut, "me");
  Frames();
  // ...and is dropped once the account has gone, never sent under the next one's session.
  auth->Become(Auth::AuthenticationState::UnAuthenticated, std::nullopt);
  // The service is back, but the account has gone. The count staying at one shows that the waiting
  // heartbeat was dropped and not merely delayed.
  primary->status = ServiceStatus::Available;
  Frames();
  EXPECT_EQ(primary->heartbeats.size(), 1u);

  // While the account is still there it goes.
  auth->Become(Auth::AuthenticationState::Authenticated, "me");
  Frames();
  auth->Become(Auth::AuthenticationState::SigningOut, "me");
  Frames();
  // One from the first sign-in, then Online from the second and Offline from the sign-out, which
  // could be sent because the service was there and the account had not yet left.
  ASSERT_EQ(primary->heartbeats.size(), 3u);
  EXPECT_EQ(primary->heartbeats.back().Status, UserPresenceStatus::Offline);
}

TEST_F(UserPresenceSystemTest, TheOwnPresenceQueryRefusedAtSignInIsAskedOnceTheBackEndIsThere) {
  primary->status = ServiceStatus::Unavailable;
  auth->Become(Auth::AuthenticationState::Authenticated, "me");
  Frames();
  // With the primary unavailable the system does not even call it, so the query is still owed
  // after these frames.
  EXPECT_TRUE(primary->asked.empty());
  EXPECT_FALSE(system->CurrentUserPresence());

  primary->status = ServiceStatus::Available;
  Frames();
  // Several frames pass but one request goes out: the query is repeated until it is accepted and
  // not after that.
  ASSERT_EQ(primary->asked.size(), 1u);
  EXPECT_EQ(primary->asked[0], std::vector<std::string>{"me"});
  ASSERT_TRUE(system->CurrentUserPresence());
  EXPECT_EQ(system->CurrentUserPresence()->UserId(), "me");
  ASSERT_EQ(heard.queries.size(), 1u);
  // The system's own query carries a pointer to the system as context, which lets listeners tell
  // it from their own. The cast needs exactly this type, const included, and throws otherwise.
  EXPECT_EQ(std::any_cast<const UserPresenceSystem*>(heard.queries[0].context), system.get());
}

TEST_F(UserPresenceSystemTest, OneUpdateAtATimeAndPauseSendsOfflineOnlyWhenIdle) {
  UserPresenceHeartbeatArgs args;
  args.Status = UserPresenceStatus::Away;
  ASSERT_TRUE(system->UpdatePresence(args, std::any(1)));
  // No frame has run, so the first update is still open. The second is refused rather than queued,
  // and its context is never reported.
  EXPECT_FALSE(system->UpdatePresence(args, std::any(2)));
  // Pausing while the update is open sends nothing, so the count stays at one.
  system->Pause();
  EXPECT_EQ(primary->heartbeats.size(), 1u);
  Frames();
  ASSERT_EQ(heard.updates.size(), 1u);
  EXPECT_EQ(heard.updates[0].first, UserPresenceError::None);
  // Now that the update has been answered, the pause sends Offline. This is checked without a
  // frame, so the heartbeat has to leave within Pause itself.
  system->Pause();
  ASSERT_EQ(primary->heartbeats.size(), 2u);
  EXPECT_EQ(primary->heartbeats[1].Status, UserPresenceStatus::Offline);
  // Going offline names no game, unlike the heartbeat of a sign-in.
  EXPECT_FALSE(primary->heartbeats[1].ActiveGame);
}

TEST_F(UserPresenceSystemTest, ShutdownTakesEveryLiveCollectionOffTheServices) {
  ASSERT_TRUE(Query({"a", "b"}, true));
  // Keeps both collections alive over the shutdown, so the listeners can only have left because
  // Shutdown took them off.
  auto held = *heard.queries.back().collections;
  EXPECT_EQ(primary->ListenerCount(), 2);
  // The fixture's destructor calls Shutdown again, so a second call has to be harmless.
  system->Shutdown();
  EXPECT_EQ(primary->ListenerCount(), 0);
  EXPECT_EQ(secondary->ListenerCount(), 0);
  // Their subscriptions end with the socket: nothing is sent that no one would answer.
  EXPECT_TRUE(primary->unsubscribed.empty());
  EXPECT_TRUE(secondary->unsubscribed.empty());
}

}  // namespace
