#pragma once
// What finishing a challenge at a rank from RankMin to RankMax gives.

#include <cstdint>
#include <memory>

#include "quillarc/economy/rewards/ClaimedRewardResponse.hpp"

namespace Quillarc::Framework::Systems::Challenges {

class ChallengeRewardTier {
 public:
  ChallengeRewardTier() = default;
  virtual ~ChallengeRewardTier() = default;

  std::int32_t RankMin() const noexcept { return m_rankMin; }
  void SetRankMin(std::int32_t value) { m_rankMin = value; }
  std::int32_t RankMax() const noexcept { return m_rankMax; }
  void SetRankMax(std::int32_t value) { m_rankMax = value; }
  // None when the tier grants nothing certain.
  const std::shared_ptr<const Rewards::ClaimedRewardResponse>& Reward() const noexcept { return m_reward; }
  void SetReward(std::shared_ptr<const Rewards::ClaimedRewardResponse> value) { m_reward = std::move(value); }

 private:
  std::int32_t m_rankMin = 0;
  std::int32_t m_rankMax = 0;
  std::shared_ptr<const Rewards::ClaimedRewardResponse> m_reward;
};

}  // namespace Quillarc::Framework::Systems::Challenges
