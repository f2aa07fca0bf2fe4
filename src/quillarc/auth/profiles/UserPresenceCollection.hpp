#pragma once
// The presences of one player, one entry per presence provider, updated from the pushes of
// the services the presence system subscribed it to. A collection takes itself off those
// services' listener lists when it goes, so no push reaches a collection that is gone.

#include <memory>
#include <string>
#include <vector>

#include "quillarc/auth/profiles/IUserPresenceService.hpp"
#include "quillarc/auth/profiles/UserPresenceEntry.hpp"

namespace Quillarc::Framework::Systems::UserPresence {

class UserPresenceCollection final : public Services::UserPresence::IUserPresenceServiceListener {
 public:
  using ServicePtr = std::shared_ptr<Services::UserPresence::IUserPresenceService>;

  // The services are not kept: the presence system subscribes the collection to them.
  UserPresenceCollection(std::string userId, bool isLiveUpdatesEnabled,
                         std::vector<std::shared_ptr<UserPresenceEntry>> entries, const std::vector<ServicePtr>& services);
  ~UserPresenceCollection() override;
  UserPresenceCollection(const UserPresenceCollection&) = delete;
  UserPresenceCollection& operator=(const UserPresenceCollection&) = delete;

  const std::string& UserId() const noexcept { return _userId; }
  bool IsLiveUpdatesEnabled() const noexcept { return _isLiveUpdatesEnabled; }
  const std::vector<std::shared_ptr<UserPresenceEntry>>& Entries() const noexcept { return _entries; }

  void OnPresenceUpdate(PresencePtr snapshot) override;

  // Registers on the service's listener list (once); main thread.
  void ListenTo(const ServicePtr& service);
  // Leaves every listener list it is on; it hears no more pushes.
  void StopListening();

 private:
  std::string _userId;
  bool _isLiveUpdatesEnabled;
  std::vector<std::shared_ptr<UserPresenceEntry>> _entries;
  std::vector<std::weak_ptr<Services::UserPresence::IUserPresenceService>> m_listeningTo;
};

}  // namespace Quillarc::Framework::Systems::UserPresence
