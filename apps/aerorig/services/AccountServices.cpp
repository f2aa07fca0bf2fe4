/*
 * Wires the game's accounts to one deployment of the back-end. The constructor fills the
 * environment tables and picks the transports; AddTo then puts factories into the catalogue, which
 * the services root runs later, so most of the work here happens in lambdas long after AddTo has
 * returned. The storage provider's factory leaves a weak reference that the identity and back-end
 * providers read, and the back-end provider leaves a finder through which the authentication
 * system's factory learns the connection. StopRoot and Finish watch that connection expire before
 * they let go of what it still uses.
 */
#include "services/AccountServices.hpp"
#include "services/VoiceServices.hpp"
#include "road/PacedTransport.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <thread>
#include <utility>

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/web/WebRequest.hpp"
#include "platform/net/NetworkTransport.hpp"
#include "platform/vendors/identity/IdentityClient.hpp"
#include "quillarc/challenges/inbox/system/MessagingSystem.hpp"
#include "quillarc/accounts/userproperty/UserPropertySystem.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/auth/system/AuthenticationSystem.hpp"
#include "quillarc/challenges/ChallengeSystem.hpp"
#include "quillarc/challenges/HiroChallengeService.hpp"
#include "quillarc/services/push/NotificationManager.hpp"
#include "quillarc/connection/identity/FirebaseServiceProvider.hpp"
#include "quillarc/connection/monitor/NetworkConnectivityMonitor.hpp"
#include "quillarc/connection/monitor/NetworkConnectivityMonitorView.hpp"
#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/connection/provider/NakamaEnvironmentConfig.hpp"
#include "quillarc/connection/provider/SatoriEnvironmentConfig.hpp"
#include "quillarc/connection/signin/TempNakamaSessionAuthenticator.hpp"
#include "quillarc/connection/socket/ConnectionManager.hpp"
#include "quillarc/connection/storage/TessarineServiceProvider.hpp"
#include "quillarc/economy/cards/system/CardSystem.hpp"
#include "quillarc/economy/cards/system/HiroCardService.hpp"
#include "quillarc/economy/tiers/system/NakamaTierService.hpp"
#include "quillarc/economy/tiers/system/TierSystem.hpp"
#include "quillarc/economy/hiro/HiroEconomyService.hpp"
#include "quillarc/economy/hiro/HiroInventoryService.hpp"
#include "quillarc/economy/systems/EconomySystem.hpp"
#include "quillarc/economy/systems/InventorySystem.hpp"
#include "quillarc/framework/storage/IStorageService.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/seasonpass/system/NakamaSeasonPassServiceV2.hpp"
#include "quillarc/seasonpass/system/SeasonPassSystemV2.hpp"
#include "quillarc/social/friends/FriendsSystem.hpp"
#include "quillarc/social/friends/NakamaFriendsService.hpp"
#include "quillarc/social/profile/NakamaUserProfileService.hpp"
#include "quillarc/social/profile/UserProfileSystem.hpp"
#include "quillarc/social/presence/UserPresenceSystem.hpp"
#include "server/EmbeddedBackend.hpp"
#include "services/StoreServices.hpp"

namespace Aerorig {

namespace {

using Quillarc::Framework::NetworkConnectivityMonitor;
using Quillarc::Framework::NetworkConnectivityMonitorView;
using Quillarc::Providers::HeroicLabs::NakamaEnvironmentConfig;
using Quillarc::Providers::HeroicLabs::SatoriEnvironmentConfig;

// The rows of the deployment tables the program's back-end fills: their names key the
// device's account records, so a device keeps its accounts from run to run.
constexpr auto kBackendEnvironment = NakamaEnvironmentConfig::Environment::LocalWin;
constexpr auto kLiveOpsEnvironment = SatoriEnvironmentConfig::Environment::Dev;

// The automatic sign-in of the running root; none while there is no ready root with an
// authentication system.
std::optional<bool> StartOrResume(const void* context) {
  // Looked up on each call: the authenticator is given this function in the constructor, before
  // AddTo has handed any root its factories.
  Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance();
  if (!root || !root->IsInit()) return std::nullopt;
  auto auth = Quillarc::QuillarcSdk::FindSystem<Quillarc::Framework::Systems::Authentication::IAuthenticationSystem>();
  if (!auth) return std::nullopt;
  return auth->StartOrResume(context);
}

// The monitor the providers hear, behind the view the root holds.
NetworkConnectivityMonitor* MonitorOf(Quillarc::QuillarcSdk& root) {
  // The cast gives null both when the root has no monitor and when it holds another kind of view;
  // the providers are then built with a null monitor.
  auto* view = dynamic_cast<NetworkConnectivityMonitorView*>(root.NetworkConnectivityMonitor());
  return view ? &view->Monitor() : nullptr;
}

}  // namespace

// Shared by AccountServices, the transport lambda and each request under way, so a request that
// ends late still finds its counter. The count is atomic because requests may end on another
// thread than the one that started them. A cancelled source stays cancelled, so each start of a
// root's monitor makes a new one.
struct RootWebRequests {
  Platform::Tasks::CancellationTokenSource stop;
  std::atomic<int> inFlight{0};
};

namespace {

// One of the engine's web requests over the program's HTTP transport; the answer, or the
// transport's error, goes back through respond unless the engine is being stopped.
Platform::Tasks::Task<void> SendWebRequest(std::shared_ptr<Platform::Net::IHttpTransport> http,
                                           std::shared_ptr<RootWebRequests> requests,
                                           Platform::WebRequestData data, Platform::WebRequest::Respond respond) {
  // The parameters are taken by value because this is a coroutine: it goes on after the caller has
  // returned, and references to the caller's request would dangle.
  Platform::Net::HttpRequest request;
  request.method = data.method;
  request.url = data.url;
  for (const auto& [name, value] : data.headers) request.headers.Set(name, value);
  request.body = data.body;
  // A timeout of zero or less stands for none given and becomes 15 seconds: 0 ms gives 15000 ms,
  // while 2500 ms stays 2500 ms.
  request.timeout = data.timeout.count() > 0 ? data.timeout : std::chrono::milliseconds(std::chrono::seconds(15));
  // Given up when the caller aborts it, or when the engine stops.
  auto cancel = Platform::Tasks::CancellationTokenSource::CreateLinkedTokenSource({requests->stop.Token(), data.aborted});
  Platform::WebResponse answer;
  try {
    // ConfigureAwait(false) lets the rest run without going back to the caller's context.
    // StopRoot's first wait runs no frames, so an ending that needed the main thread would hold it
    // up until the deadline.
    Platform::Net::HttpResponse response = co_await http->SendAsync(std::move(request), cancel.Token()).ConfigureAwait(false);
    answer.completed = true;
    answer.status = response.status;
    answer.body = std::move(response.body);
    answer.headers = response.headers.Entries();
  } catch (const std::exception& error) {
    // A send that throws because the caller aborted it lands here too. The answer then carries the
    // error text and keeps its initial completed flag, and the caller still gets it, since only
    // the engine's stop silences respond below.
    answer.error = error.what();
  }
  // Lets go of the link to the stop token, which lives on for as long as the root's requests do.
  cancel.Dispose();
  if (!requests->stop.IsCancellationRequested()) respond(std::move(answer));
  // Counted down last, after respond has returned: when StopRoot reads zero, no request is still
  // handing an answer to the engine.
  --requests->inFlight;
}

}  // namespace

BackendAddress EmbeddedBackendAddress(const Server::EmbeddedBackend* backend) {
  // The keys of the back-end that runs here are its settings; another one has the defaults.
  const Server::ServerOptions fallback;
  // Refers either into the running back-end or to the local fallback, which ends with this
  // function; the address therefore keeps its own strings.
  const Server::ServerOptions& defaults = backend ? backend->Backend().Context().Options() : fallback;
  BackendAddress address;
  address.host = defaults.host;
  // The port is asked of the running back-end itself rather than read from its options, as the
  // other values are.
  address.port = backend ? backend->Port() : 7350;
  address.serverKey = defaults.serverKey;
  address.liveOpsApiKey = defaults.liveOpsApiKey;
  address.identityApiKey = defaults.identityApiKey;
  address.identityProject = defaults.identityProject;
  address.countryLookupSecret = defaults.countryLookupSecret;
  address.analyticsMeasurementId = defaults.analyticsMeasurementId;
  address.analyticsApiSecret = defaults.analyticsApiSecret;
  return address;
}

std::string BackendAddress::FunctionsUrl() const {
  // The region is the default of a fresh IdentityClientOptions. MakeIdentityProvider leaves that
  // field alone, so the client and this path agree. A project "demo" gives the base URL, then
  // "/demo/", then the region.
  return BaseUrl() + "/" + identityProject + "/" + Platform::Identity::IdentityClientOptions().region;
}

AccountServices::AccountServices(AccountServicesOptions options)
    : m_options(std::move(options)),
      m_authenticator(std::make_unique<Quillarc::Providers::HeroicLabs::TempNakamaSessionAuthenticator>(StartOrResume)) {
  // One network object fills whichever transports are missing, so with neither given both share
  // it; with both given none is made. This has to come first, because the platform services below
  // take the HTTP transport.
  if (!m_options.http || !m_options.webSockets) {
    auto network = Platform::Net::NetworkTransport::Create();
    if (!m_options.http) m_options.http = network;
    if (!m_options.webSockets) m_options.webSockets = network;
  }
  const BackendAddress& backend = m_options.backend;
  // Configure fills static tables, not this object. The back-end provider later names just the two
  // rows, so they must be filled before a root starts; a second AccountServices would write the
  // same rows.
  NakamaEnvironmentConfig::Configure(kBackendEnvironment,
                                     {backend.scheme, backend.host, backend.port, backend.serverKey});
  SatoriEnvironmentConfig::Configure(kLiveOpsEnvironment,
                                     {backend.scheme, backend.host, backend.port, backend.liveOpsApiKey});
  // The installation's name comes from the last part of the device folder: a folder ending in
  // "guest7" gives "installation-guest7". Devices that should count as different installations
  // need different folder names.
  m_platform = std::make_unique<PlatformServices>(PlatformServicesOptions{
      backend.BaseUrl() + "/mp/collect", backend.analyticsMeasurementId, backend.analyticsApiSecret,
      "installation-" + m_options.deviceFolder.filename().string(), m_options.http, backend.BaseUrl() + "/l/"});
}

void AccountServices::AddTo(Quillarc::ServiceCatalogue& catalogue) {
  Quillarc::QuillarcSdk::SetCountryLookup(m_options.backend.FunctionsUrl() + "/GeoIPLookup",
                                          m_options.backend.countryLookupSecret);
  // Captures this object, as do the provider factories below, and runs when a root starts. What it
  // stores replaces what an earlier root left, so StopRoot deals with the current root's requests.
  catalogue.networkMonitor = [this](const Quillarc::Framework::NetworkMonitorOptions& rootOptions) {
    // The root starts in its engine: that engine's web requests go out over the same network.
    m_webRequests = std::make_shared<RootWebRequests>();
    // The lambda holds its own shares of the transport and the counter instead of this object, so
    // the transport left installed in the engine does not depend on AccountServices being alive.
    Platform::WebRequest::SetTransport([http = m_options.http, requests = m_webRequests](
                                           const Platform::WebRequestData& request,
                                           Platform::WebRequest::Respond respond) {
      // Counted before the send starts: the coroutine may finish before SendWebRequest returns,
      // and counting afterwards would let the number fall below zero.
      ++requests->inFlight;
      SendWebRequest(http, requests, request, std::move(respond));
    });
    // The root's pacing and thresholds, probing the deployment the game talks to.
    Quillarc::Framework::NetworkMonitorOptions options = rootOptions;
    // Replaces the root's own list of endpoints, so connectivity is judged by this deployment
    // alone. The options are copied first because the root's are const.
    options.probeEndpoints = {m_options.backend.BaseUrl() + "/healthcheck"};
    // The monitor is kept here as well as behind the view the root gets: the connection's socket
    // may still report to it after the root and its view are gone.
    m_monitor = std::make_shared<NetworkConnectivityMonitor>(options, m_options.http);
    return std::make_shared<NetworkConnectivityMonitorView>(m_monitor);
  };
  // Keeps just a weak reference, so the root alone decides how long the storage lives. The
  // identity and back-end factories lock it while they run, so this provider has to be made before
  // them.
  catalogue.providers["TessarineServiceProvider"] = [this](Quillarc::QuillarcSdk&) {
    auto storage = std::make_shared<Quillarc::Providers::Tessarine::TessarineServiceProvider>(m_options.deviceFolder);
    m_storage = storage;
    return storage;
  };
  catalogue.providers["FirebaseServiceProvider"] = [this](Quillarc::QuillarcSdk& root) {
    return MakeIdentityProvider(root);
  };
  catalogue.providers["HeroicLabsServiceProvider"] = [this](Quillarc::QuillarcSdk& root) {
    return MakeBackendProvider(root);
  };
  AddStoreServices(catalogue, m_options.deviceFolder, m_options.storeKeyFolder);
  // The storage is looked up each time the voice services ask, not when they are added: no
  // provider exists yet at this point. They get null when the storage provider is gone.
  AddVoiceServices(catalogue, {m_options.backend.BaseUrl(), m_options.http, m_options.webSockets}, [this]() -> std::shared_ptr<Quillarc::Framework::Services::Storage::IStorageService> {
    auto storage = m_storage.lock();
    return storage ? storage->GetService<Quillarc::Framework::Services::Storage::IStorageService>() : nullptr;
  });
  m_platform->AddTo(catalogue);
  // The connection is held weakly, so it expires once its last owner drops it; that is the sign
  // StopRoot and Finish wait for. With no finder set, an earlier value stays as it was.
  catalogue.systems["AuthenticationSystem"] = [this](Quillarc::QuillarcSdk& root) {
    // Every provider has started by now: the back-end's connection exists.
    if (m_findConnection) m_connection = m_findConnection();
    return std::make_shared<Quillarc::Systems::Authentication::AuthenticationSystem>(
        root.SharedNetworkConnectivityMonitor());
  };
  catalogue.systems["UserProfileSystem"] = [](Quillarc::QuillarcSdk& root) {
    return std::make_shared<Quillarc::Systems::UserProfile::UserProfileSystem>(root.SharedNetworkConnectivityMonitor());
  };
  catalogue.systems["FriendsSystem"] = [](Quillarc::QuillarcSdk& root) {
    // The name is read from whichever root is current when the friends system asks, and is empty
    // when there is none, so no reference to this root is kept.
    return std::make_shared<Quillarc::Systems::Friends::FriendsSystem>(root.SharedNetworkConnectivityMonitor(), [] {
      Quillarc::QuillarcSdk* current = Quillarc::QuillarcSdk::Instance();
      return current ? current->GameName() : std::string();
    });
  };
  // The player's properties at the live-operations service: the device's, and what other
  // systems publish (the store's country among them).
  catalogue.systems["UserPropertySystem"] = [](Quillarc::QuillarcSdk&) {
    return std::make_shared<Quillarc::Framework::Systems::UserProperty::UserPropertySystem>([] {
      Quillarc::Framework::Systems::UserProperty::DeviceProperties device;
      device.Language = Quillarc::QuillarcSdk::GetSystemLanguage();
      return device;
    });
  };
  catalogue.systems["TierSystem"] = [](Quillarc::QuillarcSdk&) {
    return std::make_shared<Quillarc::Systems::Tiers::TierSystem>();
  };
  catalogue.systems["SeasonPassSystemV2"] = [](Quillarc::QuillarcSdk&) {
    return std::make_shared<Quillarc::Framework::Systems::SeasonPass::SeasonPassSystemV2>();
  };
  catalogue.systems["CardSystem"] = [](Quillarc::QuillarcSdk&) {
    return std::make_shared<Quillarc::Framework::Systems::Cards::CardSystem>();
  };
  catalogue.systems["InventorySystem"] = [](Quillarc::QuillarcSdk&) {
    return std::make_shared<Quillarc::Framework::Systems::Inventory::InventorySystem>();
  };
  catalogue.systems["EconomySystem"] = [](Quillarc::QuillarcSdk&) {
    return std::make_shared<Quillarc::Framework::Systems::Economy::EconomySystem>();
  };
  catalogue.systems["MessagingSystem"] = [](Quillarc::QuillarcSdk& root) {
    auto messaging = std::make_shared<Quillarc::Framework::Systems::Messaging::MessagingSystem>();
    // The placeholder is set before the system is handed to the root, so no message can be filled
    // in without the game's name.
    messaging->Placeholders()->Set("game", root.GameName());
    return messaging;
  };
  catalogue.systems["ChallengeSystem"] = [](Quillarc::QuillarcSdk&) {
    return std::make_shared<Quillarc::Systems::Challenges::ChallengeSystem>();
  };
  catalogue.systems["UserPresenceSystem"] = [](Quillarc::QuillarcSdk& root) {
    Quillarc::Systems::UserPresence::UserPresenceSystemSettings settings;
    // Holds a reference to the root, unlike the friends system's lookup, so this callback must not
    // be called once the root is gone.
    settings.gameName = [&root] { return root.GameName(); };
    settings.platformName = "Linux";
    return std::make_shared<Quillarc::Systems::UserPresence::UserPresenceSystem>(root.SharedNetworkConnectivityMonitor(),
                                                                                 std::move(settings));
  };
}

// Makes one identity client aimed at the deployment and wraps it in provider options. Most of the
// options are callbacks, so values that belong to the root are read when needed and have an empty
// fallback for the time when no root exists.
std::shared_ptr<Quillarc::Framework::Services::IServiceProvider> AccountServices::MakeIdentityProvider(
    Quillarc::QuillarcSdk& root) {
  const BackendAddress& backend = m_options.backend;
  Platform::Identity::IdentityClientOptions client;
  client.apiKey = backend.identityApiKey;
  client.projectId = backend.identityProject;
  // The public service's host name becomes the first part of the path under the deployment's base
  // URL. Sign-in, token renewal and the project's functions can so share one host and port and be
  // told apart by path.
  client.authUrl = backend.BaseUrl() + "/identitytoolkit.googleapis.com";
  client.tokenUrl = backend.BaseUrl() + "/securetoken.googleapis.com";
  client.functionsUrl = backend.FunctionsUrl();
  auto identity = Platform::Identity::CreateIdentityClient(client, m_options.http);

  Quillarc::Providers::Firebase::FirebaseProviderOptions options;
  // Hands out the same client on each call, so whatever state the client keeps is shared by its
  // users.
  options.identity.client = [identity] { return identity; };
  // The storage option is left unset when the storage provider has not been made or is already
  // gone.
  if (auto storage = m_storage.lock())
    options.identity.storage = storage->GetService<Quillarc::Framework::Services::Storage::IStorageService>();
  // The name is copied into the callback, which then does not need this object's options.
  options.identity.gameName = [game = m_options.gameName] { return game; };
  options.identity.platformName = [] { return std::string("Linux"); };
  // The vendor id may be missing even when there is a root, so both are tested before it is read;
  // the fallback is an empty string.
  options.identity.vendorId = [] {
    Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance();
    return root && root->GetVendorId() ? *root->GetVendorId() : std::string();
  };
  // What the e-mail code request tells about the build, the device and the game: the root's.
  options.identity.buildProperties = [] {
    // With no root the answer is an empty JSON object rather than a JSON null, so the caller can
    // treat it as an object either way.
    Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance();
    return root ? root->GetBuildProperties() : nlohmann::ordered_json::object();
  };
  options.identity.runtimeProperties = [] {
    Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance();
    return root ? root->GetRuntimeProperties() : nlohmann::ordered_json::object();
  };
  options.identity.engineProperties = [] { return Quillarc::QuillarcSdk::GetEngineProperties(); };
  options.identity.systemLanguage = [] { return Quillarc::QuillarcSdk::GetSystemLanguage(); };
  options.identity.actionLink = [] {
    Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance();
    return root ? root->ActionLink() : std::string();
  };
  options.identity.androidPackageName = [] {
    Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance();
    return root ? root->AndroidPackageName() : std::string();
  };
  options.identity.iosPackageName = [] {
    Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance();
    return root ? root->IosPackageName() : std::string();
  };
  // Keeps a plain pointer to the platform services, which this object owns: one more reason why it
  // must outlive the root.
  options.services.push_back(
      [platform = m_platform.get()](Quillarc::Providers::Firebase::FirebaseServiceProvider& provider) {
        return platform->MakeAnalyticsService(provider);
      });
  return std::make_shared<Quillarc::Providers::Firebase::FirebaseServiceProvider>(MonitorOf(root), std::move(options));
}

std::shared_ptr<Quillarc::Framework::Services::IServiceProvider> AccountServices::MakeBackendProvider(
    Quillarc::QuillarcSdk& root) {
  Quillarc::Providers::HeroicLabs::HeroicLabsProviderOptions options;
  // These two names pick the table rows the constructor filled with the address and keys; the
  // provider options carry no address of their own.
  options.nakamaEnvironment = kBackendEnvironment;
  options.satoriEnvironment = kLiveOpsEnvironment;
  options.transports = {m_options.http, m_options.webSockets};
  options.appLinkHosts = PlatformServices::CampaignHosts();
  if (auto storage = m_storage.lock())
    options.storage = storage->GetService<Quillarc::Framework::Services::Storage::IStorageService>();
  options.signIn.gameName = [game = m_options.gameName] { return game; };
  options.signIn.vendorId = [] {
    Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance();
    return root && root->GetVendorId() ? *root->GetVendorId() : std::string();
  };
  // The same project id the identity client is given, so both providers speak of one project.
  options.signIn.identityProjectId = [project = m_options.backend.identityProject] { return project; };
  options.containerFactory = Quillarc::Providers::HeroicLabs::MakeHiroSystemsContainer;
  // The feature adapters in the provider's fixed order, after its session service: friends,
  // profiles, presence, user properties, remote configuration, inventory, economy, cards, the
  // season pass, tiers, messaging, challenges, short links.
  using Quillarc::Providers::HeroicLabs::HeroicLabsServiceProvider;
  options.adapters.push_back([](HeroicLabsServiceProvider& provider) {
    return std::make_shared<Quillarc::Providers::HeroicLabs::Services::Friends::NakamaFriendsService>(&provider);
  });
  options.adapters.push_back([](HeroicLabsServiceProvider& provider) {
    return std::make_shared<Quillarc::Providers::HeroicLabs::Services::UserProfile::NakamaUserProfileService>(&provider);
  });
  options.adapters.push_back([](Quillarc::Providers::HeroicLabs::HeroicLabsServiceProvider& backend) {
    return std::make_shared<Quillarc::Providers::HeroicLabs::Services::Inventory::HiroInventoryService>(&backend);
  });
  options.adapters.push_back([](Quillarc::Providers::HeroicLabs::HeroicLabsServiceProvider& backend) {
    return std::make_shared<Quillarc::Providers::HeroicLabs::Services::Economy::HiroEconomyService>(&backend);
  });
  options.adapters.push_back([](Quillarc::Providers::HeroicLabs::HeroicLabsServiceProvider& provider) {
    return std::make_shared<Quillarc::Providers::HeroicLabs::Services::Cards::HiroCardService>(provider);
  });
  options.adapters.push_back([](Quillarc::Providers::HeroicLabs::HeroicLabsServiceProvider& provider) {
    return std::make_shared<Quillarc::Providers::HeroicLabs::Services::SeasonPass::NakamaSeasonPassServiceV2>(&provider);
  });
  options.adapters.push_back([](Quillarc::Providers::HeroicLabs::HeroicLabsServiceProvider& provider) {
    return std::make_shared<Quillarc::Providers::HeroicLabs::Services::Tiers::NakamaTierService>(provider);
  });
  options.adapters.push_back([](HeroicLabsServiceProvider& provider) {
    auto challenges = std::make_shared<Quillarc::Providers::HeroicLabs::Services::Challenges::HiroChallengeService>(&provider);
    // The device's push facade hands it the challenge notices the player opens, queued ones at once.
    using Quillarc::Framework::Systems::PushNotifications::NotificationManager;
    // The notification manager is a singleton and may keep the handler longer than the root lives.
    // The weak reference keeps it from holding the service alive; notices that come after the
    // service is gone are dropped.
    NotificationManager::Instance().RegisterFirebaseHandler(NotificationManager::MessageHandler(
        [weak = std::weak_ptr(challenges)](const std::string& id, const std::map<std::string, std::string>& data, bool opened) {
          if (auto service = weak.lock()) service->OnFirebaseMessageReceived(id, data, opened);
        }));
    return challenges;
  });
  // The authenticator goes in as a plain pointer and stays owned by this object, which must
  // therefore outlast the provider.
  auto provider = std::make_shared<Quillarc::Providers::HeroicLabs::HeroicLabsServiceProvider>(
      MonitorOf(root), m_authenticator.get(), std::move(options));
  // The finder is kept instead of the connection, which is known only once the provider has
  // started. Its reference is weak because a strong one would keep the provider, and with it
  // possibly the connection, alive while StopRoot waits for the close.
  m_findConnection = [weak = std::weak_ptr(provider)] {
    auto found = weak.lock();
    return found ? found->ConnectionManager() : nullptr;
  };
  return provider;
}

// Running Finish again after an explicit call does no harm: the finder and the monitor are already
// empty, and it waits once more only if the connection is still alive.
AccountServices::~AccountServices() { Finish(); }

// Ends things in a fixed order: first the web requests, while the engine can still take answers,
// then the root, then the services' own waits, then the connection. The two timed waits have five
// seconds each, so a stop can take about ten seconds plus its frames.
void AccountServices::StopRoot(Platform::Engine& engine, float frame, const std::function<void()>& endWaits,
                               WireBell* wire) {
  // Until `done`, or the deadline: woken by the network when it can, else a few milliseconds on.
  const auto waitUntil = [wire](const auto& done, std::chrono::steady_clock::time_point deadline,
                                const std::function<void()>& between) {
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      // The count is read before the frame and the second check of done, so a ring that comes
      // during either is already past it and is not slept through.
      const std::uint64_t rings = wire ? wire->Rings() : 0;
      if (between) between();
      if (done()) return;
      // One pass waits 5 ms at most and never beyond the deadline: with 2 ms left it waits 2 ms.
      // Waking regularly matters even with a wire, since done can come true without a ring.
      const auto soon = std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(5));
      if (wire)
        wire->WaitPast(rings, soon);
      else
        std::this_thread::sleep_until(soon);
    }
  };
  if (m_webRequests) {
    // Cancelling comes before waiting: it gives up the sends under way and makes SendWebRequest
    // drop their answers. The wait then runs no frames and ends when the count is zero.
    m_webRequests->stop.Cancel();
    waitUntil([&] { return m_webRequests->inFlight.load() == 0; },
              std::chrono::steady_clock::now() + std::chrono::seconds(5), nullptr);
  }
  // The frame after Destroy gives the engine its turn to take the root apart; endWaits comes after
  // it, because the teardown's waits have to have begun before they can be ended.
  if (Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance()) Platform::Object::Destroy(&root->gameObject());
  engine.Tick(frame);
  if (endWaits) endWaits();
  // Each pass runs a frame, because parts of the close come back through the main thread. Without
  // a wire, five seconds of 5 ms sleeps make at most about 1000 frames.
  waitUntil([&] { return m_connection.expired(); }, std::chrono::steady_clock::now() + std::chrono::seconds(5),
            [&] { engine.Tick(frame); });
  // What the close sent back to the main thread is delivered.
  engine.Tick(frame);
}

void AccountServices::Finish() {
  // Dropped first, so no later start can look for a connection through a provider that belonged to
  // the old root.
  m_findConnection = nullptr;
  // Runs no engine frames, so a close that still needs the main thread has to be brought to its
  // end by StopRoot before this. If no connection was ever found, the weak reference counts as
  // expired and the loop is skipped.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!m_connection.expired() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Let go last, after the connection has expired or the five seconds are over, because the
  // closing socket still listens to it.
  m_monitor.reset();
}

}  // namespace Aerorig
