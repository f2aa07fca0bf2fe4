/*
 * Runs the loading screen and the level-select screen, built from their interface templates,
 * against test doubles of the race and level managers. The fixture registers the doubles with the
 * game system factory before it boots the interface, and the tests fetch them back through
 * GameManager to see what a screen asked of them. Make puts a screen under the game canvas and
 * loads it, after which the test shows or fills it. Time moves only through the tick helpers, so
 * timers, fades and transitions are checked at chosen moments.
 */
#include "game/ui/loading/LoadingScreen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/managers/ILevelManager.hpp"
#include "game/core/root/CoreGameSystems.hpp"
#include "game/core/root/ManagerConfigs.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/ui/UITestSupport.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/loading/LevelSelectScreen.hpp"
#include "game/ui/localization/LocalizationManager.hpp"
#include "game/ui/transitions/TransitionManager.hpp"

namespace UITests {
namespace {

using SKV::UI::LevelSelectScreen;
using SKV::UI::LoadingScreen;

// An empty listener type, needed just as the template argument of GameSystem for the two managers
// below.
class IRaceListener {
 public:
  virtual ~IRaceListener() = default;
};

// Counts the races left.
class LeavingRaceManager : public SKV::Managers::GameSystem<IRaceListener>, public SKV::Managers::IRaceManager {
 public:
  // The factory key. The fixture registers this class under it after the core systems and before
  // Boot.
  static constexpr const char* kClassName = "SKV.Managers.RaceManager";
  // A leave without a transition is not counted, so a count of one also shows that the back button
  // asked for the transition.
  void LeaveGame(bool doTransition) override { leaves += doTransition ? 1 : 0; }
  int leaves = 0;
};

// The levels of the level-select screen, and the one it set as the target.
class ListedLevels : public SKV::Managers::GameSystem<IRaceListener>, public SKV::Managers::ILevelManager {
 public:
  static constexpr const char* kClassName = "SKV.Managers.LevelManager";
  // One level for each case of the grouping: approved, in review, work in progress, one with none
  // of these flags, and an approved one that is not for a single player. The order matters, since
  // the tests find Dunes at index 1.
  ListedLevels() {
    auto level = [](const char* name, bool approved, bool review, bool wip, bool single) {
      SKV::LevelConfig config;
      config.DisplayName = name;
      config.IsApproved = approved;
      config.IsInReview = review;
      config.IsWip = wip;
      config.IsSingleplayer = single;
      return config;
    };
    levels = {level("Canyon", true, false, false, true), level("Dunes", false, true, false, true),
              level("Foundry", false, false, true, true), level("Nowhere", false, false, false, true),
              level("Arena", true, false, false, false)};
  }
  const SKV::LevelConfig* CurrentLevel() const override { return nullptr; }
  // Listeners are dropped because this manager announces nothing.
  void AddListener(SKV::Managers::ILevelManagerListener*) override {}
  void RemoveListener(SKV::Managers::ILevelManagerListener*) override {}
  const std::vector<SKV::LevelConfig>& Levels() const override { return levels; }
  // The id is the level's place in the vector, found by pointer distance, so the pointer must be
  // null or point into levels. For &levels[1] it is 1, for null it is -1.
  int GetLevelId(const SKV::LevelConfig* level) const override {
    return level ? static_cast<int>(level - levels.data()) : -1;
  }
  void SetTargetLevel(const SKV::LevelConfig* level) override { target = level; }
  std::vector<SKV::LevelConfig> levels;
  // Points to the config the screen passed in and owns nothing, so it is good only while levels is
  // not resized.
  const SKV::LevelConfig* target = nullptr;
};

class LoadingScreenTest : public InterfaceTest {
 protected:
  // The registrations come before Boot, and the tests rely on GameManager handing out these very
  // classes afterwards.
  LoadingScreenTest() {
    SKV::Managers::RegisterCoreGameSystems();
    SKV::Managers::LocalizationManager::Register();
    SKV::Managers::GameSystemFactory::Register(LeavingRaceManager::kClassName,
                                               [] { return std::make_unique<LeavingRaceManager>(); });
    SKV::Managers::GameSystemFactory::Register(ListedLevels::kClassName, [] { return std::make_unique<ListedLevels>(); });
    Boot();
  }
  // Builds the named template under the game canvas and returns its T, loaded but not yet shown.
  // The name must be that of a template with a T on its root object, as both lookups are used
  // directly.
  template <typename T>
  T& Make(const char* name) {
    Platform::GameObject* object =
        Platform::Object::Instantiate(*SKV::UI::UITemplates::Find(name), &ui->GameCanvasRoot()->transform());
    T& screen = *object->GetComponent<T>();
    screen.Load();
    return screen;
  }
};

TEST_F(LoadingScreenTest, TheScreenCountsWholeSecondsAndTurnsItsTips) {
  LoadingScreen& screen = Make<LoadingScreen>("LoadingScreen");
  screen.Show();
  EXPECT_EQ(screen.m_findGameText->text(), "FINDING A RACE");
  EXPECT_EQ(screen.tipsText->text(), "Tip: grind the walls with your thrusters to charge your boost.");
  // 2.5 seconds read as 2, so the timer cuts off the fraction and does not round it. The two
  // seconds that follow bring the total to 4.5, which reads as 4.
  TickFor(2.5f);
  EXPECT_EQ(screen.m_timerText->text(), "2");
  EXPECT_NEAR(screen.tipsText->color().a, 1.0f, 1e-3f) << "faded in after its second";
  TickFor(2.0f);
  EXPECT_EQ(screen.tipsText->text(), "Tip: ride in a rival's slipstream to catch up.");
  EXPECT_LT(screen.tipsText->color().a, 0.5f) << "a new tip fades in again";
  // Shown again while up: nothing starts over.
  screen.Show();
  EXPECT_EQ(screen.m_timerText->text(), "4");
}

// With one tip left, the tip after index 0 has to be index 0 again. The text is taken after Show,
// which is what fills it in.
TEST_F(LoadingScreenTest, ASingleTipComesBackEveryFourSeconds) {
  LoadingScreen& screen = Make<LoadingScreen>("LoadingScreen");
  screen.gameTips.resize(1);
  screen.Show();
  const std::string tip = screen.tipsText->text();
  for (int i = 0; i < 3; ++i) {
    TickFor(4.0f);
    EXPECT_EQ(screen.tipsText->text(), tip);
    EXPECT_EQ(screen.CurrentTip(), 0);
  }
}

TEST_F(LoadingScreenTest, BackLeavesOnceAndWaitsOutATransition) {
  LoadingScreen& screen = Make<LoadingScreen>("LoadingScreen");
  auto* races = SKV::GameManager::Get<LeavingRaceManager>();
  auto* transitions = SKV::GameManager::Get<SKV::Managers::TransitionManager>();
  ASSERT_TRUE(races && transitions);
  screen.Show();
  // Covering the screen starts a transition, and the tick lets it get going before the button is
  // pressed.
  transitions->CoverScreen(nullptr);
  Tick();
  screen.m_backButton->onClick().Invoke();
  EXPECT_EQ(races->leaves, 0) << "during a transition";
  // The ignored press must not use up the button, or the player could not leave once the
  // transition is over.
  EXPECT_TRUE(screen.m_backButton->interactable());
  ASSERT_TRUE(TickUntil([&] { return !transitions->IsTransitioning(); }, 300));
  PressBack();
  EXPECT_EQ(races->leaves, 1) << "the back key presses the button";
  EXPECT_FALSE(screen.m_backButton->interactable());
  PressBack();
  EXPECT_EQ(races->leaves, 1) << "pressed once, it waits for the next search";
  // Hiding and showing again is what arms the button for the next search.
  screen.Hide();
  screen.Show();
  EXPECT_TRUE(screen.m_backButton->interactable());
}

TEST_F(LoadingScreenTest, LevelsAreGroupedByApprovalAndOnlySingleplayerOnesListed) {
  LevelSelectScreen& screen = Make<LevelSelectScreen>("LevelSelectScreen");
  // Arena is in no column since it is not for a single player, and Nowhere, without a flag, lands
  // among the approved. Within a column the buttons keep the order of the level list.
  screen.CreateLevelSelectButtons(SKV::LevelSelectConfig{});
  auto names = [](const Platform::UI::RectTransform* column) {
    std::vector<std::string> found;
    for (int i = 0; i < column->transform().childCount(); ++i) found.push_back(column->transform().GetChild(i).gameObject().GetName());
    return found;
  };
  EXPECT_EQ(names(screen._approvedContainer.Get()), (std::vector<std::string>{"Canyon", "Nowhere"}));
  EXPECT_EQ(names(screen._inReviewContainer.Get()), std::vector<std::string>{"Dunes"});
  EXPECT_EQ(names(screen._wipContainer.Get()), std::vector<std::string>{"Foundry"});

  auto* levels = SKV::GameManager::Get<ListedLevels>();
  Platform::GameObject& dunes = screen._inReviewContainer->transform().GetChild(0).gameObject();
  EXPECT_EQ(dunes.GetComponentInChildren<Platform::UI::Text>()->text(), "Dunes");
  dunes.GetComponent<Platform::UI::Button>()->onClick().Invoke();
  // Addresses are compared, so the button must pass on the manager's own config and not a copy of
  // it.
  EXPECT_EQ(levels->target, &levels->levels[1]);
}

}  // namespace
}  // namespace UITests
