/*
 * Keeps one screen configuration per engine and answers the readers from it. Each configuration
 * setter copies the stored configuration, edits the copy and passes it to Change, which stores it
 * and raises the event only if something differs. The sleep timeout takes another path: it lives
 * in the engine's settings and raises no event.
 */
#include "platform/engine/device/Screen.hpp"

#include <cmath>
#include <string>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/EngineLocal.hpp"

namespace Platform {

namespace {

struct ScreenState {
  ScreenConfiguration configuration;
  Event<const ScreenConfiguration&> changed;
};

// Found by index: cameras and the HUD ask the screen's size many times a frame.
EngineLocal<ScreenState> s_state;

ScreenState& State() { return s_state.Get(); }

// With no state found, the reference is to a static default configuration, so it stays valid after
// the call returns.
const ScreenConfiguration& Current() {
  static const ScreenConfiguration none;
  const ScreenState* state = s_state.Find();
  return state ? state->configuration : none;
}

void Change(const ScreenConfiguration& next) {
  ScreenState& state = State();
  if (state.configuration == next) return;
  // Stored before the listeners run, so one that reads Screen sees the new values. A change made
  // by a listener raises its own event inside this one.
  state.configuration = next;
  ScreenConfiguration copy = next;  // a listener may change the screen again
  state.changed.Invoke(copy);
}

}  // namespace

int Screen::sleepTimeout() {
  Engine* engine = Engine::Current();
  return engine ? engine->settings().sleepTimeout : SleepTimeout::SystemSetting;
}

void Screen::SetSleepTimeout(int timeout) { Engine::Require().settings().sleepTimeout = timeout; }

int Screen::width() { return Current().width; }
int Screen::height() { return Current().height; }
float Screen::dpi() { return Current().dpi; }
Rect Screen::safeArea() { return Current().safeArea; }
ScreenOrientation Screen::orientation() { return Current().orientation; }
ScreenConfiguration Screen::configuration() { return Current(); }

void Screen::SetResolution(int width, int height) {
  if (width < 1 || height < 1) {
    Console::LogError("Screen::SetResolution: " + std::to_string(width) + " x " + std::to_string(height) +
                      " is not a screen size");
    return;
  }
  ScreenConfiguration next = State().configuration;
  // Must be worked out before the size is overwritten, since it compares with the old size. Going
  // from 1920 x 1080 to 1280 x 720, a full safe area becomes 1280 x 720, while one starting at y =
  // 40 stays as it was.
  bool fullSafeArea =
      next.safeArea == Rect(0.0f, 0.0f, static_cast<float>(next.width), static_cast<float>(next.height));
  next.width = width;
  next.height = height;
  if (fullSafeArea) next.safeArea = Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
  Change(next);
}

void Screen::SetDpi(float dpi) {
  // The finite test also catches NaN, which the comparison alone would let through. Zero is
  // accepted.
  if (!std::isfinite(dpi) || dpi < 0.0f) {
    Console::LogError("Screen::SetDpi: " + std::to_string(dpi) + " is not a density");
    return;
  }
  ScreenConfiguration next = State().configuration;
  next.dpi = dpi;
  Change(next);
}

void Screen::SetSafeArea(Rect area) {
  ScreenConfiguration next = State().configuration;
  next.safeArea = area;
  Change(next);
}

void Screen::SetOrientation(ScreenOrientation orientation) {
  ScreenConfiguration next = State().configuration;
  next.orientation = orientation;
  Change(next);
}

Event<const ScreenConfiguration&>& Screen::configurationChanged() { return State().changed; }

}  // namespace Platform
