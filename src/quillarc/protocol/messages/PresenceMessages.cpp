#include "quillarc/protocol/messages/PresenceMessages.hpp"

#include "quillarc/protocol/wire/FieldMakers.hpp"

namespace Quillarc {

std::string UserStatusExtensions::ToProtoString(UserStatus value) {
  switch (value) {
    case UserStatus::Invalid:
      return "USER_STATUS_INVALID";
    case UserStatus::Online:
      return "USER_STATUS_ONLINE";
    case UserStatus::Offline:
      return "USER_STATUS_OFFLINE";
    case UserStatus::Away:
      return "USER_STATUS_AWAY";
    case UserStatus::Busy:
      return "USER_STATUS_BUSY";
    case UserStatus::Invisible:
      return "USER_STATUS_INVISIBLE";
  }
  return "???";
}

const Wire::Fields<PresenceSnapshot> PresenceSnapshot::WireFields{
    Wire::Member<&PresenceSnapshot::m_userId>("user_id", "UserId"),
    Wire::Member<&PresenceSnapshot::m_nakamaUserId>("nakama_user_id", "NakamaUserId"),
    Wire::Member<&PresenceSnapshot::m_status>("status", "Status"),
    Wire::Member<&PresenceSnapshot::m_activeGame>("active_game", "ActiveGame"),
    Wire::Member<&PresenceSnapshot::m_activePlatform>("active_platform", "ActivePlatform"),
    Wire::Member<&PresenceSnapshot::m_sessions>("sessions", "Sessions"),
    Wire::Decimal<&PresenceSnapshot::m_lastSeenDecoded>("last_seen", "LastSeen"),
    Wire::Member<&PresenceSnapshot::m_subState>("sub_state", "SubState"),
    Wire::Decimal<&PresenceSnapshot::m_lastProfileUpdateDecoded>("last_profile_update", "LastProfileUpdate"),
};

const Wire::Fields<GetPresenceSnapshotRequest> GetPresenceSnapshotRequest::WireFields{
    Wire::Member<&GetPresenceSnapshotRequest::m_userIdsDecoded>("user_ids", "UserIds"),
};

const Wire::Fields<GetPresenceSnapshotResponse> GetPresenceSnapshotResponse::WireFields{
    Wire::Member<&GetPresenceSnapshotResponse::m_presenceDecoded>("presence", "Presence"),
    Wire::Member<&GetPresenceSnapshotResponse::m_notFoundDecoded>("not_found", "NotFound"),
};

const Wire::Fields<PresenceSubscribeRequest> PresenceSubscribeRequest::WireFields{
    Wire::Member<&PresenceSubscribeRequest::m_userIdsDecoded>("user_ids", "UserIds"),
};

const Wire::Fields<PresenceSubscribeResponse> PresenceSubscribeResponse::WireFields{
    Wire::Member<&PresenceSubscribeResponse::m_ok>("ok", "Ok"),
};

const Wire::Fields<PresenceUnsubscribeRequest> PresenceUnsubscribeRequest::WireFields{
    Wire::Member<&PresenceUnsubscribeRequest::m_userIdsDecoded>("user_ids", "UserIds"),
};

const Wire::Fields<PresenceUnsubscribeResponse> PresenceUnsubscribeResponse::WireFields{
    Wire::Member<&PresenceUnsubscribeResponse::m_ok>("ok", "Ok"),
};

const Wire::Fields<PresenceHeartbeatRequest> PresenceHeartbeatRequest::WireFields{
    Wire::Member<&PresenceHeartbeatRequest::m_userId>("user_id", "UserId"),
    Wire::Member<&PresenceHeartbeatRequest::m_userStatus>("user_status", "UserStatus"),
    Wire::Member<&PresenceHeartbeatRequest::m_activeGame>("active_game", "ActiveGame"),
    Wire::Member<&PresenceHeartbeatRequest::m_activePlatform>("active_platform", "ActivePlatform"),
    Wire::Member<&PresenceHeartbeatRequest::m_subState>("sub_state", "SubState"),
};

const Wire::Fields<PresenceHeartbeatResponse> PresenceHeartbeatResponse::WireFields{
    Wire::Member<&PresenceHeartbeatResponse::m_ok>("ok", "Ok"),
};

}  // namespace Quillarc
