/*
 * Builds the challenge model from a back-end record. The base class first gets placeholder values,
 * then the constructor body fills in reward, tiers, settings, times and scores. The settings come
 * from one merged property map, so the merge has to precede every lookup. The participant queries
 * all go through the score list. A number or time that does not fit throws, and no challenge is
 * created.
 */
#include "quillarc/challenges/HiroChallenge.hpp"

#include <charconv>
#include <limits>

#include "quillarc/challenges/DataUtils.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Challenges {

namespace Meta = Platform::MetaGame;
using Framework::Systems::Rewards::ClaimedRewardResponse;

namespace {

// Throws instead of cutting off high bits: 2147483648 would otherwise turn into a negative number.
std::int32_t Narrowed(std::int64_t value) {
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    throw std::out_of_range("challenge value does not fit 32 bits");
  return static_cast<std::int32_t>(value);
}

// Entries whose value is no 64-bit number are left out.
ClaimedRewardResponse::CountMap ConvertDictionary(const std::map<std::string, std::string>& amounts) {
  ClaimedRewardResponse::CountMap out;
  for (const auto& [id, text] : amounts) {
    std::int64_t value = 0;
    auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The parse must consume the whole text, so "10" is kept while "10.5" and "" are dropped.
    if (!text.empty() && error == std::errc() && at == text.data() + text.size()) out.Set(id, value);
  }
  return out;
}

// The amount a range grants at least; none when it may grant nothing.
std::optional<std::int64_t> Certain(const std::optional<Meta::RewardRange>& count) {
  // A range of 5 to 10 yields 5; a range of 0 to 10 yields none, since it may grant nothing.
  if (!count || count->min <= 0) return std::nullopt;
  return count->min;
}

}  // namespace

HiroChallengeScore::HiroChallengeScore(const Meta::ChallengeScore& entry)
    : SC::ChallengeScore(entry.id, entry.display_name, entry.score, entry.num_scores, entry.rank, entry.avatar_url,
                         entry.metadata) {}

HiroChallengeRewardTier::HiroChallengeRewardTier(const Meta::ChallengeRewardTier& tier) {
  SetRankMin(Narrowed(tier.rank_min));
  SetRankMax(Narrowed(tier.rank_max));
  // Without a guaranteed part the tier keeps its ranks but has no reward.
  if (!tier.available_rewards || !tier.available_rewards->guaranteed) return;
  const Meta::AvailableRewardsContents& guaranteed = *tier.available_rewards->guaranteed;
  ClaimedRewardResponse::CountMap currencies, items;
  for (const auto& [id, currency] : guaranteed.currencies)
    if (auto amount = Certain(currency.count)) currencies.Set(id, *amount);
  for (const auto& [id, item] : guaranteed.items)
    if (auto amount = Certain(item.count)) items.Set(id, *amount);
  auto reward = std::make_shared<ClaimedRewardResponse>(std::string(), std::move(currencies), std::move(items),
                                                        std::nullopt, std::nullopt);
  // A reward that ended up empty is not set, so a tier's reward, where present, grants something.
  if (reward->HasRewards()) SetReward(std::move(reward));
}

std::shared_ptr<const ClaimedRewardResponse> HiroChallenge::CopyReward(const std::string& claimId,
                                                                       const Meta::Reward& reward) {
  ClaimedRewardResponse::InstanceMap instances;
  // The record's own map key is ignored; the instance id becomes the key and the item's id the
  // value.
  for (const auto& [key, instance] : reward.item_instances) instances.Set(instance.instance_id, instance.id);
  return std::make_shared<const ClaimedRewardResponse>(claimId, ConvertDictionary(reward.currencies),
                                                       ConvertDictionary(reward.items), std::move(instances),
                                                       ClaimedRewardResponse::CountMap());
}

HiroChallenge::HiroChallenge(const Meta::Challenge& record, const SC::UtcClock& deviceClock)
    : SC::Challenge(record.id, record.name, record.description, std::string(), std::nullopt, SC::kMinDateTime,
                    SC::kMinDateTime, SC::kMinDateTime, false, Narrowed(record.max_size), record.max_num_score, false,
                    {}, std::make_shared<Properties>(record.additional_properties)) {
  if (record.reward) Reward = CopyReward(record.id, *record.reward);
  std::vector<TierPtr> tiers;
  for (const auto& tier : record.reward_tiers) tiers.push_back(std::make_shared<HiroChallengeRewardTier>(tier));
  SetAvailableRewards(std::move(tiers));
  Properties& properties = *MutableAdditionalProperties();
  // Overwrites equal keys, which is how metadata wins over the additional properties. The lookups
  // below read this merged map.
  for (const auto& [key, value] : record.metadata) properties[key] = value;

  // A missing or unreadable limit gives 3 attempts; "99999" is kept as the number and also
  // switches on unlimited attempts in the next step.
  SetMaxAttempts(DataUtils::GetAdditionalProperty(&properties, MaxAttemptsKey, 3));
  SetUnlimitedAttempts(MaxAttempts() == s_unlimitedAttemptsMagic);
  SetDefinitionId(DataUtils::GetAdditionalProperty(&properties, DefinitionIdKey, std::nullopt));
  SetTitleImageUrl(DataUtils::GetAdditionalProperty(&properties, TitleImageUrlKey, std::nullopt));
  SetStartTime(DataUtils::FromHiroTime(record.start_time_sec));
  SetEndTime(DataUtils::FromHiroTime(record.end_time_sec));
  // Closing comes before the end by the configured seconds, 60 by default: an end at 1000 closes
  // at 940. The end was range-checked just above, so subtracting a 32-bit value cannot overflow,
  // and the result is checked again.
  SetClosingTime(DataUtils::FromHiroTime(record.end_time_sec -
                                         DataUtils::GetAdditionalProperty(&properties, ClosingDurationSecKey, 60)));
  bool grants = false;
  for (const auto& tier : AvailableRewards()) grants = grants || (tier->Reward() && tier->Reward()->HasRewards());
  // The back-end's permission alone is not enough: at least one tier must hold a guaranteed
  // reward. This reads AvailableRewards, so the tiers must be set first.
  SetCanClaimReward(record.can_claim && grants);
  SetScoreFormatterIdentifier(
      DataUtils::GetAdditionalProperty(&properties, ScoreFormatterKey, std::optional<std::string>(DefaultScoreFormatter))
          .value_or(DefaultScoreFormatter));
  std::vector<ScorePtr> scores;
  std::vector<std::string> participants;
  for (const auto& entry : record.scores) {
    scores.push_back(std::make_shared<HiroChallengeScore>(entry));
    // Participants are taken from the scores, one for each entry in the same order, which keeps
    // the list in step with HasParticipant.
    participants.push_back(entry.id);
  }
  SetScores(std::move(scores));
  SetParticipants(std::move(participants));
  // The offset is back-end time minus device time: 1000 against 990 gives plus 10 seconds. A
  // record without a positive time leaves the offset untouched.
  if (record.current_time_sec > 0)
    SetClockOffset(DataUtils::FromHiroTime(record.current_time_sec) - (deviceClock ? deviceClock() : SC::UtcNow()));
}

bool HiroChallenge::HasParticipant(const std::string& userId) const { return GetScore(userId) != nullptr; }

// A player without a score entry has 0 attempts; a count beyond 32 bits throws.
std::int32_t HiroChallenge::AttemptsByPlayer(const std::string& userId) const {
  ScorePtr score = GetScore(userId);
  return score ? Narrowed(score->NumAttempts()) : 0;
}

// Linear search; the first entry wins if an id occurs twice.
SC::Challenge::ScorePtr HiroChallenge::GetScore(const std::string& forUserId) const {
  for (const auto& score : Scores())
    if (score->UserId() == forUserId) return score;
  return nullptr;
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::Challenges
