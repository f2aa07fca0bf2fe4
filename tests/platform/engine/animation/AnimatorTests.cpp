// The animation state machine stand-in: parameters, triggered and bool-conditioned
// transitions, normalised time, and the clips' animation events.

#include <gtest/gtest.h>

#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/core/GameObject.hpp"

#include <string>
#include <vector>

namespace EngineTests {
namespace {

class AnimatorTest : public EngineTest {
 protected:
  AnimatorTest() {
    animator = &Platform::GameObject::Create("Figure").AddComponent<Platform::Animator>();
    animator->AddState({"Idle", 2.0f});
    animator->AddState({"Cheer", 0.5f, "celebrate", false, "Idle"});
    animator->AddTransition({"", "Cheer", "cheer"});
  }
  Platform::Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ATriggerFiresItsTransitionOnceAndAOneShotStateReturnsWhenItEnds) {
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
  animator->SetTrigger("cheer");
  Tick();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsTag("celebrate"));
  EXPECT_FALSE(animator->IsTriggerSet("cheer"));
  Tick(29);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Cheer"));
  Tick(2);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
}

TEST_F(AnimatorTest, ALoopingStateCountsItsLoopsInItsNormalisedTimeAndPlayStartsWhereAsked) {
  animator->Play("Idle", 0, 0.75f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.75f);
  Tick(60);  // one second of a two-second clip: a quarter into its second loop
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.25f, 1e-4f);
  animator->Play("Nowhere");
  EXPECT_TRUE(console.Contains(Platform::LogType::Warning, "Nowhere"));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
}

TEST_F(AnimatorTest, ParametersKeepTheirTypesValuesAndIkWeightsStayWithinZeroToOne) {
  animator->SetFloat("Vertical", -0.5f);
  animator->SetInteger("celebrate", 4);
  animator->SetBool("Boosting", true);
  EXPECT_EQ(animator->GetFloat("Vertical"), -0.5f);
  EXPECT_EQ(animator->GetInteger("celebrate"), 4);
  EXPECT_TRUE(animator->GetBool("Boosting"));
  EXPECT_FALSE(animator->GetBool("Unset"));
  animator->SetIKPositionWeight(Platform::AvatarIKGoal::LeftHand, 1.5f);
  animator->SetIKRotationWeight(Platform::AvatarIKGoal::RightHand, -1.0f);
  EXPECT_EQ(animator->GetIKPositionWeight(Platform::AvatarIKGoal::LeftHand), 1.0f);
  EXPECT_EQ(animator->GetIKRotationWeight(Platform::AvatarIKGoal::RightHand), 0.0f);
}

// Hears the animation events of its object, as a scene's relay does.
class Listener : public Platform::Behaviour, public Platform::AnimationEventReceiver {
 public:
  void ReceiveAnimationEvent(std::string_view name) override { heard.emplace_back(name); }
  std::vector<std::string> heard;
};

TEST_F(AnimatorTest, ABoolConditionHoldsItsTransitionFromItsOwnStateOnly) {
  animator->AddState({"Shown", 1.0f});
  animator->AddTransition({"Idle", "Shown", "", "show", true});
  animator->AddTransition({"Shown", "Idle", "", "show", false});
  animator->SetBool("show", true);
  Tick();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Shown"));
  Tick(30);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-4f) << "not entered again while it holds";
  animator->SetBool("show", false);
  Tick();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
}

// Each event is heard as the playback passes its moment: once a loop, once at the end of a
// one-shot clip (and not again while it holds there), never across a jump or while stopped.
TEST_F(AnimatorTest, EventsAreHeardAsThePlaybackPassesThem) {
  auto& listener = animator->gameObject().AddComponent<Listener>();
  animator->AddState({"Open", 1.0f, "", false, "", 1.0f, {{0.0f, "Start"}, {0.5f, "Half"}, {1.0f, "Done"}}});
  animator->AddState({"Spin", 0.5f, "", true, "", 1.0f, {{0.25f, "Turn"}}});
  animator->Play("Open");
  Tick(29);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"Start"}));
  Tick(2);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"Start", "Half"}));
  Tick(40);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"Start", "Half", "Done"}));

  listener.heard.clear();
  animator->Play("Spin", 0, 0.75f);  // past its event: a jump hears nothing
  animator->Advance(0.0f);
  EXPECT_TRUE(listener.heard.empty());
  Tick(60);  // two loops
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"Turn", "Turn"}));
  animator->SetSpeed(0.0f);
  animator->Play("Open", 0, 0.5f);
  Tick(10);
  EXPECT_EQ(listener.heard.size(), 2u) << "stopped: no moment passes";

  listener.SetEnabled(false);
  animator->SetSpeed(1.0f);
  animator->Play("Open");
  Tick(70);
  EXPECT_EQ(listener.heard.size(), 2u) << "a disabled behaviour hears nothing";
}

}  // namespace
}  // namespace EngineTests
