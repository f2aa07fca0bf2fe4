/*
 * Sets up the back-end connection: clients, session managers, connection manager, services and the
 * meta-game container. Initialise builds them in order of dependency. After that the game
 * back-end's session steers the container: another player gets a new one, the same player's new
 * tokens are copied into the current one, and the end of the session shuts it down. Session
 * handlers and the asynchronous container start hold a weak token of the provider's life and check
 * it before they touch the provider. Shutdown begins with the container, which was made from the
 * clients and session managers.
 */
#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"

#include "platform/backend/metagame/MemoryStore.hpp"
#include "quillarc/connection/messaging/HeroicLabsMessagingService.hpp"
#include "quillarc/connection/presence/NakamaUserPresenceService.hpp"
#include "quillarc/connection/remoteconfig/SatoriRemoteConfigService.hpp"
#include "quillarc/connection/shorturl/NakamaShortUrlService.hpp"
#include "quillarc/connection/userproperty/SatoriUserPropertyService.hpp"
#include "quillarc/connection/signin/NakamaSessionService.hpp"
#include "quillarc/framework/threading/MainThreadRunner.hpp"

namespace Quillarc::Providers::HeroicLabs {

using Framework::Log;

HeroicLabsServiceProvider::HeroicLabsServiceProvider(
    Framework::NetworkConnectivityMonitor* globalNetworkMonitor,
    INakamaSessionAuthenticator* nakamaSessionAuthenticator, HeroicLabsProviderOptions options)
    : m_options(std::move(options)),
      _globalNetworkMonitor(globalNetworkMonitor),
      _nakamaSessionAuthenticator(nakamaSessionAuthenticator) {
  // Initialise dereferences the monitor without another check, so a null one has to be refused
  // here.
  if (!_globalNetworkMonitor) throw Framework::ArgumentNullException("globalNetworkMonitor");
}

HeroicLabsServiceProvider::~HeroicLabsServiceProvider() {
  // The handlers point at this provider, and a session manager may outlive it if somebody else
  // shares it. Either manager is null when Initialise never ran or stopped early: after a failed
  // live-operations client, only this first block has work.
  if (_nakamaSessionManager) {
    _nakamaSessionManager->Session().ValueChanged().Remove(m_nakamaValueHandle);
    _nakamaSessionManager->SessionRefreshed().Remove(m_nakamaRefreshHandle);
  }
  if (_satoriSessionManager) {
    _satoriSessionManager->Session().ValueChanged().Remove(m_satoriValueHandle);
    _satoriSessionManager->SessionRefreshed().Remove(m_satoriRefreshHandle);
  }
}

std::string HeroicLabsServiceProvider::LiveOpsIdentityId() const {
  if (!_satoriSessionManager) return {};
  const auto session = _satoriSessionManager->Session().Value();
  return session ? session->IdentityId() : std::string();
}

void HeroicLabsServiceProvider::SetSession(NakamaSessionPtr session) {
  // The user id is read before the session is moved away below. A null session is logged with an
  // empty id and passed on like any other. Initialise must have made the session manager first.
  Log::Info(this, "New Nakama session assigned {0}.", session ? session->UserId() : std::string());
  _nakamaSessionManager->SetSession(std::move(session));
}

bool HeroicLabsServiceProvider::Initialise() {
  Log::Debug(Name(), "Initialising");
  _logger = std::make_shared<HeroicLabsLogAdapter>();
  Log::Debug(Name(), "Creating nakama session and connection manager");
  try {
    _nakamaClient = NakamaEnvironmentConfig::CreateClient(m_options.nakamaEnvironment, m_options.transports);
  } catch (const std::exception& error) {
    Log::Error(Name(), "The game back-end client could not be made: {0}", std::string(error.what()));
    // On a first run nothing has been subscribed or started yet at this point, so the destructor
    // finds no handlers to remove.
    return false;
  }
  _nakamaNetworkMonitor = std::make_shared<Platform::MetaGame::NetworkMonitor>();
  _nakamaSessionManager = NakamaSessionManager::Create(_nakamaClient, _nakamaSessionAuthenticator,
                                                       *_globalNetworkMonitor, m_options.storage);
  // The handlers hold this token weakly: it expires with the provider, and a handler called later
  // returns without using its pointer.
  std::weak_ptr<int> alive = m_alive;
  m_nakamaValueHandle = _nakamaSessionManager->Session().ValueChanged().Add(
      [this, alive](const NakamaSessionPtr& previous, const NakamaSessionPtr& current) {
        if (alive.lock()) OnNakamaSessionValueChanged(previous, current);
      });
  m_nakamaRefreshHandle =
      _nakamaSessionManager->SessionRefreshed().Add([this, alive](const NakamaSessionPtr& session) {
        if (alive.lock()) OnNakamaSessionRefreshed(session);
      });

  // The connection manager receives a function instead of a socket, so it can ask for a fresh one
  // whenever it needs to connect again.
  _nakamaConnectionManager = ConnectionManager::Create(
      _nakamaSessionManager, [this] { return CreateSocket(); }, _globalNetworkMonitor);
  _nakamaConnectionManager->Start();

  Log::Debug(Name(), "Creating Satori session manager");
  try {
    // The client's token function reads the session at the moment it is called, so it picks up a
    // session set or replaced later. It holds the manager weakly and gives an empty token when the
    // manager is gone or nobody is signed in.
    std::weak_ptr<Providers::HeroicLabs::NakamaSessionManager> sessions = _nakamaSessionManager;
    _satoriClient =
        SatoriEnvironmentConfig::CreateClient(m_options.satoriEnvironment, m_options.transports, [sessions] {
          auto manager = sessions.lock();
          auto session = manager ? manager->Session().Value() : nullptr;
          return session ? session->AuthToken() : std::string();
        });
  } catch (const std::exception& error) {
    Log::Error(Name(), "The live-operations client could not be made: {0}", std::string(error.what()));
    return false;
  }
  _satoriSessionManager = SatoriSessionManager::Create(_satoriClient, _nakamaSessionManager,
                                                       *_globalNetworkMonitor, m_options.storage);
  m_satoriValueHandle = _satoriSessionManager->Session().ValueChanged().Add(
      [this, alive](const SatoriSessionPtr& previous, const SatoriSessionPtr& current) {
        if (alive.lock()) OnSatoriSessionValueChange(previous, current);
      });
  m_satoriRefreshHandle =
      _satoriSessionManager->SessionRefreshed().Add([this, alive](const SatoriSessionPtr& session) {
        if (!alive.lock()) return;
        Log::Info(this, "Received refreshed Satori session");
        UpdateSatoriSystemSession(session);
      });

  // Services are made only now because several take the session managers or the live-operations
  // client in their constructors. They are all registered before the base class initialises. The
  // session service comes first, then the adapters from the options, where empty entries are
  // skipped, then the feature services.
  RegisterService(std::make_shared<Services::Authentication::NakamaSessionService>(this));
  for (const auto& adapter : m_options.adapters)
    if (adapter) RegisterService(adapter(*this));
  RegisterFeatureServices();
  return ServiceProviderBase::Initialise();
}

void HeroicLabsServiceProvider::RegisterFeatureServices() {
  RegisterService(std::make_shared<Services::Presence::NakamaUserPresenceService>(this, m_options.clock));
  RegisterService(std::make_shared<Services::UserProperty::SatoriUserPropertyService>(this, _satoriSessionManager,
                                                                                      _satoriClient));
  RegisterService(std::make_shared<Services::RemoteConfig::SatoriRemoteConfigService>(this, _satoriSessionManager));
  RegisterService(std::make_shared<Services::Messaging::HeroicLabsMessagingService>(this));
  Services::ShortUrl::ShortLinkHosts hosts;
  hosts.hosts = m_options.linkHosts;
  hosts.hosts.push_back(NakamaEnvironmentConfig().Host());
  hosts.appLinkHosts = m_options.appLinkHosts;
  RegisterService(std::make_shared<Services::ShortUrl::NakamaShortUrlService>(this, std::move(hosts)));
}

ConnectionManager::SocketPtr HeroicLabsServiceProvider::CreateSocket() {
  // Sockets are made on the main thread; a caller elsewhere waits until it has been.
  std::shared_ptr<Platform::Backend::IClient> client = _nakamaClient;
  // The work holds its own reference to the client, which keeps the client alive until the socket
  // is made. Result blocks the calling thread until then.
  return Framework::MainThreadRunner::Run([client] { return client->NewSocket(true); }).Result();
}

// --- sessions and meta-game systems ------------------------------------------------------------

void HeroicLabsServiceProvider::OnNakamaSessionValueChanged(const NakamaSessionPtr& previous,
                                                            const NakamaSessionPtr& current) {
  Log::Info(this, "Received new Nakama session");
  if (!current) {
    ShutdownHiroSystems();
    return;
  }
  // The same user signing in again keeps the container and its state and only gets new tokens. A
  // first session, another user, or the same user after a failed container start goes on to a full
  // rebuild.
  if (previous && _hiroSystemsContainer && previous->UserId() == current->UserId()) {
    UpdateNakamaSystemSession(current);
    return;
  }
  ShutdownHiroSystems();
  // The returned task is dropped, so the session change does not wait for the container; a failed
  // start shows up in the log only.
  InitHiroSystemAsync(this, m_alive);
}

void HeroicLabsServiceProvider::OnNakamaSessionRefreshed(const NakamaSessionPtr& session) {
  Log::Info(this, "Received refreshed Nakama session");
  UpdateNakamaSystemSession(session);
}

void HeroicLabsServiceProvider::OnSatoriSessionValueChange(const SatoriSessionPtr&,
                                                           const SatoriSessionPtr& current) {
  Log::Info(this, "Received new Satori session");
  UpdateSatoriSystemSession(current);
}

void HeroicLabsServiceProvider::UpdateNakamaSystemSession(const NakamaSessionPtr& session) {
  if (!_hiroSystemsContainer || !session) return;
  auto held = _hiroSystemsContainer->BackendSession();
  if (!held) return;
  Log::Info(this, "Updating NakamaSystem session tokens");
  // The container may hold the very session object passed in, which then has the new tokens
  // already. Only a separate object needs them copied.
  if (held != session) held->Update(session->AuthToken(), session->RefreshToken());
}

void HeroicLabsServiceProvider::UpdateSatoriSystemSession(const SatoriSessionPtr& session) {
  // A null session leaves the container and its tokens as they are: the end of the live-operations
  // session, unlike that of the back-end session, does not shut the container down.
  if (!_hiroSystemsContainer || !session) return;
  auto held = _hiroSystemsContainer->LiveOpsSession();
  if (!held) return;
  Log::Info(this, "Updating SatoriSystem session tokens");
  if (held != session) held->Update(session->AuthToken(), session->RefreshToken());
}

// Up to the co_await, self can be used freely. After it the provider may have been destroyed, so
// alive must be checked before self is touched again.
Framework::Task<void> HeroicLabsServiceProvider::InitHiroSystemAsync(HeroicLabsServiceProvider* self,
                                                                     std::weak_ptr<int> alive) {
  // Without a factory no container is ever made, and the token updates and the container shutdown
  // return at their null checks.
  if (!self->m_options.containerFactory) co_return;
  Log::Debug(self->Name(), "Initialising Quillarc Hiro systems asynchronously");
  try {
    // Nothing of one player's cached answers reaches the next.
    Platform::MetaGame::MemoryStore::Shared().Reset();
  } catch (const std::exception& error) {
    Log::Info(self, "Failed to reset HiroSystems MemoryStorage {0}", std::string(error.what()));
  }
  std::shared_ptr<IHeroicLabsSystemsContainer> container;
  std::string failure;
  try {
    Log::Debug(self->Name(), "Creating Economy system. Store Type: {0}", std::string("GooglePlay"));
    HeroicLabsContainerInputs inputs{self->_logger, self->_nakamaNetworkMonitor, self->_nakamaClient,
                                     self->_nakamaSessionManager->GetAuthoriser(), self->_satoriClient,
                                     self->_satoriSessionManager->GetAuthoriser()};
    container = self->m_options.containerFactory(inputs);
    if (!container) throw Framework::InvalidOperationException("The meta-game client made no container.");
    // Stored before the wait, so that a session change in the meantime can find this container and
    // shut it down. If player B signs in while A's container is starting, the field moves on to
    // B's, and A's start sees the difference when it resumes and leaves B's alone.
    self->_hiroSystemsContainer = container;
    self->m_containerInitialised = false;
    co_await container->InitializeAsync();
    // The provider may be gone by now, or a newer session change may have replaced or dropped
    // this container meanwhile.
    if (!alive.lock() || self->_hiroSystemsContainer != container) co_return;
    auto session = self->_nakamaSessionManager->Session().Value();
    Log::Debug(self->Name(), "After HiroSystem Init: NakamaSystem Id: {0}, NakamaSessionManager Id: {1}",
               container->BackendAccountUserId(), session ? session->UserId() : std::string());
    self->m_containerInitialised = true;
    bool handlerFailed = false;
    // An error from a handler counts as a failed start: control falls through to the clean-up
    // below and the container is dropped although it started. If several handlers fail, the last
    // one's text is logged.
    self->m_systemsInitialised.InvokeEach([&](std::exception_ptr error) {
      handlerFailed = true;
      failure = Framework::ExceptionText(error);
    });
    if (!handlerFailed) co_return;
  } catch (...) {
    failure = Framework::ExceptionText(std::current_exception());
  }
  // The exception may have come out of the wait, so the provider's life is checked again here. The
  // comparison below then clears the field only if it still holds this container and not a newer
  // one.
  if (!alive.lock()) co_return;
  if (self->_hiroSystemsContainer == container) {
    self->_hiroSystemsContainer.reset();
    self->m_containerInitialised = false;
  }
  Log::Error(self->Name(), "[Heroic] InitializeAsync failed due to exception: {0}", failure);
}

void HeroicLabsServiceProvider::ShutdownHiroSystems() {
  if (!_hiroSystemsContainer) return;
  Log::Debug(Name(), "Shutting down Quillarc Hiro systems");
  // The local reference keeps the container alive through the handlers and the wait, whatever
  // happens to the field meanwhile.
  std::shared_ptr<IHeroicLabsSystemsContainer> container = _hiroSystemsContainer;
  try {
    // Handlers are told before the container shuts down, while its systems are still up for them
    // to let go of.
    m_systemsShutdown.InvokeEach([](std::exception_ptr error) { std::rethrow_exception(error); });
    container->ShutdownAsync().Wait();
  } catch (const std::exception& error) {
    Log::Error(Name(), "Hiro systems shutdown error: {0}", std::string(error.what()));
  }
  // Placed after the catch, so a shutdown that throws still drops the container and the next
  // session starts with none.
  _hiroSystemsContainer.reset();
  m_containerInitialised = false;
}

// --- life cycle ----------------------------------------------------------------------------------

void HeroicLabsServiceProvider::Update() {
  ServiceProviderBase::Update();
  // Both managers are null until Initialise has made them, and the second stays null if the
  // live-operations client failed.
  if (_nakamaSessionManager) _nakamaSessionManager->Update();
  if (_satoriSessionManager) _satoriSessionManager->Update();
}

void HeroicLabsServiceProvider::PostUpdate() { ServiceProviderBase::PostUpdate(); }

void HeroicLabsServiceProvider::Pause() {
  Log::Debug(Name(), "Pausing");
  ServiceProviderBase::Pause();
  if (_nakamaConnectionManager) _nakamaConnectionManager->Pause();
  // A container that is still starting is not paused. The wait holds up the caller until the
  // container has paused, and an error is logged so that it does not stop the application's own
  // pause.
  if (IsHeroicLabsSystemsInitialised()) {
    try {
      _hiroSystemsContainer->PauseAsync().Wait();
    } catch (const std::exception& error) {
      Log::Error(Name(), "Hiro systems pause error: {0}", std::string(error.what()));
    }
  }
}

void HeroicLabsServiceProvider::Resume() {
  Log::Debug(Name(), "Resuming");
  ServiceProviderBase::Resume();
  // Both refreshes are started before the connection resumes, but nothing waits for them. New
  // tokens reach the container later, through the refresh handlers.
  if (_nakamaSessionManager) _nakamaSessionManager->TryRefreshSessionAsync();
  if (_satoriSessionManager) _satoriSessionManager->TryRefreshSessionAsync();
  if (_nakamaConnectionManager) _nakamaConnectionManager->Resume();
  if (IsHeroicLabsSystemsInitialised()) {
    try {
      _hiroSystemsContainer->ResumeAsync().Wait();
    } catch (const std::exception& error) {
      Log::Error(Name(), "Hiro systems resume error: {0}", std::string(error.what()));
    }
  }
}

void HeroicLabsServiceProvider::Shutdown() {
  Log::Debug(Name(), "Shutting down");
  // The container goes first, while the clients, sessions and network monitor it was given are
  // still there. The session managers are shut down or left but not released, so the destructor
  // can still remove its handlers from them.
  ShutdownHiroSystems();
  if (_satoriSessionManager) _satoriSessionManager->Shutdown();
  _satoriClient.reset();
  if (_nakamaConnectionManager) _nakamaConnectionManager->Shutdown();
  _nakamaNetworkMonitor.reset();
  ServiceProviderBase::Shutdown();
}

}  // namespace Quillarc::Providers::HeroicLabs
