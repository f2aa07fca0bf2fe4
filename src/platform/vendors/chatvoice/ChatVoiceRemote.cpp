// The client's requests to a chat-and-voice service over the network: OAuth 2.0 and the REST
// calls over HTTP, a call's events and its Opus frames over the gateway socket. Answers and
// events come back on the transports' threads and are posted to the client's own thread; the
// cloud keeps what they told of lobbies, calls and users for the handles to read.

#include <algorithm>
#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/net/Base64.hpp"
#include "platform/net/JsonRead.hpp"
#include "platform/net/TaskCore.hpp"
#include "platform/net/Url.hpp"
#include "platform/vendors/chatvoice/ChatVoiceClient.hpp"

namespace Platform::ChatVoice {

namespace {

namespace Json = Platform::Net::Json;
using nlohmann::json;

// Sent with the authorisation request only; what the caller receives is the redirect_uri of the
// answer.
constexpr const char* kRedirectUri = "aerorig://chatvoice/authorized";
constexpr std::int32_t kAuthenticationFailed = 4004;

// Reads an id given as an unsigned number or as decimal text; ids such as 1280000000000000001 lie
// beyond 2^53, where a double no longer holds each integer exactly. Anything else, including text
// that is no number or does not fit 64 bits, becomes 0 instead of an exception.
std::uint64_t IdOf(const json& value) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>();
  if (!value.is_string()) return 0;
  try {
    return std::stoull(value.get<std::string>());
  } catch (...) {
    return 0;
  }
}

// The SDK's error numbers for what the service answered.
ClientResult Failure(int status, const std::string& body, std::int32_t refusedCode) {
  // Status 0 is ExchangeAsync's mark for a request that ended without a response, so there is no
  // body to read and the error is of the network kind.
  if (status == 0) return ClientResult::Failure(ErrorType::NetworkError, "the service did not answer");
  // With exceptions turned off, a body that is not JSON parses to a discarded value, which is no
  // object; the message then falls back to the status, such as "HTTP 502".
  const json parsed = json::parse(body, nullptr, false);
  std::string error = parsed.is_object() ? Json::String(parsed, "error") : std::string();
  if (error.empty() && parsed.is_object()) error = Json::String(parsed, "message");
  if (error.empty()) error = "HTTP " + std::to_string(status);
  // Only the code for 400 is the caller's to choose, since what a bad request means depends on the
  // endpoint. The others are fixed: 404 gives 4001, 503 gives 4010, and a status with no line of
  // its own, such as 409, keeps 4000.
  std::int32_t code = 4000;
  if (status == 400) code = refusedCode;
  if (status == 401) code = kAuthenticationFailed;
  if (status == 403) code = 4016;
  if (status == 404) code = 4001;
  if (status == 429) code = 4008;
  if (status >= 500) code = 4010;
  return ClientResult::Failure(ErrorType::HTTPError, error, code);
}

TokenAnswer TokenOf(const json& body) {
  TokenAnswer answer;
  answer.accessToken = Json::String(body, "access_token");
  answer.refreshToken = Json::String(body, "refresh_token");
  answer.tokenType = AuthorizationTokenType::Bearer;
  answer.expiresIn = static_cast<std::int32_t>(Json::Int(body, "expires_in"));
  answer.scopes = Json::String(body, "scope");
  return answer;
}

// Keeps string values only: {"map": "alps", "size": 4} yields just the entry for map. A value that
// is not an object yields empty metadata.
Metadata MetadataOf(const json& value) {
  Metadata metadata;
  if (value.is_object())
    for (auto it = value.begin(); it != value.end(); ++it)
      if (it.value().is_string()) metadata[it.key()] = it.value().get<std::string>();
  return metadata;
}

// The application id travels as text, and optional parts are left out rather than sent as null. A
// party of 2 with room for 4 is written as the array [2, 4].
json ActivityJson(const Activity& activity) {
  json out{{"application_id", std::to_string(activity.applicationId)}};
  if (activity.details) out["details"] = *activity.details;
  if (activity.state) out["state"] = *activity.state;
  if (activity.startTimestamp) out["timestamps"] = {{"start", *activity.startTimestamp}};
  if (activity.party)
    out["party"] = {{"id", activity.party->id},
                    {"size", {activity.party->currentSize, activity.party->maxSize}},
                    {"privacy", static_cast<int>(activity.party->privacy)}};
  return out;
}

// Calls `done` once, with status 0 and an empty body when the transport throws. The call stands
// outside the try block, so an exception from `done` itself is not mistaken for a failed request.
// The coroutine holds its own shared pointer to the transport until the exchange is over.
Tasks::Task<void> ExchangeAsync(std::shared_ptr<Net::IHttpTransport> http, Net::HttpRequest request,
                                std::function<void(int, std::string)> done) {
  int status = 0;
  std::string body;
  try {
    // Resumed on the transport's thread: the client's thread is reached only through `done`.
    Net::HttpResponse response = co_await http->SendAsync(std::move(request)).ConfigureAwait(false);
    status = response.status;
    body = std::move(response.body);
  } catch (...) {
    status = 0;
  }
  done(status, std::move(body));
}

// The gateway's frames, handed on as they came (the client posts them to its thread).
class GatewayListener final : public Net::IWebSocketListener {
 public:
  // Both functions run on the thread the transport calls from. The ones RemoteConnect passes hold
  // the client weakly, so a socket that keeps its listener does not keep the client alive.
  GatewayListener(std::function<void(std::string)> text, std::function<void(int)> closed)
      : m_text(std::move(text)), m_closed(std::move(closed)) {}
  void OnText(std::string text) override { m_text(std::move(text)); }
  void OnClosed(int code, std::string) override { m_closed(code); }

 private:
  std::function<void(std::string)> m_text;
  std::function<void(int)> m_closed;
};

// The outcome has three forms: a socket; no socket with the HTTP status that refused the upgrade;
// or no socket with 0, when the attempt failed in some other way.
Tasks::Task<void> ConnectAsync(std::shared_ptr<Net::IWebSocketTransport> transport, Net::HttpRequest upgrade,
                               std::shared_ptr<GatewayListener> listener,
                               std::function<void(std::shared_ptr<Net::IWebSocket>, int refusedStatus)> done) {
  std::shared_ptr<Net::IWebSocket> socket;
  int refused = 0;
  try {
    socket = co_await transport->ConnectAsync(std::move(upgrade), listener).ConfigureAwait(false);
  } catch (const Net::WebSocketUpgradeException& e) {
    refused = e.Status();
  } catch (...) {
    refused = 0;
  }
  done(std::move(socket), refused);
}

// Swaps the scheme and keeps host, port and path; 8 and 7 are the lengths of the two prefixes. An
// address with another scheme, such as one that is already ws, passes unchanged.
std::string WebSocketUrl(const std::string& baseUrl) {
  if (baseUrl.rfind("https://", 0) == 0) return "wss://" + baseUrl.substr(8);
  if (baseUrl.rfind("http://", 0) == 0) return "ws://" + baseUrl.substr(7);
  return baseUrl;
}

}  // namespace

// --- HTTP ---------------------------------------------------------------------------------------

void ChatVoiceClient::Exchange(std::string method, const std::string& path, std::string body, std::string contentType,
                               std::string bearer, Answer done) {
  // Needs a cloud made with a RemoteService, as the optional is dereferenced unchecked. The
  // cloud's m_remote is const, so the reference holds for as long as the cloud does.
  const RemoteService& remote = *m_cloud->Remote();
  Net::HttpRequest request;
  request.method = std::move(method);
  request.url = remote.baseUrl + path;
  request.body = std::move(body);
  request.timeout = std::chrono::seconds(10);
  // An empty content type or bearer means that the header is not sent; the token requests go out
  // without a bearer this way.
  if (!contentType.empty()) request.headers.Set("Content-Type", std::move(contentType));
  if (!bearer.empty()) request.headers.Set("Authorization", "Bearer " + bearer);
  // Held weakly so that a request under way does not prolong the client's life. This requires the
  // client to be owned by a shared_ptr, as Create provides.
  std::weak_ptr<ChatVoiceClient> weak = weak_from_this();
  SynchronizationContext* context = m_context;
  ExchangeAsync(remote.http, std::move(request), [weak, context, bearer, done = std::move(done)](int status, std::string answer) {
    // A client that is gone has nothing to hear, and its thread's queue may be gone with it.
    if (weak.expired()) return;
    // The client can still go away while this waits in the queue, so it is locked again here; the
    // shared pointer then keeps it alive until `done` returns.
    auto run = [weak, done, bearer, status, answer = std::move(answer)] {
      auto self = weak.lock();
      if (!self) return;
      // Names the token that was sent, not the current m_bearer, which may have been replaced
      // while the request was under way. It comes before `done`, so the refusal is handled before
      // the request's own callback runs.
      if (status == 401) self->OnBearerRefused(bearer);
      done(*self, status, answer);
    };
    // Without a context there is no queue to post to, and the answer is handled at once on the
    // thread that delivered it.
    if (context)
      context->Post(std::move(run));
    else
      run();
  });
}

void ChatVoiceClient::RemoteGetProvisionalToken(std::uint64_t applicationId, const std::string& externalToken,
                                                TokenCallback callback) {
  json body{{"client_id", std::to_string(applicationId)}, {"external_auth_type", "OIDC"}, {"external_auth_token", externalToken}};
  Exchange("POST", "/chatvoice/v1/oauth2/token/provisional", body.dump(), "application/json", {},
           [callback = std::move(callback)](ChatVoiceClient& self, int status, const std::string& answer) {
             if (!callback) return;
             if (status != 200) return callback(Failure(status, answer, kAuthenticationFailed), {});
             const TokenAnswer token = TokenOf(json::parse(answer, nullptr, false));
             // The lifetime is noted before the callback, because the callback may pass this very
             // token to UpdateToken, and WatchBearerExpiry can set its warning only for a token
             // whose lifetime is known.
             self.NoteTokenLifetime(token);
             callback(ClientResult::Success(), token);
           });
}

void ChatVoiceClient::RemoteTokenGrant(std::string form, std::int32_t refusedCode, int generation, TokenCallback callback) {
  Exchange("POST", "/chatvoice/v1/oauth2/token", std::move(form), "application/x-www-form-urlencoded", {},
           [refusedCode, generation, callback = std::move(callback)](ChatVoiceClient& self, int status, const std::string& answer) {
             // Generation 0 marks a grant that cannot be aborted. Otherwise an answer counts only
             // while the counter stands where it stood at the request: one sent as 3 is dropped
             // without a callback once the counter reads 4.
             if (generation != 0 && generation != self.m_tokenRequestGeneration) return;  // aborted
             if (!callback) return;
             if (status != 200) return callback(Failure(status, answer, refusedCode), {});
             const TokenAnswer token = TokenOf(json::parse(answer, nullptr, false));
             self.NoteTokenLifetime(token);
             callback(ClientResult::Success(), token);
           });
}

void ChatVoiceClient::RemoteUpdateToken(const std::string& token, ResultCallback callback) {
  // The new token is tried before it is adopted: it goes out as this request's bearer, and
  // m_bearer changes only on a 200. A refused token leaves the present one in use.
  Exchange("GET", "/chatvoice/v1/users/@me", {}, {}, token,
           [token, callback = std::move(callback)](ChatVoiceClient& self, int status, const std::string& answer) {
             ClientResult result;
             if (status != 200) {
               result = Failure(status, answer, kAuthenticationFailed);
             } else {
               const json user = json::parse(answer, nullptr, false);
               const std::uint64_t id = user.is_object() ? IdOf(user["id"]) : 0;
               self.m_bearer = token;
               // While a connection exists the user stays as it is; the gateway's "ready" event
               // sets it for each connection.
               if (self.m_status == ClientStatus::Disconnected) self.m_user = id;
               self.WatchBearerExpiry(token);
               // The lock ends with this branch, so the callback below runs without it and may
               // call methods that take it.
               std::lock_guard lock(self.m_cloud->m_lock);
               self.m_cloud->m_usernames[id] = Json::String(user, "username");
             }
             if (callback) callback(result);
           });
}

void ChatVoiceClient::RemoteAuthorize(const AuthorizationArgs& args, int generation, AuthorizeCallback callback) {
  // Only the challenge is sent, never the verifier behind it; the verifier goes with the later
  // exchange of the code, which lets the service match the two. Without a challenge both fields
  // are empty strings.
  json body{{"client_id", std::to_string(args.clientId)},
            {"response_type", "code"},
            {"scope", args.scopes},
            {"code_challenge", args.codeChallenge ? args.codeChallenge->challenge : std::string()},
            {"code_challenge_method", args.codeChallenge ? args.codeChallenge->method : std::string()},
            {"redirect_uri", kRedirectUri}};
  Exchange("POST", "/chatvoice/v1/oauth2/authorize", body.dump(), "application/json", m_bearer,
           [generation, callback = std::move(callback)](ChatVoiceClient& self, int status, const std::string& answer) {
             // An aborted or superseded authorisation ends silently here: its callback is not
             // called, even with a failure.
             if (generation != self.m_authorizeGeneration) return;  // aborted
             if (!callback) return;
             if (status != 200) {
               ClientResult failure = Failure(status, answer, 4001);
               // Changes the kind of error alone; the code stays the 4004 that Failure gives for a
               // 401.
               if (status == 401) failure.type = ErrorType::AuthorizationFailed;
               return callback(failure, {}, {});
             }
             const json parsed = json::parse(answer, nullptr, false);
             callback(ClientResult::Success(), Json::String(parsed, "code"), Json::String(parsed, "redirect_uri"));
           });
}

// --- lobbies ------------------------------------------------------------------------------------

void ChatVoiceClient::RemoteJoinLobby(const std::string& secret, const Metadata& lobbyMetadata, const Metadata& memberMetadata,
                                      LobbyCallback callback) {
  json body{{"secret", secret}, {"metadata", lobbyMetadata}, {"member_metadata", memberMetadata}};
  Exchange("PUT", "/chatvoice/v1/lobbies", body.dump(), "application/json", m_bearer,
           [secret, callback = std::move(callback)](ChatVoiceClient& self, int status, const std::string& answer) {
             if (status != 200) {
               if (callback) callback(Failure(status, answer, 4001), 0);
               return;
             }
             const json lobby = json::parse(answer, nullptr, false);
             const std::uint64_t id = lobby.is_object() ? IdOf(lobby["id"]) : 0;
             {
               std::lock_guard lock(self.m_cloud->m_lock);
               // The cloud's copy of the lobby is shared by the clients of the process, so the
               // entry may exist already. It is overwritten with the answer, and the member list
               // is cleared first so that a second join does not list members twice.
               auto& mirror = self.m_cloud->m_lobbies[id];
               mirror.id = id;
               mirror.secret = secret;
               mirror.metadata = MetadataOf(lobby.value("metadata", json::object()));
               mirror.members.clear();
               for (const auto& member : lobby.value("members", json::array()))
                 mirror.members.emplace_back(IdOf(member.value("id", json())), MetadataOf(member.value("metadata", json::object())));
             }
             // Called after the block above has released the lock, so the callback can look up the
             // lobby by its id at once.
             if (callback) callback(ClientResult::Success(), id);
           });
}

void ChatVoiceClient::RemoteLeaveLobby(std::uint64_t lobbyId, ResultCallback callback) {
  Exchange("DELETE", "/chatvoice/v1/lobbies/" + std::to_string(lobbyId) + "/members/@me", {}, {}, m_bearer,
           [lobbyId, callback = std::move(callback)](ChatVoiceClient& self, int status, const std::string& answer) {
             ClientResult result;
             if (status != 204 && status != 200) result = Failure(status, answer, 4001);
             // Call and membership are given up only once the service has agreed; after a failure
             // the client remains in both. No lock is held here, as ForgetLobbyMember takes it
             // itself.
             if (result.successful) {
               self.LeaveCall(lobbyId);
               self.ForgetLobbyMember(lobbyId, self.m_user);
             }
             if (callback) callback(result);
           });
}

// Removing the last known member removes the lobby too: with members 7 and 9, forgetting 7 keeps
// the lobby and forgetting 9 erases it. An unknown lobby is ignored, so a leave answer and a
// gateway event may both report the same departure.
void ChatVoiceClient::ForgetLobbyMember(std::uint64_t lobbyId, std::uint64_t userId) {
  std::lock_guard lock(m_cloud->m_lock);
  auto lobby = m_cloud->m_lobbies.find(lobbyId);
  if (lobby == m_cloud->m_lobbies.end()) return;
  std::erase_if(lobby->second.members, [userId](const auto& member) { return member.first == userId; });
  if (lobby->second.members.empty()) m_cloud->m_lobbies.erase(lobby);
}

void ChatVoiceClient::RemoteUpdateRichPresence(const Activity& activity, ResultCallback callback) {
  Exchange("PUT", "/chatvoice/v1/users/@me/activity", ActivityJson(activity).dump(), "application/json", m_bearer,
           [activity, callback = std::move(callback)](ChatVoiceClient& self, int status, const std::string& answer) {
             ClientResult result;
             if (status != 204 && status != 200) {
               result = Failure(status, answer, 4001);
             } else {
               std::lock_guard lock(self.m_cloud->m_lock);
               // Stored only after the service accepted it, so PresenceOf does not show an
               // activity that was refused.
               self.m_cloud->m_presence[self.m_user] = activity;
             }
             if (callback) callback(result);
           });
}

// --- the gateway --------------------------------------------------------------------------------

void ChatVoiceClient::RemoteConnect(int generation) {
  const RemoteService& remote = *m_cloud->Remote();
  Net::HttpRequest upgrade;
  upgrade.url = WebSocketUrl(remote.baseUrl) + "/chatvoice/v1/gateway";
  upgrade.headers.Set("Authorization", "Bearer " + m_bearer);
  upgrade.timeout = std::chrono::seconds(10);
  std::weak_ptr<ChatVoiceClient> weak = weak_from_this();
  SynchronizationContext* context = m_context;
  // Brings work from the transport's thread to the client's, with the same two checks of the weak
  // pointer as Exchange. It is copied into both listener functions and the connect handler.
  auto post = [weak, context](std::function<void(ChatVoiceClient&)> work) {
    if (weak.expired()) return;
    auto run = [weak, work = std::move(work)] {
      if (auto self = weak.lock()) work(*self);
    };
    if (context)
      context->Post(std::move(run));
    else
      run();
  };
  // Each handler carries the generation of its attempt, so that events of an earlier connection
  // can be told from those of the current one after they have waited in the queue.
  auto listener = std::make_shared<GatewayListener>(
      [post, generation](std::string text) {
        post([generation, text = std::move(text)](ChatVoiceClient& self) { self.OnGatewayText(generation, text); });
      },
      [post, generation](int code) { post([generation, code](ChatVoiceClient& self) { self.OnGatewayClosed(generation, code); }); });
  ConnectAsync(remote.webSockets, std::move(upgrade), listener,
               [post, generation](std::shared_ptr<Net::IWebSocket> socket, int refused) {
                 post([generation, socket = std::move(socket), refused](ChatVoiceClient& self) {
                   // A socket is handed on before the generation is compared, since OnGatewayOpen
                   // has to close one that came too late. A late failure needs nothing more and
                   // must not disturb the newer attempt's status.
                   if (socket) return self.OnGatewayOpen(generation, socket);
                   if (generation != self.m_connectGeneration) return;
                   if (refused == 401) self.OnBearerRefused(self.m_bearer);
                   // A refusal of the client itself is reported as a close with 4004. Other
                   // failures are ConnectionFailed, with the HTTP status as detail, or 0 when
                   // there was none.
                   if (refused == 401 || refused == 403)
                     self.SetStatus(ClientStatus::Disconnected, ClientError::UnexpectedClose, kAuthenticationFailed);
                   else
                     self.SetStatus(ClientStatus::Disconnected, ClientError::ConnectionFailed, refused);
                 });
               });
}

void ChatVoiceClient::OnGatewayOpen(int generation, std::shared_ptr<Net::IWebSocket> socket) {
  // A newer attempt or a disconnect has moved the counter on while this socket was opening. It is
  // closed with 1000, the WebSocket code for a normal closure, and m_gateway is left alone.
  if (generation != m_connectGeneration) {
    socket->Close(1000, "superseded");
    return;
  }
  m_gateway = std::move(socket);
  m_gatewayGeneration = generation;
  // An open socket does not yet make the client usable: the status moves to Connected and Ready
  // only when the "ready" event arrives.
  SendGateway(json{{"op", "identify"}, {"cid", NextCid()}}.dump());
}

void ChatVoiceClient::SendGateway(const std::string& text) {
  // Without a socket the text is dropped, neither queued nor reported.
  if (m_gateway) m_gateway->SendText(text);
}

void ChatVoiceClient::OnGatewayClosed(int generation, int code) {
  // Two generations matter: that of the stored socket and that of the current attempt. If the
  // stored socket closes while a newer attempt is running, the socket is let go but the status
  // stays with the newer attempt.
  if (generation != m_gatewayGeneration && generation != m_connectGeneration) return;
  m_gateway.reset();
  if (generation != m_connectGeneration || m_status == ClientStatus::Disconnected) return;
  // Moved on before the calls end, so that whatever the closed connection still has in the queue
  // is ignored. After generation 5 closes the counter is 6, and a late text marked 5 is dropped by
  // OnGatewayText.
  ++m_connectGeneration;
  EndCallsNow();
  // A close that follows the client's own disconnect is no error; any other close is reported as
  // unexpected, with the socket's close code as detail.
  if (m_status == ClientStatus::Disconnecting)
    SetStatus(ClientStatus::Disconnected);
  else
    SetStatus(ClientStatus::Disconnected, ClientError::UnexpectedClose, code);
}

void ChatVoiceClient::OnGatewayText(int generation, const std::string& text) {
  if (generation != m_connectGeneration) return;
  const json event = json::parse(text, nullptr, false);
  if (!event.is_object()) return;
  const std::string op = Json::String(event, "op");
  // An event without these fields gets id 0; not every kind of event names a lobby and a user.
  const std::uint64_t lobbyId = event.contains("lobby_id") ? IdOf(event["lobby_id"]) : 0;
  const std::uint64_t userId = event.contains("user_id") ? IdOf(event["user_id"]) : 0;
  if (op == "voice") {
    auto bytes = Net::Base64Decode(Json::String(event, "data"));
    // The size is checked before the copy into the packet's own buffer. A frame that does not
    // decode or is too long is dropped without closing the connection.
    if (!bytes || bytes->size() > Audio::kMaxPacketBytes) return;
    Audio::VoicePacket packet;
    std::memcpy(packet.bytes.data(), bytes->data(), bytes->size());
    packet.size = static_cast<std::uint16_t>(bytes->size());
    packet.sequence = static_cast<std::uint32_t>(Json::Int(event, "seq"));
    ReceiveVoice(lobbyId, userId, packet);
  } else if (op == "ready") {
    // The user may come as a nested object or as fields of the event itself; both forms are read
    // the same way from here on.
    const json& user = event.contains("user") ? event["user"] : event;
    m_user = IdOf(user.value("id", json()));
    {
      std::lock_guard lock(m_cloud->m_lock);
      m_cloud->m_usernames[m_user] = Json::String(user, "username");
    }
    // Both steps are reported one after the other, so a status callback sees Connected before
    // Ready. The lock is already released, which lets that callback call into the cloud.
    SetStatus(ClientStatus::Connected);
    SetStatus(ClientStatus::Ready);
  } else if (op == "call_joined") {
    {
      std::lock_guard lock(m_cloud->m_lock);
      auto& state = m_cloud->m_calls[lobbyId];
      // The event carries the whole list, so it replaces the old one instead of adding to it.
      state.participants.clear();
      for (const auto& p : event.value("participants", json::array())) {
        const std::uint64_t id = IdOf(p.value("id", json()));
        state.participants.push_back(id);
        state.voice[id] = {Json::Bool(p, "self_mute"), Json::Bool(p, "self_deaf")};
      }
    }
    // Told after the participants are stored, so a callback that asks the call for them finds the
    // full list.
    OnCallStatus(lobbyId, CallStatus::Connected, CallError::None, 0);
  } else if (op == "call_refused") {
    OnCallStatus(lobbyId, CallStatus::Disconnected, CallError::Forbidden, 403);
    // Erased after the status is told, because OnCallStatus receives only the lobby id and the
    // call has to be findable by it.
    m_calls.erase(lobbyId);
  } else if (op == "participant") {
    const bool added = Json::Bool(event, "added");
    {
      std::lock_guard lock(m_cloud->m_lock);
      auto& state = m_cloud->m_calls[lobbyId];
      if (added) {
        // A repeated "added" does not list the user twice: [7] stays [7] when 7 is added again,
        // while the mute and deafen state below is still renewed.
        if (std::find(state.participants.begin(), state.participants.end(), userId) == state.participants.end())
          state.participants.push_back(userId);
        state.voice[userId] = {Json::Bool(event, "self_mute"), Json::Bool(event, "self_deaf")};
      } else {
        std::erase(state.participants, userId);
        state.voice.erase(userId);
      }
    }
    OnParticipantChanged(lobbyId, userId, added);
  } else if (op == "voice_state") {
    {
      std::lock_guard lock(m_cloud->m_lock);
      m_cloud->m_calls[lobbyId].voice[userId] = {Json::Bool(event, "self_mute"), Json::Bool(event, "self_deaf")};
    }
    OnVoiceState(lobbyId, userId);
  } else if (op == "lobby_member") {
    if (Json::Bool(event, "joined")) {
      std::lock_guard lock(m_cloud->m_lock);
      auto& lobby = m_cloud->m_lobbies[lobbyId];
      lobby.id = lobbyId;
      // Lobby metadata is replaced only when the event brings it; a member's own metadata is
      // replaced each time, and becomes empty when the event has none.
      if (event.contains("lobby_metadata")) lobby.metadata = MetadataOf(event["lobby_metadata"]);
      const Metadata metadata = MetadataOf(event.value("metadata", json::object()));
      auto member = std::find_if(lobby.members.begin(), lobby.members.end(), [&](const auto& m) { return m.first == userId; });
      if (member == lobby.members.end())
        lobby.members.emplace_back(userId, metadata);
      else
        member->second = metadata;
    } else {
      ForgetLobbyMember(lobbyId, userId);
    }
    // Runs for joins, updates and departures alike, with the lock released. After a departure the
    // member is already gone from the cloud, so its handle returns empty metadata.
    if (m_lobbyMemberUpdated) m_lobbyMemberUpdated(lobbyId, userId);
  }
}

}  // namespace Platform::ChatVoice
