#pragma once
// Stands in for a ship's visual until the race presentation lands: records every flame
// update and zone fade, and builds one trail per booster from the template it is given.

#include <vector>

#include "game/race/visuals/IShipTrail.hpp"
#include "game/race/visuals/IShipVisuals.hpp"
#include "game/presentation/recording/PresentationCallLog.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace SKV {

class RecordingShipVisuals final : public Platform::Behaviour, public IShipVisuals {
 public:
  static constexpr int kBoosters = 2;

  // Numbers: booster, wall boost disabled, best line, intensity, boost was active, time
  // since boost, firing, boost-zone boosting, the booster nearer a wall.
  void UpdateVFX(int boosterIndex, bool wallBoostDisabled, int bestLineIndex, float intensity,
                 bool boostWasActive, float timeSinceBoost, bool firing, bool boostZoneBoosting,
                 int closestThrust) override {
    calls.Record("UpdateVFX",
                 {static_cast<float>(boosterIndex), wallBoostDisabled ? 1.0f : 0.0f,
                  static_cast<float>(bestLineIndex), intensity, boostWasActive ? 1.0f : 0.0f, timeSinceBoost,
                  firing ? 1.0f : 0.0f, boostZoneBoosting ? 1.0f : 0.0f, static_cast<float>(closestThrust)});
  }

  // Object: the template.
  void InitTrails(const Platform::Template& trailTemplate) override {
    calls.Record("InitTrails", {}, {&trailTemplate});
    for (const auto& old : m_trailObjects)
      if (Platform::GameObject* object = old.Get()) Destroy(object);
    m_trailObjects.clear();
    shipFlameTrails.clear();
    for (int i = 0; i < kBoosters; ++i) {
      Platform::GameObject* made = Instantiate(trailTemplate, &transform());
      if (!made) continue;
      m_trailObjects.push_back(made);
      if (auto* trail = made->GetComponentInChildren<IShipTrail>(true)) shipFlameTrails.push_back(trail);
    }
    trailsInitialized = true;
  }

  // Numbers: in the zone.
  void UpdateCutoutZoneVFX(bool inZone) override { calls.Record("UpdateCutoutZoneVFX", {inZone ? 1.0f : 0.0f}); }
  void UpdateSlowZoneVFX(bool inZone) override { calls.Record("UpdateSlowZoneVFX", {inZone ? 1.0f : 0.0f}); }
  void UpdateChargeZoneVFX(bool inZone) override { calls.Record("UpdateChargeZoneVFX", {inZone ? 1.0f : 0.0f}); }

  void UpdateNetworkedVFX(int boosterIndex, float scaleFactor, bool isBestBooster) override {
    calls.Record("UpdateNetworkedVFX", {static_cast<float>(boosterIndex), scaleFactor, isBestBooster ? 1.0f : 0.0f});
  }

  PresentationCallLog calls;

 private:
  std::vector<Platform::Ref<Platform::GameObject>> m_trailObjects;
};

}  // namespace SKV
