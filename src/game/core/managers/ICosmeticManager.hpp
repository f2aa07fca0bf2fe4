#pragma once
// What the race asks of the cosmetics catalogue.

#include <memory>
#include <optional>
#include <string>

#include "game/core/player/CosmeticItems.hpp"
#include "game/core/managers/IRandomCosmeticHandler.hpp"
#include "platform/engine/assets/AssetLoader.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/math/Color.hpp"
#include "game/core/root/EManagers.hpp"

namespace Platform {
class Material;
}

namespace SKV::Managers {

class ICosmeticManager {
 public:
  static constexpr EManagers kManagerSlot = EManagers::CosmeticManager;
  using ItemRarity = UnlockItemBase::ItemRarity;
  using UnlockRequirement = UnlockItemBase::UnlockRequirement;
  // The colours a rarity is shown in.
  struct RarityColour {
    ItemRarity rarity = ItemRarity::Common;
    Platform::Color colorPrimary;
    Platform::Color colorAccent;
    // The text material of item names of that rarity, by name.
    std::string textMaterial;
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
  virtual std::shared_ptr<const EmoteItem> GetItemDefinition(EmoteItem::EMOTE) const { return nullptr; }
  // The item whose services inventory id is that id, or null.
  virtual std::shared_ptr<const UnlockItemBase> GetItemWithTessarineID(const std::string&) const { return nullptr; }
  // The random cosmetic handler; null without one.
  virtual IRandomCosmeticHandler* RandomCosmetics() { return nullptr; }
  // The locked look of items not yet owned: the black material and the trail colour; null
  // (and black) without a catalogue that sets them.
  virtual std::shared_ptr<Platform::Material> LockedMaterial() const { return nullptr; }
  virtual Platform::Color LockedTrailColour() const { return Platform::Color(0.0f, 0.0f, 0.0f, 1.0f); }
  // The services item id of the next item the forge unlocked and the garage has not revealed
  // yet, looked at without taking it; none while the queue is empty. Ids are queued decoded
  // (the link's handler decodes them once), so readers use them as they are.
  virtual std::optional<std::string> PeekForgeUnlock() const { return std::nullopt; }
  // The same id, taken off the queue.
  virtual std::optional<std::string> TakeForgeUnlock() { return std::nullopt; }
  // Whether the unlock state of the catalogue follows the player's inventory yet.
  virtual bool HasRetrievedInventory() const { return false; }
  // Raised after the unlock flags were refreshed from the inventory; null without a handler.
  virtual Platform::Event<>* UnlocksUpdated() { return nullptr; }
};

AERORIG_ASSET(ICosmeticManager::RarityColour, rarity, colorPrimary, colorAccent, textMaterial);

}  // namespace SKV::Managers
