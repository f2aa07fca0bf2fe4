#pragma once
// SessionsHandler: the session code (the name under which this device asks the networking
// engine for a session), the lobby's session list as the runner last delivered it, new codes
// (four random letters for new and private sessions, six letters from the UTC clock for
// public races), and the score of a listed session for public matchmaking.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/root/ManagerConfigs.hpp"
#include "platform/realtime/runner/SessionInfo.hpp"

namespace SKV {

class SessionsHandler {
 public:
  using SessionInfo = Platform::Realtime::SessionInfo;

  static constexpr std::string_view chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // The session property keys the session boss publishes.
  static constexpr const char* PlayCustomProperty = "play";
  static constexpr const char* TimeCustomProperty = "time";
  static constexpr const char* RankCustomProperty = "rank";
  static constexpr const char* FinishedPlayersCustomProperty = "racersfinished";

  explicit SessionsHandler(NetworkConfig config);

  const std::string& ChosenSession() const noexcept { return m_sessionCode; }
  void SetChosenSession(std::string session) { m_sessionCode = std::move(session); }

  void UpdateSessionList(std::vector<SessionInfo> newlist);
  // Exact, case-sensitive.
  bool DoesSessionExist(std::string_view code) const;
  // The first listed session named by the current code, or null.
  const SessionInfo* GetChosenSessionInfo() const;

  // Current code = four random letters that no listed session uses (after 100 clashes the
  // next draw is taken unchecked).
  void NewSessionCode() { m_sessionCode = GenerateRandomString(0); }
  std::string GenerateRandomString(int iteration) const;
  // Current code = the code of this five-minute window of the cloud's UTC clock (the
  // current device's transport's; the machine's without one).
  void ProceduralSessionCode();
  // Six consecutive letters from hour + minute / 5, wrapping from Z to A.
  static std::string TimeBasedCode(int utcHour, int utcMinute);

  // The local player's rank and party size are read from the profile and the party.
  std::int32_t GetSessionScore(const SessionInfo& session, std::int32_t maxPlayerCount) const;
  std::int32_t GetSessionScore(const SessionInfo& session, std::int32_t maxPlayerCount, float localRank,
                               std::int32_t partyMembers) const;
  // The best listed session that is not full and scores above 0 (the earlier on a tie), or
  // null.
  const SessionInfo* ReturnHighestScoredSession(std::int32_t maxPlayerCount) const;

  bool SessionListUpdated = false;
  std::vector<SessionInfo> SessionList;

 private:
  static float LocalPlayerRank();
  static std::int32_t PartyMembers();

  NetworkConfig m_config;
  std::string m_sessionCode = "AABB";
};

}  // namespace SKV
