/*
 * Connects the analytics service's life cycle to its worker. Initialise creates the processor,
 * Emit queues events on it, and PostUpdate wakes it. Update starts or stops it when connectivity
 * changes, and SetAccountId can start it once the account arrives. Stopping blocks the caller
 * until the worker's last batch is done.
 */
#include "quillarc/services/analytics/FirebaseAnalyticsService.hpp"

#include "quillarc/framework/logging/Log.hpp"

namespace Quillarc::Framework::Services::Analytics {

FirebaseAnalyticsService::FirebaseAnalyticsService(IServiceProvider* provider, StatusReader connectivity,
                                                   std::shared_ptr<Platform::Analytics::IAnalyticsSdk> sdk,
                                                   std::function<std::string()> gameName)
    : m_provider(provider),
      m_connectivity(std::move(connectivity)),
      m_sdk(std::move(sdk)),
      m_gameName(std::move(gameName)) {}

FirebaseAnalyticsService::~FirebaseAnalyticsService() {
  if (m_processor) m_processor->Stop();
}

bool FirebaseAnalyticsService::Initialise() {
  m_accountId.clear();
  m_sdk->SetUserId({});
  m_processor = std::make_unique<FirebaseEventProcessor>(m_sdk);
  return true;
}

void FirebaseAnalyticsService::SetAccountId(const std::string& accountId) {
  m_accountId = accountId;
  // Update acts on a status change alone, so an account that arrives while already online has to
  // start the worker from here.
  m_sdk->SetUserId(accountId);
  // Events wait for an account; once it is known the worker need not wait for a resume.
  if (m_processor && m_status == ServiceStatus::Available && !m_accountId.empty() && !m_paused) m_processor->Start();
}

void FirebaseAnalyticsService::SetVendorId(const std::string& vendorId) { m_sdk->SetUserProperty("vendor_id", vendorId); }

bool FirebaseAnalyticsService::Emit(const AnalyticsEvent& eventInfo) {
  if (!m_processor) {
    Log::Error(this, "Analytics Service not ready.");
    return false;
  }
  if (eventInfo.Name().empty()) return false;
  // Queuing does not need a running worker: events emitted offline or before the account is known
  // wait in the queue, up to its bound.
  return m_processor->Enqueue(EventData{m_gameName ? m_gameName() : std::string(), eventInfo});
}

void FirebaseAnalyticsService::Update() {
  // Without a connectivity reader the service counts as online.
  const bool offline = m_connectivity && m_connectivity() == NetworkConnectivityStatus::Offline;
  const ServiceStatus status = offline ? ServiceStatus::Unavailable : ServiceStatus::Available;
  if (status == m_status) return;
  m_status = status;
  if (!m_processor) return;
  if (status == ServiceStatus::Available && !m_accountId.empty() && !m_paused)
    m_processor->Start();
  else
    m_processor->Stop();
}

void FirebaseAnalyticsService::PostUpdate() {
  // Triggers set one flag, so several of them before the worker wakes lead to a single pass.
  if (m_processor) m_processor->TriggerRun();
}

void FirebaseAnalyticsService::Pause() {
  // Set before stopping, so that Update and SetAccountId do not start the worker again during the
  // pause.
  m_paused = true;
  if (m_processor) m_processor->Stop();
}

void FirebaseAnalyticsService::Resume() {
  m_paused = false;
  if (m_processor) m_processor->Start();
}

void FirebaseAnalyticsService::Shutdown() {
  if (m_processor) m_processor->Stop();
}

}  // namespace Quillarc::Framework::Services::Analytics
