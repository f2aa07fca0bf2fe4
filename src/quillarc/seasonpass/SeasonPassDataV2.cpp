/*
 * Turns a season pass's configuration and the player's progress into rails of reward slots with
 * ready-made flags, and converts experience into levels and back. The constructor builds the rails
 * once; later progress updates recompute the status and the flags on the same slot objects, so
 * pointers handed out earlier see the change. The claim queries read those flags and are only as
 * fresh as the last refresh. The level maths works from the configuration's requirement table and
 * handles a run of equally priced levels in one step.
 */
#include "quillarc/seasonpass/SeasonPassDataV2.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>

namespace Quillarc::Framework::Systems::SeasonPass {

namespace {

// Accepts only text that is a number from end to end. "12x" fails although 12 has already been
// written to value, so callers may read value only on true.
bool ParseInt32(std::string_view text, std::int32_t& value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && at == end;
}

// Cut to whole seconds, the unit of the configured dates.
SeasonPassDataV2::Time SystemNow() {
  return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

}  // namespace

// --- slots and rails ----------------------------------------------------------------------------

bool SeasonPassSlotRewardV2::SlotRewardId::TryParse(const std::string& text, SlotRewardId& id) {
  // Splits at the last underscore, so a rail id may contain some itself: "rail_free_12" gives
  // "rail_free" and 12. On failure id is left as it was.
  const std::size_t split = text.rfind('_');
  if (split == std::string::npos || split == 0) return false;
  std::int32_t level = 0;
  if (!ParseInt32(std::string_view(text).substr(split + 1), level)) return false;
  id = {text.substr(0, split), level};
  return true;
}

// The pointer is borrowed: the rail's shared_ptr keeps the slot alive.
SeasonPassSlotRewardV2* SeasonPassRailV2::GetSlot(std::int32_t level) const {
  for (const auto& slot : SlotRewards)
    if (slot->Level == level) return slot.get();
  return nullptr;
}

bool SeasonPassRailV2::GetCost(std::string& currencyId, std::int64_t& count) const {
  // An owned rail reads like one without a cost: empty currency and count 0. The result is true
  // either way, so callers must look at the count.
  if (Cost && !IsOwned) {
    currencyId = Cost->Id;
    count = Cost->Quantity;
  } else {
    currencyId.clear();
    count = 0;
  }
  return true;
}

// --- the experience view ------------------------------------------------------------------------

std::int32_t SeasonPassXp::CurrentLevel() const { return m_pass ? m_pass->CurrentLevel() : 0; }
// These forward to the pass at each call and read 0 when there is none.
std::int32_t SeasonPassXp::TotalLevels() const { return m_pass ? m_pass->TotalLevels() : 0; }
std::int64_t SeasonPassXp::CurrentXP() const { return m_pass ? m_pass->CurrentXP() : 0; }
std::int64_t SeasonPassXp::GetXpRequirementForLevel(std::int32_t level) const {
  return m_pass ? m_pass->GetXpRequirementForLevel(level) : 0;
}
std::int64_t SeasonPassXp::GetTotalXpForLevel(std::int32_t level) const {
  return m_pass ? m_pass->GetTotalXpForLevel(level) : 0;
}
std::int64_t SeasonPassXp::GetCurrentLevelXp() const { return m_pass ? m_pass->GetCurrentLevelXp() : 0; }

// --- the pass -----------------------------------------------------------------------------------

SeasonPassDataV2::SeasonPassDataV2() : m_clock(SystemNow) {}

// A null clock falls back to the system clock. Progress, owned rails and the clock have to be in
// place before the body runs, since the status and the slot flags are worked out from them.
SeasonPassDataV2::SeasonPassDataV2(const SeasonPassData& passData, Clock clock)
    : Config(passData.Config),
      UserProgress(passData.UserProgress),
      AvailableRails(passData.AvailableRails),
      FetchTime(std::chrono::system_clock::now()),
      m_clock(clock ? std::move(clock) : Clock(SystemNow)) {
  if (Config) PassID = Config->PassID;
  UpdateStatus();
  BuildRails();
}

// Takes over progress and owned rails only; the configuration and the slots built from it stay.
void SeasonPassDataV2::UpdateProgress(const SeasonPassData& passData) {
  UserProgress = passData.UserProgress;
  AvailableRails = passData.AvailableRails;
  FetchTime = std::chrono::system_clock::now();
  UpdateStatus();
  RefreshFlags();
}

// For progress arriving alone: owned rails and FetchTime keep their values. Null throws before
// anything is changed.
void SeasonPassDataV2::UpdateProgress(std::shared_ptr<const SeasonPassUserProgress> progress) {
  if (!progress) throw std::invalid_argument("progress");
  UserProgress = std::move(progress);
  UpdateStatus();
  RefreshFlags();
}

void SeasonPassDataV2::SetServerTime(std::int64_t serverUnixSeconds) {
  if (serverUnixSeconds <= 0) {
    m_serverOffset = std::chrono::seconds(0);
  } else {
    // Stores the server's lead over the device clock. With the server at 1000 and the device at
    // 940 the offset is 60 s, and Now() adds it to each later reading. A time of zero or less
    // drops the correction.
    m_serverOffset = std::chrono::seconds(serverUnixSeconds) - m_clock().time_since_epoch();
  }
  UpdateStatus();
}

SeasonPassDataV2::Time SeasonPassDataV2::Now() const { return m_clock() + m_serverOffset; }

// The status is a snapshot: passing time does not change it until this runs again. Both ends count
// as live. With start 100 and end 200, 99 is Upcoming, 100 and 200 are Live and 201 is Expired.
void SeasonPassDataV2::UpdateStatus() {
  if (!Config || (Config->StartDate == 0 && Config->EndDate == 0)) {
    m_status = Status::ComingSoon;
    return;
  }
  const std::int64_t now = Now().time_since_epoch().count();
  if (now < Config->StartDate)
    m_status = Status::Upcoming;
  else if (Config->EndDate < now)
    m_status = Status::Expired;
  else
    m_status = Status::Live;
}

SeasonPassDataV2::Time SeasonPassDataV2::StartDate() const {
  // Without a configuration the date is the earliest possible Time, not zero.
  return Config ? Time(std::chrono::seconds(Config->StartDate)) : Time::min();
}

SeasonPassDataV2::Time SeasonPassDataV2::EndDate() const {
  return Config ? Time(std::chrono::seconds(Config->EndDate)) : Time::min();
}

bool SeasonPassDataV2::Owns(const std::string& railId) const {
  return std::find(AvailableRails.begin(), AvailableRails.end(), railId) != AvailableRails.end();
}

// No progress, or no entry for the rail, means nothing was claimed.
bool SeasonPassDataV2::HasClaimed(const std::string& railId, std::int32_t level) const {
  if (!UserProgress) return false;
  const std::vector<std::int32_t>* levels = UserProgress->ClaimedRewards.Get(railId);
  return levels && std::find(levels->begin(), levels->end(), level) != levels->end();
}

void SeasonPassDataV2::BuildRails() {
  if (!Config) return;
  const std::int32_t current = CurrentLevel();
  for (const auto& [railId, railConfig] : Config->Rails) {
    auto rail = std::make_shared<SeasonPassRailV2>();
    rail->RailID = railId;
    rail->IsOwned = Owns(railId);
    for (const auto& [levelText, reward] : railConfig.Rewards) {
      std::int32_t level = 0;
      // A key that is not a plain whole number is skipped and gets no slot.
      if (!ParseInt32(levelText, level)) continue;
      auto slot = std::make_shared<SeasonPassSlotRewardV2>();
      slot->RailID = railId;
      slot->Level = level;
      slot->Items = reward.Items;
      slot->ImageURL = reward.ImageURL;
      slot->IsUnlocked = IsRewardUnlocked(level, current);
      slot->IsClaimed = HasClaimed(railId, level);
      // Worked out from the local rail because CanClaimReward looks it up in Rails, where it is
      // not stored until its slots are done.
      slot->CanClaim = slot->IsUnlocked && !slot->IsClaimed && rail->IsOwned;
      // Different keys can give the same level, such as "5" and "05". The later one replaces the
      // earlier in its place, so a level has one slot per rail and GetSlot is unambiguous.
      auto same = std::find_if(rail->SlotRewards.begin(), rail->SlotRewards.end(),
                               [level](const auto& held) { return held->Level == level; });
      if (same != rail->SlotRewards.end())
        *same = std::move(slot);
      else
        rail->SlotRewards.push_back(std::move(slot));
    }
    Rails.Set(railId, std::move(rail));
  }
}

void SeasonPassDataV2::RefreshFlags() {
  const std::int32_t current = CurrentLevel();
  for (auto& [railId, rail] : Rails) {
    // Order matters: CanClaimReward reads back IsOwned and IsClaimed, so both must be renewed
    // before CanClaim is set.
    rail->IsOwned = Owns(railId);
    for (auto& slot : rail->SlotRewards) {
      slot->IsUnlocked = IsRewardUnlocked(slot->Level, current);
      slot->IsClaimed = HasClaimed(railId, slot->Level);
      slot->CanClaim = CanClaimReward(railId, slot->Level, current);
    }
  }
}

// The list is new but the slots are shared, so a later refresh shows through it.
std::vector<std::shared_ptr<SeasonPassSlotRewardV2>> SeasonPassDataV2::Rewards() const {
  std::vector<std::shared_ptr<SeasonPassSlotRewardV2>> all;
  for (const auto& [id, rail] : Rails) all.insert(all.end(), rail->SlotRewards.begin(), rail->SlotRewards.end());
  return all;
}

// The first rail of that type in the order of Rails wins.
std::shared_ptr<SeasonPassRailV2> SeasonPassDataV2::GetRail(SeasonPassRailV2::RailType type) const {
  for (const auto& [id, rail] : Rails)
    if (rail->Type() == type) return rail;
  return nullptr;
}

std::shared_ptr<SeasonPassRailV2> SeasonPassDataV2::GetRail(const std::string& railId) const {
  if (railId.empty()) return nullptr;
  const auto* rail = Rails.Get(railId);
  return rail ? *rail : nullptr;
}

// Counts what can be claimed now; locked slots and those on rails not owned are left out.
std::int32_t SeasonPassDataV2::GetUnclaimedRewardCount() const {
  std::int32_t count = 0;
  for (const auto& [id, rail] : Rails)
    for (const auto& slot : rail->SlotRewards) count += slot->CanClaim ? 1 : 0;
  return count;
}

bool SeasonPassDataV2::HasUnclaimedRewards() const {
  for (const auto& [id, rail] : Rails)
    for (const auto& slot : rail->SlotRewards)
      if (slot->CanClaim) return true;
  return false;
}

std::vector<std::shared_ptr<SeasonPassSlotRewardV2>> SeasonPassDataV2::GetClaimableRewards() const {
  std::vector<std::shared_ptr<SeasonPassSlotRewardV2>> claimable;
  for (const auto& [id, rail] : Rails)
    for (const auto& slot : rail->SlotRewards)
      if (slot->CanClaim) claimable.push_back(slot);
  return claimable;
}

// Compares with the level passed in, not the slot's IsUnlocked, but relies on its stored
// IsClaimed.
bool SeasonPassDataV2::CanClaimReward(const SeasonPassSlotRewardV2& slot, std::int32_t currentLevel) const {
  const auto rail = GetRail(slot.RailID);
  return currentLevel >= slot.Level && !slot.IsClaimed && rail && rail->IsOwned;
}

bool SeasonPassDataV2::CanClaimReward(const std::string& railId, std::int32_t slotLevel,
                                      std::int32_t currentLevel) const {
  const auto rail = GetRail(railId);
  const SeasonPassSlotRewardV2* slot = rail ? rail->GetSlot(slotLevel) : nullptr;
  return slot && CanClaimReward(*slot, currentLevel);
}

// --- level maths --------------------------------------------------------------------------------

std::int64_t SeasonPassDataV2::GetXpRequirementForLevel(int level) const {
  if (!Config || level <= 0 || Config->XPRequirements.empty()) return 0;
  const auto& table = Config->XPRequirements;
  // Searching from the back finds the nearest entry only if the table ascends by start level. With
  // 100 from level 1 and 200 from level 5, level 4 costs 100 and level 5 costs 200. A level before
  // the first entry takes that entry's price.
  for (auto entry = table.rbegin(); entry != table.rend(); ++entry)
    if (entry->StartLevel <= level) return entry->XPPerLevel;
  return table.front().XPPerLevel;
}

// The requirement is the same from a table entry's start level to the next one's: the walk
// goes a run of levels at a time, so no value of the back-end's makes it long, and its sums
// stop at the ends of the range.
std::int64_t SeasonPassDataV2::LastLevelOfRun(std::int64_t level, std::int64_t limit) const {
  // Without a table each level is asked for its own requirement.
  if (!Config || Config->XPRequirements.empty()) return std::min(level, limit);
  // With entries starting at 1, 5 and 10 and a limit of 20, level 1 gives 4 and level 10 gives 20.
  std::int64_t last = limit;
  for (const SeasonPassXPRequirement& entry : Config->XPRequirements)
    if (entry.StartLevel > level) last = std::min<std::int64_t>(last, entry.StartLevel - 1);
  return last;
}

// Returns the experience left over and sets level to the levels paid for. Take four levels costing
// 100, 100, 200 and 200: 550 pays the first two, leaving 350, then one at 200, giving level 3 with
// 150 over.
std::int64_t SeasonPassDataV2::GetLevelXp(std::int64_t xp, std::int32_t& level) const {
  // No amount below nothing reaches a level.
  if (xp < 0) {
    level = 0;
    return xp;
  }
  const std::int64_t total = std::max(TotalLevels(), 0);
  std::int64_t count = 0;
  while (count < total) {
    const std::int64_t rate = std::max<std::int64_t>(GetXpRequirementForLevel(static_cast<int>(count + 1)), 0);
    if (xp < rate) {
      level = static_cast<std::int32_t>(count);
      return xp;
    }
    const std::int64_t run = LastLevelOfRun(count + 1, total) - count;
    // A free run is passed whole, which also avoids dividing by zero.
    const std::int64_t levels = rate == 0 ? run : std::min(run, xp / rate);
    xp -= levels * rate;
    count += levels;
    // Stopping inside a run means the rest cannot pay for the next level, which costs the same.
    if (levels < run) {
      level = static_cast<std::int32_t>(count);
      return xp;
    }
  }
  // Past the last level, further ones cost as much as that one, and at least 1 so the division is
  // valid. In the example above, 1000 leaves 400 after four levels and gives level 6.
  const std::int64_t rate = std::max<std::int64_t>(GetXpRequirementForLevel(static_cast<int>(total)), 1);
  level = static_cast<std::int32_t>(std::min<std::int64_t>(total + xp / rate, std::numeric_limits<std::int32_t>::max()));
  return xp % rate;
}

std::int64_t SeasonPassDataV2::GetLevelXp(std::int64_t xp) const {
  std::int32_t level = 0;
  return GetLevelXp(xp, level);
}

std::int32_t SeasonPassDataV2::GetLevel(std::int64_t xp) const {
  std::int32_t level = 0;
  GetLevelXp(xp, level);
  return level;
}

std::int32_t SeasonPassDataV2::GetLevelCapped(std::int64_t xp) const {
  const std::int32_t total = TotalLevels();
  const std::int64_t paid = GetTotalXpForLevel(total);
  const std::int32_t level = GetLevel(xp);
  // The cap applies only once all the regular levels are paid for. In that example this is from
  // 600 on: with a cap of 5, 1000 would give 5 instead of 6.
  if (xp < paid) return level;
  return std::clamp(level, 0, MaxLevelCap());
}

std::int64_t SeasonPassDataV2::GetTotalXpForLevel(std::int32_t targetLevel) const {
  std::int64_t sum = 0;
  // Adds price times length for each run: 2 x 100 + 2 x 200 = 600 for level 4 above. A target
  // below 1 gives 0. The 64-bit counter can step past the largest 32-bit target without wrapping.
  for (std::int64_t level = 1; level <= targetLevel;) {
    const std::int64_t last = LastLevelOfRun(level, targetLevel);
    sum = SaturatingAdd(sum, SaturatingMultiply(GetXpRequirementForLevel(static_cast<int>(level)), last - level + 1));
    level = last + 1;
  }
  return sum;
}

std::int64_t SeasonPassDataV2::GetCurrentLevelXp() const {
  if (!UserProgress) return 0;
  // Below level 1 nothing has been spent, so all the experience counts towards the first level.
  if (CurrentLevel() < 1) return CurrentXP();
  return SaturatingSubtract(CurrentXP(), GetTotalXpForLevel(CurrentLevel()));
}

std::int64_t SeasonPassDataV2::SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (!__builtin_add_overflow(a, b, &out)) return out;
  // A sum overflows only when both signs agree, so the sign of b tells which end was passed.
  return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

std::int64_t SeasonPassDataV2::SaturatingSubtract(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (!__builtin_sub_overflow(a, b, &out)) return out;
  // Taking away a negative number can only overflow upwards, hence the reversed test.
  return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

std::int64_t SeasonPassDataV2::SaturatingMultiply(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (!__builtin_mul_overflow(a, b, &out)) return out;
  // Zero never overflows, so comparing the signs is enough to choose the end.
  return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

}  // namespace Quillarc::Framework::Systems::SeasonPass
