#pragma once
// The chat-and-voice service the embedded back-end serves: its users (one per identity the
// identity platform vouches for), OAuth 2.0 tokens (ChatVoiceTokens: provisional ones from an
// ID token, full ones from an authorisation code), lobbies found by secret with lobby and
// member metadata, voice calls whose participants are the authenticated users, rich presence,
// and the gateway sockets that carry a call's events and its Opus frames. A user goes with the
// identity, or the game account, it was made for: its tokens stop working, it leaves its
// lobbies and calls, and its gateways close.
//
// A lobby whose secret begins with one of the game's party ids admits only that party's
// members, and their member metadata carries the account the server verified, whatever they
// sent. Voice follows the party: a member who leaves it, is removed or loses it is taken out
// of its lobbies and their calls at once, and no longer joins a call there.
// A user is in a few lobbies at most, and a lobby holds a bounded set of metadata.
// State is in memory, under the service's lock (the tokens under their own); sends are queued
// on the sockets, never waited for.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/core/Event.hpp"
#include "platform/net/IWebSocket.hpp"
#include "server/chatvoice/ChatVoiceTokens.hpp"

namespace Server {

class ServerContext;

class ChatVoiceService : public std::enable_shared_from_this<ChatVoiceService> {
 public:
  // The member metadata key the game reads a participant's account id from.
  static constexpr const char* kAccountIdKey = "tessarineUserId";

  using TokenSet = ChatVoiceTokens::TokenSet;
  struct UserInfo {
    std::uint64_t id = 0;
    std::string username;
    std::string accountId;  // the identity platform's uid the user was made for
  };

  explicit ChatVoiceService(ServerContext& server);
  ~ChatVoiceService();
  // Starts following the parties' departures; once, after the service is shared.
  void FollowParties();

  void SetTokenLifetimes(std::int64_t provisionalSeconds, std::int64_t fullSeconds,
                         std::int64_t refreshSeconds = 30 * 24 * 3600);
  ChatVoiceTokens& Tokens() noexcept { return m_oauth; }

  // --- OAuth 2.0 (every failure is an OAuthError) ---------------------------------------------
  TokenSet ProvisionalToken(const std::string& idToken, const std::string& clientId);
  // A one-time code for the bearer's own user, bound to the client, the challenge and the
  // redirect address.
  std::string Authorize(const std::string& bearer, const std::string& clientId, const std::string& challenge,
                        const std::string& method, const std::string& redirectUri, const std::string& scope);
  TokenSet ExchangeCode(const std::string& code, const std::string& verifier, const std::string& redirectUri,
                        const std::string& clientId);
  TokenSet Refresh(const std::string& refreshToken, const std::string& clientId);
  // None for an unknown or expired token.
  std::optional<UserInfo> UserOf(const std::string& accessToken) const;

  // The identity (a game account's custom id) is gone: so is its user here.
  void AccountGone(const std::string& accountId);

  // --- lobbies (ApiError on failure) ----------------------------------------------------------
  nlohmann::json CreateOrJoinLobby(const UserInfo& user, const std::string& secret, const nlohmann::json& metadata,
                                   const nlohmann::json& memberMetadata);
  nlohmann::json Lobby(const UserInfo& user, std::uint64_t lobbyId) const;
  void LeaveLobby(const UserInfo& user, std::uint64_t lobbyId);
  void SetActivity(const UserInfo& user, nlohmann::json activity);
  std::optional<nlohmann::json> ActivityOf(std::uint64_t userId) const;

  // --- the gateway ------------------------------------------------------------------------------
  // Frames of one gateway are served in the order they come; a heartbeat is answered with
  // "heartbeat_ack" (with its "cid"), so a client knows that what it sent before is served.
  std::shared_ptr<Platform::Net::IWebSocketListener> Open(std::shared_ptr<Platform::Net::IWebSocket> socket, UserInfo user);

  // For tests and the road: who is in the lobby or its call.
  std::vector<std::uint64_t> LobbyMembers(std::uint64_t lobbyId) const;
  std::vector<std::uint64_t> CallParticipants(std::uint64_t lobbyId) const;

 private:
  struct Member {
    std::uint64_t user = 0;
    nlohmann::json metadata;
    std::string gameUserId;  // in a party's lobby: the back-end user the party knows
  };
  struct LobbyState {
    std::uint64_t id = 0;
    std::string secret;
    std::string partyId;  // empty: not a party's lobby
    nlohmann::json metadata;
    std::vector<Member> members;
  };
  struct Participant {
    std::uint64_t user = 0;
    std::uint64_t gateway = 0;
    bool selfMute = false;
    bool selfDeaf = false;
  };
  struct Gateway {
    std::uint64_t user = 0;
    std::shared_ptr<Platform::Net::IWebSocket> socket;
  };
  struct Outgoing {
    std::shared_ptr<Platform::Net::IWebSocket> socket;
    std::string text;
  };
  class Listener;

  void OnPartyMemberLeft(const std::string& partyId, const std::string& gameUserId);
  // A party lobby's member is still a member of its party.
  bool InPartyLocked(const LobbyState& lobby, std::uint64_t user) const;
  std::optional<UserInfo> UserLocked(std::uint64_t user) const;
  nlohmann::json LobbyJson(const LobbyState& lobby) const;
  void Received(std::uint64_t gateway, const std::string& text);
  void Closed(std::uint64_t gateway);
  void LeaveCallLocked(std::uint64_t lobbyId, std::uint64_t gateway, std::vector<Outgoing>& out);
  // Takes the user out of the lobby and its call, telling the others; false when not a member.
  bool RemoveMemberLocked(std::uint64_t lobbyId, std::uint64_t user, std::vector<Outgoing>& out);
  std::uint64_t NewLobbyIdLocked() const;
  void ToLobbyLocked(const LobbyState& lobby, const nlohmann::json& event, std::uint64_t exceptUser,
                     std::vector<Outgoing>& out) const;
  void ToCallLocked(std::uint64_t lobbyId, const std::string& text, std::uint64_t exceptGateway,
                    std::vector<Outgoing>& out) const;
  static void Flush(std::vector<Outgoing>& out);

  ServerContext& m_server;
  ChatVoiceTokens m_oauth;
  mutable std::mutex m_mutex;
  std::uint64_t m_nextUser = 1'280'000'000'000'000'001ULL;
  std::uint64_t m_nextGateway = 1;
  std::map<std::string, std::uint64_t> m_usersByAccount;
  std::map<std::uint64_t, UserInfo> m_users;
  std::map<std::uint64_t, LobbyState> m_lobbies;
  std::map<std::string, std::uint64_t> m_lobbyIds;              // by secret
  std::map<std::uint64_t, std::set<std::uint64_t>> m_lobbiesOf;  // by user: the lobbies they are in
  std::map<std::uint64_t, std::vector<Participant>> m_calls;  // by lobby id
  std::map<std::uint64_t, nlohmann::json> m_activities;
  std::map<std::uint64_t, Gateway> m_gateways;
  Platform::EventHandle m_partyHandle;
};

}  // namespace Server
