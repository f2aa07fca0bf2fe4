/*
 * Turns the outcomes of finished card actions and daily claims into flat lists of named fields for
 * analytics. The card system fills one of the structs, and Fields() then pairs each member with
 * the key it is sent under. Lists of rewards or costs pass through EventCollection, which flattens
 * them to text on the way out.
 */
#pragma once
// The card system's analytics events.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "quillarc/economy/rewards/ClaimedRewardResponse.hpp"
#include "quillarc/services/analytics/AnalyticsEvent.hpp"

namespace Quillarc::Framework::Systems::Cards {

// Rewards or costs as the events carry them: one {"id", "amount"} entry per pair, in order,
// sent as its JSON text (an event field holds one value).
class EventCollection {
 public:
  EventCollection() = default;
  template <typename Pairs>
  explicit EventCollection(const std::optional<Pairs>& pairs) {
    // An absent list leaves the array empty, so Text() gives [] and not null.
    if (pairs)
      for (const auto& [id, amount] : *pairs) Add(id, amount);
  }
  // Two inner pairs that each start with a string make the JSON library build an object, not a
  // nested array. A repeated id gets a second entry; amounts are not summed.
  void Add(const std::string& id, std::int32_t amount) { m_entries.push_back({{"id", id}, {"amount", amount}}); }
  // Adding "gold" with 5 gives [{"id":"gold","amount":5}]; the ordered JSON type keeps id ahead of
  // amount.
  std::string Text() const { return m_entries.dump(); }

 private:
  nlohmann::ordered_json m_entries = nlohmann::ordered_json::array();
};

struct PackOpened {
  static constexpr const char* kEventName = "PackOpened";
  static constexpr std::uint32_t kEventVersion = 1;
  // A slot stays empty when the pack granted fewer than four cards.
  std::optional<std::string> PackId, Card0, Card1, Card2, Card3;
  Analytics::AnalyticsEvent::FieldList Fields() const {
    return {{"PackId", PackId}, {"Card0", Card0}, {"Card1", Card1}, {"Card2", Card2}, {"Card3", Card3}};
  }
};

struct CardCrushCompleted {
  static constexpr const char* kEventName = "CardCrushCompleted";
  static constexpr std::uint32_t kEventVersion = 1;
  // Both are empty when the inventory did not know the card as its record was made.
  std::optional<std::string> CardId, CardRarity;
  EventCollection Rewards;
  Analytics::AnalyticsEvent::FieldList Fields() const {
    return {{"CardId", CardId}, {"CardRarity", CardRarity}, {"Rewards", Rewards.Text()}};
  }
};

struct CardForgeCompleted {
  static constexpr const char* kEventName = "CardForgeCompleted";
  static constexpr std::uint32_t kEventVersion = 1;
  std::optional<std::string> CardId, CardRarity;
  EventCollection Rewards;
  Analytics::AnalyticsEvent::FieldList Fields() const {
    return {{"CardId", CardId}, {"CardRarity", CardRarity}, {"Rewards", Rewards.Text()}};
  }
};

struct CardUpgradeCompleted {
  static constexpr const char* kEventName = "CardUpgradeCompleted";
  static constexpr std::uint32_t kEventVersion = 1;
  std::optional<std::string> CardId, ToRarity;
  EventCollection Cost;
  // Stays 0, with Cost as [], when no upgrade requirements were found for the rarity step.
  std::int32_t CardCopies = 0;
  Analytics::AnalyticsEvent::FieldList Fields() const {
    return {{"CardId", CardId}, {"ToRarity", ToRarity}, {"Cost", Cost.Text()}, {"CardCopies", CardCopies}};
  }
};

struct DailyRewardClaimed {
  static constexpr const char* kEventName = "DailyRewardClaimed";
  static constexpr std::uint32_t kEventVersion = 1;
  EventCollection Rewards;
  Analytics::AnalyticsEvent::FieldList Fields() const { return {{"Rewards", Rewards.Text()}}; }
};

}  // namespace Quillarc::Framework::Systems::Cards
