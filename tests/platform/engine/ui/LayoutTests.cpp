/*
 * Builds small trees of rects under a canvas, runs the layout over them and compares the resulting
 * world rects with sums worked out by hand. Layout runs in two ways: Tick handles the roots that
 * changes have marked, while ForceRebuildLayoutImmediate lays out one root at once. Rects read as
 * x, y, width, height with y pointing up, so children stacked from the top have falling y values.
 * The expected numbers rely on a canvas of 1000 x 800 and on the sizes of the test font, and
 * changing either shifts them.
 */
#include <gtest/gtest.h>

#include "platform/engine/UITestSupport.hpp"
#include "platform/engine/ui/CanvasSystem.hpp"
#include "platform/engine/ui/layout/ContentSizeFitter.hpp"
#include "platform/engine/ui/layout/GridLayoutGroup.hpp"
#include "platform/engine/ui/layout/HorizontalLayoutGroup.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/layout/LayoutElement.hpp"
#include "platform/engine/ui/layout/LayoutRebuilder.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/ui/layout/VerticalLayoutGroup.hpp"

using namespace UITests;

namespace {

class LayoutTest : public UITest {
 protected:
  // Made anew for every test, since the framework builds a fresh fixture each time; no rects carry
  // over.
  Canvas& canvas = MakeCanvas();

  // A value of -1 means "not set", so another source on the same object can supply it. The Row
  // below relies on this: its group gives the preferred height and its element only the flexible
  // one. The element is returned so that a caller can chain a further setting.
  static LayoutElement& Element(RectTransform& rect, float minWidth, float preferredWidth,
                                float flexibleWidth, float minHeight = -1, float preferredHeight = -1,
                                float flexibleHeight = -1) {
    LayoutElement& e = rect.gameObject().AddComponent<LayoutElement>();
    e.SetMinWidth(minWidth);
    e.SetPreferredWidth(preferredWidth);
    e.SetFlexibleWidth(flexibleWidth);
    e.SetMinHeight(minHeight);
    e.SetPreferredHeight(preferredHeight);
    e.SetFlexibleHeight(flexibleHeight);
    return e;
  }
  // The 10 x 10 size at the origin is only a start that a controlling group overwrites. A child
  // outside the layout keeps it, which makes it easy to recognise.
  RectTransform& Child(const std::string& name, Transform& parent) {
    return MakeBox(name, parent, {0, 0}, {10, 10});
  }
};

// A 600 x 400 screen at (100, 100) holding, top to bottom, a header, a flexible row of
// three elements and a three-column grid of five cells. Worked by hand:
//   column: padding 10/10/20/20, spacing 10, heights 50 | 10 + 195 (the surplus) | 85
//   row:    padding 5, spacing 4, widths 100 | 50 + 382 | 30, heights 195
//   grid:   cells 80 x 40, spacing 10 x 5, a 260 x 85 block centred across 580
TEST_F(LayoutTest, NestedGroupsPlaceEveryElementWhereTheRulesSay) {
  RectTransform& screen = MakeBox("Screen", canvas.transform(), {100, 100}, {600, 400});
  auto& column = screen.gameObject().AddComponent<VerticalLayoutGroup>();
  // The first two numbers are the horizontal padding, the last two the vertical: 600 - 20 leaves
  // 580 of width, 400 - 40 leaves 360 of height.
  column.SetPadding({10, 10, 20, 20});
  column.SetSpacing(10);
  // With forced expansion off, only the row's flexible height of 1 draws the surplus: 360 - 20
  // spacing - 50 - 10 - 85 = 195.
  column.SetChildForceExpandHeight(false);

  RectTransform& header = Child("Header", screen.transform());
  Element(header, -1, -1, -1, -1, 50, -1);

  RectTransform& row = Child("Row", screen.transform());
  auto& rowGroup = row.gameObject().AddComponent<HorizontalLayoutGroup>();
  rowGroup.SetPadding({5, 5, 5, 5});
  rowGroup.SetSpacing(4);
  rowGroup.SetChildForceExpandWidth(false);
  Element(row, -1, -1, -1, -1, -1, 1);
  RectTransform& a = Child("A", row.transform());
  Element(a, -1, 100, -1);
  RectTransform& b = Child("B", row.transform());
  // The only flexible width in the row, so B takes all that is left: 580 - 10 padding - 8 spacing
  // - 100 - 50 - 30 = 382, on top of its preferred 50.
  Element(b, -1, 50, 1);
  RectTransform& c = Child("C", row.transform());
  Element(c, 30, 30, -1);

  RectTransform& grid = Child("Grid", screen.transform());
  auto& cells = grid.gameObject().AddComponent<GridLayoutGroup>();
  cells.SetCellSize({80, 40});
  cells.SetSpacing({10, 5});
  cells.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  cells.SetConstraintCount(3);
  cells.SetChildAlignment(TextAnchor::UpperCenter);
  std::vector<RectTransform*> cell;
  for (int i = 0; i < 5; ++i) cell.push_back(&Child("Cell" + std::to_string(i), grid.transform()));

  Tick();  // the end-of-frame pass lays out what was marked

  // The screen's top edge is at 500; less 20 padding and 50 height, the header's lower edge is at
  // 430.
  EXPECT_TRUE(RectNear(WorldRect(header), {110, 430, 580, 50}));
  EXPECT_TRUE(RectNear(WorldRect(row), {110, 215, 580, 205}));
  EXPECT_TRUE(RectNear(WorldRect(grid), {110, 120, 580, 85}));
  EXPECT_TRUE(RectNear(WorldRect(a), {115, 220, 100, 195}));
  EXPECT_TRUE(RectNear(WorldRect(b), {219, 220, 432, 195}));
  EXPECT_TRUE(RectNear(WorldRect(c), {655, 220, 30, 195}));
  // The 260 block leaves 320 of the 580 free, half on each side: 110 + 160 = 270. Cell 4 is the
  // second of the lower row: 270 + 80 + 10 = 360.
  EXPECT_TRUE(RectNear(WorldRect(*cell[0]), {270, 165, 80, 40}));
  EXPECT_TRUE(RectNear(WorldRect(*cell[2]), {450, 165, 80, 40}));
  EXPECT_TRUE(RectNear(WorldRect(*cell[4]), {360, 120, 80, 40}));
  EXPECT_FLOAT_EQ(cells.preferredWidth(), 260);
  EXPECT_FLOAT_EQ(cells.preferredHeight(), 85);

  // Switching the header off gives its room and spacing to the row.
  header.gameObject().SetActive(false);
  Tick();
  // 205 + 50 + 10 = 265. The lower edge stays at 215 because the grid below has not moved.
  EXPECT_TRUE(RectNear(WorldRect(row), {110, 215, 580, 265}));
  // A new cell starts a third grid row; the grid grows and the row shrinks.
  Child("Cell5", grid.transform());
  // Cell5 only fills the second row; this seventh cell opens the third. The grid becomes 3 x 40 +
  // 2 x 5 = 130 high, and the row gives up the 45.
  Child("Cell6", grid.transform());
  Tick();
  EXPECT_TRUE(RectNear(WorldRect(grid), {110, 120, 580, 130}));
  EXPECT_TRUE(RectNear(WorldRect(row), {110, 260, 580, 220}));
}

TEST_F(LayoutTest, GroupsPlaceUncontrolledChildrenByTheirOwnSizeAndScale) {
  RectTransform& strip = MakeBox("Strip", canvas.transform(), {0, 0}, {300, 100});
  auto& group = strip.gameObject().AddComponent<HorizontalLayoutGroup>();
  group.SetChildControlWidth(false);
  group.SetChildControlHeight(false);
  group.SetChildForceExpandWidth(false);
  group.SetChildForceExpandHeight(false);
  // Makes the group count Big as 50 x 2 = 100 wide; its unscaled width would put Small over it.
  group.SetChildScaleWidth(true);
  group.SetSpacing(10);
  group.SetChildAlignment(TextAnchor::LowerRight);
  RectTransform& big = MakeRect("Big", strip.transform(), {0, 0}, {0, 0}, {.5f, .5f}, {50, 20});
  big.transform().SetLocalScale({2, 1, 1});
  RectTransform& small = MakeRect("Small", strip.transform(), {0, 0}, {0, 0}, {.5f, .5f}, {40, 30});
  LayoutRebuilder::ForceRebuildLayoutImmediate(strip);
  // 100 (scaled) + 10 + 40 = 150 wide, pushed to the right edge; sizes untouched.
  EXPECT_TRUE(RectNear(WorldRect(big), {150, 0, 100, 20}));
  EXPECT_TRUE(RectNear(WorldRect(small), {260, 0, 40, 30}));
  EXPECT_TRUE(Vec2Near(small.sizeDelta(), {40, 30}));

  group.SetReverseArrangement(true);
  // Small now comes first, at 150 to 190, and Big follows after the spacing at 200. The block as a
  // whole keeps its place.
  LayoutRebuilder::ForceRebuildLayoutImmediate(strip);
  EXPECT_TRUE(RectNear(WorldRect(small), {150, 0, 40, 30}));
  EXPECT_TRUE(RectNear(WorldRect(big), {200, 0, 100, 20}));
}

TEST_F(LayoutTest, GridFillsFromItsStartCornerAlongItsStartAxis) {
  RectTransform& box = MakeBox("Box", canvas.transform(), {0, 0}, {200, 200});
  auto& grid = box.gameObject().AddComponent<GridLayoutGroup>();
  grid.SetCellSize({50, 50});
  grid.SetStartCorner(GridLayoutGroup::Corner::LowerRight);
  grid.SetStartAxis(GridLayoutGroup::Axis::Vertical);
  // With two rows fixed, the column count follows from the children: three cells need two columns.
  grid.SetConstraint(GridLayoutGroup::Constraint::FixedRowCount);
  grid.SetConstraintCount(2);
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 3; ++i) cells.push_back(&Child("Cell" + std::to_string(i), box.transform()));
  LayoutRebuilder::ForceRebuildLayoutImmediate(box);
  // Two rows, two columns used; column-first from the lower right of a 100 x 100 block at the top left.
  EXPECT_TRUE(RectNear(WorldRect(*cells[0]), {50, 100, 50, 50}));
  EXPECT_TRUE(RectNear(WorldRect(*cells[1]), {50, 150, 50, 50}));
  EXPECT_TRUE(RectNear(WorldRect(*cells[2]), {0, 100, 50, 50}));
}

TEST_F(LayoutTest, ContentSizeFitterFollowsThePreferredTextSize) {
  // Anchored to the canvas centre at (500, 400) with a top left pivot, so the label grows right
  // and down: one line of 24 puts the lower edge at 376.
  RectTransform& label = MakeRect("Label", canvas.transform(), {.5f, .5f}, {.5f, .5f}, {0, 1}, {10, 10});
  Text& text = label.gameObject().AddComponent<Text>();
  text.SetFontSize(20);
  text.SetText("Hello world");
  auto& fitter = label.gameObject().AddComponent<ContentSizeFitter>();
  fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  Tick();
  // 11 characters of 10, one line of 24; the pivot at the top left stays put.
  EXPECT_TRUE(RectNear(WorldRect(label), {500, 376, 110, 24}));

  text.SetText("Hi<mspace=15>abc</mspace>");  // 2 x 10 + 3 x 15
  EXPECT_TRUE(RectNear(WorldRect(label), {500, 376, 110, 24})) << "waits for the frame's layout pass";
  Tick();
  EXPECT_TRUE(RectNear(WorldRect(label), {500, 376, 65, 24}));

  // The longer line sets the width, 5 x 10 = 50, and two lines give 48, so the lower edge drops to
  // 400 - 48 = 352.
  text.SetText("Two\nlines");
  LayoutRebuilder::ForceRebuildLayoutImmediate(label);
  EXPECT_TRUE(RectNear(WorldRect(label), {500, 352, 50, 48}));
}

TEST_F(LayoutTest, FittedRowOfTextsGrowsWithItsLabels) {
  RectTransform& row = MakeRect("Row", canvas.transform(), {0, 1}, {0, 1}, {0, 1}, {10, 10});
  auto& group = row.gameObject().AddComponent<HorizontalLayoutGroup>();
  group.SetPadding({4, 4, 2, 2});
  group.SetSpacing(6);
  group.SetChildForceExpandWidth(false);
  group.SetChildForceExpandHeight(false);
  auto& fitter = row.gameObject().AddComponent<ContentSizeFitter>();
  fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  auto label = [&](const std::string& name, const std::string& s) -> Text& {
    Text& t = Child(name, row.transform()).gameObject().AddComponent<Text>();
    t.SetFontSize(10);
    t.SetText(s);
    return t;
  };
  Text& first = label("First", "1234");                  // 20 x 12
  Text& second = label("Second", "<size=20>ab</size>");  // 20 x 24
  Tick();
  // Width 4 + 20 + 6 + 20 + 4 = 54, height 2 + 24 + 2 = 28 from the taller label. The row hangs
  // from the canvas top at 800, hence 772.
  EXPECT_TRUE(RectNear(WorldRect(row), {0, 772, 54, 28}));
  EXPECT_TRUE(RectNear(WorldRect(first.rectTransform()), {4, 786, 20, 12}));
  EXPECT_TRUE(RectNear(WorldRect(second.rectTransform()), {30, 774, 20, 24}));

  first.SetText("123456");
  Tick();
  // Two more characters add 10 to the row and push the second label from 30 to 40, all within one
  // Tick although only a child's text changed.
  EXPECT_TRUE(RectNear(WorldRect(row), {0, 772, 64, 28}));
  EXPECT_TRUE(RectNear(WorldRect(second.rectTransform()), {40, 774, 20, 24}));
}

TEST_F(LayoutTest, IgnoredAndDestroyedChildrenLeaveTheLayout) {
  RectTransform& column = MakeBox("Column", canvas.transform(), {0, 0}, {100, 300});
  auto& group = column.gameObject().AddComponent<VerticalLayoutGroup>();
  group.SetChildForceExpandHeight(false);
  RectTransform& first = Child("First", column.transform());
  Element(first, -1, -1, -1, -1, 40, -1);
  RectTransform& floating = Child("Floating", column.transform());
  // Has the same preferred height as its siblings, so counting it by mistake would show: Last
  // would sit at 180 instead of 220.
  Element(floating, -1, -1, -1, -1, 40, -1).SetIgnoreLayout(true);
  RectTransform& last = Child("Last", column.transform());
  Element(last, -1, -1, -1, -1, 40, -1);
  Tick();
  EXPECT_TRUE(RectNear(WorldRect(last), {0, 220, 100, 40}));
  EXPECT_TRUE(RectNear(WorldRect(floating), {0, 0, 10, 10})) << "left where it was";

  Object::Destroy(first.gameObject());
  // Nothing is marked by hand; the destruction itself must lead to a new layout within this Tick,
  // and Last moves up by 40 into the freed place.
  Tick();
  EXPECT_TRUE(RectNear(WorldRect(last), {0, 260, 100, 40}));
}

TEST_F(LayoutTest, MarksReachTheOutermostGroupAndRebuildOncePerPass) {
  RectTransform& outer = MakeBox("Outer", canvas.transform(), {0, 0}, {100, 100});
  outer.gameObject().AddComponent<VerticalLayoutGroup>();
  RectTransform& inner = Child("Inner", outer.transform());
  inner.gameObject().AddComponent<VerticalLayoutGroup>();
  RectTransform& leaf = Child("Leaf", inner.transform());
  // Works off the marks left by building the tree, so that the counts below start from zero.
  Tick();
  CanvasSystem& system = CanvasSystem::Current();
  EXPECT_EQ(system.queuedLayoutRoots(), 0u);
  LayoutRebuilder::MarkLayoutForRebuild(leaf);
  // Both marks climb to Outer and merge into a single queue entry. Queuing Inner separately would
  // lay out the same subtree twice.
  LayoutRebuilder::MarkLayoutForRebuild(inner);
  EXPECT_EQ(system.queuedLayoutRoots(), 1u);
  // A rect without groups or controllers above it or on it is no layout root.
  RectTransform& loose = Child("Loose", canvas.transform());
  LayoutRebuilder::MarkLayoutForRebuild(loose);
  EXPECT_EQ(system.queuedLayoutRoots(), 1u);
  Tick();
  EXPECT_EQ(system.queuedLayoutRoots(), 0u);
  // One root is enough for the nesting: Outer gives Inner its 100 x 100, and Inner passes it on to
  // Leaf.
  EXPECT_TRUE(RectNear(WorldRect(leaf), {0, 0, 100, 100}));
}

}  // namespace
