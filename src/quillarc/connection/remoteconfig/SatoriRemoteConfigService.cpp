/*
 * Serves remote configuration from the flags of the player's live-operations system. The service
 * binds that system when the provider reports its systems initialised and lets go of it at their
 * shutdown; it counts as available only while a system is bound and a session exists. Requests
 * become operations that hold the system and session manager themselves, fetch the flags and turn
 * them into entries. Flag changes take another path: an observer passes them to the main thread,
 * which hands them to the listeners.
 */
#include "quillarc/connection/remoteconfig/SatoriRemoteConfigService.hpp"

#include <algorithm>

#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/threading/MainThreadRunner.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::RemoteConfig {

using Framework::Log;
using Framework::Services::ServiceStatus;

namespace {

// Rethrowing is how the type behind an exception_ptr is found out. The pointer must not be null,
// as rethrowing a null one is undefined.
bool IsCancellation(const std::exception_ptr& exception) {
  try {
    std::rethrow_exception(exception);
  } catch (const Framework::OperationCanceledException&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

// --- the operation -------------------------------------------------------------------------------

Framework::Task<SatoriRemoteConfigGetEntryOperationCancellable::ResultPtr>
SatoriRemoteConfigGetEntryOperationCancellable::ExecuteAsync() {
  // The service checked its status when it made the operation, but the session can end before this
  // runs, so each condition is tested again and gives a result instead of a null access.
  if (!_satoriSystem) {
    Log::Error(this, "RemoteConfigGetEntry: Satori System is null.");
    co_return std::make_shared<const ResultType>(RemoteConfigGetEntryError::Unauthorised, "Provider unavailable");
  }
  if (!_satoriSessionManager) {
    Log::Warn(this, "RemoteConfigGetEntry: Session manager is not available.");
    co_return std::make_shared<const ResultType>(RemoteConfigGetEntryError::Unauthorised, "Session manager unavailable");
  }
  if (!_satoriSessionManager->Session().Value()) {
    Log::Warn(this, "RemoteConfigGetEntry: No active session.");
    co_return std::make_shared<const ResultType>(RemoteConfigGetEntryError::Unauthorised, "No active session");
  }
  // Absent keys and absent labels are both sent as empty lists; _keys itself stays unset, which
  // later turns off the reporting of missing keys.
  auto reply = co_await _satoriSystem->GetFlagsAsync(_keys.value_or(std::vector<std::string>{}),
                                                     _labels.value_or(std::vector<std::string>{}), CancellationToken());
  RemoteConfigEntries entries;
  entries.reserve(reply.flags.size() + (_keys ? _keys->size() : 0));
  for (const auto& flag : reply.flags) {
    entries.emplace_back(flag.name, flag.value);
    if (!_keys) continue;
    // Names that were answered are struck off, leaving only the missing ones. Asked for a, b and c
    // with a reply of a and b, _keys ends as c, and the result has three entries, the last without
    // a value. The list is used up by this, so it no longer holds the full request afterwards.
    auto asked = std::find(_keys->begin(), _keys->end(), flag.name);
    if (asked != _keys->end()) _keys->erase(asked);
  }
  // A key the service does not hold is an entry without a value, so the caller hears of it.
  if (_keys)
    for (const auto& key : *_keys) entries.emplace_back(key, std::nullopt);
  _satoriSystem->StoreFlagsInCache();
  co_return std::make_shared<const ResultType>(std::move(entries));
}

SatoriRemoteConfigGetEntryOperationCancellable::ResultPtr
SatoriRemoteConfigGetEntryOperationCancellable::CreateResultOnException(std::exception_ptr exception) {
  // Tested first, so that a cancelled request gets its own error code and is not logged as a
  // failure.
  if (IsCancellation(exception))
    return std::make_shared<const ResultType>(RemoteConfigGetEntryError::Cancelled, "Operation cancelled by SDK");
  Log::Error(this, "[Remote Config] GetEntry failed due to exception: {0}", Framework::ExceptionText(exception));
  return std::make_shared<const ResultType>(RemoteConfigGetEntryError::Error, Framework::ExceptionMessage(exception));
}

// --- the service ---------------------------------------------------------------------------------

SatoriRemoteConfigService::SatoriRemoteConfigService(HeroicLabsServiceProvider* provider,
                                                     std::shared_ptr<SatoriSessionManager> sessions)
    : _provider(provider), _satoriSessionManager(std::move(sessions)) {
  if (!_provider) return;
  // Handlers capture this token beside the raw this and must lock it before touching a member,
  // because a handler can still be registered when the service is gone.
  std::weak_ptr<int> alive = m_alive;
  m_initialisedHandle = _provider->HeroicLabsSystemsInitialised().Add([this, alive] {
    if (alive.lock()) Bind();
  });
  m_shutdownHandle = _provider->HeroicLabsSystemsShutdown().Add([this, alive] {
    if (alive.lock()) Unbind();
  });
  if (!_satoriSessionManager) return;
  // A session restored before this service was made counts as well.
  _status = _satoriSessionManager->Session().Value() ? ServiceStatus::Available : ServiceStatus::Unavailable;
  m_sessionHandle = _satoriSessionManager->Session().ValueChanged().Add(
      [this, alive](const SatoriSessionManager::SessionPtr&, const SatoriSessionManager::SessionPtr& current) {
        if (alive.lock()) _status = current ? ServiceStatus::Available : ServiceStatus::Unavailable;
      });
  // Meta-game systems ready before this service was made are bound now.
  if (_provider->IsHeroicLabsSystemsInitialised()) Bind();
}

// The provider may be gone by now: its events' handlers only check a token that goes here.
SatoriRemoteConfigService::~SatoriRemoteConfigService() {
  _systemObserver.reset();
  // The session manager is shared, so it is still there to be called, unlike the provider behind
  // its raw pointer.
  if (_satoriSessionManager) _satoriSessionManager->Session().ValueChanged().Remove(m_sessionHandle);
}

Framework::Services::IServiceProvider* SatoriRemoteConfigService::Provider() const { return _provider; }

ServiceStatus SatoriRemoteConfigService::Status() const {
  // _status follows the session alone, so a signed-in player whose systems are not yet bound still
  // gets Unavailable.
  return _satoriSystem && _status == ServiceStatus::Available ? ServiceStatus::Available : ServiceStatus::Unavailable;
}

void SatoriRemoteConfigService::Bind() {
  _satoriSystem = _provider->GetHeroicLabsSystem<Platform::MetaGame::LiveOpsSystem>();
  if (!_satoriSystem) return;
  // The old observer goes before the new one is registered, so a second Bind never has two
  // reporting at once.
  _systemObserver.reset();
  std::weak_ptr<int> alive = m_alive;
  // The live-operations system tells from whichever thread its answer came on.
  _systemObserver = _satoriSystem->Observe([this, alive](Platform::MetaGame::LiveOpsSystem& system) {
    // Held weakly, so that work waiting for the main thread does not keep a system alive after its
    // shutdown.
    std::weak_ptr<Platform::MetaGame::LiveOpsSystem> changed =
        std::static_pointer_cast<Platform::MetaGame::LiveOpsSystem>(system.shared_from_this());
    Framework::MainThreadRunner::Run([this, alive, changed] {
      auto held = changed.lock();
      // The binding may have changed while the work was queued: if player A's system reported and
      // player B's is bound by now, A's flags are dropped. The token is locked first because
      // _satoriSystem is a member of the service.
      if (alive.lock() && held && held == _satoriSystem) OnRemoteConfigUpdatedFromNakama(*held);
    });
  });
}

// Operations already handed out keep their own pointer to the system, so a running request is not
// cut off from it here.
void SatoriRemoteConfigService::Unbind() {
  _systemObserver.reset();
  _satoriSystem.reset();
}

void SatoriRemoteConfigService::OnRemoteConfigUpdatedFromNakama(Platform::MetaGame::LiveOpsSystem& system) {
  RemoteConfigEntries entries;
  // Listeners get all the flags the system holds, not just those that changed.
  for (const auto& flag : system.Flags()) entries.emplace_back(flag.name, flag.value);
  IRemoteConfigService* self = this;
  Listeners().Dispatch<&IRemoteConfigServiceListener::OnRemoteConfigUpdatedFromHost>(self, entries);
}

// Needs a living provider, since it removes handlers from the provider's events. With the system
// unbound and no handler left to bind another, Status() stays Unavailable from here on.
void SatoriRemoteConfigService::Shutdown() {
  Unbind();
  if (_satoriSessionManager) _satoriSessionManager->Session().ValueChanged().Remove(m_sessionHandle);
  if (_provider) {
    _provider->HeroicLabsSystemsInitialised().Remove(m_initialisedHandle);
    _provider->HeroicLabsSystemsShutdown().Remove(m_shutdownHandle);
  }
  // Cleared so that the destructor, which removes the session handler again, does not pass a
  // handle that was already used.
  m_sessionHandle = m_initialisedHandle = m_shutdownHandle = {};
}

// Asks by label without naming keys, so no entries for missing keys are added. Callers must expect
// null while the service is unavailable.
std::shared_ptr<RemoteConfigGetEntryOperationCancellable> SatoriRemoteConfigService::RefreshAsync() {
  if (Status() != ServiceStatus::Available) return nullptr;
  return std::make_shared<SatoriRemoteConfigGetEntryOperationCancellable>(
      _satoriSystem, _satoriSessionManager, std::nullopt, std::vector<std::string>{GlobalRemoteConfigLabel});
}

std::shared_ptr<RemoteConfigGetEntryOperationCancellable> SatoriRemoteConfigService::GetEntries(
    const std::optional<std::vector<std::string>>& keys, const std::optional<std::vector<std::string>>& labels) {
  // Null means no operation was made at all; failures after this point arrive as the operation's
  // result.
  if (Status() != ServiceStatus::Available) return nullptr;
  return std::make_shared<SatoriRemoteConfigGetEntryOperationCancellable>(_satoriSystem, _satoriSessionManager, keys,
                                                                           labels);
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::RemoteConfig
