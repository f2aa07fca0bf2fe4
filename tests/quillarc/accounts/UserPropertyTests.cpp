/*
 * Drives a UserPropertySystem against a scripted property service and a scripted profile system,
 * in simulated time, and checks what it sends and reports. The fixture registers both before the
 * system is initialised, signs an account in, then steps frames in which Update may send what is
 * due. Factories hold the properties under a prefix; a sync fills them from the service's stored
 * values and an update sends them back. Tests set the service's switches before the step they
 * affect, then read its recorded updates and the listener's outcomes.
 */
#include "quillarc/auth/BackendAuthenticationFixture.hpp"
#include "quillarc/auth/ScriptedServices.hpp"
#include "quillarc/accounts/userproperty/UserPropertySystem.hpp"
#include "quillarc/framework/logging/Log.hpp"

namespace QuillarcTests {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using namespace Quillarc::Framework::Systems::UserProperty;
namespace Props = Quillarc::Framework::Services::UserProperty;
namespace Profiles = Quillarc::Framework::Services::UserProfile;
namespace ProfileSystem = Quillarc::Framework::Systems::UserProfile;

// An update fills set and failed, a sync fills only custom. The getters hand out references into
// the object, so it has to stay alive while they are in use; the shared_ptr it travels in sees to
// that.
struct Results final : IUserPropertyResults {
  std::vector<std::string> set, failed;
  PropertyMap custom;
  const std::vector<std::string>& SetProperties() const override { return set; }
  const std::vector<std::string>& FailedProperties() const override { return failed; }
  const PropertyMap& CustomProperties() const override { return custom; }
};

// The arguments of one update call, copied so that a test can compare them later. An empty
// optional in defaults tells an update without defaults from one that sent an empty map.
struct SentUpdate {
  std::optional<PropertyMap> defaults;
  PropertyMap custom;
  bool recompute;
};

// The live-operations store: it stores every key sent except the ones it rejects, and holds
// custom properties that a sync hands back.
class FakePropertyService final : public FakeServiceBase, public Props::IUserPropertyService {
 public:
  std::string Name() const override { return "FakeProperties"; }
  Quillarc::Framework::Services::ServiceType Type() const override {
    return Quillarc::Framework::Services::ServiceType::UserProperty;
  }
  std::shared_ptr<Props::UserPropertyUpdateOperationCancellable> UpdateUserPropertiesAsync(
      std::optional<PropertyMap> defaults, PropertyMap custom, bool recompute) override {
    // Recorded before the outcome is chosen, so a call that fails through failUpdates counts as
    // well.
    updates.push_back({defaults, custom, recompute});
    auto results = std::make_shared<Results>();
    // Missing defaults become an empty map, so one loop serves both. A key goes to one list or the
    // other: with User_bad rejected, sending User_name and User_bad gives set = {User_name} and
    // failed = {User_bad}.
    for (const auto& map : {defaults.value_or(PropertyMap{}), custom})
      for (const auto& [key, value] : map) (rejected.count(key) ? results->failed : results->set).push_back(key);
    using Op = ScriptedOperation<Props::UserPropertyUpdateOperationCancellable, Props::UserPropertyUpdateError>;
    auto operation = std::make_shared<Op>(Props::UserPropertyUpdateError::Cancelled);
    using Result = Op::Result;
    // The operation is completed before it is returned, so the caller receives an answer that is
    // already there. With failUpdates the lists of keys are dropped and only the error and its
    // text are passed on.
    if (failUpdates)
      operation->Complete(std::make_shared<const Result>(Props::UserPropertyUpdateError::Error, "down"));
    else
      operation->Complete(std::make_shared<const Result>(Props::UserPropertyResultsPtr(results)));
    return operation;
  }
  std::shared_ptr<Props::UserPropertySyncOperationCancellable> SyncUserPropertiesAsync() override {
    ++syncs;
    auto results = std::make_shared<Results>();
    // Copied when the sync starts, so a change to stored while the operation is held does not
    // reach it. Tests therefore fill stored before the sign-in.
    results->custom = stored;
    using Op = ScriptedOperation<Props::UserPropertySyncOperationCancellable, Props::UserPropertySyncError>;
    auto operation = std::make_shared<Op>(Props::UserPropertySyncError::Cancelled);
    // The lambda keeps the operation and its results alive until it runs. Both modes go through
    // held: without holdSync, Release runs at once and the operation is complete before it is
    // returned.
    held.push_back([operation, results] {
      operation->Complete(std::make_shared<const Op::Result>(Props::UserPropertyResultsPtr(results)));
    });
    if (!holdSync) Release();
    return operation;
  }
  void Release() {
    // The list is moved out first because completing an operation may start another sync, whose
    // push_back would otherwise grow the vector during the loop. The clear gives the moved-from
    // vector a known, empty state.
    auto pending = std::move(held);
    held.clear();
    for (auto& release : pending) release();
  }

  std::vector<SentUpdate> updates;
  std::set<std::string> rejected;
  PropertyMap stored;
  bool failUpdates = false;
  // While true, syncs stay unanswered until Release is called. Setting it back to false does not
  // answer those already held; the next sync would then release them together with its own.
  bool holdSync = false;
  int syncs = 0;
  std::vector<std::function<void()>> held;
};

class FakeProfileSystem final
    : public Quillarc::Framework::Systems::SystemWithListenerBase<ProfileSystem::IUserProfileSystemListener>,
      public ProfileSystem::IUserProfileSystem {
 public:
  std::string Name() const override { return "UserProfileSystem"; }
  Quillarc::Framework::Systems::SystemType Type() const override {
    return Quillarc::Framework::Systems::SystemType::UserProfile;
  }
  Quillarc::Framework::Systems::SystemStatus Status() const override {
    return Quillarc::Framework::Systems::SystemStatus::Available;
  }
  bool Initialise(Quillarc::Framework::Services::ServiceProviderRegistry&,
                  Quillarc::Framework::Systems::SystemRegistry&) override {
    return true;
  }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}
  // Answers inside the call, before returning true, so listeners run while the requester is still
  // in its own call. The context goes back unchanged, which lets a requester recognise its answer.
  // Only the first id gets a profile, and the list must not be empty.
  bool GetPublic(std::vector<std::string> userIds, ProfileSystem::ProfileReadPreference, std::any context) override {
    auto result = std::make_shared<Profiles::PublicProfilesResult>();
    result->Profiles.emplace();
    result->Profiles->emplace_back(userIds.front(), "b", "Racer", "Racer#12345", "avatar_1",
                                   Quillarc::Framework::Services::Tiers::TierType::Base, games, 0);
    Listeners().Dispatch<&ProfileSystem::IUserProfileSystemListener::OnGetPublicCompleted>(
        std::shared_ptr<const Profiles::PublicProfilesResult>(result), ProfileSystem::UserProfileError::None,
        std::optional<std::string>(), context, ProfileSystem::ProfileDataSource::Network, std::int64_t{0});
    return true;
  }
  // Not used here: refused.
  bool GetPrivate(Quillarc::Framework::Systems::UserProfile::ProfileReadPreference, std::any) override { return false; }
  bool FindUserIdByGamerTag(std::string, std::any) override { return false; }
  bool UpdateProfile(Quillarc::Framework::Services::UserProfile::UpdateUserProfileArgs, std::any) override { return false; }
  bool GenerateRandomGamerTags(std::int32_t, std::any) override { return false; }
  // The event after which the tests expect the installed games to have been read afresh. Set games
  // first, because GetPublic puts its current content into the profile.
  void ServiceBecameAvailable() {
    Listeners().Dispatch<&ProfileSystem::IUserProfileSystemListener::OnServiceStatusChanged>(
        Quillarc::Framework::Services::ServiceStatus::Available);
  }
  std::vector<Profiles::ProfileGame> games;
};

class PropertyListener final : public IUserPropertySystemListener {
 public:
  void OnUserPropertiesSynced(bool success, std::shared_ptr<const IUserPropertyResults> results) override {
    // A success without results is recorded as false, so true stands for both together.
    synced.push_back(success && results);
  }
  std::vector<bool> synced;
};

class UserProperties : public BackendAuthenticationTest {
 protected:
  void SetUp() override {
    Start();
    systems.RegisterSystem(system);
    systems.RegisterSystem(profiles);
    liveOps = std::make_shared<FakeProvider>("Satori");
    liveOps->Add(service);
    // The scripted service stands before the back-end provider's own live-operations adapter.
    providers.UnregisterProvider(backendProvider);
    providers.RegisterProvider(liveOps);
    providers.RegisterProvider(backendProvider);
    // Both lambdas read the fixture when they are called, not when they are passed, so a push
    // token or a clock step that comes later in a test is seen by the system.
    properties = std::make_shared<UserPropertySystem>([this] { return device; }, [this] { return Now(); });
    ASSERT_TRUE(properties->Initialise(providers, systems));
    properties->AddListener(&listener);
    Store("racer-account-a1");
  }
  void TearDown() override {
    // The system was given a plain pointer to a fixture member, so the listener is taken off while
    // both still exist.
    properties->RemoveListener(&listener);
    properties->Shutdown();
  }
  // Frames of the services root, each a second apart.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      Advance(seconds(1));
      properties->Update();
      // The predicate is false throughout, so the pump uses up its rounds and work posted by
      // Update can run before the next frame.
      PumpUntil([] { return false; }, 5);
    }
  }
  void SignInAndSync() {
    properties->Update();  // the service is available
    SignedIn("racer-account-a1");
    PumpUntil([] { return false; }, 5);
  }

  std::shared_ptr<FakePropertyService> service = std::make_shared<FakePropertyService>();
  std::shared_ptr<FakeProfileSystem> profiles = std::make_shared<FakeProfileSystem>();
  std::shared_ptr<FakeProvider> liveOps;
  std::shared_ptr<UserPropertySystem> properties;
  DeviceProperties device{"Android", "fr", "2.0.4", std::nullopt};
  PropertyListener listener;
};

TEST_F(UserProperties, DefaultsGoOnceASignInWithoutAPushTokenUntilOneIsKnownAndAgainAfterTheNextSignIn) {
  SignInAndSync();
  Frames(2);
  ASSERT_EQ(service->updates.size(), 1u);
  EXPECT_EQ(service->updates[0].defaults,
            (PropertyMap{{"language", "fr"}, {"platform", "Android"}, {"version", "2.0.4"}}));
  // Two minutes is twice the 60 frames within which a failed update is sent again, so a repeat of
  // the defaults would show up here.
  Frames(120);
  EXPECT_EQ(service->updates.size(), 1u);  // nothing dirty, defaults accepted

  // Set before the new sign-in, because the defaults are gathered again for it. Without a token
  // the map has three entries and no empty push token among them.
  device.PushToken = "fcm-token";
  ASSERT_TRUE(system->StartOrResume(&caller));
  ASSERT_TRUE(WaitFor("signin"));
  Frames(2);
  ASSERT_EQ(service->updates.size(), 2u);
  EXPECT_EQ(service->updates[1].defaults->at("pushTokenAndroid"), "fcm-token");
}

TEST_F(UserProperties, PlaceholdersTakeTheServersValuesAndSendThemBack) {
  // A key is the factory's prefix, an underscore and the property name: User_country is country in
  // the factory User, and Late_tag is tag in Late.
  service->stored = {{"User_country", "FR"}, {"Late_tag", "x"}};
  auto early = std::make_shared<UserPropertyFactory>("User", true);
  early->SetupProperties({"country"});
  // With the sync held, the first factory joins after the sign-in but before the server's values
  // arrive, while its placeholder still reads as empty.
  service->holdSync = true;
  SignInAndSync();
  ASSERT_TRUE(properties->AddUserPropertyFactory(early));
  EXPECT_FALSE(properties->AddUserPropertyFactory(early));
  EXPECT_EQ(early->GetProperties().at("country")->Value(), "");
  service->Release();
  PumpUntil([] { return false; }, 5);
  EXPECT_EQ(early->GetProperties().at("country")->Value(), "FR");

  // Joins after the sync has completed and has its value at once, so the system must keep the
  // synced values for factories that come later.
  auto late = std::make_shared<UserPropertyFactory>("Late", false);
  late->SetupProperties({"tag"});
  ASSERT_TRUE(properties->AddUserPropertyFactory(late));
  EXPECT_EQ(late->GetProperties().at("tag")->Value(), "x");

  Frames(2);
  ASSERT_FALSE(service->updates.empty());
  // The last update has to carry the values of both factories together. One was built with true
  // and the other with false, and the joint update still asks for a recompute.
  const auto& sent = service->updates.back();
  EXPECT_EQ(sent.custom, (PropertyMap{{"Late_tag", "x"}, {"User_country", "FR"}}));
  EXPECT_TRUE(sent.recompute);
  EXPECT_FALSE(early->HasModifiedProperties());
  // Two null pointers would also be equal, hence the second check. This test adds no factory named
  // Games, so the lookup itself has to supply one, and the same one again the second time.
  EXPECT_EQ(properties->GetUserPropertyFactory("Games"), properties->GetUserPropertyFactory("Games"));
  EXPECT_NE(properties->GetUserPropertyFactory("Games"), nullptr);
}

TEST_F(UserProperties, AnUnchangedValueStaysCleanAndARejectedKeyIsNeverSentAgain) {
  SignInAndSync();
  auto factory = std::make_shared<UserPropertyFactory>("User", false);
  ASSERT_TRUE(factory->AddProperty("name", "racer"));
  ASSERT_TRUE(factory->AddProperty("bad", "v1"));
  // Set before the first send, since the system learns of the refusal from the failed list of that
  // update's answer.
  service->rejected = {"User_bad"};
  properties->AddUserPropertyFactory(factory);
  Frames(2);
  ASSERT_FALSE(service->updates.empty());
  EXPECT_EQ(service->updates.back().custom.count("User_bad"), 1u);
  EXPECT_FALSE(factory->AddProperty("name", "racer"));
  EXPECT_FALSE(factory->HasModifiedProperties());

  const std::size_t sent = service->updates.size();
  ASSERT_TRUE(factory->AddProperty("bad", "v2"));
  // The accepted key changes too, so that an update goes out at all; otherwise the loop below
  // would have nothing to inspect. The 61 seconds reach the next window.
  ASSERT_TRUE(factory->AddProperty("name", "again"));
  Frames(61);
  ASSERT_GT(service->updates.size(), sent);
  for (std::size_t i = sent; i < service->updates.size(); ++i)
    EXPECT_FALSE(service->updates[i].custom.count("User_bad")) << i;

  auto unnamed = std::make_shared<UserPropertyFactory>("", false);
  properties->AddUserPropertyFactory(unnamed);
  EXPECT_EQ(properties->GetUserPropertyFactory(""), nullptr);
}

TEST_F(UserProperties, APublicUpdateBeforeTheSignInsSyncAnswersFalseAtOnce) {
  service->holdSync = true;
  SignInAndSync();
  // The answer comes inside this call, with no frame or pump in between, and the empty list of
  // updates shows that the service was not asked.
  properties->UpdateUserPropertiesAsync();
  EXPECT_EQ(listener.synced, std::vector<bool>{false});
  EXPECT_TRUE(service->updates.empty());
  // Completes the held sync so that it is not left open when TearDown shuts the system down.
  service->Release();
}

TEST_F(UserProperties, InstalledGamesAreWrittenWhenTheSetOfGamesChangesNotOnlyItsCount) {
  SignInAndSync();
  Frames(2);
  // The games go in as racer, puzzle and come out as puzzle, racer: the text is ordered by id, not
  // by the profile's order. The numbers map in turn, so {racer, 3, 100, 5} gives Sessions 3,
  // TimePlayed 100 and LastPlayed 5.
  profiles->games = {{"racer", 3, 100, 5}, {"puzzle", 1, 10, 2}};
  profiles->ServiceBecameAvailable();
  auto games = properties->GetUserPropertyFactory("Games");
  ASSERT_TRUE(games->GetProperties().count("InstalledList"));
  auto first = games->GetProperties().at("InstalledList")->Value();
  EXPECT_EQ(first,
            R"({"Games":{"puzzle":{"GameId":"puzzle","Sessions":1,"TimePlayed":10,"LastPlayed":2},)"
            R"("racer":{"GameId":"racer","Sessions":3,"TimePlayed":100,"LastPlayed":5}}})");

  profiles->games = {{"racer", 9, 900, 9}, {"puzzle", 1, 10, 2}};
  profiles->ServiceBecameAvailable();
  EXPECT_EQ(games->GetProperties().at("InstalledList")->Value(), first);  // statistics alone change nothing

  // Still two games, so comparing counts would miss the change: puzzle leaves and cards joins.
  profiles->games = {{"racer", 3, 100, 5}, {"cards", 1, 1, 1}};
  profiles->ServiceBecameAvailable();
  EXPECT_NE(games->GetProperties().at("InstalledList")->Value().find("cards"), std::string::npos);
  EXPECT_EQ(games->GetProperties().at("InstalledList")->Value().find("puzzle"), std::string::npos);
}

TEST_F(UserProperties, AFailedUpdateLeavesEverythingToSendAtTheNextWindow) {
  SignInAndSync();
  service->failUpdates = true;
  Frames(2);
  ASSERT_EQ(service->updates.size(), 1u);
  EXPECT_EQ(listener.synced, std::vector<bool>{false});
  service->failUpdates = false;
  // The 60 frames bring exactly one more update. The defaults are in it again because a failed
  // update does not count as having delivered them.
  Frames(60);
  ASSERT_EQ(service->updates.size(), 2u);
  EXPECT_TRUE(service->updates[1].defaults.has_value());
}

}  // namespace
}  // namespace QuillarcTests
