#pragma once
// The "cards" catalogue as the card procedures read it: the card configuration sent to
// clients, the cards with their rarities, the packs (the pack ids of the configuration) and
// the daily reward.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Server {
class ServerContext;
}

namespace Server::MetaGame {

class CardCatalogue {
 public:
  explicit CardCatalogue(const ServerContext& server);

  // The card configuration as RPC_GET_CARD_SYSTEM_CONFIG answers it.
  const nlohmann::json& Config() const;
  std::optional<std::string> RarityOf(const std::string& cardId) const;
  bool IsPack(const std::string& itemId) const { return Pack(itemId) != nullptr; }
  const nlohmann::json* Pack(const std::string& itemId) const;
  // The cards a pool names: the card itself, or every card of a rarity, in catalogue order.
  std::vector<std::string> CardsOf(const std::string& pool) const;
  const nlohmann::json& DailyReward() const;

 private:
  const nlohmann::json& m_catalogue;
};

// Refuses (CatalogueError) a pack that would draw more cards than one opening may, and an
// upgrade asking for more copies than a player could hand over.
void CheckCardCatalogue(const nlohmann::json& catalogue);

// The most cards one pack opening draws: more is a broken catalogue, not a generous one.
inline constexpr std::int64_t kMaxCardsPerPack = 100;

// What a fresh deployment starts with: three rarities of race cards, a starter pack, and a
// daily reward of coins and one pack.
std::string DefaultCardCatalogue();

}  // namespace Server::MetaGame
