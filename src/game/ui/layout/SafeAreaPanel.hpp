#pragma once
// Fits an interface panel's anchors to the screen's safe area. In landscape it follows the
// side the device was last turned to (the interface manager's tracker), not the orientation of
// the moment: the notch's inset is halved and the far side's dropped, so the panel stays put
// while the device lies flat. It fits itself when made and when it starts, hears every change
// the Screens group's watcher announces from creation to destruction, and refreshes again when
// the device turns to a landscape side.

#include "game/core/root/ManagerRef.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/math/Rect.hpp"

namespace Platform {
class Engine;
}
namespace Platform::UI {
class RectTransform;
}
namespace SKV::Managers {
class UIManager;
}
namespace SKV::UI {
class LandscapeOrientationTracker;
}

namespace SKV {

class SafeAreaPanel : public Platform::Behaviour {
 public:
  // --- editor settings ---
  bool m_ignoreHorizontalSafeArea = false;  // span the screen's width
  bool m_ignoreVerticalSafeArea = false;    // span the screen's height
  Platform::Event<> m_onPanelRefreshed;

  // Replaces the interface manager's tracker (null goes back to it).
  void SetLandscapeOrientationTracker(const UI::LandscapeOrientationTracker* tracker) noexcept {
    m_landscapeOrientationTracker = tracker;
  }
  // The stand-in device turns its screen and its body together.
  static bool IsScreenAndDeviceMatchingOrientations(Platform::ScreenOrientation, Platform::ScreenOrientation) {
    return true;
  }
  // Without a tracker nothing changes.
  void RefreshPanel(Platform::Rect safeArea);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  const UI::LandscapeOrientationTracker* Tracker() const;

  Platform::Ref<Platform::UI::RectTransform> m_rectTransform;
  const UI::LandscapeOrientationTracker* m_landscapeOrientationTracker = nullptr;
  // The tracker lives in the interface manager, which can go before the panel does.
  ManagerRef<Managers::UIManager> _uiManager;
  Platform::ScreenOrientation m_lastScreenOrientation = Platform::ScreenOrientation::AutoRotation;
  Platform::EventHandle m_safeAreaListener;
  const Platform::Engine* m_engine = nullptr;
};

}  // namespace SKV
