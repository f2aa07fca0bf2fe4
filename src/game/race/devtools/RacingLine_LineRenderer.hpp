#pragma once
// Level-work tool: a closed racing line through points placed in the editor, lifted to one
// height. It is only meant to be seen in the editor, so it hides its renderer in play.

#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/rendering/Gizmos.hpp"
#include "platform/engine/rendering/LineRenderer.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class RacingLine_LineRenderer : public Platform::Behaviour, public Platform::IDrawGizmos {
 public:
  static constexpr float kWidthMultiplier = 28.0f;
  static constexpr float kGizmoRadius = 20.0f;

  std::vector<Platform::Vector3> points;
  // The renderer on the same object when unset.
  Platform::Ref<Platform::LineRenderer> lineRenderer;
  float _zValue = 16.0f;
  bool _active = true;

  void OnDrawGizmos() override;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace SKV
