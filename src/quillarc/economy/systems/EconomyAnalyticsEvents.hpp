#pragma once
// The analytics events of the economy's purchases.

#include <cstdint>
#include <optional>
#include <string>

#include "quillarc/services/analytics/AnalyticsEvent.hpp"

namespace Quillarc::Framework::Systems::Economy {

// A store item bought with currency.
struct StorePurchase {
  static constexpr const char* kEventName = "StorePurchase";
  static constexpr std::uint32_t kEventVersion = 1;
  std::optional<std::string> ItemId;
  std::optional<std::string> CostCurrencyId;
  std::int32_t CostCurrencyAmount = 0;
  std::int32_t CurrentFreeCurrency = 0;
  std::int32_t CurrentPremiumCurrency = 0;
  Analytics::AnalyticsEvent::FieldList Fields() const {
    return {{"ItemId", ItemId},
            {"CostCurrencyId", CostCurrencyId},
            {"CostCurrencyAmount", CostCurrencyAmount},
            {"CurrentFreeCurrency", CurrentFreeCurrency},
            {"CurrentPremiumCurrency", CurrentPremiumCurrency}};
  }
};

// A real-money purchase the back-end did not grant.
struct IapFailed {
  static constexpr const char* kEventName = "IapFailed";
  static constexpr std::uint32_t kEventVersion = 1;
  std::optional<std::string> ItemId;
  std::optional<std::string> Reason;
  Analytics::AnalyticsEvent::FieldList Fields() const { return {{"ItemId", ItemId}, {"Reason", Reason}}; }
};

}  // namespace Quillarc::Framework::Systems::Economy
