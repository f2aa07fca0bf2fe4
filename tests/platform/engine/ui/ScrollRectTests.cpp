#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/UITestSupport.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectMask2D.hpp"
#include "platform/engine/ui/controls/ScrollRect.hpp"
#include "platform/engine/ui/controls/Scrollbar.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"

using namespace UITests;

namespace {

// A 200 x 200 vertical list at (100, 100) whose content, anchored at the top, is 600 high:
// anchored y 0 shows its top, 400 its bottom.
class ScrollRectTest : public UITest {
 protected:
  ScrollRectTest() {
    RectTransform& view = MakeBox("Scroll", canvas.transform(), {100, 100}, {200, 200});
    view.gameObject().AddComponent<Image>();
    view.gameObject().AddComponent<RectMask2D>();
    scroll = &view.gameObject().AddComponent<ScrollRect>();
    content = &MakeRect("Content", view.transform(), {0, 1}, {0, 1}, {0, 1}, {200, 600});
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    scroll->onValueChanged().Add([this](Vector2 p) { positions.push_back(p); });
    Tick();
  }
  float y() const { return content->anchoredPosition().y; }
  // Presses, then moves by `step` per frame for `frames` frames (the first move starts the drag).
  void DragAcrossFrames(Vector2 from, Vector2 step, int frames, bool release = true) {
    events.InjectPointerDown(from);
    Tick();
    Vector2 at = from;
    for (int i = 0; i < frames; ++i) {
      at += step;
      events.InjectPointerMove(at);
      Tick();
    }
    if (release) {
      events.InjectPointerUp(at);
      Tick();
    }
  }

  EventSystem& events = MakeEventSystem();
  Canvas& canvas = MakeCanvas();
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  std::vector<Vector2> positions;
};

TEST_F(ScrollRectTest, NormalizedPositionMapsTheContentToTheView) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f) << "as wide as the view: nothing to scroll";
  scroll->SetVerticalNormalizedPosition(0.0f);
  EXPECT_NEAR(y(), 400, 1e-3f);
  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(y(), 300, 1e-3f);
  positions.clear();
  Tick();
  ASSERT_EQ(positions.size(), 1u);
  EXPECT_NEAR(positions[0].y, 0.25f, 1e-5f);
  Tick();
  EXPECT_EQ(positions.size(), 1u) << "no move, no notice";
}

TEST_F(ScrollRectTest, ElasticOvershootGivesWayAndSpringsBack) {
  DragAcrossFrames({200, 250}, {0, -20}, 1, false);  // 20 past the threshold: the drag begins here
  events.InjectPointerMove({200, 130});              // 100 further down: content pulled below its top
  Tick();
  // The pull of 100 gives (1 - 1 / (100 x 0.55 / 200 + 1)) x 200 = 43.14 of overshoot.
  EXPECT_NEAR(y(), -43.137f, 1e-2f);
  events.InjectPointerUp({200, 130});
  // Released while moving down, it first carries on a little, then springs back up to its
  // top without passing it.
  float lowest = y(), highest = y();
  for (int i = 0; i < 60; ++i) {
    Tick();
    lowest = std::min(lowest, y());
    highest = std::max(highest, y());
  }
  EXPECT_LT(lowest, -43.137f);
  EXPECT_LE(highest, 1e-3f);
  EXPECT_NEAR(y(), 0.0f, 0.5f);
  EXPECT_NEAR(scroll->velocity().y, 0.0f, 1e-6f);
}

TEST_F(ScrollRectTest, InertiaCarriesOnAndDecaysByTheRatePerSecond) {
  content->SetSizeDelta({200, 4000});
  Tick();
  DragAcrossFrames({200, 120}, {0, 15}, 8);
  float v0 = scroll->velocity().y;
  ASSERT_GT(v0, 100.0f) << "the drag left the content moving up";
  Time::SetTimeScale(0.0f);  // the view runs on unscaled time
  const float perFrame = std::pow(0.135f, 1.0f / 60.0f);
  float before = y(), v = v0;
  for (int i = 0; i < 30; ++i) {
    Tick();
    float expected = v * perFrame;
    EXPECT_NEAR(scroll->velocity().y, expected, std::fabs(expected) * 1e-4f);
    EXPECT_NEAR(y() - before, expected / 60.0f, 1e-2f);
    v = scroll->velocity().y;
    before = y();
  }
  Tick(600);
  EXPECT_EQ(scroll->velocity().y, 0.0f) << "below 1 unit a second it stops";
  float stopped = y();
  Tick(10);
  EXPECT_EQ(y(), stopped);
}

TEST_F(ScrollRectTest, ClampedMovementStopsAtTheEnds) {
  scroll->SetMovementType(ScrollRect::MovementType::Clamped);
  DragAcrossFrames({200, 250}, {0, -40}, 3);  // pulling down at the top
  EXPECT_NEAR(y(), 0.0f, 1e-3f);
  DragAcrossFrames({200, 110}, {0, 100}, 9);  // far past the bottom
  Tick(120);
  EXPECT_NEAR(y(), 400.0f, 1e-3f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-5f);
}

TEST_F(ScrollRectTest, ScrollWheelAndScrollbarMoveTheContent) {
  scroll->SetMovementType(ScrollRect::MovementType::Clamped);
  scroll->SetVerticalNormalizedPosition(0.5f);
  events.InjectScroll({200, 200}, {0, 10});  // a wheel step down moves the content down
  Tick();
  EXPECT_NEAR(y(), 190.0f, 1e-3f);

  RectTransform& track = MakeBox("Track", canvas.transform(), {300, 100}, {20, 200});
  Scrollbar& bar = track.gameObject().AddComponent<Scrollbar>();
  RectTransform& handle = MakeRect("Handle", track.transform(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0});
  bar.SetHandleRect(&handle);
  bar.SetDirection(Scrollbar::Direction::BottomToTop);
  scroll->SetVerticalScrollbar(&bar);
  content->SetAnchoredPosition({0, 100});
  Tick();
  EXPECT_NEAR(bar.size(), 1.0f / 3.0f, 1e-5f);
  EXPECT_NEAR(bar.value(), 0.75f, 1e-5f);
  bar.SetValue(0.0f);
  EXPECT_NEAR(y(), 400.0f, 1e-3f);
}

TEST_F(ScrollRectTest, ItemsOutsideTheViewportTakeNoTaps) {
  Image& item = MakeRect("Item", content->transform(), {0, 1}, {0, 1}, {0, 1}, {200, 100}, {0, -300})
                    .gameObject()
                    .AddComponent<Image>();
  PointerEventData data(&events);
  data.position = {200, 150};  // inside the view, where the item is not
  std::vector<RaycastResult> hits;
  events.RaycastAll(data, hits);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits[0].gameObject.Get(), &scroll->gameObject());
  scroll->SetVerticalNormalizedPosition(0.5f);  // the item comes into view at y 100..200
  events.RaycastAll(data, hits);
  EXPECT_EQ(hits[0].gameObject.Get(), &item.gameObject());
}

}  // namespace
