/*
 * Checks the transform hierarchy: how local poses combine into world poses, how a change to an
 * ancestor reaches cached values below it, and how parenting, sibling order and the change flag
 * behave. The fixture's parent is moved, turned and scaled at once, so mixing up the order of
 * these steps or leaving one out gives a wrong number. Most results are compared with a tolerance,
 * but the test of the inverse matrix demands identical bytes.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/MathTestSupport.hpp"
#include "platform/engine/core/Transform.hpp"

using namespace Platform;
using namespace EngineTests;
using MathTest::Near;

namespace {

class TransformTest : public EngineTest {
 protected:
  // A parent moved, turned 90 degrees about y and scaled by 2, with a child below it.
  void SetUp() override {
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent.transform().SetLocalScale({2, 2, 2});
  }
  // Must be declared before the child, whose initializer uses it. Both exist before SetUp runs, so
  // the parent gets its pose with the child already attached.
  GameObject& parent = GameObject::Create("Parent");
  GameObject& child = GameObject::Create("Child", parent.transform());
};

TEST_F(TransformTest, ChildWorldPoseComposesTheParents) {
  Transform& t = child.transform();
  // Scaled by 2 and turned, the offset becomes (2, 0, 0), and the parent's own position makes it
  // 10 + 2 = 12 in x.
  t.SetLocalPosition({0, 0, 1});
  // Forward under a 90-degree yaw points along +x; scale 2 doubles the offset.
  EXPECT_TRUE(Near(t.position(), {12, 0, 0}));
  EXPECT_TRUE(Near(t.forward(), {1, 0, 0}));
  EXPECT_TRUE(Near(t.right(), {0, 0, -1}));
  EXPECT_TRUE(Near(t.up(), {0, 1, 0}));
  EXPECT_TRUE(Near(t.lossyScale(), {2, 2, 2}));
  EXPECT_TRUE(Near(t.eulerAngles(), {0, 90, 0}));
  EXPECT_TRUE(Near(t.localEulerAngles(), {0, 0, 0}));
}

TEST_F(TransformTest, WorldAndLocalRoundTrip) {
  Transform& t = child.transform();
  t.SetLocalPosition({1, 2, 3});
  t.SetLocalRotation(Quaternion::Euler(10, 20, 30));
  const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {-3, 5, 2.5f}, {100, -40, 7}};
  for (Vector3 p : points) {
    // Each pair must undo itself for the same numbers, whether they are taken as a point, a
    // direction or a vector. These differ in whether position and scale apply.
    EXPECT_TRUE(Near(t.InverseTransformPoint(t.TransformPoint(p)), p));
    EXPECT_TRUE(Near(t.InverseTransformDirection(t.TransformDirection(p)), p));
    EXPECT_TRUE(Near(t.InverseTransformVector(t.TransformVector(p)), p));
    EXPECT_TRUE(Near(t.worldToLocalMatrix().MultiplyPoint3x4(t.localToWorldMatrix().MultiplyPoint3x4(p)), p));
  }
  EXPECT_TRUE(Near(t.TransformDirection({0, 0, 1}), t.forward())) << "directions ignore scale";
  // The child's own scale is 1, so the length of 2 comes from the parent alone.
  EXPECT_NEAR(t.TransformVector({0, 0, 1}).magnitude(), 2.0f, 1e-4f) << "vectors carry scale";

  t.SetPosition({5, 6, 7});
  EXPECT_TRUE(Near(t.position(), {5, 6, 7}));
  EXPECT_TRUE(Near(t.localPosition(), parent.transform().InverseTransformPoint({5, 6, 7})));
  Quaternion wanted = Quaternion::Euler(0, 45, 0);
  t.SetRotation(wanted);
  EXPECT_EQ(t.rotation(), wanted);
  // The local rotation is what remains after the parent's: 45 - 90 = -45 degrees of yaw.
  EXPECT_EQ(t.localRotation(), Quaternion::Euler(0, -45, 0));
}

TEST_F(TransformTest, MovingTheParentMovesCachedChildren) {
  Transform& t = child.transform();
  t.SetLocalPosition({0, 0, 1});
  // Has no offset of its own, so it shares the child's world position. It is there to show that a
  // change passes through more than one level.
  GameObject& grandchild = GameObject::Create("Grandchild", t);
  EXPECT_TRUE(Near(grandchild.transform().position(), {12, 0, 0}));  // caches filled
  // Must invalidate what the reads above have cached two levels down. The child's offset of (2, 0,
  // 0) is unchanged, so the new position is (2, 5, 0).
  parent.transform().SetPosition({0, 5, 0});
  EXPECT_TRUE(Near(t.position(), {2, 5, 0}));
  EXPECT_TRUE(Near(grandchild.transform().position(), {2, 5, 0}));
  // Cancels the parent's yaw, so the doubled offset points along z again: (0, 5, 0) + (0, 0, 2).
  parent.transform().Rotate({0, -90, 0});
  EXPECT_TRUE(Near(grandchild.transform().position(), {0, 5, 2}));
  EXPECT_TRUE(Near(grandchild.transform().forward(), {0, 0, 1}));
}

// The world-to-local matrix follows every move of an ancestor, back and forth, exactly as one
// made fresh at that pose.
TEST_F(TransformTest, WorldToLocalIsAlwaysTheOneOfTheCurrentPose) {
  struct Pose {
    const char* name;
    Vector3 parentPosition;
    Vector3 grandparentPosition;
  };
  const Pose poses[] = {
      {"start", {10, 0, 0}, {0, 0, 0}},
      {"parent moved", {4, 1, -3}, {0, 0, 0}},
      {"parent back", {10, 0, 0}, {0, 0, 0}},
      {"read twice with no move", {10, 0, 0}, {0, 0, 0}},
      {"grandparent moved", {10, 0, 0}, {0, 5, 0}},
      {"grandparent back", {10, 0, 0}, {0, 0, 0}},
  };
  GameObject& grandparent = GameObject::Create("Grandparent");
  // With false the parent keeps its local pose, so the grandparent's position adds to it instead
  // of being compensated for.
  parent.transform().SetParent(grandparent.transform(), false);
  // Compares bytes rather than values within a tolerance, so even a last-bit difference between a
  // reused matrix and a new one fails.
  auto same = [](const Matrix4x4& a, const Matrix4x4& b) { return std::memcmp(a.m.data(), b.m.data(), sizeof(a.m)) == 0; };
  for (const Pose& pose : poses) {
    SCOPED_TRACE(pose.name);
    grandparent.transform().SetLocalPosition(pose.grandparentPosition);
    parent.transform().SetLocalPosition(pose.parentPosition);
    child.transform().SetPosition({1, 2, 3});  // placed in world space through the parent's inverse

    // This pair is made anew for every pose and can hold nothing computed for an earlier one. That
    // makes it the reference for the long-lived parent.
    GameObject& freshGrandparent = GameObject::Create("Fresh grandparent");
    freshGrandparent.transform().SetLocalPosition(pose.grandparentPosition);
    GameObject& fresh = GameObject::Create("Fresh", freshGrandparent.transform());
    fresh.transform().SetLocalPosition(pose.parentPosition);
    fresh.transform().SetLocalRotation(parent.transform().localRotation());
    fresh.transform().SetLocalScale(parent.transform().localScale());
    EXPECT_TRUE(same(parent.transform().worldToLocalMatrix(), fresh.transform().worldToLocalMatrix()));
    const Vector3 expected = fresh.transform().InverseTransformPoint({1, 2, 3});
    const Vector3 placed = child.transform().localPosition();
    // The child was placed through the parent's inverse, so a stale inverse would show here even
    // if the matrix itself compared equal later.
    EXPECT_EQ(std::memcmp(&expected, &placed, sizeof expected), 0);
    Object::DestroyImmediate(freshGrandparent);
  }
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalPoseAsAsked) {
  GameObject& loose = GameObject::Create("Loose");
  loose.transform().SetPositionAndRotation({3, 1, 4}, Quaternion::Euler(0, 30, 0));
  // By default the world pose is kept, so the local values must make up for the parent: under a
  // scale of 2, a world scale of 1 needs a local scale of 0.5.
  loose.transform().SetParent(parent.transform());
  EXPECT_TRUE(Near(loose.transform().position(), {3, 1, 4}));
  EXPECT_EQ(loose.transform().rotation(), Quaternion::Euler(0, 30, 0));
  EXPECT_TRUE(Near(loose.transform().lossyScale(), {1, 1, 1}));
  EXPECT_TRUE(Near(loose.transform().localScale(), {0.5f, 0.5f, 0.5f}));

  loose.transform().SetParent(nullptr);
  EXPECT_TRUE(Near(loose.transform().position(), {3, 1, 4}));
  EXPECT_TRUE(Near(loose.transform().localScale(), {1, 1, 1}));

  // With false the local numbers stay and the object moves in the world: (3, 1, 4) ends up at (18,
  // 2, -6) under this parent.
  loose.transform().SetParent(parent.transform(), false);
  EXPECT_TRUE(Near(loose.transform().localPosition(), {3, 1, 4}));
  EXPECT_TRUE(Near(loose.transform().position(), parent.transform().TransformPoint({3, 1, 4})));
}

TEST_F(TransformTest, SetParentRefusesCycles) {
  // The child is already below the parent, so this would close a loop, as would making a transform
  // its own parent. Both calls log an error and leave the hierarchy as it was.
  parent.transform().SetParent(child.transform());
  EXPECT_EQ(parent.transform().parent(), nullptr);
  parent.transform().SetParent(parent.transform());
  EXPECT_EQ(console.Errors().size(), 2u);
}

TEST_F(TransformTest, SiblingOrderAndChildLookup) {
  GameObject& b = GameObject::Create("B", parent.transform());
  GameObject& c = GameObject::Create("C", parent.transform());
  Transform& p = parent.transform();
  EXPECT_EQ(p.childCount(), 3);
  EXPECT_EQ(&p.GetChild(2), &c.transform());
  EXPECT_THROW(p.GetChild(3), std::out_of_range);
  // The children go from Child, B, C to C, Child, B, and after SetAsLastSibling to C, B, Child.
  c.transform().SetAsFirstSibling();
  EXPECT_EQ(c.transform().GetSiblingIndex(), 0);
  EXPECT_EQ(child.transform().GetSiblingIndex(), 1);
  child.transform().SetAsLastSibling();
  EXPECT_EQ(&p.GetChild(2), &child.transform());
  // An index past the end is clamped to the last place, here 2, whereas GetChild throws for one.
  b.transform().SetSiblingIndex(99);
  EXPECT_EQ(b.transform().GetSiblingIndex(), 2);
  EXPECT_EQ(&child.transform().root(), &p);
  EXPECT_TRUE(child.transform().IsChildOf(p));
  EXPECT_FALSE(p.IsChildOf(child.transform()));
}

TEST_F(TransformTest, TranslateRotateAndLookAt) {
  Transform& t = GameObject::Create("Mover").transform();
  t.SetRotation(Quaternion::Euler(0, 90, 0));
  t.Translate({0, 0, 1});
  EXPECT_TRUE(Near(t.position(), {1, 0, 0})) << "self space follows the rotation";
  t.Translate({0, 0, 1}, Space::World);
  EXPECT_TRUE(Near(t.position(), {1, 0, 1}));
  // Uses the parent's axes but not its scale: the parent's forward is +x, so x grows by 1 and not
  // by 2.
  t.Translate({0, 0, 1}, parent.transform());
  EXPECT_TRUE(Near(t.position(), {2, 0, 1}));

  t.SetRotation(Quaternion::identity);
  t.Rotate({90, 0, 0});
  // A turn in world space goes to the left of the current rotation in the product. Swapping the
  // factors in the expected value would describe a different orientation.
  t.Rotate({0, 90, 0}, Space::World);
  EXPECT_EQ(t.rotation(), Quaternion::Euler(0, 90, 0) * Quaternion::Euler(90, 0, 0));
  t.SetRotation(Quaternion::identity);
  t.Rotate(Vector3::up, 90);
  EXPECT_TRUE(Near(t.forward(), {1, 0, 0}));

  t.SetPosition({0, 0, 0});
  // The position lies 1 to the left of the pivot, and half a turn carries it to 1 on the right: x
  // = 1 + 1 = 2.
  t.RotateAround({1, 0, 0}, Vector3::up, 180);
  EXPECT_TRUE(Near(t.position(), {2, 0, 0}));

  t.LookAt(Vector3{2, 0, 5});
  EXPECT_TRUE(Near(t.forward(), {0, 0, 1}));
  Quaternion before = t.rotation();
  // Gives a direction of zero length, from which no rotation can be derived, so the old one must
  // stay.
  t.LookAt(t.position());
  EXPECT_EQ(t.rotation(), before) << "looking at its own position changes nothing";

  t.SetForward({-1, 0, 0});
  EXPECT_TRUE(Near(t.forward(), {-1, 0, 0}));
  t.SetUp({0, 0, 1});
  EXPECT_TRUE(Near(t.up(), {0, 0, 1}));
  t.SetRight({0, 1, 0});
  EXPECT_TRUE(Near(t.right(), {0, 1, 0}));
}

TEST_F(TransformTest, HasChangedFollowsOwnAndAncestorChanges) {
  Transform& t = child.transform();
  // The flag is set from the start, so a reader that has never cleared it sees a change.
  EXPECT_TRUE(t.hasChanged());
  t.SetHasChanged(false);
  EXPECT_FALSE(t.hasChanged());
  // Computes the world position after the flag is cleared, so a flag raised by filling a cache
  // would be caught on the next line.
  EXPECT_TRUE(Near(t.position(), {10, 0, 0}));
  EXPECT_FALSE(t.hasChanged()) << "reading does not change";
  parent.transform().SetPosition({1, 1, 1});
  EXPECT_TRUE(t.hasChanged()) << "a parent's move changes the child";
  t.SetHasChanged(false);
  // The move above raised the parent's own flag. Unless it is cleared here, the last check could
  // not tell that old change from one passed up by the child.
  parent.transform().SetHasChanged(false);
  t.SetLocalScale({3, 3, 3});
  EXPECT_TRUE(t.hasChanged());
  EXPECT_FALSE(parent.transform().hasChanged()) << "a child's change leaves the parent alone";
}

}  // namespace
