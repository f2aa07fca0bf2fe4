#pragma once
// The hub's main menu screen. It carries the toolbar, and on the hub's word puts the
// first-time-flow popup on the toolbar's services anchor; when it goes, the popup is unlinked,
// so it never holds on to a toolbar that is gone.

#include "game/core/managers/IMainMenuScreen.hpp"
#include "game/ui/framework/UIElement.hpp"
#include "game/ui/hub/Toolbar.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV::UI {

class MainMenuScreen : public UIElement, public Managers::IMainMenuScreen {
 public:
  void Load() override;
  void Free() override;

  void LinkFTFToToolbar(bool flag) override;
  void ShowFTFFromToolbar(bool flag) override;

  Toolbar* GetToolbar() const { return _toolbar.Get(); }

  Platform::Ref<Toolbar> _toolbar;
};

// Registers the "MainScreen" template.
void RegisterMainMenuTemplates();

}  // namespace SKV::UI
