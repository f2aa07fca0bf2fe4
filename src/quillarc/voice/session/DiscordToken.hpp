#pragma once
// A token of the chat-and-voice service, the session that carries it and the provider's
// holder of the current session. A provisional token is what the service gives for the game's
// identity token; a full token (with a refresh token) comes from linking the player's own
// account, so a session whose token is not provisional is a linked one.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/vendors/chatvoice/ChatVoiceClient.hpp"
#include "quillarc/auth/Session.hpp"
#include "quillarc/framework/listeners/Observable.hpp"

namespace Quillarc::Providers::Discord {

struct DiscordToken {
  using TimePoint = std::chrono::system_clock::time_point;

  bool IsProvisional = true;
  std::string Token;
  std::optional<std::string> RefreshToken;
  TimePoint ExpirationTime{};

  bool HasExpired(TimePoint now = std::chrono::system_clock::now()) const { return now >= ExpirationTime; }
  bool IsValid(TimePoint now = std::chrono::system_clock::now()) const {
    return !Token.empty() && !HasExpired(now) && (IsProvisional || (RefreshToken && !RefreshToken->empty()));
  }

  // The stored record: compact JSON, "ExpirationTime" in ISO 8601 UTC. None when unreadable.
  std::string ToJson() const;
  static std::optional<DiscordToken> FromJson(const std::string& json);
};

class DiscordSession final : public Framework::Services::Authentication::Session {
 public:
  DiscordSession(std::string canonicalId, std::string userId, std::string authToken,
                 std::shared_ptr<Platform::ChatVoice::ChatVoiceClient> client, std::shared_ptr<const DiscordToken> token)
      : Session(std::move(canonicalId), std::move(userId), std::move(authToken)),
        m_client(std::move(client)),
        m_token(std::move(token)) {}

  const std::shared_ptr<Platform::ChatVoice::ChatVoiceClient>& Client() const noexcept { return m_client; }
  const std::shared_ptr<const DiscordToken>& Token() const noexcept { return m_token; }
  bool HasExpired() const { return !m_token || m_token->HasExpired(); }
  bool IsValid() const { return m_token && m_token->IsValid(); }

 private:
  std::shared_ptr<Platform::ChatVoice::ChatVoiceClient> m_client;
  std::shared_ptr<const DiscordToken> m_token;
};

using DiscordSessionPtr = std::shared_ptr<const DiscordSession>;

class DiscordSessionManager {
 public:
  Framework::IReadOnlyObservable<DiscordSessionPtr>& Session() noexcept { return m_session; }
  DiscordSessionPtr Current() const { return m_session.Value(); }
  void SetSession(DiscordSessionPtr session) { m_session.SetValue(std::move(session)); }

 private:
  Framework::Observable<DiscordSessionPtr> m_session;
};

}  // namespace Quillarc::Providers::Discord
