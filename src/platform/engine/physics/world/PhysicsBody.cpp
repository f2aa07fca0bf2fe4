#include "platform/engine/physics/world/PhysicsBody.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/physics/world/PhysicsMeshData.hpp"
#include "platform/engine/physics/world/PhysicsTuning.hpp"
#include "platform/engine/core/Transform.hpp"

namespace Platform {

namespace {

Vector3 Column(const Matrix4x4& m, int c) { return {m(0, c), m(1, c), m(2, c)}; }
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

bool NearOne(float v) { return std::fabs(v - 1.0f) <= 1e-6f; }

// Bullet's basis of the identity rotation, made the way a pose from a quaternion makes it.
const btMatrix3x3& UprightBasis() {
  static const btMatrix3x3 basis(ToBt(Quaternion::identity));
  return basis;
}

// The frame of an extruded wall when its transform keeps it upright.
bool UprightWallFrame(const Matrix4x4& m, float height, WallFrame& frame) {
  using PhysicsTuning::kWallAxisTolerance;
  const Vector3 x = Column(m, 0), y = Column(m, 1), z = Column(m, 2), o = Column(m, 3);
  const float sx = x.magnitude(), sy = y.magnitude(), sz = z.magnitude();
  if (!(sx > 0.0f && sy > 0.0f && sz > 0.0f)) return false;
  if (std::fabs(x.y) > kWallAxisTolerance * sx || std::fabs(z.y) > kWallAxisTolerance * sz) return false;
  if (std::sqrt(y.x * y.x + y.z * y.z) > kWallAxisTolerance * sy) return false;
  if (std::fabs(sx - sz) > kWallAxisTolerance * std::max(sx, sz)) return false;
  if (std::fabs(x.x * z.x + x.z * z.z) > kWallAxisTolerance * sx * sz) return false;
  frame.origin = {o.x, o.z};
  frame.axisX = {x.x, x.z};
  frame.axisZ = {z.x, z.z};
  frame.scale = 0.5f * (sx + sz);
  frame.foot = o.y;
  frame.rise = y.y * height;
  frame.bottom = std::min(frame.foot, frame.foot + frame.rise);
  frame.top = std::max(frame.foot, frame.foot + frame.rise);
  return true;
}

// The scale Sync reads from the pose: its axes' lengths. The columns are read straight from
// the array (column-major, as Column reads them) without the checked access.
inline Vector3 WorldScale(const Matrix4x4& m) {
  const float* a = m.m.data();
  return Abs(Vector3(Vector3(a[0], a[1], a[2]).magnitude(), Vector3(a[4], a[5], a[6]).magnitude(),
                     Vector3(a[8], a[9], a[10]).magnitude()));
}

bool SameAxes(const Matrix4x4& a, const Matrix4x4& b) {
  return std::memcmp(a.m.data(), b.m.data(), 12 * sizeof(float)) == 0;
}

}  // namespace

bool PhysicsBody::SyncKeptCapsule(const Matrix4x4& m) {
  // An upright capsule's radius, segment, Bullet shape and basis come from its size and the
  // pose's scale alone, and the pose turns nothing else: while those are what the last full
  // sync had, only the centre and what follows it change. A ship syncs after every move
  // (same axes) and every turn (same scale, mostly): the scale is worked out only when the
  // axes changed, the same way the full sync does.
  if (!keptCapsule.valid || shapeDirty || shape != BodyShape::Capsule || local.kind != ColliderShape::Kind::Capsule ||
      !local.upright || local.radius != keptCapsule.radius || local.height != keptCapsule.height)
    return false;
  if (!SameAxes(m, syncedMatrix)) {
    const Vector3 scale = WorldScale(m);
    if (scale.x != keptCapsule.scale.x || scale.y != keptCapsule.scale.y || scale.z != keptCapsule.scale.z)
      return false;
  }
  syncedMatrix = m;
  isTrigger = collider->isTrigger();
  center = m.MultiplyPoint3x4(local.center);
  bounds = Bounds(center, (Abs(halfSegment) + Vector3(radius, radius, radius)) * 2.0f);
  btTransform pose;
  pose.setIdentity();
  pose.setBasis(UprightBasis());
  pose.setOrigin(ToBt(center));
  object.setCollisionShape(bulletShape);
  object.setWorldTransform(pose);
  return true;
}

btCollisionShape* PhysicsBody::TriangleShape() const {
  if (shape == BodyShape::Mesh) meshData()->Triangles();
  return bulletShape;
}

void PhysicsBody::Sync() {
  const Matrix4x4& m = transform->localToWorldMatrix();
  if (SyncKeptCapsule(m)) return;
  const Vector3 scale = WorldScale(m);
  syncedMatrix = m;
  shapeDirty = false;
  isTrigger = collider->isTrigger();
  wallUsable = false;
  keptCapsule.valid = false;

  btTransform pose;
  pose.setIdentity();

  switch (local.kind) {
    case ColliderShape::Kind::None:
      shape = BodyShape::None;
      break;

    case ColliderShape::Kind::Box: {
      shape = BodyShape::Box;
      center = m.MultiplyPoint3x4(local.center);
      rotation = transform->rotation();
      halfExtents = Abs(Vector3::Scale(local.size, scale)) * 0.5f;
      auto& box = ownShape.emplace<btBoxShape>(ToBt(halfExtents));
      box.setMargin(0.0f);
      bulletShape = &box;
      const Vector3 ax = Abs(rotation * Vector3(halfExtents.x, 0, 0));
      const Vector3 ay = Abs(rotation * Vector3(0, halfExtents.y, 0));
      const Vector3 az = Abs(rotation * Vector3(0, 0, halfExtents.z));
      bounds = Bounds(center, (ax + ay + az) * 2.0f);
      pose = btTransform(ToBt(rotation), ToBt(center));
      break;
    }

    case ColliderShape::Kind::Sphere: {
      shape = BodyShape::Sphere;
      center = m.MultiplyPoint3x4(local.center);
      radius = std::fabs(local.radius) * std::max({scale.x, scale.y, scale.z});
      bulletShape = &ownShape.emplace<btSphereShape>(radius);
      bounds = Bounds(center, Vector3(radius, radius, radius) * 2.0f);
      pose.setOrigin(ToBt(center));
      break;
    }

    case ColliderShape::Kind::Capsule: {
      shape = BodyShape::Capsule;
      const int axis = std::clamp(local.direction, 0, 2);
      const int along = local.upright ? 1 : axis;
      const float axisScale = scale[along];
      const float radiusScale = std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
      center = m.MultiplyPoint3x4(local.center);
      radius = std::fabs(local.radius) * radiusScale;
      const float half = std::max(0.0f, std::fabs(local.height) * axisScale * 0.5f - radius);
      // An upright capsule (every controller) turns by the identity: for a finite length
      // that gives the segment and the basis below exactly, so they are not worked out.
      const bool upright = local.upright && std::isfinite(half);
      Quaternion axisRotation = Quaternion::identity;
      if (upright) {
        halfSegment = Vector3(0.0f, half, 0.0f);
      } else {
        Vector3 localAxis;
        localAxis[axis] = 1.0f;
        if (!local.upright) axisRotation = transform->rotation() * Quaternion::FromToRotation(Vector3::up, localAxis);
        halfSegment = axisRotation * Vector3(0, half, 0);
      }
      // A controller is synced after every move and turn with the same capsule: the shape it
      // has is kept rather than made again.
      auto* capsule = std::get_if<btCapsuleShape>(&ownShape);
      if (!capsule || capsule->getRadius() != radius || capsule->getHalfHeight() != half)
        capsule = &ownShape.emplace<btCapsuleShape>(radius, 2.0f * half);
      bulletShape = capsule;
      bounds = Bounds(center, (Abs(halfSegment) + Vector3(radius, radius, radius)) * 2.0f);
      if (upright) {
        pose.setBasis(UprightBasis());
        pose.setOrigin(ToBt(center));
        keptCapsule = {true, local.radius, local.height, scale};
      } else {
        pose = btTransform(ToBt(axisRotation), ToBt(center));
      }
      break;
    }

    case ColliderShape::Kind::Mesh: {
      const PhysicsMeshData* data = local.mesh.get();
      if (!data) {
        shape = BodyShape::None;
        break;
      }
      shape = BodyShape::Mesh;
      meshScale = transform->lossyScale();
      auto* meshShape = const_cast<btBvhTriangleMeshShape*>(data->shape.get());
      if (NearOne(meshScale.x) && NearOne(meshScale.y) && NearOne(meshScale.z)) {
        meshScale = Vector3::one;
        ownShape.emplace<std::monostate>();
        bulletShape = meshShape;
      } else {
        bulletShape = &ownShape.emplace<btScaledBvhTriangleMeshShape>(meshShape, ToBt(meshScale));
      }
      const Vector3 lo = data->localBounds.min(), hi = data->localBounds.max();
      Bounds box(m.MultiplyPoint3x4(lo), Vector3::zero);
      for (int i = 1; i < 8; ++i)
        box.Encapsulate(m.MultiplyPoint3x4({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
      bounds = box;
      pose = btTransform(ToBt(transform->rotation()), ToBt(Column(m, 3)));
      if (data->wall) wallUsable = UprightWallFrame(m, data->wall->height(), wall);
      break;
    }
  }
  if (shape == BodyShape::None) {
    ownShape.emplace<std::monostate>();
    bulletShape = nullptr;
    bounds = Bounds();
  }
  object.setCollisionShape(bulletShape);
  object.setWorldTransform(pose);
}

}  // namespace Platform
