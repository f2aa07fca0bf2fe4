/*
 * Listens to the screen's configuration changes only while enabled and passes them on, dropping
 * repeats within a frame.
 */
#include "kit/uikit/support/OrientationChangedEvent.hpp"

#include "platform/engine/device/Screen.hpp"
#include "platform/engine/core/Time.hpp"

void OrientationChangedEvent::OnEnable() {
  m_configurationListener = Platform::Screen::configurationChanged().Add(
      [this](const Platform::ScreenConfiguration&) { OnScreenConfigurationChanged(); });
}

void OrientationChangedEvent::OnDisable() {
  Platform::Screen::configurationChanged().Remove(m_configurationListener);
  m_configurationListener = {};
}

void OrientationChangedEvent::OnScreenConfigurationChanged() {
  const std::int64_t frame = Platform::Time::frameCount();
  if (frame == _frameWhenEventLastProcessed) return;
  // Stored before the event is raised, so a change caused by a listener in the same frame is not
  // passed on again.
  _frameWhenEventLastProcessed = frame;
  _onOrientationChanged.Invoke();
}
