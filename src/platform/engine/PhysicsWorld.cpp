/*
 * Keeps a broadphase in step with the transforms of registered colliders and answers ray, sphere
 * and controller-move queries against it. Register makes a PhysicsBody that the collider owns,
 * while the world's lists hold raw pointers to it. Queries call PrepareQuery first, which
 * refreshes bodies whose shape changed and bodies already known to move. The hook that runs Step
 * before each update compares the whole body list with its transforms, puts newly moved bodies on
 * the moving list, then runs the triggers. In ray and sphere queries the broadphase proposes
 * bodies, Accepts filters them by trigger and layer, and the exact shape test decides.
 */
#include "platform/engine/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Collider.hpp"
#include "platform/engine/Console.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/PhysicsBody.hpp"
#include "platform/engine/PhysicsBroadphase.hpp"
#include "platform/engine/PhysicsControllerMotion.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/engine/PhysicsNarrowPhase.hpp"
#include "platform/engine/PhysicsTriggers.hpp"
#include "platform/engine/Transform.hpp"

namespace Platform {

namespace {

// Rays longer than this are cut to it: the tree's box tests need a finite end.
constexpr float kLongestRay = 1e7f;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The ray's unit direction and usable length, or false when the query can find nothing.
bool PrepareRay(Vector3 origin, Vector3& direction, float& maxDistance) {
  // An infinite maxDistance passes, since the cut below turns it into 1e7; NaN or negative lengths
  // find nothing.
  if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance < 0.0f) return false;
  const float length = direction.magnitude();
  // Written as a negation so that a NaN length is refused along with a zero one.
  if (!(length > 1e-12f)) return false;
  // With a unit direction, distances along the ray are world units: direction (0, 0, 5) with
  // maxDistance 10 reaches 10 units, not 50.
  direction = direction / length;
  maxDistance = std::min(maxDistance, kLongestRay);
  return true;
}

// Searches from the collider's own object upwards, so an enabled controller finds itself and the
// nearest enabled one wins. A disabled controller is passed over and the climb goes on to the
// parents.
CharacterController* ControllerAbove(const Collider& collider) {
  for (const Transform* t = &collider.transform(); t; t = t->parent()) {
    const GameObject& object = t->gameObject();
    for (std::size_t i = 0; i < object.componentCount(); ++i)
      if (auto* controller = dynamic_cast<CharacterController*>(&object.GetComponentAt(i)))
        if (controller->isActiveAndEnabled()) return controller;
  }
  return nullptr;
}

// A layer is a bit number in a 32-bit mask, and shifting by 32 or more, or by a negative count, is
// undefined.
bool ValidLayer(int layer) { return layer >= 0 && layer <= 31; }

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : m_engine(engine),
      m_broadphase(std::make_unique<PhysicsBroadphase>()),
      m_motion(std::make_unique<ControllerMotion>(*this)),
      m_triggers(std::make_unique<TriggerTracker>(*this)) {
  // All bits set: every pair of layers collides until IgnoreLayerCollision clears it.
  m_layerCollisions.fill(~0u);
  // The hook captures this, so the destructor has to take it out before the world is gone.
  m_hook = engine.AddFrameHook(FramePhase::BeforeUpdate, [this] { Step(); });
}

PhysicsWorld::~PhysicsWorld() {
  m_engine.RemoveFrameHook(m_hook);
  // Colliders still registered (none, once the scenes are torn down) forget this world.
  for (PhysicsBody* body : m_bodies) {
    body->collider->m_world = nullptr;
    // Frees the body itself, so it must be the last use of the loop's pointer.
    body->collider->m_body.reset();
  }
}

// One world per engine, created as a service the first time it is asked for.
PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
  if (auto* world = engine.GetService<PhysicsWorld>()) return *world;
  return engine.AddService<PhysicsWorld>(engine);
}

const PhysicsWorld::MoveReport& PhysicsWorld::lastMove() const noexcept { return m_motion->report(); }

// --- registration --------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& collider) {
  // Registering twice keeps the first body and its id.
  if (collider.m_body) return;
  auto body = std::make_unique<PhysicsBody>(collider, collider.transform(), ++m_nextId);
  body->controller = dynamic_cast<CharacterController*>(&collider);
  body->local = collider.Shape();
  body->Sync();
  m_broadphase->Place(*body);
  m_bodies.push_back(body.get());
  // Controllers are expected to move, so queries check them from the start instead of waiting for
  // a step to notice a changed matrix.
  if (body->controller) MarkMoving(*body);
  collider.m_body = std::move(body);
  collider.m_world = this;
  // The new collider may be a controller or sit below one; EnsureMovers works that out when the
  // next Move needs it.
  m_moversDirty = true;
}

void PhysicsWorld::Unregister(Collider& collider) {
  // Ownership is taken first, so a second call for the same collider finds no body and returns
  // early.
  std::unique_ptr<PhysicsBody> body = std::move(collider.m_body);
  collider.m_world = nullptr;
  if (!body) return;
  PhysicsBody* raw = body.get();
  m_broadphase->Remove(*raw);
  auto drop = [raw](std::vector<PhysicsBody*>& list) {
    list.erase(std::remove(list.begin(), list.end(), raw), list.end());
  };
  // Every list that can hold the raw pointer must drop it before the body is freed below.
  drop(m_bodies);
  drop(m_moving);
  drop(m_dirty);
  drop(m_movers);
  // Bodies attached to a removed controller keep pointing at it until EnsureMovers assigns them
  // afresh.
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
  // However many changes come in before the next query, the body is listed once and its shape is
  // rebuilt once.
  if (!body->dirtyListed) {
    body->dirtyListed = true;
    m_dirty.push_back(body);
  }
}

void PhysicsWorld::MarkTrigger(Collider& collider) {
  // Accepts reads the body's copy of the flag, so it is updated here at once; the shape and the
  // broadphase entry are not touched.
  if (PhysicsBody* body = collider.m_body.get()) body->isTrigger = collider.isTrigger();
}

// --- syncing -------------------------------------------------------------------------------

void PhysicsWorld::Resync(PhysicsBody& body) {
  // A body that only moved keeps its local shape, so Shape() is not asked for again.
  if (body.shapeDirty) body.local = body.collider->Shape();
  body.Sync();
  m_broadphase->Place(body);
}

void PhysicsWorld::MarkMoving(PhysicsBody& body) {
  // The flag keeps the list free of duplicates. A body stays listed until Unregister drops it, so
  // one that moved once is compared in later queries too.
  if (body.moving) return;
  body.moving = true;
  m_moving.push_back(&body);
}

void PhysicsWorld::PrepareQuery() {
  // Several queries in a row with nothing moved between them (a ship's probes) check the
  // moving bodies once.
  if (m_dirty.empty() && m_preparedAt == Transform::changeVersion()) return;
  if (!m_dirty.empty()) {
    for (PhysicsBody* body : m_dirty) {
      // Cleared before the body is refreshed, so that a later shape change can list it again.
      body->dirtyListed = false;
      Resync(*body);
    }
    m_dirty.clear();
  }
  // Comparing matrices skips bodies at rest. A body outside this list that moves for the first
  // time between steps is picked up by SyncTransforms, which scans them all.
  for (PhysicsBody* body : m_moving)
    if (body->transform->localToWorldMatrix().m != body->syncedMatrix.m) Resync(*body);
  m_preparedAt = Transform::changeVersion();
}

void PhysicsWorld::SyncTransforms() {
  PrepareQuery();
  for (PhysicsBody* body : m_bodies) {
    // A new parent can put a collider under another controller without changing its world matrix,
    // so this is checked before the matrix test skips the body.
    if (body->transform->parent() != body->attachedParent) m_moversDirty = true;
    if (body->transform->localToWorldMatrix().m == body->syncedMatrix.m) continue;
    Resync(*body);
    MarkMoving(*body);
  }
}

void PhysicsWorld::EnsureMovers() {
  // The climb through the parents of every body is costly, so it runs only after a registration, a
  // removal or a parent change.
  if (!m_moversDirty) return;
  m_moversDirty = false;
  m_movers.clear();
  for (PhysicsBody* body : m_bodies) {
    // For an enabled controller this is the controller itself, so it joins its own movers.
    body->attached = ControllerAbove(*body->collider);
    body->attachedParent = body->transform->parent();
    if (!body->attached) continue;
    m_movers.push_back(body);
    MarkMoving(*body);
  }
}

void PhysicsWorld::Step() {
  // A trigger callback that gets back here while a step runs does nothing.
  if (m_stepping) return;
  m_stepping = true;
  // The triggers run after the sync so that they work on this frame's poses.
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
  // Both masks are written so that the pair reads the same in either order. Ignoring 3 and 5
  // clears bit 5 in mask 3 (0xFFFFFFDF) and bit 3 in mask 5 (0xFFFFFFF7).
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
  // An invalid layer reads as not ignored, and nothing is logged, unlike in the setter.
  if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
  return !LayersCollide(layer1, layer2);
}

// --- queries -------------------------------------------------------------------------------

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction triggers) const noexcept {
  // Collide and Ignore settle the matter; any other value falls back to the world's own setting.
  return triggers == QueryTriggerInteraction::Collide ||
         (triggers != QueryTriggerInteraction::Ignore && m_queriesHitTriggers);
}

bool PhysicsWorld::Accepts(const PhysicsBody& body, int layerMask, bool hitTriggers) const noexcept {
  if (body.isTrigger && !hitTriggers) return false;
  // Moves the layer's bit down to bit 0: mask 4 accepts layer 2 (4 >> 2 is 1) and refuses layer 3
  // (4 >> 3 is 0). The & 31 keeps the shift within the mask's width.
  return (static_cast<std::uint32_t>(layerMask) >> (body.collider->gameObject().layer() & 31)) & 1u;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers) {
  if (!PrepareRay(origin, direction, maxDistance)) return false;
  PrepareQuery();
  const bool hitTriggers = HitsTriggers(triggers);
  const PhysicsBody* best = nullptr;
  RayHitLocal bestHit;
  m_broadphase->QueryRay(origin, direction, maxDistance, [&](PhysicsBody& body) {
    if (!Accepts(body, layerMask, hitTriggers)) return;
    RayHitLocal local;
    // The limit shrinks to the best hit so far, so later bodies only have to be tested up to
    // there. At equal distances the first body found stays.
    const float limit = best ? bestHit.distance : maxDistance;
    if (RayTest(body, origin, direction, limit, local) && (!best || local.distance < bestHit.distance)) {
      best = &body;
      bestHit = local;
    }
  });
  if (!best) return false;
  // hit may be null when only yes or no matters; on a miss it is left unchanged.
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
  const bool hitTriggers = HitsTriggers(triggers);
  std::size_t count = 0;
  m_broadphase->QueryRay(origin, direction, maxDistance, [&](PhysicsBody& body) {
    // Hits come in broadphase order, one per body, not sorted by distance. Once the array is full,
    // further bodies are ignored even if they are nearer.
    if (count == results.size() || !Accepts(body, layerMask, hitTriggers)) return;
    RayHitLocal local;
    if (!RayTest(body, origin, direction, maxDistance, local)) return;
    RaycastHit& hit = results[count++];
    hit.point = origin + direction * local.distance;
    hit.normal = local.normal;
    hit.distance = local.distance;
    hit.triangleIndex = local.triangle;
    hit.collider = Ref<Collider>(body.collider);
  });
  return static_cast<int>(count);
}

void PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& results,
                              float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  // Cleared before the ray is checked, so an unusable ray leaves an empty list and not old hits.
  results.clear();
  if (!PrepareRay(origin, direction, maxDistance)) return;
  PrepareQuery();
  const bool hitTriggers = HitsTriggers(triggers);
  m_broadphase->QueryRay(origin, direction, maxDistance, [&](PhysicsBody& body) {
    if (!Accepts(body, layerMask, hitTriggers)) return;
    RayHitLocal local;
    if (!RayTest(body, origin, direction, maxDistance, local)) return;
    RaycastHit& hit = results.emplace_back();
    hit.point = origin + direction * local.distance;
    hit.normal = local.normal;
    hit.distance = local.distance;
    hit.triangleIndex = local.triangle;
    hit.collider = Ref<Collider>(body.collider);
  });
}

int PhysicsWorld::OverlapSphereNonAlloc(Vector3 center, float radius, std::span<Collider*> results,
                                        int layerMask, QueryTriggerInteraction triggers) {
  // The negated comparison also refuses a NaN radius; zero is allowed and tests a point.
  if (results.empty() || !Finite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) return 0;
  PrepareQuery();
  const bool hitTriggers = HitsTriggers(triggers);
  const btSphereShape sphere(radius);
  btTransform pose;
  pose.setIdentity();
  pose.setOrigin(ToBt(center));
  std::size_t count = 0;
  // Bounds takes the full size, so radius 2 gives a box 4 wide. The box's corners lie outside the
  // sphere, hence the exact test on each candidate.
  m_broadphase->QueryBox(Bounds(center, Vector3(radius, radius, radius) * 2.0f), [&](PhysicsBody& body) {
    if (count == results.size() || !Accepts(body, layerMask, hitTriggers)) return;
    if (ConvexOverlapsBody(sphere, pose, body)) results[count++] = body.collider;
  });
  return static_cast<int>(count);
}

void PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results, int layerMask,
                                 QueryTriggerInteraction triggers) {
  // Emptied even when the sphere turns out to be unusable.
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
  // Set first, so that a refused move reports no hits.
  hitCount = 0;
  if (!Finite(motion)) {
    Console::LogError("CharacterController.Move: the motion is not a finite vector; the controller stays",
                      &controller);
    return CollisionFlags::None;
  }
  PrepareQuery();
  // The list must be current before the loop below picks the colliders carried along by this
  // controller.
  EnsureMovers();
  // The controller must be registered: its body is used without a check.
  PhysicsBody& body = *controller.m_body;
  CollisionFlags flags = CollisionFlags::None;
  // The motion code returns the displacement after collisions; the transform is written only here,
  // and not at all when the result is zero.
  const Vector3 delta = m_motion->Move(controller, body, motion, hits, hitCount, flags);
  if (delta.x != 0.0f || delta.y != 0.0f || delta.z != 0.0f) {
    Transform& transform = controller.transform();
    transform.SetPosition(transform.position() + delta);
    // Colliders below the controller moved with its transform, so their broadphase entries are
    // refreshed right away.
    for (PhysicsBody* mover : m_movers)
      if (mover->attached == &controller) Resync(*mover);
  }
  return flags;
}

}  // namespace Platform
