#pragma once
// ControllerMotion: the collide-and-slide of CharacterController::Move (the logic is
// described in CharacterController.hpp), with its two sweeps: the exact 2D wall path and
// Bullet's capsule casts. Owned by the PhysicsWorld; its buffers are reused between moves.

#include <span>
#include <vector>

#include "platform/engine/physics/CharacterController.hpp"
#include "platform/engine/physics/world/PhysicsWorld.hpp"

namespace Platform {

struct PhysicsBody;

class ControllerMotion {
 public:
  explicit ControllerMotion(PhysicsWorld& world);

  // Moves the controller's capsule (its body, synced) by `motion` and returns the centre's
  // displacement; the caller moves the transform.
  Vector3 Move(CharacterController& controller, PhysicsBody& body, Vector3 motion,
               std::span<ControllerColliderHit> hits, int& hitCount, CollisionFlags& flags);

  const PhysicsWorld::MoveReport& report() const noexcept { return m_report; }

 private:
  struct Capsule {
    Vector3 center;
    float radius = 0.0f;       // with the skin
    float halfSegment = 0.0f;  // centre to the centre of a cap
  };
  struct Sweep {
    float fraction = 1.0f;
    Vector3 normal;
    Vector3 point;
    PhysicsBody* body = nullptr;
  };

  void GatherCandidates(const CharacterController& controller, const PhysicsBody& self,
                        const Capsule& capsule, float reach);
  bool WallPathApplies(const Capsule& capsule, Vector3 motion);
  bool SweepWalls(const Capsule& capsule, Vector3 delta, Sweep& sweep) const;
  bool SweepBullet(const Capsule& capsule, Vector3 delta, Sweep& sweep) const;

  PhysicsWorld& m_world;
  std::vector<PhysicsBody*> m_candidates;
  std::vector<PhysicsBody*> m_walls;
  PhysicsWorld::MoveReport m_report;
};

}  // namespace Platform
