#pragma once
// Physics: the 3D physics queries and settings as game code calls them, on the current
// engine's PhysicsWorld (made on first use). Without a current engine the queries find
// nothing and the settings do nothing.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Ray.hpp"
#include "platform/engine/physics/RaycastHit.hpp"

namespace Platform {

class Collider;

class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int AllLayers = ~0;

  // The first hit along the ray within maxDistance, against colliders on the mask's layers;
  // triggers count only when asked (QueryTriggerInteraction). A ray that starts inside a
  // box, sphere or capsule does not hit it.
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo,
                      float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Raycast for each of several rays from one origin: direction i as far as maxDistances[i]
  // (the spans are as long as each other, at most 32 rays) into hits[i]. Bit i of the answer
  // says whether ray i hit; a ray that misses leaves its hit as it was.
  static std::uint32_t RaycastFan(Vector3 origin, std::span<const Vector3> directions,
                                  std::span<const float> maxDistances, std::span<RaycastHit> hits,
                                  int layerMask = DefaultRaycastLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Every collider the ray meets (its first hit on each), in no particular order, into the
  // caller's buffer: at most results.size() are written, nothing is allocated. Returns the
  // number written.
  static int RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> results,
                             float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results,
                             float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // RaycastNonAlloc for each of several rays, ray i from origins[i] along directions[i] as
  // far as maxDistances[i] (as many rays as the shortest of the four spans): its hits go to
  // its own equal part of `results` (results.size() / rays places from i times that),
  // their number to counts[i].
  static void RaycastNonAllocBatch(std::span<const Vector3> origins, std::span<const Vector3> directions,
                                   std::span<const float> maxDistances, std::span<RaycastHit> results,
                                   std::span<int> counts, int layerMask = DefaultRaycastLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The same into a new list.
  static std::vector<RaycastHit> RaycastAll(
      Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
      int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Colliders overlapping or touching the sphere, in no particular order. Pointers stay valid
  // until the end of the frame.
  static std::vector<Collider*> OverlapSphere(
      Vector3 position, float radius, int layerMask = AllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static int OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Collider*> results,
                                   int layerMask = AllLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Whether colliders on the two layers collide (character controllers and trigger pairs;
  // queries filter by mask instead). Symmetric; every pair collides at first.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // Whether queries with QueryTriggerInteraction::UseGlobal hit triggers; false at first.
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  // Picks up every collider's transform now, not only those that have moved before.
  static void SyncTransforms();
};

}  // namespace Platform
