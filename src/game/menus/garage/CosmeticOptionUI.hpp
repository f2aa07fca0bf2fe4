#pragma once
// The pilot, ship and trail tiles of the garage: each stands for the catalogue item of its
// value, shows its picture (and, for pilots and ships, its name) and owns the item's colours.

#include <memory>

#include "game/core/player/CosmeticItems.hpp"
#include "game/ui/garage/GarageOptionUI.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform::UI {
class Text;
}

namespace SKV::UI {

// The shared part: the linked definition, its ownership and rarity colours.
class CosmeticOptionUI : public GarageOptionUI {
 public:
  Platform::Ref<Platform::UI::Text> displayName;

  bool Unlocked() const { return IsUnlocked(); }
  Managers::ICosmeticManager::ItemRarity Rarity() const {
    return m_linkedItem ? m_linkedItem->rarity : Managers::ICosmeticManager::ItemRarity::Common;
  }
  void InitOption() override;
  void SetBackgroundColours() override;

 protected:
  virtual std::shared_ptr<const UnlockItemBase> Definition() const = 0;
  virtual bool ShowsName() const { return true; }
  void Link();
};

class CharacterOptionUI final : public CosmeticOptionUI {
 public:
  CharacterItem::CHARACTER characterName = CharacterItem::CHARACTER::PELLOW;
  int Id() const override { return static_cast<int>(characterName); }

 protected:
  std::shared_ptr<const UnlockItemBase> Definition() const override;
};

class ShipOptionUI final : public CosmeticOptionUI {
 public:
  ShipItem::SHIP shipName = ShipItem::SHIP::AERORIG;
  bool isGold = false;
  bool isSilver = false;
  int Id() const override { return static_cast<int>(shipName); }
  void InitOption() override;

 protected:
  std::shared_ptr<const UnlockItemBase> Definition() const override;
};

class TrailOptionUI final : public CosmeticOptionUI {
 public:
  TrailItem::TRAIL trailName = TrailItem::TRAIL::RED;
  int Id() const override { return static_cast<int>(trailName); }

 protected:
  std::shared_ptr<const UnlockItemBase> Definition() const override;
  bool ShowsName() const override { return false; }
};

}  // namespace SKV::UI
