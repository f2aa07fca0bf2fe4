#pragma once
// What the game flow asks the message manager to tell the player's friends.

#include "game/core/root/EManagers.hpp"

namespace SKV::Managers {

class IFriendMessages {
 public:
  static constexpr EManagers kManagerSlot = EManagers::MessageManager;
  virtual ~IFriendMessages() = default;
  // The in-game "online" message to every friend who is online; true when one was sent.
  virtual bool SendOnlineToastToOnlineFriends() { return false; }
  // The player went racing: a push notification to every friend, and an in-game toast to the
  // friends who are online in the menus.
  virtual void SendFriendRacingPushToAllFriends() {}
  virtual void SendFriendRacingToastToOnlineFriends() {}
};

}  // namespace SKV::Managers
