#pragma once
// The economy's currency configuration as the services widgets read it: per currency its
// identifier, its pictures by count, its inline icon tag and its localised singular and
// plural titles, in the order the asset lists them.

#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/localization/LocalizedString.hpp"

namespace Quillarc::Economy {

// One picture of a currency and the amount it stands for.
struct SpritePerCount {
  int Count = 0;
  std::string AssetURL;
  std::string ThumbnailURL;  // may be empty
};

struct CurrencyData {
  std::string Identifier;
  std::string TextMeshProRepresentation;
  Platform::LocalizedString TitleSingular;
  Platform::LocalizedString TitlePlural;
  std::vector<SpritePerCount> IconsPerCount;

  // The picture whose count lies nearest; the first of equally near ones, empty for none.
  std::string GetIconURL(int count, bool useThumbnail) const {
    long long best = std::numeric_limits<int>::max();
    std::string url;
    for (const SpritePerCount& icon : IconsPerCount) {
      const long long distance = std::llabs(static_cast<long long>(icon.Count) - count);
      if (distance >= best) continue;
      best = distance;
      url = useThumbnail && !icon.ThumbnailURL.empty() ? icon.ThumbnailURL : icon.AssetURL;
    }
    return url;
  }
};

struct CurrenciesConfig {
  std::vector<CurrencyData> currencies;

  const CurrencyData* Find(const std::string& currencyId) const {
    for (const CurrencyData& currency : currencies)
      if (currency.Identifier == currencyId) return &currency;
    return nullptr;
  }
  // The currency's picture for the count; none for an id that is not a currency. Ids match
  // in any letter case, as the asset's lookup table keys them.
  std::optional<std::string> GetCurrencyIconURL(const std::string& currencyId, int count, bool useThumbnail) const {
    const CurrencyData* found = nullptr;
    // A later entry of the same id replaces an earlier one.
    for (const CurrencyData& currency : currencies)
      if (SameIdIgnoringCase(currency.Identifier, currencyId)) found = &currency;
    if (!found) return std::nullopt;
    return found->GetIconURL(count, useThumbnail);
  }
  // The localised title of the currency, empty for an unknown id or a missing term.
  std::string GetCurrencyTitle(const std::string& currencyId, bool plural) const {
    const CurrencyData* currency = Find(currencyId);
    if (!currency) return {};
    return (plural ? currency->TitlePlural : currency->TitleSingular).ToString();
  }

 private:
  static bool SameIdIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
      if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
  }
};

}  // namespace Quillarc::Economy
