/*
 * Reads and writes the sleep timeout in the engine's settings; reading without a current engine
 * gives SystemSetting.
 */
#include "platform/engine/Screen.hpp"

#include "platform/engine/Engine.hpp"

namespace Platform {

int Screen::sleepTimeout() {
  Engine* engine = Engine::Current();
  return engine ? engine->settings().sleepTimeout : SleepTimeout::SystemSetting;
}

void Screen::SetSleepTimeout(int timeout) { Engine::Require().settings().sleepTimeout = timeout; }

}  // namespace Platform
