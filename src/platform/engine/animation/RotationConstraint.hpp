#pragma once
// RotationConstraint: keeps its object's world rotation on that of its sources, blended by
// their weights and turned by a rest offset, in the frame's late update, after the frame's
// moves. A piece that must not turn with its parent (a label over a card that flips) takes a
// steady object as its source.

#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {

class Transform;

class RotationConstraint final : public Behaviour {
 public:
  struct Source {
    Ref<Transform> sourceTransform;
    float weight = 1.0f;
  };

  // The constraint's own strength: 0 leaves the rotation as it is, 1 takes the sources' fully.
  float weight = 1.0f;
  // Euler degrees applied after the sources' rotation.
  Vector3 rotationOffset{};

  bool constraintActive() const noexcept { return m_active; }
  // Applies at once, then every frame while active.
  void SetConstraintActive(bool active);
  // Its index among the sources.
  int AddSource(Source source);
  const std::vector<Source>& sources() const noexcept { return m_sources; }
  int sourceCount() const noexcept { return static_cast<int>(m_sources.size()); }

  // The rotation the sources give now; none without a live source of positive weight.
  bool SourcesRotation(Quaternion& rotation) const;

 protected:
  void LateUpdate() override;

 private:
  void Apply();

  std::vector<Source> m_sources;
  bool m_active = false;
};

}  // namespace Platform
