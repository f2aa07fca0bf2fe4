#pragma once
// The platform's culture data as far as money goes: every specific culture (a language in a
// region), the ISO code of its region's currency and the symbol that culture writes it with,
// read from ICU. Walking the list is costly: it is built once and shared.

#include <string>
#include <string_view>
#include <vector>

namespace Platform::Store {

struct CultureCurrency {
  std::string culture;          // "en_US"
  std::string isoCurrencyCode;  // "USD"
  std::string currencySymbol;   // "$"
};

// In the platform's order; cultures without a region or whose region has no currency are left out.
const std::vector<CultureCurrency>& SpecificCultureCurrencies();

// The symbol of the first culture whose region pays in that currency; empty when none does.
std::string CurrencySymbolOf(std::string_view isoCurrencyCode);

}  // namespace Platform::Store
