#pragma once
// What other players' actions on a challenge tell the signed-in player: asked to play one (a
// push notice was opened), invited to one, or an opponent posted a score. The challenge system
// puts its cached instance into the invite and score records before it passes them on.

#include <cstdint>
#include <string>
#include <utility>

#include "quillarc/challenges/Challenge.hpp"

namespace Quillarc::Framework::Systems::Challenges {

class ChallengeNotificationAttemptChallenge {
 public:
  explicit ChallengeNotificationAttemptChallenge(std::string challengeId) : m_challengeId(std::move(challengeId)) {}
  virtual ~ChallengeNotificationAttemptChallenge() = default;
  const std::string& ChallengeId() const noexcept { return m_challengeId; }
  void SetChallengeId(std::string value) { m_challengeId = std::move(value); }

 private:
  std::string m_challengeId;
};

class ChallengeNotificationInvitedToChallenge {
 public:
  virtual ~ChallengeNotificationInvitedToChallenge() = default;
  const ChallengePtr& Challenge() const noexcept { return m_challenge; }
  void SetChallenge(ChallengePtr value) { m_challenge = std::move(value); }
  const std::string& FromUserId() const noexcept { return m_fromUserId; }
  void SetFromUserId(std::string value) { m_fromUserId = std::move(value); }
  const std::string& FromUserName() const noexcept { return m_fromUserName; }
  void SetFromUserName(std::string value) { m_fromUserName = std::move(value); }
  // The sender's avatar id, kept in the field of an address.
  const std::string& FromUserAvatarUrl() const noexcept { return m_fromUserAvatarUrl; }
  void SetFromUserAvatarUrl(std::string value) { m_fromUserAvatarUrl = std::move(value); }

 private:
  ChallengePtr m_challenge;
  std::string m_fromUserId;
  std::string m_fromUserName;
  std::string m_fromUserAvatarUrl;
};

class ChallengeNotificationOpponentScorePosted : public ChallengeNotificationInvitedToChallenge {
 public:
  std::int64_t PreviousRank() const noexcept { return m_previousRank; }
  void SetPreviousRank(std::int64_t value) { m_previousRank = value; }
  std::int64_t CurrentRank() const noexcept { return m_currentRank; }
  void SetCurrentRank(std::int64_t value) { m_currentRank = value; }

 private:
  std::int64_t m_previousRank = 0;
  std::int64_t m_currentRank = 0;
};

}  // namespace Quillarc::Framework::Systems::Challenges
