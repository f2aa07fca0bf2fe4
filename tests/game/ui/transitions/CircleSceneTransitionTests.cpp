// The circle wipe: no uncovering before a cover, a cover in 1 / animateRate seconds with the
// state change one frame after the curve's end, and a state manager already there.

#include <gtest/gtest.h>

#include "game/race/ZoneTestSupport.hpp"
#include "game/ui/transitions/CircleSceneTransition.hpp"
#include "platform/engine/ui/Image.hpp"

namespace UITests {
namespace {

class CircleWipeTest : public ZoneTests::ZoneFixture {
 protected:
  CircleWipeTest() {
    overlay = &Platform::GameObject::Create("Overlay").AddComponent<Platform::UI::Image>();
    circle = &Platform::GameObject::Create("Circle").AddComponent<Platform::UI::Image>();
    // A scale other than one tells multiplying from overwriting: the curve's peak of 10 must give
    // 20, where a plain assignment would give 10.
    circle->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    wipe = &Platform::GameObject::Create("Wipe").AddComponent<SKV::CircleSceneTransition>();
    wipe->overlayImage = overlay;
    wipe->circleImage = circle;
    // The two curves mirror each other, growing the circle from 0 to 10 for the cover and
    // shrinking it back to 0 for the uncovering.
    wipe->onAnimation = Platform::AnimationCurve({Platform::Keyframe(0.0f, 0.0f), Platform::Keyframe(1.0f, 10.0f)});
    wipe->offAnimation = Platform::AnimationCurve({Platform::Keyframe(0.0f, 10.0f), Platform::Keyframe(1.0f, 0.0f)});
    // Runs one frame so the component has started, with its images assigned, before a test looks
    // at it.
    Tick();
  }
  Platform::UI::Image* overlay = nullptr;
  Platform::UI::Image* circle = nullptr;
  SKV::CircleSceneTransition* wipe = nullptr;
};

TEST_F(CircleWipeTest, ItCoversInHalfASecondAndChangesStateTheFrameAfter) {
  EXPECT_FALSE(overlay->enabled());
  EXPECT_FALSE(circle->enabled());
  wipe->BeginDetransition();
  EXPECT_EQ(wipe->transitioning, 0) << "nothing to uncover yet";

  wipe->BeginTransition(SKV::EGameplayState::LevelComplete, {300.0f, 200.0f, 5.0f});
  // Arrives while the first cover is running and must change neither its target state nor its
  // position.
  wipe->BeginTransition(SKV::EGameplayState::Play, {});
  // 0.5 s at 60 frames a second reaches the curve's end in frame 30.
  Tick(30);
  EXPECT_FLOAT_EQ(wipe->Progress(), 1.0f);
  EXPECT_TRUE(overlay->enabled());
  EXPECT_FLOAT_EQ(circle->transform().localScale().x, 20.0f) << "the curve times the circle's own scale";
  // The start was given a z of 5, yet the circle sits at 0: only x and y are taken over.
  EXPECT_EQ(circle->transform().position(), Platform::Vector3(300.0f, 200.0f, 0.0f));
  EXPECT_FALSE(wipe->on);
  EXPECT_FALSE(states->IsInState(SKV::EGameplayState::LevelComplete));
  Tick();
  EXPECT_TRUE(wipe->on);
  EXPECT_TRUE(states->IsInState(SKV::EGameplayState::LevelComplete)) << "the first start wins";

  wipe->BeginDetransition();
  // Thirty frames for the curve and one more to finish, the same count as for the cover.
  Tick(31);
  EXPECT_FALSE(wipe->on);
  EXPECT_EQ(wipe->transitioning, 0);
  EXPECT_FALSE(overlay->enabled());
  EXPECT_FALSE(circle->enabled());
}

TEST_F(CircleWipeTest, AStateAlreadyReachedStillEndsCovered) {
  states->ChangeState(SKV::EGameplayState::Play, true);
  Tick();
  // The target is the current state, so no state change can be relied on to complete the cover.
  // The wipe must still end with its flag set.
  wipe->BeginTransition(SKV::EGameplayState::Play, {});
  Tick(40);
  EXPECT_TRUE(wipe->on);
  EXPECT_TRUE(states->IsInState(SKV::EGameplayState::Play));
}

}  // namespace
}  // namespace UITests
