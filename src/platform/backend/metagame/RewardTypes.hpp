/*
 * Plain data for granted and possible rewards, filled by the from_json overloads at the end.
 * Possible rewards nest in up to three levels, from the player through the team to the team
 * member, and each level carries its own contents and roll limits. Nested parts are held by value,
 * so each struct must be declared before the one that contains it.
 */
#pragma once
// What a meta-game action grants (Reward) and what it can grant (AvailableRewards), as the
// meta-game services write them: 64-bit numbers as decimal text, granted amounts kept as the
// text the service sent. Parts the service leaves out stay none.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Platform::MetaGame {

// One concrete item instance, with its properties kept in two maps by value type.
struct RewardInventoryItem {
  std::string id;
  std::int64_t count = 0;
  std::map<std::string, std::string> string_properties;
  std::map<std::string, double> numeric_properties;
  std::string instance_id;
};

struct Reward {
  std::map<std::string, std::string> items;       // item id -> count text
  std::map<std::string, std::string> currencies;  // currency id -> amount text
  // The keys are the member names of the JSON object; each item also carries its own id and
  // instance_id, and reading does not compare them with the key.
  std::map<std::string, RewardInventoryItem> item_instances;
  std::int64_t grant_time_sec = 0;
};

// Bounds in whole numbers, kept as sent: reading neither orders nor clamps them.
struct RewardRange {
  std::int64_t min = 0;
  std::int64_t max = 0;
  std::int64_t multiple = 0;
};

// The same three fields in floating point, used for numeric item properties, where 0.25 must
// survive.
struct RewardRangeDouble {
  double min = 0;
  double max = 0;
  double multiple = 0;
};

// The option's name is the key in the map that holds it, so just the weight is stored here.
struct AvailableRewardsStringPropertyOption {
  std::int64_t weight = 0;
};

struct AvailableRewardsStringProperty {
  // Taken from the service rather than summed from the options, so the two are not checked against
  // each other.
  std::int64_t total_weight = 0;
  std::map<std::string, AvailableRewardsStringPropertyOption> options;
};

struct AvailableRewardsItem {
  // None means that no count object was sent; code must test it before reading min or max.
  std::optional<RewardRange> count;
  std::map<std::string, RewardRangeDouble> numeric_properties;
  std::map<std::string, AvailableRewardsStringProperty> string_properties;
};

struct AvailableRewardsItemSet {
  std::optional<RewardRange> count;
  std::int64_t max_repeats = 0;
  std::vector<std::string> set;  // the item-set names an item must all belong to
};

struct AvailableRewardsCurrency {
  std::optional<RewardRange> count;
};

// One bundle of possible grants. The same type serves as the guaranteed part and as each entry of
// a weighted list.
struct AvailableRewardsContents {
  std::map<std::string, AvailableRewardsItem> items;
  std::vector<AvailableRewardsItemSet> item_sets;
  std::map<std::string, AvailableRewardsCurrency> currencies;
  // Belongs to this bundle as an entry of a weighted list; the matching total_weight sits on the
  // level that owns the list.
  std::int64_t weight = 0;
};

struct AvailableRewardsMemberReward {
  std::optional<AvailableRewardsContents> guaranteed;
  // None and an empty vector are distinct: the first means the member was absent or not an array,
  // the second that no object entries were in it.
  std::optional<std::vector<AvailableRewardsContents>> weighted;
  std::int64_t max_rolls = 0;
  std::int64_t total_weight = 0;
  std::int64_t max_repeat_rolls = 0;
};

// Repeats the roll fields under the same names as the other two levels because one shared template
// reads them all.
struct AvailableRewardsTeamReward {
  std::optional<AvailableRewardsContents> guaranteed;
  std::optional<std::vector<AvailableRewardsContents>> weighted;
  std::int64_t max_rolls = 0;
  std::int64_t total_weight = 0;
  std::int64_t max_repeat_rolls = 0;
  std::int64_t to_mailbox_expiry_sec = 0;
  std::optional<AvailableRewardsMemberReward> member_reward;
};

// The outermost level. A team reward hangs below it and a member reward below that, and each link
// may be none.
struct AvailableRewards {
  std::optional<AvailableRewardsContents> guaranteed;
  std::optional<std::vector<AvailableRewardsContents>> weighted;
  std::int64_t max_rolls = 0;
  std::int64_t total_weight = 0;
  std::int64_t max_repeat_rolls = 0;
  std::int64_t to_mailbox_expiry_sec = 0;
  std::optional<AvailableRewardsTeamReward> team_reward;
};

// These overloads stay in the namespace of their types because nlohmann::json finds them by
// argument-dependent lookup when get<T> is called.
void from_json(const nlohmann::json& j, RewardInventoryItem& v);
void from_json(const nlohmann::json& j, Reward& v);
void from_json(const nlohmann::json& j, RewardRange& v);
void from_json(const nlohmann::json& j, RewardRangeDouble& v);
void from_json(const nlohmann::json& j, AvailableRewardsStringPropertyOption& v);
void from_json(const nlohmann::json& j, AvailableRewardsStringProperty& v);
void from_json(const nlohmann::json& j, AvailableRewardsItem& v);
void from_json(const nlohmann::json& j, AvailableRewardsItemSet& v);
void from_json(const nlohmann::json& j, AvailableRewardsCurrency& v);
void from_json(const nlohmann::json& j, AvailableRewardsContents& v);
void from_json(const nlohmann::json& j, AvailableRewardsMemberReward& v);
void from_json(const nlohmann::json& j, AvailableRewardsTeamReward& v);
void from_json(const nlohmann::json& j, AvailableRewards& v);

}  // namespace Platform::MetaGame
