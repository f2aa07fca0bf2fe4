#pragma once
// What the meta-game features grant and take: the wallet, owned item instances, and rewards
// rolled from an available-rewards description of a catalogue. Callers run these inside one
// transaction with the rest of their change, so a grant is all or nothing.
//
// JSON is as the meta-game services write it: 64-bit numbers as decimal text.

#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "server/store/Database.hpp"

namespace Server {
class ServerContext;
}

namespace Server::MetaGame {

using Wallet = std::map<std::string, std::int64_t>;

Wallet ReadWallet(Database& db, const std::string& userId);
// Throws ApiError (failed precondition) when a currency would go below zero.
Wallet ChangeWallet(Database& db, const std::string& userId, const Wallet& change);
nlohmann::json WalletJson(const Wallet& wallet);

// The inventory schema and the codex: {"items": {id: definition}} of the "inventory" catalogue.
const char* InventorySchema();
const nlohmann::json& Codex(const ServerContext& server);
// The codex's definitions change with its file; every definition carries its time.
std::int64_t CodexUpdateTime(const ServerContext& server);

// An item's string properties as a client reads them: a value naming a file of this
// back-end's static folder ("/static/card_x.png") becomes its full address on this back-end,
// which a catalogue written before the back-end was bound cannot know.
nlohmann::json ServedStringProperties(const ServerContext& server, const nlohmann::json& properties);
// The same with the back-end's address read once, for a caller that serves many items.
nlohmann::json ServedStringProperties(const std::string& publicBaseUrl, const nlohmann::json& properties);

// {"items": {instance id: item}} of the user's owned items, definitions filled in from the
// codex; category empty: all.
nlohmann::json OwnedItems(ServerContext& server, const std::string& userId, const std::string& category = {});
// The same as JSON text, as an inventory listing answers it.
std::string OwnedItemsText(ServerContext& server, const std::string& userId, const std::string& category = {});

// Amounts out of a {"id": "n"} map; throws ApiError (invalid argument) for a member that is
// no positive whole number.
std::map<std::string, std::int64_t> PositiveCounts(const nlohmann::json& counts, const char* what);

// One reward drawn from an available-rewards description (guaranteed contents, then the
// weighted rolls); an empty reward for none.
nlohmann::json RollReward(const ServerContext& server, const nlohmann::json& availableRewards);

// Refuses (CatalogueError, naming the field under `path`) an available-rewards description
// whose rolls or counts no grant could carry out: more rolls than a request may take, or a
// count range outside what a wallet holds.
void CheckAvailableRewards(const nlohmann::json& availableRewards, const std::string& path);

// Adds a rolled (or fixed) reward's items and currencies to the user, and answers the reward
// with its item_instances and grant time filled in. Throws ApiError for an item the codex
// does not hold.
nlohmann::json GrantReward(ServerContext& server, const std::string& userId, nlohmann::json reward);

// An empty reward, as answers always carry one.
nlohmann::json EmptyReward();

}  // namespace Server::MetaGame
