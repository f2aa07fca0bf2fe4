#pragma once
// The game back-end's real-time socket: one connection per session, JSON envelopes, requests
// paired with their answers by cid, pushes raised as events.
//
// Requests fail with SocketException for an error envelope, with Tasks::TimeoutException
// when no answer came in time, and with Net::HttpRequestException when the socket is not
// connected or closes before the answer.
//
// Threading: events are raised on the context the socket was made for (the main thread) or
// on the transport's I/O thread, never inside a call of this interface; Connected before any
// push, Closed once per connection and last.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/ISession.hpp"
#include "platform/backend/SocketTypes.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/net/TaskCore.hpp"

namespace Platform::Backend {

class ISocket {
 public:
  virtual ~ISocket() = default;

  virtual Event<>& Connected() = 0;
  virtual Event<const std::string&>& Closed() = 0;  // the reason
  virtual Event<const std::string&>& ReceivedError() = 0;
  virtual Event<const ApiNotification&>& ReceivedNotification() = 0;
  virtual Event<const StatusPresenceEvent&>& ReceivedStatusPresence() = 0;
  virtual Event<const StreamPresenceEvent&>& ReceivedStreamPresence() = 0;
  virtual Event<const StreamData&>& ReceivedStreamState() = 0;
  virtual Event<const Party&>& ReceivedParty() = 0;
  virtual Event<const PartyClose&>& ReceivedPartyClose() = 0;
  virtual Event<const PartyData&>& ReceivedPartyData() = 0;
  virtual Event<const PartyJoinRequest&>& ReceivedPartyJoinRequest() = 0;
  virtual Event<const PartyLeader&>& ReceivedPartyLeader() = 0;
  virtual Event<const PartyPresenceEvent&>& ReceivedPartyPresence() = 0;

  virtual bool IsConnected() const = 0;
  virtual bool IsConnecting() const = 0;

  // Fails when the server refuses the session (Net::WebSocketUpgradeException, status 401)
  // or does not answer within connectTimeoutSeconds. A socket may connect again after Closed.
  virtual Tasks::Task<void> ConnectAsync(std::shared_ptr<ISession> session, bool appearOnline = false,
                                         int connectTimeoutSeconds = 30, std::string langTag = "en") = 0;
  // Completes once closed; at once when not connected.
  virtual Tasks::Task<void> CloseAsync() = 0;

  virtual Tasks::Task<Party> CreatePartyAsync(bool open, int maxSize) = 0;
  virtual Tasks::Task<void> JoinPartyAsync(std::string partyId) = 0;
  virtual Tasks::Task<void> LeavePartyAsync(std::string partyId) = 0;
  virtual Tasks::Task<void> PromotePartyMemberAsync(std::string partyId, UserPresence member) = 0;
  virtual Tasks::Task<void> AcceptPartyMemberAsync(std::string partyId, UserPresence member) = 0;
  virtual Tasks::Task<void> RemovePartyMemberAsync(std::string partyId, UserPresence member) = 0;
  virtual Tasks::Task<void> ClosePartyAsync(std::string partyId) = 0;
  virtual Tasks::Task<PartyJoinRequest> ListPartyJoinRequestsAsync(std::string partyId) = 0;
  // Fire and forget: completes once queued; the server answers nothing.
  virtual Tasks::Task<void> SendPartyDataAsync(std::string partyId, std::int64_t opCode, std::string data) = 0;

  // A remote procedure over the socket; the payload is JSON text (none: no payload).
  virtual Tasks::Task<ApiRpc> RpcAsync(std::string id, std::optional<std::string> payload = std::nullopt) = 0;

  virtual Tasks::Task<void> UpdateStatusAsync(std::optional<std::string> status) = 0;
  virtual Tasks::Task<Status> FollowUsersAsync(std::vector<std::string> userIds,
                                               std::vector<std::string> usernames = {}) = 0;
  virtual Tasks::Task<void> UnfollowUsersAsync(std::vector<std::string> userIds) = 0;
};

}  // namespace Platform::Backend
