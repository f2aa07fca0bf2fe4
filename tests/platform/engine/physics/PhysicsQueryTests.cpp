// Ray casts and sphere overlaps through the Physics statics, on scenes built in each test.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/MathTestSupport.hpp"
#include "platform/engine/PhysicsTestSupport.hpp"

using namespace Platform;
using namespace PhysicsTests;
using MathTest::Near;

namespace {

class PhysicsQueries : public EngineTests::EngineTest {};

struct RayCase {
  const char* name;
  // A function, since the collider must be made after the case's own engine exists. The lambdas
  // return std::ref because a plain return would deduce a value and lose the reference.
  std::function<Collider&()> build;
  Vector3 origin, direction;
  float distance;
  Vector3 normal;
};

// Expected distances are the centre's distance less the half extent facing the ray. The plain box
// gives 10 - 1 = 9. The turned one has its side of 4 along z, so 10 - 2 = 8. The controller gives
// 10 - 0.5 = 9.5.
TEST_F(PhysicsQueries, FirstHitGivesDistancePointNormalAndColliderForEveryShape) {
  // clang-format off
  const RayCase cases[] = {
      {"box", [] { return std::ref<Collider>(MakeBox("Target", {0, 0, 10}, {2, 2, 2})); }, {0, 0, 0}, {0, 0, 1}, 9,
       {0, 0, -1}},
      {"box turned a quarter about y, long side along z",
       [] { return std::ref<Collider>(MakeBox("Target", {0, 0, 10}, {4, 2, 1}, Quaternion::Euler(0, 90, 0))); },
       {0, 0, 0}, {0, 0, 1}, 8, {0, 0, -1}},
      {"box from the side, direction not normalised", [] { return std::ref<Collider>(MakeBox("Target", {5, 0, 0}, {2, 2, 2})); },
       {0, 0.5f, 0}, {3, 0, 0}, 4, {-1, 0, 0}},
      {"sphere", [] { return std::ref<Collider>(MakeSphere("Target", {0, 0, 10}, 1.5f)); }, {0, 0, 0}, {0, 0, 1}, 8.5f,
       {0, 0, -1}},
      {"sphere grown by its object's scale",
       [] {
         // A sphere stays round under uneven scale by taking the largest axis: 0.5 * 4 = 2, so the
         // ray from the origin stops at 10 - 2 = 8.
         SphereCollider& s = MakeSphere("Target", {0, 0, 10}, 0.5f);
         s.transform().SetLocalScale({1, 4, 2});
         return std::ref<Collider>(s);
       },
       {0, 0, 0}, {0, 0, 1}, 8, {0, 0, -1}},
      {"capsule along x, straight part",
       [] {
         GameObject& o = GameObject::Create("Target");
         o.transform().SetPosition({0, 0, 10});
         auto& c = o.AddComponent<CapsuleCollider>();
         // Height includes both round ends, so the straight part reaches 4 / 2 - 1 = 1 either side
         // of the centre. The ray at x = 0.5 meets it at 10 - 1 = 9.
         c.SetDirection(0);
         c.SetRadius(1);
         c.SetHeight(4);
         return std::ref<Collider>(c);
       },
       {0.5f, 0, 0}, {0, 0, 1}, 9, {0, 0, -1}},
      {"capsule along x, rounded end",
       [] {
         GameObject& o = GameObject::Create("Target");
         o.transform().SetPosition({10, 0, 0});
         auto& c = o.AddComponent<CapsuleCollider>();
         // Along its axis the capsule reaches half its height, 2, from the centre at x = 10, so
         // the tip is met at 8.
         c.SetDirection(0);
         c.SetRadius(1);
         c.SetHeight(4);
         return std::ref<Collider>(c);
       },
       {0, 0, 0}, {1, 0, 0}, 8, {-1, 0, 0}},
      {"mesh wall, front", [] { return std::ref<Collider>(MakeWall("Target", {{-5, 10}, {5, 10}}, 4, false)); },
       {0, 1, 0}, {0, 0, 1}, 10, {0, 0, -1}},
      {"mesh wall, back face", [] { return std::ref<Collider>(MakeWall("Target", {{-5, 10}, {5, 10}}, 4, false)); },
       {0, 1, 20}, {0, 0, -1}, 10, {0, 0, 1}},
      {"mesh wall on a scaled, moved object",
       [] {
         // The scale applies to the polyline before the object's position is added: 5 * 2 + 2 =
         // 12.
         MeshCollider& w = MakeWall("Target", {{-5, 5}, {5, 5}}, 4, false, {0, 0, 2});
         w.transform().SetLocalScale({2, 2, 2});
         return std::ref<Collider>(w);
       },
       {0, 1, 0}, {0, 0, 1}, 12, {0, 0, -1}},
      {"controller capsule", [] { return std::ref<Collider>(MakeController("Target", {0, 0, 10}, 0.5f, 2)); },
       {0, 0, 0}, {0, 0, 1}, 9.5f, {0, 0, -1}},
  };
  // clang-format on
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine.reset();  // before the next one, so the current engine goes back to none
    engine = std::make_unique<Engine>();
    Collider& target = c.build();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit));
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_TRUE(Near(hit.normal, c.normal));
    // Distance is in world units whatever the length of the direction. The case with direction (3,
    // 0, 0) reports 4 and the point x = 4, not 12.
    EXPECT_TRUE(Near(hit.point, c.origin + c.direction.normalized() * c.distance));
    EXPECT_EQ(hit.collider.Get(), &target);
    EXPECT_EQ(hit.gameObject(), &target.gameObject());
    EXPECT_EQ(hit.transform(), &target.transform());
    // Only mesh colliders report a triangle; for other shapes the index is negative.
    EXPECT_EQ(hit.triangleIndex >= 0, dynamic_cast<MeshCollider*>(&target) != nullptr);
    // The same ray cut a thousandth beyond and a thousandth short of the surface shows that
    // maxDistance is measured to the hit itself.
    EXPECT_TRUE(Physics::Raycast(c.origin, c.direction, c.distance + 1e-3f));
    EXPECT_FALSE(Physics::Raycast(c.origin, c.direction, c.distance - 1e-3f)) << "beyond maxDistance";
  }
}

TEST_F(PhysicsQueries, RaysMeetAnExtrudedWallWhereTheyMeetItsTriangles) {
  // The same wall twice: as extruded (rays solved on its polyline) and as plain triangles
  // (Bullet's tree), on a turned, scaled object. Every ray must agree on both.
  const std::vector<Vector2> points{{-6, 3}, {0, 5}, {4, 2}, {7, 6}};
  auto extruded = std::make_shared<Mesh>(Mesh::ExtrudePolyline(points, 3, false));
  auto plain = std::make_shared<Mesh>(*extruded);
  // Setting vertices drops the extrusion even when the values are the same, which sends rays
  // against this copy to the triangles.
  plain->SetVertices(std::vector<Vector3>(plain->vertices()));
  ASSERT_EQ(plain->extrusion(), nullptr);
  GameObject* walls[2];
  for (int i = 0; i < 2; ++i) {
    walls[i] = &GameObject::Create(i == 0 ? "Extruded" : "Plain");
    walls[i]->transform().SetPositionAndRotation({1, -0.5f, 2}, Quaternion::Euler(0, 25, 0));
    walls[i]->transform().SetLocalScale({1.5f, 2, 1.5f});
    // Both walls stand in the same place, so each gets a layer of its own and the masks below
    // choose which one a ray can meet.
    walls[i]->SetLayer(8 + i);
    walls[i]->AddComponent<MeshCollider>().SetSharedMesh(i == 0 ? extruded : plain);
  }
  int hits = 0;
  for (int k = 0; k < 200; ++k) {
    // The unrelated step sizes spread origins and directions without a random source. The
    // direction's z is fixed at 1, so no ray has zero length.
    const float a = 0.37f * k, b = 0.11f * k;
    const Vector3 origin(3 * std::cos(a), 1.0f + 4.0f * std::sin(b), -6 + 0.05f * k);
    const Vector3 direction(std::sin(a * 1.7f), 0.4f * std::cos(a * 0.9f), 1.0f);
    RaycastHit viaWall, viaTriangles;
    const bool wallHit = Physics::Raycast(origin, direction, viaWall, 40, 1 << 8);
    const bool triangleHit = Physics::Raycast(origin, direction, viaTriangles, 40, 1 << 9);
    ASSERT_EQ(wallHit, triangleHit) << "ray " << k;
    if (!wallHit) continue;
    ++hits;
    EXPECT_NEAR(viaWall.distance, viaTriangles.distance, 1e-3f) << "ray " << k;
    EXPECT_TRUE(Near(viaWall.normal, viaTriangles.normal, 1e-4f)) << "ray " << k;
    // The polyline solution must also name the triangle that the mesh's own numbering gives, not
    // just the same point.
    EXPECT_EQ(viaWall.triangleIndex, viaTriangles.triangleIndex) << "ray " << k;
  }
  // Without a minimum the loop would pass even if both walls were missed by every ray.
  EXPECT_GT(hits, 50);
}

TEST_F(PhysicsQueries, TheNearestOfSeveralCollidersWinsAndTheTagIsThere) {
  // Made before the nearer box, so taking the first collider created would give the wrong answer.
  // The sphere below is closer to the origin than either box but off the ray.
  MakeBox("Far", {0, 0, 20}, {2, 2, 2});
  BoxCollider& near = MakeBox("Near", {0, 0, 10}, {2, 2, 2});
  near.gameObject().SetTag("MATERIAL_TYPE_SOLID");
  MakeSphere("Aside", {5, 0, 5}, 1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.collider.Get(), &near);
  EXPECT_TRUE(hit.CompareTag("MATERIAL_TYPE_SOLID"));
  EXPECT_FALSE(hit.CompareTag("MATERIAL_TYPE_BOOST"));
}

TEST_F(PhysicsQueries, RaysThatCannotHitFindNothing) {
  MakeBox("Box", {0, 0, 0}, {2, 2, 2});
  MakeSphere("Ball", {0, 0, 10}, 1);
  RaycastHit hit;
  // The ray starts at the box's centre, and a solid shape gives no hit on the way out through its
  // far face.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit)) << "starting inside a box";
  EXPECT_FALSE(Physics::Raycast({0, 0, 10}, {0, 0, 1}, hit)) << "starting inside a sphere";
  EXPECT_FALSE(Physics::Raycast({0, 5, 5}, {0, 1, 0}, hit)) << "pointing away";
  EXPECT_FALSE(Physics::Raycast({0, 0, 5}, {0, 0, 0}, hit)) << "no direction";
  EXPECT_FALSE(Physics::Raycast({0, 0, 5}, {0, 0, NAN}, hit));
  EXPECT_FALSE(Physics::Raycast({0, 0, 5}, {0, 0, 1}, hit, NAN));
  EXPECT_FALSE(Physics::Raycast({0, 0, 5}, {0, 0, 1}, hit, -1));
  // The ray that failed with a bad direction or length hits the ball once both are valid, at 9 - 5
  // = 4. The misses above therefore come from the arguments and not from the scene.
  EXPECT_TRUE(Physics::Raycast({0, 0, 5}, {0, 0, 1}, hit, Mathf::Infinity));
}

TEST_F(PhysicsQueries, LayerMasksLeaveOutOtherLayers) {
  BoxCollider& onLayer8 = MakeBox("Layer8", {0, 0, 5}, {2, 2, 2});
  onLayer8.gameObject().SetLayer(8);
  // The three boxes stand one behind the other on layers 8, 2 and the default, so the collider hit
  // tells which layers a mask let through.
  BoxCollider& ignoreRaycast = MakeBox("IgnoreRaycast", {0, 0, 8}, {2, 2, 2});
  ignoreRaycast.gameObject().SetLayer(2);
  BoxCollider& plain = MakeBox("Default", {0, 0, 11}, {2, 2, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, 1 << 8));
  EXPECT_EQ(hit.collider.Get(), &onLayer8);
  // With layer 8 taken out, the box on layer 2 is now the nearest, yet the ray passes it as well
  // and stops at the third.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Physics::DefaultRaycastLayers & ~(1 << 8)));
  EXPECT_EQ(hit.collider.Get(), &plain) << "the default mask skips Ignore Raycast";
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Physics::AllLayers & ~(1 << 8)));
  EXPECT_EQ(hit.collider.Get(), &ignoreRaycast);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, 1 << 9));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, 0));
}

TEST_F(PhysicsQueries, TriggersAreSkippedUnlessAsked) {
  BoxCollider& zone = MakeBox("Zone", {0, 0, 5}, {2, 2, 2});
  zone.SetIsTrigger(true);
  BoxCollider& wall = MakeBox("Wall", {0, 0, 10}, {2, 2, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider.Get(), &wall) << "ignored by default";
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Physics::DefaultRaycastLayers,
                               QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider.Get(), &zone);

  EXPECT_FALSE(Physics::queriesHitTriggers());
  // The setting decides only for queries that leave the trigger argument at UseGlobal; an explicit
  // Ignore still wins, as the call after the next shows.
  Physics::SetQueriesHitTriggers(true);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider.Get(), &zone) << "UseGlobal follows the setting";
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Physics::DefaultRaycastLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider.Get(), &wall);

  // The old engine goes before the new one is made. The setting turned on above must be gone with
  // it.
  engine.reset();
  engine = std::make_unique<Engine>();
  EXPECT_FALSE(Physics::queriesHitTriggers()) << "a setting of each engine";
}

TEST_F(PhysicsQueries, TheBufferedRayGivesEachColliderOnceAndStopsAtTheBufferSize) {
  std::set<Collider*> all;
  for (int i = 0; i < 6; ++i)
    all.insert(&MakeBox("Box" + std::to_string(i), {0, 0, 5.0f + 3.0f * i}, {2, 2, 2}));
  MakeBox("Aside", {10, 0, 10}, {2, 2, 2});

  // Three slots inside a larger array: the rest must stay as they were.
  std::array<RaycastHit, 5> storage;
  // Marker values outside the span handed over. Any write past either end of the three slots would
  // change them.
  storage[0].distance = storage[4].distance = -7.0f;
  // Six boxes lie on the ray but three slots are given, so the count is what was stored and not
  // what was met.
  int count = Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, std::span(storage).subspan(1, 3));
  EXPECT_EQ(count, 3);
  EXPECT_EQ(storage[0].distance, -7.0f);
  EXPECT_EQ(storage[4].distance, -7.0f);
  EXPECT_EQ(storage[0].collider.Get(), nullptr);
  EXPECT_EQ(storage[4].collider.Get(), nullptr);

  std::array<RaycastHit, 10> roomy;
  count = Physics::RaycastNonAlloc(Ray({0, 0, 0}, {0, 0, 1}), roomy);
  ASSERT_EQ(count, 6);
  std::set<Collider*> seen;
  for (int i = 0; i < count; ++i) {
    // Hits are gathered in a set because their order in the buffer is not part of the promise. Six
    // different colliders among six hits rule out duplicates.
    Collider* c = roomy[i].collider.Get();
    ASSERT_TRUE(all.count(c));
    seen.insert(c);
    // Each collider's own first hit: its near face.
    EXPECT_NEAR(roomy[i].distance, c->transform().position().z - 1.0f, 1e-4f);
  }
  EXPECT_EQ(seen.size(), 6u);
  // Near faces lie at 4, 7, 10, 13, 16 and 19, so a length of 9.5 reaches the first two.
  EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, roomy, 9.5f), 2) << "maxDistance cuts the list";
  // An empty buffer is a valid request that stores nothing and returns zero.
  EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, std::span<RaycastHit>()), 0);
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}).size(), 6u);
}

TEST_F(PhysicsQueries, OverlapSphereFindsWhatItTouches) {
  BoxCollider& box = MakeBox("Box", {2, 0, 0}, {2, 2, 2});        // face at x = 1
  SphereCollider& ball = MakeSphere("Ball", {0, 0, 2.4f}, 0.5f);  // 1.9 away from the centre
  // The wall stands 1.5 away in z, and the box on the other layer has its face at y = 1. Radius 2
  // thus takes in four colliders, 1.05 the two whose faces are at 1, and 0.95 none.
  MeshCollider& wall = MakeWall("Wall", {{-5, -1.5f}, {5, -1.5f}}, 2, false);
  MakeBox("Far", {10, 0, 0}, {2, 2, 2});
  BoxCollider& zone = MakeBox("Zone", {0, 0, -10}, {30, 30, 2});
  zone.SetIsTrigger(true);
  BoxCollider& hiding = MakeBox("OtherLayer", {0, 1.5f, 0}, {1, 1, 1});
  hiding.gameObject().SetLayer(9);

  // Comparing sets of names keeps the checks independent of the order in which colliders are
  // found.
  auto names = [](const std::vector<Collider*>& found) {
    std::set<std::string> n;
    for (Collider* c : found) n.insert(c->GetName());
    return n;
  };
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2.0f)),
            (std::set<std::string>{"Box", "Ball", "Wall", "OtherLayer"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2.0f, ~(1 << 9))),
            (std::set<std::string>{"Box", "Ball", "Wall"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.05f)), (std::set<std::string>{"Box", "OtherLayer"}));
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.95f).empty());
  // The zone spans z from -11 to -9. A sphere at -8.5 with radius 1 reaches -9.5 and so enters it,
  // and nothing else is near.
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, -8.5f}, 1.0f, Physics::AllLayers,
                                         QueryTriggerInteraction::Collide)),
            (std::set<std::string>{"Zone"}));
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, -8.5f}, 1.0f).empty()) << "triggers skipped by default";

  // Four colliders touch the sphere and two places are given. Which two are stored is left open,
  // so any of the four is accepted.
  std::array<Collider*, 2> two{};
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 2.0f, two), 2);
  for (Collider* c : two) EXPECT_TRUE(c == &box || c == &ball || c == &wall || c == &hiding);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, NAN, two), 0);
}

TEST_F(PhysicsQueries, QueriesFollowMovesShapeChangesAndEnabling) {
  BoxCollider& box = MakeBox("Box", {0, 0, 10}, {2, 2, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);

  // A collider that never moved is picked up at the next physics step...
  box.transform().SetPosition({0, 0, 20});
  // The move is not visible to queries until this step, or until SyncTransforms as used further
  // down.
  Tick();
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 19.0f, 1e-4f);
  // ...and once it has moved, at once.
  box.transform().SetPosition({0, 0, 30});
  // No step in between: having moved once, the box is brought up to date by the query itself.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 29.0f, 1e-4f);

  // SyncTransforms picks up a collider that never moved, without a step.
  BoxCollider& other = MakeBox("Other", {5, 0, 10}, {2, 2, 2});
  other.transform().SetPosition({5, 0, 4});
  Physics::SyncTransforms();
  ASSERT_TRUE(Physics::Raycast({5, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);

  // Moving a parent moves the collider below it.
  GameObject& parent = GameObject::Create("Parent");
  box.transform().SetParent(parent.transform());
  // The box keeps its world place at z = 30 when it gets the parent, which stands at the origin.
  // Moving the parent by -10 puts it at 20, with its face at 19.
  parent.transform().SetPosition({0, 0, -10});
  Tick();
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 19.0f, 1e-4f);

  // The depth grows from 2 to 10 about the centre at z = 20, so the near face comes forward to 20
  // - 5 = 15. No step is needed for a change of shape.
  box.SetSize({2, 2, 10});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 15.0f, 1e-4f) << "a shape change is seen by the next query";
  EXPECT_TRUE(Near(box.bounds().min(), {-1, -1, 15}));

  box.SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  // A disabled collider has no place in the physics, so its bounds are empty and not the last ones
  // it had.
  EXPECT_EQ(box.bounds().size(), Vector3::zero);
  // Enabling the component, like activating the object below, puts the collider back for the very
  // next query.
  box.SetEnabled(true);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  box.gameObject().SetActive(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  box.gameObject().SetActive(true);
  // Fills hit once more while the box is alive. The checks after its destruction read this same
  // hit, so the cast there uses the form that takes none.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));

  Object::Destroy(box.gameObject());
  Tick();
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  EXPECT_EQ(hit.collider.Get(), nullptr) << "a kept hit reads its collider as gone";
  EXPECT_EQ(hit.gameObject(), nullptr);
  EXPECT_FALSE(hit.CompareTag("Untagged"));
}

TEST_F(PhysicsQueries, AControllersCapsuleFollowsItsSizeAcrossMovesAndTurns) {
  // The overlap test runs on the capsule's Bullet shape, which a controller keeps from sync to
  // sync while its size stays the same.
  CharacterController& controller = MakeController("Ship", {0, 0, 0}, 0.5f, 2.0f);
  // The controller is the only collider in the scene, so one result means contact. The probe's
  // radius of 0.1 counts: at 0.55 it reaches in to 0.45, inside the radius of 0.5, while at 0.65
  // it stops at 0.55.
  auto touches = [](Vector3 at) { return Physics::OverlapSphere(at, 0.1f).size() == 1; };
  Tick();
  EXPECT_TRUE(touches({0.55f, 0, 0}));
  EXPECT_FALSE(touches({0.65f, 0, 0}));

  controller.Move({1, 0, 0});
  // A turn about y leaves an upright capsule's surface as it was. The probes therefore shift by
  // the move of 1 alone.
  controller.transform().SetRotation(Quaternion::Euler(0, 90, 0));
  EXPECT_TRUE(touches({1.55f, 0, 0}));
  EXPECT_FALSE(touches({1.65f, 0, 0}));

  struct Size {
    float radius, height;
    Vector3 inside, outside;
  };
  // Radius and height change one at a time and go back in between, so a shape kept from an earlier
  // size shows whether it is too large or too small. With radius 1 the side is at x = 1 + 1 = 2,
  // and with height 4 the top is at y = 2. The probes sit just either side of these.
  const Size sizes[] = {
      {1.0f, 2.0f, {1.95f, 0, 0}, {2.15f, 0, 0}},
      {0.5f, 2.0f, {1.55f, 0, 0}, {1.65f, 0, 0}},
      {0.5f, 4.0f, {1, 1.95f, 0}, {1, 2.15f, 0}},
      {0.5f, 2.0f, {1, 0.95f, 0}, {1, 1.15f, 0}},
  };
  for (const Size& size : sizes) {
    controller.SetRadius(size.radius);
    controller.SetHeight(size.height);
    // The angle comes out as 102, 52, 54 and 52 degrees, different from the one before at each
    // step, so every size change arrives together with a turn.
    controller.transform().SetRotation(Quaternion::Euler(0, size.radius * 100.0f + size.height, 0));
    EXPECT_TRUE(touches(size.inside)) << size.radius << " x " << size.height;
    EXPECT_FALSE(touches(size.outside)) << size.radius << " x " << size.height;
  }
}

TEST_F(PhysicsQueries, BadShapeSettingsAreRefused) {
  BoxCollider& box = MakeBox("Box", {0, 0, 10}, {2, 2, 2});
  box.SetSize({-1, 2, 2});
  box.SetCenter({NAN, 0, 0});
  // A refused value leaves the earlier one in force and logs one error, which makes two here.
  EXPECT_EQ(box.size(), Vector3(2, 2, 2));
  EXPECT_EQ(box.center(), Vector3::zero);
  EXPECT_EQ(console.Errors().size(), 2u);

  GameObject& holder = GameObject::Create("Mesh");
  auto& collider = holder.AddComponent<MeshCollider>();
  auto broken = std::make_shared<Mesh>();
  broken->SetVertices({{19, 0, 5}, {21, 0, 5}, {20, 2, 5}});
  // Index 7 has no vertex, so that triangle alone is dropped. The first still spans x = 20, y =
  // 0.5 at z = 5, within reach of the ray.
  broken->SetTriangles({0, 1, 2, 0, 1, 7});
  collider.SetSharedMesh(broken);
  EXPECT_TRUE(console.Contains(LogType::Error, "outside its vertices"));
  EXPECT_TRUE(Physics::Raycast({20, 0.5f, 0}, {0, 0, 1}, 10)) << "the good triangle still counts";
  // None of these indices has a vertex. The same mesh object is assigned again, and that must be
  // taken as a change: the old triangle has to disappear from queries.
  broken->SetTriangles({3, 4, 5});
  collider.SetSharedMesh(broken);
  EXPECT_TRUE(console.Contains(LogType::Error, "no triangles"));
  EXPECT_FALSE(Physics::Raycast({20, 0.5f, 0}, {0, 0, 1}, 10));
  collider.SetSharedMesh(nullptr);
  EXPECT_FALSE(Physics::Raycast({20, 0.5f, 0}, {0, 0, 1}, 10));
}

// A fan of rays from one point answers as one Raycast per ray would, ray by ray, including
// the rays that can find nothing; a ray that misses leaves its hit as it was.
TEST_F(PhysicsQueries, AFanOfRaysAnswersAsOneRaycastEach) {
  // The shapes lie on different sides of the origin: the box towards +x, the sphere +z, the
  // trigger -x and the walls -z. A full turn of rays thus meets each kind.
  MakeBox("Box", {4, 0, 0}, {2, 2, 2}).gameObject().SetLayer(8);
  MakeSphere("Sphere", {0, 0, 5}, 1.5f);
  MakeBox("Zone", {-4, 0, 0}, {2, 2, 2}).SetIsTrigger(true);
  MakeWall("Wall", {{-6, -3}, {6, -3}, {6, -8}}, 4, false, {0, -1, 0});
  struct Fan {
    const char* name;
    Vector3 origin;
    int mask;
    QueryTriggerInteraction triggers;
  };
  const Fan fans[] = {
      {"from the middle", {0, 0.5f, 0}, Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal},
      {"with triggers", {0, 0.5f, 0}, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide},
      {"layer 8 only", {0, 0.5f, 0}, 1 << 8, QueryTriggerInteraction::UseGlobal},
      {"a mask of nothing", {0, 0.5f, 0}, 0, QueryTriggerInteraction::Collide},
      {"from inside the box", {4, 0, 0}, Physics::AllLayers, QueryTriggerInteraction::UseGlobal},
      // The origin is shared by every ray: one that is not finite finds nothing for any.
      {"from not a number", {NAN, 0.5f, 0}, Physics::AllLayers, QueryTriggerInteraction::Collide},
      {"from infinitely far", {0, 0.5f, -Mathf::Infinity}, Physics::AllLayers, QueryTriggerInteraction::Collide},
  };
  // Every way round, at lengths that reach and fall short, and rays that can find nothing.
  std::vector<Vector3> directions;
  std::vector<float> lengths;
  for (int i = 0; i < 16; ++i) {
    // Sixteen steps of 22.5 degrees. Rays 2, 7 and 12 tilt upwards, every third ray has no limit,
    // and the others are between 2 and 6.5 long.
    const float a = 6.2831853f * static_cast<float>(i) / 16.0f;
    directions.push_back({std::cos(a), i % 5 == 2 ? 0.3f : 0.0f, std::sin(a)});
    lengths.push_back(i % 3 == 0 ? Mathf::Infinity : 2.0f + static_cast<float>(i % 4) * 1.5f);
  }
  // The four rays from here on can find nothing: no direction, one that is not a number, a
  // negative length and a length of zero. They sit in the same call as good rays, which they must
  // not disturb.
  directions.push_back({0, 0, 0});
  lengths.push_back(10);
  directions.push_back({0, 0, NAN});
  lengths.push_back(10);
  directions.push_back({1, 0, 0});
  lengths.push_back(-1);
  directions.push_back({0, 0, 2});  // not unit
  lengths.push_back(0);
  // Recognisable values in each field, so that a write to the hit of a ray that missed would show.
  const RaycastHit untouched{{7, 7, 7}, {0, 1, 0}, 7.0f, 7, {}};
  for (const Fan& fan : fans) {
    std::vector<RaycastHit> hits(directions.size(), untouched);
    // Bit i of the result stands for ray i. With 20 rays, the bits from 20 upwards must stay
    // clear, as checked at the end of the loop.
    const std::uint32_t found =
        Physics::RaycastFan(fan.origin, directions, lengths, hits, fan.mask, fan.triggers);
    int hitCount = 0;
    for (std::size_t i = 0; i < directions.size(); ++i) {
      const std::string what = std::string(fan.name) + ", ray " + std::to_string(i);
      RaycastHit single;
      const bool hit = Physics::Raycast(fan.origin, directions[i], single, lengths[i], fan.mask, fan.triggers);
      ASSERT_EQ(((found >> i) & 1u) != 0, hit) << what;
      const RaycastHit& expected = hit ? single : untouched;
      EXPECT_EQ(hits[i].collider.Get(), expected.collider.Get()) << what;
      // Compared exactly and not within a tolerance: the fan must come to the same numbers as the
      // single ray.
      EXPECT_EQ(hits[i].distance, expected.distance) << what;
      EXPECT_EQ(hits[i].point, expected.point) << what;
      EXPECT_EQ(hits[i].normal, expected.normal) << what;
      EXPECT_EQ(hits[i].triangleIndex, expected.triangleIndex) << what;
      hitCount += hit;
    }
    // Checking x and z is enough, since y is finite in each of the fans above.
    const bool somewhere = std::isfinite(fan.origin.x) && std::isfinite(fan.origin.z);
    if (fan.mask != 0 && somewhere) {
      EXPECT_GT(hitCount, 0) << fan.name;
    }
    if (!somewhere) {
      EXPECT_EQ(found, 0u) << fan.name;
    }
    EXPECT_EQ(found >> directions.size(), 0u) << fan.name;
  }

  // The spans' shortest length counts.
  std::array<RaycastHit, 2> two;
  // Ray 0 runs along x without limit and meets the box at x = 3. Ray 1, 22.5 degrees round, is
  // already at z = 1.24 when x reaches 3, past the box's side at 1, and misses. Only the lowest
  // bit is set.
  EXPECT_EQ(Physics::RaycastFan({0, 0.5f, 0}, directions, lengths, two), 0b01u) << "rays 0 and 1 only";
}

// A batch of rays answers as one RaycastNonAlloc per ray would, each into its own part of
// the buffer, including rays that can find nothing and parts too small for every hit.
TEST_F(PhysicsQueries, ABatchOfRaysAnswersAsOneRaycastNonAllocEach) {
  MakeBox("Box", {4, 0, 0}, {2, 2, 2}).gameObject().SetLayer(8);
  MakeSphere("Sphere", {0, 0, 5}, 1.5f);
  MakeBox("Zone", {-4, 0, 0}, {2, 2, 2}).SetIsTrigger(true);
  MakeWall("Wall", {{-6, -3}, {6, -3}, {6, -8}}, 4, false, {0, -1, 0});
  // A second wall one unit behind the first, so that a ray can have several hits and the smaller
  // buffers run full.
  MakeWall("Inner wall", {{-6, -4}, {6, -4}}, 4, false, {0, -1, 0});
  struct Batch {
    const char* name;
    int mask;
    QueryTriggerInteraction triggers;
    // How many hits a ray may store. The batch call is not told this number; it follows from the
    // buffer's size divided by the number of rays.
    std::size_t placesPerRay;
  };
  const Batch batches[] = {
      {"every layer", Physics::AllLayers, QueryTriggerInteraction::UseGlobal, 5},
      {"with triggers", Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide, 5},
      {"layer 8 only", 1 << 8, QueryTriggerInteraction::UseGlobal, 5},
      {"a mask of nothing", 0, QueryTriggerInteraction::Collide, 5},
      {"one place per ray", Physics::AllLayers, QueryTriggerInteraction::Collide, 1},
  };
  // From several points (inside the box, on the wall, in the open), every way round, at
  // lengths that reach and fall short, and rays that can find nothing.
  const Vector3 points[] = {{0, 0.5f, 0}, {4, 0, 0}, {0, 0.5f, -3}, {-4, 0, -1}};
  std::vector<Vector3> origins, directions;
  std::vector<float> lengths;
  for (int i = 0; i < 24; ++i) {
    // Twelve steps to a turn, so the 24 rays go round twice. Ray i + 12 repeats the start, angle
    // and length of ray i, and only the tilt can differ, which puts equal rays into the batch as
    // well.
    const float a = 6.2831853f * static_cast<float>(i) / 12.0f;
    origins.push_back(points[i % 4]);
    directions.push_back({std::cos(a), i % 5 == 2 ? 0.3f : 0.0f, std::sin(a)});
    lengths.push_back(i % 3 == 0 ? Mathf::Infinity : 2.0f + static_cast<float>(i % 4) * 2.5f);
  }
  const std::pair<Vector3, float> nothing[] = {
      {{0, 0, 0}, 10.0f}, {{0, 0, NAN}, 10.0f}, {{1, 0, 0}, -1.0f}, {{0, 0, 2}, 0.0f}, {{0, 0, -2}, NAN}};
  for (const auto& [direction, length] : nothing) {
    origins.push_back({0, 0.5f, 0});
    directions.push_back(direction);
    lengths.push_back(length);
  }
  // Origins belong to each ray here, so this one must find nothing without spoiling the others.
  origins.push_back({NAN, 0, 0});
  directions.push_back({0, 0, 1});
  lengths.push_back(10.0f);

  const RaycastHit untouched{{7, 7, 7}, {0, 1, 0}, 7.0f, 7, {}};
  for (const Batch& batch : batches) {
    const std::size_t rays = directions.size();
    // The buffer is cut into equal parts in ray order. With 30 rays and five places each it holds
    // 150 hits, and ray i owns those from i * 5 to i * 5 + 4.
    std::vector<RaycastHit> hits(rays * batch.placesPerRay, untouched);
    // Starts at -1 so that a count which was not written differs from a ray that found nothing.
    std::vector<int> counts(rays, -1);
    Physics::RaycastNonAllocBatch(origins, directions, lengths, hits, counts, batch.mask, batch.triggers);
    int total = 0, most = 0;
    for (std::size_t i = 0; i < rays; ++i) {
      const std::string what = std::string(batch.name) + ", ray " + std::to_string(i);
      // Filled like the batch's buffer, because all places are compared: those beyond the count
      // must be left alone by both calls.
      std::vector<RaycastHit> single(batch.placesPerRay, untouched);
      const int count =
          Physics::RaycastNonAlloc(origins[i], directions[i], single, lengths[i], batch.mask, batch.triggers);
      ASSERT_EQ(counts[i], count) << what;
      for (std::size_t k = 0; k < batch.placesPerRay; ++k) {
        const RaycastHit& got = hits[i * batch.placesPerRay + k];
        EXPECT_EQ(got.collider.Get(), single[k].collider.Get()) << what << ", place " << k;
        EXPECT_EQ(got.distance, single[k].distance) << what << ", place " << k;
        EXPECT_EQ(got.point, single[k].point) << what << ", place " << k;
        EXPECT_EQ(got.normal, single[k].normal) << what << ", place " << k;
        EXPECT_EQ(got.triangleIndex, single[k].triangleIndex) << what << ", place " << k;
      }
      total += count;
      most = std::max(most, count);
    }
    if (batch.mask == 0) {
      EXPECT_EQ(total, 0) << batch.name;
    } else {
      EXPECT_GT(total, 0) << batch.name;
    }
    // Ray 9, for one, starts at (4, 0, 0) and runs along -z without limit, through the walls at z
    // = -3 and z = -4. With one place per ray the count could not exceed 1.
    if (batch.mask == Physics::AllLayers && batch.placesPerRay > 1) {
      EXPECT_GE(most, 2) << "rays through both walls";
    }
  }

  // The spans' shortest length counts; a buffer with fewer places than rays holds none.
  std::vector<RaycastHit> hits(10, untouched);
  std::array<int, 3> counts{-1, -1, -1};
  // Two origins make it two rays, so the ten places are shared out as five each. That is why the
  // single call below is given five.
  Physics::RaycastNonAllocBatch(std::span<const Vector3>(origins.data(), 2), directions, lengths, hits, counts);
  EXPECT_EQ(counts[2], -1) << "a third ray has no origin";
  EXPECT_EQ(counts[0], Physics::RaycastNonAlloc(origins[0], directions[0], std::span<RaycastHit>(hits.data(), 5),
                                                lengths[0]));
  // The three counts now limit the rays to three, and two places divided among three leave none
  // for each. The counts are still written, as zero.
  std::array<RaycastHit, 2> two;
  Physics::RaycastNonAllocBatch(origins, directions, lengths, two, counts);
  EXPECT_EQ(counts, (std::array<int, 3>{0, 0, 0})) << "no place for any ray";
}

// A plain TEST without the fixture, so no engine is current while these calls run.
TEST(PhysicsWithoutEngine, QueriesFindNothing) {
  EngineTests::ConsoleCapture console;
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  std::array<RaycastHit, 1> hit;
  const std::array<Vector3, 1> direction{Vector3(0, 0, 1)};
  const std::array<float, 1> length{10.0f};
  EXPECT_EQ(Physics::RaycastFan({0, 0, 0}, direction, length, hit), 0u);
  const std::array<Vector3, 1> origin{Vector3(0, 0, 0)};
  std::array<int, 1> count{-1};
  Physics::RaycastNonAllocBatch(origin, direction, length, hit, count);
  // The count is set to zero even with no engine, so a caller that reads it does not find its old
  // value.
  EXPECT_EQ(count[0], 0);
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1).empty());
  Physics::IgnoreLayerCollision(1, 2);
  // With no engine to keep it, the request to ignore the pair is dropped and reads back as false.
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(1, 2));
}

}  // namespace
