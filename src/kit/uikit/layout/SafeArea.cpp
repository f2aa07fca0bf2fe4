/*
 * Caches the area in Awake so that Update, polling each frame, raises the shared event only when
 * the value differs; the starting area itself is not announced.
 */
#include "kit/uikit/layout/SafeArea.hpp"

#include "platform/engine/device/Screen.hpp"

namespace Tessarine::UIKit {

Platform::Event<Platform::Rect>& SafeArea::OnSafeAreaChanged() {
  static Platform::Event<Platform::Rect> event;
  return event;
}

void SafeArea::Awake() { m_safeArea = Platform::Screen::safeArea(); }

void SafeArea::Update() {
  const Platform::Rect current = Platform::Screen::safeArea();
  if (current == m_safeArea) return;
  m_safeArea = current;
  OnSafeAreaChanged().Invoke(current);
}

}  // namespace Tessarine::UIKit
