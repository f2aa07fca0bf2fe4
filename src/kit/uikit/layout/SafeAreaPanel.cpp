/*
 * Turns a pixel rectangle into anchor fractions of the screen. RefreshPanel does the fitting and
 * is reached from the shared safe-area event, from Start for the first fit, and from Update when
 * the landscape side changes.
 */
#include "kit/uikit/layout/SafeAreaPanel.hpp"

#include "kit/uikit/layout/SafeArea.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace Tessarine::UIKit {

using Platform::Screen;
using Platform::ScreenOrientation;

void SafeAreaPanel::Awake() {
  m_rectTransform = Platform::UI::RectTransform::Find(gameObject());
  m_safeAreaListener = SafeArea::OnSafeAreaChanged().Add([this](Platform::Rect area) { RefreshPanel(area); });
}

void SafeAreaPanel::OnDestroy() { SafeArea::OnSafeAreaChanged().Remove(m_safeAreaListener); }

void SafeAreaPanel::Start() { RefreshPanel(Screen::safeArea()); }

void SafeAreaPanel::Update() {
  const ScreenOrientation orientation = Screen::orientation();
  if (orientation != ScreenOrientation::LandscapeLeft && orientation != ScreenOrientation::LandscapeRight) return;
  // The stored value starts as AutoRotation, so the first landscape frame refreshes too.
  if (orientation != m_lastScreenOrientation) RefreshPanel(Screen::safeArea());
  m_lastScreenOrientation = orientation;
}

void SafeAreaPanel::RefreshPanel(Platform::Rect safeArea) {
  Platform::UI::RectTransform* rect = m_rectTransform.Get();
  if (!rect) return;
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  float left = safeArea.xMin(), right = safeArea.xMax();
  switch (Screen::orientation()) {
    case ScreenOrientation::LandscapeLeft:
      // On a 2000-pixel width, x = 100 gives left 50, an anchor of 0.025, while the right anchor
      // becomes 1.
      left = safeArea.x / 2.0f;
      right = width;
      break;
    case ScreenOrientation::LandscapeRight:
      left = 0.0f;
      // Half the right inset is given back: width 2000 and xMax 1900 give 1950.
      right = safeArea.xMax() + (width - safeArea.xMax()) / 2.0f;
      break;
    default:
      break;
  }
  Platform::Vector2 anchorMin{left / width, safeArea.yMin() / height};
  Platform::Vector2 anchorMax{right / width, safeArea.yMax() / height};
  // Applied last, so these flags override the landscape insets as well.
  if (m_ignoreHorizontalSafeArea) anchorMin.x = 0.0f, anchorMax.x = 1.0f;
  if (m_ignoreVerticalSafeArea) anchorMin.y = 0.0f, anchorMax.y = 1.0f;
  rect->SetAnchorMin(anchorMin);
  rect->SetAnchorMax(anchorMax);
  m_onPanelRefreshed.Invoke();
}

}  // namespace Tessarine::UIKit
