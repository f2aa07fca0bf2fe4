#pragma once
// One racer of a replayed race: a stand-alone ship model that shows a recorded racer
// between two of its samples.

#include <array>
#include <string>
#include <vector>

#include "game/recording/ships/RaceRecording.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform {
class GameObject;
}

namespace SKV {

class RecordingShipReplay final : public Platform::Behaviour {
 public:
  struct ModelOptions {
    std::int32_t name = 0;  // ship model value
    Platform::Ref<Platform::GameObject> modelParent;
    // The model's two flame objects, left then right.
    std::array<Platform::Ref<Platform::GameObject>, 2> flames;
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
  // What the model's effects show: boost, zones and slipstream of the earlier sample.
  bool boosting = false;
  bool inChargeZone = false;
  bool inSlowZone = false;
  bool inCutoutZone = false;
  bool inSlipstream = false;
  bool slipstreamReady = false;
  Platform::Vector3 slipstreamDirection;
  int trailsCleared = 0;

  void UpdateVisuals(const ShipRecording& shipRecording);
  void SetModel(std::int32_t model);
  void ResetVisuals();
  void UpdateShip(const ShipPoint& a, const ShipPoint& b, float percent);
  void ResetTrails();
};

}  // namespace SKV
