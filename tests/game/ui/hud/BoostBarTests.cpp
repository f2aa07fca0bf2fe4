// The boost bars and the alternative boost button: a row of bars filled from the boost held
// and emptied by a boost, a single bar that follows the charge, and the ring and cells of the
// button during the race.

#include <gtest/gtest.h>

#include <vector>

#include "game/race/ZoneTestSupport.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/ui/UITestSupport.hpp"
#include "game/ui/flow/GameFlowScreens.hpp"
#include "game/ui/flow/PlayStateScreens.hpp"
#include "game/ui/hud/BoostBarColours.hpp"
#include "game/ui/hud/BoostButtonTwo.hpp"
#include "game/ui/hud/BoostingBar.hpp"
#include "game/ui/hud/BoostingBarManager.hpp"
#include "game/ui/hud/PlayScreen.hpp"
#include "platform/engine/ui/Image.hpp"

namespace UITests {
namespace {

using Platform::GameObject;
using Platform::UI::Image;

class BoostBarRowTest : public EngineTest {
 protected:
  BoostBarRowTest() {
    GameObject& object = GameObject::Create("Row");
    row = &object.AddComponent<SKV::BoostingBarManager>();
    for (int i = 0; i < 3; ++i) {
      Image& image = GameObject::Create("Bar", object.transform()).AddComponent<Image>();
      row->boostBarImgs.emplace_back(&image);
    }
    Tick();
  }
  float Fill(int bar) const { return row->boostBarImgs[static_cast<std::size_t>(bar)]->fillAmount(); }
  SKV::BoostingBarManager* row = nullptr;
};

TEST_F(BoostBarRowTest, TheBarFurthestAlongTakesWhatTheFullBarsDoNotHold) {
  row->FillMostFilledBar(4.0f);
  EXPECT_EQ(row->CurrentBar(), 0);
  EXPECT_FLOAT_EQ(Fill(0), 0.4f);
  // A boost that fills the chosen bar turns it green and holds 10.
  row->FillMostFilledBar(12.0f);
  EXPECT_EQ(row->BarBoosts(), (std::vector<float>{10.0f, 0.0f, 0.0f}));
  EXPECT_EQ(row->boostBarImgs[0]->color(), SKV::BoostBarColours::Green());
  EXPECT_FLOAT_EQ(Fill(0), 1.0f);
  // The next call fills the next bar with the rest.
  row->FillMostFilledBar(12.0f);
  EXPECT_EQ(row->CurrentBar(), 1);
  EXPECT_FLOAT_EQ(row->BarBoosts()[1], 2.0f);
  EXPECT_FLOAT_EQ(Fill(1), 0.2f);
}

TEST_F(BoostBarRowTest, UsingABoostWithoutAFullBarChangesNothing) {
  row->FillMostFilledBar(6.0f);
  row->UseBoostBar();
  EXPECT_FALSE(row->IsUsingBoost());
  EXPECT_EQ(row->BarBoosts(), (std::vector<float>{6.0f, 0.0f, 0.0f}));
  EXPECT_FLOAT_EQ(Fill(0), 0.6f);
}

TEST_F(BoostBarRowTest, ABoostEmptiesTheFirstFullBarInItsTimeAndItIsNotFullAgain) {
  row->FillMostFilledBar(10.0f);
  row->FillMostFilledBar(15.0f);
  ASSERT_EQ(row->BarBoosts(), (std::vector<float>{10.0f, 5.0f, 0.0f}));
  int frames = 0;
  for (; frames < 400 && (frames == 0 || row->BarBoosts()[0] > 0.0f); ++frames) {
    Tick();
    row->UseBoostBar();
  }
  // 2.5 s at 60 frames a second.
  EXPECT_NEAR(frames, 150, 1);
  EXPECT_EQ(row->CurrentBar(), 0);
  EXPECT_FLOAT_EQ(row->BarBoosts()[0], 0.0f);
  EXPECT_FLOAT_EQ(Fill(0), 0.0f);
  // Spent, the bar is not taken as full by the next boost.
  row->FillMostFilledBar(5.0f);
  row->UseBoostBar();
  EXPECT_FALSE(row->IsUsingBoost());
}

class BoostingBarTest : public EngineTest {
 protected:
  SKV::BoostingBar& MakeBar(int minAmount, int maxCount) {
    GameObject& object = GameObject::Create("Bar");
    auto& bar = object.AddComponent<SKV::BoostingBar>();
    bar.image = &object.AddComponent<Image>();
    bar.minAmount = minAmount;
    bar.maxCount = maxCount;
    return bar;
  }
};

TEST_F(BoostingBarTest, TheSecondBarFollowsTheSecondChargeAndFillsOnceItIsHeld) {
  SKV::BoostingBar& first = MakeBar(0, 10);
  SKV::BoostingBar& second = MakeBar(10, 20);
  Tick();
  second.Fill(5.0f, false, 2.5f, 10.0f);
  EXPECT_FLOAT_EQ(second.image->fillAmount(), 0.0f);  // below its start
  second.Fill(15.0f, false, 2.5f, 10.0f);
  EXPECT_FLOAT_EQ(second.image->fillAmount(), 0.5f);
  second.Fill(20.0f, false, 2.5f, 10.0f);
  EXPECT_TRUE(second.IsFilled());
  EXPECT_FLOAT_EQ(second.image->fillAmount(), 1.0f);
  // A full bar further along holds the first one full whatever the charge.
  first.Fill(1.0f, false, 2.5f, 10.0f);
  EXPECT_FLOAT_EQ(first.image->fillAmount(), 1.0f);
}

TEST_F(BoostingBarTest, AFullBarDrainsWhileABoostRuns) {
  SKV::BoostingBar& bar = MakeBar(0, 10);
  Tick();
  bar.Fill(10.0f, false, 2.5f, 10.0f);
  ASSERT_TRUE(bar.IsFilled());
  float last = bar.image->fillAmount();
  for (int i = 0; i < 30; ++i) {
    Tick();
    bar.Fill(10.0f, true, 2.5f, 10.0f);
    EXPECT_LT(bar.image->fillAmount(), last);
    last = bar.image->fillAmount();
  }
  // Slow at first: the drain grows with the time spent boosting.
  EXPECT_GT(last, 0.8f);
}

TEST_F(BoostingBarTest, OneBarOfARowShowsItsShareOfTheCharge) {
  SKV::BoostingBar& bar = MakeBar(0, 10);
  Tick();
  const std::pair<float, float> cases[] = {{5.0f, 0.0f}, {15.0f, 0.5f}, {25.0f, 1.0f}};
  for (const auto& [charge, fill] : cases) {
    bar.FillBar(charge, 10.0f, false, 2.5f, 1);
    EXPECT_FLOAT_EQ(bar.image->fillAmount(), fill) << charge;
  }
}

class BoostButtonTwoTest : public ZoneTests::ZoneFixture {
 protected:
  BoostButtonTwoTest() : ZoneFixture(&Register) {
    player = MakePlayer("Player", {0.0f, 1.0f, 50.0f});
    MakeLapRace(player, 3);
  }
  static void Register() {
    RegisterZoneManagers();
    SKV::UI::RegisterInterface();
    SKV::Managers::GameSystemFactory::Register(FakeLocalizationManager::kClassName,
                                               [] { return std::make_unique<FakeLocalizationManager>(); });
  }
  void SetUp() override {
    states->ChangeState(SKV::EGameplayState::Play);
    auto* ui = SKV::GameManager::Get<SKV::Managers::UIManager>();
    auto* flow = ui->GameCanvasRoot()->GetComponent<SKV::UI::GameFlowScreens>();
    auto* play = flow->Screens<SKV::UI::PlayStateScreens>(SKV::EGameplayState::Play);
    ASSERT_TRUE(TickUntil([&] { return play->Screen() != nullptr; }, 30));
    button = GameObject::Find(SKV::BoostButtonTwo::kObjectName);
    ASSERT_NE(button, nullptr);
    player.boost->SetCanChargeBoost(false);
  }
  // How many of the three cells are lit, after the colours have settled.
  int LitCells() {
    Tick(30);
    int lit = 0;
    for (int cell = 1; cell <= 3; ++cell) {
      const Platform::Transform* object = button->transform().Find("Cell " + std::to_string(cell));
      const Image* light = object->GetChild(1).gameObject().GetComponent<Image>();
      if (light->color().a > 0.5f) ++lit;
    }
    return lit;
  }
  float Ring() const { return button->transform().GetChild(1).gameObject().GetComponent<Image>()->fillAmount(); }

  RaceTests::Racer player;
  GameObject* button = nullptr;
};

TEST_F(BoostButtonTwoTest, IdleCellsShowTheChargesHeldAndABoostTheOnesLeft) {
  const float size = player.boost->BoostAmount();
  player.boost->SetBoostCharge(3.0f * size);
  EXPECT_EQ(LitCells(), 3);
  EXPECT_FLOAT_EQ(Ring(), 1.0f);  // three boosts held fill the ring
  player.boost->BoostPressed();
  ASSERT_TRUE(player.boost->BoostActive());
  Tick();
  EXPECT_EQ(SKV::BoostButtonTwo::ChargesOnPress(), 3);
  EXPECT_EQ(LitCells(), 2);
  ASSERT_TRUE(TickUntil([&] { return !player.boost->BoostActive(); }, 300));
  Tick();
  EXPECT_EQ(SKV::BoostButtonTwo::ChargesOnPress(), -1);
}

TEST_F(BoostButtonTwoTest, TheRingShowsTheWayToTheNextBoost) {
  const float size = player.boost->BoostAmount();
  player.boost->SetBoostCharge(1.5f * size);
  Tick();  // far off: it jumps
  EXPECT_FLOAT_EQ(Ring(), 0.5f);
  player.boost->SetBoostCharge(1.6f * size);
  Tick();  // close by: it moves a sixth of the way
  EXPECT_GT(Ring(), 0.5f);
  EXPECT_LT(Ring(), 0.6f);
  EXPECT_EQ(LitCells(), 1);
}

}  // namespace
}  // namespace UITests
