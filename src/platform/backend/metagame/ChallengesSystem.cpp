/*
 * Each call builds a JSON request, awaits one RPC and converts the answer to challenge records.
 * Just the templates are kept: InitialiseAsync and RefreshAsync both go through GetTemplatesAsync,
 * which replaces the stored map under m_mutex, while challenges go straight to the caller. The
 * free ListChallengesAsync shares the request and answer helpers with the member of the same name,
 * but parses the payload text itself.
 */
#include "platform/backend/metagame/ChallengesSystem.hpp"

#include <stdexcept>

#include "platform/backend/metagame/JsonMaps.hpp"
#include "platform/backend/metagame/RpcIds.hpp"
#include "platform/net/JsonRead.hpp"

namespace Platform::MetaGame {

using nlohmann::json;

namespace {

json ListRequest(const std::vector<std::string>& categories, bool withScores) {
  return json{{"categories", categories}, {"with_scores", withScores}};
}

// A missing list becomes an empty vector, so callers cannot tell it from a player without
// challenges.
std::vector<Challenge> ChallengesFrom(const json& answer) {
  return Json::OptionalList<Challenge>(answer, "challenges").value_or(std::vector<Challenge>{});
}

}  // namespace

Tasks::Task<std::vector<Challenge>> ListChallengesAsync(std::shared_ptr<Backend::IClient> client,
                                                        std::shared_ptr<Backend::ISession> session,
                                                        std::vector<std::string> categories, bool withScores,
                                                        Tasks::CancellationToken token) {
  // This is a coroutine body, so the exception goes to the task's promise, not straight out of the
  // call expression.
  if (!client || !session) throw std::invalid_argument("A challenge list needs a client and a session.");
  std::string request = ListRequest(categories, withScores).dump();
  auto answer = co_await client->RpcAsync(session, RpcIds::kChallengeList, request, nullptr, token);
  // An empty payload is read as {} and ends as an empty list. The final false makes parse return a
  // discarded value for malformed text instead of throwing, which is why the next line has to test
  // for it.
  json parsed = json::parse(answer.payload.empty() ? "{}" : answer.payload, nullptr, false);
  if (parsed.is_discarded()) throw std::runtime_error("The challenge list is no JSON.");
  co_return ChallengesFrom(parsed);
}

ChallengesSystem::ChallengesSystem(std::shared_ptr<ILogger> logger, std::shared_ptr<BackendSystem> backend)
    : m_logger(std::move(logger)), m_backend(std::move(backend)) {
  // Tests the member, not the parameter: the parameter was moved from in the initialiser list and
  // is null by now.
  if (!m_backend) throw std::invalid_argument("backend");
}

bool ChallengesSystem::IsInitialised() const {
  std::lock_guard lock(m_mutex);
  return m_initialised;
}

// Returns a copy made under the lock, so a refresh on another thread cannot change the map while
// the caller walks it.
std::map<std::string, ChallengeTemplate> ChallengesSystem::Templates() const {
  std::lock_guard lock(m_mutex);
  return m_templates;
}

Tasks::Task<void> ChallengesSystem::InitialiseAsync(Tasks::CancellationToken token) {
  // Held in the coroutine frame, this keeps the system alive across the await even if the caller
  // drops its last reference. The object must therefore be owned by a shared_ptr; otherwise
  // shared_from_this throws std::bad_weak_ptr.
  auto self = shared_from_this();
  co_await GetTemplatesAsync(token);
  // Reached after the templates were read and stored; if that throws, the flag keeps its old
  // value. RefreshAsync never touches the flag.
  std::lock_guard lock(m_mutex);
  m_initialised = true;
}

Tasks::Task<void> ChallengesSystem::RefreshAsync(Tasks::CancellationToken token) {
  auto self = shared_from_this();
  co_await GetTemplatesAsync(token);
}

Tasks::Task<std::map<std::string, ChallengeTemplate>> ChallengesSystem::GetTemplatesAsync(
    Tasks::CancellationToken token) {
  auto self = shared_from_this();
  json request = json::object();
  auto answer = co_await m_backend->RpcAsync(RpcIds::kChallengesGetTemplates, request, token);
  auto templates = Json::ObjectMap<ChallengeTemplate>(answer, "templates");
  // Locked after the await: a std::mutex must be unlocked by the thread that locked it, and a
  // coroutine may resume on another. The map is replaced whole, so a template absent from the
  // answer disappears.
  std::lock_guard lock(m_mutex);
  m_templates = templates;
  co_return templates;
}

Tasks::Task<Challenge> ChallengesSystem::GetChallengeAsync(std::string challengeId, bool withScores,
                                                           Tasks::CancellationToken token) {
  auto self = shared_from_this();
  json request{{"challenge_id", challengeId}, {"with_scores", withScores}};
  auto answer = co_await m_backend->RpcAsync(RpcIds::kChallengeGet, request, token);
  co_return answer.get<Challenge>();
}

// Changes no state here. The caller gets the challenge as the answer describes it and has to
// replace any copy it holds.
Tasks::Task<Challenge> ChallengesSystem::ClaimChallengeAsync(std::string challengeId, Tasks::CancellationToken token) {
  auto self = shared_from_this();
  json request{{"challenge_id", challengeId}};
  auto answer = co_await m_backend->RpcAsync(RpcIds::kChallengeClaim, request, token);
  co_return answer.get<Challenge>();
}

Tasks::Task<std::vector<Challenge>> ChallengesSystem::ListChallengesAsync(std::vector<std::string> categories,
                                                                          bool withScores,
                                                                          Tasks::CancellationToken token) {
  auto self = shared_from_this();
  json request = ListRequest(categories, withScores);
  auto answer = co_await m_backend->RpcAsync(RpcIds::kChallengeList, request, token);
  co_return ChallengesFrom(answer);
}

}  // namespace Platform::MetaGame
