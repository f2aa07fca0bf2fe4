#pragma once
// Stands in for a ship's visual until the race presentation lands: records every flame
// update.

#include "game/presentation/IShipVisuals.hpp"
#include "game/presentation/PresentationCallLog.hpp"
#include "platform/engine/Behaviour.hpp"

namespace SKV {

class RecordingShipVisuals final : public Platform::Behaviour, public IShipVisuals {
 public:
  // Numbers: booster, wall boost disabled, best line, intensity, boost was active, time
  // since boost, firing, boost-zone boosting, near side.
  void UpdateVFX(int boosterIndex, bool wallBoostDisabled, int bestLineIndex, float intensity,
                 bool boostWasActive, float timeSinceBoost, bool firing, bool boostZoneBoosting,
                 bool nearSide) override {
    calls.Record("UpdateVFX",
                 {static_cast<float>(boosterIndex), wallBoostDisabled ? 1.0f : 0.0f,
                  static_cast<float>(bestLineIndex), intensity, boostWasActive ? 1.0f : 0.0f, timeSinceBoost,
                  firing ? 1.0f : 0.0f, boostZoneBoosting ? 1.0f : 0.0f, nearSide ? 1.0f : 0.0f});
  }

  void UpdateNetworkedVFX(int boosterIndex, float scaleFactor, bool isBestBooster) override {
    calls.Record("UpdateNetworkedVFX", {static_cast<float>(boosterIndex), scaleFactor, isBestBooster ? 1.0f : 0.0f});
  }

  PresentationCallLog calls;
};

}  // namespace SKV
