#pragma once
// The game's friends, as the rest of the game asks about them.

#include <string>

namespace SKV::Managers {

struct FriendData {
  std::string UserId;
  std::string AvatarId;
  std::string DisplayName;
};

class IFriendManager {
 public:
  virtual ~IFriendManager() = default;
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
