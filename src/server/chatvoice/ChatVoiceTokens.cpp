/*
 * Issues, checks and ends the access tokens, authorisation codes and refresh grants of users, all
 * held in memory under m_mutex. Control runs from Authorize, which stores a code with its
 * challenge, to ExchangeCode, which spends it and starts a grant, to Refresh, which replaces that
 * grant's refresh token; IssueProvisional skips these steps and starts no grant. Methods ending in
 * Locked need the caller to hold m_mutex, which is not recursive, so they must not call the public
 * methods that take it. Holdings lists by user what the main maps store by key, so a change to one
 * usually needs the matching change in the other.
 */
#include "server/chatvoice/ChatVoiceTokens.hpp"

#include <algorithm>
#include <sstream>

#include "platform/net/Base64.hpp"
#include "server/store/Crypto.hpp"

namespace Server {

namespace {

// Provisional tokens get this set too, without passing through GrantedScopes, so its words have to
// stay among the known ones.
constexpr const char* kDefaultScopes = "openid sdk.social_layer";
constexpr const char* kKnownScopes[] = {"openid", "sdk.social_layer"};

// RFC 7636: BASE64URL(SHA256(ASCII(code_verifier))), without padding.
std::string ChallengeOf(const std::string& verifier) { return Platform::Net::Base64UrlEncode(Sha256(verifier)); }

// A verifier is 43 to 128 characters of [A-Za-z0-9-._~].
bool ValidVerifier(const std::string& verifier) {
  if (verifier.size() < 43 || verifier.size() > 128) return false;
  // The cast matters because std::isalnum is undefined for a negative char, which a byte above 127
  // can be.
  return std::all_of(verifier.begin(), verifier.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' || c == '~';
  });
}

// The scopes asked for, each once, if the service has every one of them; none asked: the
// default set.
std::string GrantedScopes(const std::string& requested) {
  std::istringstream words(requested);
  std::vector<std::string> granted;
  for (std::string word; words >> word;) {
    if (std::none_of(std::begin(kKnownScopes), std::end(kKnownScopes), [&](const char* known) { return word == known; }))
      throw OAuthError(400, "invalid_scope", "unknown scope " + word.substr(0, 64));
    // Order of first mention is kept: "sdk.social_layer openid openid" gives "sdk.social_layer
    // openid".
    if (std::find(granted.begin(), granted.end(), word) == granted.end()) granted.push_back(word);
  }
  if (granted.empty()) return kDefaultScopes;
  std::string text;
  for (const auto& word : granted) text += (text.empty() ? "" : " ") + word;
  return text;
}

// Removes the oldest names together with their map entries, so that nothing stays usable after it
// has dropped off the list. With a limit of 16 and 17 names, just the first one goes.
template <typename Map>
void Trim(std::deque<std::string>& oldestFirst, std::size_t most, Map& entries) {
  while (oldestFirst.size() > most) {
    entries.erase(oldestFirst.front());
    oldestFirst.pop_front();
  }
}

}  // namespace

// New lifetimes count from the next issue on; what is already issued keeps the expiry time stored
// with it.
void ChatVoiceTokens::SetLifetimes(std::int64_t provisionalSeconds, std::int64_t fullSeconds, std::int64_t refreshSeconds) {
  std::lock_guard lock(m_mutex);
  m_provisionalLifetime = provisionalSeconds;
  m_fullLifetime = fullSeconds;
  m_refreshLifetime = refreshSeconds;
}

void ChatVoiceTokens::SetCodeLifetime(std::int64_t seconds) {
  std::lock_guard lock(m_mutex);
  m_codeLifetime = seconds;
}

std::size_t ChatVoiceTokens::PendingCodes() const {
  std::lock_guard lock(m_mutex);
  return m_codes.size();
}

// Needs no lock, as m_clients is const after construction.
void ChatVoiceTokens::RequireClient(const std::string& clientId) const {
  if (!m_clients.contains(clientId)) throw OAuthError(401, "invalid_client", "the client is not registered");
}

// Run before a new entry is added, so that the per-user limits are not used up by dead ones. An
// entry whose expiry equals now has already run out.
void ChatVoiceTokens::PruneLocked(Holdings& holdings, std::int64_t now, const std::string& keep) {
  std::erase_if(holdings.tokens, [&](const std::string& token) {
    auto found = m_tokens.find(token);
    if (found == m_tokens.end()) return true;
    if (found->second.expiresAt > now) return false;
    m_tokens.erase(found);
    return true;
  });
  // A code that was exchanged or expired elsewhere leaves its name behind in this list; a name
  // without an entry in m_codes is simply dropped here.
  std::erase_if(holdings.codes, [&](const std::string& code) {
    auto found = m_codes.find(code);
    if (found == m_codes.end()) return true;
    if (found->second.expiresAt > now) return false;
    ForgetCodeLocked(code);
    return true;
  });
  // The keys are copied out first because EndGrantLocked erases from holdings.grants, which would
  // invalidate the loop over it.
  std::vector<std::string> ended;
  for (const auto& key : holdings.grants)
    if (auto found = m_grants.find(key); key != keep && (found == m_grants.end() || found->second.refreshExpiresAt <= now))
      ended.push_back(key);
  for (const auto& key : ended) EndGrantLocked(key);
}

// The multimap is ordered by expiry, so the loop can stop at the first code still alive. It makes
// progress only while each entry here has its match in m_codes, since ForgetCodeLocked does
// nothing for an unknown code.
void ChatVoiceTokens::ExpireCodesLocked(std::int64_t now) {
  while (!m_codesByExpiry.empty() && m_codesByExpiry.begin()->first <= now) ForgetCodeLocked(m_codesByExpiry.begin()->second);
}

void ChatVoiceTokens::ForgetCodeLocked(const std::string& code) {
  // The lookup has to come first: code may refer to the string inside the expiry entry erased
  // below, so only the iterator is used after that.
  auto found = m_codes.find(code);
  if (found == m_codes.end()) return;
  m_codesByExpiry.erase(found->second.expiry);
  m_codes.erase(found);
}

ChatVoiceTokens::TokenSet ChatVoiceTokens::IssueLocked(std::uint64_t user, const std::string& grant, const std::string& scope) {
  const std::int64_t now = NowSeconds();
  TokenSet set;
  // An empty grant marks a provisional token. It matches no key in m_grants, so the set also ends
  // up without a refresh token.
  set.expiresIn = grant.empty() ? m_provisionalLifetime : m_fullLifetime;
  set.accessToken = RandomHex(32);
  set.scope = scope;
  m_tokens[set.accessToken] = {user, now + set.expiresIn, grant};
  Holdings& holdings = m_holdings[user];
  // The grant is passed as the one to keep, because its old refresh expiry may pass between the
  // caller's check and this point, and it is about to be renewed.
  PruneLocked(holdings, now, grant);
  holdings.tokens.push_back(set.accessToken);
  Trim(holdings.tokens, kMaxTokensPerUser, m_tokens);
  if (auto found = m_grants.find(grant); found != m_grants.end()) {
    // The key before the dot finds the grant; the rest is the secret only its holder knows.
    set.refreshToken = grant + "." + RandomHex(32);
    // Storing the new token over the old one is what makes the previous refresh token stop
    // working.
    found->second.refreshToken = set.refreshToken;
    found->second.refreshExpiresAt = now + m_refreshLifetime;
  }
  return set;
}

std::string ChatVoiceTokens::StartGrantLocked(std::uint64_t user, const std::string& clientId, const std::string& scope) {
  std::string key;
  do key = RandomHex(12);
  while (m_grants.contains(key));
  // The refresh token starts out empty and is filled in by IssueLocked, which the caller runs next
  // under the same lock.
  m_grants[key] = {user, clientId, scope, {}, NowSeconds() + m_refreshLifetime};
  Holdings& holdings = m_holdings[user];
  holdings.grants.push_back(key);
  while (holdings.grants.size() > kMaxGrantsPerUser) EndGrantLocked(holdings.grants.front());
  return key;
}

void ChatVoiceTokens::EndGrantLocked(const std::string& key) {
  auto grant = m_grants.find(key);
  // The owner is read before the entry is erased, as it is the way from a key to the holdings that
  // list it.
  const std::uint64_t user = grant == m_grants.end() ? 0 : grant->second.user;
  if (grant != m_grants.end()) m_grants.erase(grant);
  auto holdings = m_holdings.find(user);
  if (holdings == m_holdings.end()) return;
  std::erase(holdings->second.grants, key);
  std::erase_if(holdings->second.tokens, [&](const std::string& token) {
    auto found = m_tokens.find(token);
    if (found == m_tokens.end() || found->second.grant != key) return false;
    m_tokens.erase(found);
    return true;
  });
}

ChatVoiceTokens::TokenSet ChatVoiceTokens::IssueProvisional(std::uint64_t user, const std::string& clientId) {
  RequireClient(clientId);
  std::lock_guard lock(m_mutex);
  return IssueLocked(user, {}, kDefaultScopes);
}

std::string ChatVoiceTokens::Authorize(std::uint64_t user, const std::string& clientId, const std::string& challenge,
                                       const std::string& method, const std::string& redirectUri, const std::string& scope) {
  // Only the hashed challenge: a plain one is the verifier itself, readable on the way.
  if (method != "S256") throw OAuthError(400, "invalid_request", "code_challenge_method must be S256");
  // A SHA-256 hash is 32 bytes, or 256 bits; at 6 bits a character that takes 43 characters
  // without padding. Only the length is checked here, and a challenge that is no real hash just
  // fails at the exchange.
  if (challenge.size() != 43) throw OAuthError(400, "invalid_request", "code_challenge is required");
  RequireClient(clientId);
  const auto& redirects = m_clients.at(clientId);
  if (std::find(redirects.begin(), redirects.end(), redirectUri) == redirects.end())
    throw OAuthError(400, "invalid_request", "redirect_uri is not registered for the client");
  const std::string granted = GrantedScopes(scope);
  std::lock_guard lock(m_mutex);
  const std::int64_t now = NowSeconds();
  ExpireCodesLocked(now);
  std::string code = RandomHex(24);
  // The code keeps the iterator of its expiry entry, because codes made in the same second share a
  // key: at 1000 with a lifetime of 120, both are filed under 1120, and only the iterator tells
  // them apart.
  m_codes[code] = {m_codesByExpiry.emplace(now + m_codeLifetime, code), user, clientId, challenge, redirectUri, granted,
                   now + m_codeLifetime};
  Holdings& holdings = m_holdings[user];
  PruneLocked(holdings, now);
  holdings.codes.push_back(code);
  while (holdings.codes.size() > kMaxCodesPerUser) {
    ForgetCodeLocked(holdings.codes.front());
    holdings.codes.pop_front();
  }
  return code;
}

ChatVoiceTokens::TokenSet ChatVoiceTokens::ExchangeCode(const std::string& code, const std::string& verifier,
                                                        const std::string& redirectUri, const std::string& clientId) {
  // Checked before the code is looked up, so a malformed verifier does not spend it.
  if (!ValidVerifier(verifier)) throw OAuthError(400, "invalid_request", "code_verifier is malformed");
  const std::string challenge = ChallengeOf(verifier);
  std::lock_guard lock(m_mutex);
  ExpireCodesLocked(NowSeconds());
  auto found = m_codes.find(code);
  // The expiry is tested again since the clock is read a second time and may have moved on.
  if (found == m_codes.end() || found->second.expiresAt <= NowSeconds())
    throw OAuthError(400, "invalid_grant", "the code is unknown or used");
  // A code is used once, whoever presents it: a wrong try spends it too.
  PendingCode pending = found->second;
  // Erases the entry found points to, hence the copy used from here on.
  ForgetCodeLocked(code);
  if (pending.clientId != clientId) throw OAuthError(400, "invalid_grant", "the code was issued to another client");
  if (pending.redirectUri != redirectUri) throw OAuthError(400, "invalid_grant", "redirect_uri does not match");
  if (!ConstantTimeEquals(pending.challenge, challenge)) throw OAuthError(400, "invalid_grant", "code_verifier does not match");
  // The grant is started while the arguments are evaluated, so it exists by the time IssueLocked
  // looks for it to attach the refresh token.
  return IssueLocked(pending.user, StartGrantLocked(pending.user, clientId, pending.scope), pending.scope);
}

ChatVoiceTokens::TokenSet ChatVoiceTokens::Refresh(const std::string& refreshToken, const std::string& clientId) {
  std::lock_guard lock(m_mutex);
  // Without a dot, find gives npos and the whole text is taken as the key.
  auto grant = m_grants.find(refreshToken.substr(0, refreshToken.find('.')));
  if (grant == m_grants.end()) throw OAuthError(400, "invalid_grant", "the refresh token is unknown or used");
  // Copied because EndGrantLocked erases the map entry that owns this string.
  const std::string key = grant->first;
  if (grant->second.refreshExpiresAt <= NowSeconds()) {
    EndGrantLocked(key);
    throw OAuthError(400, "invalid_grant", "the refresh token has expired");
  }
  if (!ConstantTimeEquals(grant->second.refreshToken, refreshToken)) {
    // A refresh token used before is in two hands now: nothing of its grant is trusted.
    EndGrantLocked(key);
    throw OAuthError(400, "invalid_grant", "the refresh token is unknown or used");
  }
  // Comes after the token check and ends nothing: a mismatch here leaves the grant and its current
  // refresh token as they were.
  if (grant->second.clientId != clientId) throw OAuthError(400, "invalid_grant", "the refresh token was issued to another client");
  return IssueLocked(grant->second.user, key, grant->second.scope);
}

std::optional<std::uint64_t> ChatVoiceTokens::UserOf(const std::string& accessToken) const {
  std::lock_guard lock(m_mutex);
  auto token = m_tokens.find(accessToken);
  // Expired tokens stay in the map until their user's holdings are next pruned, so being found is
  // not enough.
  if (token == m_tokens.end() || token->second.expiresAt <= NowSeconds()) return std::nullopt;
  return token->second.user;
}

void ChatVoiceTokens::Revoke(std::uint64_t user) {
  std::lock_guard lock(m_mutex);
  auto holdings = m_holdings.find(user);
  if (holdings == m_holdings.end()) return;
  for (const auto& token : holdings->second.tokens) m_tokens.erase(token);
  for (const auto& code : holdings->second.codes) ForgetCodeLocked(code);
  // Grants are erased directly, as EndGrantLocked would alter the list being walked; their access
  // tokens went with the first loop.
  for (const auto& key : holdings->second.grants) m_grants.erase(key);
  m_holdings.erase(holdings);
}

}  // namespace Server
