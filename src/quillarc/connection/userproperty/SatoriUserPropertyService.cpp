/*
 * Sends a player's properties to the Satori client and reads them back, and tracks through the
 * session whether that is possible. The service only creates operations; the requests run in their
 * ExecuteAsync, which needs a session and answers Unauthorised without one. An update writes first
 * and then lists, judging success by which names come back, while a sync only lists. The service's
 * own status follows session changes through a handler that is added in the constructor and
 * removed in Shutdown.
 */
#include "quillarc/connection/userproperty/SatoriUserPropertyService.hpp"

#include "quillarc/framework/logging/Log.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::UserProperty {

using Framework::Log;
using Framework::Services::ServiceStatus;

namespace {

// Rethrowing is how the type behind an exception_ptr is tested. The pointer must not be null, as
// rethrowing a null one is undefined.
bool IsCancellation(const std::exception_ptr& exception) {
  try {
    std::rethrow_exception(exception);
  } catch (const Framework::OperationCanceledException&) {
    return true;
  } catch (...) {
    return false;
  }
}

// Serves both operations, whose error enums differ but share the names Cancelled and Error. A
// cancel is not logged.
template <typename Result, typename Error>
std::shared_ptr<const Result> ResultOnException(Framework::LogContext context, const std::exception_ptr& exception) {
  if (IsCancellation(exception)) return std::make_shared<const Result>(Error::Cancelled, "Operation cancelled by SDK");
  Log::Error(context, "[User Property] Sync failed due to exception: {0}", Framework::ExceptionText(exception));
  return std::make_shared<const Result>(Error::Error, Framework::ExceptionMessage(exception));
}

}  // namespace

Framework::Task<SatoriUserPropertyUpdateOperationCancellable::ResultPtr>
SatoriUserPropertyUpdateOperationCancellable::ExecuteAsync() {
  if (!_satoriSessionManager) {
    Log::Warn(this, "UserPropertyUpdate: Session manager is not available.");
    co_return std::make_shared<const ResultType>(UserPropertyUpdateError::Unauthorised, "Session manager unavailable");
  }
  auto session = _satoriSessionManager->Session().Value();
  if (!session) {
    Log::Warn(this, "UserPropertyUpdate: No active session.");
    co_return std::make_shared<const ResultType>(UserPropertyUpdateError::Unauthorised, "No active session");
  }
  co_await m_client->UpdatePropertiesAsync(session, _defaultProperties, _customProperties, _recompute,
                                           CancellationToken());
  // The session may have been replaced during the update, so the newest one is used; if it has
  // been cleared meanwhile, the one the update began with serves.
  auto current = _satoriSessionManager->Session().Value();
  auto listed = co_await m_client->ListPropertiesAsync(current ? current : session, CancellationToken());
  std::vector<std::string> set;
  // Sent names that the server lists move to set, and what is left over counts as failed. Sending
  // level and clan and getting back level and coins gives set level and failed clan. Values are
  // not compared. The matches are erased from _customProperties, so a second run of the same
  // operation would send only the leftovers.
  for (const auto& [name, value] : listed.custom)
    if (_customProperties.erase(name) > 0) set.push_back(name);
  std::vector<std::string> failed;
  for (const auto& [name, value] : _customProperties) failed.push_back(name);
  co_return std::make_shared<const ResultType>(
      std::make_shared<const SatoriUserPropertyResults>(std::move(set), std::move(failed), std::move(listed.custom)));
}

SatoriUserPropertyUpdateOperationCancellable::ResultPtr
SatoriUserPropertyUpdateOperationCancellable::CreateResultOnException(std::exception_ptr exception) {
  return ResultOnException<ResultType, UserPropertyUpdateError>(this, exception);
}

Framework::Task<SatoriUserPropertySyncOperationCancellable::ResultPtr>
SatoriUserPropertySyncOperationCancellable::ExecuteAsync() {
  if (!_satoriSessionManager) {
    Log::Warn(this, "UserPropertySync: Session manager is not available.");
    co_return std::make_shared<const ResultType>(UserPropertySyncError::Unauthorised, "Session manager unavailable");
  }
  auto session = _satoriSessionManager->Session().Value();
  if (!session) {
    Log::Warn(this, "UserPropertySync: No active session.");
    co_return std::make_shared<const ResultType>(UserPropertySyncError::Unauthorised, "No active session");
  }
  auto listed = co_await m_client->ListPropertiesAsync(session, CancellationToken());
  // A sync sends nothing, so both name lists are empty and the listed properties are the whole
  // result.
  co_return std::make_shared<const ResultType>(std::make_shared<const SatoriUserPropertySyncResults>(
      std::vector<std::string>{}, std::vector<std::string>{}, std::move(listed.custom)));
}

SatoriUserPropertySyncOperationCancellable::ResultPtr SatoriUserPropertySyncOperationCancellable::CreateResultOnException(
    std::exception_ptr exception) {
  return ResultOnException<ResultType, UserPropertySyncError>(this, exception);
}

SatoriUserPropertyService::SatoriUserPropertyService(Framework::Services::IServiceProvider* provider,
                                                     std::shared_ptr<SatoriSessionManager> sessions,
                                                     std::shared_ptr<Platform::LiveOps::ILiveOpsClient> client)
    : m_provider(provider), _satoriSessionManager(std::move(sessions)), m_client(std::move(client)) {
  if (!m_provider || !_satoriSessionManager) return;
  // A session restored before this service was made makes it available at once.
  _status = _satoriSessionManager->Session().Value() ? ServiceStatus::Available : ServiceStatus::Unavailable;
  // The handler captures this, so it checks the weak pointer first and does nothing once the
  // service's m_alive is gone.
  std::weak_ptr<int> alive = m_alive;
  m_sessionHandle = _satoriSessionManager->Session().ValueChanged().Add(
      [this, alive](const SatoriSessionManager::SessionPtr&, const SatoriSessionManager::SessionPtr& current) {
        if (alive.lock()) _status = current ? ServiceStatus::Available : ServiceStatus::Unavailable;
      });
}

SatoriUserPropertyService::~SatoriUserPropertyService() { Shutdown(); }

// Runs again from the destructor after an explicit call, and also after a constructor that
// returned early, so Remove can be given an empty handle.
void SatoriUserPropertyService::Shutdown() {
  if (_satoriSessionManager) _satoriSessionManager->Session().ValueChanged().Remove(m_sessionHandle);
  m_sessionHandle = {};
}

std::shared_ptr<UserPropertyUpdateOperationCancellable> SatoriUserPropertyService::UpdateUserPropertiesAsync(
    std::optional<PropertyMap> defaultProperties, PropertyMap customProperties, bool recompute) {
  // Callers must check for nullptr, returned when the session manager or the client is missing.
  if (!_satoriSessionManager || !m_client) return nullptr;
  return std::make_shared<SatoriUserPropertyUpdateOperationCancellable>(
      _satoriSessionManager, m_client, std::move(defaultProperties), std::move(customProperties), recompute);
}

std::shared_ptr<UserPropertySyncOperationCancellable> SatoriUserPropertyService::SyncUserPropertiesAsync() {
  if (!_satoriSessionManager || !m_client) return nullptr;
  return std::make_shared<SatoriUserPropertySyncOperationCancellable>(_satoriSessionManager, m_client);
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::UserProperty
