// A body's world-space record of an upright capsule (a controller) is written straight out
// rather than by turning through the identity, and synced again the short way while its size
// and scale stay; both must be what the general way gives, to the bit.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "platform/engine/PhysicsTestSupport.hpp"
#include "platform/engine/physics/world/PhysicsBody.hpp"

using namespace Platform;
using namespace PhysicsTests;

namespace {

class PhysicsBodySync : public EngineTests::EngineTest {};

bool SameBits(const void* a, const void* b, std::size_t size) { return std::memcmp(a, b, size) == 0; }

TEST_F(PhysicsBodySync, AnUprightCapsuleIsWhatTurningByTheIdentityGives) {
  GameObject& object = GameObject::Create("Capsule");
  GameObject& parent = GameObject::Create("Parent");
  auto& collider = object.AddComponent<CapsuleCollider>();
  PhysicsBody body(collider, object.transform(), 1);
  std::mt19937 random(5);
  std::uniform_real_distribution<float> at(-500.0f, 500.0f), angle(-360.0f, 360.0f), size(0.0f, 4.0f);
  for (int i = 0; i < 2000; ++i) {
    // Turned about every axis, sometimes scaled through a parent, sometimes a sphere (no
    // straight part), sometimes centred off the object's origin.
    object.transform().SetParent(i % 3 == 0 ? &parent.transform() : nullptr);
    parent.transform().SetLocalScale(Vector3(size(random) + 0.1f, size(random) + 0.1f, size(random) + 0.1f));
    object.transform().SetPositionAndRotation({at(random), at(random), at(random)},
                                              Quaternion::Euler(angle(random), angle(random), angle(random)));
    body.local = ColliderShape{};
    body.local.kind = ColliderShape::Kind::Capsule;
    body.local.upright = true;
    body.local.radius = size(random);
    body.local.height = i % 5 == 0 ? 0.0f : size(random) * 3.0f;
    body.local.center = i % 4 == 0 ? Vector3(at(random), at(random), at(random)) * 0.01f : Vector3::zero;
    body.Sync();

    const float half = body.halfSegment.y;
    const Vector3 turned = Quaternion::identity * Vector3(0, half, 0);
    EXPECT_TRUE(SameBits(&body.halfSegment, &turned, sizeof(Vector3))) << "case " << i;
    const btTransform pose(ToBt(Quaternion::identity), ToBt(body.center));
    const btTransform& synced = body.object.getWorldTransform();
    for (int row = 0; row < 3; ++row)
      EXPECT_TRUE(SameBits(&synced.getBasis()[row], &pose.getBasis()[row], 3 * sizeof(btScalar)))
          << "case " << i << ", row " << row;
    EXPECT_TRUE(SameBits(&synced.getOrigin(), &pose.getOrigin(), 3 * sizeof(btScalar))) << "case " << i;
  }
}

// Syncs again and again take a short way for an upright capsule whose size and scale stay;
// every field the tests and sweeps read must be what one full sync at the same pose gives.
void ExpectSameBody(const PhysicsBody& kept, const PhysicsBody& fresh, int step) {
  EXPECT_EQ(kept.shape, fresh.shape) << "step " << step;
  EXPECT_EQ(kept.isTrigger, fresh.isTrigger) << "step " << step;
  EXPECT_TRUE(SameBits(&kept.center, &fresh.center, sizeof(Vector3))) << "step " << step;
  EXPECT_TRUE(SameBits(&kept.radius, &fresh.radius, sizeof(float))) << "step " << step;
  EXPECT_TRUE(SameBits(&kept.halfSegment, &fresh.halfSegment, sizeof(Vector3))) << "step " << step;
  EXPECT_TRUE(SameBits(&kept.bounds.center, &fresh.bounds.center, sizeof(Vector3))) << "step " << step;
  EXPECT_TRUE(SameBits(&kept.bounds.extents, &fresh.bounds.extents, sizeof(Vector3))) << "step " << step;
  EXPECT_TRUE(SameBits(kept.syncedMatrix.m.data(), fresh.syncedMatrix.m.data(), sizeof(float) * 16)) << "step " << step;
  ASSERT_NE(kept.bulletShape, nullptr);
  ASSERT_EQ(kept.bulletShape->getShapeType(), fresh.bulletShape->getShapeType()) << "step " << step;
  const auto& a = *static_cast<const btCapsuleShape*>(kept.bulletShape);
  const auto& b = *static_cast<const btCapsuleShape*>(fresh.bulletShape);
  const btScalar ra = a.getRadius(), rb = b.getRadius(), ha = a.getHalfHeight(), hb = b.getHalfHeight();
  EXPECT_TRUE(SameBits(&ra, &rb, sizeof(btScalar))) << "step " << step;
  EXPECT_TRUE(SameBits(&ha, &hb, sizeof(btScalar))) << "step " << step;
  EXPECT_EQ(kept.object.getCollisionShape(), kept.bulletShape) << "step " << step;
  const btTransform& pa = kept.object.getWorldTransform();
  const btTransform& pb = fresh.object.getWorldTransform();
  for (int row = 0; row < 3; ++row)
    EXPECT_TRUE(SameBits(&pa.getBasis()[row], &pb.getBasis()[row], 3 * sizeof(btScalar))) << "step " << step;
  EXPECT_TRUE(SameBits(&pa.getOrigin(), &pb.getOrigin(), 3 * sizeof(btScalar))) << "step " << step;
}

TEST_F(PhysicsBodySync, SyncingAgainGivesWhatSyncingAfreshGives) {
  GameObject& object = GameObject::Create("Capsule");
  GameObject& parent = GameObject::Create("Parent");
  auto& collider = object.AddComponent<CapsuleCollider>();
  PhysicsBody kept(collider, object.transform(), 1);
  kept.local.kind = ColliderShape::Kind::Capsule;
  kept.local.upright = true;
  kept.local.radius = 0.75f;
  kept.local.height = 3.0f;
  kept.Sync();
  std::mt19937 random(11);
  std::uniform_real_distribution<float> at(-800.0f, 800.0f), step(-2.0f, 2.0f), angle(-360.0f, 360.0f),
      size(0.0f, 4.0f);
  std::uniform_int_distribution<int> pick(0, 8);
  for (int i = 0; i < 4000; ++i) {
    Transform& t = object.transform();
    switch (pick(random)) {
      case 0:  // a ship's move: a short step, mostly level
      case 1:
        t.SetPosition(t.position() + Vector3(step(random), i % 7 == 0 ? step(random) : 0.0f, step(random)));
        break;
      case 2:  // a ship's turn: about the vertical, where the axes' lengths may round differently
        t.SetRotation(Quaternion::Euler(0.0f, angle(random), 0.0f));
        break;
      case 3:  // turned any way
        t.SetRotation(Quaternion::Euler(angle(random), angle(random), angle(random)));
        break;
      case 4:  // scaled through a parent, or taken out of it
        parent.transform().SetLocalScale(Vector3(size(random) + 0.1f, size(random) + 0.1f, size(random) + 0.1f));
        t.SetParent(i % 2 == 0 ? &parent.transform() : nullptr);
        break;
      case 5:  // the size written straight into the shape, without marking it
        kept.local.radius = i % 9 == 0 ? -0.0f : size(random);
        kept.local.height = i % 5 == 0 ? 0.0f : size(random) * 3.0f;
        break;
      case 6:  // the centre moved off the object's origin, marked as a collider marks it
        kept.local.center = i % 3 == 0 ? Vector3::zero : Vector3(at(random), at(random), at(random)) * 0.01f;
        kept.shapeDirty = true;
        break;
      case 7:  // lying along an axis for a while
        kept.local.upright = !kept.local.upright;
        kept.local.direction = i % 3;
        break;
      default:  // synced again where it stands
        break;
    }
    kept.Sync();
    PhysicsBody fresh(collider, object.transform(), 2);
    fresh.local = kept.local;
    fresh.Sync();
    ExpectSameBody(kept, fresh, i);
    if (HasFailure()) break;
  }
}

}  // namespace
