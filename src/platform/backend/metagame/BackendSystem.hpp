#pragma once
// The base system of the game back-end: the session the other systems call with, the
// signed-in player's account, and the remote procedures every meta-game feature runs on.
// The session comes from the authoriser at start and again whenever the one held has
// expired; its owner may update its tokens in place, and this system keeps the object.

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/backend/IClient.hpp"
#include "platform/backend/metagame/Authorisers.hpp"
#include "platform/backend/metagame/ILogger.hpp"
#include "platform/backend/metagame/ISystem.hpp"
#include "platform/backend/metagame/Observers.hpp"

namespace Platform::MetaGame {

class BackendSystem final : public ISystem, public std::enable_shared_from_this<BackendSystem> {
 public:
  BackendSystem(std::shared_ptr<ILogger> logger, std::shared_ptr<Backend::IClient> client,
                BackendAuthoriser authoriser);

  std::string Name() const override { return "BackendSystem"; }
  bool IsInitialised() const override;
  Tasks::Task<void> InitialiseAsync(Tasks::CancellationToken token) override;
  Tasks::Task<void> RefreshAsync(Tasks::CancellationToken token) override;

  const std::shared_ptr<Backend::IClient>& Client() const noexcept { return m_client; }
  // The session held, or none before the first authorisation.
  std::shared_ptr<Backend::ISession> Session() const;
  // The account as last read, or none before it was.
  std::optional<Backend::ApiAccount> Account() const;
  const std::shared_ptr<ILogger>& Logger() const noexcept { return m_logger; }

  // The held session while it is unexpired, else a new one from the authoriser.
  Tasks::Task<std::shared_ptr<Backend::ISession>> SessionAsync();
  Tasks::Task<Backend::ApiAccount> GetAccountAsync(Tasks::CancellationToken token = {});
  // A remote procedure with a JSON payload; an empty or null answer reads as an empty object.
  Tasks::Task<nlohmann::json> RpcAsync(std::string id, nlohmann::json payload, Tasks::CancellationToken token = {});

  // Called after every new read of the account.
  Subscription Observe(std::function<void(BackendSystem&)> handler) { return m_observers.Observe(std::move(handler)); }

 private:
  std::shared_ptr<ILogger> m_logger;
  std::shared_ptr<Backend::IClient> m_client;
  BackendAuthoriser m_authoriser;
  mutable std::mutex m_mutex;
  std::shared_ptr<Backend::ISession> m_session;
  std::optional<Backend::ApiAccount> m_account;
  Observers<BackendSystem> m_observers;
};

}  // namespace Platform::MetaGame
