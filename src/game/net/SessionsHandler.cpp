/*
 * Keeps the current session code and the last delivered session list, and picks a public session
 * by score. Codes come from random letters checked against the list or from the UTC clock, so that
 * devices in the same five-minute window arrive at the same one without talking to each other.
 * Scoring reads the properties that a session publishes, weighs them with the configured bonuses
 * and losses, and uses 0 or less to mean that a session is not to be picked.
 */
#include "game/net/SessionsHandler.hpp"

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

#include "game/core/root/GameManager.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/managers/IPartySystem.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/realtime/runner/RealtimeTransport.hpp"

namespace SKV {

namespace {

// A missing key reads as 0, so a session that publishes no play flag is scored as not started, and
// one without a rank as rank 0.
std::int32_t Property(const Platform::Realtime::SessionInfo& session, const char* key) {
  auto found = session.properties.find(key);
  return found == session.properties.end() ? 0 : found->second;
}

}  // namespace

SessionsHandler::SessionsHandler(NetworkConfig config) : m_config(std::move(config)) {}

void SessionsHandler::UpdateSessionList(std::vector<SessionInfo> newlist) {
  // Replacing the list ends the life of the old elements: a SessionInfo pointer obtained from
  // GetChosenSessionInfo or ReturnHighestScoredSession must not be kept across this call. The flag
  // is raised even when the new list is empty or unchanged.
  SessionList = std::move(newlist);
  SessionListUpdated = true;
}

bool SessionsHandler::DoesSessionExist(std::string_view code) const {
  for (const SessionInfo& session : SessionList)
    if (session.name == code) return true;
  return false;
}

const SessionsHandler::SessionInfo* SessionsHandler::GetChosenSessionInfo() const {
  for (const SessionInfo& session : SessionList)
    if (session.name == m_sessionCode) return &session;
  return nullptr;
}

std::string SessionsHandler::GenerateRandomString(int iteration) const {
  // A loop rather than the recursion: the same draws, without a deep stack.
  for (;; ++iteration) {
    std::string code(4, 'A');
    // The draw has to stay within 0 to 25, the valid indices of the alphabet.
    for (char& letter : code) letter = chars[static_cast<std::size_t>(Platform::Random::Range(0, 26))];
    if (iteration > 99 || !DoesSessionExist(code)) return code;
  }
}

std::string SessionsHandler::TimeBasedCode(int utcHour, int utcMinute) {
  // At 14:37 this is 14 + 7 = 21, which gives VWXYZA. The largest sum is 23 + 11 = 34, so taking
  // 26 off once is enough: 34 becomes 8 and the code starts at I.
  int start = utcHour + utcMinute / 5;
  if (start > 25) start -= 26;
  std::string code(6, 'A');
  for (int i = 0; i < 6; ++i) code[static_cast<std::size_t>(i)] = chars[static_cast<std::size_t>((start + i) % 26)];
  return code;
}

void SessionsHandler::ProceduralSessionCode() {
  // The cloud's clock, through the device's transport: the same for every device of a run,
  // and in a simulated run the network's seeded one, so a seed gives the same code.
  const Platform::Engine* engine = Platform::Engine::Current();
  auto* transport = engine ? engine->GetService<Platform::Realtime::RealtimeTransport>() : nullptr;
  std::time_t now =
      std::chrono::system_clock::to_time_t(transport ? transport->UtcNow() : std::chrono::system_clock::now());
  std::tm utc{};
  // UTC, not local time, keeps devices in different time zones on the same code. The reentrant
  // call writes into this function's own structure instead of a shared one.
  gmtime_r(&now, &utc);
  m_sessionCode = TimeBasedCode(utc.tm_hour, utc.tm_min);
}

std::int32_t SessionsHandler::GetSessionScore(const SessionInfo& session, std::int32_t maxPlayerCount) const {
  return GetSessionScore(session, maxPlayerCount, LocalPlayerRank(), PartyMembers());
}

std::int32_t SessionsHandler::GetSessionScore(const SessionInfo& session, std::int32_t maxPlayerCount,
                                              float localRank, std::int32_t partyMembers) const {
  // The sum is kept in 64 bits because the published numbers can be of any size; it is brought
  // back to 32 bits at the end.
  std::int64_t score = m_config.MM_startingScore;
  if (Property(session, PlayCustomProperty) != 0) {
    float timeBonus = m_config.MM_timeBonus * static_cast<float>(Property(session, TimeCustomProperty));
    score += static_cast<std::int64_t>(Property(session, FinishedPlayersCustomProperty)) * m_config.MM_finishedPlayerBonus +
             Platform::Mathf::RoundToInt(timeBonus) - m_config.MM_gameStartedLoss;
  }
  // The published rank is compared with ten times the local rank. For a published 118 and a local
  // 12.5 the difference is |118 - 125| = 7; with a configured loss of 20 each point counts -2, so
  // the session loses 14.
  float difference = std::fabs(static_cast<float>(Property(session, RankCustomProperty)) - 10.0f * localRank);
  std::int64_t rankDifference = static_cast<std::int64_t>(difference);
  // An empty session gets 0, which ReturnHighestScoredSession does not accept.
  if (session.playerCount < 1) return 0;
  std::int64_t result = score + static_cast<std::int64_t>(m_config.MM_realPlayerBonus) * session.playerCount +
                        rankDifference * (m_config.MM_rankDifferenceLoss / -10);
  // For a party of two and a limit of six, a session with four players gets 0 (2 + 4 >= 6), while
  // one with three keeps its score. A player alone is not held to this rule.
  if (partyMembers >= 2 && partyMembers + session.playerCount >= maxPlayerCount) return 0;
  // Peers publish the properties: hold an absurd value to the score's range.
  if (result > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (result < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(result);
}

const SessionsHandler::SessionInfo* SessionsHandler::ReturnHighestScoredSession(std::int32_t maxPlayerCount) const {
  // Rank and party size are read once, so the whole list is measured against the same values.
  const float rank = LocalPlayerRank();
  const std::int32_t party = PartyMembers();
  const SessionInfo* best = nullptr;
  std::int32_t bestScore = std::numeric_limits<std::int32_t>::min();
  for (const SessionInfo& session : SessionList) {
    if (session.playerCount >= maxPlayerCount) continue;
    std::int32_t score = GetSessionScore(session, maxPlayerCount, rank, party);
    if (score > 0 && score > bestScore) {
      best = &session;
      bestScore = score;
    }
  }
  return best;
}

float SessionsHandler::LocalPlayerRank() {
  auto* profile = GameManager::Get<Managers::ProfileManager>();
  // Without a profile the rank is 0, so sessions with a low published rank lose least.
  return profile ? profile->GetStats().Private.Rank : 0.0f;
}

std::int32_t SessionsHandler::PartyMembers() {
  IPartySystem* party = GameManager::GetPartySystem();
  // Without a party system the player counts as a party of one, which keeps the party rule in the
  // score out of play.
  return party ? party->GetPartyMemberCount() : 1;
}

}  // namespace SKV
