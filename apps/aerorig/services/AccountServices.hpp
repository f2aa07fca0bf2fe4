#pragma once
// The services that sign the player in, wired to one deployment of the game's back-end: the
// connectivity monitor probing it, the device's encrypted storage, the identity platform, the
// game back-end and live-operations clients, and the authentication system above them. The
// program points them at the embedded back-end it runs beside the game; the same address
// could name any deployment that speaks the same protocols.
//
// Lifetime: the services root owns what the catalogue makes and shuts it down when it is
// destroyed. The back-end connection's socket closes a moment after that, on another thread,
// still listening to the connectivity monitor: this object keeps the monitor until then
// (Finish), and the back-end those services talk to must stop only after Finish.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/IHttpTransport.hpp"
#include "platform/net/IWebSocketTransport.hpp"
#include "services/PlatformServices.hpp"
#include "quillarc/root/ServiceCatalogue.hpp"

namespace Quillarc::Providers::Tessarine {
class TessarineServiceProvider;
}
namespace Quillarc::Providers::HeroicLabs {
class ConnectionManager;
class TempNakamaSessionAuthenticator;
}
namespace Quillarc::Framework {
class NetworkConnectivityMonitor;
}
namespace Server {
class EmbeddedBackend;
}
namespace Platform {
class Engine;
}

namespace Aerorig {

class WireBell;


struct RootWebRequests;

// Where the back-end is and the keys its clients present. The keys are settings of the
// deployment: never logged.
struct BackendAddress {
  std::string scheme = "http";
  std::string host = "127.0.0.1";
  int port = 0;
  std::string serverKey;
  std::string liveOpsApiKey;
  std::string identityApiKey;
  std::string identityProject;
  // What the country lookup among the identity project's functions wants to be shown.
  std::string countryLookupSecret;
  // The analytics collector's stream and its senders' secret.
  std::string analyticsMeasurementId;
  std::string analyticsApiSecret;

  std::string BaseUrl() const { return scheme + "://" + host + ":" + std::to_string(port); }
  // Where the identity project's functions are.
  std::string FunctionsUrl() const;
};

// The embedded back-end's address with its default keys; without one, the port that
// `aerorig backend` serves on by default.
BackendAddress EmbeddedBackendAddress(const Server::EmbeddedBackend* backend);

struct AccountServicesOptions {
  BackendAddress backend;
  // The device's folder; empty: the engine's data folder.
  std::filesystem::path deviceFolder;
  // Where the platform store stand-in keeps its receipt key, one for every device of a run;
  // empty: beside the engine's data folder's back-end.
  std::filesystem::path storeKeyFolder;
  std::string gameName = "aerorig";
  // Network transports; none: real sockets. Tests pass the back-end's in-process transport.
  std::shared_ptr<Platform::Net::IHttpTransport> http;
  std::shared_ptr<Platform::Net::IWebSocketTransport> webSockets;
};

class AccountServices {
 public:
  explicit AccountServices(AccountServicesOptions options);
  ~AccountServices();
  AccountServices(const AccountServices&) = delete;
  AccountServices& operator=(const AccountServices&) = delete;

  // Adds the monitor, the three providers and the authentication system to the catalogue, and
  // points the root's own web requests (the country lookup) at the deployment. The factories
  // refer to this object: it must outlive the services root that runs them.
  void AddTo(Quillarc::ServiceCatalogue& catalogue);

  const AccountServicesOptions& Options() const noexcept { return m_options; }

  // Destroys the services root and runs the engine's frames until the back-end connection's
  // last close has come back to the main thread (five seconds at most): nothing of it is
  // left to arrive once the engine is gone. `endWaits` ends the services' waits on the
  // device's own clock (the socket's teardown waits there first); with `wire`, the frames
  // wait for the network to answer instead of a few milliseconds each.
  void StopRoot(Platform::Engine& engine, float frame, const std::function<void()>& endWaits = nullptr,
                WireBell* wire = nullptr);

  // After the services root is gone: waits (five seconds at most) for the back-end
  // connection's last close, then lets the monitor go. Also run by the destructor.
  void Finish();

 private:
  std::shared_ptr<Quillarc::Framework::Services::IServiceProvider> MakeIdentityProvider(Quillarc::QuillarcSdk& root);
  std::shared_ptr<Quillarc::Framework::Services::IServiceProvider> MakeBackendProvider(Quillarc::QuillarcSdk& root);

  AccountServicesOptions m_options;
  // Signs the player in again when the back-end refuses a session renewal; it outlives the
  // provider that calls it.
  std::unique_ptr<Quillarc::Providers::HeroicLabs::TempNakamaSessionAuthenticator> m_authenticator;
  std::unique_ptr<PlatformServices> m_platform;
  // The storage provider of the current root, read by the two providers started after it.
  std::weak_ptr<Quillarc::Providers::Tessarine::TessarineServiceProvider> m_storage;
  std::shared_ptr<Quillarc::Framework::NetworkConnectivityMonitor> m_monitor;
  // The back-end connection of the current root, known once its provider has started.
  std::weak_ptr<Quillarc::Providers::HeroicLabs::ConnectionManager> m_connection;
  std::function<std::shared_ptr<Quillarc::Providers::HeroicLabs::ConnectionManager>()> m_findConnection;
  // The root's web requests still on the wire: their answers go to the engine's queue, so the
  // engine waits for them (StopRoot) before it goes.
  std::shared_ptr<RootWebRequests> m_webRequests;
};

}  // namespace Aerorig
