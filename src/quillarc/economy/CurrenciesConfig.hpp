#pragma once
// The economy's currency configuration as the services widgets read it: per currency its
// identifier, its inline icon tag and its localised singular and plural titles, in the
// order the asset lists them.

#include <string>
#include <vector>

#include "platform/engine/localization/LocalizedString.hpp"

namespace Quillarc::Economy {

struct CurrencyData {
  std::string Identifier;
  std::string TextMeshProRepresentation;
  Platform::LocalizedString TitleSingular;
  Platform::LocalizedString TitlePlural;
};

struct CurrenciesConfig {
  std::vector<CurrencyData> currencies;

  const CurrencyData* Find(const std::string& currencyId) const {
    for (const CurrencyData& currency : currencies)
      if (currency.Identifier == currencyId) return &currency;
    return nullptr;
  }
  // The localised title of the currency, empty for an unknown id or a missing term.
  std::string GetCurrencyTitle(const std::string& currencyId, bool plural) const {
    const CurrencyData* currency = Find(currencyId);
    if (!currency) return {};
    return (plural ? currency->TitlePlural : currency->TitleSingular).ToString();
  }
};

}  // namespace Quillarc::Economy
