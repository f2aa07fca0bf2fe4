/*
 * Fits box colliders to a line given by a start and a direction whose length is the line's length.
 * The 3D box follows the object's own fields when automatic updating is on, while the 2D box
 * follows the arguments and is touched only when they change.
 */
#include "game/race/ColLine.hpp"

#include <cmath>

#include "platform/engine/Mathf.hpp"

namespace SKV {

void ColLine::UpdateBoxCollider() {
  if (!autoUpdateCollider) return;
  Platform::BoxCollider* box = boxCollider.Get();
  if (!box) return;
  box->SetCenter(center + Direction * 0.5f);
  // The floor of 0.2 keeps a horizontal or vertical line from giving a box with no thickness.
  box->SetSize(Platform::Vector3(Platform::Mathf::Max(2.0f * std::fabs(Direction.x), 0.2f),
                                 Platform::Mathf::Max(2.0f * std::fabs(Direction.y), 0.2f), 1.0f));
}

void ColLine::UpdateBoxCollider2D(Platform::Vector2 start, Platform::Vector2 direction) {
  Platform::BoxCollider2D* box = boxCollider2D.Get();
  // Without a box the remembered values stay as they are, so the line is still applied once a box
  // exists.
  if (!box || !HaveBoxCollider2DValuesChanged(start, direction)) return;
  const float length = direction.magnitude();
  // Guards the division for a line of almost no length.
  const float dx = length > 1e-5f ? direction.x / length : 0.0f;
  Platform::Transform& t = box->transform();
  Platform::Vector2 middle = start + direction * 0.5f;
  t.SetLocalPosition(Platform::Vector3(middle.x, middle.y, 0.0f));
  box->SetSize(Platform::Vector2(length, 1.0f));
  t.SetLocalEulerAngles(Platform::Vector3(0.0f, 0.0f, -std::acos(dx) * 57.29578f));
  boxCollider2DStart = start;
  boxCollider2DDirection = direction;
}

bool ColLine::HaveBoxCollider2DValuesChanged(Platform::Vector2 start, Platform::Vector2 direction) const {
  using Platform::Mathf;
  return !Mathf::Approximately(start.x, boxCollider2DStart.x) ||
         !Mathf::Approximately(start.y, boxCollider2DStart.y) ||
         !Mathf::Approximately(direction.x, boxCollider2DDirection.x) ||
         !Mathf::Approximately(direction.y, boxCollider2DDirection.y);
}

}  // namespace SKV
