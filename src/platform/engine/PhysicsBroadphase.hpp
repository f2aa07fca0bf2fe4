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
    unsigned int signs[3];
    RaySetup(direction, inverse, signs);
    const btVector3 zero(0, 0, 0);
    m_tree.rayTestInternal(m_tree.m_root, from, to, inverse, signs, maxDistance, zero, zero, m_rayStack,
                           policy);
  }

  // The test QueryRay's tree makes of each body's box, for a search that reaches bodies
  // another way and must take the same ones.
  static bool RayReachesBox(Vector3 origin, Vector3 direction, float maxDistance, const Bounds& box) {
    btVector3 inverse;
    unsigned int signs[3];
    RaySetup(direction, inverse, signs);
    const btDbvtVolume volume = Volume(box);
    const btVector3 zero(0, 0, 0);
    const btVector3 bounds[2] = {volume.Mins() - zero, volume.Maxs() - zero};
    btScalar tmin = 1.0f;
    return btRayAabb2(ToBt(origin), inverse, signs, bounds, tmin, 0.0f, maxDistance);
  }

 private:
  static void RaySetup(Vector3 direction, btVector3& inverse, unsigned int (&signs)[3]) {
    for (int i = 0; i < 3; ++i)
      inverse[i] = direction[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / direction[i];
    for (int i = 0; i < 3; ++i) signs[i] = inverse[i] < 0.0f;
  }
  static btDbvtVolume Volume(const Bounds& box) {
    return btDbvtVolume::FromMM(ToBt(box.min()), ToBt(box.max()));
  }

  btDbvt m_tree;
  btAlignedObjectArray<const btDbvtNode*> m_boxStack;
  btAlignedObjectArray<const btDbvtNode*> m_rayStack;
};

}  // namespace Platform
