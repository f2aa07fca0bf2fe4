#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/UITestSupport.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/controls/ScrollSnap.hpp"
#include "platform/engine/core/Time.hpp"

using namespace UITests;

namespace {

// A 400 x 300 carousel at (300, 250) with three 400 x 300 panels 20 apart.
class ScrollSnapTest : public UITest {
 protected:
  ScrollSnapTest() {
    RectTransform& view = MakeBox("Carousel", canvas.transform(), {300, 250}, {400, 300});
    view.gameObject().AddComponent<Image>();
    snap = &view.gameObject().AddComponent<ScrollSnap>();
    snap->SetPanelSize({400, 300});
    snap->SetSpacing(20);
    content = &MakeRect("Content", view.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    snap->SetContent(content);
    for (int i = 0; i < 3; ++i)
      panels[i] = &MakeRect("Panel " + std::to_string(i), content->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                            {0.5f, 0.5f}, {100, 100});
    snap->onPanelSelected().Add([this](int index) { selected.push_back(index); });
    Tick();
  }

  // Presses in the middle, moves by `step` once a frame, `moves` times, and lets go.
  void Swipe(Vector2 step, int moves) {
    Vector2 at{500, 400};
    events.InjectPointerDown(at);
    Tick();
    for (int i = 0; i < moves; ++i) {
      at += step;
      events.InjectPointerMove(at);
      Tick();
    }
    events.InjectPointerUp(at);
    Tick();
  }

  EventSystem& events = MakeEventSystem();
  Canvas& canvas = MakeCanvas();
  ScrollSnap* snap = nullptr;
  RectTransform* content = nullptr;
  RectTransform* panels[3] = {};
  std::vector<int> selected;
};

TEST_F(ScrollSnapTest, PanelsSitSideBySideWithTheSelectedOneInTheView) {
  ASSERT_EQ(snap->panelCount(), 3);
  EXPECT_TRUE(RectNear(WorldRect(*panels[0]), Rect(300, 250, 400, 300)));
  EXPECT_TRUE(RectNear(WorldRect(*panels[1]), Rect(720, 250, 400, 300)));
  EXPECT_TRUE(RectNear(WorldRect(*panels[2]), Rect(1140, 250, 400, 300)));
  EXPECT_FLOAT_EQ(snap->GetDisplacement(0), 0.0f);
  EXPECT_FLOAT_EQ(snap->GetDisplacement(1), 420.0f);
  EXPECT_FLOAT_EQ(snap->GetDisplacement(2), 840.0f);

  // Each late update reports every panel with its displacement.
  std::vector<std::pair<std::string, float>> seen;
  snap->onTransitionEffects().Add([&](GameObject& panel, float delta) { seen.emplace_back(panel.GetName(), delta); });
  Tick();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2].first, "Panel 2");
  EXPECT_FLOAT_EQ(seen[2].second, 840.0f);

  // A panel added later is laid out in its slot.
  RectTransform& fourth = MakeRect("Panel 3", content->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Tick();
  EXPECT_EQ(snap->panelCount(), 4);
  EXPECT_TRUE(RectNear(WorldRect(fourth), Rect(1560, 250, 400, 300)));
}

TEST_F(ScrollSnapTest, ReleasedPastHalfWayItGlidesToTheNextPanel) {
  Swipe({-10, 0}, 25);  // 240 to the left (the first 10 only start the drag)
  ASSERT_EQ(selected, (std::vector<int>{1}));
  EXPECT_EQ(snap->selectedPanel(), 1);
  Time::SetTimeScale(0.0f);  // the glide runs on unscaled time
  Tick(20);
  EXPECT_TRUE(RectNear(WorldRect(*panels[1]), Rect(300, 250, 400, 300)));
  EXPECT_FLOAT_EQ(snap->GetDisplacement(0), -420.0f);
}

TEST_F(ScrollSnapTest, ASlowShortDragSnapsBackAndAFlickTurnsThePage) {
  Swipe({-2, 0}, 40);  // 80 slowly: under half-way, too slow for a flick
  Tick(20);
  EXPECT_TRUE(selected.empty());
  EXPECT_NEAR(snap->GetDisplacement(0), 0.0f, 1e-3f);

  Swipe({-30, 0}, 4);  // 90, but fast
  Tick(20);
  EXPECT_EQ(selected, (std::vector<int>{1}));
  EXPECT_NEAR(snap->GetDisplacement(1), 0.0f, 1e-3f);

  Swipe({30, 0}, 4);  // a flick back
  Tick(20);
  EXPECT_EQ(selected, (std::vector<int>{1, 0}));
}

TEST_F(ScrollSnapTest, ButtonsStepOnePanelAndStopAtTheEnds) {
  RectTransform& previous = MakeBox("Previous", canvas.transform(), {100, 50}, {80, 80});
  RectTransform& next = MakeBox("Next", canvas.transform(), {820, 50}, {80, 80});
  previous.gameObject().AddComponent<Image>();
  next.gameObject().AddComponent<Image>();
  snap->SetPreviousButton(&previous.gameObject().AddComponent<Button>());
  snap->SetNextButton(&next.gameObject().AddComponent<Button>());
  auto tap = [&](RectTransform& button) {
    Vector2 at = WorldRect(button).center();
    events.InjectPointerDown(at);
    events.InjectPointerUp(at);
    Tick();
  };
  tap(next);
  tap(next);
  tap(next);
  tap(previous);
  EXPECT_EQ(selected, (std::vector<int>{1, 2, 1}));
  Tick(20);
  EXPECT_TRUE(RectNear(WorldRect(*panels[1]), Rect(300, 250, 400, 300)));

  snap->GoToPanel(-5);
  EXPECT_EQ(snap->selectedPanel(), 0);
}

TEST_F(ScrollSnapTest, ADragDuringAGlideTakesTheContentFromWhereItIs) {
  snap->GoToPanel(2);
  Tick(3);
  events.InjectPointerDown({500, 400});
  Tick();
  events.InjectPointerMove({490, 400});  // the drag begins here
  Tick();
  const float grabbed = content->anchoredPosition().x;
  ASSERT_LT(grabbed, 0.0f);
  ASSERT_GT(grabbed, -840.0f) << "caught half-way";
  events.InjectPointerMove({480, 400});
  Tick(5);
  EXPECT_NEAR(content->anchoredPosition().x, grabbed - 10.0f, 1e-3f) << "the glide stopped under the finger";
}

}  // namespace
