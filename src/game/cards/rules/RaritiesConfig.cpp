/*
 * Serves the looks and order of card rarities from a table loaded once from an asset. The
 * constructor indexes the entries by lower-case id, and the getters go through Find, each with its
 * own fallback for an unknown or absent id. Only the value and hex colour getters log such a miss;
 * the others fall back silently. Titles are stored as terms and translated when asked for.
 */
#include "game/cards/rules/RaritiesConfig.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/cards/CardText.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/localization/Localization.hpp"
#include "platform/engine/localization/LocalizedString.hpp"

namespace CardCollection {

namespace {

struct RaritiesConfigAsset {
  std::vector<RaritiesConfig::RarityData> _raritiesData;
};
AERORIG_ASSET(RaritiesConfigAsset, _raritiesData);

// The rarity titles are terms of the collection's own table, added to a device's languages
// the first time a title is read there.
constexpr std::string_view kTermsAsset = "localization/CardTerms";
// The object is const, yet Get hands out a writable flag, which records for each engine whether
// the terms were already requested.
const Platform::EngineLocal<bool> s_termsAdded;

std::string Translated(const std::string& term) {
  // Without a current engine there is no localization to ask, so the title is empty.
  if (term.empty() || !Platform::Engine::Current()) return {};
  if (bool& added = s_termsAdded.Get(); !added) {
    // Set before the load, so a failed load is logged once and not tried again at every title.
    added = true;
    if (!Platform::Localization::Current().LoadSource(kTermsAsset))
      Platform::Console::LogError("[Rarities Config] No rarity titles in " + std::string(kTermsAsset));
  }
  return Platform::LocalizedString(term).ToString();
}

}  // namespace

RaritiesConfig::RaritiesConfig(std::vector<RarityData> raritiesData) : _raritiesData(std::move(raritiesData)) {
  // Walks the member, since the parameter has been moved from by now.
  for (const RarityData& data : _raritiesData) {
    // try_emplace leaves an existing entry alone. With "Rare" followed by "RARE", both map to
    // "rare": the second is logged and left out of the lookup, though it stays in _raritiesData.
    auto [at, added] = _rarities.try_emplace(ToLowerInvariant(data.Identifier), data);
    if (!added) Platform::Console::LogError("[Rarities Config] Rarity Data for " + data.Identifier + " already exists");
  }
}

const RaritiesConfig& RaritiesConfig::Default() {
  // A function-local static runs its initializer once, even with several threads calling. A failed
  // load therefore leaves the table empty for the rest of the run.
  static const RaritiesConfig table = [] {
    std::string error;
    auto asset = Platform::Resources::Load<RaritiesConfigAsset>("cards/RaritiesConfig", &error);
    if (!asset) {
      Platform::Console::LogError("[Rarities Config] " + error);
      return RaritiesConfig();
    }
    return RaritiesConfig(asset->_raritiesData);
  }();
  return table;
}

// The pointer leads into _rarities and is valid only while this table lives and the entry stays.
const RaritiesConfig::RarityData* RaritiesConfig::Find(const std::optional<std::string>& rarityId) const {
  if (!rarityId) return nullptr;
  auto found = _rarities.find(ToLowerInvariant(*rarityId));
  return found == _rarities.end() ? nullptr : &found->second;
}

void RaritiesConfig::MissingRarity(const std::optional<std::string>& rarityId) const {
  Platform::Console::LogError("[Rarities Config] " + rarityId.value_or("") + " rarity doesn't exist");
}

std::int32_t RaritiesConfig::GetRarityValue(const std::optional<std::string>& rarityId) const {
  if (const RarityData* data = Find(rarityId)) return data->Value;
  MissingRarity(rarityId);
  // A caller that uses the value as an index must check for this -1 first.
  return -1;
}

std::string RaritiesConfig::GetRarityHEXColor(const std::optional<std::string>& rarityId) const {
  const RarityData* data = Find(rarityId);
  if (!data) {
    MissingRarity(rarityId);
    return "000000";
  }
  // Clamping keeps each channel within two hex digits. A value of 0.5 gives 127.5, which rounds to
  // 128 and prints as 80.
  auto channel = [](float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); };
  // Six digits and the terminating zero.
  char text[7];
  std::snprintf(text, sizeof text, "%02X%02X%02X", channel(data->Color.r), channel(data->Color.g), channel(data->Color.b));
  return text;
}

std::string RaritiesConfig::GetRaritySpriteTMPRepresentation(const std::optional<std::string>& rarityId) const {
  const RarityData* data = Find(rarityId);
  return data ? data->TextMeshProRepresentation : std::string();
}

std::string RaritiesConfig::GetRarityStyleTag(const std::optional<std::string>& rarityId) const {
  const RarityData* data = Find(rarityId);
  return data ? data->RarityStyleTag : std::string();
}

std::string RaritiesConfig::GetRarityTitle(const std::optional<std::string>& rarityId) const {
  const RarityData* data = Find(rarityId);
  return data ? Translated(data->Title) : std::string();
}

std::optional<RaritiesConfig::RarityData> RaritiesConfig::GetRarityData(const std::optional<std::string>& rarityId) const {
  const RarityData* data = Find(rarityId);
  // Returns a copy, so the caller may keep it longer than the table.
  return data ? std::optional<RarityData>(*data) : std::nullopt;
}

std::optional<std::string> RaritiesConfig::GetRarityIcon(const std::optional<std::string>& rarityId) const {
  const RarityData* data = Find(rarityId);
  // An empty name in the table counts as no icon, so callers see one kind of absence. The gem and
  // font getters follow the same rule.
  return data && !data->Icon.empty() ? std::optional<std::string>(data->Icon) : std::nullopt;
}

std::optional<std::string> RaritiesConfig::GetRarityGem(const std::optional<std::string>& rarityId) const {
  const RarityData* data = Find(rarityId);
  return data && !data->Gem.empty() ? std::optional<std::string>(data->Gem) : std::nullopt;
}

std::optional<std::string> RaritiesConfig::GetRarityFont(const std::optional<std::string>& rarityId) const {
  const RarityData* data = Find(rarityId);
  return data && !data->Font.empty() ? std::optional<std::string>(data->Font) : std::nullopt;
}

Platform::Color RaritiesConfig::GetRarityColor(const std::optional<std::string>& rarityId) const {
  const RarityData* data = Find(rarityId);
  return data ? data->Color : Platform::Color{0.0f, 0.0f, 0.0f, 1.0f};
}

}  // namespace CardCollection
