#pragma once
// One tile of a garage list: the item's picture, its background and vignette in the colours
// of its rarity, or in the locked colours while the player does not own it.

#include <memory>

#include "game/core/managers/ICosmeticManager.hpp"
#include "game/core/player/CosmeticItems.hpp"
#include "game/ui/framework/UIElement.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/rendering/Sprite.hpp"

namespace SKV::UI {

class GarageOptionUI : public UIElement {
 public:
  Platform::Ref<Platform::UI::Image> render;
  Platform::Ref<Platform::UI::Image> backgroundImage;
  Platform::Ref<Platform::UI::Image> backgroundVignette;
  Platform::Color m_lockedColorPrimary{0.2f, 0.2f, 0.2f, 1.0f};
  Platform::Color m_lockedColorAccent{0.1f, 0.1f, 0.1f, 1.0f};
  Managers::ICosmeticManager::ItemRarity rarity = Managers::ICosmeticManager::ItemRarity::Common;
  // The tick of the equipped tile and the border whose sprite shows the tile's state.
  Platform::Ref<Platform::UI::Image> tickImage;
  Platform::Ref<Platform::UI::Image> borderImage;
  std::shared_ptr<Platform::Sprite> defaultSprite, highlightedSprite, selectedSprite, lockedSprite;
  // What draws the picture of an item the player does not own.
  std::shared_ptr<Platform::Material> m_lockedMaterial;
  // The tile is the equipped one.
  bool isSelected = false;

  // Read from the item at every ask, so the tile follows the inventory while it lives.
  virtual bool IsUnlocked() const { return m_linkedItem && m_linkedItem->ItemIsUnlocked(); }
  // What sorting and the crate view ask, through the same slot.
  virtual bool _IsUnlocked() const { return IsUnlocked(); }
  // The item's value in its catalogue.
  virtual int Id() const = 0;
  // The tile's look from its item: the lock, then the colours.
  virtual void InitOption();
  virtual void SetBackgroundColours();
  // Owned: the picture's own material. Not owned: the locked material, and the tile moves
  // behind every owned tile that followed it among its siblings.
  virtual void CheckLocked();
  // To the place of the first locked sibling tile, or last when there is none.
  void MoveToLastUnlockedIndex();
  // The equipped tile: its tick, and the highlighted border.
  void SetSelected(bool selected);
  // The previewed tile: locked border for a locked tile; else the equipped look, the highlight
  // while interacting winning.
  void SetInteraction(bool interacting);
  const std::shared_ptr<const UnlockItemBase>& LinkedItem() const { return m_linkedItem; }

 protected:
  // Background and vignette in the two colours.
  void Paint(Platform::Color primary, Platform::Color accent);

  // The catalogue item the tile stands for; none until the tile is linked.
  std::shared_ptr<const UnlockItemBase> m_linkedItem;
};

}  // namespace SKV::UI
