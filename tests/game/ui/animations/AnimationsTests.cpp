// The interface's small animations: the bouncing button's one click per bounce, the stars
// that never all shine at once, the launch cover that only covers the launch, the sliding
// panel that keeps its time when turned round, and the heartbeat.

#include <gtest/gtest.h>

#include <set>

#include "game/ui/UITestSupport.hpp"
#include "game/ui/animations/Bounce_ButtonAnimation.hpp"
#include "game/ui/animations/GameLaunchFade.hpp"
#include "game/ui/animations/HeartbeatPulse.hpp"
#include "game/ui/animations/ShimmerStars.hpp"
#include "game/ui/framework/UIElementLerp.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace UITests {
namespace {

// Runs the interface's animation components frame by frame in a fresh engine and checks what they
// do to images, scales, positions and click counts. Each test builds its own objects, sets the
// fields it needs before the first Tick, and then moves time on with Tick or TickFor, so durations
// turn into whole frames of 1/60 s. The two bounce tests share BounceButton, whose click listener
// adds to `clicks`. No game root is created here, so nothing may depend on its managers.
class AnimationsTest : public EngineTest {
 protected:
  // Sound and haptics are off because the fixture starts no managers to serve them. The image is
  // wired by hand, while the button is reached later through the component's own Button().
  SKV::Bounce_ButtonAnimation& BounceButton() {
    auto& object = Platform::GameObject::Create("Button");
    auto& image = object.AddComponent<Platform::UI::Image>();
    object.AddComponent<Platform::UI::Button>();
    auto& bounce = object.AddComponent<SKV::Bounce_ButtonAnimation>();
    bounce.buttonImage = &image;
    bounce.m_playAudio = false;
    bounce.m_playHaptics = false;
    bounce.onClick().Add([this] { ++clicks; });
    return bounce;
  }
  int clicks = 0;
};

TEST_F(AnimationsTest, ABounceRaisesOneClickAfterItEndsHoweverOftenItIsPressed) {
  SKV::Bounce_ButtonAnimation& bounce = BounceButton();
  Tick();
  bounce.Button()->Press();
  Tick(5);
  // Five frames in, the bounce is still running, so this press must neither raise a click nor
  // queue a second one.
  bounce.Button()->Press();
  EXPECT_EQ(clicks, 0) << "the click waits for the bounce";
  // A rate of 1 takes a second to the curve's end, and the click comes a frame later.
  Tick(55);
  EXPECT_EQ(clicks, 0);
  TickUntil([&] { return clicks > 0; }, 10);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(bounce.IsAnimating());
  EXPECT_EQ(bounce.buttonImage->transform().localScale(), Platform::Vector3::one);
}

TEST_F(AnimationsTest, WithoutWaitingABounceClicksAtOnceAndStillBounces) {
  SKV::Bounce_ButtonAnimation& bounce = BounceButton();
  bounce.doAfterAnimation = false;
  Tick();
  bounce.Button()->Press();
  // No Tick lies between the press and this check, so the click has to come from within Press
  // itself.
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(bounce.IsAnimating());
  // 70 frames are about 1.17 s, past the one-second curve.
  Tick(70);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(bounce.IsAnimating());
}

TEST_F(AnimationsTest, OneToThreeStarsNeverShowAllThreeAtOnce) {
  auto& object = Platform::GameObject::Create("Stars");
  auto& stars = object.AddComponent<SKV::ShimmerStars>();
  for (int i = 0; i < 5; ++i) {
    SKV::IndividualStar star;
    star.image = &Platform::GameObject::Create("Star", object.transform()).AddComponent<Platform::UI::Image>();
    stars.m_stars.push_back(star);
  }
  std::set<std::size_t> counts;
  // 1800 frames are 30 s, long enough for the selection to change many times; the set keeps each
  // distinct size it saw.
  for (int frame = 0; frame < 60 * 30; ++frame) {
    Tick();
    counts.insert(stars.SelectedStars().size());
  }
  // Comparing whole sets demands that both 1 and 2 turn up and that 0 and 3 do not.
  EXPECT_EQ(counts, (std::set<std::size_t>{1, 2})) << "from the minimum to one below the maximum";
}

TEST_F(AnimationsTest, TheLaunchCoverFadesOnlyOverTheFirstStart) {
  auto& early = Platform::GameObject::Create("Cover").AddComponent<Platform::UI::Image>();
  auto& fade = early.gameObject().AddComponent<SKV::GameLaunchFade>();
  Tick();
  // Out of the hub (there is no game flow here) it fades at once, holding touches meanwhile.
  EXPECT_GT(early.color().a, 0.9f);
  EXPECT_LT(early.color().a, 1.0f);
  EXPECT_EQ(early.color().r, 0.0f);
  EXPECT_TRUE(early.raycastTarget());
  TickFor(0.5f);
  EXPECT_FLOAT_EQ(fade.Opacity(), 0.0f);
  EXPECT_FALSE(early.raycastTarget());

  TickFor(0.5f);
  // A Ref turns false once its object is destroyed, so it can still be asked after the cover has
  // removed itself; a plain pointer would dangle.
  Platform::Ref<SKV::GameLaunchFade> late = &Platform::GameObject::Create("LateCover").AddComponent<SKV::GameLaunchFade>();
  Tick(2);
  EXPECT_FALSE(late) << "a cover placed after the launch removes itself";
}

TEST_F(AnimationsTest, APanelTurnedRoundMidwayGoesBackInTheTimeItSpent) {
  auto& panel = Platform::GameObject::Create("Panel");
  auto& rect = Platform::UI::RectTransform::Of(panel);
  // The place the panel has before its first frame becomes its hidden position; the shown one is
  // the origin.
  rect.SetAnchoredPosition({0.0f, 400.0f});
  auto& lerp = panel.AddComponent<SKV::UI::UIElementLerp>();
  lerp.m_duration = 1.0f;
  Tick();
  TickFor(0.5f);
  EXPECT_TRUE(lerp.IsMoving());
  EXPECT_NEAR(lerp.Progress(), 0.5f, 0.05f);
  const float midway = rect.anchoredPosition().y;
  EXPECT_GT(midway, 0.0f);
  EXPECT_LT(midway, 400.0f);
  lerp.ShowUI = false;
  Tick();
  EXPECT_TRUE(lerp.IsMoving()) << "it goes back rather than stopping half-way";
  // About 31 frames were spent going in. One Tick and these 33 frames make 34, enough for the way
  // back but far short of the full 60.
  TickFor(0.55f);
  EXPECT_FALSE(lerp.IsMoving());
  EXPECT_FALSE(lerp.IsShown());
  EXPECT_EQ(rect.anchoredPosition(), Platform::Vector2(0.0f, 400.0f));
  lerp.ShowUI = true;
  TickFor(1.1f);
  EXPECT_TRUE(lerp.IsShown());
  EXPECT_EQ(rect.anchoredPosition(), Platform::Vector2(0.0f, 0.0f));
}

TEST_F(AnimationsTest, TheHeartbeatSwellsToItsScaleAtTheCurvesPeak) {
  auto& object = Platform::GameObject::Create("Badge");
  object.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
  auto& beat = object.AddComponent<SKV::HeartbeatPulse>();
  beat.m_pulseCurve = Platform::AnimationCurve({Platform::Keyframe(0.0f, 0.0f), Platform::Keyframe(0.5f, 1.0f),
                                               Platform::Keyframe(1.0f, 0.0f)});
  // The pulse multiplies the resting scale set above: 2 * 1.5 = 3 where the curve reaches 1.
  beat.m_pulseScale = 1.5f;
  float largest = 0.0f;
  for (int frame = 0; frame < 120; ++frame) {
    Tick();
    largest = std::max(largest, object.transform().localScale().x);
  }
  // The peak can fall between two frames, hence the tolerance.
  EXPECT_NEAR(largest, 3.0f, 0.05f);
}

}  // namespace
}  // namespace UITests
