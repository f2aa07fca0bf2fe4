// The ribbon trail's points (drop rate, drift, sinking, retirement, drawing) and the cosmetic
// layer over it (targets from the flame, alpha, boost blends, menu mode).

#include <gtest/gtest.h>

#include "game/presentation/EffectsTestSupport.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/presentation/effects/CustomTrail.hpp"
#include "game/presentation/effects/Pictures.hpp"
#include "game/presentation/effects/ShipTrail.hpp"

namespace PresentationTests {
namespace {

using SKV::CustomTrail;
using SKV::ShipTrail;

// Exercises the ribbon trail mostly through Step with chosen frame times, so that point counts,
// ages and timers can be worked out exactly. Step drops points, moves and retires them and redraws
// the line. Ticking the engine is used only where the test asks whether frames drive the trail by
// themselves. The ship trail tests further down build on the same helper and check the look that
// is laid over the ribbon.
class TrailTest : public EngineTest {
 protected:
  CustomTrail& MakeTrail(Platform::Transform* parent = nullptr) {
    Platform::GameObject& object =
        parent ? Platform::GameObject::Create("Trail", *parent) : Platform::GameObject::Create("Trail");
    return object.AddComponent<CustomTrail>();
  }
};

TEST_F(TrailTest, AFrameOfTwoAndAHalfRatesDropsTwoPointsAndKeepsTheRest) {
  CustomTrail& trail = MakeTrail();
  trail.createPointRate = 0.05f;
  // 0.12 holds two whole rates of 0.05, so two points drop and the remaining 0.02 stays in the
  // timer for the next frame.
  trail.Step(0.12f);
  EXPECT_EQ(trail.ActivePointCount(), 2);
  EXPECT_NEAR(trail.createPointTimer, 0.02f, 1e-5f);
  trail.emitting = false;
  trail.Step(0.12f);
  // Switching off emission empties the timer, so no leftover time causes a burst when it comes
  // back on. Points already dropped live on.
  EXPECT_EQ(trail.createPointTimer, 0.0f);
  EXPECT_EQ(trail.ActivePointCount(), 2);
}

TEST_F(TrailTest, ARateOfZeroDropsNoPointsInsteadOfLoopingForever) {
  CustomTrail& trail = MakeTrail();
  trail.createPointRate = 0.0f;
  trail.Step(0.12f);
  EXPECT_EQ(trail.ActivePointCount(), 0);
  // The timer must be emptied as well, or time would pile up while the rate is zero.
  EXPECT_EQ(trail.createPointTimer, 0.0f);
}

TEST_F(TrailTest, PointsRetireWhenTheyReachTheirLife) {
  CustomTrail& trail = MakeTrail();
  // With steps of 0.05 a point's age runs 0.05, 0.10, 0.15, so it passes 0.12 on its third step.
  trail.pointLife = 0.12f;
  for (int i = 0; i < 10; ++i) trail.Step(0.05f);
  // Each point lives three steps at most: two made before it was retired are still there.
  EXPECT_LE(trail.ActivePointCount(), 3);
  // The limit is strict: a point whose age has reached pointLife is already gone from the list.
  for (const auto* point : trail.ActivePoints()) EXPECT_LT(point->life, 0.12f);
}

TEST_F(TrailTest, SlowBunchedPointsRetireEarlyButNeverBelowThreePoints) {
  CustomTrail& trail = MakeTrail();
  trail.pointVelocity = 0.0f;  // every point stays where it was dropped: slow and bunched
  std::vector<int> counts;
  for (int i = 0; i < 6; ++i) {
    trail.Step(0.05f);
    counts.push_back(trail.ActivePointCount());
  }
  // The first three steps only add points. From the fourth on, each new point is matched by an
  // early retirement, which holds the count at three.
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 3, 3, 3}));

  CustomTrail& fast = MakeTrail();  // pushed out at 5 units a second: never slow enough
  for (int i = 0; i < 6; ++i) fast.Step(0.05f);
  // One point per step and none retired, so neither bunching nor age removed anything in these 0.3
  // s.
  EXPECT_EQ(fast.ActivePointCount(), 6);
}

TEST_F(TrailTest, PointsSinkOutsideTheMenuOnly) {
  for (bool menu : {false, true}) {
    CustomTrail& trail = MakeTrail();
    trail.usedInMenu = menu;
    trail.transform().SetPosition({0.0f, 1.0f, 0.0f});
    // Moved along with the emitter, so that the jump from the origin to height 1 is not taken for
    // movement since the last point.
    trail.lastPointPosition = trail.transform().position();
    // Pushing the points out sideways adds no height, so any change in y comes from sinking alone.
    trail.ejectDirection = Platform::Vector3::right;
    trail.Step(0.05f);
    for (int i = 0; i < 30; ++i) trail.Step(0.05f);
    const auto points = trail.ActivePoints();
    ASSERT_FALSE(points.empty());
    // The list runs newest first, so the last entry is the oldest point and has had the longest
    // time to sink, about 0.15 units outside the menu.
    const float height = points.back()->position.y;
    if (menu)
      EXPECT_FLOAT_EQ(height, 1.0f);
    else
      EXPECT_NEAR(height, 0.85f, 0.01f);
  }
}

TEST_F(TrailTest, TheLineStartsAtTheEmitterAndFollowsThePointsNewestFirst) {
  CustomTrail& trail = MakeTrail();
  trail.widthCurve = Platform::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  trail.Step(0.05f);
  Platform::LineRenderer* line = trail.lineRenderer();
  ASSERT_NE(line, nullptr);
  // One position for the emitter and one for the single point.
  ASSERT_EQ(line->positionCount(), 2);
  ASSERT_EQ(line->widthCurve().length(), 1);  // one point: one key of width 0
  EXPECT_EQ(line->widthCurve()[0].value, 0.0f);

  // The emitter moves one unit before each step, which keeps the points apart and makes their
  // order along the line visible.
  for (int i = 0; i < 3; ++i) {
    trail.transform().SetPosition(trail.transform().position() + Platform::Vector3(0.0f, 0.0f, 1.0f));
    trail.Step(0.05f);
  }
  const auto points = trail.ActivePoints();
  ASSERT_EQ(line->positionCount(), static_cast<int>(points.size()) + 1);
  EXPECT_EQ(line->GetPosition(0), trail.transform().position());
  EXPECT_EQ(line->GetPosition(1), points.front()->position);
  const auto& keys = line->widthCurve().keys();
  // The emitter adds a position but no width key: there is one key per point, with times spread
  // from 0 at the newest to 1 at the oldest. The linear curve therefore ends at width 0.
  ASSERT_EQ(keys.size(), points.size());
  EXPECT_FLOAT_EQ(keys.front().time, 0.0f);
  EXPECT_FLOAT_EQ(keys.back().time, 1.0f);
  EXPECT_NEAR(keys.back().value, 0.0f, 1e-5f);

  trail.Clear();
  EXPECT_EQ(trail.ActivePointCount(), 0);
  // Clearing redraws at once, without waiting for a step, and leaves a single position.
  EXPECT_EQ(line->positionCount(), 1);
}

// An engine no camera draws for leaves the points alone; any other grows them every frame,
// whatever the order the mark and the trail came in (the trail reads the mark as it wakes).
TEST_F(TrailTest, OnlyAnEngineThatMayTakePicturesMovesThePointsEachFrame) {
  CustomTrail& pictured = MakeTrail();
  EXPECT_TRUE(SKV::Pictures::Taken());
  // The first trail woke before this mark and keeps growing. The one made after it stays still,
  // since each trail reads the mark only as it wakes.
  SKV::Pictures::NoneTaken(*engine);
  SKV::Pictures::NoneTaken(*engine);  // marking twice is marking once
  EXPECT_FALSE(SKV::Pictures::Taken());
  CustomTrail& unseen = MakeTrail();
  Tick(30);
  EXPECT_GT(pictured.ActivePointCount(), 0);
  EXPECT_EQ(unseen.ActivePointCount(), 0);
  // Stepped by hand, the unseen trail still computes what a picture of it would show.
  unseen.Step(0.12f);
  EXPECT_EQ(unseen.ActivePointCount(), 2);
}

TEST(CustomTrailCurves, ScalingMultipliesValuesAndKeepsTimes) {
  const auto scaled = CustomTrail::ScaleAnimationCurve(Platform::AnimationCurve({{0.0f, 1.0f}, {0.5f, 2.0f}}), 3.0f);
  ASSERT_EQ(scaled.length(), 2);
  EXPECT_FLOAT_EQ(scaled[1].time, 0.5f);
  // 2 x 3 = 6, while the key stays at time 0.5.
  EXPECT_FLOAT_EQ(scaled[1].value, 6.0f);
}

// Lays a ShipTrail over a ribbon with two looks that are easy to tell apart: blue with width 1
// normally, red with width 3 in a boost. The progress of a blend can then be read straight from
// one colour channel or from the width.
class ShipTrailTest : public TrailTest {
 protected:
  ShipTrail& MakeShipTrail(bool withRacer) {
    Platform::GameObject& item = Platform::GameObject::Create("TrailItem");
    // Only the tests that switch on a boost need a ship. Without one, the racer pointer stays
    // null.
    if (withRacer) racer = &item.AddComponent<SKV::NetworkedShip>();
    // The item stays inactive while the curves, gradients and material are filled in, so the trail
    // finds them all when it wakes.
    item.SetActive(false);
    CustomTrail& custom = MakeTrail(&item.transform());
    custom.widthCurve = Platform::AnimationCurve({{0.0f, 1.0f}, {1.0f, 1.0f}});
    custom.material = std::make_shared<Platform::Material>(nullptr, "Trail");
    ShipTrail& trail = item.AddComponent<ShipTrail>();
    trail.trail = &custom;
    trail.boostTrailCurve = Platform::AnimationCurve({{0.0f, 3.0f}, {1.0f, 3.0f}});
    trail.trailGradient.SetKeys({{Platform::Color(0, 0, 1, 1), 0.0f}, {Platform::Color(0, 0, 1, 1), 1.0f}},
                                {{1.0f, 0.0f}, {1.0f, 1.0f}});
    trail.boostTrailGradient.SetKeys({{Platform::Color(1, 0, 0, 1), 0.0f}, {Platform::Color(1, 0, 0, 1), 1.0f}},
                                     {{1.0f, 0.0f}, {1.0f, 1.0f}});
    item.SetActive(true);
    return trail;
  }
  SKV::NetworkedShip* racer = nullptr;
};

TEST_F(ShipTrailTest, FlameScaleSetsTheTrailTargets) {
  ShipTrail& trail = MakeShipTrail(false);
  // The figures agree with a time of 0.5 plus the flame, capped at 1.5, a stiffness of half the
  // flame but at least 0.1, and a scale equal to the flame but at least 1. A flame of 3 thus gives
  // 1.5, 1.5 and 3.
  struct Case {
    float flame, time, stiffness, scale;
  } cases[] = {{0.0f, 0.5f, 0.1f, 1.0f}, {0.5f, 1.0f, 0.25f, 1.0f}, {3.0f, 1.5f, 1.5f, 3.0f}};
  for (const Case& c : cases) {
    trail.FlameScaleTrails(c.flame);
    EXPECT_FLOAT_EQ(trail.targetTime, c.time) << c.flame;
    EXPECT_FLOAT_EQ(trail.targetStiffness, c.stiffness) << c.flame;
    EXPECT_FLOAT_EQ(trail.targetTrailScale, c.scale) << c.flame;
  }
}

TEST_F(ShipTrailTest, AlphaEasesTowardItsTargetAndShapesTheGradient) {
  ShipTrail& trail = MakeShipTrail(false);
  trail.SetAlpha(2.0f, 0.5f);
  // An alpha target above 1 is cut to 1.
  EXPECT_FLOAT_EQ(trail.targetAlpha, 1.0f);
  trail.SetAlpha(0.1f, 0.25f);
  trail.Step(0.1f);
  // The alpha starts at 1, and this step covers half the way to 0.1, ending at 0.55.
  EXPECT_NEAR(trail.currentAlpha, 1.0f + (0.1f - 1.0f) * 0.5f, 1e-5f);
  // At the newest end (time 0) the alpha is shaped down to currentAlpha; past 0.25 untouched.
  EXPECT_LT(trail.trail->color.Evaluate(0.0f).a, 1.0f);
  EXPECT_NEAR(trail.trail->color.Evaluate(1.0f).a, 1.0f, 1e-5f);
}

TEST_F(ShipTrailTest, ABoostBlendsToTheBoostLookAndRestartsAfterItsDuration) {
  ShipTrail& trail = MakeShipTrail(true);
  racer->IsBoostActive_Offline = true;
  trail.Step(0.125f);
  EXPECT_TRUE(trail.BoostActive);
  // s = 0.125 / 2.5 x 2 = 0.1: colours 0.1 x 8 of the way to red, width 0.1 of the way.
  EXPECT_NEAR(trail.trail->color.Evaluate(0.5f).r, 0.8f, 1e-4f);
  // The width blends at s itself, not at 8 times s like the colour: a tenth of the way from 1 to 3
  // is 1.2.
  EXPECT_NEAR(trail.trail->widthCurve.Evaluate(0.5f), 1.0f + 2.0f * 0.1f, 1e-4f);
  EXPECT_NEAR(trail.trailMaterial->GetFloat("_Boost"), 0.8f, 1e-4f);
  // Together with the first step this makes 20 x 0.125 = 2.5, exactly the boost duration. An
  // eighth has no rounding error in binary, so the exact comparisons below can hold.
  for (int i = 0; i < 19; ++i) trail.Step(0.125f);
  EXPECT_EQ(trail.timeToSwitch, 0.0f);  // reached the duration: starts over
  trail.Step(0.125f);
  EXPECT_EQ(trail.timeToSwitch, 0.125f);

  racer->IsBoostActive_Offline = false;
  // 30 steps are 3.75 s, time enough for colour, width and material to return to the normal look.
  for (int i = 0; i < 30; ++i) trail.Step(0.125f);
  EXPECT_NEAR(trail.trail->color.Evaluate(0.5f).b, 1.0f, 1e-3f);
  EXPECT_NEAR(trail.trail->widthCurve.Evaluate(0.5f), 1.0f, 1e-3f);
  EXPECT_NEAR(trail.trailMaterial->GetFloat("_Boost"), 0.0f, 1e-4f);
}

TEST_F(ShipTrailTest, InTheMenuTheTrailKeepsItsInitialLookAndItsPointsLiveBriefly) {
  ShipTrail& trail = MakeShipTrail(true);
  trail.SetAsMenuTrail();
  // The boost is on throughout, so the unchanged blue and the _Boost of 0 show that menu mode
  // ignores it.
  racer->IsBoostActive_Offline = true;
  for (int i = 0; i < 5; ++i) trail.Step(0.1f);
  EXPECT_FLOAT_EQ(trail.trail->pointLife, 0.25f);
  EXPECT_FLOAT_EQ(trail.trail->Friction(), 1.0f);
  // The normal curve has a width of 1, so the menu shows it five times as wide. The boost width of
  // 3 plays no part.
  EXPECT_FLOAT_EQ(trail.trail->widthCurve.Evaluate(0.5f), 5.0f);
  EXPECT_NEAR(trail.trail->color.Evaluate(0.5f).b, 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(trail.trailMaterial->GetFloat("_Boost"), 0.0f);
}

}  // namespace
}  // namespace PresentationTests
