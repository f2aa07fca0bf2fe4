#pragma once
// The game's friends, as the rest of the game asks about them.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/managers/EFriendGameState.hpp"
#include "game/core/root/EManagers.hpp"

namespace SKV::Managers {

// One friend as the game sees it: the account, the public profile's names, the presence and
// what the friend's game publishes about itself.
struct FriendData {
  // Stands in for a sub-state that is missing or unreadable; party and room requests refuse it.
  static constexpr const char* UnsupportedSubstatusAppVersion = "__UNSUPPORTED_SUBSTATE__";
  // The presence statuses of the services layer, by value.
  enum class PresenceStatus : std::int32_t { Unknown = 0, Offline = 1, Online = 2, Away = 3, Busy = 4, Invisible = 5 };

  std::string UserId;
  std::string AvatarId;
  std::string DisplayName;
  std::string BackendId;
  std::string GamerTag;
  bool HasPresence = false;
  PresenceStatus Status = PresenceStatus::Unknown;
  std::string ActiveGame;
  bool HasValidSubstatus = false;
  EFriendGameState GameState = EFriendGameState::None;
  std::string SubstatusGameState;
  std::string SubstatusAppVersion;
  std::string SubstatusPartyId;
  std::int32_t SubstatusPartySize = 0;
  bool PlaysThisGame = false;

  bool IsConsideredOnline() const {
    return HasPresence && (Status == PresenceStatus::Online || Status == PresenceStatus::Busy);
  }
};

// One pending friend request.
struct FriendRequestData {
  std::string FriendId;
  std::string DisplayName;
  std::string BackendId;
  std::string GamerTag;
  std::string AvatarId;
  // The requester's public profile has arrived.
  bool HasProfile = false;
  // The player's accept or decline is on its way.
  bool HasResponded = false;
};

class IFriendManagerListener {
 public:
  virtual ~IFriendManagerListener() = default;
  virtual void OnFriendsListUpdated() {}
  virtual void OnFriendRequestsListUpdated() {}
  virtual void OnFriendRemovedCallback(const FriendData& friendData) {}
  virtual void OnFriendAcceptedRequest(const FriendData& friendData) {}
  virtual void OnFriendRequestSent(const FriendRequestData& request) {}
  virtual void OnFriendRequestReceived(const FriendRequestData& request) {}
  virtual void OnFriendRequestAccepted(const FriendRequestData& request) {}
  virtual void OnFriendRequestDeclined(const FriendRequestData& request) {}
};

class IFriendManager {
 public:
  static constexpr EManagers kManagerSlot = EManagers::FriendManager;
  virtual ~IFriendManager() = default;
  virtual void AddListener(IFriendManagerListener* listener) {}
  virtual void RemoveListener(IFriendManagerListener* listener) {}
  // The incoming request from that user, or null.
  virtual const FriendRequestData* TryGetIncomingFriendRequest(const std::string& userId) const { return nullptr; }
  // Accepts through the friends system and marks the request responded; false when it could not start.
  virtual bool AcceptFriendRequest(const std::string& userId) { return false; }
  virtual bool IsFriend(const std::string& userId) const = 0;
  // The friend's record, when the user is a friend.
  virtual bool TryGetFriend(const std::string& userId, FriendData& friendData) const { return false; }
  virtual bool HasOutgoingFriendRequest(const std::string& userId) const { return false; }
  // A request to a bot is only remembered here, by its name.
  virtual bool HasBotFriendRequest(const std::string& botName) const { return false; }
  // False when the request could not start (a bot's is only remembered, and always starts).
  virtual bool SendFriendRequest(const std::string& userId, const std::string& userName,
                                 const std::string& placement, bool isBot) { return false; }
  // Removes the friend through the friends system; false when it could not start.
  virtual bool DeleteFriend(const std::string& userId) { return false; }
  // The last split of the friends by presence.
  virtual std::vector<FriendData> OnlineFriends() const { return {}; }
  virtual std::vector<FriendData> OfflineFriends() const { return {}; }
  // The presences of the latest friends list have arrived.
  virtual bool FriendsListUpdated() const { return false; }
};

}  // namespace SKV::Managers
