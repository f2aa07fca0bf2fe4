#pragma once
// The meta-game service's challenge records as the challenge model: a challenge with its
// scores and reward tiers, whose game settings ("max_scores", "closing_sec", "definition_id",
// "title_image_url", "score_format") travel in its metadata and additional properties, the
// metadata winning.

#include <memory>
#include <string>

#include "platform/backend/metagame/ChallengeTypes.hpp"
#include "quillarc/challenges/Challenge.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Challenges {

namespace SC = Framework::Systems::Challenges;

class HiroChallengeScore final : public SC::ChallengeScore {
 public:
  explicit HiroChallengeScore(const Platform::MetaGame::ChallengeScore& entry);
};

// A tier with the ranks it covers and the reward it grants for certain (the guaranteed part
// of what it may grant).
class HiroChallengeRewardTier final : public SC::ChallengeRewardTier {
 public:
  explicit HiroChallengeRewardTier(const Platform::MetaGame::ChallengeRewardTier& tier);
};

class HiroChallenge final : public SC::Challenge {
 public:
  static constexpr const char* DefinitionIdKey = "definition_id";
  static constexpr const char* TitleImageUrlKey = "title_image_url";
  static constexpr const char* ClosingDurationSecKey = "closing_sec";
  static constexpr const char* ScoreFormatterKey = "score_format";
  static constexpr const char* DefaultScoreFormatter = "number";
  static constexpr const char* MaxAttemptsKey = "max_scores";
  static constexpr std::int32_t s_unlimitedAttemptsMagic = 99999;

  // Throws for a value that cannot be represented. The record's "current_time_sec" is the
  // back-end's clock when it answered, measured against the device's (the system's unless
  // one is given).
  explicit HiroChallenge(const Platform::MetaGame::Challenge& record, const SC::UtcClock& deviceClock = nullptr);

  bool HasParticipant(const std::string& userId) const override;
  std::int32_t AttemptsByPlayer(const std::string& userId) const override;
  ScorePtr GetScore(const std::string& forUserId) const override;

  // A claim's reward: currencies and items whose amounts read as 64-bit numbers, instances
  // by their instance id.
  static std::shared_ptr<const Framework::Systems::Rewards::ClaimedRewardResponse> CopyReward(
      const std::string& claimId, const Platform::MetaGame::Reward& reward);
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::Challenges
