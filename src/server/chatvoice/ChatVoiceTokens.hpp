#pragma once
// The chat-and-voice service's OAuth 2.0 tokens. Only a registered client gets them, and a code
// goes back only to an address registered for that client, bound to the client and to a PKCE
// S256 challenge. Each code exchange starts a grant whose refresh tokens take turns: a refresh
// token works once, within its lifetime, and one presented again ends the whole grant with
// every access token it gave, as a copy in the wrong hands would. A user's codes, grants and
// access tokens are few, the oldest giving way, codes are forgotten once they run out, and
// all of them go with the user's account.
// State is in memory, under its own lock.

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Server {

// An OAuth 2.0 error answer: the HTTP status and the RFC 6749 error code.
class OAuthError : public std::runtime_error {
 public:
  OAuthError(int status, std::string code, std::string description)
      : std::runtime_error(std::move(description)), m_status(status), m_code(std::move(code)) {}
  int Status() const noexcept { return m_status; }
  const std::string& Code() const noexcept { return m_code; }

 private:
  int m_status;
  std::string m_code;
};

class ChatVoiceTokens {
 public:
  struct TokenSet {
    std::string accessToken;
    std::string refreshToken;  // empty for a provisional token
    std::int64_t expiresIn = 0;
    std::string scope;
  };
  // Each client's registered redirect addresses, by client id.
  using Clients = std::map<std::string, std::vector<std::string>>;

  static constexpr std::size_t kMaxTokensPerUser = 16, kMaxCodesPerUser = 4, kMaxGrantsPerUser = 8;

  explicit ChatVoiceTokens(Clients clients) : m_clients(std::move(clients)) {}

  void SetLifetimes(std::int64_t provisionalSeconds, std::int64_t fullSeconds, std::int64_t refreshSeconds);
  void SetCodeLifetime(std::int64_t seconds);
  // How many codes wait to be exchanged, for tests.
  std::size_t PendingCodes() const;

  // Every failure below is an OAuthError.
  TokenSet IssueProvisional(std::uint64_t user, const std::string& clientId);
  std::string Authorize(std::uint64_t user, const std::string& clientId, const std::string& challenge,
                        const std::string& method, const std::string& redirectUri, const std::string& scope);
  TokenSet ExchangeCode(const std::string& code, const std::string& verifier, const std::string& redirectUri,
                        const std::string& clientId);
  TokenSet Refresh(const std::string& refreshToken, const std::string& clientId);

  // The user an unexpired access token speaks for.
  std::optional<std::uint64_t> UserOf(const std::string& accessToken) const;
  // Ends every code, grant and token of the user.
  void Revoke(std::uint64_t user);

 private:
  struct Token {
    std::uint64_t user = 0;
    std::int64_t expiresAt = 0;
    std::string grant;  // empty: provisional
  };
  struct PendingCode {
    std::multimap<std::int64_t, std::string>::iterator expiry;  // its entry in m_codesByExpiry
    std::uint64_t user = 0;
    std::string clientId;
    std::string challenge;
    std::string redirectUri;
    std::string scope;
    std::int64_t expiresAt = 0;
  };
  struct Grant {
    std::uint64_t user = 0;
    std::string clientId;
    std::string scope;
    std::string refreshToken;  // the one that works next
    std::int64_t refreshExpiresAt = 0;
  };
  // What one user holds, oldest first.
  struct Holdings {
    std::deque<std::string> tokens;
    std::deque<std::string> codes;
    std::deque<std::string> grants;
  };

  void RequireClient(const std::string& clientId) const;
  TokenSet IssueLocked(std::uint64_t user, const std::string& grant, const std::string& scope);
  std::string StartGrantLocked(std::uint64_t user, const std::string& clientId, const std::string& scope);
  void EndGrantLocked(const std::string& key);
  // Forgets what ran out, but for the grant being issued for.
  void PruneLocked(Holdings& holdings, std::int64_t now, const std::string& keep = {});
  // Forgets every code that ran out, whoever asked for it.
  void ExpireCodesLocked(std::int64_t now);
  void ForgetCodeLocked(const std::string& code);

  const Clients m_clients;
  mutable std::mutex m_mutex;
  std::int64_t m_provisionalLifetime = 3600;
  std::int64_t m_fullLifetime = 7 * 24 * 3600;
  std::int64_t m_refreshLifetime = 30 * 24 * 3600;
  std::int64_t m_codeLifetime = 120;
  std::map<std::string, Token> m_tokens;
  std::map<std::string, PendingCode> m_codes;
  std::multimap<std::int64_t, std::string> m_codesByExpiry;
  std::map<std::string, Grant> m_grants;  // by the key that opens each of its refresh tokens
  std::map<std::uint64_t, Holdings> m_holdings;
};

}  // namespace Server
