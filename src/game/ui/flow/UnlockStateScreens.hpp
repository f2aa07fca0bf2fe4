#pragma once
// The reveal of an unlocked item: its screen is made hidden and the reveal's scene object is
// made and set up with the item; once the cover has cleared the reveal plays, and at its end
// the screen shows and the back key works again. Leaving the state takes both down and fades
// the rim glow out.

#include <memory>

#include "game/core/player/CosmeticItems.hpp"
#include "game/ui/flow/ScreenSlot.hpp"
#include "game/ui/flow/StateScreens.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV::UI {

class IUnlockAnimation;

class UnlockStateScreens : public StateScreens {
 public:
  static constexpr float RimFadeTime = 0.4f;

  void Enter(EnumValue previous) override;
  void Exit(EnumValue next) override;
  UIElement* Screen() const noexcept { return m_unlock.Get(); }
  Platform::GameObject* Scene() const noexcept { return m_scene.Get(); }

 private:
  void MakeScene(const std::shared_ptr<const UnlockItemBase>& item);
  IUnlockAnimation* Reveal() const;
  void Revealed(unsigned entry);

  ScreenSlot m_unlock;
  Platform::Ref<Platform::GameObject> m_scene;
  unsigned m_entries = 0;
};

}  // namespace SKV::UI
