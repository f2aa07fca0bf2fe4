/*
 * Declares plain structs that callers fill in and AnalyticsEvent::From turns into a generic event
 * by reading the name, the version and Fields(). Each member's type selects the Field constructor,
 * so an unset optional becomes a field with no value, while plain numbers and booleans always
 * carry one. The key strings in Fields() are written by hand and must be kept in step with the
 * members.
 */
#pragma once
// The services layer's card, store and pass events.

#include <cstdint>
#include <optional>
#include <string>

#include "quillarc/services/analytics/AnalyticsEvent.hpp"

namespace Quillarc::Framework::Systems::Analytics {

// The event name is the struct's own name turned into text, so renaming a struct renames the event
// it sends. Every event declared through this macro has version 1; one that needs another version
// must declare its constants itself. The last line has no semicolon because the use supplies it.
#define QUILLARC_ANALYTICS_EVENT(Type) \
  static constexpr const char* kEventName = #Type; \
  static constexpr std::uint32_t kEventVersion = 1

struct PackOpened {
  QUILLARC_ANALYTICS_EVENT(PackOpened);
  // The slots are independent: a pack with two cards leaves Card2 and Card3 unset, and those
  // fields then carry no value.
  std::optional<std::string> PackId, Card0, Card1, Card2, Card3;
  AnalyticsEvent::FieldList Fields() const {
    return {{"PackId", PackId}, {"Card0", Card0}, {"Card1", Card1}, {"Card2", Card2}, {"Card3", Card3}};
  }
};

struct CardCrushCompleted {
  QUILLARC_ANALYTICS_EVENT(CardCrushCompleted);
  std::optional<std::string> CardId, CardRarity;
  // Unset and empty differ: unset gives a field without a value, while an empty collection is a
  // value, though its ToJson returns none.
  std::optional<EventCollection> Rewards;
  AnalyticsEvent::FieldList Fields() const {
    return {{"CardId", CardId}, {"CardRarity", CardRarity}, {"Rewards", Rewards}};
  }
};

// Has the same fields as CardCrushCompleted, so the event name is what tells the two apart.
struct CardForgeCompleted {
  QUILLARC_ANALYTICS_EVENT(CardForgeCompleted);
  std::optional<std::string> CardId, CardRarity;
  std::optional<EventCollection> Rewards;
  AnalyticsEvent::FieldList Fields() const {
    return {{"CardId", CardId}, {"CardRarity", CardRarity}, {"Rewards", Rewards}};
  }
};

struct CardUpgradeCompleted {
  QUILLARC_ANALYTICS_EVENT(CardUpgradeCompleted);
  std::optional<std::string> CardId, ToRarity;
  std::optional<EventCollection> Cost;
  // Not optional, so an event that never sets it reports 0.
  std::int32_t CardCopies = 0;
  AnalyticsEvent::FieldList Fields() const {
    return {{"CardId", CardId}, {"ToRarity", ToRarity}, {"Cost", Cost}, {"CardCopies", CardCopies}};
  }
};

struct DailyRewardClaimed {
  QUILLARC_ANALYTICS_EVENT(DailyRewardClaimed);
  std::optional<EventCollection> Rewards;
  AnalyticsEvent::FieldList Fields() const { return {{"Rewards", Rewards}}; }
};

struct IapCompleted {
  QUILLARC_ANALYTICS_EVENT(IapCompleted);
  std::optional<std::string> ItemId, TransactionId;
  // Its own type rather than a double, so that it picks the decimal Field constructor and keeps
  // its text form, such as "4.99". It defaults to 0 and is present even if no price was filled in.
  AnalyticsDecimal DecimalPrice;
  std::optional<std::string> IsoCurrencyCode, LocalizedPrice;
  AnalyticsEvent::FieldList Fields() const {
    return {{"ItemId", ItemId},
            {"TransactionId", TransactionId},
            {"DecimalPrice", DecimalPrice},
            {"IsoCurrencyCode", IsoCurrencyCode},
            {"LocalizedPrice", LocalizedPrice}};
  }
};

struct IapFailed {
  QUILLARC_ANALYTICS_EVENT(IapFailed);
  std::optional<std::string> ItemId, Reason;
  AnalyticsEvent::FieldList Fields() const { return {{"ItemId", ItemId}, {"Reason", Reason}}; }
};

// The two currencies a purchase acknowledgement reports.
struct EconomyIds {
  static constexpr const char* FreeCurrency = "FreeCurrency";
  static constexpr const char* PremiumCurrency = "PremiumCurrency";
};

struct StorePurchase {
  QUILLARC_ANALYTICS_EVENT(StorePurchase);
  std::optional<std::string> ItemId, CostCurrencyId;
  // An event whose cost was never filled in carries -1, which stays distinct from a real cost of
  // 0.
  std::int32_t CostCurrencyAmount = -1;
  std::int32_t CurrentFreeCurrency = 0;
  std::int32_t CurrentPremiumCurrency = 0;
  AnalyticsEvent::FieldList Fields() const {
    return {{"ItemId", ItemId},
            {"CostCurrencyId", CostCurrencyId},
            {"CostCurrencyAmount", CostCurrencyAmount},
            {"CurrentFreeCurrency", CurrentFreeCurrency},
            {"CurrentPremiumCurrency", CurrentPremiumCurrency}};
  }
};

struct GemBoxOpened {
  QUILLARC_ANALYTICS_EVENT(GemBoxOpened);
  std::optional<EventCollection> GemBoxes, Rewards;
  AnalyticsEvent::FieldList Fields() const { return {{"GemBoxes", GemBoxes}, {"Rewards", Rewards}}; }
};

struct OnboardingComplete {
  QUILLARC_ANALYTICS_EVENT(OnboardingComplete);
  std::optional<std::string> OnboardingDataId, ExitRoute;
  AnalyticsEvent::FieldList Fields() const {
    return {{"OnboardingDataId", OnboardingDataId}, {"ExitRoute", ExitRoute}};
  }
};

struct PassEarnedXp {
  QUILLARC_ANALYTICS_EVENT(PassEarnedXp);
  std::optional<std::string> GameId, Context;
  std::int32_t Amount = 0;
  AnalyticsEvent::FieldList Fields() const { return {{"GameId", GameId}, {"Context", Context}, {"Amount", Amount}}; }
};

// Holds the level at both ends, so a jump from 3 to 5 fits in a single event.
struct PassLevelCompleted {
  QUILLARC_ANALYTICS_EVENT(PassLevelCompleted);
  std::int32_t StartingLevel = 0;
  std::int32_t LevelAfter = 0;
  bool HasPremium = false;
  std::optional<EventCollection> UnlockedRewards;
  AnalyticsEvent::FieldList Fields() const {
    return {{"StartingLevel", StartingLevel},
            {"LevelAfter", LevelAfter},
            {"HasPremium", HasPremium},
            {"UnlockedRewards", UnlockedRewards}};
  }
};

#undef QUILLARC_ANALYTICS_EVENT

}  // namespace Quillarc::Framework::Systems::Analytics
