#pragma once
// Level-work tool: records where its racer flies, a point every _recordRate seconds while
// the racer is on the race path and recording is on.

#include <memory>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/rendering/Gizmos.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class IRacer;

class RacingLine_Recorder : public Platform::Behaviour, public Platform::IDrawGizmos {
 public:
  static constexpr float kGizmoRadius = 20.0f;

  std::shared_ptr<Platform::Material> lineMaterial;
  bool recordPoints = false;
  std::vector<Platform::Vector3> recordedPoints;
  float _maxDistance = 600.0f;
  float _recordRate = 0.25f;
  float _recordTimer = 0.0f;
  Platform::Ref<IRacer> _networkedShip;

  void OnDrawGizmos() override;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace SKV
