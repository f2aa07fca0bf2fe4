/*
 * Gives static access to the current engine's FrameClock. Readers go through Clock and work
 * without an engine, while the two setters validate their value and then write to the clock of the
 * engine that Engine::Require returns.
 */
#include "platform/engine/core/Time.hpp"

#include <cmath>
#include <string>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"

namespace Platform {

namespace {
const FrameClock& Clock() {
  // Static, so the returned reference stays valid after the call.
  static const FrameClock kIdle{};
  const Engine* engine = Engine::Current();
  return engine ? engine->clock() : kIdle;
}
}  // namespace

float Time::deltaTime() { return Clock().deltaTime; }
float Time::unscaledDeltaTime() { return Clock().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(Clock().time); }
float Time::unscaledTime() { return static_cast<float>(Clock().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(Clock().realtimeSinceStartup); }
// Skips the cast to float: at 100,000 seconds a float moves only in steps of about 0.008.
double Time::realtimeSinceStartupAsDouble() { return Clock().realtimeSinceStartup; }
std::int64_t Time::frameCount() { return Clock().frameCount; }
float Time::timeScale() { return Clock().timeScale; }
float Time::fixedDeltaTime() { return Clock().fixedDeltaTime; }

void Time::SetTimeScale(float scale) {
  // The finite check is needed beside the comparison, because NaN < 0 is false and would pass.
  // Zero is accepted here, but not for the fixed step below.
  if (!std::isfinite(scale) || scale < 0.0f) {
    Console::LogError("time scale " + std::to_string(scale) + " refused: it must be 0 or more");
    return;
  }
  Engine::Require().clock().timeScale = scale;
}

void Time::SetFixedDeltaTime(float seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.0f) {
    Console::LogError("fixed delta time " + std::to_string(seconds) + " refused: it must be above 0");
    return;
  }
  Engine::Require().clock().fixedDeltaTime = seconds;
}

}  // namespace Platform
