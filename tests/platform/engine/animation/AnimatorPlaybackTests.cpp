// The animator as the screens and the data-binding components drive it: update modes, playback at a time, evaluation.

#include <gtest/gtest.h>

#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/animation/Animator.hpp"

using Platform::Animator;
using Platform::AnimatorUpdateMode;

namespace {

// Each call to Make creates a new GameObject with its own Animator, so one test can drive several
// without them sharing states or clocks.
class AnimatorPlaybackTest : public EngineTests::EngineTest {
 protected:
  Animator& Make() {
    Platform::GameObject& object = Platform::GameObject::Create("Figure");
    return object.AddComponent<Animator>();
  }
  static float TimeOf(const Animator& animator) { return animator.GetCurrentAnimatorStateInfo(0).normalizedTime; }
};

}  // namespace

// Guards read the count past 1 to see that a clip has played through, as they would in the engine.
TEST_F(AnimatorPlaybackTest, NormalisedTimeCountsOnPastTheEndOfTheClip) {
  struct Case {
    const char* name;
    Platform::AnimatorState state;
    const char* stateAfter;
    float timeAfter;
  };
  // Advance(1.25f) on a 0.5 s clip gives 1.25 / 0.5 = 2.5. Slow runs at half speed, so 0.625 s of
  // clip time gives 1.25. Pop with a next state reads 0 in Rest: the time left over from Pop is
  // not carried into it.
  const Case cases[] = {
      {"a loop counts its loops", {"Spin", 0.5f}, "Spin", 2.5f},
      {"a one-shot holds its pose and counts on", {"Pop", 0.5f, "", false}, "Pop", 2.5f},
      {"a one-shot with a next state moves on", {"Pop", 0.5f, "", false, "Rest"}, "Rest", 0.0f},
      {"the state's speed scales its clock", {"Slow", 0.5f, "", true, "", 0.5f}, "Slow", 1.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Animator& animator = Make();
    // The case's state is added first because the animator starts in the first state it is given,
    // and no Play call follows. Rest is there for the case that names it as next.
    animator.AddState(c.state);
    animator.AddState({"Rest", 1.0f});
    animator.Advance(1.25f);
    const Platform::AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.name, c.stateAfter);
    EXPECT_FLOAT_EQ(info.normalizedTime, c.timeAfter);
  }
}

TEST_F(AnimatorPlaybackTest, TheControllerSpeedScalesEveryStateAndShowsInTheStateSpeed) {
  Animator& animator = Make();
  // The state's 2.0 and the controller's 0.25 multiply to 0.5, which is both the reported speed
  // and the normalised time after one second of this one-second clip.
  animator.AddState({"Walk", 1.0f, "", true, "", 2.0f});
  animator.SetSpeed(0.25f);
  animator.Advance(1.0f);
  EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).speed, 0.5f);
  animator.SetSpeed(0.0f);
  animator.Advance(1.0f);
  EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f) << "speed 0 holds the state";
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).speed, 0.0f);
}

TEST_F(AnimatorPlaybackTest, PlayCanStartAStatePastItsEndButNotBeforeItsStart) {
  Animator& animator = Make();
  animator.AddState({"Pop", 1.0f, "", false});
  // A start time past 1 is kept as given even for a one-shot, while a negative one is raised to 0.
  animator.Play("Pop", 0, 2.5f);
  EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 2.5f);
  animator.Play("Pop", 0, -1.0f);
  EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorPlaybackTest, OnlyAnUnscaledControllerPlaysWhileTheTimeScaleIsZero) {
  Animator& scaled = Make();
  Animator& unscaled = Make();
  for (Animator* animator : {&scaled, &unscaled}) animator->AddState({"Fade", 1.0f, "", false});
  unscaled.SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
  // The unscaled animator moves through both half seconds and ends at 1.0. The scaled one moves
  // only through the second, after the scale is back at 1, and ends at 0.5.
  Platform::Time::SetTimeScale(0.0f);
  Tick(30);
  EXPECT_EQ(TimeOf(scaled), 0.0f);
  EXPECT_NEAR(TimeOf(unscaled), 0.5f, 1e-4f);
  Platform::Time::SetTimeScale(1.0f);
  Tick(30);
  EXPECT_NEAR(TimeOf(scaled), 0.5f, 1e-4f);
  EXPECT_NEAR(TimeOf(unscaled), 1.0f, 1e-4f);
}
