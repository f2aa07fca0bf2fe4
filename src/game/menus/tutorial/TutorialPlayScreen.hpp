#pragma once
// The tutorial's race HUD: the race HUD with the goal panel, and a skip-tutorial group and
// turn buttons that start hidden.

#include "game/menus/tutorial/ObjectiveView.hpp"
#include "game/ui/hud/PlayScreen.hpp"

namespace SKV::States {

class TutorialPlayScreen : public UI::PlayScreen {
 public:
  static constexpr const char* kTemplateName = "TutorialPlayScreen";

  Platform::Ref<Platform::UI::CanvasGroup> _skipTutorialCanvasGroup;
  Platform::Ref<UI::ObjectiveView> _objectiveView;

  void Load() override;
  UI::ObjectiveView* ObjectiveView() const { return _objectiveView.Get(); }

  // Registers the screen's template under its name.
  static void Register();
};

}  // namespace SKV::States
