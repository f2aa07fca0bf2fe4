/*
 * Reads the card catalogue through lookups that tolerate missing or mistyped parts, checks a
 * catalogue's draw and copy counts, and supplies the default one. The lookups walk the JSON on
 * each call and keep no index, so CardsOf scans the cards while RarityOf goes straight to one id.
 * Pack works on what Config returns, and CardsOf asks RarityOf first to tell a card id from a
 * rarity. Returned references and pointers lead into the server's catalogue or a static fallback,
 * not into the CardCatalogue object.
 */
#include "server/metagame/CardCatalogue.hpp"

#include "platform/net/JsonRead.hpp"
#include "server/ServerContext.hpp"
#include "server/procedures/CatalogueCheck.hpp"

namespace Server::MetaGame {

namespace Json = Platform::Net::Json;
using nlohmann::json;

// Binds a reference and copies nothing, so building one per call is cheap and a temporary will do,
// as in Crush. The server's JSON must outlive what the lookups return.
CardCatalogue::CardCatalogue(const ServerContext& server) : m_catalogue(server.Config("cards")) {}

const json& CardCatalogue::Config() const {
  // The fallback is static because a reference to it is returned. Its six sections are empty
  // objects, so the answer keeps its shape when "config" is missing or no object.
  static const json empty = json{{"packsOpenConfig", json::object()},           {"packsCardPoolLimitsConfig", json::object()},
                                 {"packsUpgradedRarityRollConfig", json::object()}, {"cardsCrushConfig", json::object()},
                                 {"cardsForgeConfig", json::object()},          {"cardsUpgradeConfig", json::object()}};
  const json& config = Json::Member(m_catalogue, "config");
  return config.is_object() ? config : empty;
}

std::optional<std::string> CardCatalogue::RarityOf(const std::string& cardId) const {
  const json& card = Json::Member(Json::Member(m_catalogue, "cards"), cardId.c_str());
  if (!card.is_object()) return std::nullopt;
  std::string rarity = Json::String(card, "rarity");
  if (rarity.empty()) return std::nullopt;
  return rarity;
}

const json* CardCatalogue::Pack(const std::string& itemId) const {
  const json& pack = Json::Member(Json::Member(Json::Member(Config(), "packsOpenConfig"), "packs"), itemId.c_str());
  return pack.is_object() ? &pack : nullptr;
}

std::vector<std::string> CardCatalogue::CardsOf(const std::string& pool) const {
  // A card id wins over a rarity of the same name and yields a pool of one. With the default
  // catalogue "card_sun_halo" gives that card, "common" gives four cards, and an unknown name
  // gives an empty list.
  if (RarityOf(pool)) return {pool};
  std::vector<std::string> cards;
  const json& all = Json::Member(m_catalogue, "cards");
  if (all.is_object())
    for (const auto& [id, card] : all.items())
      if (Json::String(card, "rarity") == pool) cards.push_back(id);
  return cards;
}

const json& CardCatalogue::DailyReward() const { return Json::Member(m_catalogue, "dailyReward"); }

void CheckCardCatalogue(const json& catalogue) {
  const json& config = Json::Member(catalogue, "config");
  const json& packs = Json::Member(Json::Member(config, "packsOpenConfig"), "packs");
  if (packs.is_object())
    for (const auto& [id, pack] : packs.items()) {
      const std::string path = "config.packsOpenConfig.packs." + id;
      RequireWhole(pack, "maxDuplicates", 0, kMaxCardsPerPack, path);
      // The bound applies to each count alone, not to their sum. A pack whose rewards together
      // pass it is stopped by PackRoll::Draw during the opening.
      const json& guaranteed = Json::Member(pack, "guaranteedCardRewards");
      for (std::size_t i = 0; guaranteed.is_array() && i < guaranteed.size(); ++i)
        RequireWhole(guaranteed[i], "count", 0, kMaxCardsPerPack, FieldPath(FieldPath(path, "guaranteedCardRewards"), i));
      const json& rolled = Json::Member(pack, "rolledCardRewards");
      for (std::size_t i = 0; rolled.is_array() && i < rolled.size(); ++i)
        RequireWhole(rolled[i], "rolls", 0, kMaxCardsPerPack, FieldPath(FieldPath(path, "rolledCardRewards"), i));
    }
  const json& upgrades = Json::Member(Json::Member(config, "cardsUpgradeConfig"), "fromRarities");
  if (upgrades.is_object())
    for (const auto& [from, rule] : upgrades.items())
      for (const auto& [to, target] : Json::Member(rule, "toRarities").items())
        RequireWhole(Json::Member(target, "requirements"), "cardCopies", 0, kMaxCardsPerPack,
                     "config.cardsUpgradeConfig.fromRarities." + from + ".toRarities." + to + ".requirements");
}

std::string DefaultCardCatalogue() {
  // Chances come in three scales: a rolled pool's is a weight against its siblings (70, 25 and 5
  // here), a rarity upgrade's is a fraction (0.1 is one in ten), and a crush reward's is a
  // percentage. The starter pack draws two common cards and makes two rolls, of which at most one
  // may come from the epic pool.
  return R"json({
  "cards": {
    "card_ember_wing": {"rarity": "common"},
    "card_tide_runner": {"rarity": "common"},
    "card_dust_devil": {"rarity": "common"},
    "card_gale_hook": {"rarity": "common"},
    "card_storm_lance": {"rarity": "rare"},
    "card_frost_spiral": {"rarity": "rare"},
    "card_sun_halo": {"rarity": "epic"}
  },
  "dailyReward": {"currencies": {"FreeCurrency": 100}, "items": {"pack_starter": 1}},
  "config": {
    "packsOpenConfig": {
      "packs": {
        "pack_starter": {
          "guaranteedCardRewards": [{"cardPool": ["common"], "count": 2}],
          "rolledCardRewards": [{"cardPools": [{"cardPools": ["common"], "chance": 70},
                                               {"cardPools": ["rare"], "chance": 25},
                                               {"cardPools": ["epic"], "chance": 5}], "rolls": 2}],
          "maxDuplicates": 2,
          "rolledCardPoolLimitsId": "starter_limits",
          "UpgradedRarityRollId": "starter_upgrades",
          "forcedCards": [],
          "miscRewards": ["FreeCurrency:25"]
        }
      }
    },
    "packsCardPoolLimitsConfig": {
      "cardPoolLimits": {"starter_limits": {"limitPools": [{"cardPools": ["epic"], "limit": 1}]}}
    },
    "packsUpgradedRarityRollConfig": {
      "upgradedRarityRolls": {
        "starter_upgrades": {"upgradedRarityRollSets": [{"upgradePools": [
          {"upgradedRarity": "rare", "chance": 0.1, "upgradableRarities": ["common"]}]}]}
      }
    },
    "cardsCrushConfig": {
      "rarities": {
        "common": {"rewards": {"FreeCurrency": {"count": "20", "chance": 100}}},
        "rare": {"rewards": {"FreeCurrency": {"count": "60", "chance": 100}}},
        "epic": {"rewards": {"FreeCurrency": {"count": "200", "chance": 100}, "PremiumCurrency": {"count": "5", "chance": 100}}}
      }
    },
    "cardsForgeConfig": {
      "startingRarities": {"common": {"acceptedRarities": ["common"]}, "rare": {"acceptedRarities": ["rare"]}}
    },
    "cardsUpgradeConfig": {
      "fromRarities": {
        "common": {"toRarities": {"rare": {"requirements": {"cardCopies": 2, "currencies": {"FreeCurrency": "100"}},
                                           "rewards": {}}}},
        "rare": {"toRarities": {"epic": {"requirements": {"cardCopies": 3, "currencies": {"FreeCurrency": "400"}},
                                         "rewards": {"PremiumCurrency": "2"}}}}
      }
    }
  }
})json";
}

}  // namespace Server::MetaGame
