/*
 * Holds one session and the last account read, and makes the back-end calls with them.
 * GetAccountAsync and RpcAsync first obtain a session from SessionAsync, then call the client;
 * initialising and refreshing are both an account read. The mutex guards the session and account
 * and is not held across an await.
 */
#include "platform/backend/metagame/BackendSystem.hpp"

#include <stdexcept>

namespace Platform::MetaGame {

using nlohmann::json;

BackendSystem::BackendSystem(std::shared_ptr<ILogger> logger, std::shared_ptr<Backend::IClient> client,
                             BackendAuthoriser authoriser)
    : m_logger(std::move(logger)), m_client(std::move(client)), m_authoriser(std::move(authoriser)) {
  if (!m_client) throw std::invalid_argument("client");
  if (!m_authoriser) throw std::invalid_argument("authoriser");
}

bool BackendSystem::IsInitialised() const {
  std::lock_guard lock(m_mutex);
  // An account once read is never cleared, so a later failed refresh leaves this true.
  return m_account.has_value();
}

std::shared_ptr<Backend::ISession> BackendSystem::Session() const {
  std::lock_guard lock(m_mutex);
  return m_session;
}

std::optional<Backend::ApiAccount> BackendSystem::Account() const {
  std::lock_guard lock(m_mutex);
  return m_account;
}

Tasks::Task<void> BackendSystem::InitialiseAsync(Tasks::CancellationToken token) {
  auto self = shared_from_this();
  co_await GetAccountAsync(token);
}

Tasks::Task<void> BackendSystem::RefreshAsync(Tasks::CancellationToken token) {
  auto self = shared_from_this();
  co_await GetAccountAsync(token);
}

Tasks::Task<std::shared_ptr<Backend::ISession>> BackendSystem::SessionAsync() {
  auto self = shared_from_this();
  if (auto held = Session(); held && !held->IsExpired()) co_return held;
  auto session = co_await m_authoriser(m_client);
  if (!session) throw std::runtime_error("The authoriser gave no game back-end session.");
  // Locked only after the await, since the coroutine may resume on another thread and a std::mutex
  // must be unlocked by the thread that locked it.
  std::lock_guard lock(m_mutex);
  m_session = session;
  co_return session;
}

Tasks::Task<Backend::ApiAccount> BackendSystem::GetAccountAsync(Tasks::CancellationToken token) {
  auto self = shared_from_this();
  auto session = co_await SessionAsync();
  auto account = co_await m_client->GetAccountAsync(session, nullptr, token);
  {
    std::lock_guard lock(m_mutex);
    m_account = account;
  }
  // Notified after the lock is released: a handler may call Account or Session, which take the
  // same non-recursive mutex.
  m_observers.Notify(*this);
  co_return account;
}

Tasks::Task<json> BackendSystem::RpcAsync(std::string id, json payload, Tasks::CancellationToken token) {
  auto self = shared_from_this();
  auto session = co_await SessionAsync();
  auto answer = co_await m_client->RpcAsync(session, id, payload.dump(), nullptr, token);
  if (answer.payload.empty()) co_return json::object();
  // The false argument makes bad JSON come back as a discarded value instead of a parse exception,
  // so the error can name the procedure.
  json parsed = json::parse(answer.payload, nullptr, false);
  if (parsed.is_discarded()) throw std::runtime_error("The answer to " + id + " is no JSON.");
  // Only null is replaced; an array or number passes through, so callers must check the type.
  co_return parsed.is_null() ? json::object() : parsed;
}

}  // namespace Platform::MetaGame
