// The animation state machine stand-in: parameters, triggered transitions, normalised time.

#include <gtest/gtest.h>

#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/core/GameObject.hpp"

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

}  // namespace
}  // namespace EngineTests
