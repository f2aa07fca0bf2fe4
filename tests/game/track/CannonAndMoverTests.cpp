// Cannons and their pooled projectiles, sliding obstacles and objects that travel along
// points.

#include <cmath>

#include "game/presentation/recording/RecordingParticleSystem.hpp"
#include "game/race/ZoneTestSupport.hpp"
#include "game/track/props/FollowPathObject.hpp"
#include "game/track/props/LevelCannon.hpp"
#include "game/track/props/LevelProjectile.hpp"
#include "game/track/props/MovingObstacle.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/rendering/MeshRenderer.hpp"
#include "platform/engine/physics/SphereCollider.hpp"
#include "platform/engine/rendering/SpriteRenderer.hpp"

namespace {

using namespace SKV;
using Platform::Color;
using Platform::GameObject;
using Platform::Vector3;
using RaceTests::Racer;

// A shot with its picture and a collider of radius 0.5.
const Platform::Template& Shot() {
  // The static is built on the first call and the same template is handed out after that. The
  // projectile's two references are set by hand here, and the reach test reads the collider and
  // the sprite through them.
  static const Platform::Template kShot("Shot", [](GameObject& root) {
    auto& projectile = root.AddComponent<LevelProjectile>();
    projectile.sphereCollider = &root.AddComponent<Platform::SphereCollider>();
    projectile.spriteRenderer = &GameObject::Create("Picture", root.transform()).AddComponent<Platform::SpriteRenderer>();
  });
  return kShot;
}

// Firing is observed through the cannon's electricity particles: a recording system notes each
// "Play", and a shot is counted by that call rather than by looking for projectiles.
class Cannons : public ZoneTests::ZoneFixture {
 protected:
  // The yaw turns the barrel: 0 faces +z and 90 faces +x, which the flight tests rely on for the
  // axis they measure along.
  LevelCannon& MakeCannon(Vector3 position = {0, 1, 0}, float yaw = 0.0f) {
    GameObject& object = GameObject::Create("Cannon");
    object.transform().SetPosition(position);
    object.transform().SetLocalEulerAngles({0, yaw, 0});
    auto& cannon = object.AddComponent<LevelCannon>();
    cannon.projectilePrefab = Shot();
    GameObject& spark = GameObject::Create("Electricity", object.transform());
    // Each call points the fixture at the newest cannon's particles, so Shots() starts again from
    // zero when a test makes a second cannon.
    particles = &spark.AddComponent<RecordingParticleSystem>();
    cannon.electricityParticles = &spark;
    return cannon;
  }
  // Needs MakeCannon() first, as the pointer is null until then. The count is total, so tests that
  // want the shots of one frame take a difference.
  int Shots() const { return static_cast<int>(particles->calls.Count("Play")); }

  RecordingParticleSystem* particles = nullptr;
};

// The rate is left at its default, and the table fits a rate of 3: shots at 0, 3 and 6. The clock
// then drops from 6 back to 1. That drop must not fire, and it must not silence the cannon until 9
// either, so 3.0 fires a second time.
TEST_F(Cannons, OnlineACannonFiresEachTimeTheRaceClockPassesAMultipleOfItsRate) {
  network->networked = true;
  Racer player = MakePlayer();
  LevelCannon& cannon = MakeCannon();
  struct Frame {
    float clock;
    bool fires;
  };
  const Frame frames[] = {{0.0f, true},  {0.5f, false}, {2.9f, false}, {3.0f, true}, {3.1f, false},
                          {5.9f, false}, {6.0f, true},  {1.0f, false}, {2.0f, false}, {2.99f, false},
                          {3.0f, true},  {3.5f, false}};
  for (const Frame& f : frames) {
    player.racer->GameTime = f.clock;
    // One Tick per row, so at most one shot is expected for each clock value, however far the
    // clock jumped.
    const int before = Shots();
    Tick();
    EXPECT_EQ(Shots() - before, f.fires ? 1 : 0) << "race clock " << f.clock;
  }
  // The table has four firing rows, and its twelve frames are only a fifth of a second of flight,
  // too short for a shot to come back to the pool.
  EXPECT_EQ(cannon.projectilePool.size(), 4u) << "every shot still flies, so each took a new projectile";
}

TEST_F(Cannons, OnlineACannonWaitsForThePlayersRaceClock) {
  network->networked = true;
  // No racer is made in this test, so there is no race clock to read. Without the wait the cannon
  // would fire at once, as it does at clock 0 in the test above.
  MakeCannon();
  Tick(10);
  EXPECT_EQ(Shots(), 0);
}

// No race clock is set here. The first half covers the cannon's own timer, the second half a
// cannon that fires only through Fire().
TEST_F(Cannons, OfflineACannonFiresOnItsOwnTimerOrOnlyWhenToldTo) {
  LevelCannon& automatic = MakeCannon();
  automatic.fireRate = 0.5f;
  // One frame to start plus 30 frames of 1/60 s make the 0.5 s of the rate. A count of exactly 1
  // also shows that the offline cannon does not fire on its first frame.
  Tick(31);  // half a second after its first frame
  EXPECT_EQ(Shots(), 1);
  Platform::Object::Destroy(&automatic.gameObject());
  Tick();

  // Making this cannon also switches Shots() to its particles, so the shot of the automatic one is
  // not counted below.
  LevelCannon& manual = MakeCannon();
  manual.isAutomatic = false;
  // 300 frames are 5 s, longer than the default rate of 3 s, so an automatic cannon would have
  // fired by now.
  Tick(300);
  EXPECT_EQ(Shots(), 0) << "a manual cannon never fires by itself";
  manual.Fire();
  Tick();
  EXPECT_EQ(Shots(), 1) << "it fires one frame after being told";
  // Another second without a new Fire() shows that one call gives one shot and does not start a
  // series.
  Tick(60);
  EXPECT_EQ(Shots(), 1);
}

// The reach is speed times life, here 10 x 1 = 10 units, so a shot from x = 5 should end near x =
// 15 with z unchanged.
TEST_F(Cannons, AShotFliesItsReachAlongTheBarrelThenHidesAndIsReused) {
  LevelCannon& cannon = MakeCannon({5, 1, 5}, 90.0f);  // facing +x
  cannon.isAutomatic = false;
  cannon.projectileSpeed = 10.0f;
  cannon.projectileLife = 1.0f;
  cannon.Fire();
  Tick();
  ASSERT_EQ(cannon.projectilePool.size(), 1u);
  // A plain pointer is enough because a spent shot is hidden and kept, not destroyed. It is
  // compared with the pool's entry after the second Fire().
  LevelProjectile* shot = cannon.projectilePool[0].Get();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(&shot->transform().parent()->gameObject(), &cannon.gameObject()) << "shots live under their cannon";
  EXPECT_TRUE(shot->Active());
  EXPECT_TRUE(shot->sphereCollider->enabled());
  int flown = 0;
  Vector3 end;
  // The limit of 90 frames ends the loop even if the shot never expires; the count check below
  // then fails instead of the test hanging.
  while (shot->Active() && flown < 90) {
    // Taken before the Tick, so it holds the last place where the shot was still active. It can
    // lag the full reach by one frame of travel, 10/60 of a unit, which is why the check on x
    // allows that much.
    end = shot->transform().position();
    Tick();
    ++flown;
  }
  EXPECT_GE(flown, 60);
  EXPECT_LE(flown, 62) << "a life of 1 s";
  EXPECT_NEAR(end.x, 15.0f, 10.0f / 60.0f + 0.01f) << "10 units along the barrel";
  EXPECT_NEAR(end.z, 5.0f, 0.01f);
  EXPECT_FALSE(shot->Active());
  EXPECT_FALSE(shot->spriteRenderer->enabled());
  EXPECT_FALSE(shot->sphereCollider->enabled());

  cannon.Fire();
  Tick();
  // The size must still be 1: a second entry would mean that a new projectile was made while a
  // free one was waiting.
  ASSERT_EQ(cannon.projectilePool.size(), 1u);
  EXPECT_EQ(cannon.projectilePool[0].Get(), shot) << "an inactive shot is handed out again";
  EXPECT_TRUE(shot->Active());
  // The reused shot starts again from the barrel at x = 5 and has already flown one frame, 10/60
  // of a unit, by the end of the launching Tick.
  EXPECT_NEAR(shot->transform().position().x, 5.0f + 10.0f / 60.0f, 0.01f);
}

// The remote racer is 3 units ahead, which a shot at speed 6 covers in about 30 frames. The player
// is far behind the cannon, so it cannot be the one that is hit.
TEST_F(Cannons, AShotDestroyedByARemoteRacerLeavesThePoolAndANewOneIsMade) {
  network->networked = true;
  Racer player = MakePlayer("Player", {0, 1, -50});
  RaceTests::RacerOptions standing;
  standing.start = false;
  Racer remote = MakeRacer("Remote", {0, 1, 3}, 0.0f, standing);
  LevelCannon& cannon = MakeCannon();  // facing +z, towards the remote racer
  cannon.fireRate = 1.0f;
  cannon.projectileSpeed = 6.0f;
  // A life of 0.9 s is 54 frames, more than the 40 the loop allows, so the shot cannot run out
  // before the loop ends.
  cannon.projectileLife = 0.9f;
  player.racer->GameTime = 0.0f;
  Tick();
  ASSERT_EQ(cannon.projectilePool.size(), 1u);
  // A Ref turns false once its object is destroyed, so the loop can watch it. A plain pointer
  // could not be tested after the hit.
  Platform::Ref<LevelProjectile> first = cannon.projectilePool[0];
  for (int frame = 0; frame < 40 && first; ++frame) {
    // 40 steps bring the clock to about 0.67 at most. That stays below the rate of 1, so no second
    // shot is fired while the first is being watched.
    player.racer->GameTime += ZoneTests::kStep;
    Tick();
  }
  EXPECT_FALSE(first) << "the racer reached the shot";

  // Setting the clock to exactly one rate makes the next shot due on this frame.
  player.racer->GameTime = 1.0f;
  Tick();
  ASSERT_EQ(cannon.projectilePool.size(), 1u) << "the destroyed shot is gone from the pool";
  LevelProjectile* second = cannon.projectilePool[0].Get();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->Active()) << "the next shot flies";
  EXPECT_EQ(Shots(), 2);

  // The player's own racer never destroys a shot.
  remote.object->transform().SetPosition({0, 1, -50});
  // The remote racer has just been moved away, so contact in the next frame can only come from the
  // player, who is placed right on the shot.
  player.object->transform().SetPosition(second->transform().position());
  Tick();
  EXPECT_TRUE(cannon.projectilePool[0]);
}

// The constant curve takes out the easing: the obstacle's offset is the full moveDistance to one
// side or the other, so a test can expect plain -2 or +2.
class MovingObstacles : public ZoneTests::ZoneFixture {
 protected:
  MovingObstacle& MakeObstacle(Vector3 position) {
    GameObject& object = GameObject::Create("Obstacle");
    object.transform().SetPosition(position);
    auto& obstacle = object.AddComponent<MovingObstacle>();
    obstacle.moveCurve = Platform::AnimationCurve::Constant(0, 1, 1);
    obstacle.moveDistance = 2.0f;
    return obstacle;
  }
};

// The side changes every 2 s: negative from 0 to 2, positive from 2 to 4, and so on. Each moment
// lies 0.1 s before a change.
TEST_F(MovingObstacles, AnObstacleSpendsTwoSecondsOnEachSideAtHalfASpeedOfOne) {
  MovingObstacle& obstacle = MakeObstacle({0, 0, 0});
  struct Moment {
    float time;
    float x;
  };
  const Moment moments[] = {{1.9f, -2.0f}, {3.9f, 2.0f}, {5.9f, -2.0f}, {7.9f, 2.0f}};
  Racer player = MakePlayer("Player", {0, 1, -50});
  for (const Moment& m : moments) {
    // Runs the clock through the last second before the moment. That second lies inside one side's
    // two seconds, for example 2.9 to 3.9, so the obstacle has time to arrive before it is
    // measured.
    for (float t = m.time - 1.0f; t <= m.time; t += ZoneTests::kStep) {
      player.racer->GameTime = t;
      Tick();
    }
    EXPECT_NEAR(obstacle.transform().position().x, m.x, 0.01f) << "race clock " << m.time;
  }
}

TEST_F(MovingObstacles, ObstaclesRunOutOfPhaseByWhereTheyStand) {
  MovingObstacle& obstacle = MakeObstacle({10, 0, -3});
  Tick();
  // The expected 30 is the size of 10 x -3, the product of x and z. Obstacles at the origin have
  // no such shift, so the other tests can read the side straight from the race clock.
  EXPECT_FLOAT_EQ(obstacle.m_startTime, 30.0f);
  EXPECT_EQ(obstacle.StartPosition, Vector3(10, 0, -3));
}

TEST_F(MovingObstacles, DustArrowsAndTheArrowMaterialFollowTheSlide) {
  MovingObstacle& obstacle = MakeObstacle({0, 0, 0});
  GameObject& o = obstacle.gameObject();
  auto makeDust = [&](const char* name) {
    GameObject& dust = GameObject::Create(name, o.transform());
    dust.AddComponent<RecordingParticleSystem>();
    return &dust;
  };
  obstacle.leftParticles = makeDust("Left dust");
  obstacle.rightParticles = makeDust("Right dust");
  obstacle.externalLeftArrow = &GameObject::Create("Left sign").AddComponent<Platform::SpriteRenderer>();
  obstacle.externalRightArrow = &GameObject::Create("Right sign").AddComponent<Platform::SpriteRenderer>();
  // Must be set before the first Tick: the obstacle takes its base colour from this sign and later
  // lights the right sign with it.
  obstacle.externalLeftArrow->SetColor(Color::cyan);
  obstacle.activeCurve = Platform::AnimationCurve::Constant(0, 1, 1);
  auto shader = std::make_shared<Platform::Shader>("Arrows", std::vector<int>{});
  auto shared = std::make_shared<Platform::Material>(shader, "Arrow");
  obstacle.arrowShaderMaterial = shared;
  auto& mesh = GameObject::Create("Left arrow mesh", o.transform()).AddComponent<Platform::MeshRenderer>();
  // The mesh starts out on the same material as arrowShaderMaterial, so the checks can tell
  // whether the obstacle gave it a separate one.
  mesh.SetSharedMaterial(shared);
  obstacle.leftArrowRender = &mesh;

  Racer player = MakePlayer("Player", {0, 1, -50});
  player.racer->GameTime = 2.5f;  // the positive side, a quarter in
  Tick();
  // An ASSERT, because the test writes to the mesh's material further down. If it were still the
  // shared one, that write would spoil the last check.
  ASSERT_NE(mesh.sharedMaterial(), shared) << "the mesh has a material of its own";
  EXPECT_EQ(obstacle.m_leftArrowMat, mesh.sharedMaterial());
  EXPECT_EQ(obstacle.baseColor, Color::cyan);
  auto playing = [](const Platform::Ref<GameObject>& dust) {
    return dust->GetComponent<RecordingParticleSystem>()->playing;
  };
  EXPECT_TRUE(playing(obstacle.leftParticles));
  EXPECT_FALSE(playing(obstacle.rightParticles));
  EXPECT_EQ(obstacle.externalRightArrow->color(), Color::cyan) << "lit by the curve on the positive side";
  EXPECT_EQ(obstacle.externalLeftArrow->color(), Color(0.5f, 0.5f, 0.5f, 1)) << "grey before three quarters";

  // Zeroed by hand so that a rise within the next single frame shows, whatever value the first
  // frame left.
  mesh.sharedMaterial()->SetFloat("_BrightnessLeft", 0.0f);
  player.racer->GameTime = 4.5f;  // the negative side: the offset falls from +1 to -1
  Tick();
  EXPECT_GT(mesh.sharedMaterial()->GetFloat("_BrightnessLeft"), 0.0f) << "falling eases the left arrow up";
  EXPECT_FALSE(playing(obstacle.leftParticles));
  EXPECT_TRUE(playing(obstacle.rightParticles));
  EXPECT_EQ(shared->GetFloat("_BrightnessLeft"), 0.0f) << "the shared material is untouched";
}

// These followers move by frame time and need no racer or race clock, so the plain engine fixture
// is enough.
class PathFollowers : public ZoneTests::EngineFixture {
 protected:
  FollowPathObject& MakeFollower(bool loop) {
    GameObject& object = GameObject::Create("Follower");
    object.transform().SetPosition({100, 0, 100});
    auto& follower = object.AddComponent<FollowPathObject>();
    // The points are offsets from where the follower stands. Both segments are 2 long, so at speed
    // 2 each takes one second; the way back from the last point to the first is about 2.83 long
    // and takes about 1.41 s.
    follower.m_points = {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}};
    follower.m_speed = 2.0f;
    follower.m_loop = loop;
    return follower;
  }
  // Lists the walk points in the order they become current, beginning with the one before the
  // first frame. It looks once a frame, so frames spent on the same point add nothing.
  std::vector<int> Walk(FollowPathObject& follower, int frames) {
    std::vector<int> visited{follower.m_currentWalkPoint};
    for (int i = 0; i < frames; ++i) {
      Tick();
      if (follower.m_currentWalkPoint != visited.back()) visited.push_back(follower.m_currentWalkPoint);
    }
    return visited;
  }
};

TEST_F(PathFollowers, AFollowerLoopsRoundOrWalksBackAndForth) {
  FollowPathObject& there = MakeFollower(false);
  // The point changes about once a second, five times in all. The extra 30 frames keep the end of
  // the walk away from a change.
  EXPECT_EQ(Walk(there, 5 * 60 + 30), (std::vector<int>{0, 1, 2, 1, 0, 1}));
  FollowPathObject& round = MakeFollower(true);
  // The closing segment ends near 3.41 s and the next point comes near 4.41 s, close to the end of
  // this 4.5 s walk. Only the first four entries are therefore compared.
  const std::vector<int> visited = Walk(round, 4 * 60 + 30);
  ASSERT_GE(visited.size(), 4u);
  EXPECT_EQ(std::vector<int>(visited.begin(), visited.begin() + 4), (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(PathFollowers, AClampedFollowerStandsOnThePathAndFacesWhereItGoes) {
  FollowPathObject& follower = MakeFollower(false);
  // Turns fast enough for the follower to face along the segment well within the 30 frames.
  follower.m_rotateSpeed = 60.0f;
  Tick(30);  // half way along the first segment
  const Vector3 position = follower.transform().position();
  EXPECT_NEAR(position.x, 101.0f, 0.05f);
  EXPECT_NEAR(position.z, 100.0f, 0.01f);
  EXPECT_EQ(follower.m_relativePointPosition, Vector3(100, 0, 100));
  EXPECT_NEAR(Vector3::Dot(follower.transform().forward(), Vector3::right), 1.0f, 0.01f);
}

// The path is 20 long, so 0.25 is 5 units along. A corner still belongs to the segment that ends
// there, so 0.5 gives node 0. Past the end the node is the last point and the position stays on
// it. No frame has run, and the results leave out the follower's own place at (100, 0, 100).
TEST_F(PathFollowers, ProgressAlongThePointsByShareOfTheirLength) {
  FollowPathObject& follower = MakeFollower(false);
  follower.m_points = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
  struct Case {
    float progress;
    int node;
    Vector3 position;
  };
  const Case cases[] = {{0.25f, 0, {5, 0, 0}},  {0.5f, 0, {10, 0, 0}},   {0.75f, 1, {10, 0, 5}},
                        {1.0f, 1, {10, 0, 10}}, {1.5f, 2, {10, 0, 10}}};
  for (const Case& c : cases) {
    EXPECT_EQ(follower.GetProgressNode(c.progress), c.node) << c.progress;
    const Vector3 p = follower.GetProgressPosition(c.progress);
    EXPECT_LT(Vector3::Distance(p, c.position), 1e-4f) << c.progress;
  }
}

TEST_F(PathFollowers, AFollowerCanStartPartWayAlong) {
  GameObject& object = GameObject::Create("Follower");
  auto& follower = object.AddComponent<FollowPathObject>();
  follower.m_points = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
  // Set before the first Tick, when the follower takes its start. 0.75 of 20 units is 15, which is
  // 5 units into the second segment, hence walk point 1.
  follower.m_startProgress = 0.75f;
  follower.m_loop = false;
  Tick();
  EXPECT_EQ(follower.m_currentWalkPoint, 1);
  EXPECT_EQ(follower.m_walkPointOrder, 1);
  // The start plus one frame of travel at the default speed, which this check takes to be 0.9
  // units a second.
  EXPECT_NEAR(object.transform().position().z, 5.0f + 0.9f / 60.0f, 1e-3f);
}

}  // namespace

namespace {

using Platform::Gizmos;
using Platform::GizmoDrawing;

class PropDrawing : public ZoneTests::EngineFixture {
 protected:
  // Draws the whole scene and returns a copy. The list is cleared first, or the counts would
  // include the drawings of earlier calls.
  std::vector<GizmoDrawing> Drawn() {
    Gizmos::Clear();
    Gizmos::DrawSceneView();
    return Gizmos::Drawn();
  }
};

TEST_F(PropDrawing, TheEditorShowsEachPropsReach) {
  GameObject& gun = GameObject::Create("Cannon");
  gun.transform().SetLocalEulerAngles({0, 90, 0});
  auto& cannon = gun.AddComponent<LevelCannon>();
  cannon.projectileSpeed = 4;
  cannon.projectileLife = 2.5f;
  auto drawn = Drawn();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].color, Color::red);
  EXPECT_LT(Vector3::Distance(drawn[0].to, Vector3(10, 0, 0)), 1e-4f) << "speed x life along the barrel";
  // No frame runs between the props, so the cannon is removed at once; otherwise its line would be
  // counted with the obstacle's.
  Platform::Object::DestroyImmediate(&gun);

  GameObject& block = GameObject::Create("Obstacle");
  block.transform().SetPosition({0, 0, 5});
  block.AddComponent<MovingObstacle>().moveDistance = 3;
  drawn = Drawn();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].to, Vector3(3, 0, 5));
  EXPECT_EQ(drawn[1].to, Vector3(-3, 0, 5));
  Platform::Object::DestroyImmediate(&block);

  GameObject& roamer = GameObject::Create("Follower");
  roamer.transform().SetPosition({0, 0, 100});
  auto& follower = roamer.AddComponent<FollowPathObject>();
  follower.m_points = {{0, 0, 0}, {10, 0, 0}};
  follower.m_startProgress = 0.5f;
  drawn = Drawn();  // before it starts: the start-progress position, points from where it stands
  // The marker at index 1 stands at half of the 10 unit path, x = 5. The second point is at index
  // 3, and the line between the points comes last.
  ASSERT_EQ(drawn.size(), 5u);
  EXPECT_EQ(drawn[0].color, Color::yellow);
  EXPECT_EQ(drawn[1].kind, GizmoDrawing::Kind::WireSphere);
  EXPECT_EQ(drawn[1].from, Vector3(5, 0, 100));
  EXPECT_FLOAT_EQ(drawn[1].radius, 0.2f);
  EXPECT_EQ(drawn[3].from, Vector3(10, 0, 100));
  EXPECT_EQ(drawn[4].kind, GizmoDrawing::Kind::Line);
  EXPECT_EQ(drawn[4].color, Color::magenta);
  Tick(30);
  drawn = Drawn();
  ASSERT_EQ(drawn.size(), 4u) << "once started, no start marker";
  // With the start marker gone, the second point moves from index 3 to 2. The follower has walked
  // for 30 frames by now, yet its points are not drawn from its new place.
  EXPECT_EQ(drawn[2].from, Vector3(10, 0, 100)) << "points stay where the path began";
}

}  // namespace
