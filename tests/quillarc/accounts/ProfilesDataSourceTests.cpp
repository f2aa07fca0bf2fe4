// The profiles data source over a real authentication system (its services faked) inside a
// services root on a booted engine, with the profile, tier, inventory and presence systems
// as small scripted stand-ins.

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/tasks/ManualTimerService.hpp"
#include "platform/tasks/TimerService.hpp"
#include "quillarc/accounts/datasources/ProfilesDataSource.hpp"
#include "quillarc/economy/EconomyStandIns.hpp"
#include "quillarc/auth/AuthenticationEvents.hpp"
#include "quillarc/auth/store/AccountStore.hpp"
#include "quillarc/auth/system/AuthenticationSystem.hpp"
#include "quillarc/connection/identity/DeviceSecretStore.hpp"
#include "quillarc/connection/identity/FirebaseServiceProvider.hpp"
#include "quillarc/connection/monitor/NetworkConnectivityMonitor.hpp"
#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/connection/storage/TessarineServiceProvider.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/utils/UtilManager.hpp"
#include "server/TestBackend.hpp"

namespace QuillarcTests {
namespace {

using namespace Quillarc::DataSources;
namespace QF = Quillarc::Framework;
namespace Profiles = QF::Services::UserProfile;
namespace TierServices = QF::Services::Tiers;
using QF::Systems::SystemStatus;
using QF::Systems::SystemType;
using Quillarc::Framework::Systems::Inventory::InventoryItem;

// Tests how the profiles source follows sign-in, presence, tier and inventory. Authentication and
// its providers are real and talk to an embedded back-end, while four scripted systems record what
// the source asks or hold what it reads. The fixture registers providers first and systems after
// them in one services root, then finds the source and registers its callbacks. A typical test
// stores accounts, signs in, lets a scripted system answer and reads the source's values. Time
// moves only through the fixture's Tick, so anything asynchronous needs a loop of frames, while
// scripted answers are dispatched directly.
template <typename Listener>
class FakeSystem : public QF::Systems::SystemWithListenerBase<Listener> {
 public:
  FakeSystem(std::string name, SystemType type) : m_name(std::move(name)), m_type(type) {}
  std::string Name() const override { return m_name; }
  SystemType Type() const override { return m_type; }
  SystemStatus Status() const override { return status; }
  bool Initialise(QF::Services::ServiceProviderRegistry&, QF::Systems::SystemRegistry&) override { return true; }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}
  // Available from construction on, so code that asks for the status finds the system ready
  // without any initialisation step.
  SystemStatus status = SystemStatus::Available;

 private:
  std::string m_name;
  SystemType m_type;
};

// The arguments of one GetPublic call, kept so that a test can tell how often the source asked,
// for whom and with which preference.
struct PublicRequest {
  std::vector<std::string> ids;
  QF::Systems::UserProfile::ProfileReadPreference preference;
  std::any context;
};

class FakeProfileSystem final : public FakeSystem<QF::Systems::UserProfile::IUserProfileSystemListener>,
                                public QF::Systems::UserProfile::IUserProfileSystem {
 public:
  FakeProfileSystem() : FakeSystem("UserProfileSystem", SystemType::UserProfile) {}
  bool GetPublic(std::vector<std::string> ids, QF::Systems::UserProfile::ProfileReadPreference preference,
                 std::any context) override {
    // The request is only recorded. Returning true tells the caller that it was accepted, but no
    // result follows until the test calls Answer.
    requests.push_back({std::move(ids), preference, context});
    return true;
  }
  // Not used here: refused.
  bool GetPrivate(Quillarc::Framework::Systems::UserProfile::ProfileReadPreference, std::any) override { return false; }
  bool FindUserIdByGamerTag(std::string, std::any) override { return false; }
  bool UpdateProfile(Quillarc::Framework::Services::UserProfile::UpdateUserProfileArgs, std::any) override { return false; }
  bool GenerateRandomGamerTags(std::int32_t, std::any) override { return false; }
  // Reports success to the listeners at once, whatever was requested before. The context is left
  // empty, so a listener can match the profiles only by their ids and not by the request they
  // belong to.
  void Answer(std::vector<Profiles::UserPublicProfile> profiles) {
    auto result = std::make_shared<Profiles::PublicProfilesResult>();
    result->Profiles = std::move(profiles);
    Listeners().Dispatch<&QF::Systems::UserProfile::IUserProfileSystemListener::OnGetPublicCompleted>(
        std::shared_ptr<const Profiles::PublicProfilesResult>(result), Profiles::UserProfileError::None,
        std::optional<std::string>(), std::any(), QF::Systems::UserProfile::ProfileDataSource::Network,
        std::int64_t{0});
  }
  std::vector<PublicRequest> requests;
};

class FakeTierSystem final : public FakeSystem<QF::Systems::Tiers::ITierSystemListener>,
                             public QF::Systems::Tiers::ITierSystem {
 public:
  FakeTierSystem() : FakeSystem("TierSystem", SystemType::Tier) {}
  std::shared_ptr<const TierServices::TierInfo> GetLocalUserCachedTierInfo() const override { return nullptr; }
  bool AddEnrichment(QF::Systems::Tiers::TierEnrichmentType, std::any) override { return false; }
  bool ClaimEnrichmentReward(QF::Systems::Tiers::TierEnrichmentType, std::any) override { return false; }
  bool GetTierInfo(std::optional<std::string> userId, std::any context) override {
    // A missing user id is recorded as an empty string. The context is kept as it came, because
    // Answer needs it to address the one who asked.
    asked.emplace_back(userId.value_or(""), context);
    return true;
  }
  // Unlike the profile answers, this one carries a context, and the test chooses which. The
  // message and the tier info are filled in even when the error is None, so a listener has to
  // decide by the error code and not by whether a text is present.
  void Answer(const std::any& context, TierServices::TierType tier, double multiplier,
              TierServices::GetTierInfoError error = TierServices::GetTierInfoError::None) {
    auto info = std::make_shared<TierServices::TierInfo>();
    info->TierType = tier;
    info->Xp.Multiplier = multiplier;
    Listeners().Dispatch<&QF::Systems::Tiers::ITierSystemListener::OnGetTierInfoComplete>(
        error, std::optional<std::string>("tiers down"), std::shared_ptr<const TierServices::TierInfo>(info), context);
  }
  std::vector<std::pair<std::string, std::any>> asked;
};

class FakeInventorySystem final : public FakeSystem<QF::Systems::Inventory::IInventorySystemListener>,
                                  public EconomyTests::InventoryDefaults<QF::Systems::Inventory::IInventorySystem> {
 public:
  FakeInventorySystem() : FakeSystem("InventorySystem", SystemType::Inventory) {}
  void Add(InventoryItem item) {
    // The id is copied first because the item is moved on the next line, after which its own Id
    // can no longer be relied on.
    const std::string key = item.Id;
    ownedItems.Set(key, std::make_shared<InventoryItem>(std::move(item)));
    // Both containers share the same item. The list keeps the order of adding, which lets a test
    // pick an item by its position.
    items.emplace_back(key, *ownedItems.Get(key));
  }
  std::vector<std::pair<std::string, std::shared_ptr<const InventoryItem>>> items;
};

class FakePresenceSystem final : public FakeSystem<QF::Systems::UserPresence::IUserPresenceSystemListener>,
                                 public QF::Systems::UserPresence::IUserPresenceSystem {
 public:
  FakePresenceSystem() : FakeSystem("UserPresenceSystem", SystemType::UserPresence) {}
  bool GetUserPresences(std::vector<std::string>, bool, std::any) override { return false; }
  bool UpdatePresence(QF::Services::UserPresence::UserPresenceHeartbeatArgs, std::any) override { return false; }
  // Null until Seen has been called for the first time.
  std::shared_ptr<QF::Systems::UserPresence::UserPresenceCollection> CurrentUserPresence() const override {
    return collection;
  }
  // Replaces the whole collection by one with a single entry for this user. Calling it again with
  // a later time is how a test pretends that the profile was changed elsewhere.
  void Seen(const std::string& userId, std::chrono::system_clock::time_point profileUpdate) {
    auto presence = std::make_shared<QF::Services::UserPresence::UserPresence>();
    presence->UserId = userId;
    presence->LastProfileUpdate = profileUpdate;
    auto entry = std::make_shared<QF::Systems::UserPresence::UserPresenceEntry>(presence, profileUpdate, std::nullopt,
                                                                                "");
    collection = std::make_shared<QF::Systems::UserPresence::UserPresenceCollection>(
        userId, true, std::vector<std::shared_ptr<QF::Systems::UserPresence::UserPresenceEntry>>{entry},
        std::vector<std::shared_ptr<QF::Services::UserPresence::IUserPresenceService>>{});
  }
  std::shared_ptr<QF::Systems::UserPresence::UserPresenceCollection> collection;
};

// The tier is fixed at Silver, on which the subscription check below depends, and the default
// avatar a1 is the one the fixture puts into the avatar asset.
Profiles::UserPublicProfile PublicProfile(const std::string& id, const std::string& name, const std::string& tag,
                                          const std::string& avatar = "a1") {
  return {id, "b-" + id, name, tag, avatar, TierServices::TierType::Silver, {}, 0};
}

// The category can be overridden to make an item that is owned but is no trophy.
InventoryItem Trophy(const std::string& id, std::map<std::string, std::string> properties,
                     std::string category = "trophy") {
  InventoryItem item;
  item.Id = id;
  item.Name = "Full " + id;
  item.Category = std::move(category);
  item.OwnedTimeSec = 1700000000;  // 14/11/2023 22:13 UTC
  item.StringProperties = std::move(properties);
  return item;
}

// The profiles data source under a services root whose authentication runs on the device's
// real services against the embedded back-end; the profile, presence, inventory and tier
// systems are the test's.
class ProfilesDataSourceTest : public ::testing::Test {
 protected:
  using NakamaEnvironmentConfig = Quillarc::Providers::HeroicLabs::NakamaEnvironmentConfig;
  using SatoriEnvironmentConfig = Quillarc::Providers::HeroicLabs::SatoriEnvironmentConfig;

  ProfilesDataSourceTest() {
    Platform::Console::SetEcho(false);
    // Clears what an earlier run that ended early under the same process id may have left, so that
    // no stored account leaks into this one.
    std::filesystem::remove_all(m_folder);
    engine->Boot();
    backend = std::make_unique<Server::Testing::TestBackend>(options);
    // Both environments and the connectivity probe point at the same local port, and the game
    // server's key is taken from the options the back-end was started with.
    NakamaEnvironmentConfig::Configure(NakamaEnvironmentConfig::Environment::LocalWin,
                                       {"http", "127.0.0.1", 7350, options.serverKey});
    SatoriEnvironmentConfig::Configure(SatoriEnvironmentConfig::Environment::Dev,
                                       {"http", "127.0.0.1", 7350, options.liveOpsApiKey});
    QF::NetworkMonitorOptions probe;
    probe.probeEndpoints = {"http://127.0.0.1:7350/healthcheck"};
    monitor = std::make_shared<QF::NetworkConnectivityMonitor>(probe, backend->transport);
    // With a single avatar in the asset, a1 is also the first one, which unknown avatar ids fall
    // back to.
    avatars->avatars.push_back({"a1", std::make_shared<Platform::Sprite>(), 0});
    Platform::GameObject::Create("Utilities").AddComponent<Quillarc::UtilManager>().m_socialScriptable = avatars;
    Platform::GameObject& object = Platform::GameObject::Create("QuillarcSdk");
    object.AddComponent<Quillarc::QuillarcSdk>([this](Quillarc::QuillarcSdk& root) {
      namespace P = Quillarc::Providers;
      // Storage has to come first: DeviceStorage reads from this provider, and both of the
      // providers set up below are given its result.
      storageProvider = std::make_shared<P::Tessarine::TessarineServiceProvider>(m_folder / "device");
      root.RegisterAndInitialiseProvider(storageProvider);
      P::Firebase::FirebaseProviderOptions identity;
      auto client = backend->NewIdentity();
      // The client is made once and captured by value, so every call hands out the same one.
      identity.identity.client = [client] { return client; };
      identity.identity.storage = DeviceStorage();
      identity.identity.gameName = [] { return std::string("aerorig"); };
      root.RegisterAndInitialiseProvider(std::make_shared<P::Firebase::FirebaseServiceProvider>(monitor.get(), identity));
      P::HeroicLabs::HeroicLabsProviderOptions heroic;
      heroic.nakamaEnvironment = NakamaEnvironmentConfig::Environment::LocalWin;
      heroic.satoriEnvironment = SatoriEnvironmentConfig::Environment::Dev;
      heroic.transports = {backend->transport, backend->transport};
      heroic.storage = DeviceStorage();
      heroic.signIn.gameName = [] { return std::string("aerorig"); };
      heroic.signIn.vendorId = [] { return std::string("vendor-this-phone"); };
      heroic.signIn.identityProjectId = [this] { return options.identityProject; };
      auto provider = std::make_shared<P::HeroicLabs::HeroicLabsServiceProvider>(monitor.get(), nullptr, heroic);
      // Kept as a weak reference so that the fixture does not prolong the provider's life; the
      // destructor relies on it going away with the root.
      heroicProvider = provider;
      root.RegisterAndInitialiseProvider(provider);
      // Systems follow once the providers are registered, and authentication comes before the
      // scripted ones.
      root.RegisterAndInitialiseSystem(auth);
      root.RegisterAndInitialiseSystem(profiles);
      root.RegisterAndInitialiseSystem(presence);
      root.RegisterAndInitialiseSystem(inventory);
      root.RegisterAndInitialiseSystem(tiers);
    });
    // One frame lets the root come up before the source is fetched and starts listening.
    Tick();
    source = ProfilesDataSource::Instance();
    source->RegisterCallbacks();
  }
  ~ProfilesDataSourceTest() override {
    // Listening ends first, so the shutdown of authentication below no longer reaches the source.
    source->UnregisterCallbacks();
    source->PopulateDataSource();  // lets go of the profiles before their tier system goes
    auth->Shutdown();
    for (int i = 0; i < 20; ++i) Tick();
    // The root and its providers go while the engine still runs, so the sockets' closing is
    // heard here; then the back-end, then the engine.
    std::weak_ptr<Quillarc::Providers::HeroicLabs::ConnectionManager> connection;
    if (auto provider = heroicProvider.lock()) connection = provider->ConnectionManager();
    // The fixture holds a reference of its own to this provider, which must be dropped for it to
    // go with the root.
    storageProvider.reset();
    if (Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance()) Platform::Object::Destroy(&root->gameObject());
    // Ends as soon as the connection manager is gone. The limit of 1000 frames, at least 2 seconds
    // of real time, keeps a leaked reference from hanging the run.
    for (int i = 0; i < 1000 && !connection.expired(); ++i) Tick();
    backend.reset();
    for (int i = 0; i < 20; ++i) Tick();
    engine.reset();
    QF::Log::ResetForTests();
    std::filesystem::remove_all(m_folder);
  }

  // One frame, with a little real time for the back-end's thread.
  void Tick() {
    // Three clocks move at different rates: 50 ms for the timers, a sixtieth of a second for the
    // engine and at least 2 ms of real time. Forty ticks are thus 2 seconds to the timers but
    // little more than 80 ms of waiting.
    timers.Advance(std::chrono::milliseconds(50));
    engine->Tick(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  std::shared_ptr<QF::Services::Storage::IStorageService> DeviceStorage() const {
    return storageProvider->GetService<QF::Services::Storage::IStorageService>();
  }
  // An account on this device; a guest is made at the back-end too, with this device's secret
  // for it. An account with an address is only recorded: it is never signed in here.
  void Store(const std::string& id, std::optional<std::string> email = std::nullopt) {
    using QF::Services::Authentication::ICrossAppAccountStorageService;
    if (!email) {
      namespace F = Quillarc::Providers::Firebase::Services::Authentication;
      // The back-end must be given the very secret the device keeps for this id, since the later
      // sign-in presents that one.
      auto secret = F::DeviceSecretStore(DeviceStorage()).GetOrCreate(id);
      ASSERT_TRUE(secret);
      // The call runs on another thread, but get() waits for it, so the account exists before it
      // is recorded and the captured references stay valid.
      const bool made = std::async(std::launch::async, [&] {
                          return backend->SignIn(backend->SignInIdentity(id, *secret), true) != nullptr;
                        }).get();
      ASSERT_TRUE(made);
    }
    // A second store over the same name and storage service, so what it writes is found by the
    // authentication system under test.
    Quillarc::Framework::Systems::Authentication::AccountStore store(
        "account_store", storageProvider->GetService<ICrossAppAccountStorageService>());
    // The environment name must match the one the provider was set up with, or the account would
    // be filed where the sign-in does not look.
    ASSERT_TRUE(store.UpsertKnownAccount("LocalWin", AccountRecord{id, email, true}).IsSuccess());
  }
  void SignIn(const std::string& id) {
    // A true result only means that the sign-in has started; the frames after it bring it to an
    // end. The limit of 2000 ticks equals 100 seconds on the timers' clock.
    ASSERT_TRUE(auth->SignIn(id, {}, this));
    for (int i = 0; i < 2000 && auth->CurrentState() != AuthenticationState::Authenticated; ++i) Tick();
    ASSERT_EQ(auth->CurrentState(), AuthenticationState::Authenticated);
  }
  // Relies on the active list holding an entry even when nobody is signed in; the tests call it
  // after a sign-out too.
  ProfilesDataSource::Profile& Active() { return *source->ActiveProfile.GetTypedValue()[0]; }
  static std::string Id(int n) { return "profile-account-" + std::to_string(n); }

  Quillarc::Framework::ManualTimerService timers;
  // Declared after the service it points to, so it is destroyed before it, and ahead of the engine
  // and authentication, so these are built with the manual timers already in place.
  Quillarc::Framework::TimerServiceScope timerScope{timers};
  // The process id keeps test processes that run side by side out of each other's folders.
  std::filesystem::path m_folder = std::filesystem::temp_directory_path() /
                                   ("aerorig-profiles-" + std::to_string(::getpid()));
  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
  Server::ServerOptions options = Server::Testing::TestOptions(Server::Testing::FreshDataDir());
  std::unique_ptr<Server::Testing::TestBackend> backend;
  std::shared_ptr<QF::NetworkConnectivityMonitor> monitor;
  std::shared_ptr<Quillarc::Providers::Tessarine::TessarineServiceProvider> storageProvider;
  std::weak_ptr<Quillarc::Providers::HeroicLabs::HeroicLabsServiceProvider> heroicProvider;
  std::shared_ptr<AuthenticationSystem> auth = std::make_shared<AuthenticationSystem>(nullptr);
  std::shared_ptr<FakeProfileSystem> profiles = std::make_shared<FakeProfileSystem>();
  std::shared_ptr<FakePresenceSystem> presence = std::make_shared<FakePresenceSystem>();
  std::shared_ptr<FakeInventorySystem> inventory = std::make_shared<FakeInventorySystem>();
  std::shared_ptr<FakeTierSystem> tiers = std::make_shared<FakeTierSystem>();
  // Shared with the utility manager, so a change made here during a test is seen by the source as
  // well.
  std::shared_ptr<Quillarc::SocialScriptable> avatars = std::make_shared<Quillarc::SocialScriptable>();
  // Not owned: it points to the source's singleton and is null until the constructor has ticked
  // once.
  ProfilesDataSource* source = nullptr;
};

TEST_F(ProfilesDataSourceTest, EveryStoredAccountHasAProfileAndOnlyTheSignedInOneIsActive) {
  // The one signed in is a guest; the others carry addresses.
  for (int n = 1; n <= 5; ++n) Store(Id(n), n == 3 ? std::nullopt : std::optional<std::string>(Id(n) + "@mail.test"));
  SignIn(Id(3));
  // Signing in may already have asked for profiles. Clearing here leaves just the request made by
  // the explicit fill.
  profiles->requests.clear();
  source->PopulateDataSource();

  const auto& all = source->Profiles.GetTypedValue();
  ASSERT_EQ(all.size(), 5u);
  // Positions count from 0 and ids from 1, so the guest, account 3, is expected at index 2.
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i]->AccountId.GetTypedValue(), Id(static_cast<int>(i) + 1));
    EXPECT_EQ(all[i]->IsActiveAccount.GetTypedValue(), i == 2) << i;
    // A stored account with an address counts as verified; the guest has none.
    EXPECT_EQ(all[i]->IsAccountVerified.GetTypedValue(), i != 2) << i;
  }
  // The five accounts are asked for together in one request, not one by one.
  ASSERT_EQ(profiles->requests.size(), 1u);
  EXPECT_EQ(profiles->requests[0].ids.size(), 5u);
  EXPECT_EQ(profiles->requests[0].preference, QF::Systems::UserProfile::ProfileReadPreference::Auto);
  EXPECT_EQ(Active().AccountId.GetTypedValue(), Id(3));
}

TEST_F(ProfilesDataSourceTest, PublicProfilesFillTheProfilesWithTheirIds) {
  Store(Id(1));
  Store(Id(2));
  SignIn(Id(1));
  source->PopulateDataSource();
  // Both profiles arrive as Silver, which counts as subscribed. The second names an avatar that is
  // not in the asset.
  profiles->Answer({PublicProfile(Id(1), "Nova", "Nova#04217"), PublicProfile(Id(2), "Vex", "Vex", "missing")});

  EXPECT_EQ(Active().GamerTag.GetTypedValue(), "Nova#04217");
  EXPECT_TRUE(Active().IsSubscribed.GetTypedValue());
  EXPECT_TRUE(Active().IsProfileReady.GetTypedValue());
  // The pointer is read again after the next answer, so answers have to update the profile in
  // place and not replace it.
  auto* other = source->Profiles.GetTypedValue()[1];
  EXPECT_EQ(other->GamerTag.GetTypedValue(), "Vex") << "a tag without # is the display name";
  // An unknown avatar id shows the first avatar, so the profile is ready.
  EXPECT_TRUE(other->IsProfileReady.GetTypedValue());

  // With the asset empty there is no first avatar left to fall back to.
  avatars->avatars.clear();
  profiles->Answer({PublicProfile(Id(2), "Vex", "Vex#1")});
  EXPECT_FALSE(other->IsProfileReady.GetTypedValue()) << "no picture, not ready";
}

TEST_F(ProfilesDataSourceTest, SignOutAndDeletionClearTheActiveProfileAndSignInRefillsIt) {
  Store(Id(1));
  Store(Id(2));
  SignIn(Id(1));
  EXPECT_EQ(Active().AccountId.GetTypedValue(), Id(1));

  ASSERT_TRUE(auth->SignOut(false, false, this));
  Tick();
  EXPECT_EQ(Active().AccountId.GetTypedValue(), "") << "reset as soon as the sign-out starts";
  // Gives the sign-out time to finish, 2 seconds on the timers' clock, before another account
  // signs in.
  for (int i = 0; i < 40; ++i) Tick();

  SignIn(Id(2));
  EXPECT_EQ(Active().AccountId.GetTypedValue(), Id(2));
  EXPECT_TRUE(Active().IsActiveAccount.GetTypedValue());

  ASSERT_TRUE(auth->Delete(false, this));
  // Waits at most 40 frames for the deletion to end in the signed-out state.
  for (int i = 0; i < 40 && auth->CurrentState() != AuthenticationState::UnAuthenticated; ++i) Tick();
  EXPECT_EQ(Active().AccountId.GetTypedValue(), "");
  EXPECT_FALSE(Active().IsActiveAccount.GetTypedValue());
}

TEST_F(ProfilesDataSourceTest, OwnPresenceRefreshesTheActiveProfileOnlyWhenTheProfileChanged) {
  Store(Id(1));
  SignIn(Id(1));
  const auto t0 = std::chrono::system_clock::time_point(std::chrono::seconds(1000));
  presence->Seen(Id(1), t0);
  // Drops the requests made by the sign-in, so the counts below come from Update alone.
  profiles->requests.clear();

  source->Update();
  ASSERT_EQ(profiles->requests.size(), 1u);
  // A changed profile is read from the network, because a cached copy would still be the old one.
  EXPECT_EQ(profiles->requests[0].preference, QF::Systems::UserProfile::ProfileReadPreference::Network);
  source->Update();
  EXPECT_EQ(profiles->requests.size(), 1u) << "the same profile time changes nothing";

  // The time moves from 1000 to 1005 seconds, and a later profile time is what triggers another
  // request.
  presence->Seen(Id(1), t0 + std::chrono::seconds(5));
  source->Update();
  EXPECT_EQ(profiles->requests.size(), 2u);
}

TEST_F(ProfilesDataSourceTest, TierAnswersReachOnlyTheProfileThatAsked) {
  Store(Id(1));
  SignIn(Id(1));
  source->PopulateDataSource();
  // The signed-in profile and its entry among the stored ones each ask.
  const ProfilesDataSource::Profile* active = &Active();
  // The context is the address of the asking profile. Searching for the active one separates its
  // request from that of its twin in the stored list, which has the same account id.
  std::any context;
  for (const auto& [id, asked] : tiers->asked)
    if (std::any_cast<const ProfilesDataSource::Profile*>(asked) == active) {
      EXPECT_EQ(id, Id(1));
      context = asked;
    }
  ASSERT_TRUE(context.has_value());

  // The cast matters: an any holds the exact type it was given, and a bare nullptr would not be
  // read back as a profile pointer.
  tiers->Answer(std::any(static_cast<const ProfilesDataSource::Profile*>(nullptr)), TierServices::TierType::Gold, 3);
  EXPECT_EQ(Active().Tier.GetTypedValue(), TierServices::TierType::Base);

  tiers->Answer(context, TierServices::TierType::Gold, 1.125);
  EXPECT_EQ(Active().Tier.GetTypedValue(), TierServices::TierType::Gold);
  // The hundredfold of 1.125 is 112.5, which rounds up to 113 and so reads 1.13.
  EXPECT_EQ(Active().XPMultiplier.GetTypedValue(), "1.13");
  EXPECT_TRUE(Active().IsSubscribed.GetTypedValue());
}

TEST_F(ProfilesDataSourceTest, TrophiesAreTheInventoryItemsOfTheTrophyCategory) {
  // The items are owned before the sign-in, and the list is expected without a separate fill, so
  // signing in has to gather the trophies.
  inventory->Add(Trophy("t1", {{"image", "https://cdn.test/t1.png"}, {"rank", "GOLD"}, {"extra_info", "x"}}));
  inventory->Add(Trophy("car", {}, "vehicle"));
  inventory->Add(Trophy("t2", {{"rank", "shiny"}, {"rarity", "Holographic"}}));
  Store(Id(1));
  SignIn(Id(1));

  ASSERT_EQ(source->ActiveProfileTrophyCount.GetTypedValue(), 2);
  auto* first = source->ActiveProfileTrophies.GetTypedValue()[0];
  auto* second = source->ActiveProfileTrophies.GetTypedValue()[1];
  EXPECT_EQ(first->Index.GetTypedValue(), 0);
  // The index counts trophies and not inventory items: t2 was added third, after the car, and
  // still gets 1.
  EXPECT_EQ(second->Index.GetTypedValue(), 1);
  // Rank names match regardless of case, as GOLD shows; a rarity that is missing becomes common.
  EXPECT_EQ(first->TrophyVisualRank.GetTypedValue(), TrophyRank::gold);
  EXPECT_EQ(first->TrophyVisualRarity.GetTypedValue(), TrophyRarity::common);
  EXPECT_EQ(first->DateEarnedString.GetTypedValue(), "14/11/2023");
  EXPECT_EQ(second->IconURL.GetTypedValue(), "");
  EXPECT_EQ(second->TrophyVisualRank.GetTypedValue(), TrophyRank::bronze) << "a rarity name is no rank";
  EXPECT_EQ(second->TrophyVisualRarity.GetTypedValue(), TrophyRarity::holographic);

  // Only an update that touches a trophy rebuilds the list.
  inventory->Add(Trophy("t3", {}));
  // Items stand in the order of adding: t1 at 0, the car at 1, t2 at 2 and t3 at 3.
  auto car = inventory->items[1].second;
  // The new trophy is already owned, but the update names just the car, so the count stays at 2
  // until an update names t3.
  source->OnInventoryUpdated({}, {{car}});
  EXPECT_EQ(source->ActiveProfileTrophyCount.GetTypedValue(), 2);
  source->OnInventoryUpdated({}, {{inventory->items[3].second}});
  EXPECT_EQ(source->ActiveProfileTrophyCount.GetTypedValue(), 3);
}

TEST(ProfileTexts, MultiplierAndRankTexts) {
  // At most two decimals are shown and trailing zeros are dropped, so 1.5 stays 1.5 and 0.004
  // becomes 0. As a float 1.005 lies slightly below its written value, yet 1.01 is expected, so
  // rounding the exact binary value would fail here.
  const std::pair<float, const char*> multipliers[] = {
      {1.0f, "1"}, {1.5f, "1.5"}, {1.25f, "1.25"}, {1.125f, "1.13"}, {1.005f, "1.01"}, {0.004f, "0"}, {12.349f, "12.35"}};
  for (const auto& [value, text] : multipliers) EXPECT_EQ(FormatMultiplier(value), text) << value;

  // A rank may also come as a number, and 3 stands for gold. Blanks around a name are ignored, and
  // a number without a rank, such as 9, falls back to bronze.
  EXPECT_EQ(ProfilesDataSource::TrophyData::ConvertStringToRank("3"), TrophyRank::gold);
  EXPECT_EQ(ProfilesDataSource::TrophyData::ConvertStringToRank(" Silver "), TrophyRank::silver);
  EXPECT_EQ(ProfilesDataSource::TrophyData::ConvertStringToRank("9"), TrophyRank::bronze);
  EXPECT_EQ(ProfilesDataSource::TrophyData::ConvertStringToRarity(""), TrophyRarity::common);
  // Zero is a valid time, the start of the epoch, and does not give an empty text; day and month
  // are padded to two digits.
  EXPECT_EQ(FormatDayMonthYear(0), "01/01/1970");
}

}  // namespace
}  // namespace QuillarcTests
