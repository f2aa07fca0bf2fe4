/*
 * Checks the figures shown in the menus: the arm solver, the facial expressions, the fade and
 * select animation of a character, a cheering scientist and a patrolling robot. The pure
 * calculations are called directly with worked values. The figures are built from game objects and
 * bare animator states, then advanced in frames of a sixtieth of a second, so frame counts stand
 * for times and the private timers and weights can be compared with them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/core/GameCoreTestSupport.hpp"
#include "game/presentation/characters/CharacterAnimationController.hpp"
#include "game/presentation/characters/CharacterIK.hpp"
#include "game/presentation/characters/MenuCharacter.hpp"
#include "game/presentation/characters/MenuRobot.hpp"
#include "platform/engine/core/Application.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/rendering/Renderer.hpp"
#include "platform/engine/rendering/Shader.hpp"

namespace PresentationTests {
namespace {

using Platform::Vector3;
using SKV::CharacterIK;
using Expressions = SKV::CharacterFaces::Expressions;

// Sets the application's target frame rate for one scope. The rate is process-wide state, so the
// destructor puts the old value back and later tests don't inherit it.
class TargetFrameRate {
 public:
  // The old rate is read in the initializer list, before the body overwrites it.
  explicit TargetFrameRate(int fps) : m_previous(Platform::Application::targetFrameRate()) {
    Platform::Application::SetTargetFrameRate(fps);
  }
  ~TargetFrameRate() { Platform::Application::SetTargetFrameRate(m_previous); }

 private:
  int m_previous;
};

// The solver converges at the same speed in real time at any frame rate.
class CharacterIKTest : public GameCoreTests::EngineFixture {};

// The expected blends follow 1 - (1 - strength)^(frame time * target rate). At a target of 60, a
// frame of 1/30 s counts as two steps: 1 - 0.5 * 0.5 = 0.75. A strength of 1 arrives at once
// however long the frame is.
TEST_F(CharacterIKTest, AStrengthOfAHalfMovesHalfwayAt60AndThreeQuartersAt30) {
  struct Case {
    int targetFps;
    float strength;
    float frameTime;
    float blend;
  };
  const Case cases[] = {
      {60, 0.5f, 1.0f / 60.0f, 0.5f},
      {60, 0.5f, 1.0f / 30.0f, 0.75f},
      {60, 1.0f, 1.0f / 30.0f, 1.0f},
      {30, 0.5f, 1.0f / 30.0f, 0.5f},
      {-1, 0.5f, 1.0f / 60.0f, 0.5f},  // no target: 60 frames a second
  };
  for (const Case& c : cases) {
    TargetFrameRate fps(c.targetFps);
    EXPECT_NEAR(CharacterIK::BlendFactor(c.strength, c.frameTime), c.blend, 1e-5f) << c.targetFps << " " << c.frameTime;
  }
}

// An arm of two bones of length 1, stretched along +x from a shoulder at the origin, so its reach
// is 2. The target has no parent, which keeps it still whatever the arm does.
class ArmTest : public GameCoreTests::EngineFixture {
 protected:
  ArmTest() {
    shoulder = &Platform::GameObject::Create("Shoulder").transform();
    elbow = &Platform::GameObject::Create("Elbow", *shoulder).transform();
    elbow->SetLocalPosition({1.0f, 0.0f, 0.0f});
    hand = &Platform::GameObject::Create("Hand", *elbow).transform();
    hand->SetLocalPosition({1.0f, 0.0f, 0.0f});
    target = &Platform::GameObject::Create("Target").transform();
  }
  Platform::Transform* shoulder = nullptr;
  Platform::Transform* elbow = nullptr;
  Platform::Transform* hand = nullptr;
  Platform::Transform* target = nullptr;
};

TEST_F(ArmTest, ATargetOutOfReachStraightensTheArmTowardIt) {
  // Five away against a reach of 2: the elbow belongs one bone length up the line to the target,
  // and the hint has no say.
  target->SetPosition({0.0f, 5.0f, 0.0f});
  const auto solution = CharacterIK::Solve(*shoulder, *elbow, *hand, *target, {1.0f, 1.0f, 1.0f});
  EXPECT_NEAR(Vector3::Distance(solution.elbowPoint, {0.0f, 1.0f, 0.0f}), 0.0f, 1e-5f);
}

TEST_F(ArmTest, TheElbowBendsTowardItsHintAndAHintInLineStillGivesABend) {
  // Within reach the elbow sits over the middle of the line, 0.6 along and sqrt(1 - 0.36) = 0.8 to
  // the side. The third hint lies on the line itself and names no side, so for it the bone lengths
  // are checked but not the direction.
  target->SetPosition({1.2f, 0.0f, 0.0f});
  for (Vector3 hint : {Vector3(0.6f, 0.0f, 1.0f), Vector3(0.6f, 0.0f, -1.0f), Vector3(3.0f, 0.0f, 0.0f)}) {
    const auto solution = CharacterIK::Solve(*shoulder, *elbow, *hand, *target, hint);
    // Both bones keep their length.
    EXPECT_NEAR(solution.elbowPoint.magnitude(), 1.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(solution.elbowPoint, target->position()), 1.0f, 1e-4f);
    EXPECT_FALSE(std::isnan(solution.elbowPoint.x));
    if (hint.z != 0.0f) EXPECT_GT(solution.elbowPoint.z * hint.z, 0.0f) << hint.z;
  }
}

TEST(MenuCharacter, TwoBlinksNeverFollowEachOtherWithoutTheHalfBlinkBetween) {
  for (int e = 0; e < static_cast<int>(Expressions::TOTAL_EXPRESSIONS); ++e) {
    const auto current = static_cast<Expressions>(e);
    for (Expressions next : SKV::MenuCharacter::NextExpressions(current)) {
      // Both rules are needed: the first gives a full blink no successor but the half blink, the
      // second keeps the half blink from leading straight back into a full one.
      if (current == Expressions::FULL_BLINK) EXPECT_EQ(next, Expressions::HALF_BLINK);
      if (next == Expressions::FULL_BLINK) EXPECT_NE(current, Expressions::HALF_BLINK);
    }
  }
  EXPECT_EQ(SKV::MenuCharacter::HoldTime(Expressions::FULL_BLINK), 0.075f);
  EXPECT_EQ(SKV::MenuCharacter::HoldTime(Expressions::HALF_BLINK), 0.075f);
}

class MenuFigureTest : public GameCoreTests::EngineFixture {};

TEST_F(MenuFigureTest, TheFigureFadesInAndTheSelectAnimationReleasesThenRestoresTheArms) {
  Platform::GameObject& o = Platform::GameObject::Create("Figure");
  // Kept inactive while it is put together, so that the character finds its mesh and animator
  // already set when it wakes and takes its materials.
  o.SetActive(false);
  auto& animator = o.AddComponent<Platform::Animator>();
  animator.AddState({"Idle", 1.0f});
  animator.AddState({"Intro", 1.0f, "celebrate", false, "Idle"});
  animator.AddTransition({"", "Intro", "play_introduction"});
  auto& body = o.AddComponent<Platform::SkinnedMeshRenderer>();
  auto shader = Platform::Shader::Create("MenuPilot", {"_Alpha", "_UVOffset"});
  body.SetSharedMaterials({std::make_shared<Platform::Material>(shader, "Body"),
                           std::make_shared<Platform::Material>(shader, "Face")});
  auto& figure = o.AddComponent<SKV::MenuCharacter>();
  figure.mesh = &body;
  figure.m_animationController = &animator;
  o.SetActive(true);
  ASSERT_EQ(figure.m_materials.size(), 2u);
  EXPECT_EQ(figure.m_materials[0]->GetFloat("_Alpha"), 0.0f);
  // Six frames are 0.1 s and give half the alpha, so the fade lasts 0.2 s. The ten after them run
  // past its end, where alpha must stop at exactly 1.
  Tick(6);
  EXPECT_NEAR(figure.m_materials[1]->GetFloat("_Alpha"), 0.5f, 1e-4f);
  Tick(10);
  EXPECT_EQ(figure.m_materials[0]->GetFloat("_Alpha"), 1.0f);

  // Locked, the body wears the locked look; unlocked, its own copies again.
  figure.SetLocked(true);
  // Compares the pointers, not the contents: unlocking has to bring back the very same material
  // objects, since those are the ones the figure goes on to change.
  EXPECT_NE(body.sharedMaterials()[0], figure.m_materials[0]);
  figure.SetLocked(false);
  EXPECT_EQ(body.sharedMaterials()[0], figure.m_materials[0]);
  EXPECT_EQ(body.sharedMaterials()[1], figure.m_materials[1]);

  figure.PlaySelectAnimation();
  EXPECT_EQ(figure.m_leftHandIK, 0.0f);
  EXPECT_EQ(animator.GetInteger("introduction"), static_cast<int>(SKV::MenuCharacter::SelectAnimations::Finger_Guns));
  EXPECT_TRUE(figure.PlayingSelectAnimation());
  // The intro plays 1 s; the arms come back from 0.4 s before its end, over a fifth of a second.
  Tick(30);
  // At 0.5 s the release still holds, as the return starts at 1 - 0.4 = 0.6 s. It is complete by
  // 0.8 s, and the next check falls at 1.25 s, after the intro too.
  EXPECT_EQ(figure.m_rightHandIK, 0.0f);
  Tick(45);
  EXPECT_EQ(figure.m_rightHandIK, 1.0f);
  EXPECT_FALSE(figure.PlayingSelectAnimation());
}

TEST_F(MenuFigureTest, ACheeringScientistPlaysACheerAndTurnsToTheMiddleOfTheScene) {
  Platform::GameObject& o = Platform::GameObject::Create("Scientist");
  o.SetActive(false);
  o.transform().SetPosition({10.0f, 0.0f, 0.0f});
  auto& animator = o.AddComponent<Platform::Animator>();
  animator.AddState({"Idle", 1.0f});
  animator.AddState({"Skvgame_Scientist_Cheering_01", 1.0f});
  animator.AddState({"Skvgame_Scientist_Cheering_02", 1.0f});
  auto& scientist = o.AddComponent<SKV::CharacterAnimationController>();
  scientist.animator = &animator;
  scientist.isIdle = true;
  o.SetActive(true);
  Tick(2);
  EXPECT_TRUE(animator.GetBool("IsIdle"));
  scientist.StartCheering();
  EXPECT_TRUE(animator.GetBool("IsCheering"));
  // Either of the two cheers may be picked, so the shared part of their names is matched.
  EXPECT_NE(animator.GetCurrentAnimatorStateInfo().name.find("Skvgame_Scientist_Cheering_0"), std::string::npos);
  // Four seconds for the quarter turn from +z to -x, which points from x = 10 back to the origin.
  Tick(240);
  EXPECT_NEAR(Vector3::Dot(o.transform().forward(), Vector3(-1.0f, 0.0f, 0.0f)), 1.0f, 1e-3f);
  scientist.StopCheering();
  EXPECT_FALSE(animator.GetBool("IsCheering"));
}

TEST_F(MenuFigureTest, TheRobotPausesAtTheFirstThirdOfItsForwardLeg) {
  auto& robot = Platform::GameObject::Create("Robot").AddComponent<SKV::MenuRobot>();
  // A third of the 5 s leg is 1.65 s, or 99 frames. Stopping two short and then adding three
  // leaves room for the cast rounding down by one.
  Tick(static_cast<int>(5.0f * 0.33f * 60.0f) - 2);
  EXPECT_EQ(robot.m_step, 0);
  Tick(3);
  EXPECT_EQ(robot.m_step, 1);
  // The pause of 1 s may already have run for up to two of those three frames.
  EXPECT_GE(robot.m_idleTimer, 1.0f - 2.0f * GameCoreTests::kStep);
  const float timer = robot.m_patrolTimer;
  Tick(20);
  EXPECT_EQ(robot.m_patrolTimer, timer);  // it does not advance while it pauses
}

TEST(MenuRobot, EasesInAndOutAlongASine) {
  EXPECT_NEAR(SKV::MenuRobot::EaseInOutSine(0.0f), 0.0f, 1e-6f);
  EXPECT_NEAR(SKV::MenuRobot::EaseInOutSine(0.5f), 0.5f, 1e-6f);
  EXPECT_NEAR(SKV::MenuRobot::EaseInOutSine(1.0f), 1.0f, 1e-6f);
  // A straight line would pass the three checks above; the sine gives about 0.024 here.
  EXPECT_LT(SKV::MenuRobot::EaseInOutSine(0.1f), 0.1f);
}

}  // namespace
}  // namespace PresentationTests
