/*
 * Every path here ends in RefreshPanel, which turns a safe area in pixels into anchors as
 * fractions of the screen and then raises m_onPanelRefreshed. Awake has to find the rect transform
 * and the interface manager before its own refresh, because RefreshPanel gives up without a rect
 * or a tracker.
 */
#include "game/ui/layout/SafeAreaPanel.hpp"

#include "game/ui/framework/LandscapeOrientationTracker.hpp"
#include "game/ui/manager/UIManager.hpp"
#include "kit/uikit/layout/SafeArea.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace SKV {

using Platform::Screen;
using Platform::ScreenOrientation;

namespace {
bool IsLandscape(ScreenOrientation orientation) {
  return orientation == ScreenOrientation::LandscapeLeft || orientation == ScreenOrientation::LandscapeRight;
}
}  // namespace

void SafeAreaPanel::Awake() {
  m_rectTransform = Platform::UI::RectTransform::Find(gameObject());
  // The watchers' event is the whole process's: a change another simulated device announces
  // is that device's screen, not this one's.
  m_engine = Platform::Engine::Current();
  m_safeAreaListener = Tessarine::UIKit::SafeArea::OnSafeAreaChanged().Add([this](Platform::Rect area) {
    if (Platform::Engine::Current() == m_engine) RefreshPanel(area);
  });
  _uiManager = GameManager::Get<Managers::UIManager>();
  // A screen is shown in the frame it is made, before it starts: fitted now, it never shows a
  // frame under the notch.
  RefreshPanel(Screen::safeArea());
}

void SafeAreaPanel::OnDestroy() { Tessarine::UIKit::SafeArea::OnSafeAreaChanged().Remove(m_safeAreaListener); }

void SafeAreaPanel::Start() { RefreshPanel(Screen::safeArea()); }

void SafeAreaPanel::Update() {
  const ScreenOrientation orientation = Screen::orientation();
  // Returning before the orientation is stored means a turn from landscape left to portrait and
  // back is no change. The stored value starts as AutoRotation, so the first landscape frame
  // refreshes.
  if (!IsLandscape(orientation)) return;
  if (orientation != m_lastScreenOrientation) RefreshPanel(Screen::safeArea());
  m_lastScreenOrientation = orientation;
}

const UI::LandscapeOrientationTracker* SafeAreaPanel::Tracker() const {
  if (m_landscapeOrientationTracker) return m_landscapeOrientationTracker;
  const Managers::UIManager* ui = _uiManager.Get();
  return ui ? &ui->LandscapeOrientationTracker() : nullptr;
}

void SafeAreaPanel::RefreshPanel(Platform::Rect safeArea) {
  const UI::LandscapeOrientationTracker* tracker = Tracker();
  Platform::UI::RectTransform* rect = m_rectTransform.Get();
  if (!tracker || !rect) return;
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  float x = safeArea.x, w = safeArea.width;
  switch (tracker->LastLandscapeScreenOrientation()) {
    case ScreenOrientation::LandscapeRight: {
      // On a 2000 px wide screen with a safe area from 100 to 1900, right is 1900 and w becomes
      // 1950: the left inset goes and the right one shrinks from 100 to 50.
      const float right = safeArea.x + safeArea.width;
      x = 0.0f;
      w = right + (width - right) / 2.0f;
      break;
    }
    case ScreenOrientation::LandscapeLeft:
      // The mirror case: with the same numbers x is 50 and w is 1950, so the panel reaches the
      // right edge.
      x = safeArea.x / 2.0f;
      w = width - x;
      break;
    default:
      break;
  }
  Platform::Vector2 anchorMin{x / width, safeArea.y / height};
  Platform::Vector2 anchorMax{(x + w) / width, (safeArea.y + safeArea.height) / height};
  // Applied last, so an ignored axis spans the whole screen whatever the tracker's side gave.
  if (m_ignoreHorizontalSafeArea) anchorMin.x = 0.0f, anchorMax.x = 1.0f;
  if (m_ignoreVerticalSafeArea) anchorMin.y = 0.0f, anchorMax.y = 1.0f;
  rect->SetAnchorMin(anchorMin);
  rect->SetAnchorMax(anchorMax);
  m_onPanelRefreshed.Invoke();
}

}  // namespace SKV
