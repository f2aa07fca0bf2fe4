/*
 * Boots the game core, signs a user in and checks where StartGame leads. A new player lands in the
 * tutorial state with no scene loaded, a returning one in the hub with the first scene loaded.
 */
#include <gtest/gtest.h>

#include "GameCoreFixture.hpp"
#include "game/core/root/PlaceholderTransitionManager.hpp"
#include "platform/engine/scenes/SceneManager.hpp"

using namespace SKV;
using namespace SKV::Managers;
using namespace GameCoreTests;

namespace {

class StartGameTest : public GameCoreFixture {
 protected:
  void SetUp() override {
    // Registered before Boot, with a builder that creates one object, so the test needs no real
    // scene content.
    Platform::SceneManager::RegisterScene(GameManager::kDefaultFirstScene,
                                          [](Platform::Scene&) { Platform::GameObject::Create("Hub backdrop"); });
    Boot();
  }
};

}  // namespace

TEST_F(StartGameTest, ANewPlayerGoesIntoTheTutorialWithoutASceneLoad) {
  SignIn("user-new");
  ASSERT_TRUE(root->AllManagersFullyInitialized());
  root->StartGame();
  Tick();
  EXPECT_TRUE(states->IsInState(EGameplayState::TutorialNotStarted));
  EXPECT_FALSE(Platform::SceneManager::IsSceneLoaded(GameManager::kDefaultFirstScene));
  auto* transition = GameManager::Get<PlaceholderTransitionManager>();
  ASSERT_NE(transition, nullptr);
  EXPECT_TRUE(transition->IsCovered()) << "the screen stays covered for the state to clear";
}

TEST_F(StartGameTest, AReturningPlayerGetsTheFirstSceneAndTheHub) {
  // The key contains the id used to sign in on the next line, and it is written first so that the
  // sign-in finds a player with tutorial progress.
  Platform::Preferences::SetString("RELuser-oldSKV_TUTORIAL", "FirstTutorialRace");
  SignIn("user-old");
  root->StartGame();
  Tick();
  EXPECT_TRUE(states->IsInState(EMenusState::Hub));
  EXPECT_TRUE(Platform::SceneManager::IsSceneLoaded(GameManager::kDefaultFirstScene));
  EXPECT_EQ(GameManager::Instance(), root) << "the root survives the scene load";
}
