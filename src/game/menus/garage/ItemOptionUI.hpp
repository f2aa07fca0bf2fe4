#pragma once
// A tile for views that show an item of any kind (the crate view's faces): its rarity's
// colours, a picture set from outside, and whether the player owns the item it names, asked
// of the unlocks at every look.

#include <cstdint>
#include <memory>

#include "game/core/player/CosmeticItems.hpp"
#include "game/ui/garage/GarageOptionUI.hpp"

namespace SKV::UI {

class ItemOptionUI final : public GarageOptionUI {
 public:
  // Which of the four values below the tile names: 0 ship, 1 trail, 2 character, 3 emote.
  static constexpr std::int32_t kShip = 0, kTrail = 1, kCharacter = 2, kEmote = 3;

  bool isactive = false;
  std::int32_t ItemType = kShip;
  ShipItem::SHIP shipType = ShipItem::SHIP::AERORIG;
  TrailItem::TRAIL trailType = TrailItem::TRAIL::RED;
  CharacterItem::CHARACTER characterType = CharacterItem::CHARACTER::PELLOW;
  EmoteItem::EMOTE emoteType = EmoteItem::EMOTE::None;

  // The tile's value is its rarity.
  int Id() const override { return static_cast<int>(rarity); }
  // A type outside the four is locked.
  bool IsUnlocked() const override;
  using GarageOptionUI::InitOption;
  void InitOption(Managers::ICosmeticManager::ItemRarity itemRarity, std::int32_t itemType);
  void SetBackgroundColours() override;
  // Nothing: the view decides how a locked item looks.
  void CheckLocked() override {}
  void SetRender(std::shared_ptr<Platform::Sprite> sprite);
};

}  // namespace SKV::UI
