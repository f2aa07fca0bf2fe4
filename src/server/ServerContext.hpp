#pragma once
// What every part of the embedded back-end shares: settings, the store, the install secret,
// sessions, the procedure table and the socket hub. Made once by BackendServer.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/store/Database.hpp"
#include "server/store/InstallSecret.hpp"
#include "server/procedures/ProcedureTable.hpp"
#include "server/http/RealtimeHub.hpp"
#include "server/ServerOptions.hpp"
#include "server/accounts/SessionTokens.hpp"

namespace Server {

struct Notification {
  std::string subject;
  nlohmann::json content = nlohmann::json::object();
  int code = 0;
  std::string senderId{};  // empty: the system
  bool persistent = false;
};

class ServerContext {
 public:
  explicit ServerContext(ServerOptions options);

  const ServerOptions& Options() const noexcept { return m_options; }
  Database& Db() noexcept { return m_db; }
  const InstallSecret& Secret() const noexcept { return m_secret; }
  SessionTokens& Sessions() noexcept { return m_sessions; }
  ProcedureTable& Procedures() noexcept { return m_procedures; }
  RealtimeHub& Realtime() noexcept { return m_realtime; }
  // The catalogue <configDir>/<name>.json as read at start; an empty object when there is none.
  const nlohmann::json& Config(const std::string& name) const;

  // Runs a procedure as the session's user; throws ApiError (5 "RPC function not found" for
  // an unknown id).
  std::string CallProcedure(const SessionClaims& session, const std::string& id, const std::string& payload,
                            const std::string& socketSessionId = {});

  // What keeps state for an identity outside the store (the chat-and-voice service) hears when
  // it goes: the identity deleted, or the game account made for it (by the account's custom
  // id). Listeners are added while the server is built, before it serves.
  void OnAccountGone(std::function<void(const std::string& accountId)> listener) {
    m_accountGone.push_back(std::move(listener));
  }
  void AccountGone(const std::string& accountId) const {
    for (const auto& listener : m_accountGone) listener(accountId);
  }

  // Stores a persistent notification and pushes it to the user's open sockets.
  void Notify(const std::string& userId, const Notification& notification);

  // Where clients reach this back-end (its short links point here): the setting, else the
  // address it was bound to, else the host with the game's default port.
  std::string PublicBaseUrl() const;
  void SetPublicBaseUrl(std::string url);

  // The verified claims of an ID token this back-end's identity service issued; none for any
  // other token, an expired one, or one of a deleted or disabled identity.
  std::optional<nlohmann::json> VerifyIdToken(const std::string& idToken) const;

  // A card draw in [0, bound): repeatable with the options' seed, else secure.
  std::uint32_t DrawBelow(std::uint32_t bound);
  // With the options' seed, the draws of one request: the n-th request of a kind draws alike
  // for every caller, whichever request the server answers first. None without a seed.
  std::optional<std::mt19937_64> RequestDraws(std::string_view kind, const std::string& userId);

 private:
  ServerOptions m_options;
  std::mutex m_drawLock;
  std::mt19937_64 m_draws;
  std::map<std::string, std::uint32_t> m_requestDraws;
  Database m_db;
  InstallSecret m_secret;
  SessionTokens m_sessions;
  ProcedureTable m_procedures;
  RealtimeHub m_realtime;
  std::map<std::string, nlohmann::json> m_configs;
  std::vector<std::function<void(const std::string&)>> m_accountGone;
  mutable std::mutex m_baseMutex;
  std::string m_publicBaseUrl;
};

}  // namespace Server
