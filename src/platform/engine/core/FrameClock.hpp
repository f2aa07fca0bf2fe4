#pragma once
// The engine's clocks, advanced once per frame by Engine::Tick. Accumulators are doubles so
// that long runs at a fixed step stay exact enough for timers; the readers hand out floats
// as the original engine does. Real time is simulated: it advances by the unscaled frame
// time, so runs are deterministic.

#include <cstdint>

namespace Platform {

struct FrameClock {
  float deltaTime = 0.0f;          // scaled
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  double time = 0.0;               // scaled seconds since boot
  double unscaledTime = 0.0;
  double realtimeSinceStartup = 0.0;
  std::int64_t frameCount = 0;     // 1 during the first frame

  void Advance(float dt) {
    unscaledDeltaTime = dt;
    deltaTime = dt * timeScale;
    time += deltaTime;
    unscaledTime += dt;
    realtimeSinceStartup += dt;
    ++frameCount;
  }
};

}  // namespace Platform
