/*
 * Supplies the tables that tie the friend messages' private members to their wire names, and turns
 * a relation value into its upper-case name. Each table row gives a pointer to a member and two
 * spellings of its name, so the rows settle which members the wire layer is told about. A member
 * added to a class in the header is unknown to its table until a row is added here.
 */
#include "quillarc/protocol/messages/FriendMessages.hpp"

#include "quillarc/protocol/wire/FieldMakers.hpp"

namespace Quillarc {

// The switch has no default case, so a compiler that checks enum switches can point out a relation
// added to State but not named here. A value cast from another number, say 7, matches no case and
// reaches the last return.
std::string StateExtensions::ToProtoString(State value) {
  switch (value) {
    case State::Friend:
      return "FRIEND";
    case State::InviteSent:
      return "INVITE_SENT";
    case State::InviteReceived:
      return "INVITE_RECEIVED";
    case State::Blocked:
      return "BLOCKED";
  }
  return "???";
}

// The initializer of a static data member is in the scope of its class, which is why these rows
// may name private members.
const Wire::Fields<User> User::WireFields{
    Wire::Member<&User::m_id>("id", "Id"),
    Wire::Member<&User::m_username>("username", "Username"),
    Wire::Member<&User::m_displayName>("display_name", "DisplayName"),
    Wire::Member<&User::m_avatarUrl>("avatar_url", "AvatarUrl"),
    Wire::Member<&User::m_langTag>("lang_tag", "LangTag"),
    Wire::Member<&User::m_location>("location", "Location"),
    Wire::Member<&User::m_timezone>("timezone", "Timezone"),
    Wire::Member<&User::m_metadata>("metadata", "Metadata"),
    Wire::Member<&User::m_facebookId>("facebook_id", "FacebookId"),
    Wire::Member<&User::m_googleId>("google_id", "GoogleId"),
    Wire::Member<&User::m_gamecenterId>("gamecenter_id", "GamecenterId"),
    Wire::Member<&User::m_steamId>("steam_id", "SteamId"),
    Wire::Member<&User::m_online>("online", "Online"),
    Wire::Member<&User::m_edgeCount>("edge_count", "EdgeCount"),
    Wire::Member<&User::m_createTime>("create_time", "CreateTime"),
    Wire::Member<&User::m_updateTime>("update_time", "UpdateTime"),
    Wire::Member<&User::m_facebookInstantGameId>("facebook_instant_game_id", "FacebookInstantGameId"),
    Wire::Member<&User::m_appleId>("apple_id", "AppleId"),
};

// The user row points at the owned record in m_userDecoded. User() could not serve here, since it
// is only a view computed from that member.
const Wire::Fields<Friend> Friend::WireFields{
    Wire::Member<&Friend::m_userDecoded>("user", "User"),
    Wire::Member<&Friend::m_state>("state", "State"),
    Wire::Member<&Friend::m_updateTime>("update_time", "UpdateTime"),
    Wire::Member<&Friend::m_quillarc>("quillarc", "Quillarc"),
};

const Wire::Fields<FriendList> FriendList::WireFields{
    Wire::Member<&FriendList::m_friendsDecoded>("friends", "Friends"),
};

const Wire::Fields<AddFriendsRequest> AddFriendsRequest::WireFields{
    Wire::Member<&AddFriendsRequest::m_userId>("user_id", "UserId"),
    Wire::Member<&AddFriendsRequest::m_idsDecoded>("ids", "Ids"),
    Wire::Member<&AddFriendsRequest::m_quillarc>("quillarc", "Quillarc"),
};

const Wire::Fields<DeleteFriendsRequest> DeleteFriendsRequest::WireFields{
    Wire::Member<&DeleteFriendsRequest::m_userId>("user_id", "UserId"),
    Wire::Member<&DeleteFriendsRequest::m_idsDecoded>("ids", "Ids"),
    Wire::Member<&DeleteFriendsRequest::m_quillarc>("quillarc", "Quillarc"),
};

const Wire::Fields<ListFriendsRequest> ListFriendsRequest::WireFields{
    Wire::Member<&ListFriendsRequest::m_userId>("user_id", "UserId"),
    Wire::Member<&ListFriendsRequest::m_quillarc>("quillarc", "Quillarc"),
    Wire::Member<&ListFriendsRequest::m_state>("state", "State"),
};

}  // namespace Quillarc
