// The menus' scroll views and size fitters: the grid sized for its rows and the parent
// rebuilt only when they change, the simple scroll view's sticky release then coasting, and
// a carousel too short to scroll.

#include <gtest/gtest.h>

#include "game/menus/GridHeightSetter.hpp"
#include "game/menus/InfiniteScrollRect.hpp"
#include "game/menus/ScrollRectSimple.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/controls/ScrollRect.hpp"
#include "platform/engine/ui/events/PointerEventData.hpp"
#include "platform/engine/ui/layout/GridLayoutGroup.hpp"

namespace {

using Platform::GameObject;
using Platform::Vector2;
using Platform::UI::RectTransform;

class ScrollViewsTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the engine's scope is already in place when it
  // boots.
  ScrollViewsTest() { engine.Boot(); }
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Tick(1.0f / 60.0f);
  }
  Platform::Engine engine;
  Platform::EngineScope scope{engine};
};

TEST_F(ScrollViewsTest, AGridIsAsTallAsItsActiveRowsNeed) {
  GameObject& grid = GameObject::Create("Grid");
  RectTransform& rect = RectTransform::Of(grid);
  rect.SetSizeDelta({300.0f, 10.0f});
  auto& layout = grid.AddComponent<Platform::UI::GridLayoutGroup>();
  layout.SetCellSize({100.0f, 50.0f});
  layout.SetSpacing({0.0f, 10.0f});
  for (int i = 0; i < 8; ++i) RectTransform::Of(GameObject::Create("Cell", grid.transform()));
  // Inactive cells must not count: eight cells would also need three rows, but the later step
  // relies on this one being off.
  grid.transform().GetChild(7).gameObject().SetActive(false);
  auto& setter = grid.AddComponent<SKV::GridHeightSetter>();
  // Both references are set before the first Tick, in which the setter does its work.
  setter.m_rectTransform = &rect;
  setter.m_gridLayoutGroup = &layout;
  Tick();
  EXPECT_EQ(setter.LastRows(), 3) << "seven active cells in three columns";
  // Spacing lies between rows and not around them: three rows of 50 and two gaps of 10 make 170.
  // The width stays as it was set.
  EXPECT_FLOAT_EQ(rect.sizeDelta().y, 2 * 10.0f + 3 * 50.0f);
  EXPECT_FLOAT_EQ(rect.sizeDelta().x, 300.0f);
  // Leaves the first cell alone active, since the last is already off. One row has no gap, so the
  // height is 50.
  for (int i = 1; i < 7; ++i) grid.transform().GetChild(i).gameObject().SetActive(false);
  Tick();
  EXPECT_EQ(setter.LastRows(), 1);
  EXPECT_FLOAT_EQ(rect.sizeDelta().y, 50.0f);
}

// A grid narrower than one cell, or with cells of no width, has no columns to divide by: it
// lays its children out one per row instead.
TEST_F(ScrollViewsTest, AGridWithoutRoomForAColumnStacksOneCellPerRow) {
  struct Case {
    float gridWidth, cellWidth;
  };
  // The first two cases have too little width for one cell, where 50 / 100 gives no whole column.
  // The last two have a zero and a negative cell width, which cannot serve as a divisor.
  for (const Case c : {Case{50.0f, 100.0f}, Case{0.0f, 100.0f}, Case{300.0f, 0.0f}, Case{300.0f, -20.0f}}) {
    GameObject& grid = GameObject::Create("Grid");
    RectTransform& rect = RectTransform::Of(grid);
    rect.SetSizeDelta({c.gridWidth, 10.0f});
    auto& layout = grid.AddComponent<Platform::UI::GridLayoutGroup>();
    layout.SetCellSize({c.cellWidth, 40.0f});
    layout.SetSpacing({0.0f, 5.0f});
    for (int i = 0; i < 4; ++i) RectTransform::Of(GameObject::Create("Cell", grid.transform()));
    auto& setter = grid.AddComponent<SKV::GridHeightSetter>();
    setter.m_rectTransform = &rect;
    setter.m_gridLayoutGroup = &layout;
    Tick();
    EXPECT_EQ(setter.LastRows(), 4) << c.gridWidth << " wide, cells " << c.cellWidth;
    // Four rows of 40 and three gaps of 5 make 175 in each case, whatever the widths.
    EXPECT_FLOAT_EQ(rect.sizeDelta().y, 3 * 5.0f + 4 * 40.0f) << c.gridWidth << " wide, cells " << c.cellWidth;
    // Gives up this grid before the next case builds its own.
    Platform::Object::Destroy(&grid);
  }
}

TEST_F(ScrollViewsTest, AfterReleaseTheViewRepeatsItsLastStepThenCoasts) {
  GameObject& view = GameObject::Create("View");
  RectTransform& viewport = RectTransform::Of(view);
  viewport.SetAnchorMin({0.0f, 0.0f});
  viewport.SetAnchorMax({1.0f, 1.0f});
  GameObject& content = GameObject::Create("Content", view.transform());
  RectTransform& container = RectTransform::Of(content);
  for (int i = 0; i < 20; ++i) RectTransform::Of(GameObject::Create("Row", content.transform())).SetSizeDelta({100.0f, 200.0f});
  auto& scroll = view.AddComponent<SKV::ScrollRectSimple>();
  scroll.elementContainer = &container;
  scroll.scrollDirection = {0.0f, 1.0f};
  // At 60 frames a second, 0.1 seconds is about six frames of repeated steps after the release.
  scroll.pointerStickyTime = 0.1f;
  scroll.drag = 2.0f;
  scroll.maxVelocity = 1000.0f;
  Tick();
  // Twenty rows of 200 give 4000. The rows are 100 wide as well, but the scroll direction has no x
  // part, so the width stays 0.
  EXPECT_FLOAT_EQ(container.sizeDelta().y, 20 * 200.0f) << "laid out along the scroll direction only";
  EXPECT_FLOAT_EQ(container.sizeDelta().x, 0.0f);

  Platform::UI::PointerEventData pointer;
  pointer.position = {500.0f, 300.0f};
  scroll.OnPointerDown(pointer);
  Tick();
  // The pointer moves from 300 to 320, and the content follows by the same 20.
  pointer.position = {500.0f, 320.0f};
  scroll.OnDrag(pointer);
  Tick();
  EXPECT_FLOAT_EQ(container.anchoredPosition().y, 20.0f);
  // The release is 20 beyond the last dragged position, and no OnDrag reports that move. The step
  // of 340 - 320 is then added once per frame, taking the content from 20 to 40 and 60.
  pointer.position = {500.0f, 340.0f};
  scroll.OnPointerUp(pointer);
  // The sticky frames repeat the step from the last position kept before release.
  Tick();
  EXPECT_FLOAT_EQ(container.anchoredPosition().y, 40.0f);
  Tick();
  EXPECT_FLOAT_EQ(container.anchoredPosition().y, 60.0f);
  // Two sticky frames have passed, and ten more go well beyond the six that the sticky time
  // covers, so the speed read next belongs to the coasting phase.
  Tick(10);
  const float speed = scroll.Velocity().y;
  EXPECT_GT(speed, 0.0f);
  EXPECT_LT(speed, 20.0f) << "then it coasts under drag";
  // One more frame must lower the speed again; a merely constant speed below 20 would pass the
  // checks above.
  Tick();
  EXPECT_LT(scroll.Velocity().y, speed);
}

TEST_F(ScrollViewsTest, ACarouselWithTooFewItemsStandsStillAtTheStart) {
  GameObject& view = GameObject::Create("Carousel");
  auto& engineScroll = view.AddComponent<Platform::UI::ScrollRect>();
  GameObject& row = GameObject::Create("Row", view.transform());
  RectTransform& content = RectTransform::Of(row);
  engineScroll.SetContent(&content);
  for (int i = 0; i < 3; ++i) RectTransform::Of(GameObject::Create("Item", row.transform())).SetSizeDelta({100.0f, 100.0f});
  // Starts away from 0, so the return to the start can be seen and is not just the initial value.
  content.SetAnchoredPosition({-120.0f, 0.0f});
  auto& carousel = view.AddComponent<SKV::InfiniteScrollRect>();
  carousel.optionScroll = &engineScroll;
  carousel.scrollRectInput = &view.AddComponent<Platform::UI::Image>();
  Tick();
  carousel.CheckIfCanScroll();
  EXPECT_FALSE(carousel.CanScroll());
  // The engine's own scroll view is switched off too, otherwise it could still move the content.
  EXPECT_FALSE(engineScroll.enabled());
  EXPECT_FLOAT_EQ(content.anchoredPosition().x, 0.0f);
  // Half a second of frames shows that nothing drifts after the reset.
  Tick(30);
  EXPECT_FLOAT_EQ(content.anchoredPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(carousel.RotateVelocity(), 0.0f);
}

}  // namespace
