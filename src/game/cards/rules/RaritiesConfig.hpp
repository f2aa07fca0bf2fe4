#pragma once
// The rarity table: each rarity id's index (which orders cards and picks their looks), colour,
// title, font, gem, icon and rich-text style tag. Made in the editor; lookups ignore case and
// the first entry of an id wins.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/assets/AssetLoader.hpp"
#include "platform/engine/math/Color.hpp"

namespace CardCollection {

class RaritiesConfig {
 public:
  struct RarityData {
    std::string Identifier;
    std::int32_t Value = 0;
    std::string Icon;  // sprite names
    std::string Gem;
    std::string Title;
    Platform::Color Color{1.0f, 1.0f, 1.0f, 1.0f};
    std::string TextMeshProRepresentation;
    std::string Font;
    std::string RarityStyleTag;
  };

  RaritiesConfig() = default;
  explicit RaritiesConfig(std::vector<RarityData> raritiesData);
  // The game's table ("cards/RaritiesConfig"); empty, with the error logged, when it cannot be read.
  static const RaritiesConfig& Default();

  const std::vector<RarityData>& RaritiesData() const noexcept { return _raritiesData; }
  const std::map<std::string, RarityData>& Rarities() const noexcept { return _rarities; }

  std::int32_t GetRarityValue(const std::optional<std::string>& rarityId) const;
  std::string GetRarityHEXColor(const std::optional<std::string>& rarityId) const;
  std::string GetRaritySpriteTMPRepresentation(const std::optional<std::string>& rarityId) const;
  std::string GetRarityStyleTag(const std::optional<std::string>& rarityId) const;
  std::string GetRarityTitle(const std::optional<std::string>& rarityId) const;
  std::optional<RarityData> GetRarityData(const std::optional<std::string>& rarityId) const;
  std::optional<std::string> GetRarityIcon(const std::optional<std::string>& rarityId) const;
  std::optional<std::string> GetRarityGem(const std::optional<std::string>& rarityId) const;
  std::optional<std::string> GetRarityFont(const std::optional<std::string>& rarityId) const;
  // The colour of a rarity; opaque black for one the table does not know.
  Platform::Color GetRarityColor(const std::optional<std::string>& rarityId) const;

  std::vector<RarityData> _raritiesData;

 private:
  const RarityData* Find(const std::optional<std::string>& rarityId) const;
  void MissingRarity(const std::optional<std::string>& rarityId) const;

  std::map<std::string, RarityData> _rarities;  // keyed in lower case
};

AERORIG_ASSET(RaritiesConfig::RarityData, Identifier, Value, Icon, Gem, Title, Color, TextMeshProRepresentation, Font,
              RarityStyleTag);

}  // namespace CardCollection
