// Sliding panels (a navigation stack of full-width pages) and bottom sheets dismissed by a
// swipe: where things end up, which way they come in, and the dismissal thresholds.

#include <gtest/gtest.h>

#include "UIKitTestSupport.hpp"
#include "kit/uikit/controls/SlidingPanelController.hpp"
#include "kit/uikit/controls/SwipeToDismiss.hpp"

namespace {

using namespace UIKitTests;
using Tessarine::UIKit::SlidingPanelController;

// Anchored to all four corners with no extra size, the rectangle fills its parent. With the pivot
// at the lower left, a panel in place has the same left edge as the area.
RectTransform& Stretched(const std::string& name, Transform& parent) {
  RectTransform& rect = RectTransform::Of(GameObject::Create(name, parent));
  rect.SetPivot({0, 0});
  rect.SetAnchorsSizeAndPosition({0, 0}, {1, 1}, {0, 0}, {0, 0});
  return rect;
}

// Three panels over an 800 x 600 area at (100, 100).
class SlidingPanelTest : public KitSceneTest {
 protected:
  SlidingPanelTest() {
    RectTransform& area = MakeBox("Area", canvas.transform(), {100, 100}, {800, 600});
    controller = &area.gameObject().AddComponent<SlidingPanelController>();
    for (int i = 0; i < 3; ++i) {
      panels[i] = &Stretched("Panel " + std::to_string(i), area.transform());
      // The list is filled before the first Tick, after which panel 0 is in place and the others
      // are parked to the right.
      controller->_panels.emplace_back(panels[i]);
    }
    Tick();
  }
  // World x of the left edge: 100 in place, 100 + 1200 = 1300 when parked on the right, 100 - 1200
  // = -1100 when parked on the left.
  float Left(int panel) const { return WorldRect(*panels[panel]).x; }
  bool Active(int panel) const { return panels[panel]->gameObject().activeSelf(); }
  // Looks at the rectangle only. An inactive panel can still pass, which is why the tests ask
  // Active separately.
  bool Shows(int panel) const { return RectNear(WorldRect(*panels[panel]), Rect(100, 100, 800, 600)); }

  SlidingPanelController* controller = nullptr;
  RectTransform* panels[3] = {};
};

TEST_F(SlidingPanelTest, ShowingPushesFromTheRightAndHidingPopsFromTheLeft) {
  EXPECT_TRUE(Shows(0));
  EXPECT_FLOAT_EQ(Left(1), 100 + 1.5f * 800);
  Time::SetTimeScale(0.0f);  // the slides run on unscaled time

  struct Step {
    bool show;
    int panel;       // ShowPanel's argument
    int expected;    // the panel shown afterwards
    int previous;    // the panel that leaves
  };
  // The stack goes {0}, {0, 2}, {0, 2, 1}, then back to {0, 2} and {0}. Panel 2 is shown before
  // panel 1 so that the order of the stack, not the index, must decide what a hide returns to.
  const Step steps[] = {{true, 2, 2, 0}, {true, 1, 1, 2}, {false, 0, 2, 1}, {false, 0, 0, 2}};
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << (step.show ? "show " : "hide ") << step.panel);
    if (step.show)
      controller->ShowPanel(step.panel);
    else
      controller->HidePanel();
    // The index and the active state change with the request itself; only the movement takes time.
    EXPECT_EQ(controller->CurrentPanelIndex(), step.expected);
    EXPECT_TRUE(Active(step.expected));
    // Three frames leave the slide under way, so the side of x = 100 on which each panel is tells
    // its direction.
    Tick(3);
    if (step.show) {
      EXPECT_GT(Left(step.expected), 100.0f) << "comes in from the right";
      EXPECT_LT(Left(step.previous), 100.0f) << "leaves to the left";
    } else {
      EXPECT_LT(Left(step.expected), 100.0f) << "comes in from the left";
      EXPECT_GT(Left(step.previous), 100.0f) << "leaves to the right";
    }
    TickSeconds(0.55f);
    EXPECT_TRUE(Shows(step.expected));
    EXPECT_FALSE(Active(step.previous)) << "put away once it is out";
    // A show parks the old panel at -1100 and a hide parks it at 1300, so each one waits on the
    // side it left by.
    EXPECT_FLOAT_EQ(Left(step.previous), step.show ? 100 - 1.5f * 800 : 100 + 1.5f * 800);
  }
  EXPECT_EQ(controller->panelStack(), (std::vector<int>{0}));

  controller->HidePanel();
  EXPECT_TRUE(console.Contains(LogType::Error, "SlidingPanelController: Can't hide the last remaining panel"));
  EXPECT_EQ(controller->panelStack(), (std::vector<int>{0}));
  EXPECT_TRUE(Shows(0));
}

TEST_F(SlidingPanelTest, RequestsOutsideTheListOrForTheTopPanelChangeNothing) {
  // The valid indices are 0 to 2, so these lie beyond either end of the list.
  controller->ShowPanel(5);
  controller->ShowPanel(-1);
  EXPECT_TRUE(console.Contains(LogType::Error, "SlidingPanelController: Invalid panel requested"));
  EXPECT_EQ(controller->panelStack(), (std::vector<int>{0}));

  controller->ShowPanel(1);
  TickSeconds(0.55f);
  // Treating the top panel as both the incoming and the leaving one would put it away or add a
  // second entry; it must do neither.
  controller->ShowPanel(1);  // already on top
  TickSeconds(0.55f);
  EXPECT_TRUE(Active(1));
  EXPECT_TRUE(Shows(1));
  EXPECT_EQ(controller->panelStack(), (std::vector<int>{0, 1}));
}

TEST_F(SlidingPanelTest, AShowDuringASlideTakesOverThePanels) {
  controller->ShowPanel(1);
  // Five frames in, panel 0 is still on its way out when the hide calls it back. If the first
  // slide were left running, its end would deactivate panel 0.
  Tick(5);
  controller->HidePanel();
  TickSeconds(0.55f);
  EXPECT_TRUE(Shows(0));
  EXPECT_TRUE(Active(0)) << "the earlier slide-out did not finish later and put it away";
  EXPECT_FALSE(Active(1));

  // Panel 1 was put away by the hide above, so it shows whether a reset places panels without also
  // switching them on.
  controller->ResetPanels();
  EXPECT_TRUE(Shows(0));
  EXPECT_FLOAT_EQ(Left(1), 100 + 1.5f * 800);
  EXPECT_FALSE(Active(1)) << "a reset leaves active states alone";
  EXPECT_EQ(controller->CurrentPanelIndex(), 0);
}

// A 1000 x 400 sheet resting at the bottom of the 1000 x 800 screen; the component sits on the
// sheet, which takes the drags.
class SwipeToDismissTest : public KitSceneTest {
 protected:
  SwipeToDismissTest() {
    GameObject& object = MakeTarget("Sheet", canvas.transform(), {0, 0}, {1000, 400}).gameObject();
    // Inactive while it is being put together, so the component wakes in Start with its container,
    // handle and listeners in place.
    object.SetActive(false);
    sheet = RectTransform::Find(object);
    handle = &MakeBox("Handle", object.transform(), {450, 370}, {100, 20}).gameObject();
    swipe = &object.AddComponent<SwipeToDismiss>();
    swipe->_containerTransform = sheet;
    swipe->_handleGraphic = handle;
    // The two counters tell the moments apart: dismissed rises when the dismissal begins, finished
    // when the sheet has slid out.
    swipe->_onDismissed.Add([this] { ++dismissed; });
    swipe->_onDismissedFinished.Add([this] { ++finished; });
  }
  void Start() {
    swipe->gameObject().SetActive(true);
    Tick();
  }
  float Y() const { return sheet->anchoredPosition().y; }
  // Holds at (500, 300) and moves by `step` a frame, `moves` times; the moves within the
  // event system's drag threshold only start the drag. Returns where the pointer is.
  Vector2 Pull(float step, int moves, bool release = true) { return Drag({500, 300}, {0, step}, moves, release); }

  RectTransform* sheet = nullptr;
  GameObject* handle = nullptr;
  SwipeToDismiss* swipe = nullptr;
  int dismissed = 0;
  int finished = 0;
};

TEST_F(SwipeToDismissTest, FarEnoughDownDismissesAndLessSnapsBackOnTheGamesTime) {
  Start();
  // 34 moves of 5 make 170, of which the first 10 only start the drag, leaving 160 of the sheet's
  // 400. The pointer stays down so that the position can be read before the release moves it.
  Vector2 at = Pull(-5, 34, false);  // 160 down: 40 % of the sheet, slowly
  ASSERT_FLOAT_EQ(Y(), -160.0f);
  EXPECT_NEAR(swipe->swipePercent(), 0.4f, 1e-5f);
  events.InjectPointerUp(at);
  Time::SetTimeScale(0.0f);
  TickSeconds(0.3f);
  EXPECT_FLOAT_EQ(Y(), -160.0f) << "the snap-back runs on the game's time";
  Time::SetTimeScale(1.0f);
  TickSeconds(0.3f);
  EXPECT_FLOAT_EQ(Y(), 0.0f);
  EXPECT_EQ(dismissed, 0);

  // 50 * 5 - 10 = 240, and 240 / 400 = 0.6. At the same slow pace as before, only the distance can
  // cause the dismissal.
  at = Pull(-5, 50, false);  // 240 down: 60 %
  ASSERT_FLOAT_EQ(Y(), -240.0f);
  events.InjectPointerUp(at);
  Tick();
  EXPECT_EQ(dismissed, 1);
  EXPECT_EQ(finished, 0);
  TickSeconds(0.2f);
  EXPECT_EQ(finished, 1);
  EXPECT_FLOAT_EQ(Y(), -800.0f) << "below the canvas";
  EXPECT_TRUE(RectNear(WorldRect(*sheet), Rect(0, -800, 1000, 400)));
}

TEST_F(SwipeToDismissTest, AQuickFlickDismissesAfterAShortDrag) {
  Start();
  struct Case {
    float lastStep;
    bool dismisses;
  };
  // The sheet moves at most 40 of 400, or 10 %, far less than the 40 % that snapped back above, so
  // the speed alone decides. 30 in a frame is too slow and 35 is enough.
  for (const Case& c : {Case{-30, false}, Case{-35, true}, Case{-40, true}}) {
    SCOPED_TRACE(c.lastStep);
    // Disabling and enabling also ends what is left of the previous case's dismissal, so each case
    // starts from rest.
    swipe->gameObject().SetActive(false);
    swipe->gameObject().SetActive(true);  // back at its resting place
    dismissed = 0;
    events.InjectPointerDown({500, 300});
    // One frame for each pointer event: the speed is the movement of the last frame, so merging
    // two moves would change the measured value.
    Tick();
    events.InjectPointerMove({500, 290});  // starts the drag
    Tick();
    events.InjectPointerMove({500, 290 + c.lastStep});
    Tick();
    EXPECT_FLOAT_EQ(swipe->swipingSpeed(), c.lastStep);
    events.InjectPointerUp({500, 290 + c.lastStep});
    Tick();
    EXPECT_EQ(dismissed, c.dismisses ? 1 : 0);
  }
}

TEST_F(SwipeToDismissTest, TheSheetIsPulledUpOnlyAsFarAsAllowed) {
  Start();
  // The pointer travels 110 up, far beyond both limits tried here, so the sheet's position shows
  // the limit and not the drag.
  events.InjectPointerUp(Pull(10, 11, false));
  EXPECT_FLOAT_EQ(Y(), 0.0f);
  TickSeconds(0.3f);

  swipe->_dragHeightAboveInitialPosition = 50;
  Vector2 at = Pull(10, 11, false);
  EXPECT_FLOAT_EQ(Y(), 50.0f);
  events.InjectPointerUp(at);
  // Let go above its resting place, the sheet goes back down to it, and that downward movement
  // does not count as a dismissal.
  TickSeconds(0.3f);
  EXPECT_FLOAT_EQ(Y(), 0.0f);
  EXPECT_EQ(dismissed, 0);
}

TEST_F(SwipeToDismissTest, NotInteractableItIgnoresDragsButDismissesFromCode) {
  Start();
  EXPECT_TRUE(handle->activeSelf());
  swipe->SetInteractable(false);
  Tick();
  EXPECT_FALSE(handle->activeSelf());
  // The same pull that dismissed the sheet in the first test, so only the interactable flag can be
  // what stops it.
  Pull(-5, 50);
  EXPECT_FLOAT_EQ(Y(), 0.0f);
  EXPECT_EQ(dismissed, 0);

  // The padding raises the hidden position: -800 + 100 = -700. The 400 high sheet then ends at
  // -300, still below the screen.
  swipe->_dismissalHidePadding = 100;
  swipe->DismissModal();
  EXPECT_EQ(dismissed, 1);
  TickSeconds(0.2f);
  EXPECT_EQ(finished, 1);
  EXPECT_FLOAT_EQ(Y(), -700.0f);

  // Enabled again, it is back where it rests.
  swipe->gameObject().SetActive(false);
  swipe->gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(Y(), 0.0f);
  swipe->SetInteractable(true);
  Tick();
  EXPECT_TRUE(handle->activeSelf());
}

}  // namespace
