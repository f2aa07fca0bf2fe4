#pragma once
// One racer of a replayed race: a stand-alone ship model that shows a recorded racer
// between two of its samples, with the model's own effects driven by what was recorded: the
// flames' sizes, the flame materials' boost and slipstream looks, the slipstream tube, the
// boost, charge, slow and cut-out particles and the boost trails.

#include <string>
#include <vector>

#include "game/recording/ships/RaceRecording.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform {
class GameObject;
}

namespace SKV {

class ChangeShipMaterial;
class ShipVisuals;
class SlipstreamScrollingTexture;

class RecordingShipReplay final : public Platform::Behaviour {
 public:
  struct ModelOptions {
    std::int32_t name = 0;  // ship model value
    Platform::Ref<Platform::GameObject> modelParent;
    Platform::Ref<ShipVisuals> modelVisuals;
    // Found under the visuals when the model is first set, unless given.
    std::vector<Platform::Ref<ChangeShipMaterial>> flameMaterials;
    Platform::Ref<SlipstreamScrollingTexture> slipstreamTexture;
  };

  // --- editor settings ---
  std::vector<ModelOptions> modelOptions;

  // The replayed racer, shown for inspection.
  int chosenModel = -1;  // index in modelOptions, -1 without one
  std::int32_t netID = 0;
  bool isRecordingPlayer = false;
  bool isBot = false;
  bool isBoss = false;
  bool hasStateAuthority = true;
  float ping = 0.0f;
  std::int32_t placement = 1;

  void UpdateVisuals(const ShipRecording& shipRecording);
  void SetModel(std::int32_t model);
  void ResetVisuals();
  void UpdateShip(const ShipPoint& a, const ShipPoint& b, float percent);
  void ResetTrails();

 private:
  ModelOptions* Chosen();
};

}  // namespace SKV
