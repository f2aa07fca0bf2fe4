/*
 * Runs track props frame by frame against a player ship that the tests put in place by hand, and
 * reads how each prop reacts to distance and time. Two tests build shipped tracks through the
 * registered builders; the others create a single prop, set its fields and then tick. Those
 * builders belong to the whole process, so a test that registers them has to clear them again.
 * Frames last 1/60 s, which is how the tick counts below turn into seconds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/presentation/PresentationTestSupport.hpp"
#include "game/presentation/effects/Pictures.hpp"
#include "game/presentation/props/ColliderMeshReference.hpp"
#include "game/presentation/props/RaceRibbon.hpp"
#include "game/presentation/props/LevelScientist.hpp"
#include "game/presentation/props/SmallProps.hpp"
#include "game/presentation/props/TrackSceneryBuilder.hpp"
#include "game/presentation/props/TriggerZone.hpp"
#include "game/race/zones/ShipZoneCollision.hpp"
#include "game/race/zones/BoostZoneFlash.hpp"
#include "game/track/building/TrackAsset.hpp"
#include "game/track/building/TrackBuilder.hpp"
#include "game/track/props/TrackPropBuilder.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/rendering/Renderer.hpp"

namespace PresentationTests {
namespace {

using Scientist = SKV::LevelScientist;
using State = Scientist::SCIENTIST_STATE;

class TrackPropTest : public PresentationFixture {
 protected:
  void SetUp() override {
    RaceTests::RacerOptions options;
    options.player = true;
    options.start = false;
    player = MakeRacer("Player", Vector3(0.0f, 0.0f, -100.0f), 0.0f, options);
    player.ship->SetEnabled(false);
    player.driver->SetEnabled(false);
    // The ship, the driver and the interpolation are all off, so none of them can pull the player
    // away from where MovePlayer put it. The start at z = -100 keeps it out of reach of props at
    // the origin.
    player.object->GetComponent<SKV::PredictiveInterpolation>()->SetEnabled(false);
  }
  void MovePlayer(Vector3 at) { Place(player, at, Vector3::forward); }

  // The component is added to an active object that is already in position. Tests fill in its
  // fields after this returns and before the next Tick, so that its first frame sees them.
  template <typename T>
  T& Prop(Vector3 at = Vector3::zero) {
    Platform::GameObject& o = Platform::GameObject::Create("Prop");
    o.transform().SetPosition(at);
    return o.AddComponent<T>();
  }

  RaceTests::Racer player;
};

// The shipped circuit carries its scenery, and a track built with the presentation's
// scenery builder brings it to life; without the builder the track is built without it.
TEST_F(TrackPropTest, TheCircuitsSceneryIsBuiltAndComesAlive) {
  std::string error;
  const auto track = SKV::TrackAsset::Load("circuit", &error);
  // Stops here when loading failed, before the null result is dereferenced, and prints the
  // loader's reason.
  ASSERT_TRUE(track) << error;
  ASSERT_FALSE(track->props.scenery.empty());
  EXPECT_TRUE(track->props.Problems().empty());

  // The builder is the process's: a test run before this one in the same program may have set it.
  SKV::TrackPropBuilder::SetSceneryBuilder({});
  Platform::GameObject& bare = Platform::GameObject::Create("Bare props");
  SKV::TrackPropBuilder::Build(track->props, bare.transform(), "circuit");
  EXPECT_EQ(bare.GetComponentInChildren<SKV::Spinner>(true), nullptr) << "no builder, no scenery";

  SKV::RegisterTrackScenery();
  Platform::GameObject& props = Platform::GameObject::Create("Props");
  SKV::TrackPropBuilder::Build(track->props, props.transform(), "circuit");
  // Cleared as soon as the build is done, so a failing assertion below cannot leave the builder
  // set for later tests.
  SKV::TrackPropBuilder::SetSceneryBuilder({});
  auto* spinner = props.GetComponentInChildren<SKV::Spinner>(true);
  auto* camera = props.GetComponentInChildren<SKV::SecurityCamera>(true);
  ASSERT_NE(spinner, nullptr);
  ASSERT_NE(camera, nullptr);
  EXPECT_NE(props.GetComponentInChildren<SKV::Mover>(true), nullptr);
  EXPECT_NE(props.GetComponentInChildren<Scientist>(true), nullptr);
  auto* gate = props.GetComponentInChildren<SKV::TriggerZone>(true);
  ASSERT_NE(gate, nullptr);
  EXPECT_NE(gate->obj.Get(), nullptr);

  const Platform::Quaternion spinnerBefore = spinner->transform().rotation();
  const Platform::Quaternion cameraBefore = camera->transform().rotation();
  // Puts the ship 6 units below the camera and 10 along z, close enough to be followed for the
  // half second of ticks.
  MovePlayer(camera->transform().position() + Vector3(0.0f, -6.0f, 10.0f));
  Tick(30);
  EXPECT_NE(spinner->transform().rotation(), spinnerBefore) << "the windmill turns";
  EXPECT_NE(camera->transform().rotation(), cameraBefore) << "the camera follows the player's ship";
}

// Every shipped track's boost pads show a plate whose glow flashes as a ship takes the pad.
TEST_F(TrackPropTest, EveryShippedPadHasAPlateThatFlashesWhenAShipTakesIt) {
  SKV::RegisterTrackScenery();
  for (const char* name : {"oval", "circuit", "sbends", "narrows"}) {
    SCOPED_TRACE(name);
    std::string error;
    const auto track = SKV::TrackAsset::Load(name, &error);
    ASSERT_TRUE(track) << error;
    Platform::GameObject& root = SKV::TrackBuilder::Build(*track);
    int pads = 0;
    Platform::Transform* zones = root.transform().Find("Zones");
    ASSERT_NE(zones, nullptr);
    for (int i = 0; i < zones->childCount(); ++i) {
      Platform::GameObject& pad = zones->GetChild(i).gameObject();
      // The Zones node holds other kinds of zone too; pads are told apart by their tag.
      if (pad.tag() != "MATERIAL_TYPE_INSTANT_BOOST") continue;
      ++pads;
      auto* mesh = pad.GetComponent<SKV::ColliderMeshReference>();
      ASSERT_NE(mesh, nullptr) << pad.GetName();
      const auto glow = mesh->GetOriginalMaterialAtIndex(SKV::BoostZoneFlash::kMaterialSlot);
      ASSERT_NE(glow, nullptr);
      const Platform::Color before = glow->GetColor(SKV::BoostZoneFlash::kColourProperty);
      // Calls the ship's collision handler directly, so the flash does not depend on driving over
      // the pad.
      player.zone->InstantBoostEnterCollision(*pad.GetComponent<Platform::BoxCollider>(), pad);
      ASSERT_TRUE(mesh->MyTweener.IsActive()) << "the pad flashes";
      Tick(6);
      const auto& shown = mesh->GetMesh()->sharedMaterials();
      // Slot 2 is read next, so the list must hold at least three materials.
      ASSERT_GT(shown.size(), 2u);
      EXPECT_NE(shown[2]->GetColor(SKV::BoostZoneFlash::kColourProperty), before) << "its glow brightens";
      EXPECT_EQ(glow->GetColor(SKV::BoostZoneFlash::kColourProperty), before) << "on a copy of its own";
    }
    // Without this, a track whose pads were missing would pass, as the loop body would not run.
    EXPECT_GT(pads, 0);
    // Removes this track before the next one is built, so the two do not share the scene.
    Platform::Object::Destroy(root);
  }
  SKV::TrackBuilder::SetZoneMeshBuilder({});
  SKV::TrackPropBuilder::SetSceneryBuilder({});
}

TEST(TrackScenery, ARecordOfNoKnownKindOrWithoutSizeIsAProblem) {
  // The valid record comes first as a control. Each copy then spoils it in one respect, so a
  // refusal can be traced to that field: an unknown kind, a zero height, a Mover with no period,
  // or a walk point that is finite but far too distant.
  SKV::TrackScenery sound;
  sound.kind = "Spinner";
  EXPECT_FALSE(SKV::Problem(sound));
  SKV::TrackScenery unknown = sound;
  unknown.kind = "Volcano";
  EXPECT_TRUE(SKV::Problem(unknown));
  SKV::TrackScenery flat = sound;
  flat.size = {1.0f, 0.0f, 1.0f};
  EXPECT_TRUE(SKV::Problem(flat));
  SKV::TrackScenery still = sound;
  still.kind = "Mover";
  still.period = 0.0f;
  EXPECT_TRUE(SKV::Problem(still));
  SKV::TrackScenery far = sound;
  far.walkPoints = {{1e9f, 0.0f, 0.0f}};
  EXPECT_TRUE(SKV::Problem(far));
}

TEST_F(TrackPropTest, AScientistThatCanCheerAndPanicCheersForThreeSecondsAndAgainWhileThePlayerStaysNear) {
  states->ChangeState(SKV::EGameplayState::Play);
  auto& scientist = Prop<Scientist>();
  scientist.m_canCheer = scientist.m_canPanic = true;
  Tick();
  MovePlayer({0.0f, 0.0f, 4.0f});
  Tick();
  EXPECT_EQ(scientist.m_state, State::Cheer);
  // The cheer began in the Tick before, so this is its 179th frame of 180. Four more frames carry
  // it past 3 s. The time left is then just under 3 s again, which shows that a second reaction
  // began and the first did not simply run on.
  Tick(178);
  EXPECT_EQ(scientist.m_state, State::Cheer);
  Tick(4);
  // The reaction ran out and, the ship still in range, a new one began.
  EXPECT_GT(scientist.m_reactDuration, 2.9f);
  MovePlayer({0.0f, 0.0f, -100.0f});
  // With the ship gone, 185 frames outlast the 180 of the second reaction, and no third one
  // follows.
  Tick(185);
  EXPECT_EQ(scientist.m_state, State::Idle);
}

TEST_F(TrackPropTest, APanickingScientistRunsAt1Point3UnitsASecond) {
  states->ChangeState(SKV::EGameplayState::Play);
  auto& scientist = Prop<Scientist>();
  scientist.m_canPanic = true;
  // The far point is 100 units away, so the scientist cannot reach it and turn round within the
  // measured second.
  scientist.m_walkPoints = {Vector3::zero, Vector3(100.0f, 0.0f, 0.0f)};
  Tick();
  MovePlayer({0.0f, 0.0f, 2.0f});
  Tick();
  ASSERT_EQ(scientist.m_state, State::Panic);
  const Vector3 from = scientist.transform().position();
  Tick(60);
  EXPECT_NEAR(Vector3::Distance(scientist.transform().position(), from), 1.3f, 0.01f);
}

TEST_F(TrackPropTest, ABackAndForthWalkerVisitsItsPointsInOrderAndTurnsAtTheEnds) {
  auto& scientist = Prop<Scientist>();
  scientist.m_defaultState = State::Walk;
  scientist.m_loopWalk = false;
  scientist.m_walkSpeed = 60.0f;  // a point a frame
  scientist.m_walkPoints = {Vector3::zero, Vector3(1.0f, 0.0f, 0.0f), Vector3(2.0f, 0.0f, 0.0f)};
  // Holds each change of walk point, not each frame. Seven entries cover a turn at both ends, and
  // the limit of 40 frames ends the loop if the walker stands still.
  std::vector<int> visited{0};
  for (int i = 0; i < 40 && visited.size() < 7; ++i) {
    Tick();
    if (scientist.m_currentWalkPoint != visited.back()) visited.push_back(scientist.m_currentWalkPoint);
  }
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 1, 0, 1, 2}));
}

class TriggerZoneTest : public TrackPropTest {
 protected:
  // The barrier is the object that the zone switches: inactive while the zone is open, active
  // again once it closes.
  SKV::TriggerZone& Zone(float openTime, bool resetTimer) {
    auto& zone = Prop<SKV::TriggerZone>();
    zone.obj = &Platform::GameObject::Create("Barrier");
    zone.openTime = openTime;
    zone.resetTimer = resetTimer;
    return zone;
  }
};

TEST_F(TriggerZoneTest, ARacerAcrossTheGroundOpensItEvenFarAboveAndItClosesAfterItsTime) {
  auto& zone = Zone(1.0f, false);
  Tick();
  // A height of 50 does not count, as the distance is taken across the ground: 4.9 units.
  MovePlayer({4.9f, 50.0f, 0.0f});
  Tick(20);  // 0.3 s to open
  EXPECT_TRUE(zone.IsOpen());
  EXPECT_FALSE(zone.obj->activeSelf());
  MovePlayer({0.0f, 0.0f, -100.0f});
  // Opening takes about 18 of the 20 frames above. The 2 left over and these 62 make 64, past the
  // 60 frames of a one second openTime.
  Tick(62);
  EXPECT_FALSE(zone.IsOpen());
  EXPECT_TRUE(zone.obj->activeSelf());
}

TEST_F(TriggerZoneTest, AZoneWithNoOpenTimeNeverClosesDuringTheRace) {
  auto& zone = Zone(0.0f, false);
  Tick();
  MovePlayer({1.0f, 0.0f, 0.0f});
  Tick(20);
  MovePlayer({0.0f, 0.0f, -100.0f});
  // Ten seconds with nobody near: an openTime of 0 means no closing at all, not closing at once.
  Tick(600);
  EXPECT_TRUE(zone.IsOpen());
}

TEST_F(TriggerZoneTest, WithResetTimerARacerInsideKeepsItOpen) {
  auto& zone = Zone(1.0f, true);
  Tick();
  MovePlayer({1.0f, 0.0f, 0.0f});
  // Over three seconds inside, more than three times openTime, so the timer must be restarting
  // while the racer is there. After it leaves, 55 frames are still short of the 60 and 65 are past
  // them.
  Tick(200);
  EXPECT_TRUE(zone.IsOpen());
  MovePlayer({0.0f, 0.0f, -100.0f});
  Tick(55);
  EXPECT_TRUE(zone.IsOpen());
  Tick(10);
  EXPECT_FALSE(zone.IsOpen());
}

TEST_F(TrackPropTest, AMoverStartsAtItsPhaseAndASpinnerOverwritesOtherTurns) {
  auto& mover = Prop<SKV::Mover>();
  mover.curveStart = 0.5f;
  mover.time = 2.0f;
  mover.displacement = 4.0f;
  Tick();
  // A curveStart of 0.5 is half of the 2 s cycle, and one frame adds kStep / 2: 4 x (0.5 + 1/120)
  // is about 2.033.
  EXPECT_NEAR(mover.transform().position().y, 4.0f * (1.0f + kStep) / 2.0f, 1e-3f);

  auto& spinner = Prop<SKV::Spinner>();
  spinner.SetSpeed(90.0f);
  Tick(30);
  EXPECT_NEAR(spinner.transform().eulerAngles().y, 45.0f, 0.1f);
  // The spinner keeps an angle of its own and writes it out. Half a second at 90 degrees a second
  // gives 45, and another half gives 90; adding to the rotation set here would end at 245.
  spinner.transform().SetRotation(Platform::Quaternion::Euler(0.0f, 200.0f, 0.0f));
  Tick(30);
  EXPECT_NEAR(spinner.transform().eulerAngles().y, 90.0f, 0.1f);
}

TEST_F(TrackPropTest, MaterialSlotsOutsideTheListAreReportedAndChangeNothing) {
  Platform::GameObject& o = Platform::GameObject::Create("Pad");
  o.SetActive(false);
  auto& renderer = o.AddComponent<Platform::Renderer>();
  auto a = std::make_shared<Platform::Material>(nullptr, "A");
  auto b = std::make_shared<Platform::Material>(nullptr, "B");
  renderer.SetSharedMaterials({a, b});
  auto& reference = o.AddComponent<SKV::ColliderMeshReference>();
  // Switched on after the renderer has its materials, so the reference wakes to a full list and
  // can keep the originals. That is why slot 1 still reports B as its original after Flash has
  // replaced it.
  o.SetActive(true);

  EXPECT_EQ(reference.GetOriginalMaterialAtIndex(1), b);
  auto flash = std::make_shared<Platform::Material>(nullptr, "Flash");
  reference.SetMaterialAtIndex(flash, 1);
  EXPECT_EQ(renderer.sharedMaterials()[1], flash);
  EXPECT_EQ(reference.GetOriginalMaterialAtIndex(1), b);

  // One past the end and one before the start. Each index logs one error from the setter and one
  // from each of the two getters, which makes the 2 and 4 counted below.
  for (int index : {2, -1}) {
    reference.SetMaterialAtIndex(a, index);
    EXPECT_EQ(reference.GetMaterialAtIndexCopy(index), nullptr);
    EXPECT_EQ(reference.GetOriginalMaterialAtIndex(index), nullptr);
  }
  EXPECT_EQ(console.Count(Platform::LogType::Error, "Cant setup material, index out of bounds"), 2);
  EXPECT_EQ(console.Count(Platform::LogType::Error, "Cant get material, index out of bounds"), 4);
  EXPECT_EQ(renderer.sharedMaterials().size(), 2u);
  EXPECT_EQ(renderer.sharedMaterials()[1], flash);
}

TEST_F(TrackPropTest, RandomDressingSwitchesOnExactlyOneOfItsOptions) {
  auto& dressing = Prop<SKV::RandomObject>();
  std::vector<Platform::GameObject*> options;
  for (int i = 0; i < 3; ++i) {
    options.push_back(&Platform::GameObject::Create("Option"));
    // All options start switched off, so whatever is on after the Tick was chosen by the dressing.
    // The choice is random, so the test counts and does not name one.
    options.back()->SetActive(false);
    dressing.options.emplace_back(options.back());
  }
  Tick();
  int on = 0;
  for (auto* o : options) on += o->activeSelf() ? 1 : 0;
  EXPECT_EQ(on, 1);
}

TEST_F(TrackPropTest, ASecurityCameraTurnsToThePlayersShipOffsetAboutItsUpAxis) {
  auto& security = Prop<SKV::SecurityCamera>(Vector3(0.0f, 3.0f, 0.0f));
  MovePlayer({10.0f, 0.0f, 10.0f});
  Tick(120);
  const Vector3 to = player.object->transform().position() - security.transform().position();
  // Multiplying on the right turns the camera by 90 degrees about its own up axis after it has
  // been aimed. The two seconds of ticks and the half degree of tolerance allow for a gradual
  // turn.
  const Platform::Quaternion wanted =
      Platform::Quaternion::LookRotation(to) * Platform::Quaternion::AngleAxis(90.0f, Vector3::up);
  EXPECT_LT(Platform::Quaternion::Angle(security.transform().rotation(), wanted), 0.5f);

  // Where no picture is ever taken, one made since stays as it was put.
  SKV::Pictures::NoneTaken(*engine);
  auto& unseen = Prop<SKV::SecurityCamera>(Vector3(0.0f, 3.0f, 0.0f));
  const Platform::Quaternion put = unseen.transform().rotation();
  Tick(120);
  EXPECT_EQ(unseen.transform().rotation(), put);
}

TEST_F(TrackPropTest, AnInactiveStartRibbonFadesOutAndAnActiveOneShowsByDistance) {
  Platform::GameObject& o = Platform::GameObject::Create("Ribbon");
  auto& ribbon = o.AddComponent<SKV::RaceRibbon>();
  auto& sprite = Platform::GameObject::Create("Tape", o.transform()).AddComponent<Platform::SpriteRenderer>();
  ribbon.ribbons.emplace_back(&sprite);
  Tick();
  // 10 a second of what is left.
  EXPECT_NEAR(sprite.color().a, 1.0f - 10.0f * kStep, 1e-5f);
  // Until Init the ribbon counts as inactive and fades. Afterwards its alpha follows the ship's
  // distance outright, so one Tick per case is enough even going from opaque to clear.
  ribbon.Init();
  struct Case {
    float distance;
    float alpha;
  };
  for (const Case& c : {Case{2.0f, 1.0f}, Case{3.75f, 0.5f}, Case{6.0f, 0.0f}}) {
    MovePlayer(o.transform().position() + Vector3(c.distance, 0.0f, 0.0f));
    Tick();
    EXPECT_NEAR(sprite.color().a, c.alpha, 1e-4f) << c.distance;
  }
  ribbon.UpdateRibbons(0.5f);
  EXPECT_EQ(sprite.size(), Platform::Vector2(0.5f, 2.5f));
}

}  // namespace
}  // namespace PresentationTests
