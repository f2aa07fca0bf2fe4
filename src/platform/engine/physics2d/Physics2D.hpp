#pragma once
// Physics2D: the 2D contact queries as game code calls them, on the current engine's
// Physics2DWorld (made on first use). Without a current engine nothing touches.

#include <span>

#include "platform/engine/physics2d/ContactPoint2D.hpp"

namespace Platform {

class Collider2D;

class Physics2D {
 public:
  // Shapes this close count as touching.
  static constexpr float defaultContactOffset = 0.01f;

  static bool IsTouching(const Collider2D& a, const Collider2D& b);
  // Where `collider` touches other colliders, into the caller's buffer: at most
  // results.size() points, each naming the collider touched. Returns the number written.
  static int GetContacts(const Collider2D& collider, std::span<ContactPoint2D> results);
};

}  // namespace Platform
