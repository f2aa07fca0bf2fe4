/*
 * Forwards static calls to the physics world of the current engine, passing the caller's arguments
 * and buffers straight on. Each call fetches the world anew through one helper and has its own
 * fallback when there is none: false, zero, an empty list or no action. The overloads taking a Ray
 * unpack it and go through the vector overloads, so that fallback is written once for both.
 */
#include "platform/engine/physics/Physics.hpp"

#include <algorithm>

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/physics/world/PhysicsWorld.hpp"

namespace Platform {

namespace {
// Nothing is cached here, so a change of the current engine takes effect with the next call. Null
// means there is no engine, and callers must test for it.
PhysicsWorld* World() {
  Engine* engine = Engine::Current();
  return engine ? &PhysicsWorld::Of(*engine) : nullptr;
}
}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  PhysicsWorld* world = World();
  // The null stands where the next overload passes the caller's hit record; this one reports only
  // whether something was hit.
  return world && world->Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorld* world = World();
  // Without a world the call stops at the first operand, so hitInfo keeps whatever the caller had
  // in it.
  return world && world->Raycast(origin, direction, &hitInfo, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return Raycast(ray.origin(), ray.direction(), hitInfo, maxDistance, layerMask, triggers);
}

std::uint32_t Physics::RaycastFan(Vector3 origin, std::span<const Vector3> directions,
                                  std::span<const float> maxDistances, std::span<RaycastHit> hits, int layerMask,
                                  QueryTriggerInteraction triggers) {
  PhysicsWorld* world = World();
  // Zero has no ray's bit set, so it reads as a miss for each ray, and the hits are left
  // untouched.
  return world ? world->RaycastFan(origin, directions, maxDistances, hits, layerMask, triggers) : 0u;
}

int Physics::RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> results,
                             float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorld* world = World();
  return world ? world->RaycastNonAlloc(origin, direction, results, maxDistance, layerMask, triggers) : 0;
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers) {
  return RaycastNonAlloc(ray.origin(), ray.direction(), results, maxDistance, layerMask, triggers);
}

void Physics::RaycastNonAllocBatch(std::span<const Vector3> origins, std::span<const Vector3> directions,
                                   std::span<const float> maxDistances, std::span<RaycastHit> results,
                                   std::span<int> counts, int layerMask, QueryTriggerInteraction triggers) {
  if (PhysicsWorld* world = World()) {
    world->RaycastNonAllocBatch(origins, directions, maxDistances, results, counts, layerMask, triggers);
    return;
  }
  // Without a world the counts must still be cleared, or a caller reusing its buffers would read
  // the numbers of an earlier batch as new hits. The shortest span sets how many: with 8 origins,
  // 8 directions, 6 distances and 8 counts, counts[0] to counts[5] become 0 and the last two stay
  // as they were. The results are not touched.
  const std::size_t rays = std::min({origins.size(), directions.size(), maxDistances.size(), counts.size()});
  for (std::size_t i = 0; i < rays; ++i) counts[i] = 0;
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  if (PhysicsWorld* world = World())
    world->RaycastAll(origin, direction, hits, maxDistance, layerMask, triggers);
  return hits;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  std::vector<Collider*> found;
  if (PhysicsWorld* world = World()) world->OverlapSphere(position, radius, found, layerMask, triggers);
  return found;
}

int Physics::OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Collider*> results,
                                   int layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorld* world = World();
  return world ? world->OverlapSphereNonAlloc(position, radius, results, layerMask, triggers) : 0;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (PhysicsWorld* world = World()) world->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  PhysicsWorld* world = World();
  // False without a world, the same answer as for two layers that do collide.
  return world && world->GetIgnoreLayerCollision(layer1, layer2);
}

bool Physics::queriesHitTriggers() {
  PhysicsWorld* world = World();
  return world && world->queriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
  // Without a world the value is dropped, not kept for an engine that becomes current later.
  if (PhysicsWorld* world = World()) world->SetQueriesHitTriggers(hit);
}

void Physics::SyncTransforms() {
  if (PhysicsWorld* world = World()) world->SyncTransforms();
}

}  // namespace Platform
