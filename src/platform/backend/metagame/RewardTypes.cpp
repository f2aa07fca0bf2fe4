/*
 * Fills the reward structures from the services' JSON. Each overload reads its own members and
 * leaves nested objects to the helpers, whose get<T> calls come back to the overloads here, so a
 * whole tree is read from one call. Nested values of the wrong type are dropped or left none by
 * those helpers.
 */
#include "platform/backend/metagame/RewardTypes.hpp"

#include "platform/backend/metagame/JsonMaps.hpp"
#include "platform/net/JsonRead.hpp"

namespace Platform::MetaGame {

using nlohmann::json;
namespace NetJson = Net::Json;

void from_json(const json& j, RewardInventoryItem& v) {
  v.id = NetJson::String(j, "id");
  v.count = NetJson::Int(j, "count");
  // Properties are split by value type: the text map keeps numbers as text, while the double map
  // parses numeric text and drops the rest.
  v.string_properties = Json::TextMap(j, "string_properties");
  v.numeric_properties = Json::DoubleMap(j, "numeric_properties");
  v.instance_id = NetJson::String(j, "instance_id");
}

void from_json(const json& j, Reward& v) {
  // Amounts stay text, so the count 5 and the count "5" both end up as the text 5.
  v.items = Json::TextMap(j, "items");
  v.currencies = Json::TextMap(j, "currencies");
  v.item_instances = Json::ObjectMap<RewardInventoryItem>(j, "item_instances");
  v.grant_time_sec = NetJson::Int(j, "grant_time_sec");
}

void from_json(const json& j, RewardRange& v) {
  v.min = NetJson::Int(j, "min");
  v.max = NetJson::Int(j, "max");
  v.multiple = NetJson::Int(j, "multiple");
}

void from_json(const json& j, RewardRangeDouble& v) {
  // Bounds may come as numbers or as text: 0.5 and "0.5" read the same, and a missing bound is 0.
  v.min = Json::Double(j, "min");
  v.max = Json::Double(j, "max");
  v.multiple = Json::Double(j, "multiple");
}

void from_json(const json& j, AvailableRewardsStringPropertyOption& v) { v.weight = NetJson::Int(j, "weight"); }

void from_json(const json& j, AvailableRewardsStringProperty& v) {
  v.total_weight = NetJson::Int(j, "total_weight");
  v.options = Json::ObjectMap<AvailableRewardsStringPropertyOption>(j, "options");
}

void from_json(const json& j, AvailableRewardsItem& v) {
  // Stays none when the member is absent, which differs from a present range whose bounds are
  // zero.
  v.count = Json::Optional<RewardRange>(j, "count");
  v.numeric_properties = Json::ObjectMap<RewardRangeDouble>(j, "numeric_properties");
  v.string_properties = Json::ObjectMap<AvailableRewardsStringProperty>(j, "string_properties");
}

void from_json(const json& j, AvailableRewardsItemSet& v) {
  v.count = Json::Optional<RewardRange>(j, "count");
  v.max_repeats = NetJson::Int(j, "max_repeats");
  v.set = Json::Strings(j, "set");
}

void from_json(const json& j, AvailableRewardsCurrency& v) { v.count = Json::Optional<RewardRange>(j, "count"); }

void from_json(const json& j, AvailableRewardsContents& v) {
  v.items = Json::ObjectMap<AvailableRewardsItem>(j, "items");
  // Here absent and empty are merged: either way item_sets is an empty vector, unlike the weighted
  // list in ReadRolls.
  v.item_sets = Json::OptionalList<AvailableRewardsItemSet>(j, "item_sets").value_or(std::vector<AvailableRewardsItemSet>{});
  v.currencies = Json::ObjectMap<AvailableRewardsCurrency>(j, "currencies");
  v.weight = NetJson::Int(j, "weight");
}

namespace {

// The fields every level of available rewards shares.
template <typename T>
void ReadRolls(const json& j, T& v) {
  // The three reward levels have no common base, so the template relies on their fields having the
  // same names; a field renamed in one of them stops this from compiling.
  v.guaranteed = Json::Optional<AvailableRewardsContents>(j, "guaranteed");
  // A missing list gives none and [] gives an empty list; entries that are not objects are left
  // out.
  v.weighted = Json::OptionalList<AvailableRewardsContents>(j, "weighted");
  v.max_rolls = NetJson::Int(j, "max_rolls");
  v.total_weight = NetJson::Int(j, "total_weight");
  v.max_repeat_rolls = NetJson::Int(j, "max_repeat_rolls");
}

}  // namespace

void from_json(const json& j, AvailableRewardsMemberReward& v) { ReadRolls(j, v); }

void from_json(const json& j, AvailableRewardsTeamReward& v) {
  ReadRolls(j, v);
  v.to_mailbox_expiry_sec = NetJson::Int(j, "to_mailbox_expiry_sec");
  // Nesting ends at this level, since a member reward reads nothing beyond the shared rolls.
  v.member_reward = Json::Optional<AvailableRewardsMemberReward>(j, "member_reward");
}

void from_json(const json& j, AvailableRewards& v) {
  ReadRolls(j, v);
  v.to_mailbox_expiry_sec = NetJson::Int(j, "to_mailbox_expiry_sec");
  v.team_reward = Json::Optional<AvailableRewardsTeamReward>(j, "team_reward");
}

}  // namespace Platform::MetaGame
