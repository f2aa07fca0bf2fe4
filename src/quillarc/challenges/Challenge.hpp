#pragma once
// One running or finished friend challenge as the signed-in player sees it. The challenge
// system keeps one instance per id and refreshes it in place, so every screen and notice that
// holds it sees the fresh state at once. The back-end adapter supplies the concrete class.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/challenges/ChallengeRewardTier.hpp"
#include "quillarc/challenges/ChallengeScore.hpp"
#include "quillarc/challenges/ChallengeTime.hpp"
#include "quillarc/economy/rewards/ClaimedRewardResponse.hpp"

namespace Quillarc::Framework::Systems::Challenges {

// Open and Closed are "active".
AERORIG_ENUM(ChallengeState, std::int32_t, (Open, 0), (Closed, 1), (HasReward, 2), (Completed, 3));

class Challenge {
 public:
  using Properties = std::map<std::string, std::string>;
  using ScorePtr = std::shared_ptr<ChallengeScore>;
  using TierPtr = std::shared_ptr<ChallengeRewardTier>;

  Challenge(std::string id, std::string name, std::string description, std::string definitionId,
            std::optional<std::string> titleImageUrl, DateTime startTime, DateTime endTime, DateTime closingTime,
            bool isRewardPending, std::int32_t maxPlayers, std::int64_t maxAttempts, bool unlimitedAttempts,
            std::vector<ScorePtr> scores, std::shared_ptr<Properties> additionalProperties);
  virtual ~Challenge() = default;
  Challenge(const Challenge&) = delete;
  Challenge& operator=(const Challenge&) = delete;

  const std::string& Id() const noexcept { return m_id; }
  void SetId(std::string value) { m_id = std::move(value); }
  const std::string& Name() const noexcept { return m_name; }
  void SetName(std::string value) { m_name = std::move(value); }
  const std::string& Description() const noexcept { return m_description; }
  void SetDescription(std::string value) { m_description = std::move(value); }
  const std::optional<std::string>& Category() const noexcept { return m_category; }
  void SetCategory(std::optional<std::string> value) { m_category = std::move(value); }
  // None when the challenge names no definition.
  const std::optional<std::string>& DefinitionId() const noexcept { return m_definitionId; }
  void SetDefinitionId(std::optional<std::string> value) { m_definitionId = std::move(value); }
  const std::optional<std::string>& TitleImageUrl() const noexcept { return m_titleImageUrl; }
  void SetTitleImageUrl(std::optional<std::string> value) { m_titleImageUrl = std::move(value); }
  const std::string& ScoreFormatterIdentifier() const noexcept { return m_scoreFormatterIdentifier; }
  void SetScoreFormatterIdentifier(std::string value) { m_scoreFormatterIdentifier = std::move(value); }
  DateTime StartTime() const noexcept { return m_startTime; }
  void SetStartTime(DateTime value) { m_startTime = value; }
  DateTime EndTime() const noexcept { return m_endTime; }
  void SetEndTime(DateTime value) { m_endTime = value; }
  // From then on no more scores are taken.
  DateTime ClosingTime() const noexcept { return m_closingTime; }
  void SetClosingTime(DateTime value) { m_closingTime = value; }
  bool CanClaimReward() const noexcept { return m_canClaimReward; }
  void SetCanClaimReward(bool value) { m_canClaimReward = value; }
  std::int32_t MaxPlayers() const noexcept { return m_maxPlayers; }
  void SetMaxPlayers(std::int32_t value) { m_maxPlayers = value; }
  std::int64_t MaxAttempts() const noexcept { return m_maxAttempts; }
  void SetMaxAttempts(std::int64_t value) { m_maxAttempts = value; }
  // MaxAttempts is then only a marker.
  bool UnlimitedAttempts() const noexcept { return m_unlimitedAttempts; }
  void SetUnlimitedAttempts(bool value) { m_unlimitedAttempts = value; }
  // One per participant, in the back-end's order.
  const std::vector<ScorePtr>& Scores() const noexcept { return m_scores; }
  void SetScores(std::vector<ScorePtr> value) { m_scores = std::move(value); }
  // The back-end user ids of the scores, in the same order.
  const std::vector<std::string>& Participants() const noexcept { return m_participants; }
  void SetParticipants(std::vector<std::string> value) { m_participants = std::move(value); }
  // What a claim on it granted; none before.
  std::shared_ptr<const Rewards::ClaimedRewardResponse> Reward;
  const std::vector<TierPtr>& AvailableRewards() const noexcept { return m_availableRewards; }
  void SetAvailableRewards(std::vector<TierPtr> value) { m_availableRewards = std::move(value); }
  // Shared, not copied; none when the challenge was given none.
  std::shared_ptr<const Properties> AdditionalProperties() const noexcept { return m_additionalProperties; }

  // How far the back-end's clock was ahead of this device's when the record was read; none
  // when the record did not say. Its times are the back-end's, and so is the clock they are
  // read against: a device whose clock runs ahead does not see a challenge end early.
  const std::optional<TimeSpan>& ClockOffset() const noexcept { return m_clockOffset; }
  void SetClockOffset(std::optional<TimeSpan> value) { m_clockOffset = value; }
  // Now on the back-end's clock, as far as the record tells.
  DateTime Now() const { return UtcNow() + m_clockOffset.value_or(TimeSpan::zero()); }

  TimeSpan TimeUntilClose() const { return ClosingTime() - Now(); }
  TimeSpan TimeUntilExpire() const { return EndTime() - Now(); }
  ChallengeState State() const { return StateAt(Now()); }
  // Closed once past ClosingTime, ended once past EndTime (both strictly).
  ChallengeState StateAt(DateTime now) const;
  bool IsActive() const { return State() < ChallengeState::HasReward; }

  // Takes every value of src, the additional properties shared; the clock offset only when
  // src's record told one.
  virtual void Refresh(const Challenge& src);
  virtual bool HasParticipant(const std::string& userId) const = 0;
  virtual std::int32_t AttemptsByPlayer(const std::string& userId) const = 0;
  virtual ScorePtr GetScore(const std::string& forUserId) const = 0;

 protected:
  std::shared_ptr<Properties>& MutableAdditionalProperties() noexcept { return m_additionalProperties; }

 private:
  std::string m_id;
  std::string m_name;
  std::string m_description;
  std::optional<std::string> m_category;
  std::optional<std::string> m_definitionId;
  std::optional<std::string> m_titleImageUrl;
  std::string m_scoreFormatterIdentifier;
  DateTime m_startTime;
  DateTime m_endTime;
  DateTime m_closingTime;
  bool m_canClaimReward;
  std::int32_t m_maxPlayers;
  std::int64_t m_maxAttempts;
  bool m_unlimitedAttempts;
  std::vector<ScorePtr> m_scores;
  std::vector<std::string> m_participants;
  std::vector<TierPtr> m_availableRewards;
  std::shared_ptr<Properties> m_additionalProperties;
  std::optional<TimeSpan> m_clockOffset;
};

using ChallengePtr = std::shared_ptr<Challenge>;

}  // namespace Quillarc::Framework::Systems::Challenges
