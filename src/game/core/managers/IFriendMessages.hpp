#pragma once
// What the game flow asks the message manager to tell the player's friends.

namespace SKV::Managers {

class IFriendMessages {
 public:
  virtual ~IFriendMessages() = default;
  // The in-game "online" message to every friend who is online; true when one was sent.
  virtual bool SendOnlineToastToOnlineFriends() { return false; }
};

}  // namespace SKV::Managers
