#include "AccountServices.hpp"

#include <chrono>
#include <thread>
#include <utility>

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/net/NetworkTransport.hpp"
#include "platform/vendors/identity/IdentityClient.hpp"
#include "quillarc/auth/system/AuthenticationSystem.hpp"
#include "quillarc/connection/identity/FirebaseServiceProvider.hpp"
#include "quillarc/connection/monitor/NetworkConnectivityMonitor.hpp"
#include "quillarc/connection/monitor/NetworkConnectivityMonitorView.hpp"
#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/connection/provider/NakamaEnvironmentConfig.hpp"
#include "quillarc/connection/provider/SatoriEnvironmentConfig.hpp"
#include "quillarc/connection/socket/ConnectionManager.hpp"
#include "quillarc/connection/storage/TessarineServiceProvider.hpp"
#include "quillarc/framework/storage/IStorageService.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "server/EmbeddedBackend.hpp"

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

// The monitor the providers hear, behind the view the root holds.
NetworkConnectivityMonitor* MonitorOf(Quillarc::QuillarcSdk& root) {
  auto* view = dynamic_cast<NetworkConnectivityMonitorView*>(root.NetworkConnectivityMonitor());
  return view ? &view->Monitor() : nullptr;
}

}  // namespace

BackendAddress EmbeddedBackendAddress(const Server::EmbeddedBackend* backend) {
  const Server::ServerOptions defaults;
  BackendAddress address;
  address.host = defaults.host;
  address.port = backend ? backend->Port() : 7350;
  address.serverKey = defaults.serverKey;
  address.liveOpsApiKey = defaults.liveOpsApiKey;
  address.identityApiKey = defaults.identityApiKey;
  address.identityProject = defaults.identityProject;
  return address;
}

AccountServices::AccountServices(AccountServicesOptions options) : m_options(std::move(options)) {
  if (!m_options.http || !m_options.webSockets) {
    auto network = Platform::Net::NetworkTransport::Create();
    if (!m_options.http) m_options.http = network;
    if (!m_options.webSockets) m_options.webSockets = network;
  }
  const BackendAddress& backend = m_options.backend;
  NakamaEnvironmentConfig::Configure(kBackendEnvironment,
                                     {backend.scheme, backend.host, backend.port, backend.serverKey});
  SatoriEnvironmentConfig::Configure(kLiveOpsEnvironment,
                                     {backend.scheme, backend.host, backend.port, backend.liveOpsApiKey});
}

void AccountServices::AddTo(Quillarc::ServiceCatalogue& catalogue) {
  catalogue.networkMonitor = [this](const Quillarc::Framework::NetworkMonitorOptions& rootOptions) {
    // The root's pacing and thresholds, probing the deployment the game talks to.
    Quillarc::Framework::NetworkMonitorOptions options = rootOptions;
    options.probeEndpoints = {m_options.backend.BaseUrl() + "/healthcheck"};
    m_monitor = std::make_shared<NetworkConnectivityMonitor>(options, m_options.http);
    return std::make_shared<NetworkConnectivityMonitorView>(m_monitor);
  };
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
  catalogue.systems["AuthenticationSystem"] = [this](Quillarc::QuillarcSdk& root) {
    // Every provider has started by now: the back-end's connection exists.
    if (m_findConnection) m_connection = m_findConnection();
    return std::make_shared<Quillarc::Systems::Authentication::AuthenticationSystem>(
        root.SharedNetworkConnectivityMonitor());
  };
}

std::shared_ptr<Quillarc::Framework::Services::IServiceProvider> AccountServices::MakeIdentityProvider(
    Quillarc::QuillarcSdk& root) {
  const BackendAddress& backend = m_options.backend;
  Platform::Identity::IdentityClientOptions client;
  client.apiKey = backend.identityApiKey;
  client.projectId = backend.identityProject;
  client.authUrl = backend.BaseUrl() + "/identitytoolkit.googleapis.com";
  client.tokenUrl = backend.BaseUrl() + "/securetoken.googleapis.com";
  client.functionsUrl = backend.BaseUrl() + "/" + client.projectId + "/" + client.region;
  auto identity = Platform::Identity::CreateIdentityClient(client, m_options.http);

  Quillarc::Providers::Firebase::FirebaseProviderOptions options;
  options.identity.client = [identity] { return identity; };
  if (auto storage = m_storage.lock())
    options.identity.storage = storage->GetService<Quillarc::Framework::Services::Storage::IStorageService>();
  options.identity.gameName = [game = m_options.gameName] { return game; };
  options.identity.platformName = [] { return std::string("Linux"); };
  options.identity.vendorId = [] {
    Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance();
    return root && root->GetVendorId() ? *root->GetVendorId() : std::string();
  };
  return std::make_shared<Quillarc::Providers::Firebase::FirebaseServiceProvider>(MonitorOf(root), std::move(options));
}

std::shared_ptr<Quillarc::Framework::Services::IServiceProvider> AccountServices::MakeBackendProvider(
    Quillarc::QuillarcSdk& root) {
  Quillarc::Providers::HeroicLabs::HeroicLabsProviderOptions options;
  options.nakamaEnvironment = kBackendEnvironment;
  options.satoriEnvironment = kLiveOpsEnvironment;
  options.transports = {m_options.http, m_options.webSockets};
  if (auto storage = m_storage.lock())
    options.storage = storage->GetService<Quillarc::Framework::Services::Storage::IStorageService>();
  options.signIn.gameName = [game = m_options.gameName] { return game; };
  options.signIn.vendorId = [] {
    Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance();
    return root && root->GetVendorId() ? *root->GetVendorId() : std::string();
  };
  options.signIn.identityProjectId = [project = m_options.backend.identityProject] { return project; };
  auto provider = std::make_shared<Quillarc::Providers::HeroicLabs::HeroicLabsServiceProvider>(MonitorOf(root), nullptr,
                                                                                              std::move(options));
  m_findConnection = [weak = std::weak_ptr(provider)] {
    auto found = weak.lock();
    return found ? found->ConnectionManager() : nullptr;
  };
  return provider;
}

AccountServices::~AccountServices() { Finish(); }

void AccountServices::StopRoot(Platform::Engine& engine, float frame) {
  if (Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance()) Platform::Object::Destroy(&root->gameObject());
  engine.Tick(frame);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!m_connection.expired() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    engine.Tick(frame);
  }
  // What the close sent back to the main thread is delivered.
  engine.Tick(frame);
}

void AccountServices::Finish() {
  m_findConnection = nullptr;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!m_connection.expired() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  m_monitor.reset();
}

}  // namespace Aerorig
