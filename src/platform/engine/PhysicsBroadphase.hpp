#pragma once
// The 3D broad phase: Bullet's dynamic bounding-volume tree over the bodies' world boxes,
// with traversal stacks kept between queries so a query allocates nothing once warmed up.

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <cmath>
#include <limits>

#include "platform/engine/Bounds.hpp"
#include "platform/engine/PhysicsBody.hpp"
#include "platform/engine/PhysicsTuning.hpp"

namespace Platform {

class PhysicsBroadphase {
 public:
  PhysicsBroadphase() {
    m_boxStack.reserve(PhysicsTuning::kTraversalStack);
    m_rayStack.reserve(PhysicsTuning::kTraversalStack);
  }
  PhysicsBroadphase(const PhysicsBroadphase&) = delete;
  PhysicsBroadphase& operator=(const PhysicsBroadphase&) = delete;

  void Place(PhysicsBody& body) {
    btDbvtVolume volume = Volume(body.bounds);
    if (body.shape == BodyShape::None) {
      Remove(body);
    } else if (body.leaf) {
      m_tree.update(body.leaf, volume);
    } else {
      body.leaf = m_tree.insert(volume, &body);
    }
  }
  void Remove(PhysicsBody& body) {
    if (!body.leaf) return;
    m_tree.remove(body.leaf);
    body.leaf = nullptr;
  }

  // Calls visit(PhysicsBody&) for every body whose box touches `box`.
  template <typename Visit>
  void QueryBox(const Bounds& box, Visit&& visit) {
    struct Policy final : btDbvt::ICollide {
      explicit Policy(Visit& v) : visit(v) {}
      void Process(const btDbvtNode* leaf) override { visit(*static_cast<PhysicsBody*>(leaf->data)); }
      Visit& visit;
    } policy(visit);
    m_tree.collideTVNoStackAlloc(m_tree.m_root, Volume(box), m_boxStack, policy);
  }

  // Calls visit(PhysicsBody&) for every body whose box the ray (unit direction) crosses
  // within maxDistance.
  template <typename Visit>
  void QueryRay(Vector3 origin, Vector3 direction, float maxDistance, Visit&& visit) {
    struct Policy final : btDbvt::ICollide {
      explicit Policy(Visit& v) : visit(v) {}
      void Process(const btDbvtNode* leaf) override { visit(*static_cast<PhysicsBody*>(leaf->data)); }
      Visit& visit;
    } policy(visit);
    const btVector3 from = ToBt(origin), to = ToBt(origin + direction * maxDistance);
    btVector3 inverse;
    for (int i = 0; i < 3; ++i)
      inverse[i] = direction[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / direction[i];
    unsigned int signs[3] = {inverse[0] < 0.0f, inverse[1] < 0.0f, inverse[2] < 0.0f};
    const btVector3 zero(0, 0, 0);
    m_tree.rayTestInternal(m_tree.m_root, from, to, inverse, signs, maxDistance, zero, zero, m_rayStack,
                           policy);
  }

 private:
  static btDbvtVolume Volume(const Bounds& box) {
    return btDbvtVolume::FromMM(ToBt(box.min()), ToBt(box.max()));
  }

  btDbvt m_tree;
  btAlignedObjectArray<const btDbvtNode*> m_boxStack;
  btAlignedObjectArray<const btDbvtNode*> m_rayStack;
};

}  // namespace Platform
