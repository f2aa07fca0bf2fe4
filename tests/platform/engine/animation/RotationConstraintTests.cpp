/*
 * Checks that a constraint writes its object's world rotation from a weighted blend of source
 * transforms, and leaves the object alone when it is inactive or has nothing to follow. The tests
 * pose the sources and the parent, let the engine tick so that the constraint applies itself, and
 * then compare world rotations. Activation is the exception, as it takes effect before the next
 * tick.
 */
#include <gtest/gtest.h>

#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/animation/RotationConstraint.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"

namespace {

using Platform::Quaternion;
using Platform::Vector3;

float Angle(Quaternion a, Quaternion b) { return Quaternion::Angle(a, b); }

class RotationConstraintTest : public EngineTests::EngineTest {};

// A label under a card: the card flips, the label keeps the steady object's rotation.
TEST_F(RotationConstraintTest, ItsObjectKeepsTheSourcesRotationWhileItsParentTurns) {
  Platform::GameObject& steady = Platform::GameObject::Create("Steady");
  steady.transform().SetEulerAngles({0.0f, 0.0f, 10.0f});
  Platform::GameObject& card = Platform::GameObject::Create("Card");
  // The label is a child of the card, so its world rotation follows the card unless the constraint
  // rewrites it.
  Platform::GameObject& label = Platform::GameObject::Create("Label", card.transform());
  auto& constraint = label.AddComponent<Platform::RotationConstraint>();
  card.transform().SetEulerAngles({0.0f, -180.0f, 0.0f});
  Tick();
  EXPECT_LT(Angle(label.transform().rotation(), card.transform().rotation()), 0.01f) << "inactive: it turns with its parent";

  constraint.AddSource({&steady.transform(), 1.0f});
  constraint.SetConstraintActive(true);
  // No tick lies between activation and this check, so SetConstraintActive itself must apply the
  // rotation.
  EXPECT_LT(Angle(label.transform().rotation(), steady.transform().rotation()), 0.01f) << "applied at once";
  for (float y : {-135.0f, -90.0f, 0.0f}) {
    card.transform().SetEulerAngles({0.0f, y, 0.0f});
    Tick();
    EXPECT_LT(Angle(label.transform().rotation(), steady.transform().rotation()), 0.01f) << y;
  }
  // The offset is multiplied on the right of the source's rotation, so it turns about the source's
  // own axes and not the world's.
  constraint.rotationOffset = {0.0f, 90.0f, 0.0f};
  Tick();
  EXPECT_LT(Angle(label.transform().rotation(), steady.transform().rotation() * Quaternion::Euler({0.0f, 90.0f, 0.0f})), 0.01f);

  constraint.SetConstraintActive(false);
  constraint.rotationOffset = {};
  // The label keeps the local rotation last written to it, so turning the card now carries it away
  // from the steady object.
  card.transform().SetEulerAngles({0.0f, 45.0f, 0.0f});
  Tick();
  EXPECT_GT(Angle(label.transform().rotation(), steady.transform().rotation()), 30.0f) << "off again: left alone";
}

TEST_F(RotationConstraintTest, SourcesBlendByWeightAndAGoneOrWeightlessSourceCountsForNothing) {
  Platform::GameObject& a = Platform::GameObject::Create("A");
  Platform::GameObject& b = Platform::GameObject::Create("B");
  b.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  Platform::GameObject& weightless = Platform::GameObject::Create("Weightless");
  weightless.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
  Platform::GameObject& object = Platform::GameObject::Create("Object");
  object.transform().SetEulerAngles({0.0f, 0.0f, 30.0f});
  auto& constraint = object.AddComponent<Platform::RotationConstraint>();
  Quaternion unused;
  // With no sources there is no rotation to give: the call returns false, and the active
  // constraint below must leave the 30 degrees about z as they are.
  EXPECT_FALSE(constraint.SourcesRotation(unused));
  constraint.SetConstraintActive(true);
  Tick();
  EXPECT_NEAR(object.transform().eulerAngles().z, 30.0f, 0.01f) << "no source: untouched";

  // A has no rotation and B is turned 90 degrees about y, so equal weights give 45. The third
  // source is turned about x and would tilt the result if its weight of 0 counted.
  constraint.AddSource({&a.transform(), 1.0f});
  constraint.AddSource({&b.transform(), 1.0f});
  constraint.AddSource({&weightless.transform(), 0.0f});
  Tick();
  EXPECT_NEAR(object.transform().eulerAngles().y, 45.0f, 0.05f) << "halfway between equal weights";
  Platform::Object::DestroyImmediate(&b);
  Tick();
  EXPECT_LT(Angle(object.transform().rotation(), a.transform().rotation()), 0.01f) << "the gone source drops out";
  // The destroyed source's entry stays in the list and is only skipped in the blend, so the count
  // is still 3.
  EXPECT_EQ(constraint.sourceCount(), 3);
}

}  // namespace
