/*
 * Holds the player's current flags and the session used to fetch them. Initialisation may first
 * show flags from the memory store, then fetches; every fetch goes through SessionAsync for a
 * session and TakeFlags to replace the list and tell the observers. One mutex guards the flags,
 * the session and the initialised mark, and it is not held across an await.
 */
#include "platform/backend/metagame/LiveOpsSystem.hpp"

#include <stdexcept>

#include "platform/backend/metagame/MemoryStore.hpp"

namespace Platform::MetaGame {

using nlohmann::json;

namespace {

constexpr const char* kFlagsCacheKey = "liveops.flags";

}  // namespace

LiveOpsSystem::LiveOpsSystem(std::shared_ptr<ILogger> logger, std::shared_ptr<LiveOps::ILiveOpsClient> client,
                             LiveOpsAuthoriser authoriser, bool cacheEnabled)
    : m_logger(std::move(logger)),
      m_client(std::move(client)),
      m_authoriser(std::move(authoriser)),
      m_cacheEnabled(cacheEnabled) {
  if (!m_client) throw std::invalid_argument("client");
  if (!m_authoriser) throw std::invalid_argument("authoriser");
}

bool LiveOpsSystem::IsInitialised() const {
  std::lock_guard lock(m_mutex);
  return m_initialised;
}

std::shared_ptr<LiveOps::LiveOpsSession> LiveOpsSystem::Session() const {
  std::lock_guard lock(m_mutex);
  return m_session;
}

std::vector<LiveOps::Flag> LiveOpsSystem::Flags() const {
  std::lock_guard lock(m_mutex);
  return m_flags;
}

Tasks::Task<std::shared_ptr<LiveOps::LiveOpsSession>> LiveOpsSystem::SessionAsync() {
  auto self = shared_from_this();
  // An unexpired session is reused; otherwise the authoriser is asked and its result replaces the
  // held one.
  if (auto held = Session(); held && !held->IsExpired()) co_return held;
  auto session = co_await m_authoriser(m_client);
  if (!session) throw std::runtime_error("The authoriser gave no live-operations session.");
  std::lock_guard lock(m_mutex);
  m_session = session;
  co_return session;
}

Tasks::Task<void> LiveOpsSystem::InitialiseAsync(Tasks::CancellationToken token) {
  auto self = shared_from_this();
  if (m_cacheEnabled) {
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // array and so counts as no cached flags.
    json cached = json::parse(MemoryStore::Shared().Get(kFlagsCacheKey).value_or("[]"), nullptr, false);
    std::vector<LiveOps::Flag> flags;
    if (cached.is_array())
      for (const auto& flag : cached)
        if (flag.is_object()) flags.push_back(flag.get<LiveOps::Flag>());
    // An empty cache is not announced, so observers are not told of an empty list before the fetch
    // answers.
    if (!flags.empty()) TakeFlags(std::move(flags));
  }
  // If the fetch throws, the system stays uninitialised even though cached flags may already be
  // showing.
  co_await GetFlagsAsync({}, {}, token);
  std::lock_guard lock(m_mutex);
  m_initialised = true;
}

Tasks::Task<void> LiveOpsSystem::RefreshAsync(Tasks::CancellationToken token) {
  auto self = shared_from_this();
  co_await GetFlagsAsync({}, {}, token);
}

Tasks::Task<LiveOps::FlagList> LiveOpsSystem::GetFlagsAsync(std::vector<std::string> names,
                                                            std::vector<std::string> labels,
                                                            Tasks::CancellationToken token) {
  auto self = shared_from_this();
  auto session = co_await SessionAsync();
  auto answer = co_await m_client->GetFlagsAsync(session, std::move(names), std::move(labels), token);
  // The whole list is replaced, not merged: after a fetch by name, Flags holds just that answer.
  TakeFlags(answer.flags);
  co_return answer;
}

void LiveOpsSystem::StoreFlagsInCache() const {
  if (!m_cacheEnabled) return;
  json flags = json::array();
  for (const auto& flag : Flags()) flags.push_back(flag);
  MemoryStore::Shared().Set(kFlagsCacheKey, flags.dump());
}

void LiveOpsSystem::TakeFlags(std::vector<LiveOps::Flag> flags) {
  {
    std::lock_guard lock(m_mutex);
    m_flags = std::move(flags);
  }
  // Called after the lock is released, because an observer that calls Flags takes the same
  // non-recursive mutex and would otherwise deadlock.
  m_observers.Notify(*this);
}

}  // namespace Platform::MetaGame
