// The loyalty tiers and their engagement tasks ("enrichments"). The "tiers" catalogue holds
// the tiers in rising order ({"tiers": {id: {"completed": tasks needed, "xp", "features"}}})
// and the tasks by server name with their rewards ({"enrichments": {name: {"reward"}}}). A
// player's tier is the highest whose count of completed tasks they reach. Tasks the server
// can check are checked rather than taken on the client's word: an e-mail linked, a gamer tag
// or avatar set, a friend made, a device registered for pushes, a race finished in a party
// with a friend, a chat-and-voice account linked. Only "NetworkEffectsInteraction" (a post of
// the inbox opened, on the device) is the client's word. A change pushes 104 for the task and
// 103 for the tier.

#include "platform/net/JsonRead.hpp"
#include "server/ServerContext.hpp"
#include "server/http/ApiError.hpp"
#include "server/metagame/Grants.hpp"
#include "server/metagame/TierXp.hpp"
#include "server/procedures/CatalogueCheck.hpp"
#include "server/procedures/ProcedurePayload.hpp"

namespace Server::MetaGame {

namespace Json = Platform::Net::Json;
using nlohmann::json;

namespace {

constexpr int kAlreadyClaimed = 15, kNotComplete = 16, kNoRewards = 17;
// A task the server does not see done (yet): the clients read the code as a conflict with the
// server's state and ask again later, by when a push registration under way has landed.
constexpr int kNotDone = 14;
constexpr double kMaxXpMultiplier = 100.0;

const json& Catalogue(const ServerContext& server) { return server.Config("tiers"); }

// The reference points into the server's catalogue, not into a copy. Both procedures that change
// tasks call this before they touch the database, so a name outside the catalogue never becomes a
// key in a player's row.
const json& TaskRule(const ServerContext& server, const std::string& name) {
  const json& rule = Json::Member(Json::Member(Catalogue(server), "enrichments"), name.c_str());
  // The message names the tier task, as the clients tell an unknown task by it.
  if (!rule.is_object()) throw ApiError(Grpc::InvalidArgument, "Tier-Enrichment not found: " + name);
  return rule;
}

// name -> {"completed", "claimed"}
json ReadTasks(Database& db, const std::string& userId) {
  // A player without a row starts from "{}". Text that does not parse gives a discarded value
  // instead of an exception, and the check below turns that into an empty task list too.
  json tasks = json::parse(db.QueryText("SELECT enrichments FROM tiers WHERE user_id = ?", {userId}).value_or("{}"),
                           nullptr, false);
  return tasks.is_object() ? tasks : json::object();
}

// Replaces the whole task object, so callers must pass everything ReadTasks returned plus their
// change, and do both inside one transaction. The stored tier is a copy: ReadTasks selects only
// the tasks and the tier is worked out anew from them, so a changed catalogue takes effect without
// rewriting rows.
void WriteTasks(Database& db, const std::string& userId, const json& tasks, const std::string& tier) {
  db.Execute("INSERT INTO tiers (user_id, tier, enrichments) VALUES (?, ?, ?)"
             " ON CONFLICT(user_id) DO UPDATE SET tier = excluded.tier, enrichments = excluded.enrichments",
             {userId, tier, tasks.dump()});
}

// Counts the stored tasks marked completed, including any whose name has since left the catalogue,
// and picks the tier with the largest threshold that count reaches. "Base" is the answer when no
// tier qualifies or the catalogue has none.
std::string TierFor(const ServerContext& server, const json& tasks) {
  std::int64_t completed = 0;
  for (const auto& [name, task] : tasks.items()) completed += Json::Bool(task, "completed") ? 1 : 0;
  std::string tier = "Base";
  // Starts below zero so that a tier needing 0 tasks can win.
  std::int64_t reached = -1;
  if (const auto& tiers = Json::Member(Catalogue(server), "tiers"); tiers.is_object())
    for (const auto& [id, rule] : tiers.items()) {
      const std::int64_t needed = Json::Int(rule, "completed");
      // Comparing thresholds makes the order of iteration irrelevant, which matters because
      // nlohmann's json walks keys by name: Base, Gold, Silver. With the default catalogue and 6
      // completed, Base sets reached to 0, Gold to 6, and Silver's 3 no longer exceeds it, so Gold
      // stays. With 4 completed, Gold is passed over and Silver wins. Of two tiers with equal
      // thresholds the first by name is kept.
      if (completed >= needed && needed > reached) {
        tier = id;
        reached = needed;
      }
    }
  return tier;
}

json XpOf(const ServerContext& server, const std::string& tier) {
  const json& xp = Json::Member(Json::Member(Json::Member(Catalogue(server), "tiers"), tier.c_str()), "xp");
  // The is_number test comes first because operator[] on a const json must not be given a missing
  // key. A missing or non-numeric value counts as 1.0, so all three fields are present in the
  // result.
  const auto number = [&xp](const char* key) { return Json::Member(xp, key).is_number() ? xp[key].get<double>() : 1.0; };
  return json{{"multiplier", number("multiplier")}, {"minMultiplier", number("minMultiplier")}, {"maxMultiplier", number("maxMultiplier")}};
}

bool TableExists(Database& db, const char* table) {
  return db.QueryInt("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?", {std::string(table)}).value_or(0) > 0;
}

// Maps the internal users.id to the custom_id that clients and some tables use as the account id.
// Empty when there is no such user.
std::string AccountIdOf(Database& db, const std::string& userId) {
  return db.QueryText("SELECT custom_id FROM users WHERE id = ?", {userId}).value_or(std::string());
}

// Table and column names cannot be bound as SQL parameters, so they are joined into the text and
// must stay literals from this code; the id is bound. The && stops before the count when the table
// does not exist, which gives false instead of an SQL error.
bool Counted(Database& db, const char* table, const char* column, const std::string& id) {
  return TableExists(db, table) &&
         db.QueryInt(std::string("SELECT COUNT(*) FROM ") + table + " WHERE " + column + " = ?", {id}).value_or(0) > 0;
}

// False only when the server holds the facts and they say the task is not done.
bool Verified(Database& db, const std::string& userId, const std::string& name) {
  // The push and chat tables are keyed by account id, the others here by the internal user id,
  // hence the lookup.
  if (name == "AllowPushNotifications") return Counted(db, "fcm_tokens", "account_id", AccountIdOf(db, userId));
  if (name == "PlayWithFriend") return Counted(db, "races_with_friends", "user_id", userId);
  if (name == "SignInDiscord") return Counted(db, "chat_voice_links", "account_id", AccountIdOf(db, userId));
  if (name == "Email")
    return db.QueryInt("SELECT COUNT(*) FROM users WHERE id = ? AND email IS NOT NULL AND email != ''", {userId}).value_or(0) > 0;
  if (name == "MakeFriend")
    return db.QueryInt("SELECT COUNT(*) FROM friends WHERE user_id = ? AND state = 0", {userId}).value_or(0) > 0;
  // Without a profiles table this falls through to the final true. COALESCE turns NULL into '', so
  // a column that was never set and one that was emptied both count as not done.
  if ((name == "CreateUniqueGamerTag" || name == "SetAvatar") && TableExists(db, "profiles")) {
    const char* column = name == "SetAvatar" ? "avatar_id" : "gamer_tag";
    return db.QueryInt(std::string("SELECT COUNT(*) FROM profiles WHERE user_id = ? AND COALESCE(") + column + ", '') != ''",
                       {userId}).value_or(0) > 0;
  }
  // Reached by tasks with no check above, so a new catalogue task is accepted on the client's word
  // until it gets a branch here.
  return true;
}

// Turns what GrantReward returned into the answer's shape: counts as integers, 0 where one cannot
// be read, and each item instance reduced to its item id.
json RewardPackage(const json& granted) {
  json currencies = json::object(), items = json::object(), instances = json::object();
  for (const auto& [id, count] : Json::Member(granted, "currencies").items()) currencies[id] = Json::CheckedInt(count).value_or(0);
  for (const auto& [id, count] : Json::Member(granted, "items").items()) items[id] = Json::CheckedInt(count).value_or(0);
  for (const auto& [instance, item] : Json::Member(granted, "item_instances").items()) instances[instance] = Json::String(item, "id");
  return json{{"currencies", currencies}, {"items", items}, {"itemInstances", instances}, {"customRewards", json::object()}};
}

// The catalogue's reward as the answer shows it before it is granted.
json RewardPreview(const json& reward) {
  json preview = json::object();
  // Both parts are written even when the reward lacks them, as empty objects, so the preview has
  // the same four fields as RewardPackage.
  for (const char* part : {"currencies", "items"}) {
    json counts = json::object();
    if (const auto& given = Json::Member(reward, part); given.is_object())
      for (const auto& [id, count] : given.items()) counts[id] = Json::CheckedInt(count).value_or(0);
    preview[part] = counts;
  }
  return json{{"currencies", preview["currencies"]}, {"items", preview["items"]}, {"itemInstances", json::object()},
              {"customRewards", json::object()}};
}

std::string GetTierInfo(ProcedureCall& call, const std::string& text) {
  // The caller reads its own tasks; another player's tier is public, their tasks are not.
  const std::string asked = Json::String(Payload(text), "user_id");
  Database& db = call.server.Db();
  std::string userId = call.session.userId;
  // Naming one's own account id is the same as naming nobody: both keep the session's user and
  // show the task list.
  bool own = asked.empty() || asked == AccountIdOf(db, userId);
  if (!own) {
    userId = db.QueryText("SELECT id FROM users WHERE custom_id = ?", {asked}).value_or(std::string());
    if (userId.empty()) throw ApiError(Grpc::NotFound, "User not found");
  }
  json tasks = ReadTasks(db, userId);
  std::string tier = TierFor(call.server, tasks);
  const json& features = Json::Member(Json::Member(Json::Member(Catalogue(call.server), "tiers"), tier.c_str()), "features");
  // The features go out as JSON text inside a string, so a reader parses them a second time, while
  // "xp" is a nested object. A tier without features gives "{}".
  json answer{{"tier", tier}, {"features", (features.is_object() ? features : json::object()).dump()}, {"xp", XpOf(call.server, tier)}};
  json enrichments = json::array();
  if (own && Json::Member(Catalogue(call.server), "enrichments").is_object())
    for (const auto& [name, rule] : Catalogue(call.server)["enrichments"].items()) {
      const json& task = Json::Member(tasks, name.c_str());
      json entry{{"enrichmentID", name}, {"completed", Json::Bool(task, "completed")}, {"claimed", Json::Bool(task, "claimed")}};
      if (Json::Member(rule, "reward").is_object()) entry["reward"] = RewardPreview(rule["reward"]);
      enrichments.push_back(std::move(entry));
    }
  answer["enrichment"] = json{{"enrichments", enrichments}};
  return answer.dump();
}

std::string AddEnrichment(ProcedureCall& call, const std::string& text) {
  const std::string name = Json::String(Payload(text), "enrichment");
  // Called for its throw alone; the rule itself is not needed here.
  TaskRule(call.server, name);
  const std::string& user = call.session.userId;
  Database& db = call.server.Db();
  std::string oldTier, newTier;
  bool added = false;
  json answer = db.Transaction([&] {
    if (!Verified(db, user, name)) throw ApiError(kNotDone, "The task is not done: " + name, 409);
    json tasks = ReadTasks(db, user);
    // Both tiers are computed from the current catalogue, before and after the change, so only
    // this task can make them differ. With the default catalogue a third completed task moves Base
    // to Silver; a fourth changes nothing.
    oldTier = TierFor(call.server, tasks);
    // Repeating a finished task is not an error: the flags stay as they are, so a claimed reward
    // does not become claimable again, and added stays false so no second 104 is pushed.
    if (!Json::Bool(Json::Member(tasks, name.c_str()), "completed")) {
      tasks[name]["completed"] = true;
      if (!tasks[name].contains("claimed")) tasks[name]["claimed"] = false;
      added = true;
    }
    newTier = TierFor(call.server, tasks);
    WriteTasks(db, user, tasks, newTier);
    return json{{"enrichments", json::array({name})}, {"xp", XpOf(call.server, newTier)}};
  });
  // Pushed only after the transaction has returned; if it throws, the client hears of no change.
  if (added) call.server.Notify(user, {"EnrichmentChanged", json{{"enrichment", name}, {"changeType", "add"}}, 104});
  if (oldTier != newTier) call.server.Notify(user, {"TierChanged", json{{"oldTier", oldTier}, {"newTier", newTier}}, 103});
  return answer.dump();
}

std::string ClaimEnrichmentReward(ProcedureCall& call, const std::string& text) {
  const std::string name = Json::String(Payload(text), "enrichment");
  const json& rule = TaskRule(call.server, name);
  const std::string& user = call.session.userId;
  Database& db = call.server.Db();
  return db.Transaction([&] {
    json tasks = ReadTasks(db, user);
    const json& task = Json::Member(tasks, name.c_str());
    // The order decides which code the client sees: not complete first, then already claimed, then
    // no reward. A finished task without a reward, such as the default "SignInDiscord", therefore
    // ends in kNoRewards and is never marked claimed.
    if (!Json::Bool(task, "completed")) throw ApiError(kNotComplete, "The task is not complete: " + name, 409);
    if (Json::Bool(task, "claimed")) throw ApiError(kAlreadyClaimed, "The task's reward was claimed: " + name, 409);
    const json& reward = Json::Member(rule, "reward");
    if (!reward.is_object()) throw ApiError(kNoRewards, "The task has no reward: " + name, 409);
    // Only currencies and items are passed on; other fields of the catalogue's reward are not
    // granted. The grant and the claimed mark belong in the same transaction, since a grant kept
    // without its mark could be claimed again.
    json granted = GrantReward(call.server, user, json{{"currencies", Json::Member(reward, "currencies")},
                                                       {"items", Json::Member(reward, "items")}});
    tasks[name]["claimed"] = true;
    std::string tier = TierFor(call.server, tasks);
    WriteTasks(db, user, tasks, tier);
    return json{{"reward", RewardPackage(granted)}, {"xp", XpOf(call.server, tier)}}.dump();
  });
}

std::string DefaultTierCatalogue() {
  // Base needs 0 tasks so that every player qualifies for it. Gold needs 6 of the 8 tasks listed,
  // and a task without a reward still counts towards a tier.
  return R"json({
  "tiers": {
    "Base": {"completed": 0, "xp": {"multiplier": 1.0, "minMultiplier": 1.0, "maxMultiplier": 1.5},
             "features": {"season_pass": {"flags": ["free_rail"], "params": {"xp_bonus": 0}}}},
    "Silver": {"completed": 3, "xp": {"multiplier": 1.2, "minMultiplier": 1.0, "maxMultiplier": 1.5},
               "features": {"season_pass": {"flags": ["free_rail"], "params": {"xp_bonus": 0.2}}}},
    "Gold": {"completed": 6, "xp": {"multiplier": 1.5, "minMultiplier": 1.0, "maxMultiplier": 1.5},
             "features": {"season_pass": {"flags": ["free_rail", "gold_frame"], "params": {"xp_bonus": 0.5}}}}
  },
  "enrichments": {
    "Email": {"reward": {"currencies": {"PremiumCurrency": "10"}}},
    "AllowPushNotifications": {"reward": {"currencies": {"FreeCurrency": "50"}}},
    "CreateUniqueGamerTag": {"reward": {"currencies": {"FreeCurrency": "50"}}},
    "SetAvatar": {"reward": {"currencies": {"FreeCurrency": "50"}}},
    "MakeFriend": {"reward": {"currencies": {"PremiumCurrency": "5"}}},
    "PlayWithFriend": {"reward": {"currencies": {"PremiumCurrency": "5"}}},
    "SignInDiscord": {},
    "NetworkEffectsInteraction": {"reward": {"currencies": {"FreeCurrency": "25"}}}
  }
})json";
}

}  // namespace

std::string TierOf(ServerContext& server, const std::string& userId) {
  return TierFor(server, ReadTasks(server.Db(), userId));
}

// Returns the plain multiplier; the minimum and maximum are only reported to clients by XpOf and
// do not clamp it here. A player without a row gets the lowest tier's value, 1.0 in the default
// catalogue.
double TierXpMultiplier(ServerContext& server, const std::string& userId) {
  const json xp = XpOf(server, TierFor(server, ReadTasks(server.Db(), userId)));
  return xp["multiplier"].get<double>();
}

void RegisterTierProcedures(ProcedureTable& table) {
  table.AddSchema("CREATE TABLE IF NOT EXISTS tiers (user_id TEXT PRIMARY KEY, tier TEXT NOT NULL, enrichments TEXT NOT NULL);");
  // The row holds everything this code stores about a player, so one delete clears it.
  table.OnAccountDeleted([](Database& db, const std::string& userId) {
    db.Execute("DELETE FROM tiers WHERE user_id = ?", {userId});
  });
  table.AddDefaultCatalogue("tiers", DefaultTierCatalogue());
  // The multipliers scale every experience grant.
  table.AddCatalogueCheck("tiers", [](const json& catalogue) {
    // A catalogue without a tiers object passes, as TierFor and XpOf then fall back to "Base" and
    // 1.0. Otherwise each tier's three numbers are held to 0 through 100, with a path such as
    // "tiers.Gold.xp" to name the place.
    if (const json& tiers = Json::Member(catalogue, "tiers"); tiers.is_object())
      for (const auto& [id, tier] : tiers.items())
        for (const char* key : {"multiplier", "minMultiplier", "maxMultiplier"})
          RequireNumber(Json::Member(tier, "xp"), key, 0.0, kMaxXpMultiplier, "tiers." + id + ".xp");
  });
  table.Add("RPC_GET_TIER_INFO", GetTierInfo);
  table.Add("RPC_ADD_ENRICHMENT", AddEnrichment);
  table.Add("RPC_CLAIM_ENRICHMENT_REWARD", ClaimEnrichmentReward);
}

}  // namespace Server::MetaGame
