#pragma once
// PhysicsWorld: the engine's 3D physics service. It keeps the enabled colliders of the
// engine's scenes with Bullet doing the collision detection underneath, answers the queries
// (ray casts, sphere overlaps), moves character controllers, and runs the physics step at
// the start of every frame (FramePhase::BeforeUpdate): transforms are synced and the trigger
// callbacks of the poses the last frame left go out.
//
// Game code reaches it through the Physics statics; colliders join it when enabled. One per
// engine, made on first use. Queries allocate nothing once warmed up (the *All and
// allocating OverlapSphere forms fill a vector, nothing else does).

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/physics/CharacterController.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/physics/RaycastHit.hpp"

namespace Platform {

class Collider;
class ControllerMotion;
class PhysicsBroadphase;
class PhysicsWallGrid;
class TriggerTracker;
struct PhysicsBody;

class PhysicsWorld final : public EngineService {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The engine's world, made (with its frame hook) on first use.
  static PhysicsWorld& Of(Engine& engine) { return s_lastEngine == &engine ? *s_lastWorld : Find(engine); }

  // --- queries: a direction need not be normalised; a zero or non-finite one, a negative
  // or not-a-number distance find nothing. Distances may be infinite. ---
  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, int layerMask,
               QueryTriggerInteraction triggers);
  // Raycast for each direction i from one origin within maxDistances[i] into hits[i] (the
  // spans are as long as each other, at most 32); bit i of the answer is ray i's. The work
  // every query repeats is done once.
  std::uint32_t RaycastFan(Vector3 origin, std::span<const Vector3> directions, std::span<const float> maxDistances,
                           std::span<RaycastHit> hits, int layerMask, QueryTriggerInteraction triggers);
  // One hit per collider the ray meets (its first), in no particular order, at most as many
  // as `results` holds. Returns the number written.
  int RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> results, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers);
  // RaycastNonAlloc for each ray i from origins[i] along directions[i] within
  // maxDistances[i] (as many rays as the shortest of the four spans): its hits go to its
  // own part of `results` (results.size() / rays places from i times that), their number
  // to counts[i]. The work every query repeats is done once.
  void RaycastNonAllocBatch(std::span<const Vector3> origins, std::span<const Vector3> directions,
                            std::span<const float> maxDistances, std::span<RaycastHit> results,
                            std::span<int> counts, int layerMask, QueryTriggerInteraction triggers);
  void RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& results, float maxDistance,
                  int layerMask, QueryTriggerInteraction triggers);
  // Colliders overlapping or touching the sphere, in no particular order.
  int OverlapSphereNonAlloc(Vector3 center, float radius, std::span<Collider*> results, int layerMask,
                            QueryTriggerInteraction triggers);
  void OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results, int layerMask,
                     QueryTriggerInteraction triggers);

  // --- settings ---
  // Layers are 0 to 31; others are refused with an error.
  void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  bool GetIgnoreLayerCollision(int layer1, int layer2) const;
  bool LayersCollide(int layer1, int layer2) const noexcept {
    return (m_layerCollisions[static_cast<std::size_t>(layer1 & 31)] >> (layer2 & 31)) & 1u;
  }
  // What QueryTriggerInteraction::UseGlobal means; false (triggers are skipped) by default.
  bool queriesHitTriggers() const noexcept { return m_queriesHitTriggers; }
  void SetQueriesHitTriggers(bool hit) noexcept { m_queriesHitTriggers = hit; }
  // The exact 2D path for controllers against upright extruded walls (CharacterController.hpp);
  // on by default. Off sends every move through Bullet's sweeps.
  bool wallPathEnabled() const noexcept { return m_wallPathEnabled; }
  void SetWallPathEnabled(bool enabled) noexcept { m_wallPathEnabled = enabled; }
  // The wall grid for rays (PhysicsWallGrid.hpp): static upright walls are found through it
  // instead of the broad phase; on by default. Off sends every ray through the broad phase
  // and each wall's own tree, with the same hits.
  bool rayGridEnabled() const noexcept { return m_rayGridEnabled; }
  void SetRayGridEnabled(bool enabled) noexcept;
  // How many walls the grid holds now, for tests and benchmarks.
  std::size_t rayGridWallCount();

  // --- stepping ---
  // Checks every collider's transform now (queries otherwise check only colliders that
  // have moved before, and the step checks the rest once per frame).
  void SyncTransforms();
  // The physics step: SyncTransforms, then the trigger pass. The frame hook calls it.
  void Step();

  // How the last CharacterController::Move was resolved, for tests and benchmarks.
  struct MoveReport {
    bool wallPath = false;  // the 2D wall path, not Bullet's sweeps
    int sweeps = 0;
    int hits = 0;
  };
  const MoveReport& lastMove() const noexcept;

  std::size_t colliderCount() const noexcept { return m_bodies.size(); }

 private:
  friend class Collider;
  friend class CharacterController;
  friend class ControllerMotion;
  friend class TriggerTracker;

  static PhysicsWorld& Find(Engine& engine);
  // Of's last answer: every query of the Physics statics asks for the current engine's world,
  // and the engine's service list answers with a cast per service. Engines run on the main
  // thread; a world that goes clears it.
  static inline Engine* s_lastEngine = nullptr;
  static inline PhysicsWorld* s_lastWorld = nullptr;

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void MarkShapeChanged(Collider& collider);
  void MarkTrigger(Collider& collider);

  // Moves a controller by `motion`, collide-and-slide; fills `hits` (up to its size) with the
  // contacts in order and returns their count in hitCount.
  CollisionFlags Move(CharacterController& controller, Vector3 motion, std::span<ControllerColliderHit> hits,
                      int& hitCount);

  void PrepareQuery();
  // Raycast after PrepareRay and PrepareQuery.
  bool ClosestHit(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, int layerMask,
                  bool hitTriggers);
  // RaycastNonAlloc after PrepareRay and PrepareQuery.
  int CollectHits(Vector3 origin, Vector3 direction, std::span<RaycastHit> results, float maxDistance,
                  int layerMask, bool hitTriggers);
  void Resync(PhysicsBody& body);
  // Resync with a changeVersion reading taken since the last transform change.
  void Resync(PhysicsBody& body, std::uint64_t version);
  void MarkMoving(PhysicsBody& body);
  void EnsureMovers();
  bool Accepts(const PhysicsBody& body, int layerMask, bool hitTriggers) const noexcept;
  bool HitsTriggers(QueryTriggerInteraction triggers) const noexcept;
  bool PoseChanged(PhysicsBody& body);
  void DropGrid();
  void RebuildGrid();
  void SummariseOthers();
  // Whether a ray with this mask may accept a body outside the grid.
  bool OthersMayAccept(int layerMask, bool hitTriggers) const noexcept {
    const std::uint32_t layers = m_otherSolidLayers | (hitTriggers ? m_otherTriggerLayers : 0u);
    return (static_cast<std::uint32_t>(layerMask) & layers) != 0;
  }

  Engine& m_engine;
  FrameHookHandle m_hook;
  std::unique_ptr<PhysicsBroadphase> m_broadphase;
  std::unique_ptr<ControllerMotion> m_motion;
  std::unique_ptr<TriggerTracker> m_triggers;
  std::unique_ptr<PhysicsWallGrid> m_grid;
  std::vector<PhysicsBody*> m_gridWalls;
  // The layers of the bodies outside the grid, solid and trigger, so a ray that can accept
  // none of them skips the broad phase.
  std::uint32_t m_otherSolidLayers = ~0u;
  std::uint32_t m_otherTriggerLayers = ~0u;
  std::uint64_t m_othersLayerVersion = 0;
  bool m_othersDirty = true;
  bool m_gridDirty = true;
  bool m_rayGridEnabled = true;
  std::vector<PhysicsBody*> m_bodies;  // registration order
  std::vector<PhysicsBody*> m_moving;
  std::vector<PhysicsBody*> m_dirty;
  std::uint64_t m_preparedAt = 0;  // the transforms' change version at the last query's check
  std::vector<PhysicsBody*> m_movers;  // bodies that move with a controller
  std::array<std::uint32_t, 32> m_layerCollisions;
  std::uint32_t m_nextId = 0;
  bool m_moversDirty = true;
  bool m_queriesHitTriggers = false;
  bool m_wallPathEnabled = true;
  bool m_stepping = false;
};

}  // namespace Platform
