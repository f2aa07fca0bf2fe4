#include "quillarc/root/QuillarcSdk.hpp"

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/engine/core/Application.hpp"
#include "platform/engine/device/Preferences.hpp"
#include "platform/engine/scenes/SceneStamp.hpp"
#include "platform/tasks/SynchronizationContext.hpp"
#include "platform/vendors/FirebaseUtils.hpp"
#include "kit/databinding/IDataSource.hpp"
#include "quillarc/auth/IProfilesDataSource.hpp"
#include "quillarc/auth/IUserPropertySystem.hpp"
#include "quillarc/economy/economy/IEconomySystem.hpp"
#include "quillarc/economy/inventory/IInventorySystem.hpp"
#include "quillarc/framework/logging/EngineConsoleLogHandler.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"
#include "quillarc/framework/threading/MainThreadSynchronizationContext.hpp"
#include "quillarc/root/InboxPopupScreen.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/services/analytics/IAnalyticsSystem.hpp"
#include "quillarc/services/analytics/StandardEvents.hpp"

namespace Quillarc {

using Framework::Log;
using namespace std::chrono_literals;

Platform::EngineLocal<Platform::Ref<QuillarcSdk>> QuillarcSdk::s_instance;
std::atomic<QuillarcSdk*> QuillarcSdk::s_lastFound{nullptr};

namespace {

// The scene as it stood when a search last found no SDK: while it stands so there is none, and
// a race without one asks every frame from the HUD, the cards and the toasts. Not the frame, as
// for the main camera: only an object made or switched on can bring one.
Platform::EngineLocal<Platform::SceneStamp> s_missedAt;

constexpr const char* kConnectivityProbeEndpoint = "https://connectivitycheck.gstatic.com/generate_204";
constexpr const char* kConnectivityUserAgent = "QUILLARC/1.0 (EngineSDK; ConnectivityMonitor)";

bool OnMainThread() {
  Platform::SynchronizationContext* main = Framework::MainThreadSynchronizationContext::Main();
  return main == nullptr || main == Platform::SynchronizationContext::Current();
}

// The services' standard events sit below the root and find its analytics through it.
void SendStandardEventsHere() {
  Framework::Systems::Analytics::StandardEvents::SetAnalyticsFinder(
      &QuillarcSdk::FindSystem<Framework::Systems::Analytics::IAnalyticsSystem>);
}

}  // namespace

QuillarcSdk::QuillarcSdk(StartUp extras) : m_extras(std::move(extras)) { SendStandardEventsHere(); }
QuillarcSdk::QuillarcSdk(ServiceCatalogue catalogue, StartUp extras)
    : m_catalogue(std::move(catalogue)), m_extras(std::move(extras)) {
  SendStandardEventsHere();
}
QuillarcSdk::~QuillarcSdk() = default;

QuillarcSdk* QuillarcSdk::Instance() {
  // The scene search and the per-engine slot belong to the main thread.
  if (!OnMainThread()) return s_lastFound.load(std::memory_order_acquire);
  Platform::Ref<QuillarcSdk>* slot = s_instance.Find();
  if (QuillarcSdk* known = slot ? slot->Get() : nullptr) return known;
  if (!Platform::Engine::Current()) return nullptr;
  const Platform::SceneStamp now = Platform::SceneStamp::NowInAnyFrame();
  Platform::SceneStamp& missed = s_missedAt.Get();
  if (missed == now) return nullptr;
  Platform::Ref<QuillarcSdk>& found = s_instance.Get();
  found = FindFirstObjectOfType<QuillarcSdk>();
  if (found)
    s_lastFound.store(found.Get(), std::memory_order_release);
  else
    missed = now;
  return found.Get();
}

Framework::LockFreeEvent<>& QuillarcSdk::OnServiceInitializeCompleted() {
  static Framework::LockFreeEvent<> event;
  return event;
}

bool QuillarcSdk::IsInit() const {
  return (!_servicemanagerFirebase || _servicemanagerFirebase->IsInit()) && m_isInitVendorId;
}

void QuillarcSdk::RegisterAndInitialiseProvider(std::shared_ptr<Framework::Services::IServiceProvider> provider) {
  if (!provider) return;
  if (!provider->Initialise()) Log::Error(this, "Provider " + provider->Name() + " failed to initialise");
  m_providerRegistry.RegisterProvider(std::move(provider));
}

bool QuillarcSdk::RegisterAndInitialiseSystem(std::shared_ptr<Framework::Systems::ISystem> system) {
  if (!system) return false;
  bool initialised = system->Initialise(m_providerRegistry, m_systemRegistry);
  if (initialised)
    m_systemRegistry.RegisterSystem(std::move(system));
  else
    Log::Error(this, "System " + system->Name() + " failed to initialise");
  return initialised;
}

// --- wake-up ----------------------------------------------------------------------------------

void QuillarcSdk::Awake() {
  // A second root leaves before it builds anything or touches the logger: the first one
  // owns them, and a second console sink would print every line twice.
  if (Instance() != this) {
    Destroy(&gameObject());
    return;
  }
  m_started = true;
  BuildNetworkMonitor();
  Log::SetThreshold(Framework::LogLevel::Warning);
  // The logger's sinks are the process's, shared by every root of a multi-device run: one
  // console sink serves them all, or each line would be written once per root. The logger
  // holds the sink; once it has let it go, the next root adds another.
  {
    static std::mutex sinkMutex;
    static std::weak_ptr<Framework::EngineConsoleLogHandler> consoleSink;
    std::lock_guard lock(sinkMutex);
    if (consoleSink.expired()) {
      auto sink = std::make_shared<Framework::EngineConsoleLogHandler>();
      consoleSink = sink;
      Log::AddHandler(std::move(sink));
    }
  }
  Platform::Application::SetTargetFrameRate(60);
  StartProviders();
  m_firebaseManager = std::make_shared<TessarineFirebaseManager>(FirebaseEnvironment());
  TessarineFirebaseManager::SetInstance(m_firebaseManager.get());
  StartSystems();
  ReportNotBuilt();
  _servicemanagerFirebase = TessarineFirebaseManager::Instance();
  if (_servicemanagerFirebase)
    _servicemanagerFirebase->Initialize([](bool) {}, [this] { OnServiceInitCompleted(); });
  OnAwakeReferral();
  DontDestroyOnLoad(&gameObject());
  if (m_monitor) m_monitor->Start();
}

void QuillarcSdk::Start() {
  if (!m_started) return;
  OnStartCountryCode();
  // Before the day count: whether days were counted before this run is what tells an old
  // device from a new one.
  OnStartInstallVersion();
  CheckForNewDay();
}

void QuillarcSdk::BuildNetworkMonitor() {
  if (!m_catalogue.networkMonitor) return;
  Framework::NetworkMonitorOptions options;
  options.probeEndpoints = {kConnectivityProbeEndpoint};
  options.onlineOrDegradedProbeInterval = 5s;
  options.offlineProbeInterval = 2s;
  options.requestTimeout = 5s;
  options.successesRequiredForOnline = 2;
  options.failuresRequiredForOffline = 3;
  options.maxIntervalJitter = 250ms;
  options.deliverEventsOnCapturedContext = true;
  options.userAgent = kConnectivityUserAgent;
  m_monitor = m_catalogue.networkMonitor(options);
}

void QuillarcSdk::StartProviders() {
  for (std::string_view name : kProviderStartOrder) {
    auto factory = m_catalogue.providers.find(name);
    if (factory != m_catalogue.providers.end() && factory->second) RegisterAndInitialiseProvider(factory->second(*this));
  }
}

void QuillarcSdk::StartSystems() {
  using Framework::Systems::RemoteConfig::IRemoteConfigSystem;
  for (std::string_view name : kSystemStartOrder) {
    auto factory = m_catalogue.systems.find(name);
    if (factory == m_catalogue.systems.end() || !factory->second) continue;
    std::shared_ptr<Framework::Systems::ISystem> system = factory->second(*this);
    if (name == "AnalyticsSystem") _analyticsSystem = system;  // kept whether or not it starts
    if (RegisterAndInitialiseSystem(system) && name == "RemoteConfigSystem") {
      if (auto remoteConfig = std::dynamic_pointer_cast<IRemoteConfigSystem>(system)) {
        remoteConfig->AddListener(this);
        m_listensToRemoteConfig = true;
      }
    }
  }
  if (m_extras) m_extras(*this);
}

void QuillarcSdk::ReportNotBuilt() const {
  std::vector<std::string> built;
  for (const auto& provider : m_providerRegistry.GetAllProviders()) built.push_back(provider->Name());
  for (const auto& [name, factory] : m_catalogue.providers)
    if (factory) built.push_back(name);
  for (const auto& [name, factory] : m_catalogue.systems)
    if (factory) built.push_back(name);
  for (const auto& system : m_systemRegistry.GetAllSystems()) built.push_back(system->Name());
  auto isBuilt = [&](std::string_view name) { return std::find(built.begin(), built.end(), name) != built.end(); };

  std::string missing;
  auto note = [&](std::string_view name) {
    if (!missing.empty()) missing += ", ";
    missing += name;
  };
  if (!m_monitor) note(kNetworkConnectivityMonitorName);
  for (std::string_view name : kProviderStartOrder)
    if (!isBuilt(name)) note(name);
  for (std::string_view name : kSystemStartOrder)
    if (!isBuilt(name)) note(name);
  if (!missing.empty()) Log::Warn(this, "Not built yet: " + missing);
}

void QuillarcSdk::OnServiceInitCompleted() {
  try {
    GetQLID();
  } catch (const std::exception& e) {
    Log::Error(this, "The vendor id query could not start: {0}", e.what());
    return;
  }
  OnServiceInitializeCompleted().InvokeEach([this](std::exception_ptr error) {
    Log::Error(this, "An OnServiceInitializeCompleted handler failed: {0}", Framework::ExceptionMessage(error));
  });
}

void QuillarcSdk::OnAwakeReferral() {
  if (Platform::Preferences::GetInt("referral_status", 0) != 0) return;
  try {
    Platform::FirebaseUtils::CheckReferral();
  } catch (const std::exception& e) {
    // Without the Android helpers there is no referral to wait for; start-up goes on.
    Log::Warn(this, "The referral check could not run: {0}", e.what());
  }
}

// --- driving ----------------------------------------------------------------------------------

template <typename List, typename Call>
void QuillarcSdk::ForEach(const List& list, const char* pass, Call&& call) {
  // By index on the live list: a call may register another entry; none is copied per frame.
  for (std::size_t i = 0; i < list.size(); ++i) {
    auto entry = list[i];
    try {
      call(entry);
    } catch (...) {
      Log::Error(this, "{0} of {1} failed: {2}", pass, entry->Name(), Framework::ExceptionMessage(std::current_exception()));
    }
  }
}

void QuillarcSdk::Update() {
  if (!m_started) return;
  ForEach(m_providerRegistry.GetAllProviders(), "Update", [](const auto& provider) { provider->Update(); });
  ForEach(m_systemRegistry.GetAllSystems(), "Update", [](const auto& system) { system->Update(); });
  ShowRichInboxPopups();
  if (_servicemanagerFirebase) _servicemanagerFirebase->Update();
  UpdateProfilesDataSource();
}

void QuillarcSdk::ShowRichInboxPopups() {
  ScreenManager* screens = ScreenManager::Instance();
  if (!screens) return;
  // One card each time nothing else is on screen; the others wait for the next such moment.
  if (screens->CanShowRibPopup()) {
    screens->ShowRichInbox();
    m_processingPopups = true;
    m_processingPopupFlag = false;
  }
  if (!m_processingPopups || m_processingPopupFlag) return;
  if (std::shared_ptr<InboxMessageCard> card = screens->PopRichInboxPopup()) {
    if (InboxPopupScreen* inbox = screens->PopupInbox()) {
      inbox->Display(std::move(card));
      inbox->ShowMessageContent(true);
    }
  }
  m_processingPopupFlag = true;
  if (screens->CountRibPopup() == 0) m_processingPopups = false;
}

Framework::Systems::Authentication::IProfilesDataSource* QuillarcSdk::ProfilesDataSource() {
  if (!m_profilesSource || m_profilesSourceLife.expired()) {
    m_profilesSource = nullptr;
    // Registered under its short name, as every top-level data source is.
    Tessarine::DataBinding::IDataSource* source = Tessarine::DataBinding::IDataSource::GetDataSource("Profiles");
    if (!source) return nullptr;
    m_profilesSource = dynamic_cast<Framework::Systems::Authentication::IProfilesDataSource*>(source);
    m_profilesSourceLife = source->LifeToken();
  }
  return m_profilesSource;
}

void QuillarcSdk::UpdateProfilesDataSource() {
  if (Framework::Systems::Authentication::IProfilesDataSource* source = ProfilesDataSource()) source->Update();
}

void QuillarcSdk::LateUpdate() {
  if (!m_started) return;
  ForEach(m_providerRegistry.GetAllProviders(), "PostUpdate", [](const auto& provider) { provider->PostUpdate(); });
  ForEach(m_systemRegistry.GetAllSystems(), "PostUpdate", [](const auto& system) { system->PostUpdate(); });
}

void QuillarcSdk::OnApplicationPause(bool pause) {
  if (!m_started) return;
  if (pause) {
    ForEach(m_providerRegistry.GetAllProviders(), "Pause", [](const auto& provider) { provider->Pause(); });
    ForEach(m_systemRegistry.GetAllSystems(), "Pause", [](const auto& system) { system->Pause(); });
    return;
  }
  ForEach(m_providerRegistry.GetAllProviders(), "Resume", [](const auto& provider) { provider->Resume(); });
  ForEach(m_systemRegistry.GetAllSystems(), "Resume", [this](const auto& system) {
    system->Resume();
    RefreshOnResume(system);
  });
}

void QuillarcSdk::RefreshOnResume(const std::shared_ptr<Framework::Systems::ISystem>& system) {
  // What may have changed while the game was away; nobody waits for these.
  if (auto inventory = std::dynamic_pointer_cast<Framework::Systems::Inventory::IInventorySystem>(system))
    inventory->RefreshAsync();
  else if (auto economy = std::dynamic_pointer_cast<Framework::Systems::IEconomySystem>(system))
    economy->RefreshAsync();
  else if (auto properties = std::dynamic_pointer_cast<Framework::Systems::UserProperty::IUserPropertySystem>(system))
    properties->UpdateUserPropertiesAsync();
}

void QuillarcSdk::OnDestroy() {
  if (!m_started) return;
  _servicemanagerFirebase = nullptr;
  m_firebaseManager.reset();
  if (m_listensToRemoteConfig) {
    using Framework::Systems::RemoteConfig::IRemoteConfigSystem;
    if (auto remoteConfig = m_systemRegistry.GetSystemWithInterface<IRemoteConfigSystem>())
      remoteConfig->RemoveListener(this);
  }
  _analyticsSystem.reset();
  // Systems lean on providers, so they go first; one that fails to stop stops no other.
  ForEach(m_systemRegistry.GetAllSystems(), "Shutdown", [](const auto& system) { system->Shutdown(); });
  ForEach(m_providerRegistry.GetAllProviders(), "Shutdown", [](const auto& provider) { provider->Shutdown(); });
  if (m_monitor) {
    m_monitor->Dispose();
    m_monitor.reset();
  }
  if (Platform::Ref<QuillarcSdk>* slot = s_instance.Find(); slot && *slot == this) slot->Reset();
  QuillarcSdk* self = this;
  s_lastFound.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
  Log::Shutdown();
}

}  // namespace Quillarc
