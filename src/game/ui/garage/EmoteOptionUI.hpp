#pragma once
// One emote tile of the garage's emote list.

#include <memory>

#include "game/core/managers/IEmoteManager.hpp"
#include "game/ui/garage/GarageOptionUI.hpp"
#include "platform/engine/rendering/Sprite.hpp"

namespace SKV::UI {

class UIElementButton;

class EmoteOptionUI final : public GarageOptionUI {
 public:
  EmoteItem::EMOTE emote = EmoteItem::EMOTE::None;
  Platform::Ref<UIElementButton> button;
  Platform::Ref<Platform::UI::Image> image;

  bool Unlocked() const { return IsUnlocked(); }
  int Id() const override { return static_cast<int>(emote); }
  void SetRender(std::shared_ptr<Platform::Sprite> sprite);
  // The tile shows its emote's picture; its item is the emote's definition.
  void InitOption() override;
  // Owned: the rarity's colours (background primary, vignette accent); else the locked ones.
  void SetBackgroundColours() override;


 private:
  // Links the emote's definition, whose flag says whether the player owns it.
  void Link();
};

}  // namespace SKV::UI
