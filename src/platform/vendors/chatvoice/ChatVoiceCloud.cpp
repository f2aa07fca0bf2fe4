/*
 * Holds the shared state of the in-process service: queued failures, silenced requests, the
 * request log, tokens, users, lobbies and the living clients. The public setters and readers take
 * m_lock themselves, while the helpers in the lower half expect their caller to hold it. The mutex
 * is not recursive, so a helper that called one of those public methods would deadlock. Take
 * decides whether a request may do its work, the token and user helpers serve it, and ClientsOf
 * finds which devices to tell.
 */
#include "platform/vendors/chatvoice/ChatVoiceCloud.hpp"

#include <algorithm>
#include <array>
#include <chrono>

#include "platform/vendors/DeviceCrypto.hpp"
#include "platform/vendors/chatvoice/ChatVoiceClient.hpp"

namespace Platform::ChatVoice {

void ChatVoiceCloud::SetExternalSubject(std::function<std::string(const std::string&)> subject) {
  std::lock_guard lock(m_lock);
  m_subject = std::move(subject);
}

void ChatVoiceCloud::FailNext(const std::string& request, ClientResult result) {
  std::lock_guard lock(m_lock);
  // Take answers false when it hands out a queued result, so the result must be a failure whatever
  // the caller filled in.
  result.successful = false;
  m_failures[request].push_back(std::move(result));
}

void ChatVoiceCloud::Silence(const std::string& request, bool silent) {
  std::lock_guard lock(m_lock);
  if (silent)
    m_silenced.insert(request);
  else
    m_silenced.erase(request);
}

void ChatVoiceCloud::SetAuthorizeAnswer(AuthorizeAnswer answer, std::string ownUsername) {
  std::lock_guard lock(m_lock);
  m_authorizeAnswer = answer;
  m_ownUsername = std::move(ownUsername);
}

void ChatVoiceCloud::FailNextCall(CallError error) {
  std::lock_guard lock(m_lock);
  m_nextCallFailure = error;
}

void ChatVoiceCloud::RefuseConnections(int count) {
  std::lock_guard lock(m_lock);
  m_refuseConnections = count;
}

void ChatVoiceCloud::SetClock(std::function<std::chrono::system_clock::time_point()> clock) {
  std::lock_guard lock(m_lock);
  m_clock = std::move(clock);
}

// Takes no lock, because IssueToken and UserOfToken call it with m_lock held; a clock given to
// SetClock must therefore not call back into the locking methods.
std::int64_t ChatVoiceCloud::NowSeconds() const {
  const auto now = m_clock ? m_clock() : std::chrono::system_clock::now();
  return std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
}

void ChatVoiceCloud::SetTokenLifetimes(std::int32_t provisionalSeconds, std::int32_t fullSeconds) {
  std::lock_guard lock(m_lock);
  m_provisionalLifetime = provisionalSeconds;
  m_fullLifetime = fullSeconds;
}

std::vector<std::string> ChatVoiceCloud::Requests() const {
  std::lock_guard lock(m_lock);
  return m_requests;
}

int ChatVoiceCloud::CountRequests(const std::string& prefix) const {
  std::lock_guard lock(m_lock);
  return static_cast<int>(std::count_if(m_requests.begin(), m_requests.end(),
                                        [&](const std::string& r) { return r.rfind(prefix, 0) == 0; }));
}

std::optional<Activity> ChatVoiceCloud::PresenceOf(std::uint64_t userId) const {
  std::lock_guard lock(m_lock);
  auto found = m_presence.find(userId);
  if (found == m_presence.end()) return std::nullopt;
  return found->second;
}

std::vector<std::uint64_t> ChatVoiceCloud::LobbyMembers(const std::string& secret) const {
  std::lock_guard lock(m_lock);
  std::vector<std::uint64_t> members;
  for (const auto& [id, lobby] : m_lobbies)
    if (lobby.secret == secret)
      for (const auto& member : lobby.members) members.push_back(member.first);
  return members;
}

std::vector<std::uint64_t> ChatVoiceCloud::CallParticipants(const std::string& secret) const {
  std::lock_guard lock(m_lock);
  // The lobby with the lowest id among those with this secret decides the answer, even when it has
  // no call; LobbyMembers instead gathers the members of every match.
  for (const auto& [id, lobby] : m_lobbies)
    if (lobby.secret == secret) {
      auto call = m_calls.find(id);
      return call == m_calls.end() ? std::vector<std::uint64_t>{} : call->second.participants;
    }
  return {};
}

std::optional<std::string> ChatVoiceCloud::UsernameOf(std::uint64_t userId) const {
  std::lock_guard lock(m_lock);
  auto found = m_usernames.find(userId);
  if (found == m_usernames.end()) return std::nullopt;
  return found->second;
}

// --- for the clients, under the lock ------------------------------------------------------------

void ChatVoiceCloud::Note(const std::string& request) { m_requests.push_back(request); }

// Silence is looked at first, so a failure queued for a silenced request is kept until the silence
// is lifted. With two failures queued, two calls return false and the third returns true.
bool ChatVoiceCloud::Take(const std::string& request, ClientResult& failure, bool& silent) {
  silent = m_silenced.count(request) != 0;
  if (silent) return false;
  auto found = m_failures.find(request);
  if (found == m_failures.end() || found->second.empty()) return true;
  failure = found->second.front();
  found->second.erase(found->second.begin());
  return false;
}

std::string ChatVoiceCloud::NewSecretText(const char* prefix) {
  std::array<std::uint8_t, 16> bytes{};
  Crypto::RandomBytes(bytes);
  // The counter is shared by the kinds of token, so the texts differ even without their random
  // part: the first full token and its refresh token begin with at.1. and rt.2., each followed by
  // 32 hex digits.
  return std::string(prefix) + std::to_string(m_nextSecret++) + "." + Crypto::HexLower(bytes);
}

TokenAnswer ChatVoiceCloud::IssueToken(std::uint64_t user, bool provisional) {
  TokenAnswer answer;
  answer.expiresIn = provisional ? m_provisionalLifetime : m_fullLifetime;
  answer.accessToken = NewSecretText(provisional ? "pat." : "at.");
  m_tokens[answer.accessToken] = {user, NowSeconds() + answer.expiresIn};
  if (!provisional) {
    answer.refreshToken = NewSecretText("rt.");
    m_refreshTokens[answer.refreshToken] = user;
  }
  answer.tokenType = AuthorizationTokenType::Bearer;
  answer.scopes = ChatVoiceClient::GetDefaultCommunicationScopes();
  return answer;
}

std::optional<std::uint64_t> ChatVoiceCloud::UserOfToken(const std::string& accessToken) const {
  auto found = m_tokens.find(accessToken);
  // Expiry includes the end itself: a token issued at second 1000 for 3600 seconds is accepted at
  // 4599 and refused at 4600.
  if (found == m_tokens.end() || found->second.expiresAtSeconds <= NowSeconds()) return std::nullopt;
  return found->second.user;
}

std::uint64_t ChatVoiceCloud::UserForSubject(const std::string& subject) {
  auto found = m_subjects.find(subject);
  if (found != m_subjects.end()) return found->second;
  const std::uint64_t user = m_nextUser++;
  m_subjects[subject] = user;
  m_usernames[user] = "provisional_" + std::to_string(m_subjects.size());
  return user;
}

void ChatVoiceCloud::Attach(const std::shared_ptr<ChatVoiceClient>& client) {
  std::lock_guard lock(m_lock);
  std::erase_if(m_clients, [](const std::weak_ptr<ChatVoiceClient>& c) { return c.expired(); });
  m_clients.push_back(client);
}

// Follows the order in which clients attached, not that of `users`, and returns each living device
// of a user who has several. A client whose user is still 0 is skipped. The shared pointers keep
// the clients alive while the caller works with them.
std::vector<std::shared_ptr<ChatVoiceClient>> ChatVoiceCloud::ClientsOf(const std::vector<std::uint64_t>& users) const {
  std::vector<std::shared_ptr<ChatVoiceClient>> found;
  for (const auto& weak : m_clients)
    if (auto client = weak.lock(); client && client->m_user != 0 &&
                                   std::find(users.begin(), users.end(), client->m_user) != users.end())
      found.push_back(std::move(client));
  return found;
}

}  // namespace Platform::ChatVoice
