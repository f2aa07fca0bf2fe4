// A body's world-space record of an upright capsule (a controller) is written straight out
// rather than by turning through the identity; it must be what turning gives, to the bit.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "PhysicsTestSupport.hpp"
#include "platform/engine/PhysicsBody.hpp"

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

}  // namespace
