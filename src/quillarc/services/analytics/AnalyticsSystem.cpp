/*
 * Fans events, the account id and the vendor id out to the analytics services gathered at
 * initialisation. Initialise must succeed first, as it fills the service list and the
 * authentication system that the other methods rely on. Update then polls the services' status and
 * delivers a waiting vendor id, while Emit brings the account id up to date before it passes an
 * event on.
 */
#include "quillarc/services/analytics/AnalyticsSystem.hpp"

#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"
#include "quillarc/services/analytics/SessionEvents.hpp"

namespace Quillarc::Framework::Systems::Analytics {

using Services::Analytics::IAnalyticsService;

AnalyticsSystem::AnalyticsSystem(std::function<std::string()> installVersion)
    : m_installVersion(std::move(installVersion)) {}

bool AnalyticsSystem::Initialise(Services::ServiceProviderRegistry& providerRegistry, SystemRegistry& systemRegistry) {
  for (const auto& provider : providerRegistry.GetProvidersFor<IAnalyticsService>(false))
    if (auto service = provider->GetService<IAnalyticsService>()) m_services.push_back({std::move(service), {}});
  if (m_services.empty()) {
    Log::Error(this, "Analytics System requires at least one Analytic service");
    return false;
  }
  m_auth = systemRegistry.GetSystemWithInterface<Authentication::IAuthenticationSystem>();
  if (!m_auth) {
    Log::Error(this, "No Authentication system available. Is the initialisation order broken?");
    return false;
  }
  // Comes last because Emit needs the services and m_auth: with both set, a signed-in account's id
  // reaches the services before the session start does.
  Emit(SessionStart{std::string(kSdkVersion), m_installVersion ? m_installVersion() : std::string()});
  return true;
}

void AnalyticsSystem::Update() {
  bool anyAvailable = false;
  for (const auto& entry : m_services) anyAvailable |= entry.service->Status() == Services::ServiceStatus::Available;
  const SystemStatus status = anyAvailable ? SystemStatus::Available : SystemStatus::Unavailable;
  if (status != m_status) {
    m_status = status;
    RefreshAccountId();
  }
  // Runs on every update, not just on a status change: a second service becoming available leaves
  // the overall status as it was but may still need the id.
  DeliverVendorId();
}

void AnalyticsSystem::Pause() { Emit(SessionBackground{}); }
void AnalyticsSystem::Resume() { Emit(SessionForeground{}); }

bool AnalyticsSystem::Emit(const AnalyticsEvent& eventInfo) {
  RefreshAccountId();
  bool accepted = false;
  // The call stands left of the || so that one service accepting the event does not short-circuit
  // the rest.
  for (const auto& entry : m_services) accepted = entry.service->Emit(eventInfo) || accepted;
  return accepted;
}

void AnalyticsSystem::SetVendorId(const std::string& id) {
  m_vendorId = id;
  // Forgetting what was given makes even an unchanged id go out again.
  for (auto& entry : m_services) entry.vendorIdGiven.reset();
  DeliverVendorId();
}

void AnalyticsSystem::DeliverVendorId() {
  if (!m_vendorId) return;
  for (auto& entry : m_services) {
    if (entry.vendorIdGiven == m_vendorId || entry.service->Status() != Services::ServiceStatus::Available) continue;
    entry.service->SetVendorId(*m_vendorId);
    entry.vendorIdGiven = m_vendorId;
  }
}

void AnalyticsSystem::RefreshAccountId() {
  if (!m_auth) return;
  auto account = m_auth->CurrentActiveAccount();
  // With no active account the last id stays in place.
  if (!account || account->Id() == m_accountId) return;
  m_accountId = account->Id();
  for (const auto& entry : m_services) entry.service->SetAccountId(m_accountId);
}

}  // namespace Quillarc::Framework::Systems::Analytics
