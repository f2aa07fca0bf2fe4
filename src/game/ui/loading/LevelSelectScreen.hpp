#pragma once
// The developer-style track picker of the level-select menu state: one button per
// singleplayer level, grouped by approval, each starting an offline race on its level.

#include <string>

#include "game/core/states/StateConfig.hpp"
#include "game/ui/framework/UIElement.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace SKV {
struct LevelConfig;
}

namespace SKV::Managers {
class ILevelManager;
class StateManager;
}  // namespace SKV::Managers

namespace SKV::UI {

class LevelSelectScreen : public UIElement {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::Button> _backButton;
  Platform::Ref<Platform::UI::RectTransform> _approvedContainer;
  Platform::Ref<Platform::UI::RectTransform> _inReviewContainer;
  Platform::Ref<Platform::UI::RectTransform> _wipContainer;

  // Called by the level-select state once the screen is loaded.
  void CreateLevelSelectButtons(const LevelSelectConfig& config);
  // The button made for a level, or null.
  Platform::UI::Button* CreateSingleplayerLevel(const LevelConfig& level, Platform::UI::RectTransform& parent);

 protected:
  void Start() override;

 private:
  void LookUpManagers();

  LevelSelectConfig _config;
  Managers::StateManager* _stateManager = nullptr;
  Managers::ILevelManager* _levelManager = nullptr;
};

}  // namespace SKV::UI
