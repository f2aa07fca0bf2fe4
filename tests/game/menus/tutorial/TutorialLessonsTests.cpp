// The tutorial's pieces on their own: the goal panel's counter, tick and fades, the ring
// courses lighting up as they are passed, and the end dialogue's place endings.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menus/tutorial/ObjectiveView.hpp"
#include "game/menus/tutorial/TutorialEndSequence.hpp"
#include "game/menus/tutorial/TutorialRing.hpp"
#include "game/ui/UITestSupport.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace UITests {
namespace {

using SKV::States::TutorialEndSequence;
using SKV::States::TutorialRing;
using SKV::UI::Objective;
using SKV::UI::ObjectiveView;

TEST(TutorialEndSequence, PlacesTakeTheirEnglishEndings) {
  const struct {
    int place;
    const char* shown;
  } cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},     {11, "11th"},   {12, "12th"},
               {13, "13th"}, {21, "21st"}, {22, "22nd"}, {23, "23rd"},   {101, "101st"}, {111, "111th"}};
  for (const auto& c : cases) EXPECT_EQ(TutorialEndSequence::PlaceWithSuffix(c.place), c.shown);
}

class ObjectiveViewTest : public EngineTest {
 protected:
  ObjectiveViewTest() {
    Platform::GameObject& panel = Platform::GameObject::Create("Objective");
    view = &panel.AddComponent<ObjectiveView>();
    view->_canvasGroup = &panel.AddComponent<Platform::UI::CanvasGroup>();
    view->_objectiveText = &Platform::GameObject::Create("Text", panel.transform()).AddComponent<Platform::UI::Text>();
    view->_progressText = &Platform::GameObject::Create("Progress", panel.transform()).AddComponent<Platform::UI::Text>();
    view->_tickImage = &Platform::GameObject::Create("Tick", panel.transform()).AddComponent<Platform::UI::Image>();
    Tick();
  }
  float Alpha() const { return view->_canvasGroup->alpha(); }

  ObjectiveView* view = nullptr;
  int ticked = 0, completed = 0;
};

TEST_F(ObjectiveViewTest, ACountingGoalTicksOnceAtItsTargetAndCompletesTwoSecondsLater) {
  int progress = 0;
  view->SetObjective("Fly through the rings", true, Objective::Create(4, [&] { return progress; }), [&] { ++ticked; },
                     [&] { ++completed; });
  view->Show();
  TickFor(0.6f);
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  EXPECT_EQ(view->ProgressText(), "0 / 4");
  progress = 1;
  Tick();
  EXPECT_EQ(view->ProgressText(), "1 / 4");
  EXPECT_TRUE(view->Emphasising());
  progress = 0;  // going down: shown, neither emphasised again nor completing
  TickFor(0.6f);
  EXPECT_EQ(view->ProgressText(), "0 / 4");
  EXPECT_FALSE(view->Emphasising());
  progress = 9;  // past the target at once
  Tick();
  EXPECT_EQ(ticked, 1);
  EXPECT_TRUE(view->IsComplete());
  TickFor(1.9f);
  EXPECT_EQ(completed, 0);
  TickFor(0.2f);
  EXPECT_EQ(ticked, 1);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
  EXPECT_FALSE(view->HasObjective());
}

TEST_F(ObjectiveViewTest, ATestGoalThatAlreadyHoldsTicksOnTheFirstFrame) {
  view->SetObjective("Avoid the walls", false, Objective::Create([] { return true; }), [&] { ++ticked; });
  EXPECT_EQ(ticked, 0);
  Tick();
  EXPECT_EQ(ticked, 1);
}

TEST_F(ObjectiveViewTest, ShowingDuringAFadeOutFinishesTheFadeOutFirst) {
  view->Show();
  TickFor(0.6f);
  int hidden = 0, shown = 0;
  view->Hide([&] { ++hidden; });
  TickFor(0.2f);
  view->Show([&] { ++shown; });
  EXPECT_EQ(hidden, 1) << "the fade-out's callback ran";
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
  TickFor(0.6f);
  EXPECT_EQ(shown, 1);
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

class TutorialRingTest : public EngineTest {
 protected:
  // A course of `count` rings, one of which may not count.
  std::vector<TutorialRing*> Course(int count, int notCounting = -1) {
    Platform::GameObject& container = Platform::GameObject::Create("Rings");
    std::vector<TutorialRing*> rings;
    for (int i = 0; i < count; ++i) {
      auto& ring = Platform::GameObject::Create("Ring", container.transform()).AddComponent<TutorialRing>();
      ring.contributesToTotalRings = i != notCounting;
      rings.push_back(&ring);
    }
    Tick();
    for (TutorialRing* ring : rings) ring->Init(nullptr);
    return rings;
  }
};

TEST_F(TutorialRingTest, PassingARingRevealsTheNextTwoAndActivatesTheFirstOfThem) {
  const std::vector<TutorialRing*> rings = Course(5);
  EXPECT_EQ(TutorialRing::TotalRings(), 5);
  EXPECT_TRUE(rings[0]->IsVisible() && rings[0]->IsActivated() && rings[0]->ColliderEnabled());
  EXPECT_TRUE(rings[1]->IsVisible() && !rings[1]->IsActivated());
  EXPECT_FALSE(rings[2]->IsVisible());
  rings[0]->Trigger();
  EXPECT_EQ(TutorialRing::RingsPassed(), 1);
  EXPECT_FALSE(rings[0]->ColliderEnabled());
  EXPECT_TRUE(rings[1]->IsActivated());
  EXPECT_TRUE(rings[2]->IsVisible() && !rings[2]->IsActivated());
  EXPECT_FALSE(rings[3]->IsVisible());
}

TEST_F(TutorialRingTest, TheCourseIsCompleteTheFrameAfterItsLastCountingRing) {
  const std::vector<TutorialRing*> rings = Course(3, 1);
  EXPECT_EQ(TutorialRing::TotalRings(), 2) << "a ring that does not count is not counted";
  for (TutorialRing* ring : rings) ring->Trigger();
  EXPECT_FALSE(TutorialRing::Complete());
  Tick();
  EXPECT_TRUE(TutorialRing::Complete());
  TickFor(1.1f);
  EXPECT_FLOAT_EQ(rings[2]->Colour().a, 0.0f) << "a passed ring fades out over a second";
}

}  // namespace
}  // namespace UITests
