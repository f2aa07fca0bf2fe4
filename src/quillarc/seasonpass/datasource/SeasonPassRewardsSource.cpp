/*
 * Condenses the pass model into the values a small reward card binds to. A refresh runs in a fixed
 * order: claimable rewards and card variant, then the next reward, then the showcase level. The
 * model decides what is claimable, while the compact lists and the next reward borrow entry
 * objects from the rail sources, reached through the SeasonPassDataSource instance. Lists are
 * compared with what is already shown and replaced only when they differ, so bound entries keep
 * their identity across refreshes.
 */
#include "quillarc/seasonpass/datasource/SeasonPassRewardsSource.hpp"

#include <algorithm>

#include "kit/databinding/DataSourceType.hpp"
#include "platform/engine/localization/LocalizedString.hpp"
#include "quillarc/framework/logging/CompositeFormat.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/seasonpass/datasource/SeasonPassRailSource.hpp"
#include "quillarc/seasonpass/datasource/SeasonPassSlotRewardSource.hpp"

namespace Quillarc::DataSources::SeasonPass {

namespace {

std::string Filled(const char* term, std::int32_t value) {
  // Without a translation the bare placeholder is the format, so the number still appears on its
  // own.
  const std::string format = Platform::LocalizedString(term).TryTranslation().value_or("{0}");
  return Framework::FormatComposite(format, value);
}

}  // namespace

const DB::DataSourceType& SeasonPassDataSource::Rewards::StaticType() {
  static const auto type = DB::DataSourceType::Of<Rewards>(
      "Quillarc.DataSources.SeasonPass.SeasonPassDataSource+Rewards",
      {{"AllCompactUnclaimedRewards", &Rewards::AllCompactUnclaimedRewards},
       {"FreeCompactUnclaimedRewards", &Rewards::FreeCompactUnclaimedRewards},
       {"PremiumCompactUnclaimedRewards", &Rewards::PremiumCompactUnclaimedRewards},
       {"HasUnclaimedRewards", &Rewards::HasUnclaimedRewards},
       {"HasMultipleUnclaimedRewards", &Rewards::HasMultipleUnclaimedRewards},
       {"AllUnclaimedRewards", &Rewards::AllUnclaimedRewards},
       {"AdditionalCompactUnclaimedRewardsText", &Rewards::AdditionalCompactUnclaimedRewardsText},
       {"CurrentCompactViewType", &Rewards::CurrentCompactViewType},
       {"NextRewardSource", &Rewards::NextRewardSource},
       {"ShowNextReward", &Rewards::ShowNextReward},
       {"CurrentShowcaseLevelLabel", &Rewards::CurrentShowcaseLevelLabel}});
  return type;
}

static const DB::DataSourceRegistrar s_rewards(SeasonPassDataSource::Rewards::StaticType());

std::string SeasonPassDataSource::Rewards::XMoreText(std::int32_t count) { return Filled(XMore, count); }

void SeasonPassDataSource::Rewards::Initialise(std::shared_ptr<const SP::SeasonPassDataV2> seasonPass) {
  _seasonPass = std::move(seasonPass);
  if (_seasonPass) UpdateRewards();
}

// The order matters: UpdateNextReward reads the CurrentCompactViewType that UpdateClaimableRewards
// sets.
void SeasonPassDataSource::Rewards::UpdateRewards() {
  UpdateClaimableRewards();
  UpdateNextReward();
  UpdateShowcaseRewards();
}

// A rail counts as premium here when its key in the Rails map contains "Premium", matched with
// case, and it must also be owned.
bool SeasonPassDataSource::Rewards::HasPremiumRail(const SP::SeasonPassDataV2& seasonPass) {
  for (const auto& [id, rail] : seasonPass.Rails)
    if (rail && rail->IsOwned && id.find("Premium") != std::string::npos) return true;
  return false;
}

bool SeasonPassDataSource::Rewards::GetHasUnclaimedRewards(const SP::SeasonPassDataV2& seasonPass) {
  for (const auto& [id, rail] : seasonPass.Rails) {
    if (!rail || !rail->IsOwned) continue;
    for (const auto& slot : rail->SlotRewards)
      if (slot && slot->CanClaim) return true;
  }
  return false;
}

// Counts slots, not items, on owned rails. It tests the unlocked and claimed flags, whereas
// GetHasUnclaimedRewards goes by CanClaim.
std::int32_t SeasonPassDataSource::Rewards::GetTotalUnclaimedRewards() const {
  if (!_seasonPass) return 0;
  std::int32_t count = 0;
  for (const auto& [id, rail] : _seasonPass->Rails) {
    if (!rail || !rail->IsOwned) continue;
    for (const auto& slot : rail->SlotRewards) count += slot && slot->IsUnlocked && !slot->IsClaimed ? 1 : 0;
  }
  return count;
}

std::int32_t SeasonPassDataSource::Rewards::GetCurrentShowcaseLevel() const {
  if (!_seasonPass) return 1;
  const std::int32_t level = _seasonPass->CurrentLevel();
  // Integer division finds the next multiple of ten strictly above the level: 7 gives 10, and 10
  // gives 20. The pass's last level caps it, so level 42 of 45 gives 45, not 50.
  return std::min(level / ShowcaseRewardsLevelInterval * ShowcaseRewardsLevelInterval + ShowcaseRewardsLevelInterval,
                  _seasonPass->TotalLevels());
}

// Entries are compared by identity, not content, because a shared entry updates its own values in
// place. Two entries without a reward count as equal: blank fillers are created anew on each
// refresh and would otherwise force a new list every time. A null list differs even from an empty
// one, so the first call sets the value.
void SeasonPassDataSource::Rewards::SetIfDiffers(DB::DataValue<DB::DataArray<SlotReward>>& value, const Entries& entries) {
  const auto& current = value.GetTypedValue();
  bool same = !current.IsNull() && current.size() == entries.size();
  for (std::size_t i = 0; same && i < entries.size(); ++i) {
    SlotReward* held = current[i];
    SlotReward* next = entries[i].get();
    const bool heldEmpty = !held || !held->HasReward.GetTypedValue();
    const bool nextEmpty = !next || !next->HasReward.GetTypedValue();
    same = held == next || (heldEmpty && nextEmpty);
  }
  if (!same) value.SetValue(DB::DataArray<SlotReward>(entries));
}

void SeasonPassDataSource::Rewards::UpdateClaimableRewards() {
  if (!_seasonPass) return;
  const SP::SeasonPassDataV2& pass = *_seasonPass;
  SeasonPassDataSource* singleton = SeasonPassDataSource::Instance();
  const auto free = pass.GetRail(RailType::Free);
  const auto premium = pass.GetRail(RailType::Premium);
  const std::int32_t current = pass.CurrentLevel();
  // Finds the rail source's own entry for a level. The result is null without the instance, the
  // rail or its source, and for levels outside the source's list, such as 0.
  auto entryOf = [&](const std::shared_ptr<SP::SeasonPassRailV2>& rail, std::int32_t level) -> std::shared_ptr<SlotReward> {
    Rail* source = singleton && rail ? singleton->GetRailSource(rail.get()) : nullptr;
    return source ? source->SharedEntry(level) : nullptr;
  };
  auto claimable = [](const std::shared_ptr<SP::SeasonPassRailV2>& rail, std::int32_t level) {
    const SP::SeasonPassSlotRewardV2* slot = rail ? rail->GetSlot(level) : nullptr;
    return slot && slot->CanClaim;
  };

  // One entry per reward item over the claimable slots of owned rails.
  m_claimableItems.clear();
  std::int32_t counted = 0;
  for (const auto& [id, rail] : pass.Rails) {
    if (!rail || rail->SlotRewards.empty() || !rail->IsOwned) continue;
    for (const auto& slot : rail->SlotRewards) {
      if (!slot || !slot->CanClaim) continue;
      // Counts slots before looking at their items, so one slot granting three different items
      // gives three list entries but leaves HasMultipleUnclaimedRewards false.
      ++counted;
      if (!slot->Items) continue;
      for (const auto& item : *slot->Items) {
        auto found = std::find_if(m_claimableItems.begin(), m_claimableItems.end(),
                                  [&](const ClaimableItem& entry) { return *entry.id == item.ID; });
        // The first slot granting an item supplies the entry, with its own count left out of
        // added; later grants add theirs. For 100 of an item at level 2 and 50 more at level 5,
        // added is 50 and the entry shows 150.
        if (found != m_claimableItems.end()) found->added += static_cast<std::int32_t>(item.Count);
        else m_claimableItems.push_back({&item.ID, slot, 0});
      }
    }
  }
  HasUnclaimedRewards.SetValue(!m_claimableItems.empty());
  HasMultipleUnclaimedRewards.SetValue(counted > 1);
  // The same items from the same slots keep the entries the screens show, with their counts
  // brought up to date; anything else is a new list.
  const auto& shown = AllUnclaimedRewards.GetTypedValue();
  bool same = !shown.IsNull() && shown.size() == m_claimableItems.size();
  // Position matters as well as membership: entry i must wrap the very slot object found at place
  // i in this pass over the rails.
  for (std::size_t i = 0; same && i < m_claimableItems.size(); ++i)
    same = shown[i] && shown[i]->Slot() == m_claimableItems[i].slot.get();
  if (same) {
    for (std::size_t i = 0; i < m_claimableItems.size(); ++i) {
      SlotReward& entry = *shown[i];
      const auto& items = m_claimableItems[i].slot->Items;
      // Follows SlotReward::Initialise, which takes a count only from a slot with exactly one
      // item. The sum is rebuilt from the model each time, so repeated refreshes don't add the
      // extra amount twice.
      const std::int32_t own = items && items->size() == 1 ? static_cast<std::int32_t>(items->front().Count) : 0;
      entry.RewardCount.SetValue(own + m_claimableItems[i].added);
      entry.UpdateSlotRewardClaimAndLockState();
    }
  } else {
    Entries all;
    all.reserve(m_claimableItems.size());
    for (const ClaimableItem& item : m_claimableItems) {
      auto entry = std::make_shared<SlotReward>();
      entry->Initialise(_seasonPass, item.slot);
      if (item.added != 0) entry->RewardCount.SetValue(entry->RewardCount.GetTypedValue() + item.added);
      all.push_back(std::move(entry));
    }
    AllUnclaimedRewards.SetValue(DB::DataArray<SlotReward>(std::move(all)));
  }
  // The items' names point into the pass: they go with this refresh.
  m_claimableItems.clear();

  // The rail source follows the model's ownership.
  Rail* premiumSource = singleton && premium ? singleton->GetRailSource(premium.get()) : nullptr;
  // On a change of ownership this call also refreshes the claim and lock state of the rail's slot
  // entries, so it comes before the compact lists pick those entries up.
  if (premium && premiumSource && premiumSource->IsOwned.GetTypedValue() != premium->IsOwned) {
    Framework::Log::Debug(this,
                          "[UpdateClaimableRewards] Rail ownership differed! (datasource: {0},  response: {1}) "
                          "Manually updating...",
                          premiumSource->IsOwned.GetTypedValue(), premium->IsOwned);
    premiumSource->UpdateRailOwnershipAndCost();
  }

  // Premium owned: the latest four claimable entries of both rails.
  if (premium && premium->IsOwned) {
    Entries& compact = m_compact;
    compact.clear();
    // Walks down from the current level and inserts at the front, so the list ends up in ascending
    // order with free before premium within a level. With premium claimable at 5 and 4 and free at
    // 5 and 3, the result is free 3, premium 4, free 5, premium 5. The size is tested again before
    // the free entry because the premium one may have just filled the fourth place.
    for (std::int32_t level = current; level >= 0 && compact.size() <= 3; --level) {
      if (claimable(premium, level))
        if (auto entry = entryOf(premium, level)) compact.insert(compact.begin(), entry);
      if (compact.size() <= 3 && claimable(free, level))
        if (auto entry = entryOf(free, level)) compact.insert(compact.begin(), entry);
    }
    SetIfDiffers(AllCompactUnclaimedRewards, compact);
    compact.clear();
    CurrentCompactViewType.SetValue(CalculateCompactViewType(&pass));
    return;
  }
  // Also writes AdditionalCompactUnclaimedRewardsText in some cases, so it must run before this
  // branch sets its own text further down.
  const CompactViewType viewType = CalculateCompactViewType(&pass);
  CurrentCompactViewType.SetValue(viewType);

  // Premium not owned: two claimable free entries and two premium teasers.
  Entries& freeList = m_freeList;
  Entries& premiumList = m_premiumList;
  freeList.clear();
  premiumList.clear();
  for (std::int32_t level = current; level >= 0 && freeList.size() + premiumList.size() <= 3; --level) {
    if (freeList.size() <= 1 && claimable(free, level))
      if (auto entry = entryOf(free, level)) freeList.insert(freeList.begin(), entry);
    // Teasers are taken from the current level downwards whether or not they can be claimed. Where
    // the rail has no entry, a blank one fills the place: at current level 1 the list is a blank
    // for level 0, then level 1.
    if (premium && !premium->SlotRewards.empty() && premiumList.size() <= 1) {
      auto entry = entryOf(premium, level);
      premiumList.insert(premiumList.begin(), entry ? entry : std::make_shared<SlotReward>());
    }
  }
  // Pads the premium list with blanks to the length of the free list, at most two. This matters
  // when the premium rail is absent or has no slots, as the loop above then adds no teasers.
  while (premiumList.size() < 2 && premiumList.size() < freeList.size())
    premiumList.insert(premiumList.begin(), std::make_shared<SlotReward>());
  SetIfDiffers(FreeCompactUnclaimedRewards, freeList);
  SetIfDiffers(PremiumCompactUnclaimedRewards, premiumList);
  // CalculateCompactViewType doesn't report free rewards while premium is unowned, so listed free
  // entries replace these two variants here. Upcoming, coming soon and the expired variants stay
  // as they are.
  if ((viewType == CompactViewType::Completed || viewType == CompactViewType::NoUnclaimedRewards) && !freeList.empty())
    CurrentCompactViewType.SetValue(CompactViewType::UnclaimedRewardsPremiumNotOwned);
  AdditionalCompactUnclaimedRewardsText.SetValue(XMoreText(
      GetTotalUnclaimedRewards() - static_cast<std::int32_t>(freeList.size()) - static_cast<std::int32_t>(premiumList.size())));
  freeList.clear();
  premiumList.clear();
}

// Picks the card variant, first by season status and then, for a live season, by progress and
// claimable rewards. It isn't a pure query: the premium-owned case also sets the text for the
// rewards that don't fit on the card.
CompactViewType SeasonPassDataSource::Rewards::CalculateCompactViewType(const SP::SeasonPassDataV2* seasonPass) {
  if (!seasonPass) return CompactViewType::ComingSoon;
  switch (SeasonPassDataSource::StatusAt(*seasonPass)) {
    case Status::Upcoming:
      return CompactViewType::Upcoming;
    case Status::ComingSoon:
      return CompactViewType::ComingSoon;
    case Status::Expired:
      return GetHasUnclaimedRewards(*seasonPass) ? CompactViewType::Expired : CompactViewType::ExpiredNoRewards;
    case Status::Live:
      break;
  }
  // Tested before the rewards, so a live pass at its last level reads as Completed even with
  // rewards left to claim.
  if (seasonPass->CurrentLevel() >= seasonPass->TotalLevels()) return CompactViewType::Completed;
  if (!(HasPremiumRail(*seasonPass) && GetHasUnclaimedRewards(*seasonPass))) return CompactViewType::NoUnclaimedRewards;
  const std::int32_t claimable = seasonPass->GetUnclaimedRewardCount();
  // With 6 claimable rewards and room for 4, the text is filled with 2 and the variant with the
  // additional count is chosen; exactly 4 gives the plain variant.
  AdditionalCompactUnclaimedRewardsText.SetValue(XMoreText(claimable - CompactRewardsToDisplayIfPremiumOwned));
  return claimable > CompactRewardsToDisplayIfPremiumOwned ? CompactViewType::UnclaimedRewardsPremiumOwnedWithAdditional
                                                           : CompactViewType::UnclaimedRewardsPremiumOwned;
}

void SeasonPassDataSource::Rewards::UpdateNextReward() {
  if (!_seasonPass) return;
  SeasonPassDataSource* singleton = SeasonPassDataSource::Instance();
  const std::int32_t next = _seasonPass->CurrentLevel() + 1;
  std::shared_ptr<SlotReward> entry;
  if (singleton) {
    const auto premium = _seasonPass->GetRail(RailType::Premium);
    if (premium && premium->IsOwned)
      if (Rail* source = singleton->GetRailSource(premium.get())) entry = source->SharedEntry(next);
    // Tried only when the premium rail is unowned or has no entry for that level. A premium entry
    // without a reward is still an entry and keeps the free one from being used. Past the last
    // level neither rail has one, and entry stays null.
    if (!entry)
      if (Rail* source = singleton->GetRailSource(RailType::Free)) entry = source->SharedEntry(next);
  }
  const auto& held = NextRewardSource.GetTypedValue();
  SlotReward* shown = held.size() == 1 ? held[0] : nullptr;
  // An empty entry stands for no next reward; one already shown stays.
  const bool same = shown && (entry ? shown == entry.get() : !shown->HasReward.GetTypedValue());
  if (!same) {
    if (!entry) entry = std::make_shared<SlotReward>();
    NextRewardSource.SetValue(DB::DataArray<SlotReward>({entry}));
    // SetValue may have released the old entry, so the pointer moves to the new one before it is
    // read below.
    shown = entry.get();
  }
  ShowNextReward.SetValue(CurrentCompactViewType.GetTypedValue() == CompactViewType::NoUnclaimedRewards &&
                          shown->HasReward.GetTypedValue());
}

void SeasonPassDataSource::Rewards::UpdateShowcaseRewards() {
  if (!_seasonPass) return;
  const std::int32_t showcase = GetCurrentShowcaseLevel();
  // The shared value is one less than the level, the same offset as a rail's entry list, while the
  // label shows the level itself: for 20 they are 19 and 20.
  if (SeasonPassDataSource* singleton = SeasonPassDataSource::Instance()) singleton->ShowcaseRewardLevel.SetValue(showcase - 1);
  CurrentShowcaseLevelLabel.SetValue(Filled(LvlX, showcase));
}

}  // namespace Quillarc::DataSources::SeasonPass
