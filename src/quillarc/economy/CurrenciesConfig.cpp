/*
 * Fills the currency configuration from JSON and answers lookups on it. The from_json functions
 * set only the configured fields; OnEnable then copies these into two maps keyed by lower-case id,
 * and Load runs it before handing the configuration out. Titles, rich text, descriptions and icons
 * are read from those maps, while the Is... tests compare the configured fields directly. An id in
 * another case can therefore have a title and still fail the tests. After a change to the fields,
 * OnEnable must run again.
 */
#include "quillarc/economy/CurrenciesConfig.hpp"

#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/engine/assets/Resources.hpp"

namespace Quillarc::Economy {

namespace {

constexpr const char* kAssetName = "CurrenciesConfig";

// Changes only A to Z, whatever the locale, so bytes of multi-byte characters pass through
// untouched: "Gem_A" gives "gem_a".
std::string Lower(const std::string& text) {
  std::string lower = text;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// A missing key, a null or a value of another type gives empty text instead of an exception.
std::string Text(const nlohmann::json& j, const char* key) {
  auto at = j.find(key);
  return at != j.end() && at->is_string() ? at->get<std::string>() : std::string();
}

}  // namespace

std::string CurrencyData::GetIconURL(std::int32_t count, bool useThumbnail) const {
  std::int64_t best = std::numeric_limits<std::int32_t>::max();
  std::string url;
  for (const SpritePerCount& icon : IconsPerCount) {
    // Widened to 64 bits before subtracting, since the difference of two 32-bit counts may not fit
    // in 32 bits.
    const std::int64_t distance = std::llabs(static_cast<std::int64_t>(icon.Count) - count);
    // Skipping equal distances keeps the first of a tie. With pictures for 1, 10 and 100 and a
    // count of 50, the distances are 49, 40 and 50, so the one for 10 wins.
    if (distance >= best) continue;
    best = distance;
    url = useThumbnail && !icon.ThumbnailURL.empty() ? icon.ThumbnailURL : icon.AssetURL;
  }
  return url;
}

void CurrenciesConfig::OnEnable() {
  // Cleared first so that ids no longer configured don't survive a second run.
  _currencies.clear();
  // A repeated id takes the later value but keeps the earlier place in the enumeration order.
  for (const CurrencyData* data : {&_freeCurrencyData, &_premiumCurrencyData, &_gemSummaryData})
    _currencies.Set(Lower(data->Identifier), *data);
  for (const CurrencyData& gem : _gemCurrencyData) _currencies.Set(Lower(gem.Identifier), gem);
  _gemBoxes.clear();
  for (const GemBoxData& box : _gemBoxData) _gemBoxes.Set(Lower(box.Identifier), box);
}

std::string CurrenciesConfig::GetCurrencyTitle(const std::string& currencyId, bool getPlural) const {
  // Currencies are tried first, so an id that is also a gem box's gets the currency's title.
  if (const CurrencyData* currency = _currencies.Get(Lower(currencyId)))
    return (getPlural ? currency->TitlePlural : currency->TitleSingular).ToString();
  if (const GemBoxData* box = _gemBoxes.Get(Lower(currencyId))) return box->TitleSingular.ToString();
  return {};
}

std::string CurrenciesConfig::GetCurrencyRichTextRepresentation(const std::string& currencyId) const {
  if (const CurrencyData* currency = _currencies.Get(Lower(currencyId))) return currency->RichTextRepresentation;
  if (const GemBoxData* box = _gemBoxes.Get(Lower(currencyId))) return box->RichTextRepresentation;
  return {};
}

std::string CurrenciesConfig::GetGemBoxDescription(const std::string& gemboxId) const {
  const GemBoxData* box = _gemBoxes.Get(Lower(gemboxId));
  return box ? box->Description.ToString() : std::string();
}

std::optional<std::string> CurrenciesConfig::GetCurrencyIconURL(const std::string& currencyId, std::int32_t count,
                                                                bool useThumbnail) const {
  const CurrencyData* currency = _currencies.Get(Lower(currencyId));
  // No value means an unknown id; a known currency without pictures gives an empty string instead.
  if (!currency) return std::nullopt;
  return currency->GetIconURL(count, useThumbnail);
}

// The gem summary's entry is tested neither here nor in IsGemCurrency, although the lookups hold
// it.
bool CurrenciesConfig::IsCoinCurrency(const std::string& currencyId) const {
  return currencyId == _freeCurrencyData.Identifier || currencyId == _premiumCurrencyData.Identifier;
}

bool CurrenciesConfig::IsGemCurrency(const std::string& currencyId) const {
  for (const CurrencyData& gem : _gemCurrencyData)
    if (gem.Identifier == currencyId) return true;
  return false;
}

bool CurrenciesConfig::IsGemBox(const std::string& currencyId) const {
  for (const GemBoxData& box : _gemBoxData)
    if (box.Identifier == currencyId) return true;
  return false;
}

std::optional<CurrenciesConfig> CurrenciesConfig::Load(std::string* error) {
  std::optional<CurrenciesConfig> config = Platform::Resources::Load<CurrenciesConfig>(kAssetName, error);
  // Parsing leaves both maps empty, so without this step every title and icon lookup would miss.
  if (config) config->OnEnable();
  return config;
}

void from_json(const nlohmann::json& j, SpritePerCount& v) {
  // A fraction or text is ignored and Count keeps its value, 0 in a fresh object.
  if (auto at = j.find("Count"); at != j.end() && at->is_number_integer()) v.Count = at->get<std::int32_t>();
  v.AssetURL = Text(j, "AssetURL");
  v.ThumbnailURL = Text(j, "ThumbnailURL");
}

void from_json(const nlohmann::json& j, CurrencyData& v) {
  v.Identifier = Text(j, "Identifier");
  // Converts each element through the SpritePerCount overload above, found because it shares the
  // type's namespace.
  if (auto at = j.find("IconsPerCount"); at != j.end() && at->is_array()) v.IconsPerCount = at->get<std::vector<SpritePerCount>>();
  v.RichTextRepresentation = Text(j, "RichTextRepresentation");
  v.TitleSingular = Platform::LocalizedString(Text(j, "TitleSingular"));
  v.TitlePlural = Platform::LocalizedString(Text(j, "TitlePlural"));
}

void from_json(const nlohmann::json& j, GemBoxData& v) {
  v.Identifier = Text(j, "Identifier");
  v.RichTextRepresentation = Text(j, "RichTextRepresentation");
  v.TitleSingular = Platform::LocalizedString(Text(j, "TitleSingular"));
  v.Description = Platform::LocalizedString(Text(j, "Description"));
}

void from_json(const nlohmann::json& j, CurrenciesConfig& v) {
  // The assignment converts through the CurrencyData overload. A key that is absent or of the
  // wrong kind leaves its field as it was, so a partial asset still loads.
  if (auto at = j.find("_freeCurrencyData"); at != j.end() && at->is_object()) v._freeCurrencyData = *at;
  if (auto at = j.find("_premiumCurrencyData"); at != j.end() && at->is_object()) v._premiumCurrencyData = *at;
  if (auto at = j.find("_gemSummaryData"); at != j.end() && at->is_object()) v._gemSummaryData = *at;
  if (auto at = j.find("_gemCurrencyData"); at != j.end() && at->is_array())
    v._gemCurrencyData = at->get<std::vector<CurrencyData>>();
  if (auto at = j.find("_gemBoxData"); at != j.end() && at->is_array()) v._gemBoxData = at->get<std::vector<GemBoxData>>();
}

}  // namespace Quillarc::Economy
