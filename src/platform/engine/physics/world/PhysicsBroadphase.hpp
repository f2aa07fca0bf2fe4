#pragma once
// The 3D broad phase: Bullet's dynamic bounding-volume tree over the bodies' world boxes,
// with traversal stacks kept between queries so a query allocates nothing once warmed up.

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/engine/math/Bounds.hpp"
#include "platform/engine/physics/world/PhysicsBody.hpp"
#include "platform/engine/physics/world/PhysicsTuning.hpp"

namespace Platform {

class PhysicsBroadphase {
 public:
  PhysicsBroadphase() {
    m_boxStack.resize(PhysicsTuning::kTraversalStack);
    m_rayStack.reserve(PhysicsTuning::kTraversalStack);
  }
  PhysicsBroadphase(const PhysicsBroadphase&) = delete;
  PhysicsBroadphase& operator=(const PhysicsBroadphase&) = delete;

  void Place(PhysicsBody& body) {
    btDbvtVolume volume = Volume(body.bounds);
    if (body.shape == BodyShape::None) {
      Remove(body);
    } else if (body.leaf) {
      // The tree's update takes the leaf out and puts it back from the root. Right after the
      // same leaf went in, with the same box, that lands it where it is now, node for node (its
      // removal undoes its insertion exactly), so the work is skipped: a ship re-placed after
      // it turns in place keeps the very tree a re-insert would give.
      if (body.leaf == m_lastPlaced && SameVolume(body.leaf->volume, volume)) return;
      m_tree.update(body.leaf, volume);
      m_lastPlaced = body.leaf;
    } else {
      body.leaf = m_tree.insert(volume, &body);
      m_lastPlaced = body.leaf;
    }
  }
  void Remove(PhysicsBody& body) {
    if (!body.leaf) return;
    m_tree.remove(body.leaf);
    body.leaf = nullptr;
    m_lastPlaced = nullptr;
  }

  // The box test QueryBox makes at every node, for a search that goes through a list of the
  // bodies instead: with every box in the tree finite, a body's leaf passes it exactly when the
  // tree's walk would reach that leaf (each node's box holds its children's).
  static btDbvtVolume QueryVolume(const Bounds& box) { return Volume(box); }
  // Bullet's box test (Intersect, built here without its SSE form: six comparisons, all of
  // which must hold, so a not-a-number never touches), made as two vector comparisons of the
  // three axes. The tree walks make one per node.
  static bool Touches(const btDbvtVolume& a, const btDbvtVolume& b) {
#if defined(__SSE2__)
    const __m128 below = _mm_cmple_ps(_mm_loadu_ps(&a.Mins()[0]), _mm_loadu_ps(&b.Maxs()[0]));
    const __m128 above = _mm_cmpge_ps(_mm_loadu_ps(&a.Maxs()[0]), _mm_loadu_ps(&b.Mins()[0]));
    return (_mm_movemask_ps(_mm_and_ps(below, above)) & 7) == 7;
#else
    return Intersect(a, b);
#endif
  }
  static bool LeafTouches(const PhysicsBody& body, const btDbvtVolume& volume) {
    // Bullet's own test here: in a list of far boxes its first comparison mostly settles it.
    return body.leaf && Intersect(body.leaf->volume, volume);
  }
  static bool LeafFinite(const PhysicsBody& body) {
    if (!body.leaf) return true;
    const btVector3 &lo = body.leaf->volume.Mins(), &hi = body.leaf->volume.Maxs();
    return std::isfinite(lo.x()) && std::isfinite(lo.y()) && std::isfinite(lo.z()) && std::isfinite(hi.x()) &&
           std::isfinite(hi.y()) && std::isfinite(hi.z());
  }

  // The tree, for tests that compare its shape.
  const btDbvt& tree() const noexcept { return m_tree; }

  // Calls visit(PhysicsBody&) for every body whose box touches `box`, in the order of
  // Bullet's own walk (btDbvt::collideTV): the same nodes and tests, last pushed first, on a
  // plain stack instead of Bullet's growable one and a virtual call per leaf. The walk never
  // holds more than one node per level and two at the deepest, so the tree's leaf count plus
  // two bounds it.
  template <typename Visit>
  void QueryBox(const Bounds& box, Visit&& visit) {
    const btDbvtNode* root = m_tree.m_root;
    if (!root) return;
    ATTRIBUTE_ALIGNED16(const btDbvtVolume) volume = Volume(box);
    const std::size_t bound = static_cast<std::size_t>(m_tree.m_leaves) + 2;
    if (m_boxStack.size() < bound) m_boxStack.resize(bound);
    const btDbvtNode** stack = m_boxStack.data();
    std::size_t depth = 0;
    stack[depth++] = root;
    do {
      const btDbvtNode* node = stack[--depth];
      if (!Touches(node->volume, volume)) continue;
      if (node->isinternal()) {
        stack[depth++] = node->childs[0];
        stack[depth++] = node->childs[1];
      } else {
        visit(*static_cast<PhysicsBody*>(node->data));
      }
    } while (depth > 0);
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
  // Bit for bit and finite: a box with a not-a-number in it always goes through the tree.
  static bool SameVolume(const btDbvtVolume& a, const btDbvtVolume& b) {
    for (int i = 0; i < 3; ++i)
      if (!std::isfinite(b.Mins()[i]) || !std::isfinite(b.Maxs()[i])) return false;
    return std::memcmp(&a.Mins()[0], &b.Mins()[0], 3 * sizeof(btScalar)) == 0 &&
           std::memcmp(&a.Maxs()[0], &b.Maxs()[0], 3 * sizeof(btScalar)) == 0;
  }

  btDbvt m_tree;
  // The leaf the tree changed for last (inserted or updated), or null after a removal.
  const btDbvtNode* m_lastPlaced = nullptr;
  std::vector<const btDbvtNode*> m_boxStack;
  btAlignedObjectArray<const btDbvtNode*> m_rayStack;
};

}  // namespace Platform
