// The trigger pass answers an upright capsule against a yawed box or a sphere directly; where
// it does, the answer must be the general convex test's, and near touching it must defer.

#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "platform/engine/PhysicsTestSupport.hpp"
#include "platform/engine/physics/world/PhysicsBody.hpp"
#include "platform/engine/physics/world/PhysicsNarrowPhase.hpp"
#include "platform/engine/physics/world/PhysicsUprightOverlap.hpp"

using namespace Platform;
using namespace PhysicsTests;

namespace {

// Checks the quick answer for an upright capsule against a yawed box or a sphere by comparing it
// with the general convex test on the same two bodies. Each case poses and reshapes the bodies in
// place with a Set method, which ends in Sync, and then asks all the overlap functions about the
// pair. An empty quick answer means the pair is left to the general test, so the random tests also
// count the answers given; otherwise a quick path that always declined would pass.
class UprightOverlapTest : public EngineTests::EngineTest {
 protected:
  UprightOverlapTest()
      : capsuleObject(GameObject::Create("Capsule")),
        otherObject(GameObject::Create("Other")),
        capsule(capsuleObject.AddComponent<CapsuleCollider>(), capsuleObject.transform(), 1),
        other(otherObject.AddComponent<BoxCollider>(), otherObject.transform(), 2) {}

  // Replacing the whole local shape drops whatever the previous case set. Sync comes last, once
  // pose and shape are both in place. The capsule object's rotation is not touched here, so a
  // lying capsule is described by upright and direction alone, and callers must pass a pair that
  // agrees.
  void SetCapsule(Vector3 position, float radius, float height, bool upright = true, int direction = 1) {
    capsuleObject.transform().SetPosition(position);
    capsule.local = ColliderShape{};
    capsule.local.kind = ColliderShape::Kind::Capsule;
    capsule.local.upright = upright;
    capsule.local.direction = direction;
    capsule.local.radius = radius;
    capsule.local.height = height;
    capsule.Sync();
  }
  void SetBox(Vector3 position, Quaternion rotation, Vector3 size) {
    otherObject.transform().SetPositionAndRotation(position, rotation);
    other.local = ColliderShape{};
    other.local.kind = ColliderShape::Kind::Box;
    other.local.size = size;
    other.Sync();
  }
  // The component behind this body stays a BoxCollider; only the body's local shape becomes a
  // sphere.
  void SetSphere(Vector3 position, float radius) {
    otherObject.transform().SetPositionAndRotation(position, Quaternion::identity);
    other.local = ColliderShape{};
    other.local.kind = ColliderShape::Kind::Sphere;
    other.local.radius = radius;
    other.Sync();
  }

  // Both orders: any answer given is the general test's, in that order.
  int CheckAgainstGeneral(const char* what, int index) {
    // Ends at 0, 1 or 2, one for each order that got a quick answer.
    int answered = 0;
    for (bool capsuleFirst : {true, false}) {
      const PhysicsBody& a = capsuleFirst ? capsule : other;
      const PhysicsBody& b = capsuleFirst ? other : capsule;
      const bool general = BodiesOverlap(a, b);
      // Must hold whether or not the quick test answers, since this call has to give a result for
      // every pair.
      EXPECT_EQ(TriggerBodiesOverlap(a, b), general) << what << " case " << index;
      if (const std::optional<bool> quick = UprightOverlap(a, b)) {
        EXPECT_EQ(*quick, general) << what << " case " << index << (capsuleFirst ? "" : " (box first)");
        ++answered;
        (general ? overlapping : apart) += 1;
      }
    }
    return answered;
  }

  // The two references stay declared ahead of the bodies: members are initialised in declaration
  // order, and the bodies' initialisers use them.
  GameObject& capsuleObject;
  GameObject& otherObject;
  PhysicsBody capsule;
  PhysicsBody other;
  // Tallies of quick answers by result, counted per order, so one case can add two.
  int overlapping = 0;
  int apart = 0;
};

TEST_F(UprightOverlapTest, RandomCapsulesAndYawedBoxesGiveTheGeneralTestsAnswer) {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> at(-800.0f, 800.0f), unit(-1.0f, 1.0f), size(0.0f, 12.0f),
      radius(0.05f, 2.0f), height(0.0f, 6.0f), yaw(-360.0f, 360.0f);
  constexpr int kCases = 6000;
  int answered = 0;
  for (int i = 0; i < kCases; ++i) {
    const Vector3 centre(at(random), at(random) * 0.1f, at(random));
    // Flat pads, tall gates and sometimes a box of no thickness at all.
    Vector3 dims(size(random), size(random) * 0.5f, size(random));
    // The zero thickness and the unturned boxes below are forced at intervals, because random
    // draws would hardly ever produce them exactly.
    if (i % 17 == 0) dims.y = 0.0f;
    SetBox(centre, Quaternion::Euler(0.0f, i % 9 == 0 ? 0.0f : yaw(random), 0.0f), dims);
    const float r = radius(random);
    // Can be less than twice the radius, such as radius 2 with height 1, which leaves no straight
    // part.
    const float h = height(random);
    // Half the box, plus the capsule's own extent, plus one unit, so offsets fall on both sides of
    // touching. A 4 x 2 x 6 box with radius 0.5 and height 2 gives (3.5, 3.5, 4.5).
    const Vector3 reach = dims * 0.5f + Vector3(r, r + h * 0.5f, r) + Vector3(1.0f, 1.0f, 1.0f);
    SetCapsule(centre + Vector3(unit(random) * reach.x, unit(random) * reach.y, unit(random) * reach.z), r, h);
    answered += CheckAgainstGeneral("box", i);
  }
  // At least 95 percent of both orders: more than 11400 of 12000.
  EXPECT_GT(answered, 2 * kCases * 95 / 100) << "the direct answer is the usual one";
  EXPECT_GT(overlapping, kCases / 4);
  EXPECT_GT(apart, kCases / 4);
}

TEST_F(UprightOverlapTest, RandomCapsulesAndSpheresGiveTheGeneralTestsAnswer) {
  std::mt19937 random(12);
  std::uniform_real_distribution<float> at(-800.0f, 800.0f), unit(-1.0f, 1.0f), radius(0.0f, 3.0f),
      height(0.0f, 6.0f);
  constexpr int kCases = 4000;
  int answered = 0;
  for (int i = 0; i < kCases; ++i) {
    const Vector3 centre(at(random), at(random) * 0.1f, at(random));
    // The sphere may shrink to a point, but the added 0.05 keeps the capsule's radius above zero.
    const float rs = radius(random), r = radius(random) + 0.05f, h = height(random);
    SetSphere(centre, rs);
    const float reach = rs + r + 1.0f;
    SetCapsule(centre + Vector3(unit(random) * reach, unit(random) * (reach + h * 0.5f), unit(random) * reach), r, h);
    answered += CheckAgainstGeneral("sphere", i);
  }
  EXPECT_GT(answered, 2 * kCases * 95 / 100);
  EXPECT_GT(overlapping, kCases / 4);
  EXPECT_GT(apart, kCases / 4);
}

// A capsule of radius 0.5 and height 2 (a straight part of 1) beside a 4 x 2 x 6 box turned
// 30 degrees, at its faces, edges, corners, top and bottom: a little way off either side is
// answered and right; at the touching distance itself the general test decides.
TEST_F(UprightOverlapTest, AtTheTouchingDistanceTheGeneralTestDecides) {
  const Vector3 box(100.0f, 5.0f, -40.0f);
  const Quaternion yaw = Quaternion::Euler(0.0f, 30.0f, 0.0f);
  SetBox(box, yaw, Vector3(4.0f, 2.0f, 6.0f));
  struct Case {
    const char* where;
    Vector3 surface;  // a point of the box's surface, in its frame
    Vector3 out;      // the way out from there
  };
  // These make the slanted directions unit length, so that a gap along them is a true distance.
  const float diagonal = 1.0f / std::sqrt(2.0f), corner = 1.0f / std::sqrt(3.0f);
  const Case cases[] = {
      {"side face", {2.0f, 0.0f, 0.5f}, {1.0f, 0.0f, 0.0f}},
      {"end face", {-1.0f, 0.3f, -3.0f}, {0.0f, 0.0f, -1.0f}},
      {"upright edge", {2.0f, 0.0f, 3.0f}, {diagonal, 0.0f, diagonal}},
      {"top", {0.5f, 1.0f, 1.0f}, {0.0f, 1.0f, 0.0f}},
      {"bottom", {0.0f, -1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}},
      {"top edge", {-2.0f, 1.0f, 0.0f}, {-diagonal, diagonal, 0.0f}},
      {"corner", {2.0f, 1.0f, -3.0f}, {corner, corner, -corner}},
  };
  for (const Case& c : cases) {
    // From the surface point out to the capsule's nearest core point, then to its centre.
    const float straight = c.out.y > 0.0f ? 0.5f : c.out.y < 0.0f ? -0.5f : 0.0f;
    for (float gap : {-0.2f, -0.05f, -1e-4f, 0.0f, 1e-4f, 0.05f, 0.2f}) {
      // For the top at gap 0.05, y is 1 + 0.55 + 0.5 = 2.05: the core's lower end is at 1.55,
      // which is 0.55 above the face and 0.05 more than the radius.
      const Vector3 local = c.surface + c.out * (0.5f + gap) + Vector3(0.0f, straight, 0.0f);
      SetCapsule(box + yaw * local, 0.5f, 2.0f);
      // The scaled gap only labels failure messages.
      CheckAgainstGeneral(c.where, static_cast<int>(gap * 1e4f));
      const std::optional<bool> quick = UprightOverlap(capsule, other);
      if (std::fabs(gap) >= 0.05f) {
        // Fatal, because the next line dereferences the answer.
        ASSERT_TRUE(quick.has_value()) << c.where << " " << gap;
        // Judged by the sign of the gap, so this does not rely on the general test being right.
        EXPECT_EQ(*quick, gap < 0.0f) << c.where << " " << gap;
      } else {
        EXPECT_FALSE(quick.has_value()) << c.where << " " << gap << ": too close to call";
      }
    }
  }
}

TEST_F(UprightOverlapTest, OtherShapesAndTurnsAreLeftToTheGeneralTest) {
  struct Case {
    const char* what;
    Quaternion boxRotation;
    bool uprightCapsule;
    int direction;
  };
  const Case cases[] = {
      {"box pitched", Quaternion::Euler(10.0f, 30.0f, 0.0f), true, 1},
      {"box rolled", Quaternion::Euler(0.0f, 0.0f, 0.5f), true, 1},
      {"capsule along x", Quaternion::identity, false, 0},
      {"capsule along z", Quaternion::identity, false, 2},
  };
  for (const Case& c : cases) {
    // Declining must not depend on distance: the capsule is deep in the box at 0 and clear of it
    // at 3.
    for (float offset : {0.0f, 1.4f, 3.0f}) {
      SetBox(Vector3(0.0f, 0.0f, 0.0f), c.boxRotation, Vector3(2.0f, 2.0f, 2.0f));
      SetCapsule(Vector3(offset, 0.2f, 0.1f), 0.5f, 3.0f, c.uprightCapsule, c.direction);
      EXPECT_FALSE(UprightOverlap(capsule, other).has_value()) << c.what;
      EXPECT_FALSE(UprightOverlap(other, capsule).has_value()) << c.what;
      EXPECT_EQ(TriggerBodiesOverlap(capsule, other), BodiesOverlap(capsule, other)) << c.what << " " << offset;
    }
  }
  // Two boxes: no capsule in the pair.
  PhysicsBody box(capsuleObject.AddComponent<BoxCollider>(), capsuleObject.transform(), 3);
  box.local.kind = ColliderShape::Kind::Box;
  box.local.size = Vector3(1.0f, 1.0f, 1.0f);
  box.Sync();
  EXPECT_FALSE(UprightOverlap(box, other).has_value());
  EXPECT_EQ(TriggerBodiesOverlap(box, other), BodiesOverlap(box, other));
}

}  // namespace
