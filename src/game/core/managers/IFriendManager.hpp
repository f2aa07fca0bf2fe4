#pragma once
// The game's friends, as the rest of the game asks about them.

#include <string>
#include "game/core/root/EManagers.hpp"

namespace SKV::Managers {

struct FriendData {
  std::string UserId;
  std::string AvatarId;
  std::string DisplayName;
};

// One pending friend request.
struct FriendRequestData {
  std::string FriendId;
  std::string DisplayName;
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
  // Accepts through the friends system and marks the request responded.
  virtual void AcceptFriendRequest(const std::string& userId) {}
  virtual bool IsFriend(const std::string& userId) const = 0;
  // The friend's record, when the user is a friend.
  virtual bool TryGetFriend(const std::string& userId, FriendData& friendData) const { return false; }
  virtual bool HasOutgoingFriendRequest(const std::string& userId) const { return false; }
  // A request to a bot is only remembered here, by its name.
  virtual bool HasBotFriendRequest(const std::string& botName) const { return false; }
  virtual void SendFriendRequest(const std::string& userId, const std::string& userName,
                                 const std::string& placement, bool isBot) {}
};

}  // namespace SKV::Managers
