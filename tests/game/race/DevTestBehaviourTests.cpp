// The developers' test-scene behaviours: the stand-alone ship and its thrusters, the mover,
// the camera, the shape drawings and the identity SDK start-up.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "ShapesTestSupport.hpp"
#include "game/race/devtools/BasicShipControl_Test.hpp"
#include "game/race/devtools/BasicShipThruster_Test.hpp"
#include "game/race/devtools/DrawShapes.hpp"
#include "game/race/devtools/TEST_FirebaseInit.hpp"
#include "game/race/devtools/TarvishShipMoveTest.hpp"
#include "game/race/devtools/TestCamera.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/physics/CharacterController.hpp"
#include "platform/engine/rendering/Gizmos.hpp"
#include "platform/engine/input/InputDevices.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/vendors/LocalIdentitySdk.hpp"

using namespace SKV;
using namespace ShapesTests;
using Platform::GameObject;
using Platform::GizmoDrawing;
using Platform::Key;
using Platform::Keyboard;
using Platform::LogType;
using Platform::Vector3;

namespace {

// Used both as a layer number in SetLayer and as a bit, 1 << kWallLayer, in the ray and obstacle
// masks, so walls and masks have to change together.
constexpr int kWallLayer = 8;

class DevTestBehaviourTest : public EngineTest {
 protected:
  // The position is the centre of the box, so the near face lies half the size before it: centre y
  // = 1.5 with height 1 gives a face at y = 1.
  Platform::BoxCollider& Wall(Vector3 position, Vector3 size) {
    GameObject& object = GameObject::Create("Wall");
    object.SetLayer(kWallLayer);
    object.transform().SetPosition(position);
    auto& box = object.AddComponent<Platform::BoxCollider>();
    box.SetSize(size);
    return box;
  }
  // Without a parent the thruster becomes a root object at the origin. The ray length of 4 is also
  // the divisor in the expected boosts, so changing it here invalidates those numbers. With boost
  // left at 0, a wall in the ray adds nothing.
  BasicShipThruster_Test& Thruster(Platform::Transform* parent, bool left, float base, float boost = 0.0f) {
    GameObject& object = parent ? GameObject::Create(left ? "Left" : "Right", *parent)
                                : GameObject::Create(left ? "Left" : "Right");
    auto& thruster = object.AddComponent<BasicShipThruster_Test>();
    thruster.isLeft = left;
    thruster.baseAcceleration = base;
    thruster.boostAcceleration = boost;
    thruster.distance = 4.0f;
    thruster.layerMask = 1 << kWallLayer;
    return thruster;
  }
};

// The boost falls with the square of the hit distance: boost x (1 - 0.5 x hit² / 4). A hit at 1
// gives 1 + 8 x 0.875 = 8, and one at 2 gives 1 + 8 x 0.5 = 5. At 3.5 the factor is -0.53125, so
// the total is -3.25 while the thruster still counts as boosted.
TEST_F(DevTestBehaviourTest, ThrusterBoostsByTheClosenessOfTheWallItsRayHits) {
  // The ray runs up from y = 0 (no rotation) up to 4; the wall's near face at y = hit.
  struct Case {
    float hit;  // 0: no wall
    float acceleration;
  };
  const Case cases[] = {
      {1.0f, 1.0f + 8.0f * (1.0f - 0.5f * 1.0f / 4.0f)},
      {2.0f, 1.0f + 8.0f * (1.0f - 0.5f * 4.0f / 4.0f)},
      {3.5f, 1.0f + 8.0f * (1.0f - 0.5f * 12.25f / 4.0f)},
      {0.0f, 1.0f},
      {5.0f, 1.0f},  // beyond the ray
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "wall at " << c.hit);
    // Each case needs a fresh scene: a wall left over with its face at 1 would stop the ray before
    // the face at 2.
    engine = std::make_unique<Platform::Engine>();
    engine->Boot();
    // The added 0.5 is half the wall's thickness, which puts the near face exactly at c.hit.
    if (c.hit > 0) Wall(Vector3(0, c.hit + 0.5f, 0), Vector3(4, 1, 4));
    auto& thruster = Thruster(nullptr, true, 1.0f, 8.0f);
    EXPECT_NEAR(thruster.GetAcceleration(true, false), c.acceleration, 1e-4f);
    // Has to follow GetAcceleration, since it is that call which casts the ray and sets the flag.
    EXPECT_EQ(thruster.Boosted(), c.hit > 0 && c.hit < 4);
  }
}

TEST_F(DevTestBehaviourTest, ThrusterAimsThroughItsObjectAndItsOwnOffsetAndTurn) {
  GameObject& ship = GameObject::Create("Ship");
  ship.transform().SetPositionAndRotation(Vector3(10, 0, 0), Platform::Quaternion::Euler(0, 0, 90));
  auto& thruster = Thruster(&ship.transform(), false, 2.0f, 4.0f);
  thruster.position = Vector3(1, 0, 0);    // turned with the ship: (10, 1, 0)
  thruster.rotation = Vector3(0, 0, -90);  // up turned to +x, then the ship's 90 back to up
  EXPECT_EQ(thruster.RayOrigin(), Vector3(10, 1, 0));
  EXPECT_EQ(thruster.RayDirection(), Vector3(0, 1, 0));
  Wall(Vector3(10, 3.5f, 0), Vector3(1, 1, 1));  // near face 2 above the origin
  // The face is at y = 3.5 - 0.5 = 3 and the ray starts at y = 1, so the hit distance is 2 and the
  // factor 1 - 0.5 x 4 / 4 = 0.5, for a total of 4.
  EXPECT_NEAR(thruster.GetAcceleration(false, true), 2.0f + 4.0f * 0.5f, 1e-4f);

  thruster.OnDrawGizmos();
  const auto& drawn = Platform::Gizmos::Drawn();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].kind, GizmoDrawing::Kind::WireSphere);
  EXPECT_EQ(drawn[0].from, Vector3(10, 1, 0));
  EXPECT_EQ(drawn[0].radius, 0.2f);
  EXPECT_EQ(drawn[0].color, Platform::Color(1, 0, 0, 1));
  EXPECT_EQ(drawn[1].kind, GizmoDrawing::Kind::Line);
  // The line shows the full ray, y = 1 + 4 = 5, and is not cut off at the wall's face at y = 3.
  EXPECT_EQ(drawn[1].to, Vector3(10, 5, 0));
}

TEST_F(DevTestBehaviourTest, ThrusterWhoseKeyIsUpGivesNothingAndKeepsItsBoostFlag) {
  Wall(Vector3(0, 1.5f, 0), Vector3(4, 1, 4));
  auto& left = Thruster(nullptr, true, 1.0f, 8.0f);
  // This boosted call sets the flag that the checks below expect to survive a call with the key
  // up.
  ASSERT_GT(left.GetAcceleration(true, false), 1.0f);
  EXPECT_EQ(left.GetAcceleration(false, true), 0.0f);
  EXPECT_TRUE(left.isBoosted);
  // This thruster has not fired yet, so its flag is still false although the same wall stands in
  // its ray.
  auto& right = Thruster(nullptr, false, 1.0f, 8.0f);
  EXPECT_EQ(right.GetAcceleration(true, false), 0.0f);
  EXPECT_FALSE(right.isBoosted);
}

// The thrusters have different base accelerations, 1 on the left and 2 on the right, so the summed
// thrust tells which of them fired. Both keep a boost of 0, which leaves the thrust unchanged even
// near a wall.
class TestShip : public DevTestBehaviourTest {
 protected:
  TestShip() {
    GameObject& object = GameObject::Create("TestShip");
    object.AddComponent<Platform::CharacterController>();
    ship = &object.AddComponent<BasicShipControl_Test>();
    left = &Thruster(&object.transform(), true, 1.0f);
    right = &Thruster(&object.transform(), false, 2.0f);
    ship->thrusters = {left, right};
    ship->obstacleMask = 1 << kWallLayer;
  }
  void Hold(std::initializer_list<Key> keys) {
    // Key state is static and outlives a single case, so the arrows are released before the wanted
    // ones are pressed. Hold({}) therefore means that no arrow is down.
    for (Key key : {Key::LeftArrow, Key::RightArrow, Key::UpArrow}) Keyboard::Release(key);
    for (Key key : keys) Keyboard::Press(key);
  }
  BasicShipControl_Test* ship;
  BasicShipThruster_Test* left;
  BasicShipThruster_Test* right;
};

TEST_F(TestShip, ArrowKeysFireTheThrustersAndTurnTheShip) {
  struct Case {
    std::initializer_list<Key> keys;
    // Sum of the base accelerations of the fired thrusters: the up arrow fires both, 1 + 2 = 3.
    float thrust;
    float turn;  // sign of the rotational velocity
  };
  const Case cases[] = {
      {{Key::UpArrow}, 3.0f, 0.0f},
      {{Key::LeftArrow}, 1.0f, -1.0f},
      {{Key::RightArrow}, 2.0f, 1.0f},
      {{Key::LeftArrow, Key::RightArrow}, 3.0f, 0.0f},
      {{}, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.thrust << " " << c.turn);
    // The cases share the fixture's one ship, so its motion is cleared by hand; otherwise each
    // case would start with the velocity and heading of the one before.
    ship->velocity = Vector3();
    ship->rotationalVelocity = 0;
    ship->rotation = 0;
    ship->transform().SetPositionAndRotation(Vector3(), Platform::Quaternion::identity);
    Hold(c.keys);
    Tick();
    const float dt = kStep;
    EXPECT_NEAR(ship->velocity.y, c.thrust * dt, 1e-6f);
    EXPECT_NEAR(ship->transform().position().y, c.thrust * dt, 1e-5f) << "moved by the velocity, unscaled";
    const float turn = c.turn * 5.0f * dt;
    // Damping takes 0.95 x dt of the turn rate gained in this step. The heading checked next is
    // turn x dt without that loss, so the ship has to turn before the rate is damped.
    EXPECT_NEAR(ship->rotationalVelocity, turn - turn * 0.95f * dt, 1e-6f);
    EXPECT_NEAR(ship->rotation, turn * dt, 1e-6f);
    // Euler angles are read back as 0 to 360. Adding 360 before fmod maps a small left turn to
    // just under 360 and leaves no turn at 0.
    EXPECT_NEAR(ship->transform().eulerAngles().z, std::fmod(turn * dt + 360.0f, 360.0f), 1e-3f);
  }
}

TEST_F(TestShip, SpeedAboveTheLimitEasesBackTowardsIt) {
  // Without friction, the easing towards the limit is the sole change to the speed in this step.
  ship->friction = 0;
  ship->velocity = Vector3(0, 1.05f, 0);
  Hold({});
  Tick();
  EXPECT_NEAR(ship->velocity.y, 1.05f - 1.0f * 0.3f * kStep, 1e-5f);
  // Boosted, the higher limit holds.
  ship->maxVelocityBoosting = 2.0f;
  left->isBoosted = true;
  ship->velocity = Vector3(0, 1.05f, 0);
  Hold({Key::RightArrow});  // the left thruster stays boosted without its key
  Tick();
  // 1.05 is now below the limit of 2, so nothing is eased off and the right thruster's 2 x kStep
  // is added in full.
  EXPECT_NEAR(ship->velocity.y, 1.05f + 2.0f * kStep, 1e-5f);
}

TEST_F(TestShip, WallContactBouncesOnceUntilTheDelayRunsOut) {
  auto& wall = Wall(Vector3(5, 0, 0), Vector3(1, 1, 1));
  // Stays on the default layer, which obstacleMask does not include.
  auto& ignored = GameObject::Create("Other").AddComponent<Platform::BoxCollider>();
  Platform::ControllerColliderHit hit;
  hit.collider = &wall;
  // The z part must be ignored: the logged normal has z = 0 and the velocity gains none.
  hit.normal = Vector3(-1, 0, 0.5f);
  ship->velocity = Vector3(0.5f, 0, 0);
  ship->OnControllerColliderHit(hit);
  // v = 0.45 along x; reflected -0.45, plus 0.6 of its projection on the normal.
  EXPECT_NEAR(ship->velocity.x, -0.45f + 0.27f, 1e-6f);
  EXPECT_NEAR(ship->velocity.z, 0.0f, 1e-6f);
  EXPECT_EQ(ship->hasCollided, 0.1f);
  // The velocity is logged as it was before the loss to 0.45, next to the flattened normal.
  EXPECT_EQ(console.Count(LogType::Log, "Collided: (0.50, 0.00, 0.00):(-1.00, 0.00, 0.00)"), 1u);

  ship->OnControllerColliderHit(hit);
  EXPECT_NEAR(ship->velocity.x, -0.18f, 1e-6f) << "inside the delay";
  // Ends the delay by hand, so that the next contact can be refused for its layer alone.
  ship->hasCollided = 0;
  hit.collider = &ignored;
  ship->OnControllerColliderHit(hit);
  EXPECT_NEAR(ship->velocity.x, -0.18f, 1e-6f) << "not an obstacle layer";
}

TEST_F(TestShip, MovingIntoAWallBouncesBack) {
  // The near face is at x = 1.2 - 0.5 = 0.7. One step moves the ship by its unscaled velocity,
  // 0.5, so it is the controller's own width that makes contact.
  Wall(Vector3(1.2f, 0, 0), Vector3(1, 10, 10));
  ship->friction = 0;
  ship->maxVelocity = 1;
  ship->velocity = Vector3(0.5f, 0, 0);
  Hold({});
  Tick();
  EXPECT_LT(ship->velocity.x, 0.0f);
  EXPECT_NEAR(ship->hasCollided, 0.1f - kStep, 1e-6f) << "set during the move, then counted down";
  EXPECT_EQ(console.Count(LogType::Log, "Collided: "), 1u);
  // With the first Tick this makes seven steps, enough to count the delay of 0.1 down to zero.
  Tick(6);
  EXPECT_LE(ship->hasCollided, 0.0f);
}

TEST_F(DevTestBehaviourTest, MoverGoesAlongItsDirectionThenRestartsShiftedSideways) {
  // A fixed seed makes the random sideways shift repeatable, which the final check that z has
  // changed relies on.
  Platform::Random::InitState(7);
  GameObject& object = GameObject::Create("Mover");
  object.transform().SetPosition(Vector3(1, 2, 3));
  auto& mover = object.AddComponent<TarvishShipMoveTest>();
  mover.m_moveDirection = Vector3(2, 0, 0);
  mover.m_moveSpeed = 3;
  mover.m_moveTime = 0.04f;
  Tick();
  EXPECT_EQ(mover.m_startPosition, Vector3(1, 2, 3));
  // Travel uses the normalised direction: 3 x kStep, not 6 x kStep, although m_moveDirection has
  // length 2. The sideways shift below does use the full length.
  EXPECT_EQ(object.transform().position(), Vector3(1 + 3 * kStep, 2, 3));
  Tick();
  EXPECT_EQ(object.transform().position(), Vector3(1 + 6 * kStep, 2, 3));
  Tick();
  Vector3 p = object.transform().position();
  EXPECT_EQ(mover.m_moveTimer, 0.0f);
  // The restart returns x and y to the start position without a further move in the same step.
  EXPECT_EQ(Vector3(p.x, p.y, 0), Vector3(1, 2, 0));
  EXPECT_LE(std::fabs(p.z - 3), 6.0f) << "cross((2, 0, 0), up) = (0, 0, 2), times up to 3";
  EXPECT_NE(p.z, 3.0f);
}

TEST_F(DevTestBehaviourTest, CameraFollowsOnXYAtHeightTen) {
  GameObject& target = GameObject::Create("Target");
  target.transform().SetPosition(Vector3(4, 5, 6));
  GameObject& cameraObject = GameObject::Create("Camera");
  auto& camera = cameraObject.AddComponent<TestCamera>();
  Tick();
  EXPECT_EQ(cameraObject.transform().position(), Vector3()) << "nothing to follow yet";
  camera.m_toTrack = &target;
  Tick();
  // x and y come from the target; its z of 6 is replaced by 10.
  EXPECT_EQ(cameraObject.transform().position(), Vector3(4, 5, 10));
}

TEST_F(DevTestBehaviourTest, DrawShapesDrawsTheConvexFanAndTheConcaveSample) {
  GameObject& object = GameObject::Create("Shapes");
  object.transform().SetPosition(Vector3(1, 2, 3));
  object.transform().SetLocalScale(Vector3(2, 2, 2));
  auto& shapes = object.AddComponent<DrawShapes>();
  Tick();
  Platform::Gizmos::DrawSceneView();
  const auto& drawn = Platform::Gizmos::Drawn();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].kind, GizmoDrawing::Kind::Mesh);
  EXPECT_EQ(drawn[0].color, Platform::Color(0, 0, 1, 1));
  // The convex mesh is drawn 10 to the side of the object, 1 + 10 = 11, and at ten times its
  // scale, 2 x 10 = 20. The concave one uses the object's own position and scale.
  EXPECT_EQ(drawn[0].from, Vector3(11, 2, 3));
  EXPECT_EQ(drawn[0].scale, Vector3(20, 20, 20));
  // A fan around vertex 0: five vertices give 5 - 2 = 3 triangles.
  EXPECT_EQ(drawn[0].mesh->triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3, 0, 3, 4}));
  EXPECT_EQ(drawn[0].mesh->vertices()[3], Vector3(0.5f, 2, 0));
  EXPECT_EQ(drawn[0].mesh->normals(), std::vector<Vector3>(5, Vector3(0, 1, 0)));
  EXPECT_EQ(drawn[1].from, Vector3(1, 2, 3));
  EXPECT_EQ(drawn[1].scale, Vector3(2, 2, 2));
  // Two pieces sharing vertex 3: vertices 0 to 3 make two triangles and vertices 3 to 7 make
  // three.
  EXPECT_EQ(drawn[1].mesh->triangles(), (std::vector<int>{0, 1, 3, 1, 2, 3, 3, 4, 7, 4, 5, 7, 5, 6, 7}));
  EXPECT_EQ(drawn[1].mesh->vertexCount(), 8);

  // Drops the two scene drawings, so that the emptiness check covers just the direct calls with
  // too few vertices.
  Platform::Gizmos::Clear();
  const Vector3 two[] = {Vector3(), Vector3(1, 0, 0)};
  shapes.DrawConvex(two);
  shapes.concaveVerts.resize(2);
  shapes.DrawConcave();
  EXPECT_TRUE(Platform::Gizmos::Drawn().empty());
  EXPECT_EQ(console.Count(LogType::Error, "At least 3 vertices are required for a convex shape."), 1u);
  EXPECT_EQ(console.Count(LogType::Log, "Size 2"), 1u);
  EXPECT_EQ(console.Count(LogType::Log, "Size 4"), 1u);
  EXPECT_EQ(console.Count(LogType::Error, "At least 3 vertices are required for a concave shape."), 1u);
}

#ifndef NDEBUG
// Built only without NDEBUG. The sdk member is initialised before the constructor body runs, so
// SetCurrent receives a finished object even though the member is declared last.
class IdentityInit : public DevTestBehaviourTest {
 protected:
  IdentityInit() { Platform::IdentitySdk::SetCurrent(sdk); }
  // The current SDK is static state, so it is reset here to keep this one from leaking into later
  // tests.
  ~IdentityInit() override { Platform::IdentitySdk::SetCurrent(nullptr); }
  std::shared_ptr<Platform::LocalIdentitySdk> sdk = std::make_shared<Platform::LocalIdentitySdk>();
};

TEST_F(IdentityInit, AvailableDependenciesStartTheDefaultAppOnTheMainThread) {
  auto& init = GameObject::Create("Init").AddComponent<TEST_FirebaseInit>();
  Tick();
  EXPECT_EQ(sdk->checkCount(), 1);
  EXPECT_TRUE(sdk->defaultAppCreated());
  EXPECT_EQ(console.Count(LogType::Log, "Firebase Initialized successfully!"), 1u);
  // The inner catch checks the message and rethrows, because EXPECT_THROW checks the type alone
  // and needs the exception to reach it.
  EXPECT_THROW(
      {
        try {
          init.TriggerTestCrash();
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "This is a test crash.");
          throw;
        }
      },
      std::runtime_error);
}

TEST_F(IdentityInit, MissingDependenciesAreReportedByName) {
  // Set before the component exists, so that its start-up check already sees the missing status.
  sdk->SetDependencyStatus(Platform::IdentityDependencyStatus::UnavailableMissing);
  GameObject::Create("Init").AddComponent<TEST_FirebaseInit>();
  Tick(2);
  EXPECT_FALSE(sdk->defaultAppCreated());
  EXPECT_EQ(console.Count(LogType::Error, "Could not resolve all Firebase dependencies: UnavailableMissing"),
            1u);
}
#endif

}  // namespace
