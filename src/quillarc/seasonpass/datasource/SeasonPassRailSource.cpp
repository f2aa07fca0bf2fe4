/*
 * Mirrors one rail of the season pass model into bindable values and builds a list of slot entries
 * whose position is the level minus one. Initialise stores the model pointers first, since the
 * update methods read them and do nothing without a rail. Later refreshes reread the same model
 * objects, and a change of ownership is passed on to the slot entries. The level lookups rely on
 * the list having an entry for each level, with or without a reward.
 */
#include "quillarc/seasonpass/datasource/SeasonPassRailSource.hpp"

#include "kit/databinding/DataSourceType.hpp"
#include "platform/engine/localization/LocalizedString.hpp"
#include "quillarc/seasonpass/datasource/SeasonPassSlotRewardSource.hpp"

namespace Quillarc::DataSources::SeasonPass {

const DB::DataSourceType& SeasonPassDataSource::Rail::StaticType() {
  static const auto type = DB::DataSourceType::Of<Rail>("Quillarc.DataSources.SeasonPass.SeasonPassDataSource+Rail",
                                                        {{"SlotRewards", &Rail::SlotRewards},
                                                         {"Type", &Rail::Type},
                                                         {"TypeText", &Rail::TypeText},
                                                         {"CostId", &Rail::CostId},
                                                         {"Cost", &Rail::Cost},
                                                         {"CostLabel", &Rail::CostLabel},
                                                         {"IsOwned", &Rail::IsOwned}});
  return type;
}

// Registers the type during static initialisation. The type is a function-local static, so it is
// built on first use whatever order the source files are initialised in.
static const DB::DataSourceRegistrar s_rail(SeasonPassDataSource::Rail::StaticType());

const char* SeasonPassDataSource::Rail::TypeTranslation(RailType type) {
  return type == RailType::Premium ? "SDKLocalization/SeasonPass/PREMIUM_RAIL" : "SDKLocalization/SeasonPass/FREE_RAIL";
}

void SeasonPassDataSource::Rail::Initialise(std::shared_ptr<const SP::SeasonPassDataV2> seasonPass,
                                            std::shared_ptr<SP::SeasonPassRailV2> rail) {
  _seasonPass = std::move(seasonPass);
  _rail = std::move(rail);
  if (!_rail || !_seasonPass) return;
  Type.SetValue(_rail->Type());
  UpdateRailTypeTitleTanslation();
  UpdateRailOwnershipAndCost();
  // A negative total counts as zero, because reserve would turn it into a huge unsigned size.
  const std::int32_t levels = std::max(0, _seasonPass->TotalLevels());
  std::vector<std::shared_ptr<SlotReward>> entries;
  entries.reserve(static_cast<std::size_t>(levels));
  for (std::int32_t level = 1; level <= levels; ++level) {
    // The entry is added even when no slot matches, which keeps index and level in step. With 3
    // levels and slots at 1 and 3, the list has 3 entries and the middle one has no reward. If two
    // slots share a level, the first one is used.
    auto entry = std::make_shared<SlotReward>();
    // The model's own slot object, so a claim seen there shows here.
    for (const auto& slot : _rail->SlotRewards)
      if (slot && slot->Level == level) {
        entry->Initialise(_seasonPass, slot);
        break;
      }
    entries.push_back(std::move(entry));
  }
  SlotRewards.SetValue(DB::DataArray<SlotReward>(std::move(entries)));
}

void SeasonPassDataSource::Rail::UpdateRailTypeTitleTanslation() {
  if (!_rail) return;
  const Platform::LocalizedString term(TypeTranslation(_rail->Type()));
  if (auto text = term.TryTranslation())
    TypeText.SetValue(std::move(*text));
  else
    TypeText.SetNull();
}

void SeasonPassDataSource::Rail::UpdateRailOwnershipAndCost() {
  if (!_rail) return;
  // Read before the value is overwritten, as the comparison at the end needs the old state. During
  // Initialise this runs before the entries are built; they work out their own state when they are
  // initialised.
  const bool wasOwned = IsOwned.GetTypedValue();
  IsOwned.SetValue(_rail->IsOwned);
  if (_rail->Cost) {
    CostId.SetValue(_rail->Cost->Id);
    Cost.SetValue(static_cast<std::int32_t>(_rail->Cost->Quantity));
    CostLabel.SetValue(std::to_string(_rail->Cost->Quantity));
  } else {
    CostId.SetNull();
    Cost.SetValue(0);
    CostLabel.SetValue("-.--");
  }
  if (wasOwned != _rail->IsOwned) UpdateSlotRewardsClaimAndLockStates();
}

// Without a level, each entry uses the pass's current level; a given level makes the entries show
// the state they would have at that level.
void SeasonPassDataSource::Rail::UpdateSlotRewardsClaimAndLockStates(std::optional<std::int32_t> currentLevel) {
  const auto& entries = SlotRewards.GetTypedValue();
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (SlotReward* entry = entries[i]) entry->UpdateSlotRewardClaimAndLockState(currentLevel);
}

void SeasonPassDataSource::Rail::AnimateSlotRewardOwnedState(std::int32_t level) {
  if (SlotReward* entry = Entry(level)) entry->UpdateSlotRewardClaimAndLockState();
}

// Levels start at 1 and the list at 0, so level 1 is entry 0. The lower bound is tested first,
// because a negative level cast to size_t would become a very large number. The pointer is
// borrowed from the list.
SeasonPassDataSource::SlotReward* SeasonPassDataSource::Rail::Entry(std::int32_t level) const {
  const auto& entries = SlotRewards.GetTypedValue();
  if (level < 1 || static_cast<std::size_t>(level) > entries.size()) return nullptr;
  return entries[static_cast<std::size_t>(level - 1)];
}

// Same lookup as Entry, but the caller shares ownership, so the entry can be put in another list
// and outlive a rebuild of this one.
std::shared_ptr<SeasonPassDataSource::SlotReward> SeasonPassDataSource::Rail::SharedEntry(std::int32_t level) const {
  const auto& entries = SlotRewards.GetTypedValue();
  if (level < 1 || static_cast<std::size_t>(level) > entries.size()) return nullptr;
  return entries.Element(static_cast<std::size_t>(level - 1));
}

}  // namespace Quillarc::DataSources::SeasonPass
