#pragma once
// Whether an upright capsule (every controller) overlaps a box turned only about the vertical
// or a sphere, worked out directly: the shapes a ship meets in the trigger pass. The answer
// is given only where it is clear by a wide band; close to touching, where the general convex
// test's own rounding decides, there is none and that test must be asked.

#include <optional>

#include "platform/engine/physics/world/PhysicsBody.hpp"

namespace Platform {

// The pair in either order; nothing for any other pair of shapes or near the touching distance.
std::optional<bool> UprightOverlap(const PhysicsBody& a, const PhysicsBody& b);

// UprightOverlap where it answers, BodiesOverlap otherwise.
bool TriggerBodiesOverlap(const PhysicsBody& a, const PhysicsBody& b);

}  // namespace Platform
