#pragma once
// One trophy up close: its picture from the web, name, description, the day it was earned
// and, when it has some, extra information under a dividing line. It closes once per
// showing, from its close button or its background.

#include "kit/uikit/support/SetActiveUICallback.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "quillarc/root/SDKScreen.hpp"
#include "quillarc/root/widgets/WebImage.hpp"

namespace Quillarc {

class TrophyInspectScreen : public SDKScreen {
 public:
  void Begin(ScreenType prevScreenType, const Param& data) override;
  void HideTrophyScreen();

  // --- editor-set ---------------------------------------------------------------------------
  Platform::Ref<WebImage> _trophyWebImage;
  Platform::Ref<Platform::UI::Text> _trophyTitleLabel, _trophyAquiredLabel, _trophyDescriptionLabel, _trophyInfoLabel;
  Platform::Ref<Platform::GameObject> _dividingLine;
  Platform::Ref<::SetActiveUICallback> _activeUICallback;
  Platform::Ref<Platform::UI::RectTransform> _closeButtonRect;

 private:
  bool _hidingScreen = false;
};

}  // namespace Quillarc
