#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/device/Preferences.hpp"
#include "platform/engine/scenes/Scene.hpp"
#include "platform/vendors/FirebaseUtils.hpp"
#include "quillarc/auth/IUserPropertySystem.hpp"
#include "quillarc/economy/economy/IEconomySystem.hpp"
#include "quillarc/economy/EconomyStandIns.hpp"
#include "quillarc/economy/inventory/IInventorySystem.hpp"
#include "quillarc/framework/registries/ServiceProviderBase.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "RootTestSupport.hpp"

using namespace Quillarc;
using namespace Quillarc::Framework;

namespace {

using Calls = std::vector<std::string>;

// Holds the list by reference, so the list must outlive the root that owns the provider. Setting
// throws makes every later call fail after it has been recorded.
class RecordingProvider : public Services::ServiceProviderBase {
 public:
  RecordingProvider(Calls& calls, std::string name, bool starts) : m_calls(calls), m_name(std::move(name)), m_starts(starts) {}
  std::string Name() const override { return m_name; }
  // The comma operator records first and then yields m_starts, so a refused start still shows up
  // in the list.
  bool Initialise() override { return Record("Initialise"), m_starts; }
  void Shutdown() override { Record("Shutdown"); }
  void Update() override { Record("Update"); }
  void PostUpdate() override { Record("PostUpdate"); }
  void Pause() override { Record("Pause"); }
  void Resume() override { Record("Resume"); }
  bool throws = false;

 private:
  // Records before throwing, so a broken call keeps its place in the expected order. The text,
  // such as "broken Update", is what the root is expected to log.
  void Record(const char* call) {
    m_calls.push_back(m_name + "." + call);
    if (throws) throw std::runtime_error("broken " + std::string(call));
  }
  Calls& m_calls;
  std::string m_name;
  bool m_starts;
};

// A system that needs the systems named in `needs` to be registered before it.
class RecordingSystem : public virtual Systems::ISystem {
 public:
  RecordingSystem(Calls& calls, std::string name, Systems::SystemType type, std::vector<Systems::SystemType> needs = {})
      : m_calls(calls), m_name(std::move(name)), m_type(type), m_needs(std::move(needs)) {}
  std::string Name() const override { return m_name; }
  Systems::SystemType Type() const override { return m_type; }
  Systems::SystemStatus Status() const override { return Systems::SystemStatus::Available; }
  // The attempt is recorded before the needs are checked, so a system that fails here still
  // appears in the start-up order. For example, UserProfileSystem needs RemoteConfig; that system
  // failed and was not registered, so the lookup gives null and this returns false.
  bool Initialise(Services::ServiceProviderRegistry&, Systems::SystemRegistry& systems) override {
    m_calls.push_back(m_name + ".Initialise");
    for (Systems::SystemType need : m_needs)
      if (!systems.GetSystemWithType(need)) return false;
    return !failsToStart;
  }
  void Shutdown() override { Record("Shutdown"); }
  void Update() override { Record("Update"); }
  void PostUpdate() override { Record("PostUpdate"); }
  void Pause() override { Record("Pause"); }
  void Resume() override { Record("Resume"); }
  bool failsToStart = false;
  bool throws = false;

 protected:
  // The same record-then-throw order as in the provider. Initialise does not come through here, so
  // throws has no effect on starting.
  void Record(const std::string& call) {
    m_calls.push_back(m_name + "." + call);
    if (throws) throw std::runtime_error("broken " + call);
  }
  Calls& m_calls;

 private:
  std::string m_name;
  Systems::SystemType m_type;
  std::vector<Systems::SystemType> m_needs;
};

struct StartedOperation : IAsyncOperation {
  void Start() override {}
};

// ISystem is a virtual base, so the overrides in RecordingSystem also serve the ISystem part of
// the inventory interface. The other members come from the shared defaults, leaving only the
// refresh to record.
class InventoryStandIn : public RecordingSystem,
                         public EconomyTests::InventoryDefaults<Systems::Inventory::IInventorySystem> {
 public:
  using RecordingSystem::RecordingSystem;
  void RefreshAsync() override { Record("RefreshAsync"); }
  void AddListener(Systems::Inventory::IInventorySystemListener*) override {}
  void RemoveListener(Systems::Inventory::IInventorySystemListener*) override {}
};

class EconomyStandIn : public RecordingSystem, public EconomyTests::EconomyDefaults<Systems::IEconomySystem> {
 public:
  using RecordingSystem::RecordingSystem;
  void RefreshAsync() override { Record("RefreshAsync"); }
  void AddListener(Systems::Economy::IEconomySystemListener*) override {}
  void RemoveListener(Systems::Economy::IEconomySystemListener*) override {}
};

// The factory methods refuse or return null, because these tests only look at when the update of
// the properties is requested.
class UserPropertyStandIn : public RecordingSystem, public Systems::UserProperty::IUserPropertySystem {
 public:
  using RecordingSystem::RecordingSystem;
  void UpdateUserPropertiesAsync() override { Record("UpdateUserPropertiesAsync"); }
  bool AddUserPropertyFactory(std::shared_ptr<Systems::UserProperty::IUserPropertyFactory>) override { return false; }
  std::shared_ptr<Systems::UserProperty::IUserPropertyFactory> GetUserPropertyFactory(const std::string&) const override {
    return nullptr;
  }
  bool RemoveUserPropertyFactory(const std::shared_ptr<Systems::UserProperty::IUserPropertyFactory>&) override {
    return false;
  }
  void AddListener(Systems::UserProperty::IUserPropertySystemListener*) override {}
  void RemoveListener(Systems::UserProperty::IUserPropertySystemListener*) override {}
};

// Reports Online throughout and never raises its event, so only its place in the start-up and
// shutdown order is tested.
struct FakeMonitor : INetworkConnectivityMonitor {
  explicit FakeMonitor(Calls& calls) : calls(calls) {}
  NetworkConnectivityStatus CurrentStatus() const override { return NetworkConnectivityStatus::Online; }
  void Start() override { calls.push_back("monitor.Start"); }
  void Dispose() override { calls.push_back("monitor.Dispose"); }
  StatusChangedEvent& StatusChanged() override { return changed; }
  Calls& calls;
  StatusChangedEvent changed;
};

class QuillarcSdkTest : public RootTests::RootTest {
 protected:
  // Members of this class are destroyed before those of the base, so leaving the engine to the
  // base would let Shutdown and Dispose write into a list that no longer exists.
  ~QuillarcSdkTest() override { engine.reset(); }  // the root's shutdown still records calls
  // Three providers (the back-end's start fails) and four systems; the remote configuration
  // system fails, and the user profile system needs it, so it fails in turn.
  ServiceCatalogue Catalogue() {
    ServiceCatalogue catalogue;
    // Building and starting are recorded separately, because the root does the first before its
    // providers and the second after its systems. The options are copied out for the test of the
    // probe settings.
    catalogue.networkMonitor = [this](const NetworkMonitorOptions& options) {
      monitorOptions = options;
      calls.push_back("monitor built");
      return std::make_shared<FakeMonitor>(calls);
    };
    // Registered out of order on purpose: the root follows its own order.
    catalogue.providers["HeroicLabsServiceProvider"] = [this](QuillarcSdk&) {
      // The pointer is kept so that a test can make this provider throw later on. The final false
      // makes its start fail.
      return backend = std::make_shared<RecordingProvider>(calls, "HeroicLabsServiceProvider", false);
    };
    catalogue.providers["TessarineServiceProvider"] = [this](QuillarcSdk&) {
      return std::make_shared<RecordingProvider>(calls, "TessarineServiceProvider", true);
    };
    catalogue.providers["FirebaseServiceProvider"] = [this](QuillarcSdk&) {
      return std::make_shared<RecordingProvider>(calls, "FirebaseServiceProvider", true);
    };
    catalogue.systems["UserProfileSystem"] = [this](QuillarcSdk&) {
      // This dependency is what carries the failure of the remote configuration on to a second
      // system.
      return std::make_shared<RecordingSystem>(calls, "UserProfileSystem", Systems::SystemType::UserProfile,
                                               std::vector{Systems::SystemType::RemoteConfig});
    };
    catalogue.systems["AuthenticationSystem"] = [this](QuillarcSdk&) {
      return auth = std::make_shared<RecordingSystem>(calls, "AuthenticationSystem", Systems::SystemType::Authentication);
    };
    catalogue.systems["RemoteConfigSystem"] = [this](QuillarcSdk&) {
      auto system = std::make_shared<RecordingSystem>(calls, "RemoteConfigSystem", Systems::SystemType::RemoteConfig);
      // Has to be set before the system is handed over, since the root initialises it during its
      // own creation.
      system->failsToStart = true;
      return system;
    };
    catalogue.systems["InventorySystem"] = [this](QuillarcSdk&) {
      return std::make_shared<InventoryStandIn>(calls, "InventorySystem", Systems::SystemType::Inventory);
    };
    catalogue.systems["EconomySystem"] = [this](QuillarcSdk&) {
      return std::make_shared<EconomyStandIn>(calls, "EconomySystem", Systems::SystemType::Economy);
    };
    catalogue.systems["UserPropertySystem"] = [this](QuillarcSdk&) {
      return std::make_shared<UserPropertyStandIn>(calls, "UserPropertySystem", Systems::SystemType::UserProperty);
    };
    return catalogue;
  }
  QuillarcSdk& CreateRoot() {
    return Platform::GameObject::Create("Services").AddComponent<QuillarcSdk>(Catalogue());
  }

  Calls calls;
  NetworkMonitorOptions monitorOptions;
  // Null until a root has run the factories, so a test may use backend and auth only after
  // CreateRoot.
  std::shared_ptr<RecordingProvider> backend;
  std::shared_ptr<RecordingSystem> auth;
};

}  // namespace

TEST_F(QuillarcSdkTest, StartsProvidersAndSystemsInTheFixedOrderAndReportsTheMissingOnes) {
  QuillarcSdk& root = CreateRoot();
  EXPECT_EQ(QuillarcSdk::Instance(), &root);
  // The monitor is built first and started last. The order in between is neither that of the
  // assignments in Catalogue nor alphabetical.
  EXPECT_EQ(calls, (Calls{"monitor built", "TessarineServiceProvider.Initialise", "FirebaseServiceProvider.Initialise",
                          "HeroicLabsServiceProvider.Initialise", "AuthenticationSystem.Initialise",
                          "RemoteConfigSystem.Initialise", "UserProfileSystem.Initialise",
                          "UserPropertySystem.Initialise", "InventorySystem.Initialise", "EconomySystem.Initialise",
                          "monitor.Start"}));
  EXPECT_EQ(root.ProviderRegistry().GetAllProviders().size(), 3u) << "a provider whose start failed stays registered";
  EXPECT_NE(root.ProviderRegistry().GetProviderWithName("HeroicLabsServiceProvider"), nullptr);
  // Unlike a provider, a system that fails to start is not kept in its registry.
  EXPECT_EQ(root.SystemRegistry().GetSystemWithType(Systems::SystemType::RemoteConfig), nullptr);
  EXPECT_EQ(root.SystemRegistry().GetSystemWithType(Systems::SystemType::UserProfile), nullptr)
      << "a system that needs a failed one fails its own start";
  EXPECT_EQ(Logged("[QLA][QuillarcSdk]: Provider HeroicLabsServiceProvider failed to initialise"), 1u);
  EXPECT_EQ(Logged("[QLA][QuillarcSdk]: System RemoteConfigSystem failed to initialise"), 1u);
  EXPECT_EQ(Logged("[QLA][QuillarcSdk]: Not built yet: DiscordServiceProvider, StoreServiceProvider, "
                   "LevelPlayAdsServiceProvider, InstalledGamesSystem, AnalyticsSystem, DeepLinkSystem"),
            1u)
      << "one line names everything without a factory, in start-up order";
  // The comma and space match the name only as an entry in the list of missing ones, not in the
  // line that reports its failed start.
  EXPECT_EQ(Logged("UserProfileSystem, "), 0u) << "a system that was built but failed is no missing one";
  // Shows that the root has moved itself out of the scene it was created in, so that it survives a
  // scene change.
  EXPECT_EQ(root.gameObject().scene().name(), "DontDestroyOnLoad");
}

TEST_F(QuillarcSdkTest, TheMonitorIsBuiltWithTheRootsProbeSettings) {
  CreateRoot();
  // Stops the test here if the list is empty, before the element is read.
  ASSERT_EQ(monitorOptions.probeEndpoints.size(), 1u);
  // Searching backwards from position 0 can only match at the very start, so a result of 0 means
  // "begins with".
  EXPECT_EQ(monitorOptions.probeEndpoints[0].rfind("https://", 0), 0u);
  EXPECT_EQ(monitorOptions.onlineOrDegradedProbeInterval, std::chrono::seconds(5));
  EXPECT_EQ(monitorOptions.offlineProbeInterval, std::chrono::seconds(2));
  EXPECT_EQ(monitorOptions.requestTimeout, std::chrono::seconds(5));
  EXPECT_EQ(monitorOptions.successesRequiredForOnline, 2);
  EXPECT_EQ(monitorOptions.failuresRequiredForOffline, 3);
  EXPECT_EQ(monitorOptions.maxIntervalJitter, std::chrono::milliseconds(250));
  // Only the fixed pieces of the agent text are checked; what stands between them is left open.
  EXPECT_EQ(monitorOptions.userAgent.rfind("QUILLARC/1.0 (", 0), 0u);
  EXPECT_NE(monitorOptions.userAgent.find("; ConnectivityMonitor)"), std::string::npos);
}

TEST_F(QuillarcSdkTest, DrivesProvidersThenSystemsAndShutsSystemsDownFirst) {
  CreateRoot();
  calls.clear();
  Tick();
  // Every Update comes before the first PostUpdate, with providers ahead of systems in both
  // passes. The two systems that failed to start are absent, because only registered ones are
  // driven.
  EXPECT_EQ(calls, (Calls{"TessarineServiceProvider.Update", "FirebaseServiceProvider.Update",
                          "HeroicLabsServiceProvider.Update", "AuthenticationSystem.Update",
                          "UserPropertySystem.Update", "InventorySystem.Update", "EconomySystem.Update",
                          "TessarineServiceProvider.PostUpdate", "FirebaseServiceProvider.PostUpdate",
                          "HeroicLabsServiceProvider.PostUpdate", "AuthenticationSystem.PostUpdate",
                          "UserPropertySystem.PostUpdate", "InventorySystem.PostUpdate", "EconomySystem.PostUpdate"}))
      << "a provider whose start failed is still driven";
  calls.clear();
  engine.reset();
  // Systems go first, while their providers are still running, and the monitor goes last. Within
  // each group the start-up order is kept, not reversed.
  EXPECT_EQ(calls, (Calls{"AuthenticationSystem.Shutdown", "UserPropertySystem.Shutdown", "InventorySystem.Shutdown",
                          "EconomySystem.Shutdown", "TessarineServiceProvider.Shutdown",
                          "FirebaseServiceProvider.Shutdown", "HeroicLabsServiceProvider.Shutdown",
                          "monitor.Dispose"}));
  // A new engine is in place before Instance is asked, which must not hand back the root that was
  // just destroyed.
  engine = std::make_unique<Platform::Engine>();
  EXPECT_EQ(QuillarcSdk::Instance(), nullptr);
}

TEST_F(QuillarcSdkTest, ResumingRefreshesInventoryWalletAndUserPropertiesOnceAndPausingNothing) {
  CreateRoot();
  calls.clear();
  engine->SetApplicationPaused(true);
  // The Pause calls themselves are recorded, so the list is not empty; only refreshes are counted.
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.find("Refresh") != c.npos; }), 0);
  calls.clear();
  engine->SetApplicationPaused(false);
  // Each refresh follows directly on the Resume of its own system, before the next system is
  // resumed.
  EXPECT_EQ(calls, (Calls{"TessarineServiceProvider.Resume", "FirebaseServiceProvider.Resume",
                          "HeroicLabsServiceProvider.Resume", "AuthenticationSystem.Resume",
                          "UserPropertySystem.Resume", "UserPropertySystem.UpdateUserPropertiesAsync",
                          "InventorySystem.Resume", "InventorySystem.RefreshAsync", "EconomySystem.Resume",
                          "EconomySystem.RefreshAsync"}));
}

TEST_F(QuillarcSdkTest, OneProviderOrSystemThatThrowsDoesNotStopTheOthers) {
  CreateRoot();
  // Possible only now: the pointers are filled during creation, and start-up has to run without
  // these errors.
  backend->throws = true;
  auth->throws = true;
  calls.clear();
  Tick();
  // This is the last call of a frame, so finding it shows that both passes went on to the end
  // after the errors.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "EconomySystem.PostUpdate"), calls.end());
  EXPECT_EQ(Logged("[QLA][QuillarcSdk]: Update of HeroicLabsServiceProvider failed: broken Update"), 1u);
  EXPECT_EQ(Logged("[QLA][QuillarcSdk]: PostUpdate of AuthenticationSystem failed: broken PostUpdate"), 1u);
  calls.clear();
  engine.reset();
  // Both objects still throw, yet the list equals that of an undisturbed shutdown, because each
  // call is recorded before it fails and the root carries on.
  EXPECT_EQ(calls, (Calls{"AuthenticationSystem.Shutdown", "UserPropertySystem.Shutdown", "InventorySystem.Shutdown",
                          "EconomySystem.Shutdown", "TessarineServiceProvider.Shutdown",
                          "FirebaseServiceProvider.Shutdown", "HeroicLabsServiceProvider.Shutdown",
                          "monitor.Dispose"}));
  engine = std::make_unique<Platform::Engine>();
}

TEST_F(QuillarcSdkTest, ASecondRootLeavesBeforeItBuildsOrLogsAnything) {
  QuillarcSdk& first = CreateRoot();
  calls.clear();
  QuillarcSdk& second = CreateRoot();
  EXPECT_TRUE(calls.empty()) << "not even a monitor";
  // Destruction is only pending at this point; the Tick below lets a frame pass before the first
  // root is checked again.
  EXPECT_TRUE(second.gameObject().IsDestroyPending());
  Tick();
  EXPECT_EQ(QuillarcSdk::Instance(), &first);
  // Two live roots would give a count of 2 after one frame.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "TessarineServiceProvider.Update"), 1) << "one set of providers runs";
  console.clear();
  Log::Error("Probe", "once");
  // A second handler would print the same line twice.
  EXPECT_EQ(Logged("[QLA][Probe]: once"), 1u) << "the second root added no second console sink";
}

// A search that found no root is answered again without one only while the scene stays as it
// was: a root made, or switched on, in the same frame is found.
TEST_F(QuillarcSdkTest, NoRootIsFoundUntilOneIsMadeOrSwitchedOn) {
  EXPECT_EQ(QuillarcSdk::Instance(), nullptr);
  // Asked twice on purpose, so that the second call can be answered from the remembered miss.
  EXPECT_EQ(QuillarcSdk::Instance(), nullptr);
  Platform::GameObject& holder = Platform::GameObject::Create("Services");
  // Switched off before the component is added, so the root never starts out active.
  holder.SetActive(false);
  QuillarcSdk& root = holder.AddComponent<QuillarcSdk>(Catalogue());
  EXPECT_EQ(QuillarcSdk::Instance(), nullptr) << "an inactive root is not found";
  holder.SetActive(true);
  // No Tick lies between the missed search and this one, so the remembered miss has to be dropped
  // within the same frame.
  EXPECT_EQ(QuillarcSdk::Instance(), &root);
}

TEST_F(QuillarcSdkTest, AMadeRootIsFoundInTheFrameOfAMissedSearch) {
  // This miss is the point of the test: the root made next must not be hidden by it.
  EXPECT_EQ(QuillarcSdk::Instance(), nullptr);
  QuillarcSdk& root = CreateRoot();
  EXPECT_EQ(QuillarcSdk::Instance(), &root);
}

TEST_F(QuillarcSdkTest, OtherThreadsSeeTheRootOnlyOnceTheMainThreadFoundIt) {
  // Starts as a non-null marker that is never dereferenced, so a null afterwards proves that the
  // worker wrote it.
  QuillarcSdk* seen = reinterpret_cast<QuillarcSdk*>(1);
  std::thread([&] { seen = QuillarcSdk::Instance(); }).join();
  EXPECT_EQ(seen, nullptr) << "no root yet, and a worker does not search";
  QuillarcSdk& root = CreateRoot();
  // The worker gets the root without searching, because creating it on the main thread has already
  // made it known.
  std::thread([&] { seen = QuillarcSdk::Instance(); }).join();
  EXPECT_EQ(seen, &root);
}

TEST_F(QuillarcSdkTest, TheReferralCheckRunsOnlyBeforeAReferralWasHandled) {
  CreateRoot();
  auto& device = Platform::FirebaseUtils::CurrentDevice();
  EXPECT_EQ(std::count(device.calls.begin(), device.calls.end(), "CheckReferral"), 1);
  engine.reset();
  engine = std::make_unique<Platform::Engine>();
  engine->Boot();
  // Written after the new engine has booted and before the root is created, since the root reads
  // it as it starts.
  Platform::Preferences::SetInt("referral_status", 1);
  CreateRoot();
  // Looked up again because the engine was replaced; the earlier reference belongs to the previous
  // run.
  auto& fresh = Platform::FirebaseUtils::CurrentDevice();
  EXPECT_EQ(std::count(fresh.calls.begin(), fresh.calls.end(), "CheckReferral"), 0);
}

TEST_F(QuillarcSdkTest, AMissingReferralHelperDoesNotStopTheStartUp) {
  // Set before the root is created, so the referral check made during start-up is the call that
  // fails.
  Platform::FirebaseUtils::CurrentDevice().failCalls = true;
  QuillarcSdk& root = CreateRoot();
  EXPECT_EQ(root.gameObject().scene().name(), "DontDestroyOnLoad");
  // Starting the monitor is the last recorded step of start-up, so finding it at the end shows
  // that nothing was cut short.
  EXPECT_EQ(calls.back(), "monitor.Start");
}
