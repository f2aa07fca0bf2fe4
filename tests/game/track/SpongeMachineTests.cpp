// The sponge machine: whom it aims at, where its sponges land against the walls, the lob
// and the squash, and the landing telegraph.

#include <cmath>

#include "game/presentation/recording/RecordingSpinner.hpp"
#include "game/race/ZoneTestSupport.hpp"
#include "game/track/props/SpongeMachine.hpp"
#include "game/track/props/Telegraph.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/scenes/SceneManager.hpp"
#include "platform/engine/rendering/SpriteRenderer.hpp"

namespace {

using namespace SKV;
using Platform::GameObject;
using Platform::Vector2;
using Platform::Vector3;
using RaceTests::Racer;

// Built once, on the first call, and shared by the tests here. The collider is what the lob test
// watches: off in flight, on from the landing.
const Platform::Template& Sponge() {
  static const Platform::Template kSponge("Sponge", [](GameObject& root) {
    root.SetTag("MATERIAL_TYPE_SPONGE");
    root.AddComponent<Platform::BoxCollider>().SetIsTrigger(true);
  });
  return kSponge;
}

// The curve runs straight from 0 to 1, so a part's expected size is its full size times the
// elapsed share of the transition. Only the circle gets a spinner, so a search through the
// marker's children finds that one.
const Platform::Template& Marker() {
  static const Platform::Template kMarker("Marker", [](GameObject& root) {
    auto& telegraph = root.AddComponent<Telegraph>();
    GameObject& circle = GameObject::Create("Circle", root.transform());
    circle.AddComponent<Platform::SpriteRenderer>();
    circle.AddComponent<RecordingSpinner>();
    GameObject& warning = GameObject::Create("Warning", root.transform());
    warning.AddComponent<Platform::SpriteRenderer>();
    telegraph.circle = &circle;
    telegraph.warning = &warning;
    telegraph.warningStartPos = {0, 2, 0};
    telegraph.curve1 = Platform::AnimationCurve::Linear(0, 0, 1, 1);
  });
  return kMarker;
}

class SpongeMachines : public ZoneTests::ZoneFixture {
 protected:
  // At the origin, facing +z.
  SpongeMachine& MakeMachine() {
    auto& machine = GameObject::Create("Sponge machine").AddComponent<SpongeMachine>();
    machine.spongePrefab = Sponge();
    machine.telegraphPrefab = Marker();
    // The squash starts at half size and is back to full size at curve time 1, which is why a
    // landing sponge is expected near a scale of 0.5.
    machine.squishCurve = Platform::AnimationCurve::Linear(0, 0.5f, 1, 1);
    return machine;
  }
  // A racer that only moves when a test moves it; its velocity is per 1/60 s.
  Racer Standing(Vector3 position, Vector3 velocity = Vector3::zero) {
    // Not started, so the racer's predicted place rests on the position and velocity given here.
    // The counter gives each racer a name of its own.
    RaceTests::RacerOptions options;
    options.start = false;
    Racer r = MakeRacer("Racer " + std::to_string(++m_racers), position, 0.0f, options);
    r.state().vel = velocity;
    return r;
  }
  // A wall across the machine's forward ray at this z.
  void WallAcross(float z) { MakeWall({Vector2(-10, z), Vector2(10, z)}); }

  int m_racers = 0;
};

TEST_F(SpongeMachines, ItAimsAtRacersInFrontWithinRangeWhateverTheirHeight) {
  struct Case {
    const char* what;
    Vector3 position;
    Vector3 velocity;
    bool candidate;
  };
  // Range is taken without height: 30 ahead and 40 below is 50 away in space but counts as 30,
  // while 33 is too far. The last racer is in front now, but 2 s of flight is 120 steps of -0.2,
  // which puts it at z = 10 - 24 = -14, behind the machine.
  const Case cases[] = {
      {"30 away, 40 below", {0, -40, 30}, {}, true},
      {"33 away", {0, 0, 33}, {}, false},
      {"to one side in front", {20, 0, 20}, {}, true},
      {"behind", {0, 0, -10}, {}, false},
      {"in front, heading behind it by the time a lob lands", {0, 0, 10}, {0, 0, -0.2f}, false},
  };
  SpongeMachine& machine = MakeMachine();
  for (const Case& c : cases) {
    Racer racer = Standing(c.position, c.velocity);
    EXPECT_EQ(machine.Candidates().size(), c.candidate ? 1u : 0u) << c.what;
    // Removed and taken off the ship list, so the next case counts its own racer alone.
    Platform::Object::Destroy(racer.object);
    ships->LoadedShips.clear();
    Tick();
  }
}

TEST_F(SpongeMachines, MoreCandidatesAimFasterAndLosingThemAllResetsTheAim) {
  SpongeMachine& machine = MakeMachine();
  Racer a = Standing({-5, 1, 25});
  Racer b = Standing({5, 1, 25});
  int frames = 0;
  // The marker's clone appears with the throw, so its arrival ends the count. The limit of 200
  // frames stops the loop if no throw comes.
  while (GameObject::Find("Marker(Clone)") == nullptr && frames < 200) {
    Tick();
    ++frames;
  }
  // 2 s of aiming at 1.2 times the pace: about 1.67 s.
  EXPECT_NEAR(frames, 100, 1);
  EXPECT_EQ(machine.aimTimer, 0.0f);

  Tick(30);
  EXPECT_GT(machine.aimTimer, 0.5f);
  // One racer goes behind the machine and the other out of range, so both ways of dropping out are
  // used and no candidate is left.
  a.object->transform().SetPosition({0, 1, -20});
  b.object->transform().SetPosition({0, 1, 60});
  Tick();
  EXPECT_EQ(machine.aimTimer, 0.0f);
}

TEST_F(SpongeMachines, TheLandingSettlesAgainstTheWallsNearThePrediction) {
  struct Case {
    const char* what;
    Vector3 racer;
    std::vector<float> walls;  // z of walls across the ray
    float landsAtZ;
    float size;
  };
  // The racers stand still, so the prediction is their own position. A landing beyond a wall keeps
  // 0.9 times the sponge's size from it: 30 + 0.9 = 30.9 for size 1, and 15 + 0.9 * 1.5 = 16.35
  // for size 1.5. With walls on both sides, or none beyond, the sponge lands on the prediction.
  const Case cases[] = {
      {"walls before and beyond the prediction", {0, 1, 25}, {22, 30}, 25.0f, 1.0f},
      {"a far wall beyond it: just past the wall, kept clear of it", {0, 1, 25}, {30}, 30.9f, 1.0f},
      {"a near racer and a near wall: a bigger sponge", {0, 1, 10}, {15}, 16.35f, 1.5f},
      {"only a wall on the other side of the threshold", {0, 1, 25}, {10}, 25.0f, 1.0f},
      {"no wall at all", {0, 1, 25}, {}, 25.0f, 1.0f},
  };
  SpongeMachine& machine = MakeMachine();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<GameObject*> made;
    for (float z : c.walls) made.push_back(&MakeWall({Vector2(-10, z), Vector2(10, z)}).gameObject());
    Racer racer = Standing(c.racer);
    Tick();  // the walls join the physics
    const SpongeMachine::Landing landing = machine.ChooseLanding(*racer.racer);
    EXPECT_NEAR(landing.point.x, 0.0f, 1e-3f);
    EXPECT_NEAR(landing.point.y, 1.0f, 1e-3f);
    EXPECT_NEAR(landing.point.z, c.landsAtZ, 1e-3f);
    EXPECT_EQ(landing.size, c.size);
    for (GameObject* wall : made) Platform::Object::Destroy(wall);
    Platform::Object::Destroy(racer.object);
    ships->LoadedShips.clear();
    Tick();
  }
}

TEST_F(SpongeMachines, ALobLandsAfterItsFlightSquashesAndIsGoneThreeSecondsLater) {
  SpongeMachine& machine = MakeMachine();
  machine.aimTime = 1000.0f;  // throws only when told
  Racer racer = Standing({0, 1, 25});
  machine.Throw(*racer.racer);
  // These references turn false once their object is destroyed, which is how the loop sees the
  // marker and the sponge go.
  Platform::Ref<GameObject> sponge = GameObject::Find("Sponge(Clone)");
  Platform::Ref<GameObject> marker = GameObject::Find("Marker(Clone)");
  ASSERT_TRUE(sponge);
  ASSERT_TRUE(marker);
  auto* collider = sponge->GetComponent<Platform::BoxCollider>();
  EXPECT_FALSE(collider->enabled()) << "harmless in flight";

  int landedAt = -1, markerGoneAt = -1, spongeGoneAt = -1;
  float highest = 0.0f;
  float firstSpin = 0.0f, spinAfterOneSecond = 0.0f;
  Platform::Ref<RecordingSpinner> spinner = marker->GetComponentInChildren<RecordingSpinner>();
  // The sponge should go at about frame 300, after 120 in flight and 180 on the ground; 360 is the
  // limit if it stays.
  for (int frame = 1; frame <= 360 && spongeGoneAt < 0; ++frame) {
    Tick();
    if (spinner && frame == 1) firstSpin = spinner->calls.Calls()[0].Number(0);
    if (spinner && frame == 60) spinAfterOneSecond = spinner->speed;
    if (!marker && markerGoneAt < 0) markerGoneAt = frame;
    // Leaves before the lines below touch the sponge or its collider, which is held as a plain
    // pointer and must not be read once the sponge is gone.
    if (!sponge) {
      spongeGoneAt = frame;
      break;
    }
    // Starting at y = 0 with 10.31 units per second upwards, the top should be 10.31 * 10.31 / (2
    // * 9.81) = 5.42.
    highest = std::max(highest, sponge->transform().position().y);
    if (landedAt < 0 && collider->enabled()) {
      landedAt = frame;
      EXPECT_LT(Vector3::Distance(sponge->transform().position(), Vector3(0, 1, 25)), 1e-4f) << "exactly on its mark";
      EXPECT_NEAR(sponge->transform().localScale().x, 0.5f, 0.05f) << "squashed by the curve";
    }
  }
  EXPECT_NEAR(landedAt, 120, 2) << "a lob of 2 s";
  // Rising 1 unit over the lob: 0.5 + 9.81 units per second upwards at the start, the top
  // after 1.05 s.
  EXPECT_NEAR(highest, 5.42f, 0.15f) << "a ballistic arc from the machine";
  EXPECT_NEAR(spongeGoneAt - landedAt, 180, 2) << "live for 3 s after landing";
  EXPECT_NEAR(markerGoneAt, 135, 2) << "the telegraph fades out 2.25 s after the throw";
  EXPECT_EQ(firstSpin, 360.0f) << "the circle starts spinning fast";
  EXPECT_NEAR(spinAfterOneSecond, 36.0f, 4.0f) << "the circle's spin decays by 0.9 a second";
}

TEST_F(SpongeMachines, TheTelegraphGrowsInBobsAndFades) {
  SpongeMachine& machine = MakeMachine();
  machine.aimTime = 1000.0f;
  Racer racer = Standing({0, 1, 10});  // near: size 1.5
  machine.Throw(*racer.racer);
  GameObject* marker = GameObject::Find("Marker(Clone)");
  ASSERT_NE(marker, nullptr);
  auto* telegraph = marker->GetComponent<Telegraph>();
  GameObject& circle = *telegraph->circle;
  GameObject& warning = *telegraph->warning;
  Tick();
  EXPECT_FLOAT_EQ(telegraph->circleStartScale, 0.5f);
  EXPECT_FLOAT_EQ(telegraph->warningStartScale, 1.5f);
  Tick(9);  // 10 frames: half way through the grow-in
  // The share is read from the telegraph's own timer, so the checks below do not depend on the
  // exact time that ten frames add up to.
  const float a = telegraph->timer / telegraph->timeToTransition;
  EXPECT_NEAR(circle.transform().localScale().x, 0.5f * a, 1e-4f);
  EXPECT_NEAR(warning.transform().localScale().x, 1.5f * a, 1e-4f);
  EXPECT_NEAR(circle.GetComponent<Platform::SpriteRenderer>()->color().a, 0.5f * a, 1e-4f);
  // The bob swings 0.25 either way about the start height of 2, at 5 radians a second.
  EXPECT_NEAR(warning.transform().localPosition().y, 2.0f + std::sin(telegraph->timer * 5.0f) * 0.25f, 1e-4f);

  Tick(118);  // 2.125 s: half way through the fade-out
  EXPECT_EQ(warning.GetComponent<Platform::SpriteRenderer>()->color().a, 0.0f);
  EXPECT_NEAR(circle.GetComponent<Platform::SpriteRenderer>()->color().a, 0.5f, 0.05f);
}

TEST_F(SpongeMachines, ThrownObjectsStayInTheMachinesOwnScene) {
  Platform::SceneManager::RegisterScene("Harbour", [this](Platform::Scene&) { MakeMachine(); });
  ASSERT_TRUE(Platform::SceneManager::LoadScene("Harbour", Platform::LoadSceneMode::Additive));
  Tick(3);
  auto* machine = Platform::Object::FindFirstObjectOfType<SpongeMachine>();
  ASSERT_NE(machine, nullptr);
  ASSERT_EQ(machine->gameObject().scene().name(), "Harbour");
  // The scene checks below rest on this: if Harbour were the active scene, clones could end up
  // there without the machine placing them.
  ASSERT_NE(Platform::SceneManager::GetActiveScene().name(), "Harbour");
  machine->aimTime = 1000.0f;
  Racer racer = Standing({0, 1, 25});
  machine->Throw(*racer.racer);
  GameObject* sponge = GameObject::Find("Sponge(Clone)");
  GameObject* marker = GameObject::Find("Marker(Clone)");
  ASSERT_NE(sponge, nullptr);
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(sponge->scene().name(), "Harbour");
  EXPECT_EQ(marker->scene().name(), "Harbour");
  // A sponge with no parent takes no scale or movement from the machine, so its squash is its own.
  EXPECT_EQ(sponge->transform().parent(), nullptr);
  EXPECT_EQ(sponge->transform().localScale(), Vector3::one);
  EXPECT_EQ(marker->transform().position(), Vector3(0, 1, 25));
}

}  // namespace
