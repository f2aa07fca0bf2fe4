#pragma once
// The panel over the reveal of an unlocked item: its name, its rarity and kind ("Legendary
// Ship") in the rarity's colour, continue, and equip for an item the player's inventory holds.
// Both buttons cover the screen and go on to the garage.

#include <memory>

#include "game/core/player/CosmeticItems.hpp"
#include "game/ui/flow/IUnlockReveal.hpp"
#include "game/ui/framework/UIElementAnimated.hpp"
#include "game/ui/framework/UIElementButton.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"

namespace SKV::UI {

class UnlockScreen : public UIElementAnimated, public IUnlockScreen {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::CanvasGroup> _canvasGroup;
  Platform::Ref<Platform::UI::RectTransform> _bottomRT, _topRT;
  Platform::Ref<::UI::Components::UIElementButton> _btnContinue, _btnEquip;
  Platform::Ref<Platform::UI::Text> _itemNameTxt, _itemRarityTxt;
  Platform::Ref<Platform::UI::Image> _itemRarityImg;

  void Load() override;
  void Sync() override;
  void Show(Completed completed = {}) override;
  void Hide(Completed completed = {}) override;
  void Free() override;
  void SetItemUnlocked(std::shared_ptr<const UnlockItemBase> item) override { _itemUnlocked = std::move(item); }

  void ContinuePressed();
  void EquipPressed();
  void EquipItem(const UnlockItemBase* item);

  // "Legendary Ship": the rarity's name and the item's kind ("Item" for none).
  static std::string RarityLine(const UnlockItemBase* item);
  const UnlockItemBase* ItemUnlocked() const { return _itemUnlocked.get(); }

 protected:
  void SetupSequences() override;

 private:
  std::shared_ptr<const UnlockItemBase> _itemUnlocked;
};

}  // namespace SKV::UI
