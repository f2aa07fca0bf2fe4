#pragma once
// The services layer's provider for the game back-end and the live-operations service, named
// "HeroicLabs". It owns the two clients, both session managers, the socket's connection
// manager and the signed-in player's meta-game systems, and registers the back-end adapters
// the systems find through the provider registry: the back-end session service first, then
// the feature adapters of the other services subsystems, in the order they are given.
//
// Meta-game systems belong to one player: a new session of the same user only updates their
// tokens; another user's session shuts them down and builds new ones; a sign-out shuts them
// down. HeroicLabsSystemsShutdown always comes before a container goes, and
// HeroicLabsSystemsInitialised after a build succeeded.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/backend/IClient.hpp"
#include "platform/backend/liveops/ILiveOpsClient.hpp"
#include "quillarc/connection/monitor/NetworkConnectivityMonitor.hpp"
#include "quillarc/connection/provider/HeroicLabsLogAdapter.hpp"
#include "quillarc/connection/provider/HeroicLabsSystemsContainer.hpp"
#include "quillarc/auth/system/IBackendConsoles.hpp"
#include "quillarc/auth/system/IBackendEnvironment.hpp"
#include "quillarc/connection/provider/NakamaEnvironmentConfig.hpp"
#include "quillarc/connection/provider/SatoriEnvironmentConfig.hpp"
#include "quillarc/connection/sessions/NakamaSessionManager.hpp"
#include "quillarc/connection/sessions/SatoriSessionManager.hpp"
#include "quillarc/connection/socket/ConnectionManager.hpp"
#include "quillarc/framework/listeners/LockFreeEvent.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"
#include "quillarc/framework/registries/ServiceProviderBase.hpp"
#include "quillarc/framework/storage/IStorageService.hpp"

namespace Quillarc::Providers::HeroicLabs {

class HeroicLabsServiceProvider;

// What the back-end sign-in reads of the services root and of the build's settings.
struct BackendSignInSettings {
  std::function<std::string()> gameName;
  // The device's vendor id; empty until the root knows it.
  std::function<std::string()> vendorId;
  // The identity platform project the ID tokens come from.
  std::function<std::string()> identityProjectId;
  // The password the back-end's older e-mail accounts were linked with; a secret, never logged.
  std::string legacySharedSecret;
  std::chrono::milliseconds connectionReadyTimeout{std::chrono::seconds(10)};
};

struct HeroicLabsProviderOptions {
  NakamaEnvironmentConfig::Environment nakamaEnvironment = NakamaEnvironmentConfig::Environment::Prod;
  SatoriEnvironmentConfig::Environment satoriEnvironment = SatoriEnvironmentConfig::Environment::Prod;
  ClientTransports transports;
  // The device's encrypted storage, where the session tokens are kept.
  std::shared_ptr<Framework::Services::Storage::IStorageService> storage;
  BackendSignInSettings signIn;
  // Makes the meta-game systems of a player (MakeHiroSystemsContainer: the meta-game
  // client's); none: the player has none.
  HeroicLabsContainerFactory containerFactory;
  // The feature adapters of the other subsystems, registered after the session service and
  // before the presence, user-property, remote-configuration, messaging and short-link ones.
  std::vector<std::function<std::shared_ptr<Framework::Services::IService>(HeroicLabsServiceProvider&)>>
      adapters;
  // The hosts of the game's own links besides the back-end's: short links are expanded only
  // on these.
  std::vector<std::string> linkHosts;
  // The hosts of the game's app links: a short link that leads to one of them has reached its
  // full link, which is never fetched.
  std::vector<std::string> appLinkHosts;
  // The clock the presence keep-alive schedule reads; none: the system's.
  std::function<std::chrono::system_clock::time_point()> clock;
};

class HeroicLabsServiceProvider final : public Framework::Services::ServiceProviderBase,
                                        public Systems::Authentication::IBackendEnvironment,
                                        public Systems::Authentication::IBackendConsoles {
 public:
  using NakamaSessionPtr = Providers::HeroicLabs::NakamaSessionManager::SessionPtr;
  using SatoriSessionPtr = Providers::HeroicLabs::SatoriSessionManager::SessionPtr;

  HeroicLabsServiceProvider(Framework::NetworkConnectivityMonitor* globalNetworkMonitor,
                            INakamaSessionAuthenticator* nakamaSessionAuthenticator,
                            HeroicLabsProviderOptions options);
  ~HeroicLabsServiceProvider() override;

  std::string Name() const override { return "HeroicLabs"; }
  // The environment's name keys the device account store.
  std::string EnvironmentName() const override { return Platform::EnumName(m_options.nakamaEnvironment); }
  Systems::Authentication::ConsoleAddress BackendAddress() const override {
    const auto& config = NakamaEnvironmentConfig();
    return {config.Scheme(), config.Host(), config.Port()};
  }
  Systems::Authentication::ConsoleAddress LiveOpsAddress() const override {
    const auto& config = SatoriEnvironmentConfig();
    return {config.Scheme(), config.Host(), config.Port()};
  }
  std::string LiveOpsIdentityId() const override;

  Providers::HeroicLabs::NakamaEnvironmentConfig::Environment NakamaEnvironment() const noexcept {
    return m_options.nakamaEnvironment;
  }
  Providers::HeroicLabs::SatoriEnvironmentConfig::Environment SatoriEnvironment() const noexcept {
    return m_options.satoriEnvironment;
  }
  const Providers::HeroicLabs::NakamaEnvironmentConfig& NakamaEnvironmentConfig() const {
    return Providers::HeroicLabs::NakamaEnvironmentConfig::GetConfig(m_options.nakamaEnvironment);
  }
  const Providers::HeroicLabs::SatoriEnvironmentConfig& SatoriEnvironmentConfig() const {
    return Providers::HeroicLabs::SatoriEnvironmentConfig::GetConfig(m_options.satoriEnvironment);
  }
  const std::shared_ptr<Platform::Backend::IClient>& NakamaClient() const noexcept { return _nakamaClient; }
  const std::shared_ptr<Platform::LiveOps::ILiveOpsClient>& SatoriClient() const noexcept {
    return _satoriClient;
  }
  const std::shared_ptr<Providers::HeroicLabs::NakamaSessionManager>& NakamaSessionManager() const noexcept {
    return _nakamaSessionManager;
  }
  const std::shared_ptr<Providers::HeroicLabs::SatoriSessionManager>& SatoriSessionManager() const noexcept {
    return _satoriSessionManager;
  }
  const std::shared_ptr<Providers::HeroicLabs::ConnectionManager>& ConnectionManager() const noexcept {
    return _nakamaConnectionManager;
  }
  Framework::NetworkConnectivityMonitor& NetworkMonitor() const noexcept { return *_globalNetworkMonitor; }
  const BackendSignInSettings& SignInSettings() const noexcept { return m_options.signIn; }
  const ClientTransports& Transports() const noexcept { return m_options.transports; }

  bool IsHeroicLabsSystemsInitialised() const { return _hiroSystemsContainer && m_containerInitialised; }
  Framework::LockFreeEvent<>& HeroicLabsSystemsInitialised() { return m_systemsInitialised; }
  Framework::LockFreeEvent<>& HeroicLabsSystemsShutdown() { return m_systemsShutdown; }

  // The meta-game system of class T of the current container; none, with a warning, while
  // there is no container or it has not finished initialising.
  template <typename T>
  std::shared_ptr<T> GetHeroicLabsSystem() {
    if (IsHeroicLabsSystemsInitialised())
      for (const auto& system : _hiroSystemsContainer->Systems())
        if (auto found = std::dynamic_pointer_cast<T>(system)) return found;
    Framework::Log::Warn(this,
                         "Retrieval of Hiro System {0} was requested but the system is not initialised yet.",
                         Framework::ShortTypeName(typeid(T)));
    return nullptr;
  }

  // Hands the session to the back-end session manager; the line names only its user.
  void SetSession(NakamaSessionPtr session);

  bool Initialise() override;
  void Shutdown() override;
  void Update() override;
  void PostUpdate() override;
  void Pause() override;
  void Resume() override;

 private:
  Providers::HeroicLabs::ConnectionManager::SocketPtr CreateSocket();
  void OnNakamaSessionValueChanged(const NakamaSessionPtr& previous, const NakamaSessionPtr& current);
  void OnNakamaSessionRefreshed(const NakamaSessionPtr& session);
  void OnSatoriSessionValueChange(const SatoriSessionPtr& previous, const SatoriSessionPtr& current);
  void UpdateNakamaSystemSession(const NakamaSessionPtr& session);
  void UpdateSatoriSystemSession(const SatoriSessionPtr& session);
  void RegisterFeatureServices();
  static Framework::Task<void> InitHiroSystemAsync(HeroicLabsServiceProvider* self, std::weak_ptr<int> alive);
  void ShutdownHiroSystems();

  HeroicLabsProviderOptions m_options;
  Framework::NetworkConnectivityMonitor* _globalNetworkMonitor;
  INakamaSessionAuthenticator* _nakamaSessionAuthenticator;
  std::shared_ptr<Platform::Backend::IClient> _nakamaClient;
  std::shared_ptr<Providers::HeroicLabs::NakamaSessionManager> _nakamaSessionManager;
  std::shared_ptr<Providers::HeroicLabs::ConnectionManager> _nakamaConnectionManager;
  std::shared_ptr<Platform::LiveOps::ILiveOpsClient> _satoriClient;
  std::shared_ptr<Providers::HeroicLabs::SatoriSessionManager> _satoriSessionManager;
  std::shared_ptr<IHeroicLabsSystemsContainer> _hiroSystemsContainer;
  bool m_containerInitialised = false;
  std::shared_ptr<HeroicLabsLogAdapter> _logger;
  // The meta-game client's view of the network: no probes of its own, the root's monitor decides.
  std::shared_ptr<Platform::MetaGame::NetworkMonitor> _nakamaNetworkMonitor;
  Framework::LockFreeEvent<> m_systemsInitialised;
  Framework::LockFreeEvent<> m_systemsShutdown;
  Platform::EventHandle m_nakamaValueHandle, m_nakamaRefreshHandle, m_satoriValueHandle,
      m_satoriRefreshHandle;
  // Work that resumes after a wait checks it, so nothing runs on a provider that is gone.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Quillarc::Providers::HeroicLabs
