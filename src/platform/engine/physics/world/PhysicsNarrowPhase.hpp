#pragma once
// Exact tests of one ray or one shape against one body. Rays against boxes, spheres and
// capsules are solved in closed form (Bullet's iterative casts stop up to a centimetre
// short), rays against upright extruded walls on their polylines (PhysicsWallPath.hpp, at
// under half the cost of Bullet's tree walk, same hits); rays against other meshes and all
// overlap tests go to Bullet.

#include <btBulletCollisionCommon.h>

#include "platform/engine/physics/world/PhysicsBody.hpp"
#include "platform/engine/physics/world/PhysicsWallPath.hpp"

namespace Platform {

struct RayHitLocal {
  float distance = 0.0f;
  Vector3 normal;
  int triangle = -1;
};

// The first hit of the ray (unit direction) within maxDistance. A ray that starts inside a
// box, sphere or capsule does not hit it, as in the original engine; mesh triangles are hit
// from both sides, the normal facing the ray.
bool RayTest(const PhysicsBody& body, Vector3 origin, Vector3 direction, float maxDistance, RayHitLocal& hit);

// The two halves of a ray against an upright extruded wall, for searches that find the
// wall's segments their own way (PhysicsWallGrid.hpp): the stretch [from, to] of the ray
// (unit direction) within maxDistance where it is as high as the wall, false for none; and
// the world hit of a crossing found on the wall's profile.
bool WallRayStretch(Vector3 origin, Vector3 direction, float maxDistance, const WallFrame& frame, float& from,
                    float& to);
void WallHitToWorld(Vector3 origin, Vector3 direction, const WallFrame& frame, const WallRayHit& wallHit,
                    RayHitLocal& hit);

// Whether a convex shape at a pose overlaps (or touches) the body. Meshes are hollow: a
// shape inside a closed mesh touches none of its triangles and does not overlap it.
bool ConvexOverlapsBody(const btConvexShape& shape, const btTransform& pose, const PhysicsBody& body);

// Whether two bodies overlap; two meshes never do.
bool BodiesOverlap(const PhysicsBody& a, const PhysicsBody& b);

}  // namespace Platform
