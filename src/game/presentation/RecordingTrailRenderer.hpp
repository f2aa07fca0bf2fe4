#pragma once
// Stands in for a shown-or-hidden trail until the race presentation lands.

#include "game/presentation/ITrailRenderer.hpp"
#include "game/presentation/PresentationCallLog.hpp"
#include "platform/engine/Behaviour.hpp"

namespace SKV {

class RecordingTrailRenderer final : public Platform::Behaviour, public ITrailRenderer {
 public:
  bool visible() const override { return shown; }
  void SetVisible(bool visible) override {
    shown = visible;
    calls.Record("SetVisible", {visible ? 1.0f : 0.0f});
  }

  bool shown = false;
  PresentationCallLog calls;
};

}  // namespace SKV
