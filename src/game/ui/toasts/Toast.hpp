#pragma once
// One notification banner: what it says, how long it shows, and the button it may carry.

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/core/EnumNames.hpp"

namespace SKV::Managers {

class Toast {
 public:
  AERORIG_NESTED_ENUM(Type, int, (None, 0), (Message, 1), (DeepLinkFriendRequestError, 2), (PartyInviteSent, 3),
                      (PartyInviteReceived, 4), (PartyJoined, 5), (PartyJoinedFailed, 6), (PartyReconnected, 7),
                      (PartyRemoved, 8), (PartyMemberJoined, 9), (PartyMemberRemoved, 10), (FriendRequestSent, 11),
                      (FriendRequestReceived, 12), (FriendRequestAccepted, 13), (FriendRequestDeclined, 14),
                      (FriendRemoved, 15), (FriendAcceptedRequest, 16), (FriendOnline, 17), (FriendOnlineJoin, 18),
                      (FriendOnlineInvite, 19));

  Type type = Type::None;
  std::string message;
  float duration = 0.0f;
  // The button's label; none without a button.
  std::optional<std::string> dismissText;
  // The user the toast is about.
  std::optional<std::string> context;
  // What the button does; none means no button.
  std::function<void()> onAccept;
  // False while the toast waits for a party member's data.
  bool readyToDequeue = true;
};

}  // namespace SKV::Managers
