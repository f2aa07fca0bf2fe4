/*
 * Holds the users, lobbies, calls and gateway sockets of the chat-and-voice service in memory, all
 * under m_mutex, while tokens are kept by m_oauth. ProvisionalToken creates a user, and later
 * requests find that user through their access token. A call has the id of its lobby and exists
 * while someone is in it; joining one takes an open gateway and membership of the lobby. Methods
 * ending in Locked expect the caller to hold m_mutex. Changes are made under the lock and their
 * messages gathered in a list, which Flush sends once the lock is released.
 */
#include "server/chatvoice/ChatVoiceService.hpp"

#include <algorithm>

#include "platform/net/JsonRead.hpp"
#include "server/accounts/Users.hpp"
#include "server/http/ApiError.hpp"
#include "server/ServerContext.hpp"
#include "server/store/Crypto.hpp"

namespace Server {

namespace Json = Platform::Net::Json;
using nlohmann::json;

namespace {

// Counted in bytes, as are the text limits below.
constexpr std::size_t kMaxSecretLength = 256;
// Bounds what one request may bring and also what a lobby holds after several members have added
// to it.
constexpr std::size_t kMaxMetadataEntries = 25;
// The game's player is in one party's lobby at a time; a few more leave room for the rest.
constexpr std::size_t kMaxLobbiesPerUser = 8;
// Applies to each key as well as to each value.
constexpr std::size_t kMaxMetadataText = 1024;
// A 20 ms Opus frame is a few hundred bytes; anything much larger is not voice.
constexpr std::size_t kMaxVoiceFrameText = 2048;

// Metadata is a flat object of short strings.
json CheckedMetadata(const json& metadata) {
  // An explicit null is taken as no metadata; the callers can then treat the result as an object
  // without asking.
  if (metadata.is_null()) return json::object();
  if (!metadata.is_object() || metadata.size() > kMaxMetadataEntries)
    throw ApiError(Grpc::InvalidArgument, "metadata must be an object of at most 25 strings");
  // The order of the tests matters: get_ref throws on a value that is not a string, so is_string
  // has to come first.
  for (auto it = metadata.begin(); it != metadata.end(); ++it)
    if (!it.value().is_string() || it.key().size() > kMaxMetadataText ||
        it.value().get_ref<const std::string&>().size() > kMaxMetadataText)
      throw ApiError(Grpc::InvalidArgument, "metadata values must be short strings");
  return metadata;
}

// Reads an id sent as a number or as text: 42 and "42" both give 42. What cannot be read, such as
// -1 as a number or "abc", gives 0, which NewLobbyIdLocked never hands out, so it matches no
// lobby.
std::uint64_t IdOf(const json& value) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>();
  if (value.is_string()) try {
      return std::stoull(value.get<std::string>());
    } catch (...) {
    }
  return 0;
}

}  // namespace

ChatVoiceService::ChatVoiceService(ServerContext& server)
    : m_server(server), m_oauth(server.Options().chatVoiceClients) {}

void ChatVoiceService::SetTokenLifetimes(std::int64_t provisionalSeconds, std::int64_t fullSeconds,
                                         std::int64_t refreshSeconds) {
  m_oauth.SetLifetimes(provisionalSeconds, fullSeconds, refreshSeconds);
}

// --- tokens -------------------------------------------------------------------------------------

ChatVoiceService::TokenSet ChatVoiceService::ProvisionalToken(const std::string& idToken, const std::string& clientId) {
  // The identity token is verified before m_mutex is taken, so other requests do not wait on it.
  auto claims = m_server.VerifyIdToken(idToken);
  if (!claims) throw OAuthError(401, "invalid_grant", "the identity token is not valid");
  const std::string account = Json::String(*claims, "user_id");
  if (account.empty()) throw OAuthError(401, "invalid_grant", "the identity token names no user");
  std::uint64_t user = 0;
  {
    std::lock_guard lock(m_mutex);
    // Search and insertion happen under one lock, so two sign-ins of a new account at the same
    // time end up with one user.
    auto found = m_usersByAccount.find(account);
    if (found != m_usersByAccount.end()) {
      user = found->second;
    } else {
      user = m_nextUser++;
      m_usersByAccount[account] = user;
      // The three entries describe one user: by account, by id, and the name shown. The name's
      // number is the count of users plus one, so the first is "provisional_1". The prefix has a
      // meaning too: Authorize looks for it to see whether the user still has the first name.
      m_users[user] = {user, "provisional_" + std::to_string(m_users.size() + 1), account};
    }
  }
  // Issued with m_mutex released, as are the other calls into m_oauth in this class.
  return m_oauth.IssueProvisional(user, clientId);
}

std::string ChatVoiceService::Authorize(const std::string& bearer, const std::string& clientId, const std::string& challenge,
                                        const std::string& method, const std::string& redirectUri, const std::string& scope) {
  // The bearer here is the token the user already holds, such as the provisional one. The code is
  // issued for that same user id, so lobbies and calls stay theirs afterwards.
  auto user = m_oauth.UserOf(bearer);
  if (!user) throw OAuthError(401, "access_denied", "the caller is not signed in");
  std::string code = m_oauth.Authorize(*user, clientId, challenge, method, redirectUri, scope);
  // The player's own account now speaks for the provisional one.
  std::lock_guard lock(m_mutex);
  // rfind with position 0 tests for the prefix alone. User 123456 becomes "pilot_23456"; a second
  // authorization finds no prefix and leaves the name as it is. The user may have been removed
  // since the token was checked, hence the search.
  if (auto found = m_users.find(*user); found != m_users.end() && found->second.username.rfind("provisional_", 0) == 0)
    found->second.username = "pilot_" + std::to_string(found->second.id % 100000);
  return code;
}

ChatVoiceService::TokenSet ChatVoiceService::ExchangeCode(const std::string& code, const std::string& verifier,
                                                          const std::string& redirectUri, const std::string& clientId) {
  // A refused code throws here, so nothing is recorded for a failed exchange. The row is found
  // through the new token's user, and a row already there for the account is left with its first
  // link time.
  TokenSet tokens = m_oauth.ExchangeCode(code, verifier, redirectUri, clientId);
  // The player's account is linked now, as the tier task for it asks; written out of the
  // locks, as the store may wait.
  if (auto user = UserOf(tokens.accessToken))
    m_server.Db().Execute("INSERT OR IGNORE INTO chat_voice_links (account_id, link_time) VALUES (?, ?)",
                          {user->accountId, NowSeconds()});
  return tokens;
}

ChatVoiceService::TokenSet ChatVoiceService::Refresh(const std::string& refreshToken, const std::string& clientId) {
  return m_oauth.Refresh(refreshToken, clientId);
}

// Gives a copy, so the caller may use it after the lock is gone.
std::optional<ChatVoiceService::UserInfo> ChatVoiceService::UserLocked(std::uint64_t user) const {
  auto found = m_users.find(user);
  if (found == m_users.end()) return std::nullopt;
  return found->second;
}

// Two steps: the token gives an id, the id gives the user. A token that m_oauth still knows but
// whose user AccountGone has removed gives nothing, so it counts as not signed in.
std::optional<ChatVoiceService::UserInfo> ChatVoiceService::UserOf(const std::string& accessToken) const {
  auto user = m_oauth.UserOf(accessToken);
  if (!user) return std::nullopt;
  std::lock_guard lock(m_mutex);
  return UserLocked(*user);
}

// Removes every trace of a deleted account: lobbies, calls, gateways, activity, user and tokens.
// An account that never signed in here is left alone. The state goes first under one lock, so no
// request sees half of it.
void ChatVoiceService::AccountGone(const std::string& accountId) {
  std::vector<Outgoing> out;
  std::vector<std::shared_ptr<Platform::Net::IWebSocket>> closing;
  std::uint64_t user = 0;
  {
    std::lock_guard lock(m_mutex);
    auto found = m_usersByAccount.find(accountId);
    if (found == m_usersByAccount.end()) return;
    user = found->second;
    // The loop runs over a copy of the set: RemoveMemberLocked erases the lobby from the original,
    // and with the last one the whole map entry, which would leave the loop on a dead iterator.
    if (auto mine = m_lobbiesOf.find(user); mine != m_lobbiesOf.end())
      for (std::uint64_t id : std::set<std::uint64_t>(mine->second)) RemoveMemberLocked(id, user, out);
    // The ids are collected before anything is erased, because LeaveCallLocked drops a call that
    // becomes empty and the loop below drops gateways.
    std::vector<std::uint64_t> gateways, calls;
    for (const auto& [id, gateway] : m_gateways)
      if (gateway.user == user) gateways.push_back(id);
    for (const auto& [id, participants] : m_calls) calls.push_back(id);
    // Each gateway is tried against each call; LeaveCallLocked does nothing where it takes no
    // part. The socket is put aside before its entry is erased, as it is still to be closed.
    for (std::uint64_t gateway : gateways) {
      for (std::uint64_t call : calls) LeaveCallLocked(call, gateway, out);
      closing.push_back(m_gateways[gateway].socket);
      m_gateways.erase(gateway);
    }
    m_activities.erase(user);
    m_users.erase(user);
    m_usersByAccount.erase(found);
  }
  // Revoked after the user is gone. Between the two, UserOf already finds no user for these
  // tokens, so they open nothing.
  m_oauth.Revoke(user);
  Flush(out);
  // Closed after the lock is released and the messages are sent. Closing ends in the listener's
  // OnClosed and so in Closed, which takes m_mutex: called from here under the lock, it could
  // deadlock. Closed then finds the gateway already gone.
  for (auto& socket : closing) socket->Close(4004, "account deleted");
}

// --- lobbies ------------------------------------------------------------------------------------

json ChatVoiceService::LobbyJson(const LobbyState& lobby) const {
  // What a member is shown of a lobby. The secret is not in it, nor the party id. The caller holds
  // m_mutex, as the lobby is read in place.
  json members = json::array();
  for (const auto& member : lobby.members) members.push_back({{"id", std::to_string(member.user)}, {"metadata", member.metadata}});
  return {{"id", std::to_string(lobby.id)}, {"metadata", lobby.metadata}, {"members", members}};
}

// The secret is the lobby's name: the first to bring it creates the lobby, and whoever brings it
// later joins. Joining again is allowed and updates the metadata. Input and party are checked
// before the lock, so a refusal there changes nothing.
json ChatVoiceService::CreateOrJoinLobby(const UserInfo& user, const std::string& secret, const json& metadata,
                                         const json& memberMetadata) {
  if (secret.empty() || secret.size() > kMaxSecretLength) throw ApiError(Grpc::InvalidArgument, "secret must be 1 to 256 characters");
  json lobbyMetadata = CheckedMetadata(metadata);
  json ownMetadata = CheckedMetadata(memberMetadata);
  // A lobby whose secret starts with one of the game's party ids ("<party id>/<key>") is that
  // party's: only its members get in, and who they are is what the server verified, not what
  // they wrote.
  auto partyMembers = m_server.Realtime().PartyMembers(secret.substr(0, secret.find('/')));
  // Stays empty outside a party. In a party's lobby it is kept with the member, since the party
  // lists its members by this id and not by the voice user's; InPartyLocked and OnPartyMemberLeft
  // compare it.
  std::string gameUserId;
  if (partyMembers) {
    // The voice user knows only the account id, so the game's user is looked up by it before the
    // party's list can be searched.
    auto gameUser = Users::Find(m_server.Db(), "custom_id", user.accountId);
    if (!gameUser || std::find(partyMembers->begin(), partyMembers->end(), gameUser->id) == partyMembers->end())
      throw ApiError(Grpc::PermissionDenied, "not a member of the party");
    gameUserId = gameUser->id;
    // Written over whatever the caller sent under this key, so the other members can rely on it.
    ownMetadata[kAccountIdKey] = user.accountId;
  } else if (ownMetadata.contains(kAccountIdKey) && ownMetadata[kAccountIdKey] != user.accountId) {
    // Outside a party the key may be absent or name the caller's own account; only another
    // account's id is refused.
    throw ApiError(Grpc::PermissionDenied, "member metadata names another account");
  }

  std::vector<Outgoing> out;
  json answer;
  {
    std::lock_guard lock(m_mutex);
    auto known = m_lobbyIds.find(secret);
    LobbyState* lobby = known == m_lobbyIds.end() ? nullptr : &m_lobbies.at(known->second);
    auto mine = m_lobbiesOf.find(user.id);
    const std::size_t joined = mine == m_lobbiesOf.end() ? 0 : mine->second.size();
    // A user in 8 lobbies is refused a ninth but may still rejoin one of the 8. Using mine is
    // sound here, as a count of 8 means the entry exists.
    if (joined >= kMaxLobbiesPerUser && !(lobby && mine->second.contains(lobby->id)))
      throw ApiError(Grpc::ResourceExhausted, "in too many lobbies at once");
    if (lobby) {
      // Only keys the lobby lacks count as added. With 24 entries held, a request with one known
      // and one new key makes 25 and passes; two new keys would make 26. Counting comes before the
      // first write, so a refused request leaves the lobby as it was.
      std::size_t added = 0;
      for (auto it = lobbyMetadata.begin(); it != lobbyMetadata.end(); ++it) added += lobby->metadata.contains(it.key()) ? 0 : 1;
      if (lobby->metadata.size() + added > kMaxMetadataEntries)
        throw ApiError(Grpc::InvalidArgument, "a lobby holds at most 25 metadata entries");
      for (auto it = lobbyMetadata.begin(); it != lobbyMetadata.end(); ++it) lobby->metadata[it.key()] = it.value();
    } else {
      // The id, the lobby and the secret's entry in m_lobbyIds are set together;
      // RemoveMemberLocked takes them away together.
      const std::uint64_t id = NewLobbyIdLocked();
      lobby = &m_lobbies[id];
      lobby->id = id;
      lobby->secret = secret;
      // The part of the secret before the first "/", or all of it when there is none. It is empty
      // for a lobby without a party, and InPartyLocked then lets its members through.
      lobby->partyId = partyMembers ? secret.substr(0, secret.find('/')) : std::string();
      lobby->metadata = lobbyMetadata;
      m_lobbyIds[secret] = id;
    }
    // A user is in the list once. Joining again replaces their metadata as a whole, whereas the
    // lobby's metadata above is merged key by key.
    auto found = std::find_if(lobby->members.begin(), lobby->members.end(), [&](const Member& m) { return m.user == user.id; });
    if (found == lobby->members.end())
      lobby->members.push_back({user.id, ownMetadata, gameUserId});
    else
      found->metadata = ownMetadata;
    m_lobbiesOf[user.id].insert(lobby->id);
    // Tells the others of the join and of the merged lobby metadata, also on a rejoin, as either
    // may have changed. The caller is left out and gets the same from the answer.
    ToLobbyLocked(*lobby,
                  {{"op", "lobby_member"}, {"lobby_id", std::to_string(lobby->id)}, {"user_id", std::to_string(user.id)},
                   {"joined", true}, {"metadata", ownMetadata}, {"lobby_metadata", lobby->metadata}},
                  user.id, out);
    // Built under the lock, so it shows the lobby just as this join left it.
    answer = LobbyJson(*lobby);
  }
  Flush(out);
  return answer;
}

json ChatVoiceService::Lobby(const UserInfo& user, std::uint64_t lobbyId) const {
  std::lock_guard lock(m_mutex);
  auto lobby = m_lobbies.find(lobbyId);
  // Metadata and member list go to members alone, and the error does not tell an outsider whether
  // the lobby exists.
  if (lobby == m_lobbies.end() ||
      std::none_of(lobby->second.members.begin(), lobby->second.members.end(), [&](const Member& m) { return m.user == user.id; }))
    throw ApiError(Grpc::NotFound, "unknown lobby");
  return LobbyJson(lobby->second);
}

void ChatVoiceService::LeaveLobby(const UserInfo& user, std::uint64_t lobbyId) {
  std::vector<Outgoing> out;
  {
    std::lock_guard lock(m_mutex);
    // A lobby the caller is not in is as unknown as one that does not exist.
    if (!RemoveMemberLocked(lobbyId, user.id, out)) throw ApiError(Grpc::NotFound, "unknown lobby");
  }
  Flush(out);
}

// Takes a user out of a lobby and keeps the maps in step: m_calls, the member list, m_lobbiesOf
// and m_lobbyIds. Returns false, having changed nothing, when there is no such lobby or
// membership. The call is left first, so its other participants hear of that before the lobby
// hears of the leaving.
bool ChatVoiceService::RemoveMemberLocked(std::uint64_t lobbyId, std::uint64_t user, std::vector<Outgoing>& out) {
  auto lobby = m_lobbies.find(lobbyId);
  if (lobby == m_lobbies.end() ||
      std::none_of(lobby->second.members.begin(), lobby->second.members.end(), [&](const Member& m) { return m.user == user; }))
    return false;
  // Leaving the lobby leaves its call.
  for (const auto& [gateway, state] : m_gateways)
    if (state.user == user) LeaveCallLocked(lobbyId, gateway, out);
  // Erased before the event is queued, so the event goes to those who remain.
  std::erase_if(lobby->second.members, [&](const Member& m) { return m.user == user; });
  ToLobbyLocked(lobby->second,
                {{"op", "lobby_member"}, {"lobby_id", std::to_string(lobbyId)}, {"user_id", std::to_string(user)}, {"joined", false}},
                user, out);
  if (auto mine = m_lobbiesOf.find(user); mine != m_lobbiesOf.end()) {
    // A user in no lobby has no entry. The size of this set is what the limit in CreateOrJoinLobby
    // counts.
    mine->second.erase(lobbyId);
    if (mine->second.empty()) m_lobbiesOf.erase(mine);
  }
  // The last member takes the lobby with them, metadata included; the same secret later makes a
  // new lobby with a new id. The secret is read from the lobby, so its entry must go before the
  // lobby does.
  if (lobby->second.members.empty()) {
    m_lobbyIds.erase(lobby->second.secret);
    m_lobbies.erase(lobby);
  }
  return true;
}

// Not a count: a lobby's number tells nothing of how many there are or which come next.
std::uint64_t ChatVoiceService::NewLobbyIdLocked() const {
  // Draws until the number is neither 0, which IdOf uses for no id, nor in use. The mask clears
  // the top bit, so the id also fits a signed 64-bit integer: 0x8000000000000005 becomes 5.
  std::uint64_t id = 0;
  while (id == 0 || m_lobbies.contains(id)) id = std::stoull(RandomHex(8), nullptr, 16) & 0x7fff'ffff'ffff'ffffULL;
  return id;
}

// Replaces the earlier activity whole, without merging. Beyond being an object its content is not
// checked, and it stays until the next one or until the account goes.
void ChatVoiceService::SetActivity(const UserInfo& user, json activity) {
  if (!activity.is_object()) throw ApiError(Grpc::InvalidArgument, "activity must be an object");
  std::lock_guard lock(m_mutex);
  m_activities[user.id] = std::move(activity);
}

std::optional<json> ChatVoiceService::ActivityOf(std::uint64_t userId) const {
  std::lock_guard lock(m_mutex);
  auto found = m_activities.find(userId);
  if (found == m_activities.end()) return std::nullopt;
  return found->second;
}

// An unknown lobby gives an empty list, not an error.
std::vector<std::uint64_t> ChatVoiceService::LobbyMembers(std::uint64_t lobbyId) const {
  std::lock_guard lock(m_mutex);
  std::vector<std::uint64_t> users;
  auto lobby = m_lobbies.find(lobbyId);
  if (lobby != m_lobbies.end())
    for (const auto& member : lobby->second.members) users.push_back(member.user);
  return users;
}

// Lists those in the call, who may be fewer than the lobby's members. No call gives an empty list.
std::vector<std::uint64_t> ChatVoiceService::CallParticipants(std::uint64_t lobbyId) const {
  std::lock_guard lock(m_mutex);
  std::vector<std::uint64_t> users;
  auto call = m_calls.find(lobbyId);
  if (call != m_calls.end())
    for (const auto& participant : call->second) users.push_back(participant.user);
  return users;
}

// --- the gateway --------------------------------------------------------------------------------

class ChatVoiceService::Listener final : public Platform::Net::IWebSocketListener {
 public:
  // The socket may outlive the server; its frames then go nowhere.
  Listener(std::weak_ptr<ChatVoiceService> service, std::uint64_t gateway) : m_service(std::move(service)), m_gateway(gateway) {}
  // The lock holds the service alive until the frame has been dealt with.
  void OnText(std::string text) override {
    if (auto service = m_service.lock()) service->Received(m_gateway, text);
  }
  // Code and reason are dropped, as the cleaning up is the same for each way a socket can end.
  void OnClosed(int, std::string) override {
    if (auto service = m_service.lock()) service->Closed(m_gateway);
  }

 private:
  std::weak_ptr<ChatVoiceService> m_service;
  std::uint64_t m_gateway;
};

// Takes a user already authenticated by the caller. The gateway is entered before the listener
// exists, so the first frame finds it. The service must be owned by a shared_ptr; without one,
// weak_from_this gives an empty pointer and the frames are lost.
std::shared_ptr<Platform::Net::IWebSocketListener> ChatVoiceService::Open(std::shared_ptr<Platform::Net::IWebSocket> socket,
                                                                          UserInfo user) {
  std::uint64_t gateway = 0;
  {
    std::lock_guard lock(m_mutex);
    // Each socket gets its own number, even for the same user. A late close of an old socket
    // therefore ends only that one and not the user's newer connection.
    gateway = m_nextGateway++;
    m_gateways[gateway] = {user.id, socket};
  }
  return std::make_shared<Listener>(weak_from_this(), gateway);
}

void ChatVoiceService::Received(std::uint64_t gateway, const std::string& text) {
  // With exceptions off, malformed text gives a discarded value, which is not an object and is
  // dropped by the next line without an answer.
  const json message = json::parse(text, nullptr, false);
  if (!message.is_object()) return;
  const std::string op = Json::String(message, "op");
  const std::uint64_t lobbyId = message.contains("lobby_id") ? IdOf(message["lobby_id"]) : 0;
  // The answer to the sender alone carries the request's "cid", if it had one, so the sender
  // can tell which request it answers.
  const auto cid = message.find("cid");
  // A "cid" that is not a string is left out of the answer. The iterator points into message,
  // which outlives the lambda's use.
  const auto reply = [&](json answer) {
    if (cid != message.end() && cid->is_string()) answer["cid"] = *cid;
    return answer.dump();
  };
  std::vector<Outgoing> out;
  {
    std::lock_guard lock(m_mutex);
    auto self = m_gateways.find(gateway);
    // Frames can still arrive after Closed or AccountGone has removed the gateway; they are
    // ignored.
    if (self == m_gateways.end()) return;
    const std::uint64_t user = self->second.user;
    if (op == "heartbeat") {
      out.push_back({self->second.socket, reply(json{{"op", "heartbeat_ack"}})});
    } else if (op == "identify") {
      // The mutex is held here, so this uses UserLocked; UserOf would try to take it again.
      auto info = UserLocked(user);
      out.push_back({self->second.socket,
                     reply(json{{"op", "ready"}, {"user", {{"id", std::to_string(user)}, {"username", info ? info->username : ""}}}})});
    } else if (op == "voice") {
      // The sender is who the gateway authenticated; whatever else the frame says is dropped.
      const std::string data = Json::String(message, "data");
      // Measured on the text as it was sent. A longer frame is dropped without an answer, like one
      // for a call the sender is not in.
      if (data.size() > kMaxVoiceFrameText) return;
      // The check is for this gateway, not for the user: someone who joined the call on one device
      // cannot send voice through another.
      auto call = m_calls.find(lobbyId);
      if (call == m_calls.end() ||
          std::none_of(call->second.begin(), call->second.end(), [&](const Participant& p) { return p.gateway == gateway; }))
        return;
      const std::string relayed = json{{"op", "voice"},
                                       {"lobby_id", std::to_string(lobbyId)},
                                       {"user_id", std::to_string(user)},
                                       {"seq", Json::Int(message, "seq")},
                                       {"data", data}}
                                      .dump();
      // The sending gateway is left out, so speakers do not hear themselves.
      ToCallLocked(lobbyId, relayed, gateway, out);
    } else if (op == "call_join") {
      // Membership of the lobby alone is not enough: InPartyLocked asks the party again at this
      // moment, in case the user has left it since joining the lobby.
      auto lobby = m_lobbies.find(lobbyId);
      const bool member = lobby != m_lobbies.end() &&
                          std::any_of(lobby->second.members.begin(), lobby->second.members.end(),
                                      [&](const Member& m) { return m.user == user; }) &&
                          InPartyLocked(lobby->second, user);
      if (!member) {
        out.push_back({self->second.socket,
                       reply(json{{"op", "call_refused"}, {"lobby_id", std::to_string(lobbyId)}, {"error", "Forbidden"}})});
      } else {
        // The index creates the call when this is its first participant.
        auto& participants = m_calls[lobbyId];
        // A user is in a call once. If user 7 joined through gateway 3 and now joins through 5,
        // the entry for 3 is replaced by one for 5, and voice then goes to 5.
        std::erase_if(participants, [&](const Participant& p) { return p.user == user; });
        Participant joined{user, gateway, Json::Bool(message, "self_mute"), Json::Bool(message, "self_deaf")};
        participants.push_back(joined);
        // The joiner is already in the list, so the answer shows the call complete, themselves
        // included.
        json list = json::array();
        for (const auto& p : participants)
          list.push_back({{"id", std::to_string(p.user)}, {"self_mute", p.selfMute}, {"self_deaf", p.selfDeaf}});
        out.push_back({self->second.socket, reply(json{{"op", "call_joined"}, {"lobby_id", std::to_string(lobbyId)}, {"participants", list}})});
        ToCallLocked(lobbyId,
                     json{{"op", "participant"}, {"lobby_id", std::to_string(lobbyId)}, {"user_id", std::to_string(user)},
                          {"added", true}, {"self_mute", joined.selfMute}, {"self_deaf", joined.selfDeaf}}
                         .dump(),
                     gateway, out);
      }
    } else if (op == "call_leave") {
      // No answer is sent. Leaving a call the gateway is not in does nothing.
      LeaveCallLocked(lobbyId, gateway, out);
    } else if (op == "voice_state") {
      const bool mute = Json::Bool(message, "self_mute");
      const bool deaf = Json::Bool(message, "self_deaf");
      // The frame's lobby id is not used: the state holds for each call this gateway takes part
      // in. ToCallLocked only reads m_calls, so it may be called within the loop.
      for (auto& [id, participants] : m_calls)
        for (auto& p : participants)
          if (p.gateway == gateway) {
            p.selfMute = mute;
            p.selfDeaf = deaf;
            ToCallLocked(id,
                         json{{"op", "voice_state"}, {"lobby_id", std::to_string(id)}, {"user_id", std::to_string(user)},
                              {"self_mute", mute}, {"self_deaf", deaf}}
                             .dump(),
                         0, out);
          }
    }
  }
  Flush(out);
}

// A closed socket ends its part in calls, but its user stays in their lobbies and can return on a
// new gateway.
void ChatVoiceService::Closed(std::uint64_t gateway) {
  std::vector<Outgoing> out;
  {
    std::lock_guard lock(m_mutex);
    std::vector<std::uint64_t> lobbies;
    // The ids are copied first, because LeaveCallLocked erases a call when its last participant
    // goes.
    for (const auto& [id, participants] : m_calls) lobbies.push_back(id);
    for (std::uint64_t id : lobbies) LeaveCallLocked(id, gateway, out);
    m_gateways.erase(gateway);
  }
  Flush(out);
}

// Takes one gateway out of one call and tells the rest. It may erase the call, so do not use it
// while iterating over m_calls; it leaves m_gateways alone, which RemoveMemberLocked depends on in
// its loop.
void ChatVoiceService::LeaveCallLocked(std::uint64_t lobbyId, std::uint64_t gateway, std::vector<Outgoing>& out) {
  auto call = m_calls.find(lobbyId);
  if (call == m_calls.end()) return;
  auto found = std::find_if(call->second.begin(), call->second.end(), [&](const Participant& p) { return p.gateway == gateway; });
  if (found == call->second.end()) return;
  // Read before the erase, which makes found invalid.
  const std::uint64_t user = found->user;
  call->second.erase(found);
  ToCallLocked(lobbyId,
               json{{"op", "participant"}, {"lobby_id", std::to_string(lobbyId)}, {"user_id", std::to_string(user)}, {"added", false}}
                   .dump(),
               0, out);
  if (call->second.empty()) m_calls.erase(call);
}

// Queues one message for each open gateway of a member, so a user on two devices gets two and a
// member without a gateway none. exceptUser leaves out all gateways of that user. The event is
// turned into text once for everyone.
void ChatVoiceService::ToLobbyLocked(const LobbyState& lobby, const json& event, std::uint64_t exceptUser,
                                     std::vector<Outgoing>& out) const {
  const std::string text = event.dump();
  for (const auto& [id, gateway] : m_gateways)
    if (gateway.user != exceptUser && std::any_of(lobby.members.begin(), lobby.members.end(),
                                                  [&](const Member& m) { return m.user == gateway.user; }))
      out.push_back({gateway.socket, text});
}

// Leaves out a single gateway, where ToLobbyLocked leaves out a whole user. The text comes ready
// made, so one voice frame is serialized once however many listen.
void ChatVoiceService::ToCallLocked(std::uint64_t lobbyId, const std::string& text, std::uint64_t exceptGateway,
                                    std::vector<Outgoing>& out) const {
  auto call = m_calls.find(lobbyId);
  if (call == m_calls.end()) return;
  for (const auto& participant : call->second) {
    if (participant.gateway == exceptGateway) continue;
    auto gateway = m_gateways.find(participant.gateway);
    // A participant whose gateway is no longer registered is passed over.
    if (gateway != m_gateways.end()) out.push_back({gateway->second.socket, text});
  }
}

// Call this with m_mutex released: a socket that reported its closing from within SendText would
// come back through Closed, which takes the mutex. Messages go out in the order they were queued,
// and their texts are moved out, so the list is emptied afterwards.
void ChatVoiceService::Flush(std::vector<Outgoing>& out) {
  for (auto& message : out) message.socket->SendText(std::move(message.text));
  out.clear();
}

}  // namespace Server
