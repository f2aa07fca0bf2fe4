/*
 * Translates the meta-game library's store items, rewards and purchase acknowledgements into the
 * economy's own records. The three public functions sit on small helpers that each convert one
 * layer: ranges feed contents, contents feed weighted lists, and both feed the team rewards.
 * Inside a reward, an absent optional becomes a null pointer, so readers must test for null.
 * Weights, roll limits and totals are carried over as they stand, neither checked nor recomputed.
 */
#include "quillarc/economy/hiro/HiroEconomyConversion.hpp"

#include "quillarc/economy/hiro/HiroInventoryItem.hpp"
#include "quillarc/economy/hiro/HiroInventoryOperations.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Economy {

namespace Meta = Platform::MetaGame;
namespace Records = Framework::Systems::Economy;
namespace R = Framework::Systems::Economy::Rewards;
using ::Quillarc::Economy::OrderedMap;

namespace {

// Null says that no range was given, which differs from a range whose bounds are zero.
std::shared_ptr<const R::EconomyRewardRange<std::int64_t>> Range(const std::optional<Meta::RewardRange>& range) {
  if (!range) return nullptr;
  return std::make_shared<const R::EconomyRewardRange<std::int64_t>>(range->min, range->max, range->multiple);
}

// Builds the innermost maps first, because each record is const once made and needs its finished
// parts handed to its constructor.
std::shared_ptr<const R::EconomyAvailableRewardsContents> Contents(const std::optional<Meta::AvailableRewardsContents>& in) {
  if (!in) return nullptr;
  std::vector<std::shared_ptr<const R::EconomyAvailableRewardsItemSet>> sets;
  // The set's strings are copied into a shared vector of their own, so the record does not depend
  // on the input staying alive.
  for (const Meta::AvailableRewardsItemSet& set : in->item_sets)
    sets.push_back(std::make_shared<const R::EconomyAvailableRewardsItemSet>(
        Range(set.count), set.max_repeats, std::make_shared<const std::vector<std::string>>(set.set)));
  OrderedMap<std::shared_ptr<const R::EconomyAvailableRewardsItem>> items;
  for (const auto& [id, item] : in->items) {
    OrderedMap<std::shared_ptr<const R::EconomyRewardRange<double>>> numeric;
    // These ranges are plain values in the source, not optionals, so they are built directly as
    // doubles and are never null, unlike the count ranges that go through Range.
    for (const auto& [name, range] : item.numeric_properties)
      numeric.Set(name, std::make_shared<const R::EconomyRewardRange<double>>(range.min, range.max, range.multiple));
    OrderedMap<std::shared_ptr<const R::EconomyAvailableRewardsStringProperty>> strings;
    for (const auto& [name, property] : item.string_properties) {
      OrderedMap<std::shared_ptr<const R::EconomyAvailableRewardsStringPropertyOption>> options;
      for (const auto& [value, option] : property.options)
        options.Set(value, std::make_shared<const R::EconomyAvailableRewardsStringPropertyOption>(option.weight));
      // The total weight comes from the source, not from adding up the options. With options
      // weighing 3 and 1, the record still holds whatever total was sent.
      strings.Set(name, std::make_shared<const R::EconomyAvailableRewardsStringProperty>(property.total_weight,
                                                                                         std::move(options)));
    }
    items.Set(id, std::make_shared<const R::EconomyAvailableRewardsItem>(Range(item.count), std::move(numeric),
                                                                         std::move(strings)));
  }
  OrderedMap<std::shared_ptr<const R::EconomyAvailableRewardsCurrency>> currencies;
  for (const auto& [id, currency] : in->currencies)
    currencies.Set(id, std::make_shared<const R::EconomyAvailableRewardsCurrency>(Range(currency.count)));
  return std::make_shared<const R::EconomyAvailableRewardsContents>(std::move(sets), in->weight, std::move(items),
                                                                    std::move(currencies));
}

std::shared_ptr<const R::EconomyAvailableRewardsContentsList> Weighted(
    const std::optional<std::vector<Meta::AvailableRewardsContents>>& in) {
  // An absent list gives null, while a present but empty one gives an empty list.
  if (!in) return nullptr;
  auto list = std::make_shared<R::EconomyAvailableRewardsContentsList>();
  // Each element is wrapped in an optional that holds a value, so Contents never returns null here
  // and the list has no null entries.
  for (const Meta::AvailableRewardsContents& contents : *in) list->push_back(Contents(contents));
  return list;
}

std::shared_ptr<const R::EconomyAvailableTeamRewards> Team(const std::optional<Meta::AvailableRewardsTeamReward>& in) {
  if (!in) return nullptr;
  // Stays null when the team reward has no member part. The member record takes the same leading
  // arguments as the team record but no mailbox expiry.
  std::shared_ptr<const R::EconomyAvailableTeamMemberRewards> member;
  if (in->member_reward)
    member = std::make_shared<const R::EconomyAvailableTeamMemberRewards>(
        Contents(in->member_reward->guaranteed), Weighted(in->member_reward->weighted), in->member_reward->max_rolls,
        in->member_reward->total_weight, in->member_reward->max_repeat_rolls);
  return std::make_shared<const R::EconomyAvailableTeamRewards>(Contents(in->guaranteed), Weighted(in->weighted),
                                                                in->max_rolls, in->total_weight, in->max_repeat_rolls,
                                                                in->to_mailbox_expiry_sec, std::move(member));
}

// Accepts any map whose keys and values convert to strings, and sets the entries in the order the
// source map iterates them.
template <typename Map>
OrderedMap<std::string> Ordered(const Map& map) {
  OrderedMap<std::string> ordered;
  for (const auto& [key, value] : map) ordered.Set(key, value);
  return ordered;
}

}  // namespace

std::shared_ptr<const R::EconomyAvailableRewards> ConvertAvailableRewards(
    const std::optional<Meta::AvailableRewards>& rewards) {
  // Unlike the helpers, this never returns null. Absent rewards become a record with null
  // contents, null weighted list, null team part and zero limits, so a store item's
  // AvailableRewards can be dereferenced without a test.
  if (!rewards) return std::make_shared<const R::EconomyAvailableRewards>(nullptr, nullptr, 0, 0, 0, 0, nullptr);
  return std::make_shared<const R::EconomyAvailableRewards>(
      Contents(rewards->guaranteed), Weighted(rewards->weighted), rewards->max_rolls, rewards->total_weight,
      rewards->max_repeat_rolls, rewards->to_mailbox_expiry_sec, Team(rewards->team_reward));
}

std::shared_ptr<const Records::EconomyStoreItem> ConvertStoreItem(const Meta::StoreItem& item) {
  // The cost is always present, and so is its currency map, though the field is optional: an item
  // without a currency price has an empty map. Readers should test for entries, not just for the
  // optional.
  auto cost = std::make_shared<const Records::EconomyStoreItemCost>(item.cost.localized_price, item.cost.sku,
                                                                    Ordered(item.cost.currencies));
  return std::make_shared<const Records::EconomyStoreItem>(item.id, item.name, item.description, item.category,
                                                           std::move(cost), ConvertAvailableRewards(item.available_rewards),
                                                           item.unavailable, Ordered(item.additional_properties));
}

std::shared_ptr<const Records::EconomyPurchaseAck> ConvertPurchaseAck(const Meta::PurchaseAck& ack) {
  // Made non-const so that it can be filled field by field; the return converts it to a pointer to
  // const.
  auto converted = std::make_shared<Records::EconomyPurchaseAck>();
  for (const auto& [key, item] : ack.inventory)
    converted->Items.Set(key, std::make_shared<const Inventory::HiroInventoryItem>(item));
  converted->IsSandboxPurchase = ack.is_sandbox_purchase;
  // Without a reward in the acknowledgement, the field keeps its null default.
  if (ack.reward) converted->Reward = Inventory::ConvertReward(*ack.reward);
  // Each wallet entry gets a newly made Currency, with the id stored both as the map key and
  // inside the record.
  for (const auto& [id, amount] : ack.wallet) converted->Currencies.Set(id, std::make_shared<Records::Currency>(id, amount));
  return converted;
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::Economy
