// The meta-game inventory's procedures: the codex, the player's items, consumption (with the
// items' consume rewards) and the developer grant.

#include <memory>
#include <mutex>
#include <vector>

#include "platform/net/JsonRead.hpp"
#include "server/http/ApiError.hpp"
#include "server/store/Crypto.hpp"
#include "server/ServerContext.hpp"
#include "server/metagame/Grants.hpp"
#include "server/procedures/CatalogueCheck.hpp"
#include "server/procedures/ProcedurePayload.hpp"

namespace Server::MetaGame {

namespace Json = Platform::Net::Json;
using nlohmann::json;

namespace {

// A reward is rolled per consumed unit; more than this in one call is refused.
constexpr std::int64_t kMaxRewardedUnits = 1000;

// Builds a full entry from whatever the catalogue gives: a list or map of the wrong type becomes
// an empty one. The type test comes before definition["..."] since operator[] on a const JSON
// object must not be given a key it lacks. count and owned_time_sec are "0" because a definition
// belongs to no player. A definition's own update_time_sec wins over the codex's time.
json Definition(const std::string& publicBaseUrl, const std::string& id, const json& definition, std::int64_t updateTime) {
  json out{{"id", id},
           {"name", Json::String(definition, "name")},
           {"description", Json::String(definition, "description")},
           {"category", Json::String(definition, "category")},
           {"item_sets", Json::Member(definition, "item_sets").is_array() ? definition["item_sets"] : json::array()},
           {"count", "0"},
           {"max_count", std::to_string(Json::Int(definition, "max_count"))},
           {"stackable", Json::Bool(definition, "stackable")},
           {"consumable", Json::Bool(definition, "consumable")},
           {"string_properties", ServedStringProperties(publicBaseUrl, Json::Member(definition, "string_properties"))},
           {"numeric_properties", Json::Member(definition, "numeric_properties").is_object() ? definition["numeric_properties"] : json::object()},
           {"owned_time_sec", "0"},
           {"update_time_sec", std::to_string(definition.contains("update_time_sec") ? Json::Int(definition, "update_time_sec") : updateTime)},
           {"keep_zero", Json::Bool(definition, "keep_zero")}};
  // Copied only when it is an object, so its absence tells a client that consuming the item gives
  // nothing.
  if (const auto& rewards = Json::Member(definition, "consume_available_rewards"); rewards.is_object())
    out["consume_available_rewards"] = rewards;
  return out;
}

// The codex answer's definitions, each written once per catalogue and address: the catalogue
// is read once at start, and the address (in the pictures of the static folder) is this
// back-end's, known once it is bound.
class CodexText {
 public:
  // Joins the kept texts, so a call costs a string copy and no JSON building. An unknown category
  // gives {"items":{}}, and an empty one gives the whole codex.
  std::string Answer(ServerContext& server, const std::string& category) {
    std::shared_ptr<const Written> written = For(server);
    std::string out = R"({"items":{)";
    bool first = true;
    for (const auto& [definitionCategory, text] : written->definitions) {
      if (!category.empty() && definitionCategory != category) continue;
      // The comma goes before every entry but the first one written, not the first one in the
      // list, since the category may skip entries.
      if (!first) out += ',';
      first = false;
      out += text;
    }
    out += "}}";
    return out;
  }

 private:
  // Not changed once it is published in m_written: readers hold it through a shared_ptr after the
  // lock is gone, so a new address gets a new Written and the old one lives until its last reader
  // is done.
  struct Written {
    std::string publicBaseUrl;
    std::vector<std::pair<std::string, std::string>> definitions;  // category, "id":{...}
  };

  std::shared_ptr<const Written> For(ServerContext& server) {
    std::string publicBaseUrl = server.PublicBaseUrl();
    {
      // The lock covers only the look at the kept text. Two calls may both find none and both
      // write one; their texts for one address are equal, so it does not matter which stays.
      std::lock_guard lock(m_mutex);
      if (m_written && m_written->publicBaseUrl == publicBaseUrl) return m_written;
    }
    auto written = std::make_shared<Written>();
    // A JSON object's members by name, as the answer was written when it was one object.
    for (const auto& [id, definition] : Json::Member(Codex(server), "items").items()) {
      if (!definition.is_object()) continue;
      // dump() quotes and escapes the id, so the piece can be put between the braces of the answer
      // as it stands. The category is kept beside it so that filtering needs no parsing.
      written->definitions.emplace_back(
          Json::String(definition, "category"),
          json(id).dump() + ":" + Definition(publicBaseUrl, id, definition, CodexUpdateTime(server)).dump());
    }
    written->publicBaseUrl = std::move(publicBaseUrl);
    std::lock_guard lock(m_mutex);
    m_written = written;
    return written;
  }

  std::mutex m_mutex;
  std::shared_ptr<const Written> m_written;
};

std::string ListInventory(ProcedureCall& call, const std::string& text) {
  return OwnedItemsText(call.server, call.session.userId, Json::String(Payload(text), "item_category"));
}

// What one entry of the request really took. instanceId is empty when the request named the item
// and not an instance, and that choice decides which reward map the entry ends up in.
struct Taken {
  std::string itemId;
  std::string instanceId;
  std::int64_t units = 0;
};

// Lowers one instance by up to `count` units (all of them when overConsume); gone at zero
// unless its definition keeps it.
std::int64_t TakeFromInstance(ServerContext& server, const std::string& instanceId, std::int64_t held,
                              std::int64_t count, bool keepZero) {
  // Held 3 and asked for 5 takes 3 and leaves 0. The caller has already refused that case unless
  // overconsume was asked for, so here it is simply capped. The statements below name only the
  // instance, so the caller must have read it from the user's own rows.
  std::int64_t take = std::min(held, count);
  std::int64_t left = held - take;
  if (left == 0 && !keepZero)
    server.Db().Execute("DELETE FROM inventory WHERE instance_id = ?", {instanceId});
  else
    server.Db().Execute("UPDATE inventory SET count = ?, update_time = ? WHERE instance_id = ?",
                        {left, NowSeconds(), instanceId});
  return take;
}

// Returns a reference into the codex, not a copy. Both failures throw, which ends the transaction
// Consume runs this in.
const json& ConsumableDefinition(ServerContext& server, const std::string& itemId) {
  const json& definition = Json::Member(Json::Member(Codex(server), "items"), itemId.c_str());
  if (!definition.is_object()) throw ApiError(Grpc::InvalidArgument, "Item not found: " + itemId);
  if (!Json::Bool(definition, "consumable")) throw ApiError(Grpc::InvalidArgument, "Item is not consumable: " + itemId);
  return definition;
}

std::string Consume(ProcedureCall& call, const std::string& text) {
  json payload = Payload(text);
  auto items = PositiveCounts(Json::Member(payload, "items"), "item");
  auto instances = PositiveCounts(Json::Member(payload, "instances"), "instance");
  bool overConsume = Json::Bool(payload, "overconsume");
  const std::string& user = call.session.userId;
  Database& db = call.server.Db();
  // Checks, removals, rewards and the closing listing share one transaction, so a refusal at a
  // late entry also undoes what earlier entries took.
  return db.Transaction([&] {
    std::vector<Taken> taken;
    for (const auto& [itemId, count] : items) {
      const json& definition = ConsumableDefinition(call.server, itemId);
      std::int64_t owned = db.QueryInt("SELECT COALESCE(SUM(count), 0) FROM inventory WHERE user_id = ? AND item_id = ?",
                                       {user, itemId}).value_or(0);
      if (owned < count && !overConsume) throw ApiError(Grpc::InvalidArgument, "Insufficient items: " + itemId);
      std::vector<std::pair<std::string, std::int64_t>> rows;
      // Oldest first, with the instance id settling equal times, so the same request on the same
      // inventory takes from the same instances. The rows are gathered before they are changed, so
      // no row is altered while the query still walks the table.
      db.Query("SELECT instance_id, count FROM inventory WHERE user_id = ? AND item_id = ? ORDER BY owned_time, instance_id",
               {user, itemId}, [&](const Row& row) { rows.emplace_back(row.Text(0), row.Int(1)); });
      // With instances of 2 and 4 and a count of 5, the first gives 2 and the second 3, which
      // keeps 1.
      std::int64_t left = count;
      for (const auto& [instanceId, held] : rows) {
        if (left <= 0) break;
        left -= TakeFromInstance(call.server, instanceId, held, left, Json::Bool(definition, "keep_zero"));
      }
      // With overconsume, left may still be above zero here; count - left is what was really
      // taken, so rewards are not rolled for units the player did not have.
      taken.push_back({itemId, {}, count - left});
    }
    for (const auto& [instanceId, count] : instances) {
      std::string itemId;
      // -1 marks that no row was found. Zero cannot, because an instance whose definition has
      // keep_zero stays in the table with a count of 0. The query asks for the user as well, so
      // another player's instance reads as not found.
      std::int64_t held = -1;
      db.Query("SELECT item_id, count FROM inventory WHERE instance_id = ? AND user_id = ?", {instanceId, user},
               [&](const Row& row) {
                 itemId = row.Text(0);
                 held = row.Int(1);
               });
      if (held < 0) throw ApiError(Grpc::InvalidArgument, "Item instance not found: " + instanceId);
      const json& definition = ConsumableDefinition(call.server, itemId);
      if (held < count && !overConsume) throw ApiError(Grpc::InvalidArgument, "Insufficient items: " + instanceId);
      taken.push_back({itemId, instanceId,
                       TakeFromInstance(call.server, instanceId, held, count, Json::Bool(definition, "keep_zero"))});
    }

    // One reward per consumed unit, keyed as the request named the items.
    json rewards = json::object();
    json instanceRewards = json::object();
    // Runs after all removals, so what the rewards add cannot be consumed by the same request.
    for (const auto& entry : taken) {
      const json& available =
          Json::Member(Json::Member(Json::Member(Codex(call.server), "items"), entry.itemId.c_str()), "consume_available_rewards");
      if (!available.is_object()) continue;
      // The limit holds for each entry and not for the request's sum. Throwing here also takes
      // back the removals made above.
      if (entry.units > kMaxRewardedUnits) throw ApiError(Grpc::InvalidArgument, "Too many items consumed at once");
      json list = json::array();
      for (std::int64_t unit = 0; unit < entry.units; ++unit)
        list.push_back(GrantReward(call.server, user, RollReward(call.server, available)));
      // Item names and instance ids go to separate maps. An item without consume rewards has no
      // member in either one.
      json& target = entry.instanceId.empty() ? rewards[entry.itemId] : instanceRewards[entry.instanceId];
      target = json{{"rewards", list}};
    }
    // Read inside the transaction and after the grants, so the client gets the inventory with both
    // the losses and the rewards in it.
    return json{{"inventory", OwnedItems(call.server, user)}, {"rewards", rewards}, {"instance_rewards", instanceRewards}}
        .dump();
  });
}

std::string Grant(ProcedureCall& call, const std::string& text) {
  json payload = Payload(text);
  json reward = EmptyReward();
  json counts = json::object();
  // PositiveCounts throws before the transaction opens. The counts are turned back into text, the
  // form a reward's numbers have.
  for (const auto& [id, count] : PositiveCounts(Json::Member(payload, "items"), "item")) counts[id] = std::to_string(count);
  reward["items"] = counts;
  call.server.Db().Transaction([&] { GrantReward(call.server, call.session.userId, reward); });
  return json{{"inventory", OwnedItems(call.server, call.session.userId)}}.dump();
}

}  // namespace

void RegisterInventoryProcedures(ProcedureTable& table) {
  table.AddSchema(InventorySchema());
  table.OnAccountDeleted([](Database& db, const std::string& userId) {
    db.Execute("DELETE FROM inventory WHERE user_id = ?", {userId});
  });
  // Checks each item's consume rewards when the catalogue is checked, so that Consume does not
  // first meet an impossible roll while a player is waiting.
  table.AddCatalogueCheck("inventory", [](const json& catalogue) {
    if (const json& items = Json::Member(catalogue, "items"); items.is_object())
      for (const auto& [id, item] : items.items())
        CheckAvailableRewards(Json::Member(item, "consume_available_rewards"), "items." + id + ".consume_available_rewards");
  });
  // The lambda holds the shared_ptr, so a single CodexText serves all calls of this procedure and
  // lives as long as the table keeps the lambda.
  auto codex = std::make_shared<CodexText>();
  table.Add("RPC_ID_INVENTORY_LIST", [codex](ProcedureCall& call, const std::string& text) {
    return codex->Answer(call.server, Json::String(Payload(text), "item_category"));
  });
  table.Add("RPC_ID_INVENTORY_LIST_INVENTORY", ListInventory);
  table.Add("RPC_ID_INVENTORY_CONSUME", Consume);
  table.Add("RPC_ID_INVENTORY_GRANT", Grant, /*developerOnly=*/true);
}

}  // namespace Server::MetaGame
