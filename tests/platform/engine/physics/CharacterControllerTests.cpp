// CharacterController::Move: sliding, corners, contact callbacks, flags, enabling, and the
// agreement of the 2D wall path with Bullet's sweeps.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/MathTestSupport.hpp"
#include "platform/engine/PhysicsTestSupport.hpp"
#include "platform/engine/physics/world/PhysicsTuning.hpp"

using namespace Platform;
using namespace PhysicsTests;
using MathTest::Near;

namespace {

// A finished move stays this far from whatever it touched, so expected positions subtract it in
// addition to the radius: against a face at 5, a radius of 0.5 gives 4.5 - kGap.
constexpr float kGap = PhysicsTuning::kContactGap;

class ControllerTest : public EngineTests::EngineTest {
 protected:
  // The world is looked up again on each call because several tests replace the engine halfway; a
  // stored reference would be left pointing at the destroyed one.
  PhysicsWorld& world() { return PhysicsWorld::Of(*engine); }
};

// Records every contact and whether it arrived inside the Move call.
class HitLog : public Behaviour, public IControllerColliderHitReceiver {
 public:
  // The flag is held by reference, so the log sees its value at the moment of each contact. It has
  // to outlive the last contact the component can receive.
  explicit HitLog(const bool& inMove) : m_inMove(inMove) {}
  void OnControllerColliderHit(const ControllerColliderHit& hit) override {
    // The contact is recorded before the hook runs, so it is counted even when the hook destroys
    // objects or switches the ship off.
    hits.push_back(hit);
    duringMove.push_back(m_inMove);
    if (then) then(hit);
  }
  std::vector<ControllerColliderHit> hits;
  std::vector<bool> duringMove;
  // An optional hook that lets a test check or change the scene from inside the callback.
  std::function<void(const ControllerColliderHit&)> then;

 private:
  const bool& m_inMove;
};

// A wall either as an extruded mesh (the wall path) or as a thin box (Bullet's sweeps).
Collider& Wall(bool mesh, Vector2 a, Vector2 b) {
  if (mesh) return MakeWall("Wall", {a, b}, 4, false);
  // The box is centred at height 2 and is 4 high, so it stands on the ground at 0 and reaches up
  // to 4.
  Vector2 mid = (a + b) * 0.5f, d = b - a;
  // atan2(x, y) is the yaw that turns forward onto the wall's direction. The box is long in its
  // local x, hence the 90 degrees less: a wall from (-20, 5) to (20, 5) gives 90 - 90 = 0 and
  // needs no turn.
  float angle = std::atan2(d.x, d.y) * Mathf::Rad2Deg - 90.0f;
  // The box is so thin that its faces lie 0.00005 from the line, which lets both kinds of wall
  // share the same expected positions.
  return MakeBox("Wall", {mid.x, 2, mid.y}, {d.magnitude(), 4, 0.0001f}, Quaternion::Euler(0, angle, 0));
}

TEST_F(ControllerTest, SlidingAlongAWallAt45DegreesKeepsTheTangentialMotion) {
  for (bool mesh : {true, false}) {
    SCOPED_TRACE(mesh ? "extruded wall" : "box wall");
    // The old engine is destroyed before the new one is built. Assigning directly would construct
    // the second while the first still exists.
    engine.reset();
    engine = std::make_unique<Engine>();
    Wall(mesh, {-20, 5}, {20, 5});
    CharacterController& c = MakeController("Ship", {0, 1, 0});
    // The controller gets to z = 4.5 - kGap along the diagonal. The rest of the z motion is lost
    // there, while x goes on to the full 8.
    CollisionFlags flags = c.Move({8, 0, 8});
    EXPECT_EQ(world().lastMove().wallPath, mesh);
    EXPECT_EQ(flags, CollisionFlags::Sides);
    EXPECT_EQ(c.collisionFlags(), CollisionFlags::Sides);
    // Up to the wall at 45 degrees, then along it with all of the x motion, the contact gap
    // away from it. Bullet's sweeps stop up to 0.001 short.
    EXPECT_TRUE(Near(c.transform().position(), {8, 1, 4.5f - kGap}, mesh ? 1e-4f : 1.5e-3f));
    // Sliding along the wall that was just hit does not count as a second contact.
    EXPECT_EQ(world().lastMove().hits, 1);
  }
}

TEST_F(ControllerTest, SlidingIntoACornerStops) {
  for (bool mesh : {true, false}) {
    SCOPED_TRACE(mesh ? "extruded walls" : "box walls");
    engine.reset();
    engine = std::make_unique<Engine>();
    Wall(mesh, {-20, 5}, {5, 5});
    Wall(mesh, {5, 5}, {5, -20});
    CharacterController& c = MakeController("Ship", {0, 1, 0});
    const float tolerance = mesh ? 1e-4f : 1.5e-3f;
    // The north wall is reached first, 4.5 / 10 = 0.45 of the way, at x = 2.7. The slide then runs
    // along x until the east wall stops it at 4.5, which makes two hits.
    c.Move({6, 0, 10});
    const Vector3 stopped = c.transform().position();
    EXPECT_TRUE(Near(stopped, {4.5f - kGap, 1, 4.5f - kGap}, tolerance));
    EXPECT_EQ(world().lastMove().hits, 2);
    // A single move could hide a small error at each push; twenty of them in a row would add it up
    // until it exceeds the tolerance.
    for (int i = 0; i < 20; ++i) c.Move({6, 0, 10});
    EXPECT_TRUE(Near(c.transform().position(), stopped, tolerance)) << "pushing on does not creep";
    const Vector3 pushed = c.transform().position();
    // The controller still touches both walls here. A contact must not hold back a motion that
    // leads away from the east wall and runs along the north one.
    c.Move({-1, 0, 0});
    EXPECT_TRUE(Near(c.transform().position(), pushed + Vector3(-1, 0, 0), 1e-4f)) << "and it can leave";
  }
}

TEST_F(ControllerTest, AnAcuteCornerHoldsTheControllerAtItsTip) {
  MakeWall("V", {{-5, 0}, {0, 10}, {5, 0}}, 4, false);
  CharacterController& c = MakeController("Ship", {1, 1, 2});
  // Five moves of 3 are more than the way to the tip, and the small sideways part makes the ship
  // touch one side before the other.
  for (int i = 0; i < 5; ++i) c.Move({0.2f, 0, 3});
  const Vector3 p = c.transform().position();
  // Wedged at the tip: clear of both sides by the radius.
  auto distanceToLine = [](Vector3 q, Vector2 a, Vector2 b) {
    // The cross product of the unit direction along the line with the offset from a point on it is
    // the perpendicular distance.
    Vector2 d = (b - a).normalized(), w = Vector2(q.x, q.z) - a;
    return std::fabs(d.x * w.y - d.y * w.x);
  };
  EXPECT_GE(distanceToLine(p, {-5, 0}, {0, 10}), 0.5f - 1e-4f);
  EXPECT_GE(distanceToLine(p, {0, 10}, {5, 0}), 0.5f - 1e-4f);
  // Each side leans so that the sine of half the tip's angle is 5 / sqrt(125), about 0.447. A
  // circle of radius 0.5 fits 0.5 / 0.447 = 1.12 below the tip, near z = 8.88, so 8.5 shows that
  // the ship really got there.
  EXPECT_GT(p.z, 8.5f);
  // Pushing straight into the tip must neither squeeze the ship through nor throw it back.
  c.Move({0, 0, 1});
  EXPECT_TRUE(Near(c.transform().position(), p, 1e-3f));
}

TEST_F(ControllerTest, ContactsReachTheObjectsReceiversDuringMoveOncePerContact) {
  MakeWall("North", {{-20, 5}, {5, 5}}, 4, false);
  BoxCollider& east = MakeBox("East", {6, 2, -5}, {2, 4, 30});  // face at x = 5
  CharacterController& c = MakeController("Ship", {0, 1, 0});
  bool inMove = false;
  HitLog& first = c.gameObject().AddComponent<HitLog>(inMove);
  HitLog& second = c.gameObject().AddComponent<HitLog>(inMove);
  // The log is switched off but stays on the object, to show that contacts are delivered to
  // disabled behaviours as well.
  second.SetEnabled(false);
  // This log hangs on another object, which takes no part in the move and so must hear nothing.
  HitLog& elsewhere = GameObject::Create("Elsewhere").AddComponent<HitLog>(inMove);
  // The hook runs for both contacts and expects the final position each time, so contacts have to
  // be delivered after the whole move is worked out but before Move returns.
  first.then = [&](const ControllerColliderHit& hit) {
    EXPECT_EQ(hit.controller.Get(), &c);
    // The controller is already where the move ends.
    EXPECT_TRUE(Near(c.transform().position(), {4.5f - kGap, 1, 4.5f - kGap}, 1.5e-3f));
  };

  inMove = true;
  // The flag is raised just around this call, so a contact delivered later, for example on the
  // next frame, would be logged as false.
  c.Move({6, 0, 10});
  inMove = false;

  ASSERT_EQ(first.hits.size(), 2u);
  EXPECT_EQ(first.hits[0].gameObject()->GetName(), "North");
  EXPECT_TRUE(Near(first.hits[0].normal, {0, 0, -1}, 1e-3f));
  EXPECT_NEAR(first.hits[0].point.z, 5.0f, 1e-3f);
  EXPECT_TRUE(Near(first.hits[0].moveDirection, Vector3(6, 0, 10).normalized()));
  // The whole motion is about 11.66 long and the wall is met after 0.45 of it, at about 5.25.
  EXPECT_NEAR(first.hits[0].moveLength, (4.5f / 10.0f) * Vector3(6, 0, 10).magnitude(), 1e-3f);
  EXPECT_EQ(first.hits[1].collider.Get(), &east);
  EXPECT_TRUE(Near(first.hits[1].normal, {-1, 0, 0}, 1e-3f));
  EXPECT_NEAR(first.hits[1].point.x, 5.0f, 1e-3f);
  // For the second contact the direction is that of the slide along the north wall, not that of
  // the motion asked for.
  EXPECT_TRUE(Near(first.hits[1].moveDirection, {1, 0, 0}, 1e-3f));
  // The slide from x = 2.7 to 4.5 is just 1.8 long, less than the first leg of 5.25, so the length
  // has to be counted from the start of the move.
  EXPECT_GT(first.hits[1].moveLength, first.hits[0].moveLength);
  EXPECT_EQ(first.duringMove, (std::vector<bool>{true, true}));
  EXPECT_EQ(second.hits.size(), 2u) << "disabled behaviours hear of contacts too";
  EXPECT_TRUE(elsewhere.hits.empty());
  EXPECT_FALSE(world().lastMove().wallPath) << "a box in reach takes Bullet's sweeps";

  first.hits.clear();
  c.Move({-1, 0, 0});
  EXPECT_TRUE(first.hits.empty()) << "no contact, no call";
}

TEST_F(ControllerTest, ReceiversMayTearThingsDownDuringTheCallbacks) {
  MakeWall("North", {{-20, 5}, {5, 5}}, 4, false);
  MeshCollider& east = MakeWall("East", {{5, 5}, {5, -20}}, 4, false);
  CharacterController& c = MakeController("Ship", {0, 1, 0});
  bool inMove = false;
  HitLog& first = c.gameObject().AddComponent<HitLog>(inMove);
  HitLog& second = c.gameObject().AddComponent<HitLog>(inMove);
  // The first receiver destroys the second contact's wall and switches the ship off.
  first.then = [&](const ControllerColliderHit& hit) {
    // The destruction happens once, at the first contact. The east wall's contact is already known
    // by then and still waiting to be delivered.
    if (hit.gameObject()->GetName() != "North") return;
    // DestroyImmediate removes the object at once, so the waiting contact refers to a collider
    // that is gone when its turn comes.
    Object::DestroyImmediate(&east.gameObject());
    c.gameObject().SetActive(false);
  };
  // The flags describe the move that was made, so they are returned even though the ship has been
  // switched off meanwhile.
  EXPECT_EQ(c.Move({6, 0, 10}), CollisionFlags::Sides);
  EXPECT_EQ(first.hits.size(), 1u) << "the second contact's wall is gone";
  EXPECT_EQ(second.hits.size(), 1u) << "the rest still hear of the first";
  EXPECT_TRUE(console.Errors().empty());
  // The hook captures local variables by reference, and the component stays until the engine goes,
  // after this function has ended.
  first.then = nullptr;
}

namespace {
// A behaviour that receives no contacts. It fills places in the component list, so that receivers
// are not simply neighbours.
class Plain : public Behaviour {};
// Writes "<name>:<wall>" for every contact it hears.
class NamedHitLog : public Behaviour, public IControllerColliderHitReceiver {
 public:
  // All logs of a test write into one shared vector, which records the order between receivers and
  // not just what each of them heard. The vector has to outlive the contacts.
  NamedHitLog(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
  void OnControllerColliderHit(const ControllerColliderHit& hit) override {
    m_log.push_back(m_name + ":" + hit.gameObject()->GetName());
    if (then) then();
  }
  std::function<void()> then;

 private:
  std::vector<std::string>& m_log;
  std::string m_name;
};
}  // namespace

TEST_F(ControllerTest, ReceiversAmongOtherComponentsHearInTheOrderOfTheListAsItChanges) {
  MakeWall("North", {{-20, 5}, {5, 5}}, 4, false);
  MakeWall("East", {{5, 5}, {5, -20}}, 4, false);
  CharacterController& c = MakeController("Ship", {0, 1, 0});
  GameObject& ship = c.gameObject();
  std::vector<std::string> heard;
  ship.AddComponent<Plain>();
  NamedHitLog& a = ship.AddComponent<NamedHitLog>(heard, "A");
  Plain& doomed = ship.AddComponent<Plain>();
  ship.AddComponent<Plain>();
  ship.AddComponent<NamedHitLog>(heard, "B");
  ship.AddComponent<Plain>();
  // At the first contact A takes out a component before B and adds a receiver at the end:
  // the components after A, as the list is now, hear of it, the new one included.
  bool done = false;
  // The hook edits the very list that is being walked: removing doomed moves B one place closer to
  // A, and C is added behind everything else.
  a.then = [&] {
    // exchange sets done and returns its old value, so the list is changed at the first contact
    // and left alone at the second.
    if (std::exchange(done, true)) return;
    Object::DestroyImmediate(&doomed);
    ship.AddComponent<NamedHitLog>(heard, "C");
  };
  c.Move({6, 0, 10});
  // C hears of the north wall although it did not exist when that delivery began, so neither the
  // length nor the contents of the list can be fixed beforehand.
  EXPECT_EQ(heard, (std::vector<std::string>{"A:North", "B:North", "C:North", "A:East", "B:East", "C:East"}));
  a.then = nullptr;
}

// The receivers are found by place in the list: one that takes out a component before itself
// moves the rest up by one, so the next place is past the receiver that followed it.
TEST_F(ControllerTest, AReceiverThatTakesOutAnEarlierComponentMovesTheRestUp) {
  MakeWall("North", {{-20, 5}, {5, 5}}, 4, false);
  MakeWall("East", {{5, 5}, {5, -20}}, 4, false);
  CharacterController& c = MakeController("Ship", {0, 1, 0});
  GameObject& ship = c.gameObject();
  std::vector<std::string> heard;
  // doomed is added before A, so removing it shifts A itself, unlike in the test before.
  Plain& doomed = ship.AddComponent<Plain>();
  NamedHitLog& a = ship.AddComponent<NamedHitLog>(heard, "A");
  ship.AddComponent<NamedHitLog>(heard, "B");
  ship.AddComponent<Plain>();
  ship.AddComponent<NamedHitLog>(heard, "D");
  bool done = false;
  a.then = [&] {
    if (!std::exchange(done, true)) Object::DestroyImmediate(&doomed);
  };
  c.Move({6, 0, 10});
  // Counting from doomed, A is at place 1, B at 2 and D at 4. After the removal B is at 1 and D at
  // 3, but the walk goes on at 2, so B misses the north wall. The second contact starts from the
  // front and reaches all three.
  EXPECT_EQ(heard, (std::vector<std::string>{"A:North", "D:North", "A:East", "B:East", "D:East"}));
  a.then = nullptr;
}

TEST_F(ControllerTest, CollisionFlagsTellWhereTheMoveTouched) {
  // The floor is centred at -0.5 and 1 high, so its top is at 0; the ceiling's underside is at 5.5
  // - 0.5 = 5.
  MakeBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
  MakeBox("Ceiling", {0, 5.5f, 0}, {20, 1, 20});
  CharacterController& c = MakeController("Ship", {0, 2, 0});
  EXPECT_EQ(c.Move({0, -5, 0}), CollisionFlags::Below);
  // The capsule reaches 1 below its centre, so it comes to rest with the centre at 1 + kGap. Under
  // the ceiling it is 5 - 1 - kGap in the same way.
  EXPECT_NEAR(c.transform().position().y, 1.0f + kGap, 1e-3f);
  EXPECT_EQ(c.Move({0, 10, 0}), CollisionFlags::Above);
  EXPECT_NEAR(c.transform().position().y, 4.0f - kGap, 1e-3f);
  // The ship is right beneath the ceiling, but the gap keeps moving along it from being reported
  // as a contact.
  EXPECT_EQ(c.Move({1, 0, 0}), CollisionFlags::None);
  // A zero motion has no direction to sweep in and must come back without flags.
  EXPECT_EQ(c.Move({0, 0, 0}), CollisionFlags::None);
}

TEST_F(ControllerTest, ADisabledControllerNeitherMovesNorCollidesAndTeleports) {
  MakeWall("Wall", {{-20, 5}, {20, 5}}, 4, false);
  CharacterController& c = MakeController("Ship", {0, 1, 0});
  CharacterController& other = MakeController("Other", {0, 1, -5});
  // Disabling takes the capsule out of the physics world as well, which the ray and the second
  // controller then confirm.
  c.SetEnabled(false);
  EXPECT_EQ(c.Move({0, 0, 3}), CollisionFlags::None);
  EXPECT_TRUE(Near(c.transform().position(), {0, 1, 0}));
  EXPECT_TRUE(console.Contains(LogType::Warning, "inactive controller"));
  EXPECT_FALSE(Physics::Raycast({0, 1, -2}, {0, 0, 1}, 3)) << "rays pass through it";
  // This move ends exactly where the disabled ship stands, which would be impossible if it still
  // blocked the way.
  other.Move({0, 0, 5});
  EXPECT_TRUE(Near(other.transform().position(), {0, 1, 0})) << "controllers pass through it";

  // Placed behind the wall while disabled: enabled there, without sweeping through the wall.
  other.transform().SetPosition({0, 1, -5});
  c.transform().SetPosition({0, 1, 8});
  c.SetEnabled(true);
  // Moving on from 8 to 9 proves that enabling placed the capsule at the new position. One left at
  // the old place would be on the other side of the wall at z = 5.
  c.Move({0, 0, 1});
  EXPECT_TRUE(Near(c.transform().position(), {0, 1, 9}));
  EXPECT_TRUE(Physics::Raycast({0, 1, 12}, {0, 0, -1}, 3.5f)) << "it collides again";

  // Switching off the whole object has the same effect as disabling the controller alone: no flags
  // and no motion.
  c.gameObject().SetActive(false);
  EXPECT_EQ(c.Move({0, 0, 1}), CollisionFlags::None);
  EXPECT_TRUE(Near(c.transform().position(), {0, 1, 9}));
}

TEST_F(ControllerTest, WhatAControllerIgnores) {
  // Triggers, colliders under the controller, and layers the matrix keeps apart.
  BoxCollider& zone = MakeBox("Zone", {0, 1, 3}, {10, 4, 1});
  zone.SetIsTrigger(true);
  CharacterController& c = MakeController("Ship", {0, 1, 0});
  GameObject& part = GameObject::Create("Part", c.transform());
  // The child box sits right in front of the ship, in the way of the motion, so the ship could not
  // move at all if it collided with its own parts.
  part.transform().SetLocalPosition({0, 0, 1});
  part.AddComponent<BoxCollider>();
  BoxCollider& wall = MakeBox("Wall", {0, 1, 10}, {10, 4, 1});
  wall.gameObject().SetLayer(10);
  c.gameObject().SetLayer(9);
  // The pair has no order: it is set as (9, 10) and asked for as (10, 9) on the next line.
  Physics::IgnoreLayerCollision(9, 10);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 9));
  // The way of 15 crosses the trigger at 3 and the wall at 10, so an obstacle wrongly counted
  // would cut it short and set a flag.
  EXPECT_EQ(c.Move({0, 0, 15}), CollisionFlags::None);
  EXPECT_TRUE(Near(c.transform().position(), {0, 1, 15}));
  EXPECT_TRUE(Near(part.transform().position(), {0, 1, 16})) << "its parts come along";
  EXPECT_TRUE(Physics::Raycast({0, 1, 20}, {0, 0, -1}, 5)) << "and are where it is";

  Physics::IgnoreLayerCollision(9, 10, false);
  c.Move({0, 0, -15});
  // Coming back, the ship meets the far face of the wall at 10 + 0.5, and its radius of 0.5 adds
  // up to 11. Clearing the pair has to work for later moves at once.
  EXPECT_NEAR(c.transform().position().z, 11.0f + kGap, 1e-3f);
  Physics::IgnoreLayerCollision(9, 40);
  EXPECT_TRUE(console.Contains(LogType::Error, "layers must be 0 to 31"));
}

TEST_F(ControllerTest, SlopesSteeperThanTheLimitAreNotClimbed) {
  // A ramp rising ahead at 60 degrees from the ground: its normal is 60 degrees from up.
  for (float limit : {45.0f, 70.0f}) {
    SCOPED_TRACE(limit);
    engine.reset();
    engine = std::make_unique<Engine>();
    // Positive pitch lowers the nose, so -60 makes the box rise ahead of the ship.
    MakeBox("Ramp", {0, 0, 10}, {20, 1, 20}, Quaternion::Euler(-60, 0, 0));
    CharacterController& c = MakeController("Ship", {0, 1, 0});
    c.SetSlopeLimit(limit);
    c.Move({0, 0, 20});
    if (limit < 60.0f) {
      // On a slope that is too steep the ship must not gain height, so y stays where it started.
      EXPECT_NEAR(c.transform().position().y, 1.0f, 1e-3f);
    } else {
      EXPECT_GT(c.transform().position().y, 4.0f);
    }
  }
}

TEST_F(ControllerTest, BadSettingsAndMotionsAreRefused) {
  // The skin width is given here because the refused value has to leave it unchanged, and the test
  // needs to know what it was.
  CharacterController& c = MakeController("Ship", {0, 1, 0}, 0.5f, 2.0f, 0.08f);
  c.SetRadius(-1);
  c.SetHeight(NAN);
  c.SetSkinWidth(-0.1f);
  c.SetSlopeLimit(200);
  c.SetStepOffset(-1);
  EXPECT_EQ(c.radius(), 0.5f);
  EXPECT_EQ(c.height(), 2.0f);
  EXPECT_EQ(c.skinWidth(), 0.08f);
  EXPECT_EQ(c.slopeLimit(), 45.0f);
  EXPECT_EQ(c.stepOffset(), 0.3f);
  // One error for each refused setter. The count is taken before the bad Move below, which logs an
  // error of its own.
  EXPECT_EQ(console.Errors().size(), 5u);
  EXPECT_EQ(c.Move({INFINITY, 0, 0}), CollisionFlags::None);
  EXPECT_TRUE(Near(c.transform().position(), {0, 1, 0}));
  EXPECT_TRUE(console.Contains(LogType::Error, "not a finite vector"));
}

TEST_F(ControllerTest, GrindingRoundACurvedWallNeverSticks) {
  // Pressed against the inside of a ring of 1,000 segments, lap after lap: rounding once left
  // the capsule a hair inside a segment, where every slide stopped at once.
  std::vector<Vector2> ring;
  for (int i = 0; i < 1000; ++i) {
    // The corners lie on a circle of radius 100. With 1,000 of them the middle of a segment is
    // just 0.0005 closer to the centre, far less than the tolerance used below.
    const float a = 2.0f * Mathf::PI * static_cast<float>(i) / 1000.0f;
    ring.emplace_back(100.0f * std::cos(a), 100.0f * std::sin(a));
  }
  MakeWall("Ring", ring, 4, true);
  // Radius and skin together are 0.58, so the ship rests at 99.42 when pressed to the wall. It
  // starts at 99.4, almost touching.
  CharacterController& c = MakeController("Ship", {99.4f, 1, 0}, 0.5f, 2.0f, 0.08f);
  for (int path = 0; path < 2; ++path) {
    // The second round goes on with the same ship and ring from where the first one ended, this
    // time with Bullet's sweeps.
    world().SetWallPathEnabled(path == 0);
    // 15,000 moves of 0.6 are 9,000 units, about 14 laps of the ring; the 1,000 moves for Bullet
    // make nearly one.
    const int moves = path == 0 ? 15000 : 1000;
    int slow = 0;
    for (int i = 0; i < moves; ++i) {
      const Vector3 p = c.transform().position();
      const float angle = std::atan2(p.z, p.x);
      const Vector3 outward(std::cos(angle), 0, std::sin(angle)), along(-std::sin(angle), 0, std::cos(angle));
      // The outward part presses the ship into the wall on every move, so each one includes a
      // contact and a slide.
      c.Move(along * 0.6f + outward * 0.15f);
      const Vector3 q = c.transform().position();
      // The slide should keep nearly all of the 0.6 along the wall, so a move shorter than 0.5
      // counts as one that got stuck.
      if ((q - p).magnitude() < 0.5f) ++slow;
      ASSERT_NEAR(std::sqrt(q.x * q.x + q.z * q.z), 100.0f - 0.58f, 1e-2f) << "along the wall, move " << i;
    }
    EXPECT_EQ(slow, 0) << (path == 0 ? "wall path" : "Bullet");
  }
}

// --- the wall path -----------------------------------------------------------------------

struct Scene {
  const char* name;
  // A function and not a finished scene, because the objects have to be created anew in every
  // engine the test builds.
  std::function<void()> build;
  // Bullet's capsule-against-capsule contacts keep the normal its GJK finds (a few ten-
  // thousandths off); only mesh contacts get theirs recomputed exactly.
  float tolerance = 5e-4f;
};

struct MoveCase {
  const char* name;
  Vector3 start;
  Vector3 motion;
};

TEST_F(ControllerTest, TheWallPathAndBulletsSweepsEndInTheSamePlace) {
  // clang-format off
  const Scene scenes[] = {
      {"straight wall", [] { MakeWall("Wall", {{-30, 5}, {30, 5}}, 4, false); }},
      {"L corner", [] { MakeWall("L", {{-30, 5}, {5, 5}, {5, -30}}, 4, false); }},
      {"acute V", [] { MakeWall("V", {{-6, 0}, {0, 10}, {6, 0}}, 4, false); }},
      {"octagon ring around the start",
       [] {
         std::vector<Vector2> ring;
         // The extra 0.3 radians turn the ring so that none of its eight sides is parallel to an
         // axis.
         for (int i = 0; i < 8; ++i)
           ring.emplace_back(7 * std::cos(i * Mathf::PI / 4 + 0.3f), 7 * std::sin(i * Mathf::PI / 4 + 0.3f));
         MakeWall("Ring", ring, 4, true);
       }},
      {"turned, scaled and moved wall object",
       [] {
         MeshCollider& w = MakeWall("Wall", {{-10, 2}, {10, 2}, {12, -10}}, 2, false, {1, 0, 1},
                                    Quaternion::Euler(0, 30, 0));
         // The scale is set after the collider exists, so the wall path has to follow later
         // changes of the transform. The height of 2 becomes 4.
         w.transform().SetLocalScale({1.5f, 2, 1.5f});
       }},
      {"two walls, one low enough to reach the straight part only near its top",
       [] {
         MakeWall("Tall", {{-30, 5}, {30, 5}}, 4, false);
         // The ship's straight part begins at 0.5, so a wall 0.6 high reaches it by 0.1, just
         // enough for the 2D treatment.
         MakeWall("Low", {{5, -30}, {5, 30}}, 0.6f, false);
       }},
      {"other ships' controllers beside a wall, one a little lower",
       [] {
         MakeWall("Wall", {{-30, 8}, {30, 8}}, 4, false);
         MakeController("Ahead", {0.4f, 1, 4}, 0.5f, 2.0f, 0.08f);
         // This one is wider and stands 0.4 lower: its straight part runs from 0.2 to 1.0 and
         // still overlaps the ship's, from 0.5 to 1.5.
         MakeController("Right", {5, 0.6f, 3}, 0.6f, 2.0f, 0.08f);
         MakeController("Left", {-4, 1, 4.5f}, 0.5f, 2.0f, 0.08f);
       },
       2e-3f},
  };
  // clang-format on
  const MoveCase moves[] = {
      {"head on", {0, 1, 0}, {0, 0, 8}},
      {"45 degrees", {0, 1, 0}, {6, 0, 6}},
      {"grazing", {0, 1, 0}, {9, 0, 0.8f}},
      {"steep", {0, 1, 0}, {-1, 0, 9}},
      {"long, several contacts", {0, 1, 0}, {14, 0, 11}},
      {"backwards", {0.5f, 1, 0.5f}, {-7, 0, -2}},
      {"short, no contact", {0, 1, 0}, {0.3f, 0, 0.2f}},
  };
  for (const Scene& scene : scenes) {
    for (const MoveCase& move : moves) {
      SCOPED_TRACE(std::string(scene.name) + ", " + move.name);
      Vector3 ends[2];
      int hits[2];
      CollisionFlags flags[2];
      // Round 0 uses the wall path and round 1 Bullet's sweeps, each in an engine and a scene of
      // its own, so the first cannot influence the second.
      for (int path = 0; path < 2; ++path) {
        engine.reset();
        engine = std::make_unique<Engine>();
        scene.build();
        CharacterController& c = MakeController("Ship", move.start, 0.5f, 2.0f, 0.08f);
        world().SetWallPathEnabled(path == 0);
        flags[path] = c.Move(move.motion);
        // Without this check a scene that falls back to Bullet would be compared with itself and
        // pass without proving anything.
        EXPECT_EQ(world().lastMove().wallPath, path == 0);
        ends[path] = c.transform().position();
        hits[path] = world().lastMove().hits;
      }
      EXPECT_TRUE(Near(ends[0], ends[1], scene.tolerance)) << "wall path vs Bullet";
      // Two paths could end in the same place by different ways, so the number of contacts and the
      // flags have to agree too.
      EXPECT_EQ(hits[0], hits[1]);
      EXPECT_EQ(flags[0], flags[1]);
    }
  }
}

TEST_F(ControllerTest, OnTheWallPathAShipStopsAtAnotherShipAsWideAsBoth) {
  MakeController("Other", {0, 1, 4}, 0.5f, 2.0f, 0.08f);
  CharacterController& ship = MakeController("Ship", {0, 1, 0}, 0.5f, 2.0f, 0.08f);
  EXPECT_EQ(ship.Move({0, 0, 8}), CollisionFlags::Sides);
  EXPECT_TRUE(world().lastMove().wallPath);
  // The mover's radius and skin, the other's radius, and the gap every contact keeps.
  EXPECT_NEAR(ship.transform().position().z, 4.0f - (0.5f + 0.08f + 0.5f) - kGap, 1e-5f);
  // The ships meet exactly head on, so rounding in the contact normal must not push the mover
  // aside.
  EXPECT_NEAR(ship.transform().position().x, 0.0f, 1e-6f);
}

TEST_F(ControllerTest, TheWallPathIsTakenOnlyWhereItIsExact) {
  struct Case {
    const char* name;
    std::function<void()> build;
    Vector3 motion;
    // Whether the move must have used the wall path. The ship's straight part spans 0.5 to 1.5.
    // The 0.3 high kerb meets just the round lower cap, and the controller at 2.9 has its straight
    // part from 2.4 up, so both need Bullet. The floor and the trench lie out of reach and change
    // nothing.
    bool wallPath;
  };
  // clang-format off
  const Case cases[] = {
      {"extruded wall", [] { MakeWall("Wall", {{-30, 5}, {30, 5}}, 4, false); }, {0, 0, 8}, true},
      {"nothing in reach", [] { MakeWall("Wall", {{-30, 50}, {30, 50}}, 4, false); }, {0, 0, 8}, true},
      {"a floor well below", [] { MakeBox("Floor", {0, -3, 0}, {50, 1, 50}); }, {0, 0, 8}, true},
      {"a wall only as high as the lower cap", [] { MakeWall("Kerb", {{-30, 5}, {30, 5}}, 0.3f, false); },
       {0, 0, 8}, false},
      {"a wall wholly below the capsule", [] { MakeWall("Trench", {{-30, 5}, {30, 5}}, 1, false, {0, -5, 0}); },
       {0, 0, 8}, true},
      {"a slanted motion", [] { MakeWall("Wall", {{-30, 5}, {30, 5}}, 4, false); }, {0, 0.5f, 8}, false},
      {"a box in reach", [] { MakeBox("Crate", {3, 1, 3}, {1, 1, 1}); }, {0, 0, 8}, false},
      {"another controller in reach", [] { MakeController("Other", {0, 1, 4}); }, {0, 0, 8}, true},
      {"another controller whose straight part is above this one's",
       [] { MakeController("Above", {0, 2.9f, 4}); }, {0, 0, 8}, false},
      {"a wall tilted out of the vertical",
       [] { MakeWall("Leaning", {{-30, 5}, {30, 5}}, 4, false, Vector3::zero, Quaternion::Euler(10, 0, 0)); },
       {0, 0, 8}, false},
      {"a mesh that was not extruded",
       [] {
         auto mesh = std::make_shared<Mesh>(Mesh::ExtrudePolyline(std::vector<Vector2>{{-30, 5}, {30, 5}}, 4, false));
         // Writing back the same vertices leaves the shape as it was, yet the mesh no longer
         // counts as extruded. The choice depends on how the mesh was made, not on what its points
         // happen to form.
         mesh->SetVertices(std::vector<Vector3>(mesh->vertices()));
         GameObject::Create("Edited").AddComponent<MeshCollider>().SetSharedMesh(mesh);
       },
       {0, 0, 8}, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.reset();
    engine = std::make_unique<Engine>();
    c.build();
    CharacterController& ship = MakeController("Ship", {0, 1, 0}, 0.5f, 2.0f, 0.08f);
    // The result of the move does not matter here, just which path it took.
    ship.Move(c.motion);
    EXPECT_EQ(world().lastMove().wallPath, c.wallPath);
  }
}

}  // namespace
