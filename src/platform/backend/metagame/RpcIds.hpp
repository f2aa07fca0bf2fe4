/*
 * Gathers the remote procedure ids in one place, as inline constants that every including source
 * file shares.
 */
#pragma once
// The meta-game services' remote procedures on the game back-end.

namespace Platform::MetaGame::RpcIds {

inline constexpr const char* kInventoryList = "RPC_ID_INVENTORY_LIST";
// Differs from the id before it just by its suffix, so the two are easily swapped.
inline constexpr const char* kInventoryListInventory = "RPC_ID_INVENTORY_LIST_INVENTORY";
inline constexpr const char* kInventoryConsume = "RPC_ID_INVENTORY_CONSUME";
inline constexpr const char* kInventoryGrant = "RPC_ID_INVENTORY_GRANT";
inline constexpr const char* kEconomyStoreGet = "RPC_ID_ECONOMY_STORE_GET";
inline constexpr const char* kEconomyPurchaseItem = "RPC_ID_ECONOMY_PURCHASE_ITEM";
inline constexpr const char* kEconomyPurchaseIntent = "RPC_ID_ECONOMY_PURCHASE_INTENT";
inline constexpr const char* kEconomyGrant = "RPC_ID_ECONOMY_GRANT";
inline constexpr const char* kChallengeList = "RPC_ID_CHALLENGE_LIST";
// This id alone has the plural CHALLENGES; the other challenge ids use the singular, so the text
// cannot be built from a common prefix.
inline constexpr const char* kChallengesGetTemplates = "RPC_ID_CHALLENGES_GET_TEMPLATES";
inline constexpr const char* kChallengeGet = "RPC_ID_CHALLENGE_GET";
inline constexpr const char* kChallengeClaim = "RPC_ID_CHALLENGE_CLAIM";

}  // namespace Platform::MetaGame::RpcIds
