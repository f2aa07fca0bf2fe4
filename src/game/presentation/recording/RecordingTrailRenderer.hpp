/*
 * Keeps the last visibility and colour it was given and logs each setter call, including one that
 * repeats the current value. The state answers what holds now, the log how it came about.
 */
#pragma once
// Stands in for a shown-or-hidden trail until the race presentation lands.

#include "game/presentation/ITrailRenderer.hpp"
#include "game/presentation/recording/PresentationCallLog.hpp"
#include "platform/engine/core/Behaviour.hpp"

namespace SKV {

class RecordingTrailRenderer final : public Platform::Behaviour, public ITrailRenderer {
 public:
  bool visible() const override { return shown; }
  void SetVisible(bool visible) override {
    shown = visible;
    calls.Record("SetVisible", {visible ? 1.0f : 0.0f});
  }

  void SetColor(Platform::Color value) override {
    color = value;
    calls.Record("SetColor", {value.r, value.g, value.b, value.a});
  }

  // Starts hidden, with no log entry until the first SetVisible.
  bool shown = false;
  Platform::Color color = Platform::Color(1.0f, 1.0f, 1.0f, 1.0f);
  PresentationCallLog calls;
};

}  // namespace SKV
