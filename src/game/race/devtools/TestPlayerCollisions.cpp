/*
 * Each frame gathers the wall shapes near the object, tests the box against them, and takes the
 * step by moveDir only if none reports a hit. The list of shapes outlives the frame, and the
 * collision flag and projection are kept for the gizmos.
 */
#include "game/race/devtools/TestPlayerCollisions.hpp"

#include "platform/engine/physics/Physics.hpp"
#include "platform/engine/core/Transform.hpp"

namespace SKV {

using Platform::Vector3;

void TestPlayerCollisions::Update() {
  const Vector3 position = transform().position();
  // What the shapes' tests start from; the box-box routines overwrite it on a hit.
  Vector3 proj = position + moveDir;
  collided = false;

  const std::vector<Platform::Collider*> near =
      Platform::Physics::OverlapSphere(position, collisionOverlayRadius, wallsMask);
  // The old list is replaced only when the sphere finds something, so shapes found earlier are
  // still tested after the object has left them behind.
  if (!near.empty()) {
    lastCollidedFunctions.clear();
    for (Platform::Collider* collider : near)
      if (auto* shape = collider->GetComponent<ColliderDefault>()) lastCollidedFunctions.emplace_back(shape);
  }

  // Without a box no test runs, collided stays false and the object moves freely.
  if (ColSATBox* box = myCollider.Get()) {
    for (const auto& ref : lastCollidedFunctions) {
      ColliderDefault* shape = ref.Get();
      if (!shape) continue;
      collided = shape->Collide(*box, proj, Utilities::COLLISION_TYPE::COL_SATBOX);
      // The first hit ends the search, so proj is not passed on to a later shape and the list's
      // order decides which hit counts.
      if (collided) break;
    }
  }

  // The object stays where it is on a hit. collidedProj is not cleared afterwards, so the gizmo
  // line goes on showing the last hit.
  if (collided)
    collidedProj = proj;
  else
    transform().SetPosition(position + moveDir);
}

void TestPlayerCollisions::OnDrawGizmos() {
  const Vector3 position = transform().position();
  Platform::Gizmos::SetColor(collided ? Platform::Color(0.0f, 1.0f, 0.0f, 1.0f)
                                      : Platform::Color(1.0f, 0.0f, 0.0f, 1.0f));
  Platform::Gizmos::DrawWireSphere(position, 0.1f);
  Platform::Gizmos::DrawLine(position, position + collidedProj);
  Platform::Gizmos::DrawWireSphere(testOrb, 10.0f);
}

}  // namespace SKV
