#pragma once
// The economy's currency configuration, an asset made in the editor: the free and the premium
// currency, the entry that stands for all gems together, the gem currencies and the gem boxes,
// each with its pictures by count, its inline rich-text sprite tag and its localised titles.
// Its values are content; the lookups below are what the wallet, the item pictures and the
// reward screens read. Read from the asset "CurrenciesConfig".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/localization/LocalizedString.hpp"
#include "quillarc/economy/OrderedMap.hpp"

namespace Quillarc::Economy {

// One picture of a currency and the amount it stands for.
struct SpritePerCount {
  std::int32_t Count = 0;
  std::string AssetURL;
  std::string ThumbnailURL;  // may be empty
};

struct CurrencyData {
  std::string Identifier;  // the economy's currency id
  std::vector<SpritePerCount> IconsPerCount;
  std::string RichTextRepresentation;
  Platform::LocalizedString TitleSingular;
  Platform::LocalizedString TitlePlural;

  // The picture whose count lies nearest (the first of equally near ones), the thumbnail
  // when asked for and there is one; empty for none.
  std::string GetIconURL(std::int32_t count, bool useThumbnail) const;
};

struct GemBoxData {
  std::string Identifier;
  std::string RichTextRepresentation;
  Platform::LocalizedString TitleSingular;
  Platform::LocalizedString Description;
};

struct CurrenciesConfig {
  CurrencyData _freeCurrencyData;
  CurrencyData _premiumCurrencyData;
  CurrencyData _gemSummaryData;
  std::vector<CurrencyData> _gemCurrencyData;
  std::vector<GemBoxData> _gemBoxData;

  // Builds the lookups: every currency entry (free, premium, the gem summary, then the gems)
  // and every gem box under its id, ignoring case; a later entry of an id replaces an earlier
  // one. Run each time the asset is enabled.
  void OnEnable();

  // Keyed by the lower-case id.
  const OrderedMap<CurrencyData>& Currencies() const noexcept { return _currencies; }
  CurrencyData FreeCurrencyData() const { return _freeCurrencyData; }
  CurrencyData PremiumCurrencyData() const { return _premiumCurrencyData; }
  CurrencyData GemSummaryData() const { return _gemSummaryData; }
  const std::vector<CurrencyData>& GemCurrencyData() const noexcept { return _gemCurrencyData; }
  const OrderedMap<GemBoxData>& GemBoxes() const noexcept { return _gemBoxes; }

  // Plural or singular for a currency, the singular for a gem box, else empty; in the
  // current language.
  std::string GetCurrencyTitle(const std::string& currencyId, bool getPlural) const;
  std::string GetCurrencyRichTextRepresentation(const std::string& currencyId) const;
  std::string GetGemBoxDescription(const std::string& gemboxId) const;
  // None for an id that is not a currency (gem boxes included).
  std::optional<std::string> GetCurrencyIconURL(const std::string& currencyId, std::int32_t count,
                                                bool useThumbnail) const;
  // Exact comparisons against the configured identifiers.
  bool IsCoinCurrency(const std::string& currencyId) const;
  bool IsGemCurrency(const std::string& currencyId) const;
  bool IsGemBox(const std::string& currencyId) const;

  // The asset as the program ships it; the lookups built.
  static std::optional<CurrenciesConfig> Load(std::string* error = nullptr);

 private:
  OrderedMap<CurrencyData> _currencies;
  OrderedMap<GemBoxData> _gemBoxes;
};

void from_json(const nlohmann::json& j, SpritePerCount& v);
void from_json(const nlohmann::json& j, CurrencyData& v);
void from_json(const nlohmann::json& j, GemBoxData& v);
void from_json(const nlohmann::json& j, CurrenciesConfig& v);

}  // namespace Quillarc::Economy
