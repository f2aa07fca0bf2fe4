/*
 * Turns a safe area into edge events through Evaluate, fed once by Start with the current area and
 * afterwards by the shared SafeArea event. Start is needed because SafeArea announces changes
 * only.
 */
#include "kit/uikit/layout/SafeAreaActions.hpp"

#include "kit/uikit/layout/SafeArea.hpp"
#include "platform/engine/device/Screen.hpp"

namespace Tessarine::UIKit {

void SafeAreaActions::Start() { Evaluate(Platform::Screen::safeArea()); }

void SafeAreaActions::OnEnable() {
  m_safeAreaListener = SafeArea::OnSafeAreaChanged().Add([this](Platform::Rect area) { Evaluate(area); });
}

void SafeAreaActions::OnDisable() {
  SafeArea::OnSafeAreaChanged().Remove(m_safeAreaListener);
  m_safeAreaListener = {};
}

// On a 2000-pixel-wide screen, xMin 100 and xMax 2000 give 0.05 and 1.0: left active, right
// inactive.
void SafeAreaActions::Evaluate(Platform::Rect safeArea) {
  const float width = static_cast<float>(Platform::Screen::width());
  const float height = static_cast<float>(Platform::Screen::height());
  (safeArea.xMin() / width > 0.0f ? m_onLeftMarginActive : m_onLeftMarginInactive).Invoke();
  (safeArea.xMax() / width < 1.0f ? m_onRightMarginActive : m_onRightMarginInactive).Invoke();
  (safeArea.yMin() / height > 0.0f ? m_onBottomMarginActive : m_onBottomMarginInactive).Invoke();
  (safeArea.yMax() / height < 1.0f ? m_onTopMarginActive : m_onTopMarginInactive).Invoke();
}

}  // namespace Tessarine::UIKit
