/*
 * Turns a catalogue's reward rules into concrete amounts and books them to a player. RollReward
 * only draws: it gathers items, currencies and item properties in memory and returns them as JSON.
 * GrantReward takes such a reward, adds the currencies to the wallet in the users table, writes
 * inventory rows and returns what was really given. Amounts travel between the two as decimal
 * strings, read back through PositiveCounts. CheckAvailableRewards walks the same rule structure
 * beforehand, to hold a catalogue's numbers within bounds the drawing loops can bear.
 */
#include "server/metagame/Grants.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/engine/core/Console.hpp"
#include "platform/net/JsonRead.hpp"
#include "server/http/ApiError.hpp"
#include "server/procedures/CatalogueCheck.hpp"
#include "server/store/Crypto.hpp"
#include "server/ServerContext.hpp"

namespace Server::MetaGame {

namespace Json = Platform::Net::Json;
using nlohmann::json;

namespace {

// Limits the rows GrantReward inserts for one item id, and the draws a catalogue may ask of one
// item set.
constexpr std::int64_t kMaxInstancesPerGrant = 1000;

// Takes a JSON integer or a string that is a decimal integer from end to end: "250" gives 250,
// while "2.5", "25x", an empty string and a floating-point number give nothing.
std::optional<std::int64_t> WholeNumber(const json& value) {
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (!value.is_string()) return std::nullopt;
  const auto& text = value.get_ref<const std::string&>();
  std::int64_t out = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  // from_chars stops quietly at the first character it cannot use, so "25x" would pass as 25
  // without the test on end. A number too large for 64 bits arrives here as an error.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return out;
}

// Written as strings because a JSON reader that keeps numbers as doubles loses whole numbers above
// 2^53. WholeNumber reads them back.
json Counts(const std::map<std::string, std::int64_t>& counts) {
  json out = json::object();
  for (const auto& [id, count] : counts) out[id] = std::to_string(count);
  return out;
}

// Saturating: a catalogue's or a client's huge numbers never wrap.
std::int64_t Add(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  // Addition overflows only when both numbers have the same sign, so the sign of b alone tells
  // which limit was passed.
  if (__builtin_add_overflow(a, b, &out)) return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  return out;
}

// Returns 0 up to below - 1. A bound of 1 or less has just the one answer, 0, which also covers
// empty and negative ranges. Larger bounds are clamped to UINT32_MAX before the cast, which would
// otherwise keep only their low 32 bits.
std::int64_t Random(std::int64_t below) {
  if (below <= 1) return 0;
  return static_cast<std::int64_t>(RandomBelow(static_cast<std::uint32_t>(std::min<std::int64_t>(below, UINT32_MAX))));
}

// A value of a {min, max, multiple} range: drawn between the bounds, then rounded down to the
// multiple (never below min).
std::int64_t Draw(const json& range) {
  std::int64_t min = Json::Int(range, "min");
  // A max below min is raised to min, so the range has at least one value.
  std::int64_t max = std::max(min, Json::Int(range, "max"));
  std::int64_t multiple = Json::Int(range, "multiple");
  std::int64_t value = min + Random(max - min + 1);
  if (multiple > 1) {
    // With min 3, max 12 and multiple 5, a draw of 9 becomes 5, and a draw of 4 becomes 0, which
    // the next line lifts to 5. With max 4 no multiple fits: 5 is over the top, so min is
    // returned.
    value -= value % multiple;
    if (value < min) value += multiple;
    if (value > max) value = min;
  }
  return value;
}

// Unlike Draw, the steps are counted from min and not from zero: with min 0.5 and multiple 0.5, a
// drawn 1.3 becomes 0.5 + floor(0.8 / 0.5) * 0.5 = 1.0. Without a numeric max the value is fixed
// at min.
double DrawDouble(const json& range) {
  double min = Json::Member(range, "min").is_number() ? range["min"].get<double>() : 0.0;
  double max = Json::Member(range, "max").is_number() ? range["max"].get<double>() : min;
  if (max < min) max = min;
  double value = min + (max - min) * (static_cast<double>(RandomBelow(1u << 30)) / static_cast<double>(1u << 30));
  double multiple = Json::Member(range, "multiple").is_number() ? range["multiple"].get<double>() : 0.0;
  if (multiple > 0) value = min + std::floor((value - min) / multiple) * multiple;
  return value;
}

// One choice among {name: {"weight": n}} options.
std::string DrawOption(const json& options) {
  // Weights are laid end to end and the pick falls into one of them. With weights 3 and 1 the pick
  // is 0 to 3: a pick of 2 goes to -1 at the first option, a pick of 3 goes to 0 there and to -1
  // at the second. Negative weights count as zero in both loops, which must agree.
  std::int64_t total = 0;
  for (const auto& [name, option] : options.items()) total += std::max<std::int64_t>(0, Json::Int(option, "weight"));
  std::int64_t pick = Random(total);
  for (const auto& [name, option] : options.items()) {
    pick -= std::max<std::int64_t>(0, Json::Int(option, "weight"));
    if (pick < 0) return name;
  }
  // Reached when no option has a positive weight: the first key is taken, or an empty name when
  // there are no options.
  return options.empty() ? std::string{} : options.begin().key();
}

// Collects everything one RollReward call draws, so an id drawn by several rules ends up as one
// sum.
struct Rolled {
  std::map<std::string, std::int64_t> items;
  std::map<std::string, std::int64_t> currencies;
  json properties = json::object();  // item id -> {string_properties, numeric_properties}
};

void RollItem(const std::string& id, const json& rule, std::int64_t count, Rolled& out) {
  // Zero draws are left out altogether, since PositiveCounts in GrantReward would refuse the whole
  // reward for a count of 0.
  if (count <= 0) return;
  out.items[id] = Add(out.items[id], count);
  // There is one set of properties per item id: a later roll of the same id overwrites the names
  // it draws again, and all units granted share the result. A new id starts as null here, which
  // the next line replaces.
  json& properties = out.properties[id];
  if (!properties.is_object()) properties = json{{"string_properties", json::object()}, {"numeric_properties", json::object()}};
  if (const auto& strings = Json::Member(rule, "string_properties"); strings.is_object())
    for (const auto& [name, property] : strings.items())
      properties["string_properties"][name] = DrawOption(Json::Member(property, "options"));
  if (const auto& numbers = Json::Member(rule, "numeric_properties"); numbers.is_object())
    for (const auto& [name, range] : numbers.items()) properties["numeric_properties"][name] = DrawDouble(range);
}

// Handles the guaranteed block and a chosen weighted entry alike; any of the three parts may be
// absent. Results are added to out, never reset.
void RollContents(const ServerContext& server, const json& contents, Rolled& out) {
  if (const auto& items = Json::Member(contents, "items"); items.is_object())
    for (const auto& [id, rule] : items.items()) RollItem(id, rule, Draw(Json::Member(rule, "count")), out);
  if (const auto& currencies = Json::Member(contents, "currencies"); currencies.is_object())
    for (const auto& [id, rule] : currencies.items()) {
      std::int64_t amount = Draw(Json::Member(rule, "count"));
      // As with items, an amount of 0 must not reach the reward.
      if (amount > 0) out.currencies[id] = Add(out.currencies[id], amount);
    }
  // Item sets: items of the codex that belong to every named set, drawn one at a time.
  if (const auto& sets = Json::Member(contents, "item_sets"); sets.is_array())
    for (const auto& set : sets) {
      std::vector<std::string> candidates;
      const auto& names = Json::Member(set, "set");
      for (const auto& [id, definition] : Json::Member(Codex(server), "items").items()) {
        const auto& itemSets = Json::Member(definition, "item_sets");
        // Starts false for an absent or empty list of names, which would otherwise match every
        // item in the codex.
        bool all = names.is_array() && !names.empty() && itemSets.is_array();
        for (const auto& name : names)
          all = all && std::find(itemSets.begin(), itemSets.end(), name) != itemSets.end();
        if (all) candidates.push_back(id);
      }
      std::int64_t maxRepeats = Json::Int(set, "max_repeats");
      std::map<std::string, std::int64_t> picked;
      // Ends early once no candidate is left: two candidates with max_repeats 1 and a count of 5
      // give two items.
      for (std::int64_t n = Draw(Json::Member(set, "count")); n > 0 && !candidates.empty(); --n) {
        std::size_t index = static_cast<std::size_t>(Random(static_cast<std::int64_t>(candidates.size())));
        std::string id = candidates[index];
        // The empty rule means items from a set come without drawn properties.
        RollItem(id, json::object(), 1, out);
        // Repeats are counted for this set entry alone; an item at its limit leaves the
        // candidates, so the remaining draws are spread over the others. A max_repeats of 0 sets
        // no limit.
        if (maxRepeats > 0 && ++picked[id] >= maxRepeats) candidates.erase(candidates.begin() + static_cast<long>(index));
      }
    }
}

// An empty string means the player has no row for the item.
std::string InstanceFor(Database& db, const std::string& userId, const std::string& itemId) {
  return db.QueryText("SELECT instance_id FROM inventory WHERE user_id = ? AND item_id = ? LIMIT 1", {userId, itemId})
      .value_or(std::string{});
}

}  // namespace

// An unknown user, an empty wallet and text that does not parse all give an empty wallet: parsing
// runs with exceptions off, and its failed result is not an object.
Wallet ReadWallet(Database& db, const std::string& userId) {
  Wallet wallet;
  json stored = json::parse(db.QueryText("SELECT wallet FROM users WHERE id = ?", {userId}).value_or("{}"), nullptr, false);
  if (stored.is_object())
    for (const auto& [id, amount] : stored.items())
      if (auto value = WholeNumber(amount)) wallet[id] = *value;
  return wallet;
}

// Positive amounts add, negative ones spend. Reading, checking and writing share one transaction,
// so the balance that was checked is the one that is changed.
Wallet ChangeWallet(Database& db, const std::string& userId, const Wallet& change) {
  return db.Transaction([&] {
    Wallet wallet = ReadWallet(db, userId);
    for (const auto& [id, amount] : change) {
      // A currency the player never had starts at 0. Holding 100 and spending 250 gives -150 and
      // throws before the UPDATE, so a price in several currencies is paid in full or not at all.
      std::int64_t next = Add(wallet[id], amount);
      if (next < 0) throw ApiError(Grpc::FailedPrecondition, "Insufficient currency: " + id);
      wallet[id] = next;
    }
    json stored = json::object();
    // Stored as JSON numbers, unlike the strings of WalletJson; ReadWallet accepts either.
    for (const auto& [id, amount] : wallet) stored[id] = amount;
    db.Execute("UPDATE users SET wallet = ?, update_time = ? WHERE id = ?", {stored.dump(), NowSeconds(), userId});
    return wallet;
  });
}

json WalletJson(const Wallet& wallet) { return Counts(wallet); }

// A stackable item keeps its amount in the count of one row, any other item has one row per unit
// with count 1. The index serves the lookups by user and item that each grant makes.
const char* InventorySchema() {
  return "CREATE TABLE IF NOT EXISTS inventory (instance_id TEXT PRIMARY KEY, user_id TEXT NOT NULL,"
         " item_id TEXT NOT NULL, count INTEGER NOT NULL, string_props TEXT NOT NULL DEFAULT '{}',"
         " numeric_props TEXT NOT NULL DEFAULT '{}', owned_time INTEGER NOT NULL, update_time INTEGER NOT NULL);"
         "CREATE INDEX IF NOT EXISTS inventory_user ON inventory(user_id, item_id);";
}

const json& Codex(const ServerContext& server) { return server.Config("inventory"); }

std::int64_t CodexUpdateTime(const ServerContext& server) { return Json::Int(Codex(server), "update_time_sec"); }

json ServedStringProperties(const ServerContext& server, const json& properties) {
  return ServedStringProperties(server.PublicBaseUrl(), properties);
}

// Works on a copy, so the catalogue keeps its short paths. Only strings that begin with /static/
// change; a full address passes untouched. No separator is added, as the path brings its own
// slash.
json ServedStringProperties(const std::string& publicBaseUrl, const json& properties) {
  static constexpr std::string_view kStatic = "/static/";
  json out = properties.is_object() ? properties : json::object();
  for (auto value = out.begin(); value != out.end(); ++value)
    if (value->is_string() && value->get_ref<const std::string&>().starts_with(kStatic))
      *value = publicBaseUrl + value->get<std::string>();
  return out;
}

// Null stands for nothing to count and gives an empty map; anything else that is not an object
// throws. Callers may rely on amounts of at least 1, as Purchase does when it negates them into a
// cost.
std::map<std::string, std::int64_t> PositiveCounts(const json& counts, const char* what) {
  std::map<std::string, std::int64_t> out;
  if (counts.is_null()) return out;
  if (!counts.is_object()) throw ApiError(Grpc::InvalidArgument, std::string("Invalid ") + what);
  for (const auto& [id, value] : counts.items()) {
    auto count = WholeNumber(value);
    if (!count || *count <= 0) throw ApiError(Grpc::InvalidArgument, std::string("Invalid ") + what + " count: " + id);
    out[id] = *count;
  }
  return out;
}

// Writes nothing to the database; the result is meant for GrantReward. Guaranteed contents come
// first, then the weighted rolls add to the same sums.
json RollReward(const ServerContext& server, const json& available) {
  Rolled rolled;
  if (available.is_object()) {
    if (const auto& guaranteed = Json::Member(available, "guaranteed"); guaranteed.is_object())
      RollContents(server, guaranteed, rolled);
    const auto& weighted = Json::Member(available, "weighted");
    if (weighted.is_array() && !weighted.empty()) {
      // A weighted list is rolled at least once, even with max_rolls at 0.
      std::int64_t rolls = std::max<std::int64_t>(1, Json::Int(available, "max_rolls"));
      std::int64_t maxRepeats = Json::Int(available, "max_repeat_rolls");
      std::vector<std::int64_t> repeats(weighted.size(), 0);
      for (std::int64_t roll = 0; roll < rolls; ++roll) {
        // The total is taken anew for each roll because entries at their repeat limit drop out.
        // With weights 3 and 1, two rolls and max_repeat_rolls 1, the first roll picks out of 4;
        // if it takes the first entry, the second roll has a total of 1 and must take the other.
        std::int64_t total = 0;
        for (std::size_t i = 0; i < weighted.size(); ++i)
          if (maxRepeats <= 0 || repeats[i] < maxRepeats) total += std::max<std::int64_t>(0, Json::Int(weighted[i], "weight"));
        // Every entry is used up or has no weight, so further rolls could pick nothing.
        if (total <= 0) break;
        std::int64_t pick = Random(total);
        for (std::size_t i = 0; i < weighted.size(); ++i) {
          // Has to skip exactly the entries left out of the total, or the pick would land on the
          // wrong one.
          if (maxRepeats > 0 && repeats[i] >= maxRepeats) continue;
          pick -= std::max<std::int64_t>(0, Json::Int(weighted[i], "weight"));
          if (pick < 0) {
            RollContents(server, weighted[i], rolled);
            ++repeats[i];
            break;
          }
        }
      }
    }
  }
  json reward = EmptyReward();
  reward["items"] = Counts(rolled.items);
  reward["currencies"] = Counts(rolled.currencies);
  // Passed along for GrantReward, which stores the properties with the rows and takes this member
  // out of the answer.
  reward["item_properties"] = rolled.properties;
  return reward;
}

namespace {

// Small enough together that a thousand rolls of the largest count make 10^15, well inside 64
// bits.
constexpr std::int64_t kMaxRolls = 1000, kMaxWeight = 1'000'000'000, kMaxCount = 1'000'000'000'000;

// Serves items and currencies, whose amounts both sit under count. The path grows with each level,
// so it names the exact place in the catalogue.
void CheckRange(const json& rule, const std::string& path) {
  const json& range = Json::Member(rule, "count");
  RequireWhole(range, "min", 0, kMaxCount, FieldPath(path, "count"));
  RequireWhole(range, "max", 0, kMaxCount, FieldPath(path, "count"));
  RequireWhole(range, "multiple", 0, kMaxCount, FieldPath(path, "count"));
}

void CheckContents(const json& contents, const std::string& path) {
  for (const char* part : {"items", "currencies"})
    if (const json& entries = Json::Member(contents, part); entries.is_object())
      for (const auto& [id, rule] : entries.items()) CheckRange(rule, FieldPath(path, std::string(part) + "." + id));
  // Set counts get the much lower instance limit, because RollContents runs its loop once per unit
  // instead of adding one number.
  const json& sets = Json::Member(contents, "item_sets");
  for (std::size_t i = 0; sets.is_array() && i < sets.size(); ++i) {
    const std::string set = FieldPath(FieldPath(path, "item_sets"), i);
    RequireWhole(Json::Member(sets[i], "count"), "min", 0, kMaxInstancesPerGrant, FieldPath(set, "count"));
    RequireWhole(Json::Member(sets[i], "count"), "max", 0, kMaxInstancesPerGrant, FieldPath(set, "count"));
  }
}

}  // namespace

// A missing block is accepted, since RollReward turns it into an empty reward. A new numeric field
// in the rules needs its bound added here as well.
void CheckAvailableRewards(const json& available, const std::string& path) {
  if (!available.is_object()) return;
  RequireWhole(available, "max_rolls", 0, kMaxRolls, path);
  RequireWhole(available, "max_repeat_rolls", 0, kMaxRolls, path);
  CheckContents(Json::Member(available, "guaranteed"), FieldPath(path, "guaranteed"));
  const json& weighted = Json::Member(available, "weighted");
  for (std::size_t i = 0; weighted.is_array() && i < weighted.size(); ++i) {
    RequireWhole(weighted[i], "weight", 0, kMaxWeight, FieldPath(FieldPath(path, "weighted"), i));
    CheckContents(weighted[i], FieldPath(FieldPath(path, "weighted"), i));
  }
}

// Gives every reward the same members, even when nothing was drawn. GrantReward later replaces the
// time with that of the grant.
json EmptyReward() {
  return json{{"items", json::object()},
              {"currencies", json::object()},
              {"item_instances", json::object()},
              {"grant_time_sec", std::to_string(NowSeconds())}};
}

// The reward is taken by value and turned into the answer. Wallet and inventory change inside one
// transaction, and Purchase wraps this call in its own together with the price or the receipt
// record.
json GrantReward(ServerContext& server, const std::string& userId, json reward) {
  Database& db = server.Db();
  const json& definitions = Json::Member(Codex(server), "items");
  return db.Transaction([&] {
    std::int64_t now = NowSeconds();
    Wallet currencies;
    for (const auto& [id, amount] : PositiveCounts(Json::Member(reward, "currencies"), "currency")) currencies[id] = amount;
    if (!currencies.empty()) ChangeWallet(db, userId, currencies);

    json instances = json::object();
    // What was given, which an item's maximum count may cut below what was rolled.
    std::map<std::string, std::int64_t> given;
    json properties = Json::Member(reward, "item_properties");
    for (const auto& [itemId, count] : PositiveCounts(Json::Member(reward, "items"), "item")) {
      const json& definition = Json::Member(definitions, itemId.c_str());
      // An id the codex does not know fails the whole grant; it is not skipped.
      if (!definition.is_object()) throw ApiError(Grpc::InvalidArgument, "Item not found: " + itemId);
      json rolled = Json::Member(properties, itemId.c_str());
      json strings = Json::Member(rolled, "string_properties").is_object() ? rolled["string_properties"] : json::object();
      json numbers = Json::Member(rolled, "numeric_properties").is_object() ? rolled["numeric_properties"] : json::object();
      std::int64_t maxCount = Json::Int(definition, "max_count");
      // Notes one inventory row for the answer: granted is what this grant added, not what the row
      // now holds.
      auto record = [&](const std::string& instanceId, std::int64_t granted) {
        given[itemId] = Add(given[itemId], granted);
        instances[instanceId] = json{{"id", itemId},
                                     {"count", std::to_string(granted)},
                                     {"string_properties", strings},
                                     {"numeric_properties", numbers},
                                     {"instance_id", instanceId}};
      };
      if (Json::Bool(definition, "stackable")) {
        std::string instanceId = InstanceFor(db, userId, itemId);
        std::int64_t held = instanceId.empty() ? 0 : db.QueryInt("SELECT count FROM inventory WHERE instance_id = ?", {instanceId}).value_or(0);
        std::int64_t next = Add(held, count);
        // Holding 8 of at most 10 and being granted 5 gives 10, recorded as 2. A player already at
        // the limit, or above one that was lowered since, keeps the row as it is, and the item
        // stays out of the answer.
        if (maxCount > 0) next = std::min(next, maxCount);
        if (next <= held) continue;
        if (instanceId.empty()) {
          instanceId = NewUuid();
          db.Execute("INSERT INTO inventory (instance_id, user_id, item_id, count, string_props, numeric_props,"
                     " owned_time, update_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                     {instanceId, userId, itemId, next, strings.dump(), numbers.dump(), now, now});
        } else {
          db.Execute("UPDATE inventory SET count = ?, update_time = ? WHERE instance_id = ?", {next, now, instanceId});
        }
        record(instanceId, next - held);
      } else {
        std::int64_t owned = db.QueryInt("SELECT COUNT(*) FROM inventory WHERE user_id = ? AND item_id = ?", {userId, itemId}).value_or(0);
        // With max_count 1 and one owned, make is 0 and no row is written. The inner max keeps the
        // room from going negative when more are owned than the limit allows.
        std::int64_t make = maxCount > 0 ? std::min(count, std::max<std::int64_t>(0, maxCount - owned)) : count;
        // One row per unit: a count no player could own is refused, not written.
        if (make > kMaxInstancesPerGrant) throw ApiError(Grpc::InvalidArgument, "Too many items: " + itemId);
        for (std::int64_t i = 0; i < make; ++i) {
          std::string instanceId = NewUuid();
          db.Execute("INSERT INTO inventory (instance_id, user_id, item_id, count, string_props, numeric_props,"
                     " owned_time, update_time) VALUES (?, ?, ?, 1, ?, ?, ?, ?)",
                     {instanceId, userId, itemId, strings.dump(), numbers.dump(), now, now});
          record(instanceId, 1);
        }
      }
    }
    // Its content is now in the instances, so the answer goes out without it.
    reward.erase("item_properties");
    // Replaces the rolled counts, so the player is shown what the limits let through.
    reward["items"] = Counts(given);
    reward["item_instances"] = instances;
    reward["grant_time_sec"] = std::to_string(now);
    return reward;
  });
}

}  // namespace Server::MetaGame
