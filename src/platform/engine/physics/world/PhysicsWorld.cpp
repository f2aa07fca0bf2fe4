/*
 * Tracks a body for each registered collider, answers ray and overlap queries, runs the trigger
 * step and moves controllers. Changes mostly just set a dirty flag or join a list, and
 * PrepareQuery works these off before a query or a move reads the world. Ray queries then search
 * two sets that must not overlap: the walls held by the grid, and through the broadphase the
 * bodies not marked inGrid. Step compares the poses of all bodies in the BeforeUpdate phase; a
 * body found moved is watched by later queries and kept out of the grid.
 */
#include "platform/engine/physics/world/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/physics/Collider.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/physics/world/PhysicsBody.hpp"
#include "platform/engine/physics/world/PhysicsBroadphase.hpp"
#include "platform/engine/physics/world/PhysicsControllerMotion.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/physics/world/PhysicsNarrowPhase.hpp"
#include "platform/engine/physics/world/PhysicsTriggers.hpp"
#include "platform/engine/physics/world/PhysicsWallGrid.hpp"

namespace Platform {

namespace {

// Rays longer than this are cut to it: the tree's box tests need a finite end.
constexpr float kLongestRay = 1e7f;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The ray's unit direction and usable length, or false when the query can find nothing.
bool PrepareRay(Vector3 origin, Vector3& direction, float& maxDistance) {
  // An infinite maxDistance passes and is cut to kLongestRay below. A distance of zero is allowed
  // and still searches.
  if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance < 0.0f) return false;
  const float length = direction.magnitude();
  if (!(length > 1e-12f)) return false;
  direction = direction / length;
  maxDistance = std::min(maxDistance, kLongestRay);
  return true;
}

// The walk starts at the collider's own object, so an active controller finds itself and counts as
// attached to itself. Disabled controllers are passed over, and the nearest enabled one up the
// parents wins.
CharacterController* ControllerAbove(const Collider& collider) {
  for (const Transform* t = &collider.transform(); t; t = t->parent()) {
    const GameObject& object = t->gameObject();
    for (std::size_t i = 0; i < object.componentCount(); ++i)
      if (auto* controller = dynamic_cast<CharacterController*>(&object.GetComponentAt(i)))
        if (controller->isActiveAndEnabled()) return controller;
  }
  return nullptr;
}

bool ValidLayer(int layer) { return layer >= 0 && layer <= 31; }

// `attached` is only current after EnsureMovers, so a true answer elsewhere merely marks the grid
// dirty, and RebuildGrid makes the real choice.
bool QualifiesForGrid(const PhysicsBody& body) {
  return body.shape == BodyShape::Mesh && body.wallUsable && !body.moving && !body.attached && !body.controller;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : m_engine(engine),
      m_broadphase(std::make_unique<PhysicsBroadphase>()),
      m_motion(std::make_unique<ControllerMotion>(*this)),
      m_triggers(std::make_unique<TriggerTracker>(*this)),
      m_grid(std::make_unique<PhysicsWallGrid>()) {
  m_layerCollisions.fill(~0u);
  m_hook = engine.AddFrameHook(FramePhase::BeforeUpdate, [this] { Step(); });
}

PhysicsWorld::~PhysicsWorld() {
  if (s_lastWorld == this) s_lastEngine = nullptr, s_lastWorld = nullptr;
  m_engine.RemoveFrameHook(m_hook);
  // Colliders still registered (none, once the scenes are torn down) forget this world.
  for (PhysicsBody* body : m_bodies) {
    body->collider->m_world = nullptr;
    body->collider->m_body.reset();
  }
}

PhysicsWorld& PhysicsWorld::Find(Engine& engine) {
  PhysicsWorld* world = engine.GetService<PhysicsWorld>();
  if (!world) world = &engine.AddService<PhysicsWorld>(engine);
  // The remembered pair is cleared by the destructor when it names the world being destroyed, so
  // it does not outlive that world.
  s_lastEngine = &engine;
  s_lastWorld = world;
  return *world;
}

void PhysicsWorld::SetRayGridEnabled(bool enabled) noexcept {
  if (enabled == m_rayGridEnabled) return;
  m_rayGridEnabled = enabled;
  // Nothing is rebuilt yet. The next PrepareQuery does it, and with the grid switched off it
  // builds from an empty list, leaving the walls to the broadphase.
  m_gridDirty = true;
}

std::size_t PhysicsWorld::rayGridWallCount() {
  PrepareQuery();
  return m_gridWalls.size();
}

const PhysicsWorld::MoveReport& PhysicsWorld::lastMove() const noexcept { return m_motion->report(); }

// --- registration --------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& collider) {
  if (collider.m_body) return;
  auto body = std::make_unique<PhysicsBody>(collider, collider.transform(), ++m_nextId);
  body->controller = dynamic_cast<CharacterController*>(&collider);
  body->local = collider.Shape();
  body->Sync();
  m_broadphase->Place(*body);
  m_bodies.push_back(body.get());
  if (body->controller) MarkMoving(*body);
  if (QualifiesForGrid(*body)) m_gridDirty = true;
  // The collider owns the body from here on. m_bodies, m_moving, m_dirty, m_movers and the grid
  // hold bare pointers, so Unregister must take it out of each before it is freed.
  collider.m_body = std::move(body);
  collider.m_world = this;
  m_moversDirty = true;
  m_othersDirty = true;
}

void PhysicsWorld::Unregister(Collider& collider) {
  // Taking the body out of the collider first makes a second call for the same collider return at
  // the null test.
  std::unique_ptr<PhysicsBody> body = std::move(collider.m_body);
  collider.m_world = nullptr;
  if (!body) return;
  PhysicsBody* raw = body.get();
  if (raw->inGrid) DropGrid();
  m_othersDirty = true;
  m_broadphase->Remove(*raw);
  auto drop = [raw](std::vector<PhysicsBody*>& list) {
    list.erase(std::remove(list.begin(), list.end(), raw), list.end());
  };
  drop(m_bodies);
  drop(m_moving);
  drop(m_dirty);
  drop(m_movers);
  m_moversDirty = true;
  // The exits go out once the body is gone, so a callback that touches the world finds it
  // consistent; they may disable more colliders, which comes back here.
  std::vector<TriggerTracker::Event> exits;
  m_triggers->Forget(*raw, exits);
  body.reset();
  if (!exits.empty()) m_triggers->Dispatch(exits);
}

void PhysicsWorld::MarkShapeChanged(Collider& collider) {
  PhysicsBody* body = collider.m_body.get();
  if (!body) return;
  body->shapeDirty = true;
  // The flag keeps a collider changed several times between two queries to a single entry.
  // PrepareQuery lowers it again before the Resync.
  if (!body->dirtyListed) {
    body->dirtyListed = true;
    m_dirty.push_back(body);
  }
}

void PhysicsWorld::MarkTrigger(Collider& collider) {
  if (PhysicsBody* body = collider.m_body.get()) body->isTrigger = collider.isTrigger();
  m_othersDirty = true;
}

// --- syncing -------------------------------------------------------------------------------

void PhysicsWorld::Resync(PhysicsBody& body) { Resync(body, Transform::changeVersion()); }

// Brings one body up to date with its collider and transform, and re-places it in the broadphase.
// `version` is the caller's reading of the change counter, stored so that the next check can skip
// an untouched transform.
void PhysicsWorld::Resync(PhysicsBody& body, std::uint64_t version) {
  const bool wasTrigger = body.isTrigger;
  if (body.shapeDirty) body.local = body.collider->Shape();
  body.Sync();
  body.checkedAt = version;
  m_broadphase->Place(body);
  // The grid was built from the old state of this body, so it is dropped whole. A body outside it
  // that qualifies now only asks for a rebuild.
  if (body.inGrid) DropGrid();
  else if (QualifiesForGrid(body)) m_gridDirty = true;
  if (body.isTrigger != wasTrigger) m_othersDirty = true;
}

// One way: nothing here clears `moving`, so a body that has moved once stays in m_moving until it
// is unregistered. That keeps a drifting body from forcing a grid rebuild with each move.
void PhysicsWorld::MarkMoving(PhysicsBody& body) {
  if (body.moving) return;
  body.moving = true;
  m_moving.push_back(&body);
  if (body.inGrid) DropGrid();
}

bool PhysicsWorld::PoseChanged(PhysicsBody& body) {
  // Most bodies' transforms have not been touched since the last look: the stamp says so
  // without building the matrix.
  if (!body.transform->ChangedSince(body.checkedAt)) return false;
  // Stamped even when the matrix turns out equal, as after setting the same position again, so the
  // next look stops at the cheap test.
  body.checkedAt = Transform::changeVersion();
  return body.transform->localToWorldMatrix().m != body.syncedMatrix.m;
}

// Must run before the grid or the broadphase is read. The order matters: the resyncs can drop the
// grid or mark it dirty, the rebuild changes which bodies are inGrid, and SummariseOthers covers
// just the bodies left outside, so it comes last.
void PhysicsWorld::PrepareQuery() {
  // Several queries in a row with nothing moved between them (a ship's probes) check the
  // moving bodies once. Nothing below moves a transform, so one reading of the version serves
  // the whole pass, and the stamps rule out the untouched bodies before any call is made.
  const std::uint64_t version = Transform::changeVersion();
  if (!m_dirty.empty() || m_preparedAt != version) {
    if (!m_dirty.empty()) {
      for (PhysicsBody* body : m_dirty) {
        body->dirtyListed = false;
        Resync(*body, version);
      }
      m_dirty.clear();
    }
    for (PhysicsBody* body : m_moving) {
      if (!body->transform->ChangedSince(body->checkedAt)) continue;
      body->checkedAt = version;
      if (body->transform->localToWorldMatrix().m != body->syncedMatrix.m) Resync(*body, version);
    }
    m_preparedAt = version;
  }
  if (m_gridDirty) RebuildGrid();
  // A layer change on a GameObject does not pass through this class, so the layer version is
  // compared as well as the flag.
  if (m_othersDirty || m_othersLayerVersion != GameObject::layerVersion()) SummariseOthers();
}

void PhysicsWorld::DropGrid() {
  // The grid names this body; it goes now and comes back rebuilt at the next query.
  for (PhysicsBody* wall : m_gridWalls) wall->inGrid = false;
  // The former walls count as other bodies until the rebuild, which is why the layer summary is
  // marked stale below along with the grid.
  m_gridWalls.clear();
  m_grid->Clear();
  m_gridDirty = true;
  m_othersDirty = true;
}

// The inGrid flags go first, because EnsureMovers can call MarkMoving, which drops the grid for a
// body still flagged. EnsureMovers in turn has to precede the selection, since QualifiesForGrid
// reads `attached`.
void PhysicsWorld::RebuildGrid() {
  for (PhysicsBody* wall : m_gridWalls) wall->inGrid = false;
  m_gridWalls.clear();
  // Colliders under a controller move with it: they never join.
  if (m_rayGridEnabled) EnsureMovers();
  m_gridDirty = false;
  m_othersDirty = true;
  if (m_rayGridEnabled) {
    for (PhysicsBody* body : m_bodies)
      if (QualifiesForGrid(*body)) m_gridWalls.push_back(body);
  }
  for (PhysicsBody* wall : m_gridWalls) wall->inGrid = true;
  m_grid->Build(m_gridWalls);
}

// Collects one bit per layer, apart for solids and triggers, over the bodies outside the grid, so
// that a ray query can skip the broadphase when its mask matches none. A lone solid on layer 3
// gives 1 << 3 = 8, which a query for layer 2 (mask 4) does not meet.
void PhysicsWorld::SummariseOthers() {
  m_othersDirty = false;
  m_othersLayerVersion = GameObject::layerVersion();
  m_otherSolidLayers = m_otherTriggerLayers = 0;
  for (const PhysicsBody* body : m_bodies) {
    if (body->inGrid) continue;
    const std::uint32_t bit = 1u << (body->collider->gameObject().layer() & 31);
    (body->isTrigger ? m_otherTriggerLayers : m_otherSolidLayers) |= bit;
  }
}

// The one pass over all bodies. Queries look just at m_dirty and m_moving, so a resting body's
// first move shows here at the next step, and from then on at each query.
void PhysicsWorld::SyncTransforms() {
  PrepareQuery();
  for (PhysicsBody* body : m_bodies) {
    // A new parent may put the body under a controller or take it out from under one, so the
    // attachments are worked out again at the next EnsureMovers.
    if (body->transform->parent() != body->attachedParent) m_moversDirty = true;
    if (!PoseChanged(*body)) continue;
    Resync(*body);
    MarkMoving(*body);
  }
}

// Rebuilds the list of bodies carried by a controller. Each is also marked moving, which takes it
// out of the grid and has later queries check its pose.
void PhysicsWorld::EnsureMovers() {
  if (!m_moversDirty) return;
  m_moversDirty = false;
  m_movers.clear();
  for (PhysicsBody* body : m_bodies) {
    body->attached = ControllerAbove(*body->collider);
    body->attachedParent = body->transform->parent();
    if (!body->attached) continue;
    m_movers.push_back(body);
    MarkMoving(*body);
  }
}

void PhysicsWorld::Step() {
  // A nested call, for instance from a trigger callback, returns at once. Poses are synced before
  // the triggers run, so they are tested where the transforms are now.
  if (m_stepping) return;
  m_stepping = true;
  SyncTransforms();
  m_triggers->Run();
  m_stepping = false;
}

// --- settings ------------------------------------------------------------------------------

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
    Console::LogError("Physics::IgnoreLayerCollision: layers must be 0 to 31 (got " + std::to_string(layer1) +
                      " and " + std::to_string(layer2) + ")");
    return;
  }
  // Each pair is stored twice to keep the table symmetric: ignoring 2 and 5 clears bit 5 in entry
  // 2 and bit 2 in entry 5.
  auto set = [ignore](std::uint32_t& mask, int bit) {
    if (ignore)
      mask &= ~(1u << bit);
    else
      mask |= 1u << bit;
  };
  set(m_layerCollisions[static_cast<std::size_t>(layer1)], layer2);
  set(m_layerCollisions[static_cast<std::size_t>(layer2)], layer1);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
  if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
  return !LayersCollide(layer1, layer2);
}

// --- queries -------------------------------------------------------------------------------

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction triggers) const noexcept {
  // Collide and Ignore decide by themselves; any other value follows the world's
  // m_queriesHitTriggers setting.
  return triggers == QueryTriggerInteraction::Collide ||
         (triggers != QueryTriggerInteraction::Ignore && m_queriesHitTriggers);
}

bool PhysicsWorld::Accepts(const PhysicsBody& body, int layerMask, bool hitTriggers) const noexcept {
  if (body.isTrigger && !hitTriggers) return false;
  // Shifted as unsigned so that a negative mask such as -1, all layers, brings in zeros. With mask
  // 8 and layer 3, 8 >> 3 = 1 and the body is taken.
  return (static_cast<std::uint32_t>(layerMask) >> (body.collider->gameObject().layer() & 31)) & 1u;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers) {
  if (!PrepareRay(origin, direction, maxDistance)) return false;
  PrepareQuery();
  return ClosestHit(origin, direction, hit, maxDistance, layerMask, HitsTriggers(triggers));
}

std::uint32_t PhysicsWorld::RaycastFan(Vector3 origin, std::span<const Vector3> directions,
                                       std::span<const float> maxDistances, std::span<RaycastHit> hits,
                                       int layerMask, QueryTriggerInteraction triggers) {
  // The shortest span sets the count, and 32 is the number of bits in the result; rays past that
  // are not cast. Hits on rays 0 and 2 return 1 + 4 = 5.
  const std::size_t count = std::min({directions.size(), maxDistances.size(), hits.size(), std::size_t{32}});
  const bool hitTriggers = HitsTriggers(triggers);
  std::uint32_t found = 0;
  bool prepared = false;
  for (std::size_t i = 0; i < count; ++i) {
    // A copy, because PrepareRay normalises the direction and cuts the distance in place.
    Vector3 direction = directions[i];
    float maxDistance = maxDistances[i];
    if (!PrepareRay(origin, direction, maxDistance)) continue;
    // As the single query does, and only once a ray needs it: nothing moves between the rays.
    if (!prepared) PrepareQuery(), prepared = true;
    if (ClosestHit(origin, direction, &hits[i], maxDistance, layerMask, hitTriggers)) found |= 1u << i;
  }
  return found;
}

bool PhysicsWorld::ClosestHit(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance,
                              int layerMask, bool hitTriggers) {
  const PhysicsBody* best = nullptr;
  RayHitLocal bestHit;
  auto accepts = [&](const PhysicsBody& body) { return Accepts(body, layerMask, hitTriggers); };
  m_grid->Closest(origin, direction, maxDistance, accepts, bestHit, best);
  // The rest of the world, when the mask can take any of it; a wall the grid found keeps
  // ties.
  if (OthersMayAccept(layerMask, hitTriggers)) {
    m_broadphase->QueryRay(origin, direction, maxDistance, [&](PhysicsBody& body) {
      if (body.inGrid || !Accepts(body, layerMask, hitTriggers)) return;
      RayHitLocal local;
      const float limit = best ? bestHit.distance : maxDistance;
      if (RayTest(body, origin, direction, limit, local) && (!best || local.distance < bestHit.distance)) {
        best = &body;
        bestHit = local;
      }
    });
  }
  if (!best) return false;
  if (hit) {
    hit->point = origin + direction * bestHit.distance;
    hit->normal = bestHit.normal;
    hit->distance = bestHit.distance;
    hit->triangleIndex = bestHit.triangle;
    hit->collider = Ref<Collider>(best->collider);
  }
  return true;
}

int PhysicsWorld::RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> results,
                                  float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  if (results.empty() || !PrepareRay(origin, direction, maxDistance)) return 0;
  PrepareQuery();
  return CollectHits(origin, direction, results, maxDistance, layerMask, HitsTriggers(triggers));
}

void PhysicsWorld::RaycastNonAllocBatch(std::span<const Vector3> origins, std::span<const Vector3> directions,
                                        std::span<const float> maxDistances, std::span<RaycastHit> results,
                                        std::span<int> counts, int layerMask, QueryTriggerInteraction triggers) {
  const std::size_t rays = std::min({origins.size(), directions.size(), maxDistances.size(), counts.size()});
  if (rays == 0) return;
  // Each ray gets an equal slice of the results: 10 slots for 3 rays make 3 each, and the tenth
  // stays unused. With fewer slots than rays the share is 0 and each count is 0.
  const std::size_t each = results.size() / rays;
  const bool hitTriggers = HitsTriggers(triggers);
  bool prepared = false;
  for (std::size_t i = 0; i < rays; ++i) {
    counts[i] = 0;
    Vector3 direction = directions[i];
    float maxDistance = maxDistances[i];
    if (each == 0 || !PrepareRay(origins[i], direction, maxDistance)) continue;
    // As the single query does, and only once a ray needs it: nothing moves between the rays.
    if (!prepared) PrepareQuery(), prepared = true;
    counts[i] = CollectHits(origins[i], direction, results.subspan(i * each, each), maxDistance, layerMask,
                            hitTriggers);
  }
}

int PhysicsWorld::CollectHits(Vector3 origin, Vector3 direction, std::span<RaycastHit> results, float maxDistance,
                              int layerMask, bool hitTriggers) {
  std::size_t count = 0;
  auto write = [&](const PhysicsBody& body, const RayHitLocal& local) {
    RaycastHit& hit = results[count++];
    hit.point = origin + direction * local.distance;
    hit.normal = local.normal;
    hit.distance = local.distance;
    hit.triangleIndex = local.triangle;
    hit.collider = Ref<Collider>(body.collider);
  };
  m_grid->Each(
      origin, direction, maxDistance, [&](const PhysicsBody& body) { return Accepts(body, layerMask, hitTriggers); },
      [&](const PhysicsBody& body, const RayHitLocal& local) {
        // Once the span is full further hits are dropped whatever their distance. Hits are not
        // sorted here: the grid's come first, then those of the broadphase.
        if (count < results.size()) write(body, local);
      });
  if (count < results.size() && OthersMayAccept(layerMask, hitTriggers))
    m_broadphase->QueryRay(origin, direction, maxDistance, [&](PhysicsBody& body) {
      if (count == results.size() || body.inGrid || !Accepts(body, layerMask, hitTriggers)) return;
      RayHitLocal local;
      if (RayTest(body, origin, direction, maxDistance, local)) write(body, local);
    });
  return static_cast<int>(count);
}

void PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& results,
                              float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  // Cleared before the ray is checked, so a ray that cannot hit anything leaves no old results
  // behind.
  results.clear();
  if (!PrepareRay(origin, direction, maxDistance)) return;
  PrepareQuery();
  const bool hitTriggers = HitsTriggers(triggers);
  auto write = [&](const PhysicsBody& body, const RayHitLocal& local) {
    RaycastHit& hit = results.emplace_back();
    hit.point = origin + direction * local.distance;
    hit.normal = local.normal;
    hit.distance = local.distance;
    hit.triangleIndex = local.triangle;
    hit.collider = Ref<Collider>(body.collider);
  };
  m_grid->Each(
      origin, direction, maxDistance, [&](const PhysicsBody& body) { return Accepts(body, layerMask, hitTriggers); },
      write);
  if (!OthersMayAccept(layerMask, hitTriggers)) return;
  m_broadphase->QueryRay(origin, direction, maxDistance, [&](PhysicsBody& body) {
    if (body.inGrid || !Accepts(body, layerMask, hitTriggers)) return;
    RayHitLocal local;
    if (RayTest(body, origin, direction, maxDistance, local)) write(body, local);
  });
}

int PhysicsWorld::OverlapSphereNonAlloc(Vector3 center, float radius, std::span<Collider*> results,
                                        int layerMask, QueryTriggerInteraction triggers) {
  // The negated test also turns NaN away, while a radius of zero is allowed.
  if (results.empty() || !Finite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) return 0;
  PrepareQuery();
  const bool hitTriggers = HitsTriggers(triggers);
  const btSphereShape sphere(radius);
  btTransform pose;
  pose.setIdentity();
  pose.setOrigin(ToBt(center));
  std::size_t count = 0;
  // Grid walls were placed in the broadphase too, so this one search covers them and needs no
  // inGrid test. The box is given by its full size, hence twice the radius.
  m_broadphase->QueryBox(Bounds(center, Vector3(radius, radius, radius) * 2.0f), [&](PhysicsBody& body) {
    if (count == results.size() || !Accepts(body, layerMask, hitTriggers)) return;
    if (ConvexOverlapsBody(sphere, pose, body)) results[count++] = body.collider;
  });
  return static_cast<int>(count);
}

void PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results, int layerMask,
                                 QueryTriggerInteraction triggers) {
  results.clear();
  if (!Finite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) return;
  PrepareQuery();
  const bool hitTriggers = HitsTriggers(triggers);
  const btSphereShape sphere(radius);
  btTransform pose;
  pose.setIdentity();
  pose.setOrigin(ToBt(center));
  m_broadphase->QueryBox(Bounds(center, Vector3(radius, radius, radius) * 2.0f), [&](PhysicsBody& body) {
    if (Accepts(body, layerMask, hitTriggers) && ConvexOverlapsBody(sphere, pose, body))
      results.push_back(body.collider);
  });
}

// --- controllers ---------------------------------------------------------------------------

CollisionFlags PhysicsWorld::Move(CharacterController& controller, Vector3 motion,
                                  std::span<ControllerColliderHit> hits, int& hitCount) {
  hitCount = 0;
  if (!Finite(motion)) {
    Console::LogError("CharacterController.Move: the motion is not a finite vector; the controller stays",
                      &controller);
    return CollisionFlags::None;
  }
  PrepareQuery();
  // PrepareQuery does this only when it rebuilds the grid, but the loop over m_movers below needs
  // a current list each time.
  EnsureMovers();
  // The controller must be registered, as its body is used without a null test.
  PhysicsBody& body = *controller.m_body;
  CollisionFlags flags = CollisionFlags::None;
  const Vector3 delta = m_motion->Move(controller, body, motion, hits, hitCount, flags);
  // A zero result leaves the transform untouched, so the next query need not look at the moving
  // bodies again on its account.
  if (delta.x != 0.0f || delta.y != 0.0f || delta.z != 0.0f) {
    Transform& transform = controller.transform();
    transform.SetPosition(transform.position() + delta);
    // The controller's own body and the colliders below it follow at once, so the broadphase
    // matches the new position when this returns. Bodies attached to other controllers are left
    // alone.
    for (PhysicsBody* mover : m_movers)
      if (mover->attached == &controller) Resync(*mover);
  }
  return flags;
}

}  // namespace Platform
