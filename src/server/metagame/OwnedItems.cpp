// A player's owned items as the inventory answers them. The whole inventory goes out on every
// refresh and grows with every pack opened, so its text is written straight from the rows:
// what an item's definition and its stored properties decide is written once per kind of item
// in a request, and each item adds only its count, instance id and times.

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "platform/net/JsonRead.hpp"
#include "server/ServerContext.hpp"
#include "server/http/JsonText.hpp"
#include "server/metagame/Grants.hpp"

namespace Server::MetaGame {

namespace Json = Platform::Net::Json;
using nlohmann::json;

namespace {

struct OwnedRow {
  std::string instanceId, itemId, strings, numbers;
  std::int64_t count, ownedTime, updateTime;
};

// An item's text around its own values. The members come in the order a JSON object writes
// them (by name), so the answer reads byte for byte as when every item was built as one.
struct KindText {
  std::string category;
  std::string toCount, toInstanceId, toOwnedTime, toUpdateTime;
};

json Merged(const json& base, const json& over) {
  json out = base.is_object() ? base : json::object();
  if (over.is_object())
    for (const auto& [key, value] : over.items()) out[key] = value;
  return out;
}

KindText WriteKind(const std::string& publicBaseUrl, const json& definition, const OwnedRow& row) {
  const auto text = [](const json& value) { return value.dump(); };
  const auto flag = [&](const char* key) { return Json::Bool(definition, key) ? "true" : "false"; };
  const json& sets = Json::Member(definition, "item_sets");
  const json strings = ServedStringProperties(
      publicBaseUrl, Merged(Json::Member(definition, "string_properties"), json::parse(row.strings, nullptr, false)));
  const json numbers = Merged(Json::Member(definition, "numeric_properties"), json::parse(row.numbers, nullptr, false));
  KindText kind;
  kind.category = Json::String(definition, "category");
  kind.toCount = R"({"category":)" + text(kind.category) + R"(,"consumable":)" + flag("consumable") + R"(,"count":")";
  kind.toInstanceId = R"(","description":)" + text(Json::String(definition, "description")) + R"(,"id":)" +
                      text(row.itemId) + R"(,"instance_id":)";
  kind.toOwnedTime = R"(,"item_sets":)" + (sets.is_array() ? sets.dump() : "[]") + R"(,"keep_zero":)" + flag("keep_zero") +
                     R"(,"max_count":")" + std::to_string(Json::Int(definition, "max_count")) + R"(","name":)" +
                     text(Json::String(definition, "name")) + R"(,"numeric_properties":)" + numbers.dump() +
                     R"(,"owned_time_sec":")";
  kind.toUpdateTime = R"(","stackable":)" + std::string(flag("stackable")) + R"(,"string_properties":)" + strings.dump() +
                      R"(,"update_time_sec":")";
  return kind;
}

}  // namespace

std::string OwnedItemsText(ServerContext& server, const std::string& userId, const std::string& category) {
  // The rows are read under the store's lock and made into text after it, so a large
  // inventory does not hold up every other request while its answer is written.
  std::vector<OwnedRow> rows;
  server.Db().Query(
      "SELECT instance_id, item_id, count, string_props, numeric_props, owned_time, update_time FROM inventory"
      " WHERE user_id = ?",
      {userId}, [&](const Row& row) {
        rows.push_back({row.Text(0), row.Text(1), row.Text(3), row.Text(4), row.Int(2), row.Int(5), row.Int(6)});
      });
  // Keyed by instance id, in the order a JSON object keeps its members.
  std::sort(rows.begin(), rows.end(), [](const OwnedRow& a, const OwnedRow& b) { return a.instanceId < b.instanceId; });

  const std::string publicBaseUrl = server.PublicBaseUrl();
  const json& definitions = Json::Member(Codex(server), "items");
  std::map<std::tuple<std::string, std::string, std::string>, KindText, std::less<>> kinds;
  std::string out = R"({"items":{)";
  out.reserve(rows.size() * 512);
  bool first = true;
  for (const OwnedRow& row : rows) {
    auto kind = kinds.find(std::tie(row.itemId, row.strings, row.numbers));
    if (kind == kinds.end())
      kind = kinds
                 .emplace(std::tuple(row.itemId, row.strings, row.numbers),
                          WriteKind(publicBaseUrl, Json::Member(definitions, row.itemId.c_str()), row))
                 .first;
    const KindText& text = kind->second;
    if (!category.empty() && text.category != category) continue;
    if (!first) out += ',';
    first = false;
    AppendJsonString(out, row.instanceId);
    out += ':';
    out += text.toCount;
    out += std::to_string(row.count);
    out += text.toInstanceId;
    AppendJsonString(out, row.instanceId);
    out += text.toOwnedTime;
    out += std::to_string(row.ownedTime);
    out += text.toUpdateTime;
    out += std::to_string(row.updateTime);
    out += "\"}";
  }
  out += "}}";
  return out;
}

json OwnedItems(ServerContext& server, const std::string& userId, const std::string& category) {
  return json::parse(OwnedItemsText(server, userId, category));
}

}  // namespace Server::MetaGame
