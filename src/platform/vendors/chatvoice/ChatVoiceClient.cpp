/*
 * Runs one player's voice chat against a cloud that several clients can share. An operation is
 * noted under the cloud's lock, Take may script its failure or silence, and then it works on the
 * cloud's tables or goes to a Remote method. Answers come back through Later on the client's own
 * context, and generation counters drop those overtaken by a newer request. The usual order is
 * UpdateToken, Connect until Ready, CreateOrJoinLobbyWithMetadata, then StartCall. Engine frames
 * drive the audio, which captures, sends and plays in fixed-length steps.
 */
#include "platform/vendors/chatvoice/ChatVoiceClient.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <utility>

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/tasks/TimerService.hpp"
#include "platform/vendors/chatvoice/Pkce.hpp"

#include <nlohmann/json.hpp>

#include "platform/net/Base64.hpp"
#include "platform/net/Url.hpp"

namespace Platform::ChatVoice {

namespace {

// Authorize stores this with each code and returns it to the caller; GetToken compares the text
// exactly, so the caller has to pass it back unchanged.
constexpr const char* kRedirectUri = "aerorig://chatvoice/authorized";
// The close codes a refused token gets.
constexpr std::int32_t kNotAuthenticated = 4003;
constexpr std::int32_t kAuthenticationFailed = 4004;

// Each device's player has a voice of their own, so their frames can be told apart.
float NextVoicePitch() {
  // Gives 110, 133, 156, 179, 202 and 225 in turn, then 110 again for the seventh client. The
  // counter is atomic, so clients made on different threads still draw different numbers.
  static std::atomic<int> next{0};
  return 110.0f + 23.0f * static_cast<float>(next.fetch_add(1) % 6);
}

}  // namespace

// --- handles ------------------------------------------------------------------------------------

Metadata LobbyMemberHandle::GetMetadata() const {
  // The handle keeps only ids and looks the member up at each call, so it may outlive the member,
  // the lobby or the cloud; the metadata is then empty.
  auto cloud = m_cloud.lock();
  if (!cloud) return {};
  std::lock_guard lock(cloud->m_lock);
  auto lobby = cloud->m_lobbies.find(m_lobbyId);
  if (lobby == cloud->m_lobbies.end()) return {};
  for (const auto& [user, metadata] : lobby->second.members)
    if (user == m_userId) return metadata;
  return {};
}

// Null when the user is not a member at this moment. The handle returned does not keep the member
// in the lobby.
std::shared_ptr<LobbyMemberHandle> LobbyHandle::GetLobbyMemberHandle(std::uint64_t userId) const {
  auto cloud = m_cloud.lock();
  if (!cloud) return nullptr;
  std::lock_guard lock(cloud->m_lock);
  auto lobby = cloud->m_lobbies.find(m_lobbyId);
  if (lobby == cloud->m_lobbies.end()) return nullptr;
  for (const auto& member : lobby->second.members)
    if (member.first == userId) return std::make_shared<LobbyMemberHandle>(m_cloud, m_lobbyId, userId);
  return nullptr;
}

Metadata LobbyHandle::GetMetadata() const {
  auto cloud = m_cloud.lock();
  if (!cloud) return {};
  std::lock_guard lock(cloud->m_lock);
  auto lobby = cloud->m_lobbies.find(m_lobbyId);
  return lobby == cloud->m_lobbies.end() ? Metadata{} : lobby->second.metadata;
}

std::vector<std::uint64_t> Call::GetParticipants() const {
  auto client = m_client.lock();
  // Empty until the call is Connected, even if the cloud already knows others in it. Holding the
  // client as a shared pointer keeps its cloud pointer valid for the lines below.
  if (!client || m_status != CallStatus::Connected) return {};
  std::lock_guard lock(client->m_cloud->m_lock);
  auto call = client->m_cloud->m_calls.find(m_lobbyId);
  return call == client->m_cloud->m_calls.end() ? std::vector<std::uint64_t>{} : call->second.participants;
}

float Call::GetParticipantVolume(std::uint64_t userId) const {
  auto found = m_volumes.find(userId);
  return found == m_volumes.end() ? 100.0f : found->second;
}

// Kept in this Call object and not sent anywhere: it changes only what this player hears, and a
// new call starts again at 100 for everyone.
void Call::SetParticipantVolume(std::uint64_t userId, float volume) { m_volumes[userId] = std::clamp(volume, 0.0f, 200.0f); }

std::optional<VoiceState> Call::GetVoiceStateHandle(std::uint64_t userId) const {
  auto client = m_client.lock();
  if (!client) return std::nullopt;
  std::lock_guard lock(client->m_cloud->m_lock);
  auto call = client->m_cloud->m_calls.find(m_lobbyId);
  if (call == client->m_cloud->m_calls.end()) return std::nullopt;
  auto voice = call->second.voice.find(userId);
  if (voice == call->second.voice.end()) return std::nullopt;
  return voice->second;
}

// --- the client ---------------------------------------------------------------------------------

std::shared_ptr<ChatVoiceClient> ChatVoiceClient::Create(std::shared_ptr<ChatVoiceCloud> cloud, AudioSystem audio) {
  // Clients are made here and not on the stack, because Later and the frame hook need weak
  // pointers to the client, which exist only once a shared pointer owns it.
  auto client = std::make_shared<ChatVoiceClient>(cloud, audio);
  cloud->Attach(client);
  // The sound card runs on the device's frames. The hook stays with the engine and does
  // nothing once the client is gone.
  if (auto* engine = Engine::Current()) {
    std::weak_ptr<ChatVoiceClient> weak = client;
    engine->AddFrameHook(FramePhase::FrameStart, [weak] {
      if (auto self = weak.lock()) self->AdvanceAudio(Time::unscaledDeltaTime());
    });
  }
  return client;
}

// The context of the constructing thread is where the answers are delivered, so the client has to
// be made on the thread that should get its callbacks.
ChatVoiceClient::ChatVoiceClient(std::shared_ptr<ChatVoiceCloud> cloud, AudioSystem audio)
    : m_cloud(std::move(cloud)), m_audio(audio), m_context(SynchronizationContext::Current()), m_microphone(NextVoicePitch()) {}

ChatVoiceClient::~ChatVoiceClient() {
  // The service sees a destroyed client leave whatever it was in.
  for (auto it = m_calls.begin(); it != m_calls.end();) {
    // LeaveCall erases this entry from m_calls, so the iterator moves on before the call.
    const std::uint64_t lobby = (it++)->first;
    LeaveCall(lobby);
  }
  if (m_gateway) m_gateway->Close(1000, "client destroyed");
  // Taken only now, since LeaveCall above takes the same lock itself.
  std::lock_guard lock(m_cloud->m_lock);
  for (auto& [id, lobby] : m_cloud->m_lobbies)
    std::erase_if(lobby.members, [this](const auto& member) { return member.first == m_user; });
}

// Queues work for this client's own thread and drops it if the client is gone by then. Without a
// context the work runs at once inside this call, and it may take the cloud's lock, so the callers
// here release that lock first.
void ChatVoiceClient::Later(std::function<void(ChatVoiceClient&)> work) {
  std::weak_ptr<ChatVoiceClient> weak = weak_from_this();
  auto run = [weak, work = std::move(work)] {
    if (auto self = weak.lock()) work(*self);
  };
  if (m_context)
    m_context->Post(std::move(run));
  else
    run();
}

void ChatVoiceClient::AddLogCallback(LogCallback callback, LoggingSeverity minimum) {
  if (callback) m_logCallbacks.emplace_back(std::move(callback), minimum);
}

// Runs the callbacks directly on the calling thread, unlike the status callbacks. One registered
// with the minimum None hears nothing.
void ChatVoiceClient::Log(const std::string& message, LoggingSeverity severity) {
  for (const auto& [callback, minimum] : m_logCallbacks)
    if (minimum != LoggingSeverity::None && severity >= minimum) callback(message, severity);
}

// The status changes at once but its callback is posted, so the client may already be in a later
// status when the callback runs. The callback gets the values captured here, so each change is
// reported as it happened.
void ChatVoiceClient::SetStatus(ClientStatus status, ClientError error, std::int32_t detail) {
  m_status = status;
  Log(std::string("Client status ") + ToString(status), LoggingSeverity::Verbose);
  Later([status, error, detail](ChatVoiceClient& self) {
    if (self.m_statusCallback) self.m_statusCallback(status, error, detail);
  });
}

void ChatVoiceClient::Connect() {
  bool refused = false;
  bool silent = false;
  ClientResult failure;
  std::optional<std::uint64_t> user;
  {
    std::lock_guard lock(m_cloud->m_lock);
    m_cloud->Note("Connect");
    refused = m_cloud->m_refuseConnections != 0;
    // A positive count refuses that many connects and runs down: 2 refuses the next two. A
    // negative one is not counted down and refuses every connect until it is changed.
    if (m_cloud->m_refuseConnections > 0) --m_cloud->m_refuseConnections;
    const bool answers = m_cloud->Take("Connect", failure, silent);
    if (answers) failure.successful = true;
    user = m_cloud->UserOfToken(m_bearer);
  }
  // Checked after the block above, so a Connect on a client that is already connecting or
  // connected is still noted and still uses up a scripted answer.
  if (m_status != ClientStatus::Disconnected) return;
  const int generation = ++m_connectGeneration;
  SetStatus(ClientStatus::Connecting);
  // No answer is queued: the client stays in Connecting, and further Connect calls do nothing
  // until Disconnect or DropConnection.
  if (silent) return;
  if (m_cloud->Remote() && failure.successful && !refused) {
    RemoteConnect(generation);
    return;
  }
  // The cloud's token table does not decide in remote mode. With a user filled in here, a refused
  // remote connect reports 4003 and not 4004.
  if (m_cloud->Remote()) user = m_user;
  Later([generation, refused, failure, user](ChatVoiceClient& self) {
    // Disconnect, DropConnection and a newer Connect all raise the generation, so an answer to an
    // abandoned attempt cannot change the status.
    if (generation != self.m_connectGeneration) return;
    if (!failure.successful) {
      self.SetStatus(ClientStatus::Disconnected, ClientError::ConnectionFailed, failure.errorCode);
      return;
    }
    // A known token on a refused connection gives 4003; a token without a user gives 4004, refused
    // or not.
    if (refused || !user) {
      self.SetStatus(ClientStatus::Disconnected, ClientError::UnexpectedClose, user ? kNotAuthenticated : kAuthenticationFailed);
      return;
    }
    self.m_user = *user;
    self.SetStatus(ClientStatus::Connected);
    // Ready is a step of its own, posted after the Connected callback, so the app is told of both
    // in turn. A Disconnect made in between changes the generation and Ready is not reached.
    self.Later([generation](ChatVoiceClient& client) {
      if (generation == client.m_connectGeneration && client.m_status == ClientStatus::Connected)
        client.SetStatus(ClientStatus::Ready);
    });
  });
}

void ChatVoiceClient::Disconnect() {
  {
    std::lock_guard lock(m_cloud->m_lock);
    m_cloud->Note("Disconnect");
  }
  // Raised before the status test, so any connect answer still queued is void whatever the status
  // is.
  ++m_connectGeneration;
  if (m_status == ClientStatus::Disconnected) return;
  // Calls end while the gateway is still open, because in remote mode LeaveCall sends its
  // call_leave through it.
  EndCallsNow();
  if (m_gateway) std::exchange(m_gateway, nullptr)->Close(1000, "disconnect");
  SetStatus(ClientStatus::Disconnecting);
  const int generation = m_connectGeneration;
  Later([generation](ChatVoiceClient& self) {
    if (generation == self.m_connectGeneration) self.SetStatus(ClientStatus::Disconnected);
  });
}

// Loses the connection from outside: it goes straight to Disconnected with the given error,
// without the Disconnecting step, and kills the gateway where Disconnect closes it.
void ChatVoiceClient::DropConnection(ClientError error, std::int32_t detail) {
  ++m_connectGeneration;
  EndCallsNow();
  if (m_gateway) std::exchange(m_gateway, nullptr)->Kill();
  SetStatus(ClientStatus::Disconnected, error, detail);
}

void ChatVoiceClient::ExpireToken() {
  Later([](ChatVoiceClient& self) {
    if (self.m_tokenExpiration) self.m_tokenExpiration();
  });
}

// Remembers when a granted token runs out, keyed by its text, because UpdateToken later receives
// only the text. An answer without a positive lifetime is not recorded, and such a token gets no
// early warning.
void ChatVoiceClient::NoteTokenLifetime(const TokenAnswer& answer) {
  if (answer.accessToken.empty() || answer.expiresIn <= 0) return;
  const auto now = std::chrono::steady_clock::now();
  // Only the last few can still become the bearer.
  std::erase_if(m_tokenLifetimes, [now](const auto& entry) { return entry.second.received + entry.second.lifetime <= now; });
  // Keeps the table small. The tokens forgotten here still work as bearers; they only lose the
  // timed warning.
  if (m_tokenLifetimes.size() >= 8) m_tokenLifetimes.clear();
  m_tokenLifetimes[answer.accessToken] = {now, std::chrono::seconds(answer.expiresIn)};
}

void ChatVoiceClient::WatchBearerExpiry(const std::string& token) {
  // A new bearer makes the timers of earlier ones void, so the app is not warned about a token it
  // has already replaced.
  const int generation = ++m_bearerGeneration;
  m_bearerRefusalWarned = false;
  auto found = m_tokenLifetimes.find(token);
  if (found == m_tokenLifetimes.end()) return;
  const TokenLifetime known = found->second;
  m_tokenLifetimes.erase(found);
  // Warned early enough for a renewal to go there and back before the end.
  const auto lead = std::min<std::chrono::steady_clock::duration>(known.lifetime / 10, std::chrono::minutes(1));
  // Measured from when the token was received, not from now. A 3600 s token has a lead of 60 s (a
  // tenth would be 360) and warns at 3540 s; a 300 s token has a lead of 30 s and warns at 270 s.
  // Past that moment the delay is 0.
  const auto due = known.received + known.lifetime - lead - std::chrono::steady_clock::now();
  const auto delay = std::max(std::chrono::duration_cast<std::chrono::milliseconds>(due), std::chrono::milliseconds(0));
  // The timer may fire on another thread, and after the client is gone: it only posts.
  std::weak_ptr<ChatVoiceClient> weak = weak_from_this();
  SynchronizationContext* context = m_context;
  Quillarc::Framework::TimerService::Current().Schedule(delay, [weak, context, generation] {
    // Only tests the pointer: locking it on the timer's thread could make this the last owner and
    // run the client's destructor there. The context is captured separately so the client is not
    // touched.
    if (weak.expired()) return;
    auto warn = [weak, generation] {
      auto self = weak.lock();
      if (self && generation == self->m_bearerGeneration && self->m_tokenExpiration) self->m_tokenExpiration();
    };
    if (context)
      context->Post(std::move(warn));
    else
      warn();
  });
}

void ChatVoiceClient::OnBearerRefused(const std::string& token) {
  // A refusal of a token replaced meanwhile is ignored, and the current one is reported once,
  // however many requests it fails. WatchBearerExpiry clears the flag for the next bearer.
  if (token.empty() || token != m_bearer || m_bearerRefusalWarned) return;
  m_bearerRefusalWarned = true;
  ExpireToken();
}

// --- tokens -------------------------------------------------------------------------------------

void ChatVoiceClient::GetProvisionalToken(std::uint64_t applicationId, ExternalAuthType kind,
                                          const std::string& externalToken, TokenCallback callback) {
  ClientResult result;
  TokenAnswer answer;
  bool silent = false;
  bool remote = false;
  {
    std::lock_guard lock(m_cloud->m_lock);
    m_cloud->Note("GetProvisionalToken app=" + std::to_string(applicationId));
    // Take decides first: a scripted failure is left in result, and silence ends below without a
    // callback. The arguments are checked before the remote branch, so an empty token or
    // application id 0 does not reach the network.
    if (m_cloud->Take("GetProvisionalToken", result, silent)) {
      if (externalToken.empty() || applicationId == 0) {
        result = ClientResult::Failure(ErrorType::ValidationError, "invalid external token");
      } else if (m_cloud->Remote()) {
        remote = true;
      } else {
        // Without a subject function the external token itself names the user.
        const std::string subject = m_cloud->m_subject ? m_cloud->m_subject(externalToken) : externalToken;
        answer = m_cloud->IssueToken(m_cloud->UserForSubject(subject), true);
      }
    }
  }
  if (silent) return;
  if (remote) return RemoteGetProvisionalToken(applicationId, externalToken, std::move(callback));
  Later([result, answer, callback = std::move(callback)](ChatVoiceClient& self) {
    if (result.successful) self.NoteTokenLifetime(answer);
    if (callback) callback(result, answer);
  });
}

void ChatVoiceClient::RefreshToken(std::uint64_t applicationId, const std::string& refreshToken, TokenCallback callback) {
  ClientResult result;
  TokenAnswer answer;
  bool silent = false;
  bool remote = false;
  {
    std::lock_guard lock(m_cloud->m_lock);
    m_cloud->Note("RefreshToken app=" + std::to_string(applicationId));
    if (m_cloud->Take("RefreshToken", result, silent) && m_cloud->Remote()) {
      remote = true;
    } else if (result.successful && !silent) {
      auto found = m_cloud->m_refreshTokens.find(refreshToken);
      if (found == m_cloud->m_refreshTokens.end()) {
        result = ClientResult::Failure(ErrorType::HTTPError, "invalid_grant", 4004);
      } else {
        const std::uint64_t user = found->second;
        // A refresh token works once. It is removed before the new pair is issued, so presenting
        // it again gives invalid_grant; the user is copied first because the erase invalidates the
        // iterator.
        m_cloud->m_refreshTokens.erase(found);
        answer = m_cloud->IssueToken(user, false);
      }
    }
  }
  if (silent) return;
  if (remote)
    return RemoteTokenGrant(Net::BuildQuery({{"grant_type", "refresh_token"},
                                             {"refresh_token", refreshToken},
                                             {"client_id", std::to_string(applicationId)}}),
                            kAuthenticationFailed, 0, std::move(callback));
  Later([result, answer, callback = std::move(callback)](ChatVoiceClient& self) {
    if (result.successful) self.NoteTokenLifetime(answer);
    if (callback) callback(result, answer);
  });
}

void ChatVoiceClient::UpdateToken(AuthorizationTokenType kind, const std::string& token, ResultCallback callback) {
  ClientResult result;
  bool silent = false;
  std::optional<std::uint64_t> user;
  {
    std::lock_guard lock(m_cloud->m_lock);
    m_cloud->Note("UpdateToken");
    if (m_cloud->Take("UpdateToken", result, silent) && !m_cloud->Remote()) user = m_cloud->UserOfToken(token);
  }
  if (silent) return;
  if (result.successful && m_cloud->Remote()) {
    if (kind != AuthorizationTokenType::Bearer) result = ClientResult::Failure(ErrorType::HTTPError, "invalid token", 4004);
    else return RemoteUpdateToken(token, std::move(callback));
  }
  // The user is looked up only in the local case, after Take agreed. A token the cloud does not
  // know or a kind other than Bearer fails, and the former bearer stays in use.
  if (result.successful && (!user || kind != AuthorizationTokenType::Bearer))
    result = ClientResult::Failure(ErrorType::HTTPError, "invalid token", 4004);
  if (result.successful) {
    m_bearer = token;
    // A connected session keeps its player when the token changes; the next Connect takes the user
    // from the new bearer.
    if (m_status == ClientStatus::Disconnected) m_user = *user;
    WatchBearerExpiry(token);
  }
  Later([result, callback = std::move(callback)](ChatVoiceClient&) {
    if (callback) callback(result);
  });
}

// Known only once Ready, even though the user id is set earlier. A user without a recorded name
// gets a handle with an empty name.
std::optional<UserHandle> ChatVoiceClient::GetCurrentUser() const {
  if (m_status != ClientStatus::Ready || m_user == 0) return std::nullopt;
  std::lock_guard lock(m_cloud->m_lock);
  auto name = m_cloud->m_usernames.find(m_user);
  return UserHandle{m_user, name == m_cloud->m_usernames.end() ? std::string() : name->second};
}

// --- the player's own account ------------------------------------------------------------------

AuthorizationCodeVerifier ChatVoiceClient::CreateAuthorizationCodeVerifier() {
  // The two halves go different ways: the challenge is passed to Authorize, and the verifier stays
  // with the caller until GetToken.
  AuthorizationCodeVerifier verifier;
  verifier.verifier = NewCodeVerifier();
  verifier.challenge.challenge = CodeChallengeS256(verifier.verifier);
  return verifier;
}

void ChatVoiceClient::Authorize(const AuthorizationArgs& args, AuthorizeCallback callback) {
  ClientResult result;
  bool silent = false;
  bool remote = false;
  std::string code;
  {
    std::lock_guard lock(m_cloud->m_lock);
    m_cloud->Note("Authorize client=" + std::to_string(args.clientId) + " scopes=" + args.scopes);
    if (m_cloud->Take("Authorize", result, silent)) {
      // Only the hashed challenge: a plain one would hand the verifier to whoever reads it.
      if (!args.codeChallenge || args.codeChallenge->challenge.empty() || args.codeChallenge->method != "S256") {
        result = ClientResult::Failure(ErrorType::ValidationError, "an S256 code challenge is required");
      } else if (m_cloud->m_authorizeAnswer == ChatVoiceCloud::AuthorizeAnswer::Never) {
        silent = true;
      } else if (m_cloud->m_authorizeAnswer == ChatVoiceCloud::AuthorizeAnswer::Deny || m_user == 0) {
        result = ClientResult::Failure(ErrorType::AuthorizationFailed, "access_denied");
      } else if (m_cloud->Remote()) {
        remote = true;
      } else {
        code = m_cloud->NewSecretText("code.");
        // Binds the code to the player, the challenge, the redirect address and an end time.
        // GetToken checks the last three and issues the token for the stored player, not for
        // whoever presents the code.
        m_cloud->m_codes[code] = {m_user, args.codeChallenge->challenge, kRedirectUri,
                                  m_cloud->NowSeconds() + ChatVoiceCloud::kCodeLifetimeSeconds};
        m_cloud->m_usernames[m_user] = m_cloud->m_ownUsername;
      }
    }
  }
  // Raised even for a silent answer, so each new Authorize replaces the one before it, whose
  // callback is then not called.
  const int generation = ++m_authorizeGeneration;
  if (silent) return;
  if (remote) return RemoteAuthorize(args, generation, std::move(callback));
  Later([generation, result, code, callback = std::move(callback)](ChatVoiceClient& self) {
    if (generation != self.m_authorizeGeneration) return;  // aborted
    if (callback) callback(result, result.successful ? code : std::string(), result.successful ? kRedirectUri : "");
  });
}

// Only raises the generation. The waiting callback is dropped without being told, so the caller
// must not wait for an "aborted" result.
void ChatVoiceClient::AbortAuthorize() {
  std::lock_guard lock(m_cloud->m_lock);
  m_cloud->Note("AbortAuthorize");
  ++m_authorizeGeneration;
}

void ChatVoiceClient::GetToken(std::uint64_t applicationId, const std::string& code, const std::string& codeVerifier,
                               const std::string& redirectUri, TokenCallback callback) {
  ClientResult result;
  TokenAnswer answer;
  bool silent = false;
  bool remote = false;
  {
    std::lock_guard lock(m_cloud->m_lock);
    m_cloud->Note("GetToken app=" + std::to_string(applicationId));
    if (m_cloud->Take("GetToken", result, silent) && m_cloud->Remote()) {
      remote = true;
    } else if (result.successful && !silent) {
      auto found = m_cloud->m_codes.find(code);
      // A malformed verifier is refused before the code is touched, so the code can still be used.
      // A well-formed but wrong one goes on to the branch that spends it.
      if (!IsValidCodeVerifier(codeVerifier)) {
        result = ClientResult::Failure(ErrorType::HTTPError, "invalid_request", 4001);
      } else if (found == m_cloud->m_codes.end() || found->second.expiresAtSeconds <= m_cloud->NowSeconds()) {
        result = ClientResult::Failure(ErrorType::HTTPError, "invalid_grant", 4001);
      } else {
        // A code is used once, whoever presents it: a wrong verifier spends it too, so a
        // stolen code cannot be tried against guesses.
        const ChatVoiceCloud::PendingCode pending = found->second;
        m_cloud->m_codes.erase(found);
        // The proof key: only the holder of the verifier behind the challenge gets the token.
        if (pending.redirectUri != redirectUri || !VerifierMatches(codeVerifier, pending.challenge))
          result = ClientResult::Failure(ErrorType::HTTPError, "invalid_grant", 4001);
        else
          answer = m_cloud->IssueToken(pending.user, false);
      }
    }
  }
  // Local answers carry this number and remote ones are handed it, so an abort or a newer GetToken
  // overtakes a waiting request. RefreshToken does not raise it, so a refresh leaves a code
  // exchange alone.
  const int generation = ++m_tokenRequestGeneration;
  if (silent) return;
  if (remote)
    return RemoteTokenGrant(Net::BuildQuery({{"grant_type", "authorization_code"},
                                             {"code", code},
                                             {"code_verifier", codeVerifier},
                                             {"redirect_uri", redirectUri},
                                             {"client_id", std::to_string(applicationId)}}),
                            4001, generation, std::move(callback));
  Later([generation, result, answer, callback = std::move(callback)](ChatVoiceClient& self) {
    if (generation != self.m_tokenRequestGeneration) return;
    if (result.successful) self.NoteTokenLifetime(answer);
    if (callback) callback(result, answer);
  });
}

void ChatVoiceClient::AbortGetTokenFromDevice() {
  std::lock_guard lock(m_cloud->m_lock);
  m_cloud->Note("AbortGetToken");
  ++m_tokenRequestGeneration;
}

// --- lobbies ------------------------------------------------------------------------------------

void ChatVoiceClient::CreateOrJoinLobbyWithMetadata(const std::string& secret, const Metadata& lobbyMetadata,
                                                    const Metadata& memberMetadata, LobbyCallback callback) {
  ClientResult result;
  bool silent = false;
  bool remote = false;
  std::uint64_t lobbyId = 0;
  std::vector<std::shared_ptr<ChatVoiceClient>> updated;
  {
    std::lock_guard lock(m_cloud->m_lock);
    m_cloud->Note("CreateOrJoinLobby");
    if (m_cloud->Take("CreateOrJoinLobby", result, silent)) {
      // Checked in this order: the client must be Ready, then the secret must not be empty, and
      // only then does the request go to the service or to the local tables.
      if (m_status != ClientStatus::Ready) {
        result = ClientResult::Failure(ErrorType::ClientNotReady, "client not ready");
      } else if (secret.empty()) {
        result = ClientResult::Failure(ErrorType::ValidationError, "empty secret");
      } else if (m_cloud->Remote()) {
        remote = true;
      } else {
        ChatVoiceCloud::Lobby* lobby = nullptr;
        // The secret identifies the lobby: two players giving the same one meet in the same lobby,
        // whichever of them comes first.
        for (auto& [id, candidate] : m_cloud->m_lobbies)
          if (candidate.secret == secret) lobby = &candidate;
        if (!lobby) {
          const std::uint64_t id = m_cloud->m_nextLobby++;
          lobby = &m_cloud->m_lobbies[id];
          lobby->id = id;
          lobby->secret = secret;
          // Set only by the player who creates the lobby; the lobby metadata passed by those who
          // join later is ignored.
          lobby->metadata = lobbyMetadata;
        }
        lobbyId = lobby->id;
        auto member = std::find_if(lobby->members.begin(), lobby->members.end(),
                                   [this](const auto& m) { return m.first == m_user; });
        if (member == lobby->members.end()) {
          lobby->members.emplace_back(m_user, memberMetadata);
        } else if (member->second != memberMetadata) {
          // Joining again is how a member changes its metadata. The others are told only if it
          // really differs; a first join does not raise this update.
          member->second = memberMetadata;
          std::vector<std::uint64_t> others;
          for (const auto& m : lobby->members)
            if (m.first != m_user) others.push_back(m.first);
          updated = m_cloud->ClientsOf(others);
        }
      }
    }
  }
  // The clients were collected under the lock but are called after it is released. Each receives
  // the update on its own context, so its state is touched by its own thread.
  for (const auto& other : updated)
    other->Later([lobbyId, user = m_user](ChatVoiceClient& self) {
      if (self.m_lobbyMemberUpdated) self.m_lobbyMemberUpdated(lobbyId, user);
    });
  if (silent) return;
  if (remote) return RemoteJoinLobby(secret, lobbyMetadata, memberMetadata, std::move(callback));
  Later([result, lobbyId, callback = std::move(callback)](ChatVoiceClient&) {
    if (callback) callback(result, result.successful ? lobbyId : 0);
  });
}

// Read from the cloud on each call, not from a list of the client's own, so it reflects the
// membership at that moment. Without a user there are none.
std::vector<std::uint64_t> ChatVoiceClient::GetLobbyIds() const {
  std::vector<std::uint64_t> ids;
  if (m_user == 0) return ids;
  std::lock_guard lock(m_cloud->m_lock);
  for (const auto& [id, lobby] : m_cloud->m_lobbies)
    for (const auto& member : lobby.members)
      if (member.first == m_user) ids.push_back(id);
  return ids;
}

// Null unless this player is a member, even if the lobby exists.
std::shared_ptr<LobbyHandle> ChatVoiceClient::GetLobbyHandle(std::uint64_t lobbyId) const {
  const auto ids = GetLobbyIds();
  if (std::find(ids.begin(), ids.end(), lobbyId) == ids.end()) return nullptr;
  return std::make_shared<LobbyHandle>(m_cloud, lobbyId);
}

void ChatVoiceClient::LeaveLobby(std::uint64_t lobbyId, ResultCallback callback) {
  ClientResult result;
  bool silent = false;
  {
    std::lock_guard lock(m_cloud->m_lock);
    m_cloud->Note("LeaveLobby");
    m_cloud->Take("LeaveLobby", result, silent);
  }
  if (silent) return;
  if (result.successful && m_cloud->Remote()) return RemoteLeaveLobby(lobbyId, std::move(callback));
  Later([lobbyId, result, callback = std::move(callback)](ChatVoiceClient& self) {
    if (result.successful) {
      // Ends the call before the lobby is touched, and before the lock is taken because LeaveCall
      // takes it itself.
      self.LeaveCall(lobbyId);
      std::lock_guard lock(self.m_cloud->m_lock);
      auto lobby = self.m_cloud->m_lobbies.find(lobbyId);
      if (lobby != self.m_cloud->m_lobbies.end()) {
        std::erase_if(lobby->second.members, [&self](const auto& member) { return member.first == self.m_user; });
        // The last member to leave ends the lobby; the same secret then creates a new one with
        // another id and fresh metadata.
        if (lobby->second.members.empty()) self.m_cloud->m_lobbies.erase(lobby);
      }
    }
    if (callback) callback(result);
  });
}

// --- calls --------------------------------------------------------------------------------------

std::shared_ptr<Call> ChatVoiceClient::GetCall(std::uint64_t lobbyId) const {
  auto found = m_calls.find(lobbyId);
  return found == m_calls.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<Call>> ChatVoiceClient::GetCalls() const {
  std::vector<std::shared_ptr<Call>> calls;
  for (const auto& [id, call] : m_calls) calls.push_back(call);
  return calls;
}

// Returns the call in Joining and lets the rest happen through Later, so the app can attach its
// callbacks before the first status arrives. A second call for the same lobby returns the existing
// object; null means the client is not Ready or the player is not in the lobby.
std::shared_ptr<Call> ChatVoiceClient::StartCall(std::uint64_t lobbyId) {
  {
    std::lock_guard lock(m_cloud->m_lock);
    m_cloud->Note("StartCall");
  }
  if (auto existing = GetCall(lobbyId)) return existing;
  const auto lobbies = GetLobbyIds();
  if (m_status != ClientStatus::Ready || std::find(lobbies.begin(), lobbies.end(), lobbyId) == lobbies.end())
    return nullptr;
  auto call = std::make_shared<Call>(weak_from_this(), lobbyId);
  call->m_status = CallStatus::Joining;
  m_calls[lobbyId] = call;
  std::optional<CallError> failure;
  {
    std::lock_guard lock(m_cloud->m_lock);
    // Taken and cleared in one step, so a scripted failure hits this call only and the next one
    // goes through.
    failure = std::exchange(m_cloud->m_nextCallFailure, std::nullopt);
  }
  Later([lobbyId, failure](ChatVoiceClient& self) {
    self.OnCallStatus(lobbyId, CallStatus::Connecting, CallError::None, 0);
    if (failure) {
      self.OnCallStatus(lobbyId, CallStatus::Disconnected, *failure, 0);
      // Removed after the status is reported, because OnCallStatus finds the call through m_calls.
      self.m_calls.erase(lobbyId);
      return;
    }
    if (self.m_cloud->Remote()) {
      // The service answers with the call's participants, or refuses.
      if (!self.m_gateway) {
        self.OnCallStatus(lobbyId, CallStatus::Disconnected, CallError::SignalingConnectionFailed, 0);
        self.m_calls.erase(lobbyId);
        return;
      }
      // The call stays in Connecting until the service answers. The mute and deaf flags go along,
      // so the service has them from the start.
      self.SendGateway(nlohmann::json{{"op", "call_join"},
                                      {"cid", self.NextCid()},
                                      {"lobby_id", std::to_string(lobbyId)},
                                      {"self_mute", self.m_voice.selfMute},
                                      {"self_deaf", self.m_voice.selfDeaf}}
                           .dump());
      return;
    }
    std::vector<std::shared_ptr<ChatVoiceClient>> others;
    {
      std::lock_guard lock(self.m_cloud->m_lock);
      auto& state = self.m_cloud->m_calls[lobbyId];
      // Collected before this player is added, so those already in the call hear of the newcomer
      // and the newcomer gets no notice about itself.
      others = self.m_cloud->ClientsOf(state.participants);
      if (std::find(state.participants.begin(), state.participants.end(), self.m_user) == state.participants.end())
        state.participants.push_back(self.m_user);
      state.voice[self.m_user] = self.m_voice;
    }
    for (const auto& other : others)
      other->Later([lobbyId, user = self.m_user](ChatVoiceClient& c) { c.OnParticipantChanged(lobbyId, user, true); });
    self.OnCallStatus(lobbyId, CallStatus::Connected, CallError::None, 0);
  });
  return call;
}

// `done` runs after every call has been left. If silence was scripted, the calls stay as they are
// and `done` is not called.
void ChatVoiceClient::EndCalls(std::function<void()> done) {
  ClientResult ignored;
  bool silent = false;
  {
    std::lock_guard lock(m_cloud->m_lock);
    m_cloud->Note("EndCalls");
    m_cloud->Take("EndCalls", ignored, silent);
  }
  if (silent) return;
  Later([done = std::move(done)](ChatVoiceClient& self) {
    self.EndCallsNow();
    if (done) done();
  });
}

void ChatVoiceClient::EndCallsNow() {
  std::vector<std::uint64_t> lobbies;
  // The ids are copied first because LeaveCall erases from m_calls, which would upset a loop over
  // the map itself.
  for (const auto& [id, call] : m_calls) lobbies.push_back(id);
  for (std::uint64_t id : lobbies) LeaveCall(id);
}

void ChatVoiceClient::LeaveCall(std::uint64_t lobbyId) {
  auto found = m_calls.find(lobbyId);
  if (found == m_calls.end()) return;
  // Keeps the Call alive past the erase, since the map may hold its last reference. With the entry
  // gone, a second LeaveCall for this lobby returns at once.
  std::shared_ptr<Call> call = found->second;
  m_calls.erase(found);
  // Has to follow the erase: ForgetVoices resets the reported speaking state only when it finds no
  // calls left.
  ForgetVoices(lobbyId);
  if (m_cloud->Remote()) SendGateway(nlohmann::json{{"op", "call_leave"}, {"lobby_id", std::to_string(lobbyId)}}.dump());
  std::vector<std::shared_ptr<ChatVoiceClient>> others;
  {
    std::lock_guard lock(m_cloud->m_lock);
    auto state = m_cloud->m_calls.find(lobbyId);
    if (state != m_cloud->m_calls.end()) {
      std::erase(state->second.participants, m_user);
      state->second.voice.erase(m_user);
      // Read after this player was removed, so only those who stay are told. The last one out also
      // removes the call's shared state.
      others = m_cloud->ClientsOf(state->second.participants);
      if (state->second.participants.empty()) m_cloud->m_calls.erase(state);
    }
    // Over the network the service tells the others.
    if (m_cloud->Remote()) others.clear();
  }
  for (const auto& other : others)
    other->Later([lobbyId, user = m_user](ChatVoiceClient& c) { c.OnParticipantChanged(lobbyId, user, false); });
  call->m_status = CallStatus::Disconnected;
  // Posted directly and not through Later: during the client's destructor Later would drop it, and
  // OnCallStatus no longer finds the call. Only a weak pointer is kept, so the callback comes if
  // the app still holds the Call.
  if (auto statusChanged = call->m_statusChanged) {
    std::weak_ptr<Call> weak = call;
    if (m_context)
      m_context->Post([weak] {
        if (auto c = weak.lock(); c && c->m_statusChanged) c->m_statusChanged(CallStatus::Disconnected, CallError::None, 0);
      });
  }
}

// A status for a call already left is ignored, as a late answer may still arrive after LeaveCall.
void ChatVoiceClient::OnCallStatus(std::uint64_t lobbyId, CallStatus status, CallError error, std::int32_t detail) {
  auto call = GetCall(lobbyId);
  if (!call) return;
  call->m_status = status;
  if (call->m_statusChanged) call->m_statusChanged(status, error, detail);
}

void ChatVoiceClient::OnParticipantChanged(std::uint64_t lobbyId, std::uint64_t userId, bool added) {
  // Dropped even when the app is not told, so a player who comes back starts with a new voice and
  // not with the old one's buffered state.
  if (!added) m_heard.erase({lobbyId, userId});
  auto call = GetCall(lobbyId);
  // Not reported before Connected: the app reads those already present from GetParticipants.
  if (call && call->m_status == CallStatus::Connected && call->m_participantChanged) call->m_participantChanged(userId, added);
}

void ChatVoiceClient::OnSpeaking(std::uint64_t lobbyId, std::uint64_t userId, bool speaking) {
  auto call = GetCall(lobbyId);
  if (call && call->m_speakingChanged) call->m_speakingChanged(userId, speaking);
}

void ChatVoiceClient::OnVoiceState(std::uint64_t lobbyId, std::uint64_t userId) {
  auto call = GetCall(lobbyId);
  if (call && call->m_voiceStateChanged) call->m_voiceStateChanged(userId);
}

// --- audio --------------------------------------------------------------------------------------

void ChatVoiceClient::SetInputVolume(float volume) { m_inputVolume = std::clamp(volume, 0.0f, 100.0f); }
void ChatVoiceClient::SetOutputVolume(float volume) { m_outputVolume = std::clamp(volume, 0.0f, 200.0f); }

void ChatVoiceClient::SetSelfMuteAll(bool mute) {
  if (m_voice.selfMute == mute) return;
  m_voice.selfMute = mute;
  BroadcastVoiceState();
}

void ChatVoiceClient::SetSelfDeafAll(bool deaf) {
  if (m_voice.selfDeaf == deaf) return;
  m_voice.selfDeaf = deaf;
  BroadcastVoiceState();
}

// Shares the mute and deaf flags with all of this player's calls. Locally every participant is
// notified, this client included once it has joined.
void ChatVoiceClient::BroadcastVoiceState() {
  if (m_cloud->Remote()) {
    // One message without a lobby id covers every call, so it is not repeated for each. The local
    // copy below keeps GetVoiceStateHandle right for the player's own entry.
    if (!m_calls.empty())
      SendGateway(nlohmann::json{{"op", "voice_state"}, {"self_mute", m_voice.selfMute}, {"self_deaf", m_voice.selfDeaf}}.dump());
    std::lock_guard lock(m_cloud->m_lock);
    for (const auto& [lobbyId, call] : m_calls) m_cloud->m_calls[lobbyId].voice[m_user] = m_voice;
    return;
  }
  for (const auto& [lobbyId, call] : m_calls) {
    std::vector<std::shared_ptr<ChatVoiceClient>> members;
    {
      std::lock_guard lock(m_cloud->m_lock);
      auto state = m_cloud->m_calls.find(lobbyId);
      // Nobody has joined this call yet. Nothing is lost, because StartCall writes the current
      // flags when the player enters.
      if (state == m_cloud->m_calls.end()) continue;
      state->second.voice[m_user] = m_voice;
      members = m_cloud->ClientsOf(state->second.participants);
    }
    for (const auto& member : members)
      member->Later([lobby = lobbyId, user = m_user](ChatVoiceClient& c) { c.OnVoiceState(lobby, user); });
  }
}

// --- the sound card -----------------------------------------------------------------------------

void ChatVoiceClient::AdvanceAudio(double seconds) {
  // Written this way round so that NaN is refused too; added to the clock, it would stop the audio
  // for good.
  if (!(seconds > 0.0)) return;
  m_audioClock += seconds;
  // Audio runs in whole frames and the rest is carried over: a step of two and a half frames runs
  // two now and leaves half a frame for the next step.
  while (m_audioClock >= Audio::kFrameSeconds) {
    m_audioClock -= Audio::kFrameSeconds;
    RunAudioFrame();
  }
}

void ChatVoiceClient::RunAudioFrame() {
  bool inCall = false;
  for (const auto& [lobbyId, call] : m_calls) inCall = inCall || call->m_status == CallStatus::Connected;
  // 1. The microphone, at the input volume; a muted or deafened player sends silence.
  m_microphone.Capture(m_captured);
  // Being deafened also closes the microphone, whatever the mute flag says.
  const bool open = !m_voice.selfMute && !m_voice.selfDeaf;
  const float inputGain = open ? m_inputVolume / 100.0f : 0.0f;
  if (inputGain != 1.0f)
    for (float& sample : m_captured) sample *= inputGain;
  // The detector hears the samples after the gain, so a muted player does not count as speaking.
  // Outside a call it is not fed and is reset, so speech from before a call does not carry into
  // it.
  const bool selfSpeaking = inCall && m_selfDetector.Feed(m_captured);
  if (!inCall) m_selfDetector.Reset();

  // 2. One packet for every call; with voice activity only while the player is heard.
  bool encoded = false;
  for (const auto& [lobbyId, call] : m_calls) {
    if (call->m_status != CallStatus::Connected || !open) continue;
    // Only the VAD mode waits for speech; in any other mode an open microphone sends every frame,
    // quiet ones included.
    if (call->m_audioMode == AudioModeType::VAD && !selfSpeaking) continue;
    if (!encoded) {
      // Encoded for the first call that needs it and reused for the others. If encoding fails, no
      // call gets this frame.
      if (!m_encoder.Encode(m_captured, m_packet)) break;
      // Counted per encoded frame, not per captured one, so a pause in speaking leaves no gap in
      // the numbers.
      m_packet.sequence = ++m_sequence;
      encoded = true;
    }
    SendVoice(lobbyId);
  }
  // Lobby 0 marks the player's own voice, given once however many calls there are and already at
  // the input gain, so silent while muted.
  if (m_voiceTap && inCall) m_voiceTap(0, m_user, m_captured);

  // 3. The player's own speaking, then everyone heard. The callbacks may end calls.
  const auto calls = m_calls;
  // Only a change is reported. The loop runs over a copy of the calls because a callback may leave
  // one, which would alter m_calls during the loop.
  if (selfSpeaking != m_selfReported) {
    m_selfReported = selfSpeaking;
    for (const auto& [lobbyId, call] : calls) OnSpeaking(lobbyId, m_user, selfSpeaking);
  }
  // The copy may hold calls that a callback has just ended or replaced, so each has to be
  // Connected and still the current one for its lobby.
  for (const auto& [lobbyId, call] : calls)
    if (call->m_status == CallStatus::Connected && GetCall(lobbyId) == call) PlayVoices(lobbyId, call);
}

void ChatVoiceClient::SendVoice(std::uint64_t lobbyId) {
  if (m_cloud->Remote()) {
    // Only the first m_packet.size bytes are sent, as the buffer can be larger than what this
    // frame filled. The text form lets the bytes travel inside JSON.
    SendGateway(nlohmann::json{{"op", "voice"},
                               {"lobby_id", std::to_string(lobbyId)},
                               {"seq", m_packet.sequence},
                               {"data", Net::Base64Encode(std::string_view(reinterpret_cast<const char*>(m_packet.bytes.data()),
                                                                           m_packet.size))}}
                    .dump());
    return;
  }
  std::vector<std::shared_ptr<ChatVoiceClient>> members;
  {
    std::lock_guard lock(m_cloud->m_lock);
    auto state = m_cloud->m_calls.find(lobbyId);
    if (state == m_cloud->m_calls.end()) return;
    members = m_cloud->ClientsOf(state->second.participants);
  }
  // Each receiver gets its own copy of the packet: the posted work may run after the next frame
  // has overwritten m_packet.
  for (const auto& member : members)
    if (member.get() != this)
      member->Later([lobbyId, user = m_user, packet = m_packet](ChatVoiceClient& c) { c.ReceiveVoice(lobbyId, user, packet); });
}

void ChatVoiceClient::ReceiveVoice(std::uint64_t lobbyId, std::uint64_t userId, const Audio::VoicePacket& packet) {
  auto call = GetCall(lobbyId);
  // A packet can arrive after the call was left, or before it is Connected; it is dropped so that
  // no voice is created for it.
  if (!call || call->m_status != CallStatus::Connected || userId == m_user) return;
  auto& voice = m_heard[{lobbyId, userId}];
  if (!voice) voice = std::make_unique<Audio::RemoteVoice>();
  voice->Push(packet);
}

void ChatVoiceClient::PlayVoices(std::uint64_t lobbyId, const std::shared_ptr<Call>& call) {
  // Deafening sets the gain to 0 but does not skip the loop, so each voice is still played and
  // changes in speaking are still reported.
  const float output = m_voice.selfDeaf ? 0.0f : m_outputVolume / 100.0f;
  for (std::uint64_t user : call->GetParticipants()) {
    if (user == m_user) continue;
    // Created here if no packet has come yet, so participants who have not spoken are handled like
    // the rest.
    auto& voice = m_heard[{lobbyId, user}];
    if (!voice) voice = std::make_unique<Audio::RemoteVoice>();
    // Both volumes are percentages and multiply: output 150 and participant 50 give 1.5 * 50 / 100
    // = 0.75. At the top of both ranges the gain is 4.
    const auto played = voice->Play(output * call->GetParticipantVolume(user) / 100.0f);
    if (m_voiceTap) m_voiceTap(lobbyId, user, played);
    if (voice->Speaking() != voice->reportedSpeaking) {
      // Stored before the callback, which may leave the call and so destroy the voice this
      // reference names; nothing reads it afterwards.
      voice->reportedSpeaking = voice->Speaking();
      OnSpeaking(lobbyId, user, voice->reportedSpeaking);
    }
  }
}

void ChatVoiceClient::ForgetVoices(std::uint64_t lobbyId) {
  std::erase_if(m_heard, [lobbyId](const auto& entry) { return entry.first.first == lobbyId; });
  // With the last call gone the speaking state starts afresh, so speech in the next call is
  // reported as a new change.
  if (m_calls.empty()) m_selfReported = false;
}

// Also 0 for a user not heard yet and after the call has ended, since leaving discards the voice
// and its count.
std::size_t ChatVoiceClient::LostVoiceFrames(std::uint64_t lobbyId, std::uint64_t userId) const {
  auto found = m_heard.find({lobbyId, userId});
  return found == m_heard.end() ? 0 : found->second->Lost();
}

void ChatVoiceClient::UpdateRichPresence(const Activity& activity, ResultCallback callback) {
  ClientResult result;
  bool silent = false;
  {
    std::lock_guard lock(m_cloud->m_lock);
    m_cloud->Note("UpdateRichPresence");
    if (m_cloud->Take("UpdateRichPresence", result, silent)) {
      // Presence needs a Ready client in both modes. Locally the new activity replaces the
      // player's former one; remotely nothing is stored here and the service gives the answer.
      if (m_status != ClientStatus::Ready)
        result = ClientResult::Failure(ErrorType::ClientNotReady, "client not ready");
      else if (!m_cloud->Remote())
        m_cloud->m_presence[m_user] = activity;
    }
  }
  if (silent) return;
  if (result.successful && m_cloud->Remote()) return RemoteUpdateRichPresence(activity, std::move(callback));
  Later([result, callback = std::move(callback)](ChatVoiceClient&) {
    if (callback) callback(result);
  });
}

// --- names --------------------------------------------------------------------------------------

const char* ToString(ErrorType value) {
  switch (value) {
    case ErrorType::None: return "None";
    case ErrorType::NetworkError: return "NetworkError";
    case ErrorType::HTTPError: return "HTTPError";
    case ErrorType::ClientNotReady: return "ClientNotReady";
    case ErrorType::Disabled: return "Disabled";
    case ErrorType::ClientDestroyed: return "ClientDestroyed";
    case ErrorType::ValidationError: return "ValidationError";
    case ErrorType::Aborted: return "Aborted";
    case ErrorType::AuthorizationFailed: return "AuthorizationFailed";
    case ErrorType::RPCError: return "RPCError";
  }
  // Reached only by a number outside the named values. The switch has no default, so a compiler
  // can warn when a new enumerator lacks its case; the functions below keep the same form.
  return "Unknown";
}

const char* ToString(ClientStatus value) {
  switch (value) {
    case ClientStatus::Disconnected: return "Disconnected";
    case ClientStatus::Connecting: return "Connecting";
    case ClientStatus::Connected: return "Connected";
    case ClientStatus::Ready: return "Ready";
    case ClientStatus::Reconnecting: return "Reconnecting";
    case ClientStatus::Disconnecting: return "Disconnecting";
    case ClientStatus::HttpWait: return "HttpWait";
  }
  return "Unknown";
}

const char* ToString(ClientError value) {
  switch (value) {
    case ClientError::None: return "None";
    case ClientError::ConnectionFailed: return "ConnectionFailed";
    case ClientError::UnexpectedClose: return "UnexpectedClose";
    case ClientError::ConnectionCanceled: return "ConnectionCanceled";
  }
  return "Unknown";
}

const char* ToString(CallStatus value) {
  switch (value) {
    case CallStatus::Disconnected: return "Disconnected";
    case CallStatus::Joining: return "Joining";
    case CallStatus::Connecting: return "Connecting";
    case CallStatus::SignalingConnected: return "SignalingConnected";
    case CallStatus::Connected: return "Connected";
    case CallStatus::Reconnecting: return "Reconnecting";
    case CallStatus::Disconnecting: return "Disconnecting";
  }
  return "Unknown";
}

const char* ToString(CallError value) {
  switch (value) {
    case CallError::None: return "None";
    case CallError::SignalingConnectionFailed: return "SignalingConnectionFailed";
    case CallError::SignalingUnexpectedClose: return "SignalingUnexpectedClose";
    case CallError::VoiceConnectionFailed: return "VoiceConnectionFailed";
    case CallError::JoinTimeout: return "JoinTimeout";
    case CallError::Forbidden: return "Forbidden";
  }
  return "Unknown";
}

}  // namespace Platform::ChatVoice
