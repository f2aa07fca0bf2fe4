#pragma once
// The chat-and-voice service as the devices of one process share it: its users and their
// tokens, the authorisation of a player's own account, lobbies found by secret with their
// metadata, the voice calls of those lobbies and the rich presence of every user. Clients
// (ChatVoiceClient.hpp) are its devices; what one client does reaches the others as the
// real service would tell them, through each client's own main thread.
//
// Made with a RemoteService, the service is the one the embedded back-end serves: requests
// go over HTTP, a call's events and voice frames over each client's gateway socket, and what
// the cloud holds of lobbies, calls and users is only what its clients were told.
//
// Every request is written down (Requests) as a real SDK would have been asked, and each
// can be made to fail once (FailNext) or never to answer (Silence), so a caller's every
// error path can be driven. Thread-safe.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/net/IHttpTransport.hpp"
#include "platform/net/IWebSocketTransport.hpp"
#include "platform/vendors/chatvoice/ChatVoiceTypes.hpp"

namespace Platform::ChatVoice {

class ChatVoiceClient;
class Call;

// Where the service is served: its address ("http://host:port") and the transports to it.
struct RemoteService {
  std::string baseUrl;
  std::shared_ptr<Platform::Net::IHttpTransport> http;
  std::shared_ptr<Platform::Net::IWebSocketTransport> webSockets;
};

class ChatVoiceCloud : public std::enable_shared_from_this<ChatVoiceCloud> {
 public:
  enum class AuthorizeAnswer { Approve, Deny, Never };

  ChatVoiceCloud() = default;
  explicit ChatVoiceCloud(RemoteService remote) : m_remote(std::move(remote)) {}
  const std::optional<RemoteService>& Remote() const noexcept { return m_remote; }

  // --- what the road or a test sets ---------------------------------------------------------
  // Who an identity token names; by default the token's text itself.
  void SetExternalSubject(std::function<std::string(const std::string& externalToken)> subject);
  // The next request of that name answers with `result` (a failure) instead of its work.
  void FailNext(const std::string& request, ClientResult result);
  // Requests of that name are taken and never answered.
  void Silence(const std::string& request, bool silent = true);
  void SetAuthorizeAnswer(AuthorizeAnswer answer, std::string ownUsername = "pilot");
  // The next call started fails to connect with this error.
  void FailNextCall(CallError error);
  // The next `count` connections are refused as not authenticated (close code 4003); -1: all.
  void RefuseConnections(int count);
  void SetTokenLifetimes(std::int32_t provisionalSeconds, std::int32_t fullSeconds);
  // What tokens and codes expire by; the wall clock unless set.
  void SetClock(std::function<std::chrono::system_clock::time_point()> clock);

  // --- what tests and the road read -------------------------------------------------------
  std::vector<std::string> Requests() const;
  int CountRequests(const std::string& prefix) const;
  std::optional<Activity> PresenceOf(std::uint64_t userId) const;
  std::vector<std::uint64_t> LobbyMembers(const std::string& secret) const;
  std::vector<std::uint64_t> CallParticipants(const std::string& secret) const;
  std::optional<std::string> UsernameOf(std::uint64_t userId) const;

 private:
  friend class ChatVoiceClient;
  friend class Call;
  friend class LobbyHandle;
  friend class LobbyMemberHandle;

  struct TokenRecord {
    std::uint64_t user = 0;
    std::int64_t expiresAtSeconds = 0;  // Unix seconds
  };
  struct Lobby {
    std::uint64_t id = 0;
    std::string secret;
    Metadata metadata;
    std::vector<std::pair<std::uint64_t, Metadata>> members;
  };
  struct CallState {
    std::vector<std::uint64_t> participants;
    std::map<std::uint64_t, VoiceState> voice;
  };
  struct PendingCode {
    std::uint64_t user = 0;
    std::string challenge;
    std::string redirectUri;
    std::int64_t expiresAtSeconds = 0;  // Unix seconds
  };
  // As long as the service gives a player to come back from the authorisation.
  static constexpr std::int64_t kCodeLifetimeSeconds = 120;

  // Takes the request: false when it is answered by a set failure (`failure` filled) or
  // not answered at all (`silent`).
  bool Take(const std::string& request, ClientResult& failure, bool& silent);
  void Note(const std::string& request);
  TokenAnswer IssueToken(std::uint64_t user, bool provisional);
  std::optional<std::uint64_t> UserOfToken(const std::string& accessToken) const;
  std::uint64_t UserForSubject(const std::string& subject);
  std::string NewSecretText(const char* prefix);
  std::int64_t NowSeconds() const;

  // Clients: registered while they live; the cloud reaches their calls through them.
  void Attach(const std::shared_ptr<ChatVoiceClient>& client);
  std::vector<std::shared_ptr<ChatVoiceClient>> ClientsOf(const std::vector<std::uint64_t>& users) const;

  const std::optional<RemoteService> m_remote;
  mutable std::mutex m_lock;
  std::function<std::string(const std::string&)> m_subject;
  std::function<std::chrono::system_clock::time_point()> m_clock;
  std::map<std::string, std::vector<ClientResult>> m_failures;
  std::set<std::string> m_silenced;
  AuthorizeAnswer m_authorizeAnswer = AuthorizeAnswer::Approve;
  std::string m_ownUsername = "pilot";
  std::optional<CallError> m_nextCallFailure;
  int m_refuseConnections = 0;
  std::int32_t m_provisionalLifetime = 3600;
  std::int32_t m_fullLifetime = 7 * 24 * 3600;
  std::vector<std::string> m_requests;
  std::uint64_t m_nextUser = 1'280'000'000'000'000'001ULL;
  std::uint64_t m_nextLobby = 9'000'000'000'000'000'001ULL;
  std::uint64_t m_nextSecret = 1;
  std::map<std::uint64_t, std::string> m_usernames;
  std::map<std::string, std::uint64_t> m_subjects;
  std::map<std::string, TokenRecord> m_tokens;
  std::map<std::string, std::uint64_t> m_refreshTokens;
  std::map<std::string, PendingCode> m_codes;
  std::map<std::uint64_t, Lobby> m_lobbies;
  std::map<std::uint64_t, CallState> m_calls;  // by lobby id
  std::map<std::uint64_t, Activity> m_presence;
  std::vector<std::weak_ptr<ChatVoiceClient>> m_clients;
};

}  // namespace Platform::ChatVoice
