/*
 * Compares the screen's safe area with the last one seen on every update and raises one shared
 * event when any edge or size differs.
 */
#include "quillarc/root/layout/SafeArea.hpp"

#include "platform/engine/device/Screen.hpp"

namespace Quillarc::UI {

Framework::LockFreeEvent<Platform::Rect>& SafeArea::OnSafeAreaChanged() {
  static Framework::LockFreeEvent<Platform::Rect> event;
  return event;
}

// Only records the starting area; no event is raised for it.
void SafeArea::Awake() { m_safeArea = Platform::Screen::safeArea(); }

void SafeArea::Update() {
  const Platform::Rect current = Platform::Screen::safeArea();
  if (current.x == m_safeArea.x && current.y == m_safeArea.y && current.width == m_safeArea.width &&
      current.height == m_safeArea.height)
    return;
  m_safeArea = current;
  OnSafeAreaChanged().InvokeEach([](std::exception_ptr) {}, current);
}

}  // namespace Quillarc::UI
