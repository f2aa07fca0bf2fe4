/*
 * Blends the rotations of the weighted sources, adds the offset and turns the object towards the
 * result, at once on activation and then in each late update while active. Without a usable source
 * the object's rotation is left alone.
 */
#include "platform/engine/animation/RotationConstraint.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Mathf.hpp"

namespace Platform {

void RotationConstraint::SetConstraintActive(bool active) {
  m_active = active;
  if (m_active) Apply();
}

int RotationConstraint::AddSource(Source source) {
  m_sources.push_back(std::move(source));
  return static_cast<int>(m_sources.size()) - 1;
}

bool RotationConstraint::SourcesRotation(Quaternion& rotation) const {
  // Each further source pulls the blend toward it by its share of the weight so far.
  float total = 0.0f;
  for (const Source& source : m_sources) {
    const Transform* from = source.sourceTransform.Get();
    if (!from || source.weight <= 0.0f) continue;
    total += source.weight;
    // The first usable source replaces the incoming value, which has no weight of its own. Weights
    // 1, 1 and 2 then slerp by 1/2 and 2/4.
    rotation = total == source.weight ? from->rotation() : Quaternion::Slerp(rotation, from->rotation(), source.weight / total);
  }
  return total > 0.0f;
}

void RotationConstraint::LateUpdate() {
  if (m_active) Apply();
}

void RotationConstraint::Apply() {
  Quaternion target;
  if (!SourcesRotation(target)) return;
  target = target * Quaternion::Euler(rotationOffset);
  Transform& own = transform();
  own.SetRotation(weight >= 1.0f ? target : Quaternion::Slerp(own.rotation(), target, Mathf::Clamp01(weight)));
}

}  // namespace Platform
