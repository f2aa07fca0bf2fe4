/*
 * Checks when a version checker delivers its answer and which state it keeps afterwards. A test
 * scripts the answers, starts a check with an address as its context, ticks one engine frame and
 * then reads what the listener recorded. The context comes back untouched, which is how an answer
 * is matched to its check.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "quillarc/services/InProcessVersionChecker.hpp"

using namespace Quillarc::Framework::Systems::GameVersion;

namespace {

struct Completion {
  GameVersionCheckError error;
  GameVersionState state;
  const void* context;
};

class Recorder : public IGameVersionCheckerListener {
 public:
  void OnGameVersionCheckCompleted(GameVersionCheckError error, const std::string&, GameVersionState state,
                                   const void* context) override {
    completions.push_back({error, state, context});
  }
  std::vector<Completion> completions;
};

class InProcessVersionCheckerTest : public ::testing::Test {
 protected:
  // Member initialisers run before this body, so the engine already exists here although it is
  // declared further down.
  InProcessVersionCheckerTest() {
    Platform::Console::SetEcho(false);
    engine->Boot();
  }
  void Frame() { engine->Tick(1.0f / 60.0f); }

  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
  Recorder listener;
};

}  // namespace

TEST_F(InProcessVersionCheckerTest, AnswersOnTheNextFrameAndKeepsWhatASuccessfulCheckLearnt) {
  InProcessVersionChecker checker;
  checker.AddListener(&listener);
  // Answers are taken from the front, one per check: Unchecked makes the first check fail,
  // RecommendedUpdate is learnt by the second, and the third finds the script used up.
  checker.answers = {GameVersionState::Unchecked, GameVersionState::RecommendedUpdate};
  const int first = 1, second = 2, third = 3;

  ASSERT_TRUE(checker.CheckVersion(&first));
  EXPECT_TRUE(listener.completions.empty()) << "answered within the call";
  Frame();
  ASSERT_EQ(listener.completions.size(), 1u);
  EXPECT_EQ(listener.completions[0].error, GameVersionCheckError::Failed);
  EXPECT_EQ(listener.completions[0].context, &first);
  EXPECT_EQ(checker.VersionState(), GameVersionState::Unchecked) << "a failed check learns nothing";

  checker.CheckVersion(&second);
  Frame();
  ASSERT_EQ(listener.completions.size(), 2u);
  EXPECT_EQ(listener.completions[1].error, GameVersionCheckError::None);
  EXPECT_EQ(listener.completions[1].state, GameVersionState::RecommendedUpdate);
  EXPECT_EQ(checker.VersionState(), GameVersionState::RecommendedUpdate);

  // Without a script this build is up to date.
  checker.CheckVersion(&third);
  Frame();
  ASSERT_EQ(listener.completions.size(), 3u);
  EXPECT_EQ(listener.completions[2].state, GameVersionState::UpToDate);
  EXPECT_EQ(checker.VersionState(), GameVersionState::UpToDate);
  // The failed check counts too: one failure and two successes make 3.
  EXPECT_EQ(checker.checks, 3);
}

TEST_F(InProcessVersionCheckerTest, ACheckerGoneBeforeItsAnswerAnswersNobody) {
  {
    // The inner scope destroys the checker before the frame that would deliver its answer. The
    // listener outlives it, so a late answer would be recorded.
    InProcessVersionChecker checker;
    checker.AddListener(&listener);
    checker.CheckVersion(nullptr);
  }
  Frame();
  EXPECT_TRUE(listener.completions.empty());
}
