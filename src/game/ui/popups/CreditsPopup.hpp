#pragma once
// Scrolls the credits up a fixed step every frame while it is open and no finger rests on the
// screen; each opening starts again from the top.

#include "game/ui/popups/UIPopupBase.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace SKV {
class ScrollRectSimple;
}

namespace SKV::UI {

class CreditsPopup : public UIPopupBase {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::RectTransform> m_scrollContent;
  Platform::Ref<ScrollRectSimple> m_scrollRect;
  float m_scrollSpeed = 0.5f;
  Platform::Ref<Platform::UI::Button> m_btnClose;

  void Load() override;
  void Show(Completed completed = {}) override;

 protected:
  void Update() override;
};

}  // namespace SKV::UI
