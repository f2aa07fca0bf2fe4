// The meta-game economy's procedures: the store, purchases for currency or with a platform
// receipt (each receipt grants once), purchase intents and the developer currency grant.
// The wallet is the account's.

#include <memory>
#include <mutex>

#include "platform/net/JsonRead.hpp"
#include "server/http/ApiError.hpp"
#include "server/store/Crypto.hpp"
#include "server/procedures/CatalogueCheck.hpp"
#include "server/procedures/ProcedurePayload.hpp"
#include "server/ServerContext.hpp"
#include "server/metagame/Grants.hpp"
#include "server/metagame/StoreReceipt.hpp"

namespace Server::MetaGame {

namespace Json = Platform::Net::Json;
using nlohmann::json;

namespace {

const json& StoreItems(const ServerContext& server) { return Json::Member(server.Config("economy"), "store_items"); }

json StoreItemJson(const std::string& id, const json& item) {
  const json& cost = Json::Member(item, "cost");
  json currencies = json::object();
  if (const auto& amounts = Json::Member(cost, "currencies"); amounts.is_object())
    for (const auto& [currency, amount] : amounts.items())
      currencies[currency] = amount.is_string() ? amount.get<std::string>() : std::to_string(Json::Int(amounts, currency.c_str()));
  json out{{"id", id},
           {"name", Json::String(item, "name")},
           {"description", Json::String(item, "description")},
           {"category", Json::String(item, "category")},
           {"cost", {{"currencies", currencies}, {"sku", Json::String(cost, "sku")}}},
           {"additional_properties", Json::Member(item, "additional_properties").is_object() ? item["additional_properties"] : json::object()},
           {"unavailable", Json::Bool(item, "unavailable")}};
  if (const auto& rewards = Json::Member(item, "available_rewards"); rewards.is_object()) out["available_rewards"] = rewards;
  return out;
}

// A player's first look at the economy grants the catalogue's starting wallet, once.
void InitialiseUser(ServerContext& server, const std::string& userId) {
  const json& start = Json::Member(Json::Member(server.Config("economy"), "initialize_user"), "currencies");
  if (!start.is_object() || start.empty()) return;
  Database& db = server.Db();
  // Looked up first without a transaction: one would open a write, and a sync, for every
  // store listing of a player who was set up long ago.
  const auto known = [&] {
    return db.QueryInt("SELECT COUNT(*) FROM economy_users WHERE user_id = ?", {userId}).value_or(0) > 0;
  };
  if (known()) return;
  db.Transaction([&] {
    if (known()) return 0;
    db.Execute("INSERT INTO economy_users (user_id, time) VALUES (?, ?)", {userId, NowSeconds()});
    Wallet grant;
    for (const auto& [currency, amount] : PositiveCounts(start, "starting currency")) grant[currency] = amount;
    ChangeWallet(db, userId, grant);
    return 0;
  });
}

// The store's items, written once: the catalogue is read once at start.
class StoreText {
 public:
  std::string Answer(ProcedureCall& call, const std::string& text) {
    Payload(text);
    InitialiseUser(call.server, call.session.userId);
    std::call_once(m_once, [&] {
      json items = json::array();
      for (const auto& [id, item] : StoreItems(call.server).items())
        if (item.is_object()) items.push_back(StoreItemJson(id, item));
      m_items = items.dump();
    });
    // The members by name, as the answer was written when it was one JSON object.
    return R"({"current_time_sec":")" + std::to_string(NowSeconds()) + R"(","placements":[],"store_items":)" + m_items +
           "}";
  }

 private:
  std::once_flag m_once;
  std::string m_items;
};

json PurchaseAnswer(ServerContext& server, const std::string& userId, json reward, bool sandbox) {
  return json{{"wallet", WalletJson(ReadWallet(server.Db(), userId))},
              {"inventory", OwnedItems(server, userId)},
              {"reward", std::move(reward)},
              {"is_sandbox_purchase", sandbox}};
}

std::string Purchase(ProcedureCall& call, const std::string& text) {
  json payload = Payload(text);
  std::string itemId = Json::String(payload, "item_id");
  const json& item = Json::Member(StoreItems(call.server), itemId.c_str());
  if (itemId.empty() || !item.is_object()) throw ApiError(Grpc::NotFound, "Store item not found");
  if (Json::Bool(item, "unavailable")) throw ApiError(Grpc::FailedPrecondition, "Store item unavailable");
  const std::string& user = call.session.userId;
  Database& db = call.server.Db();
  std::string sku = Json::String(Json::Member(item, "cost"), "sku");

  if (sku.empty()) {
    Wallet cost;
    for (const auto& [currency, amount] : PositiveCounts(Json::Member(Json::Member(item, "cost"), "currencies"), "cost"))
      cost[currency] = -amount;
    if (cost.empty()) throw ApiError(Grpc::FailedPrecondition, "Store item has no price");
    return db.Transaction([&] {
      ChangeWallet(db, user, cost);
      json reward = GrantReward(call.server, user, RollReward(call.server, Json::Member(item, "available_rewards")));
      return PurchaseAnswer(call.server, user, std::move(reward), false).dump();
    });
  }

  // A platform purchase: granted for a receipt the store signed for this item, to the buyer
  // it names, once. The buyer sending it again gets the first answer. The store is the
  // stand-in's, so every purchase is a sandbox one.
  std::string receipt = Json::String(payload, "receipt");
  if (receipt.empty()) throw ApiError(Grpc::InvalidArgument, "A receipt is required for this store item");
  auto verified = VerifyStoreReceipt(receipt, call.server.Options().storeReceiptPublicKey);
  if (!verified) throw ApiError(Grpc::InvalidArgument, "The receipt's signature is not the store's");
  if (verified->productId != sku) throw ApiError(Grpc::InvalidArgument, "The receipt is for another product");
  // A leaked receipt is no use to anyone but its buyer.
  const std::string account = db.QueryText("SELECT custom_id FROM users WHERE id = ?", {user}).value_or("");
  if (verified->obfuscatedAccountId.empty()) throw ApiError(Grpc::InvalidArgument, "The receipt names no buyer");
  if (account.empty() || !ConstantTimeEquals(verified->obfuscatedAccountId, ObfuscatedAccountIdOf(account)))
    throw ApiError(Grpc::PermissionDenied, "The receipt is another player's purchase");
  // Keyed by what the store signed, so a re-wrapped copy of one purchase is the same one.
  std::string hash = Sha256Hex(verified->signedJson);
  return db.Transaction([&] {
    std::string owner;
    std::string answer;
    db.Query("SELECT user_id, answer FROM economy_receipts WHERE receipt_hash = ?", {hash}, [&](const Row& row) {
      owner = row.Text(0);
      answer = row.Text(1);
    });
    if (!owner.empty()) {
      if (owner != user) throw ApiError(Grpc::AlreadyExists, "Receipt already redeemed");
      return answer;
    }
    json reward = GrantReward(call.server, user, RollReward(call.server, Json::Member(item, "available_rewards")));
    answer = PurchaseAnswer(call.server, user, std::move(reward), true).dump();
    db.Execute("INSERT INTO economy_receipts (receipt_hash, user_id, item_id, time, answer) VALUES (?, ?, ?, ?, ?)",
               {hash, user, itemId, NowSeconds(), answer});
    return answer;
  });
}

std::string PurchaseIntent(ProcedureCall& call, const std::string& text) {
  json payload = Payload(text);
  std::string itemId = Json::String(payload, "item_id");
  if (itemId.empty() || !Json::Member(StoreItems(call.server), itemId.c_str()).is_object())
    throw ApiError(Grpc::NotFound, "Store item not found");
  double amount = Json::Member(payload, "amount").is_number() ? payload["amount"].get<double>() : 0.0;
  call.server.Db().Execute(
      "INSERT INTO economy_intents (id, user_id, item_id, store_type, sku, amount, currency, time)"
      " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
      {NewUuid(), call.session.userId, itemId, Json::String(payload, "store_type"), Json::String(payload, "sku"), amount,
       Json::String(payload, "currency"), NowSeconds()});
  return "{}";
}

std::string Grant(ProcedureCall& call, const std::string& text) {
  json payload = Payload(text);
  Wallet change;
  for (const auto& [currency, amount] : PositiveCounts(Json::Member(payload, "currencies"), "currency"))
    change[currency] = amount;
  Wallet wallet = ChangeWallet(call.server.Db(), call.session.userId, change);
  return json{{"wallet", WalletJson(wallet)}, {"inventory", OwnedItems(call.server, call.session.userId)}}.dump();
}

}  // namespace

void RegisterEconomyProcedures(ProcedureTable& table) {
  table.AddSchema(
      "CREATE TABLE IF NOT EXISTS economy_receipts (receipt_hash TEXT PRIMARY KEY, user_id TEXT NOT NULL,"
      " item_id TEXT NOT NULL, time INTEGER NOT NULL, answer TEXT NOT NULL);"
      "CREATE TABLE IF NOT EXISTS economy_intents (id TEXT PRIMARY KEY, user_id TEXT NOT NULL, item_id TEXT NOT NULL,"
      " store_type TEXT NOT NULL, sku TEXT NOT NULL, amount REAL NOT NULL, currency TEXT NOT NULL, time INTEGER NOT NULL);"
      "CREATE TABLE IF NOT EXISTS economy_users (user_id TEXT PRIMARY KEY, time INTEGER NOT NULL);");
  // Receipts stay: a receipt redeemed by a deleted account must not grant again.
  table.OnAccountDeleted([](Database& db, const std::string& userId) {
    db.Execute("DELETE FROM economy_intents WHERE user_id = ?", {userId});
    db.Execute("DELETE FROM economy_users WHERE user_id = ?", {userId});
  });
  table.AddCatalogueCheck("economy", [](const json& catalogue) {
    if (const json& items = Json::Member(catalogue, "store_items"); items.is_object())
      for (const auto& [id, item] : items.items())
        CheckAvailableRewards(Json::Member(item, "available_rewards"), "store_items." + id + ".available_rewards");
  });
  auto store = std::make_shared<StoreText>();
  table.Add("RPC_ID_ECONOMY_STORE_GET",
            [store](ProcedureCall& call, const std::string& text) { return store->Answer(call, text); });
  table.Add("RPC_ID_ECONOMY_PURCHASE_ITEM", Purchase);
  table.Add("RPC_ID_ECONOMY_PURCHASE_INTENT", PurchaseIntent);
  table.Add("RPC_ID_ECONOMY_GRANT", Grant, /*developerOnly=*/true);
}

}  // namespace Server::MetaGame
