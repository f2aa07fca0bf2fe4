/*
 * Wires the platform services to a device's root and to the back-end's options. AddTo only stores
 * factories in the catalogue; a system is built when its factory is called with the root. The
 * static configuration methods fill in push delivery, campaign hosts and static files, so they
 * must run before the back-end is constructed from those options. Analytics comes in two parts:
 * the catalogue makes the system, while the service is made separately from the identity provider,
 * whose settings and network monitor it uses.
 */
#include "services/PlatformServices.hpp"

#include "platform/engine/assets/Resources.hpp"
#include "platform/engine/core/Application.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/vendors/ads/AdMediationSdk.hpp"
#include "platform/vendors/analytics/MeasurementProtocolSdk.hpp"
#include "platform/vendors/identity/IIdentityClient.hpp"
#include "platform/vendors/messaging/CloudMessaging.hpp"
#include "quillarc/connection/identity/FirebaseServiceProvider.hpp"
#include "quillarc/connection/monitor/NetworkConnectivityMonitor.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/services/ads/AdsSystem.hpp"
#include "quillarc/services/ads/levelplay/LevelPlayAdsServiceProvider.hpp"
#include "quillarc/services/analytics/AnalyticsSystem.hpp"
#include "quillarc/services/analytics/FirebaseAnalyticsService.hpp"
#include "quillarc/services/deeplink/DeepLinkSystem.hpp"
#include "quillarc/services/downloads/DownloadManager.hpp"
#include "quillarc/services/downloads/DownloadTextureManager.hpp"
#include "quillarc/services/push/PushNotificationSystem.hpp"
#include "quillarc/services/remoteconfig/RemoteConfigSystem.hpp"
#include "quillarc/services/versioncheck/GameVersionCheckerSystem.hpp"
#include "quillarc/services/versioncheck/InstalledGamesSystem.hpp"
#include "server/ServerOptions.hpp"

namespace Aerorig {

namespace Systems = Quillarc::Framework::Systems;

namespace {

// Looks the root up at every call and gives an empty name when there is none. It is handed on as a
// function, so the name need not be known at wiring time.
std::string RootGameName() {
  Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance();
  return root ? root->GameName() : std::string();
}

// The ad mediation of one device: the root's configuration asset (read from the assets when
// the root holds none) over the device's simulated ad networks, where the game's mediation
// account is registered under the configured key.
std::shared_ptr<Quillarc::Framework::Services::IServiceProvider> MakeAdsProvider(Quillarc::QuillarcSdk& root) {
  // The loaded asset is kept on the root, so a later call skips the read. If Load gives nothing
  // the configuration stays null: the network gets an empty key and the provider is still made,
  // with that null configuration.
  if (!root._levelPlayAdsConfig) {
    std::string error;
    if (auto loaded = Quillarc::LevelPlayAdsConfig::Load(&error))
      root._levelPlayAdsConfig = std::make_shared<const Quillarc::LevelPlayAdsConfig>(std::move(*loaded));
  }
  const std::string key = root._levelPlayAdsConfig ? root._levelPlayAdsConfig->AppKeyIdAndroid : std::string();
  auto sdk = std::make_shared<Platform::Ads::AdMediationSdk>(std::make_shared<Platform::Ads::SimulatedAdNetwork>(key));
  return std::make_shared<Quillarc::Providers::Ads::LevelPlayAdsServiceProvider>(
      root._levelPlayAdsConfig, root.SharedNetworkConnectivityMonitor(), std::move(sdk));
}

}  // namespace

PlatformServices::PlatformServices(PlatformServicesOptions options) : m_options(std::move(options)) {}

// No factory captures this object: the one option needed, the short link base, is copied into its
// lambda, so the catalogue may outlive the PlatformServices that filled it.
void PlatformServices::AddTo(Quillarc::ServiceCatalogue& catalogue) {
  catalogue.systems["RemoteConfigSystem"] = [](Quillarc::QuillarcSdk&) {
    return std::make_shared<Systems::RemoteConfig::RemoteConfigSystem>();
  };
  // A desktop device has no package manager to ask; the one game it knows to be installed is
  // the one running.
  catalogue.systems["InstalledGamesSystem"] = [](Quillarc::QuillarcSdk&) {
    return std::make_shared<Systems::InstalledGames::InstalledGamesSystem>(
        [](const std::string& package) { return package == Platform::Application::identifier(); });
  };
  // The version callback holds the root by reference, so it must not be called once the root is
  // gone.
  catalogue.systems["AnalyticsSystem"] = [](Quillarc::QuillarcSdk& root) {
    return std::make_shared<Systems::Analytics::AnalyticsSystem>([&root] { return root.InstallVersion(); });
  };
  catalogue.providers["LevelPlayAdsServiceProvider"] = MakeAdsProvider;
  catalogue.systems["AdsSystem"] = [](Quillarc::QuillarcSdk&) {
    return std::make_shared<Systems::Ads::AdsSystem>();
  };
  // Development, staging and release get the same base, so the choice of environment does not
  // change where short links begin.
  catalogue.systems["DeepLinkSystem"] = [base = m_options.shortLinkBase](Quillarc::QuillarcSdk&) {
    Systems::DeepLink::DeepLinkSettings settings;
    settings.deepLinkDomain = kDeepLinkDomain;
    settings.devShortLinkBase = base;
    settings.stagingShortLinkBase = base;
    settings.releaseShortLinkBase = base;
    return std::make_shared<Systems::DeepLink::DeepLinkSystem>(std::move(settings));
  };
  catalogue.systems["PushNotificationSystem"] = [](Quillarc::QuillarcSdk&) {
    return std::make_shared<Systems::PushNotifications::PushNotificationSystem>();
  };
  catalogue.systems["GameVersionCheckerSystem"] = [](Quillarc::QuillarcSdk&) {
    return std::make_shared<Systems::GameVersion::GameVersionCheckerSystem>(
        RootGameName, [] { return Platform::Application::version(); });
  };
}

// Replaces any push service already set but adds to linkHosts, so a second call on the same
// options would list the hosts twice. DeviceAccounts calls this before its own adjustment, which
// can therefore still change the result.
void PlatformServices::ConfigureBackend(Server::ServerOptions& options) {
  options.pushService = [](const Server::PushDelivery& push) {
    Platform::Messaging::RemoteMessage message;
    message.title = push.title;
    message.body = push.body;
    message.data = push.data;
    message.from = "push";
    return Platform::Messaging::CloudMessagingService::Shared().Deliver(push.token, std::move(message));
  };
  for (std::string& host : CampaignHosts()) options.linkHosts.push_back(std::move(host));
  ServeShippedPictures(options);
}

void PlatformServices::ServeShippedPictures(Server::ServerOptions& options) {
  if (options.staticDir.empty()) options.staticDir = Platform::Resources::Root() / "static";
}

std::vector<std::string> PlatformServices::CampaignHosts() {
  std::vector<std::string> hosts;
  // Each segment carries its own trailing dot, so the empty one joins game and domain with a
  // single dot. Two games by three segments give six hosts, grouped by game.
  for (const char* game : {"aerorigracer", "qlarc"})
    for (const char* segment : {"dev.", "staging.", ""}) hosts.push_back(std::string(game) + "." + segment + kDeepLinkDomain);
  return hosts;
}

// Each call makes another object that scene loads do not remove, so call it once per engine.
void PlatformServices::CreatePictureCache() {
  Platform::GameObject& pictures = Platform::GameObject::Create("DownloadManager");
  pictures.AddComponent<Quillarc::DownloadManager>();
  pictures.AddComponent<Quillarc::DownloadTextureManager>().debug = false;
  Platform::Object::DontDestroyOnLoad(&pictures);
}

namespace {

// The ID token of the player signed in with the identity client, if any.
Platform::Tasks::Task<std::optional<std::string>> SessionTokenOf(
    std::function<std::shared_ptr<Platform::Identity::IIdentityClient>()> client) {
  // The getter is a by-value parameter, so it lives in the coroutine's frame across the wait. A
  // null getter, client or user ends in no token; the client is fetched on each call, not held
  // between calls.
  auto identity = client ? client() : nullptr;
  auto user = identity ? identity->CurrentUser() : nullptr;
  if (!user) co_return std::nullopt;
  co_return co_await user->GetIdTokenAsync(false).ConfigureAwait(false);
}

}  // namespace

std::shared_ptr<Quillarc::Framework::Services::IService> PlatformServices::MakeAnalyticsService(
    Quillarc::Providers::Firebase::FirebaseServiceProvider& provider) {
  // The provider must already have its settings: Settings() is dereferenced below without a check.
  Platform::Analytics::MeasurementProtocolOptions sdk;
  sdk.collectUrl = m_options.collectUrl;
  sdk.measurementId = m_options.measurementId;
  sdk.apiSecret = m_options.apiSecret;
  sdk.clientId = m_options.clientId;
  // The identity platform's session of the player signed in on this device.
  sdk.sessionToken = [client = provider.Settings()->client] { return SessionTokenOf(client); };
  // The monitor is fetched once but its status is read at each call; without a monitor the answer
  // is Degraded.
  auto connectivity = [monitor = provider.NetworkMonitor()] {
    return monitor ? monitor->CurrentStatus() : Quillarc::Framework::NetworkConnectivityStatus::Degraded;
  };
  // The provider goes in as a bare pointer, which does not keep it alive.
  return std::make_shared<Quillarc::Framework::Services::Analytics::FirebaseAnalyticsService>(
      &provider, connectivity, std::make_shared<Platform::Analytics::MeasurementProtocolSdk>(sdk, m_options.http),
      RootGameName);
}

}  // namespace Aerorig
