#pragma once
// The party system's events, and the reasons and errors they carry.

#include <cstdint>
#include <string>

#include "platform/engine/core/EnumNames.hpp"

namespace SKV {
struct Party;
struct PartyData;
struct PartyMember;
struct PartyMemberData;
}  // namespace SKV

namespace Tessarine::Party {

AERORIG_ENUM(EJoinPartyReason, std::int32_t, (JoinReconnect, 201), (JoinRetry, 202), (JoinPushInvite, 203),
             (JoinPushStartedPlaying, 204), (JoinInAppInvite, 205), (JoinPrivateRoomInvite, 206), (JoinFriend, 207),
             (JoinCreated, 208));
AERORIG_ENUM(ELeavePartyReason, std::int32_t, (LeaveReconnect, 301), (LeaveChangingParty, 302),
             (LeaveKickFromPrivateRoom, 303), (LeaveJoinPrivateRoom, 304), (LeaveLocal, 305),
             (LeaveJoinFriendRegistered, 306), (LeaveKicked, 307), (LeaveDisband, 308));
AERORIG_ENUM(PartySystemError, std::int32_t, (None, 0), (CreatePartyFailed, 1), (JoinPartyFailed, 2),
             (JoinPartyFailed_AlreadyInParty, 3), (JoinPartyFailed_InvalidPartyID, 4), (LeavePartyFailed, 5),
             (DisbandPartyFailed, 6), (RemoveMemberFailed, 7), (PromoteLeaderFailed, 8),
             (FailedToSendMemberData, 9), (FailedToSendPartyData, 10), (FailedToSendPartyMessage, 11),
             (FailedToAcceptNewPartyMember, 12));

class IPartySystemListener {
 public:
  virtual ~IPartySystemListener() = default;
  virtual void OnUserJoinedParty(const SKV::PartyMember& member, const SKV::Party& party) {}
  virtual void OnUserLeftParty(const SKV::PartyMember& member, const SKV::Party& party) {}
  virtual void OnJoinedParty(const SKV::Party& party, EJoinPartyReason reason) {}
  virtual void OnLeftParty(const SKV::Party& party, ELeavePartyReason reason) {}
  virtual void OnPartyLeaderChanged(const SKV::PartyMember& leader, const SKV::Party& party) {}
  virtual void OnPartyError(PartySystemError error) {}
  // From the leader only.
  virtual void OnPartyDataReceived(const SKV::PartyData& data) {}
  // `userId` is the sender's back-end user id, as the server stamped it.
  virtual void OnMemberDataReceived(const std::string& userId, const SKV::PartyMemberData& memberData) {}
  // Any other operation code of the party channel, with its payload bytes.
  virtual void OnPartyMessageReceived(const std::string& senderId, std::int64_t opCode, const std::string& payload) {}
};

}  // namespace Tessarine::Party
