/*
 * Copies the back-end's wire messages into the season pass records the rest of the program reads.
 * The config and progress mappers do the checking, and the reply mappers call them for their
 * nested parts, so a value refused there makes the whole reply throw. Absent optional text becomes
 * an empty string, while an absent config or progress stays a null pointer that readers must
 * expect.
 */
#include "quillarc/seasonpass/system/NakamaSeasonPassMapper.hpp"

#include "platform/tasks/Exceptions.hpp"
#include "quillarc/framework/logging/Log.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::SeasonPass {

namespace {

// After this an unset text and an empty one can no longer be told apart.
std::string Text(const std::optional<std::string>& text) { return text.value_or(std::string()); }

// One column of the track per level: a season of more levels cannot be shown.
constexpr std::int32_t kMostLevels = 1000;
// Levels past the last go on at its rate; no player reaches this many.
constexpr std::int32_t kMostLevelReached = 1'000'000;

std::vector<SP::RewardItem> Items(Wire::ListView<ISeasonPassRewardItem> items) {
  std::vector<SP::RewardItem> out;
  out.reserve(items.size());
  for (const ISeasonPassRewardItem& item : items) out.push_back({Text(item.Id()), item.Count()});
  return out;
}

// A template because the reply's count maps may differ in their value type; each ends up in the
// same CountMap.
template <typename V>
Framework::Systems::Rewards::ClaimedRewardResponse::CountMap Counts(const Wire::OrderedMap<V>& counts) {
  Framework::Systems::Rewards::ClaimedRewardResponse::CountMap out;
  for (const auto& [id, count] : counts) out.Set(id, count);
  return out;
}

}  // namespace

std::shared_ptr<const SP::SeasonPassConfig> NakamaSeasonPassMapper::MapSeasonPassConfig(const ISeasonPassConfig* config) {
  if (!config) return nullptr;
  auto out = std::make_shared<SP::SeasonPassConfig>();
  out->PassID = Text(config->PassId());
  out->StartDate = config->StartDate();
  out->EndDate = config->EndDate();
  // Both bounds are allowed: 0 and 1000 pass, -1 and 1001 throw. PassID is filled in before this
  // so that the message can name the season.
  if (config->TotalLevels() < 0 || config->TotalLevels() > kMostLevels)
    throw Framework::InvalidOperationException("The season pass '" + out->PassID + "' has total_levels " +
                                               std::to_string(config->TotalLevels()) + ", outside 0 to " +
                                               std::to_string(kMostLevels));
  out->TotalLevels = config->TotalLevels();
  // Requirements keep the order they were sent in; nothing here sorts them or checks for gaps.
  for (const ISeasonPassXpRequirement& requirement : config->XpLevelRequirements())
    out->XPRequirements.push_back({requirement.StartingLevel(), requirement.XpPerLevel()});
  for (const auto& [railId, rail] : config->RailRewards()) {
    SP::SeasonPassRailConfig railConfig;
    for (const auto& [level, slot] : rail.Levels()) {
      SP::SeasonPassRewardConfig reward;
      // The list is held through a shared pointer to const, so copies of this reward config share
      // one unchanging list.
      reward.Items = std::make_shared<const std::vector<SP::RewardItem>>(Items(slot.Rewards()));
      reward.ImageURL = Text(slot.ImageUrl());
      railConfig.Rewards.Set(level, std::move(reward));
    }
    out->Rails.Set(railId, std::move(railConfig));
  }
  for (const auto& [key, asset] : config->Assets())
    out->Assets.Set(key, SP::SeasonPassAsset{Text(asset.Type()), Text(asset.Data()), asset.Version()});
  out->AllowExpiredClaims = config->AllowExpiredClaims();
  return out;
}

// Two kinds of bad number are treated differently: negative experience is mended to 0 and the pass
// stays usable, while a level out of range throws. The level is checked only against the fixed
// limit, not against the season's total_levels, which this message does not bring along.
std::shared_ptr<const SP::SeasonPassUserProgress> NakamaSeasonPassMapper::MapSeasonPassProgress(
    const ISeasonPassUserProgress* progress) {
  if (!progress) return nullptr;
  auto out = std::make_shared<SP::SeasonPassUserProgress>();
  out->PassID = Text(progress->PassId());
  out->CurrentXP = progress->CurrentXp();
  // The warning has to come before the reset, or it would report 0 instead of the amount that was
  // sent.
  if (out->CurrentXP < 0) {
    // Experience is earned, never owed: read as none, and said.
    Framework::Log::Warn("NakamaSeasonPassMapper", "The season pass '{0}' has current_xp {1}, below 0: read as 0",
                         out->PassID, out->CurrentXP);
    out->CurrentXP = 0;
  }
  if (progress->CurrentLevel() < 0 || progress->CurrentLevel() > kMostLevelReached)
    throw Framework::InvalidOperationException("The season pass '" + out->PassID + "' has current_level " +
                                               std::to_string(progress->CurrentLevel()) + ", outside 0 to " +
                                               std::to_string(kMostLevelReached));
  out->CurrentLevel = progress->CurrentLevel();
  out->StartDate = progress->StartDate();
  out->EndDate = progress->EndDate();
  out->Completed = progress->Completed();
  for (const auto& [railId, claimed] : progress->ClaimedRewards()) {
    // Both iterators are taken from this one local, so they belong to the same range.
    const auto levels = claimed.Levels();
    out->ClaimedRewards.Set(railId, std::vector<std::int32_t>(levels.begin(), levels.end()));
  }
  return out;
}

// One pass with a refused config or progress fails the whole answer, including the passes mapped
// before it. An answer without passes gives an empty list and still carries the server's time.
std::shared_ptr<const SP::GetSeasonPassResponse> NakamaSeasonPassMapper::MapGetSeasonPass(
    const IGetSeasonPassResponseV2& reply) {
  auto out = std::make_shared<SP::GetSeasonPassResponse>();
  for (const ISeasonPassData& pass : reply.Passes()) {
    SP::SeasonPassData data;
    data.Config = MapSeasonPassConfig(pass.Config());
    data.UserProgress = MapSeasonPassProgress(pass.UserProgress());
    const auto rails = pass.AvailableRails();
    data.AvailableRails.assign(rails.begin(), rails.end());
    out->Passes.push_back(std::move(data));
  }
  out->CurrentTime = reply.CurrentTime();
  return out;
}

std::shared_ptr<const SP::ClaimRewardsResponse> NakamaSeasonPassMapper::MapClaimRewards(
    const IClaimSeasonPassRewardsResponse& reply) {
  // Checked before anything is built, because the granted package is dereferenced further down for
  // its currencies, items, instances and custom rewards.
  const IRewardPackageResponse* granted = reply.GrantedRewards();
  if (!granted) throw Framework::InvalidOperationException("The claim answer holds no granted rewards");
  auto out = std::make_shared<SP::ClaimRewardsResponse>();
  for (const ISeasonPassClaimedReward& claimed : reply.ClaimedRewards())
    out->ClaimedRewards.push_back({Text(claimed.RailId()), claimed.Level(), Items(claimed.Items())});
  // May be null when the reply carries no progress; unlike the granted rewards, that is no reason
  // to throw.
  out->UserProgress = MapSeasonPassProgress(reply.UserProgress());
  Framework::Systems::Rewards::ClaimedRewardResponse::InstanceMap instances;
  for (const auto& [instance, item] : granted->ItemInstances()) instances.Set(instance, item);
  out->GrantedRewards = std::make_shared<const Framework::Systems::Rewards::ClaimedRewardResponse>(
      std::string(), Counts(granted->Currencies()), Counts(granted->Items()), std::move(instances),
      Counts(granted->CustomRewards()));
  // Passed on as sent: a reply that reports no success is still mapped and returned, so the caller
  // has to look at this flag.
  out->Success = reply.Success();
  return out;
}

// The levels and amounts at the top of the reply are copied as sent. Only the nested progress goes
// through the range checks, and it can make this throw.
std::shared_ptr<const SP::EarnXpFromGameEventResponse> NakamaSeasonPassMapper::MapEarnXp(
    const IEarnXPFromGameEventResponse& reply) {
  auto out = std::make_shared<SP::EarnXpFromGameEventResponse>();
  out->Success = reply.Success();
  out->XpEarned = reply.XpEarned();
  out->BaseXp = reply.BaseXp();
  out->Multiplier = reply.Multiplier();
  out->PreviousLevel = reply.PreviousLevel();
  out->CurrentLevel = reply.CurrentLevel();
  out->Reason = Text(reply.Reason());
  out->UserProgress = MapSeasonPassProgress(reply.UserProgress());
  return out;
}

// Works like MapEarnXp: CurrentXP here is the reply's own figure, while the one inside
// UserProgress has been raised to 0 if it was negative.
std::shared_ptr<const SP::DebugEarnXPResponse> NakamaSeasonPassMapper::MapDebugEarnXp(
    const IDebugEarnSeasonPassXPResponse& reply) {
  auto out = std::make_shared<SP::DebugEarnXPResponse>();
  out->Success = reply.Success();
  out->XPEarned = reply.XpEarned();
  out->PreviousLevel = reply.PreviousLevel();
  out->CurrentLevel = reply.CurrentLevel();
  out->CurrentXP = reply.CurrentXp();
  out->Multiplier = reply.Multiplier();
  out->UserProgress = MapSeasonPassProgress(reply.UserProgress());
  return out;
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::SeasonPass
