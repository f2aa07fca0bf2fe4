#pragma once
// What the race asks of the cosmetics catalogue.

#include <memory>
#include <optional>
#include <string>

#include "game/core/player/CosmeticItems.hpp"
#include "game/core/managers/IRandomCosmeticHandler.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/math/Color.hpp"
#include "game/core/root/EManagers.hpp"

namespace Platform {
class Material;
}

namespace SKV::Managers {

class ICosmeticManager {
 public:
  static constexpr EManagers kManagerSlot = EManagers::CosmeticManager;
  AERORIG_NESTED_ENUM(ItemRarity, int, (Common, 0), (Rare, 1), (Legendary, 2));
  // The colours a rarity is shown in.
  struct RarityColour {
    ItemRarity rarity = ItemRarity::Common;
    Platform::Color colorPrimary;
    Platform::Color colorAccent;
  };

  virtual ~ICosmeticManager() = default;
  // The first configured colours of that rarity; none when the configuration has none.
  virtual std::optional<RarityColour> GetRarityColour(ItemRarity) const { return std::nullopt; }
  // The id of a uniformly chosen avatar of the configured social avatars.
  virtual std::string GetRandomAvatarId() = 0;
  // The catalogue's record of an item, or null when it has none.
  virtual std::shared_ptr<const ShipItem> GetItemDefinition(ShipItem::SHIP) const { return nullptr; }
  virtual std::shared_ptr<const TrailItem> GetItemDefinition(TrailItem::TRAIL) const { return nullptr; }
  virtual std::shared_ptr<const CharacterItem> GetItemDefinition(CharacterItem::CHARACTER) const { return nullptr; }
  // The random cosmetic handler; null without one.
  virtual IRandomCosmeticHandler* RandomCosmetics() { return nullptr; }
  // The locked look of items not yet owned: the black material and the trail colour; null
  // (and black) without a catalogue that sets them.
  virtual std::shared_ptr<Platform::Material> LockedMaterial() const { return nullptr; }
  virtual Platform::Color LockedTrailColour() const { return Platform::Color(0.0f, 0.0f, 0.0f, 1.0f); }
  // The services item id of the next item the forge unlocked and the garage has not revealed
  // yet (URL-encoded), looked at without taking it; none while the queue is empty.
  virtual std::optional<std::string> PeekForgeUnlock() const { return std::nullopt; }
};

}  // namespace SKV::Managers
