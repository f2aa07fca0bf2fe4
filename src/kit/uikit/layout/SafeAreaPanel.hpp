#pragma once
// SafeAreaPanel: fits its panel's anchors to the safe area. In landscape the inset on the
// notch's side is halved and the other side's dropped, so content sits centred between the
// notch and the far edge instead of leaving two wide bars. It follows every announced change
// from creation to destruction (inactive too) and refreshes again when the device turns into
// landscape left or right.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/math/Rect.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/device/Screen.hpp"

namespace Platform::UI {
class RectTransform;
}

namespace Tessarine::UIKit {

class SafeAreaPanel : public Platform::Behaviour {
 public:
  bool m_ignoreHorizontalSafeArea = false;  // span the screen's width
  bool m_ignoreVerticalSafeArea = false;    // span the screen's height
  Platform::Event<> m_onPanelRefreshed;

  void RefreshPanel(Platform::Rect safeArea);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Platform::Ref<Platform::UI::RectTransform> m_rectTransform;
  Platform::ScreenOrientation m_lastScreenOrientation = Platform::ScreenOrientation::AutoRotation;
  Platform::EventHandle m_safeAreaListener;
};

}  // namespace Tessarine::UIKit
