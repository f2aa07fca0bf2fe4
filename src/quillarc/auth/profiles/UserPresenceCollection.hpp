#pragma once
// The presences of one player, one entry per presence provider, updated from the pushes of
// the services the presence system subscribed it to.

#include <memory>
#include <string>
#include <vector>

#include "quillarc/auth/profiles/IUserPresenceService.hpp"
#include "quillarc/auth/profiles/UserPresenceEntry.hpp"

namespace Quillarc::Framework::Systems::UserPresence {

class UserPresenceCollection final : public Services::UserPresence::IUserPresenceServiceListener {
 public:
  // The services are not kept: the presence system subscribes the collection to them.
  UserPresenceCollection(std::string userId, bool isLiveUpdatesEnabled,
                         std::vector<std::shared_ptr<UserPresenceEntry>> entries,
                         const std::vector<std::shared_ptr<Services::UserPresence::IUserPresenceService>>& services);

  const std::string& UserId() const noexcept { return _userId; }
  bool IsLiveUpdatesEnabled() const noexcept { return _isLiveUpdatesEnabled; }
  const std::vector<std::shared_ptr<UserPresenceEntry>>& Entries() const noexcept { return _entries; }

  void OnPresenceUpdate(PresencePtr snapshot) override;

 private:
  std::string _userId;
  bool _isLiveUpdatesEnabled;
  std::vector<std::shared_ptr<UserPresenceEntry>> _entries;
};

}  // namespace Quillarc::Framework::Systems::UserPresence
