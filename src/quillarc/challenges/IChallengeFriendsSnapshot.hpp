#pragma once
// The challenge system's snapshot of the signed-in player's friends, their profiles and
// presences, as the challenge screens read it to list, name and picture players. Ids are
// back-end user ids; every lookup is none until its part of the snapshot has arrived.

#include <optional>
#include <string>
#include <vector>

#include "quillarc/auth/UserProfileRecords.hpp"
#include "quillarc/auth/profiles/UserPresenceModels.hpp"

namespace Quillarc::Framework::Systems::Challenges {

class IChallengeFriendsSnapshot {
 public:
  using PlayerProfile = Services::UserProfile::UserPublicProfile;
  using PlayerPresence = Services::UserPresence::UserPresence;

  virtual ~IChallengeFriendsSnapshot() = default;
  virtual bool IsUsersDataFetched() const = 0;
  virtual std::optional<std::vector<std::string>> GetFriendBackendUserIds() const = 0;
  virtual const PlayerProfile* GetUserProfileByBackendId(const std::string& userId) const = 0;
  virtual const PlayerProfile* GetCurrentUserProfile() const = 0;
  virtual const PlayerPresence* GetUserPresenceByBackendId(const std::string& userId) const = 0;
  virtual const PlayerPresence* GetCurrentUserPresence() const = 0;
};

}  // namespace Quillarc::Framework::Systems::Challenges
