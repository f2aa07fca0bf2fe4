/*
 * Keeps one player's entries current by filtering pushes down to the matching player and provider.
 * Services hold this object as a plain pointer, while it holds them weakly, so it does not keep a
 * service alive.
 */
#include "quillarc/auth/profiles/UserPresenceCollection.hpp"

#include <utility>

namespace Quillarc::Framework::Systems::UserPresence {

UserPresenceCollection::UserPresenceCollection(std::string userId, bool isLiveUpdatesEnabled,
                                               std::vector<std::shared_ptr<UserPresenceEntry>> entries,
                                               const std::vector<ServicePtr>&)
    : _userId(std::move(userId)), _isLiveUpdatesEnabled(isLiveUpdatesEnabled), _entries(std::move(entries)) {}

UserPresenceCollection::~UserPresenceCollection() { StopListening(); }

void UserPresenceCollection::ListenTo(const ServicePtr& service) {
  if (!service) return;
  // A service that is gone locks to null and cannot equal the non-null argument, so stale records
  // do no harm.
  for (const auto& held : m_listeningTo)
    if (held.lock() == service) return;
  service->AddListener(this);
  m_listeningTo.push_back(service);
}

void UserPresenceCollection::StopListening() {
  // The list is emptied before the loop, so a second call, such as the destructor's, finds nothing
  // to remove.
  for (const auto& held : std::exchange(m_listeningTo, {}))
    if (auto service = held.lock()) service->RemoveListener(this);
}

void UserPresenceCollection::OnPresenceUpdate(PresencePtr snapshot) {
  if (!snapshot || !_isLiveUpdatesEnabled || snapshot->UserId != _userId) return;
  for (const auto& entry : _entries) {
    if (!entry) continue;
    PresencePtr current = entry->Presence().Value();
    // An entry without a presence counts as having no provider.
    if ((current ? current->Provider : nullptr) != snapshot->Provider) continue;
    // The snapshot is moved from here, so its provider has to be compared before this line.
    entry->Presence().SetValue(std::move(snapshot));
    entry->LastErrorMessage.clear();
    entry->LastError.reset();
    entry->LastUpdated = std::chrono::system_clock::now();
    // Just the first matching entry is updated; with no match the push is dropped.
    return;
  }
}

}  // namespace Quillarc::Framework::Systems::UserPresence
