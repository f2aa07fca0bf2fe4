#pragma once
// Collision debug behaviour: a rotated box that moves by moveDir each frame until one of
// the shapes near it reports a hit, keeping the projection of that hit to draw.

#include <array>
#include <vector>

#include "game/race/collision/ColSATBox.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/physics/Collider.hpp"
#include "platform/engine/rendering/Gizmos.hpp"
#include "platform/engine/physics/LayerMask.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV {

class TestPlayerCollisions final : public Platform::Behaviour, public Platform::IDrawGizmos {
 public:
  Platform::Vector3 moveDir;
  Platform::Ref<ColSATBox> myCollider;
  Platform::LayerMask wallsMask;
  float collisionOverlayRadius = 5.0f;
  bool collided = false;
  Platform::Vector3 testOrb;
  std::array<Platform::Ref<Platform::Collider>, 4> m_overlappedColliders{};  // not used
  Platform::Ref<Platform::Collider> lastCollided;                            // not used
  // The shapes found near the box last time any were; kept while none are near.
  std::vector<Platform::Ref<ColliderDefault>> lastCollidedFunctions;
  Platform::Vector3 collidedProj;

  void OnDrawGizmos() override;

 protected:
  void Update() override;
};

}  // namespace SKV
