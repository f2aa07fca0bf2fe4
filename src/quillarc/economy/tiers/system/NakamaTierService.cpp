/*
 * Follows the connection's current socket and turns its tier notifications into typed listener
 * calls. Initialise subscribes to socket changes and attaches to the socket of the moment; each
 * change then detaches from the old socket before attaching to the new one. OnNotification filters
 * by status, code and subject, parses the JSON content and dispatches either a tier or an
 * enrichment change. Shutdown undoes both subscriptions, and the operation factories merely bind
 * the provider and arguments into a new operation.
 */
#include "quillarc/economy/tiers/system/NakamaTierService.hpp"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "platform/backend/ISocket.hpp"
#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/economy/tiers/system/NakamaTierOperations.hpp"
#include "quillarc/framework/logging/Log.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Tiers {

using Framework::Log;
using Framework::Services::ServiceStatus;
using Framework::Systems::Tiers::TierEnrichmentChangeType;
using Framework::Systems::Tiers::TierEnrichmentTypeMapper;

namespace {

// Lengths are compared first, so std::equal cannot read past the end of b.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// A string member, none when absent or not a string.
std::optional<std::string> Text(const nlohmann::json& payload, const char* name) {
  auto found = payload.find(name);
  if (found == payload.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

}  // namespace

// Unsubscribes while the members are still intact, as the handles and weak pointers are needed for
// it.
NakamaTierService::~NakamaTierService() { Shutdown(); }

// Every connection status other than Offline counts as available; having no connection manager
// counts as unavailable.
ServiceStatus NakamaTierService::Status() const {
  const auto& connection = _provider->ConnectionManager();
  return connection && connection->Status() != ConnectionManager::ConnectionStatus::Offline ? ServiceStatus::Available
                                                                                           : ServiceStatus::Unavailable;
}

Framework::Services::IServiceProvider* NakamaTierService::Provider() const { return _provider; }

bool NakamaTierService::Initialise() {
  const auto& connection = _provider->ConnectionManager();
  // Having no connection is no failure: the service starts, reports Unavailable and has no
  // subscription to undo.
  if (!connection) return true;
  m_connection = connection;
  std::weak_ptr<int> alive = m_alive;
  // Subscribed before the current socket is attached. Call Shutdown before initialising again,
  // since the handle kept here would be overwritten and the first subscription could no longer be
  // removed.
  m_socketChangedHandle = connection->Socket().ValueChanged().Add(
      [this, alive](const ConnectionManager::SocketPtr&, const ConnectionManager::SocketPtr& current) {
        if (!alive.lock()) return;
        // Must precede Attach, which overwrites the stored socket and handle needed to unsubscribe
        // from the old socket.
        Detach();
        Attach(current);
      });
  Attach(connection->Socket().Value());
  return true;
}

void NakamaTierService::Shutdown() {
  // The connection may be gone already; its event went with it, so there is nothing to remove.
  // Clearing the members afterwards makes a second call, such as the destructor's, harmless.
  if (auto connection = m_connection.lock()) connection->Socket().ValueChanged().Remove(m_socketChangedHandle);
  m_connection.reset();
  m_socketChangedHandle = {};
  Detach();
}

void NakamaTierService::Attach(const std::shared_ptr<::Platform::Backend::ISocket>& socket) {
  // A null socket means the connection has none now; the service stays detached until the next
  // change.
  if (!socket) return;
  std::weak_ptr<int> alive = m_alive;
  m_notificationHandle = socket->ReceivedNotification().Add([this, alive](const ::Platform::Backend::ApiNotification& n) {
    if (alive.lock()) OnNotification(n);
  });
  m_socket = socket;
}

void NakamaTierService::Detach() {
  if (auto socket = m_socket.lock()) socket->ReceivedNotification().Remove(m_notificationHandle);
  m_socket.reset();
  m_notificationHandle = {};
}

void NakamaTierService::OnNotification(const ::Platform::Backend::ApiNotification& notification) {
  if (Status() != ServiceStatus::Available) return;
  // Code and subject must both match, the subject in any letter case: 103 with "tierchanged" is a
  // tier change, 103 with "EnrichmentChanged" is ignored.
  const bool tierChanged = notification.code == TierChangedNotificationCode &&
                           SameIgnoringCase(notification.subject, TierChangedNotificationSubject);
  const bool enrichmentChanged = notification.code == EnrichmentChangedNotificationCode &&
                                 SameIgnoringCase(notification.subject, EnrichmentChangedNotificationSubject);
  if (!tierChanged && !enrichmentChanged) return;
  try {
    auto payload = nlohmann::json::parse(notification.content);
    // Valid JSON of another shape, such as [1], becomes an empty object and so ends in the missing
    // fields warning below.
    if (!payload.is_object()) payload = nlohmann::json::object();
    if (tierChanged) {
      auto oldTier = Text(payload, "oldTier");
      auto newTier = Text(payload, "newTier");
      if (!oldTier || oldTier->empty() || !newTier || newTier->empty()) {
        Log::Warn(this, "TierChanged notification payload was missing required fields.");
        return;
      }
      // An unrecognised tier is still announced: "platinum" arrives as its text together with
      // TierType::Unknown.
      Listeners().Dispatch<&FT::ITierServiceListener::OnTierChanged>(oldTier, FT::TierMapping::Map(oldTier), newTier,
                                                                     FT::TierMapping::Map(newTier));
      return;
    }
    auto enrichment = Text(payload, "enrichment");
    auto changeType = Text(payload, "changeType");
    if (!enrichment || enrichment->empty() || !changeType || changeType->empty()) {
      Log::Warn(this, "EnrichmentChanged notification payload was missing required fields.");
      return;
    }
    // Set in both accepted branches; the third returns, so it is not read unset.
    TierEnrichmentChangeType change;
    if (SameIgnoringCase(*changeType, "add"))
      change = TierEnrichmentChangeType::Add;
    else if (SameIgnoringCase(*changeType, "remove"))
      change = TierEnrichmentChangeType::Remove;
    else {
      Log::Warn(this, "EnrichmentChanged notification had unknown changeType: {0}", *changeType);
      return;
    }
    Listeners().Dispatch<&FT::ITierServiceListener::OnEnrichmentChanged>(
        TierEnrichmentTypeMapper::FromServerLiteral(enrichment), change);
  } catch (const std::exception& error) {
    // Content that is no JSON ends here, so a malformed notification is logged and does not throw
    // into the socket's event.
    Log::Error(this, "Failed to parse tier notification: {0}", std::string(error.what()));
  }
}

std::shared_ptr<FT::AddEnrichmentOperationCancellable> NakamaTierService::AddEnrichmentOperation(
    const std::string& enrichment) {
  return std::make_shared<NakamaAddEnrichmentAsyncOperationCancellable>(_provider, enrichment);
}

std::shared_ptr<FT::GetTierInfoOperationCancellable> NakamaTierService::GetTierInfoOperation(
    const std::optional<std::string>& canonicalUserId, const std::optional<std::string>& vendorId) {
  return std::make_shared<NakamaGetTierInfoAsyncOperationCancellable>(_provider, canonicalUserId, vendorId);
}

std::shared_ptr<FT::ClaimEnrichmentRewardOperationCancellable> NakamaTierService::ClaimEnrichmentRewardOperation(
    const std::string& enrichment) {
  return std::make_shared<NakamaClaimEnrichmentRewardOperationCancellable>(_provider, enrichment);
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::Tiers
