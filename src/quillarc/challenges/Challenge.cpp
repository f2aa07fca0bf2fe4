/*
 * Builds a challenge record, derives its state from its times, and copies a newer record over an
 * existing instance so that holders of that instance keep their pointer. The state is not stored:
 * it is worked out on each call from the end time, the closing time and the reward flag.
 */
#include "quillarc/challenges/Challenge.hpp"

namespace Quillarc::Framework::Systems::Challenges {

// Category, score formatter, participants, reward tiers and clock offset are not parameters; they
// start empty until their setters or Refresh fill them.
Challenge::Challenge(std::string id, std::string name, std::string description, std::string definitionId,
                     std::optional<std::string> titleImageUrl, DateTime startTime, DateTime endTime,
                     DateTime closingTime, bool isRewardPending, std::int32_t maxPlayers, std::int64_t maxAttempts,
                     bool unlimitedAttempts, std::vector<ScorePtr> scores, std::shared_ptr<Properties> additionalProperties)
    : m_id(std::move(id)),
      m_name(std::move(name)),
      m_description(std::move(description)),
      m_definitionId(definitionId.empty() ? std::nullopt : std::optional<std::string>(std::move(definitionId))),
      m_titleImageUrl(std::move(titleImageUrl)),
      m_startTime(startTime),
      m_endTime(endTime),
      m_closingTime(closingTime),
      m_canClaimReward(isRewardPending),
      m_maxPlayers(maxPlayers),
      m_maxAttempts(maxAttempts),
      m_unlimitedAttempts(unlimitedAttempts),
      m_scores(std::move(scores)),
      m_additionalProperties(std::move(additionalProperties)) {}

ChallengeState Challenge::StateAt(DateTime now) const {
  // The end is tested first, so it wins over closing. With closing at 10:00 and end at 12:00,
  // 10:00 is still Open, 12:00 is Closed, and 12:01 is HasReward or Completed.
  if (now > m_endTime) return m_canClaimReward ? ChallengeState::HasReward : ChallengeState::Completed;
  return now > m_closingTime ? ChallengeState::Closed : ChallengeState::Open;
}

void Challenge::Refresh(const Challenge& src) {
  if (&src == this) return;
  m_id = src.m_id;
  m_name = src.m_name;
  m_description = src.m_description;
  m_category = src.m_category;
  m_definitionId = src.m_definitionId;
  m_titleImageUrl = src.m_titleImageUrl;
  m_scoreFormatterIdentifier = src.m_scoreFormatterIdentifier;
  m_startTime = src.m_startTime;
  m_endTime = src.m_endTime;
  m_closingTime = src.m_closingTime;
  m_canClaimReward = src.m_canClaimReward;
  m_maxPlayers = src.m_maxPlayers;
  m_maxAttempts = src.m_maxAttempts;
  m_unlimitedAttempts = src.m_unlimitedAttempts;
  // Only the pointers are copied, so both instances then share the same score objects.
  m_scores = src.m_scores;
  m_participants = src.m_participants;
  Reward = src.Reward;
  m_availableRewards = src.m_availableRewards;
  m_additionalProperties = src.m_additionalProperties;
  // Keeping the earlier offset stops Now() from falling back to the bare device clock.
  if (src.m_clockOffset) m_clockOffset = src.m_clockOffset;
}

}  // namespace Quillarc::Framework::Systems::Challenges
