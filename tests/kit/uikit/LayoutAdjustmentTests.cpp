/*
 * Checks the kit's ways of adjusting rectangles: a fitter with limits, a column-major grid, a
 * scaler, setters that write stored values, a layout copy, and a render texture that tracks the
 * screen. The tests build small trees of boxes under a canvas, set the component's fields, trigger
 * it and compare the result with numbers worked out by hand. The trigger is part of what is
 * tested: some effects are expected at once, others after a forced rebuild or a Tick. World
 * rectangles have y growing upward, while grid rows count downward. The last test nests several of
 * the components, so changing one can move its numbers too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "UIKitTestSupport.hpp"
#include "kit/uikit/layout/ColumnMajorGridLayoutGroup.hpp"
#include "kit/uikit/layout/RectTransformExtensions.hpp"
#include "kit/uikit/effects/RenderTextureMatchScreen.hpp"
#include "kit/uikit/layout/ScaleToFit.hpp"
#include "kit/uikit/layout/SetLayoutGroupValues.hpp"
#include "kit/uikit/layout/SetRectTransformValues.hpp"
#include "kit/uikit/layout/SmartContentSizeFitter.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/ui/layout/LayoutElement.hpp"
#include "platform/engine/ui/layout/LayoutRebuilder.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/layout/VerticalLayoutGroup.hpp"

using namespace UIKitTests;
using Tessarine::UIKit::SetLayoutGroupValues;
using Tessarine::UIKit::SetRectTransformValues;
using Tessarine::UIKit::SmartContentSizeFitter;
using UITests::RectNear;
using UITests::WorldRect;
using FitMode = ContentSizeFitter::FitMode;

namespace {

// Shared fixture with a canvas to build under and a helper for the fitter cases. The canvas is
// held by reference, so it has to be bound in the initializer list, which runs after the KitTest
// base is constructed but before gtest calls SetUp.
class LayoutAdjustmentTest : public KitTest {
 protected:
  LayoutAdjustmentTest() : canvas(MakeCanvas()) {}

  // An element that asks for `preferred` and fits its own width to it, under a parent of
  // `parentSize`.
  SmartContentSizeFitter& FittedWidth(float preferred, Vector2 parentSize = {400, 300}) {
    // A call builds a new parent and element and overwrites the member, so a caller that wants the
    // old tree gone must destroy it before calling again. The element starts 10 wide, a width that
    // is not among the expected results, so a fit that did nothing would show.
    parent = &Box("Parent", canvas.transform(), {0, 0}, parentSize);
    RectTransform& element = Box("Element", parent->transform(), {0, 0}, {10, 10});
    element.gameObject().AddComponent<LayoutElement>().SetPreferredWidth(preferred);
    SmartContentSizeFitter& fitter = element.gameObject().AddComponent<SmartContentSizeFitter>();
    fitter.SetHorizontalFit(FitMode::PreferredSize);
    return fitter;
  }

  Canvas& canvas;
  // Null until FittedWidth has run; afterwards it points at the parent from the latest call.
  RectTransform* parent = nullptr;
};

// One row of the fitter table. With limitByParent set, the 400 wide parent gets 10 of padding on
// the left and on the right, so the width can be at most 400 - 10 - 10 = 380. Without it the
// parent has no say, and an element of 500 may stick out of it.
struct FitCase {
  const char* name;
  float preferred;
  float minWidth;
  float maxWidth;
  bool limitByParent;
  float expected;
};

TEST_F(LayoutAdjustmentTest, SmartFitterKeepsMinimumsNeverShrinksToMaximumAndStaysInsideItsPaddedParent) {
  // The maximum of 300 leaves a preferred 500 as it is. When the parent limit joins in, the result
  // is 380 and not 300, so the cut comes from the padded parent alone.
  const FitCase cases[] = {
      {"below the minimum", 80, 120, 0, false, 120},
      {"negative minimum acts as none", 80, -50, 0, false, 80},
      {"maximum never shrinks", 500, 0, 300, false, 500},
      {"parent less paddings limits", 450, 0, 0, true, 380},
      {"parent limit beats maximum too", 500, 0, 300, true, 380},
      {"inside the parent untouched", 200, 0, 0, true, 200},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    SmartContentSizeFitter& fitter = FittedWidth(c.preferred);
    fitter._minWidth = c.minWidth;
    fitter._maxWidth = c.maxWidth;
    if (c.limitByParent) {
      fitter._parentRectWithPadding = parent;
      fitter._bottomLeftPadding = {10, 0};
      fitter._topRightPadding = {10, 0};
    }
    // The limits were written after the component was added, so a pass is forced here to compute
    // the width from them.
    LayoutRebuilder::ForceRebuildLayoutImmediate(fitter.rectTransform());
    EXPECT_FLOAT_EQ(fitter.rectTransform().rect().width, c.expected);
    // The rules hold through every later pass, not just the first.
    LayoutRebuilder::ForceRebuildLayoutImmediate(fitter.rectTransform());
    Tick();
    EXPECT_FLOAT_EQ(fitter.rectTransform().rect().width, c.expected);
    // Destroying the parent takes the element and its fitter with it. The fitter reference is dead
    // from here on, and the parent pointer is stale until the next FittedWidth call replaces it.
    Object::DestroyImmediate(&parent->gameObject());
  }
}

// No rebuild is forced: one Tick has to be enough, so a newly added fitter must get its element
// into the layout pass by itself. The preferred 80 lies under the minimum, so 120 shows both that
// the fit ran and that the minimum was read.
TEST_F(LayoutAdjustmentTest, ASmartFitterIsFittedInTheNextLayoutPassOnceEnabled) {
  RectTransform& element = Box("Element", canvas.transform(), {0, 0}, {10, 10});
  element.gameObject().AddComponent<LayoutElement>().SetPreferredWidth(80);
  AddConfigured<SmartContentSizeFitter>(element.gameObject(), [](SmartContentSizeFitter& f) {
    f.SetHorizontalFit(FitMode::PreferredSize);
    f._minWidth = 120;
  });
  Tick();
  EXPECT_FLOAT_EQ(element.rect().width, 120);
}

// Neither axis is given a fit mode here. The minimum of 600 is larger than the element's 500, so
// if it were applied to an unfitted axis the first check would see 600. The element also starts
// larger than its limit on both axes, so staying at 500 x 400 shows that the limit is idle too.
TEST_F(LayoutAdjustmentTest, SmartFitterLeavesUnfittedAxesAloneUnlessPaddingAppliesRegardless) {
  RectTransform& limit = Box("Limit", canvas.transform(), {0, 0}, {300, 200});
  RectTransform& element = Box("Element", limit.transform(), {0, 0}, {500, 400});
  auto& fitter = AddConfigured<SmartContentSizeFitter>(element.gameObject(), [&](SmartContentSizeFitter& f) {
    f._minWidth = 600;
    f._parentRectWithPadding = limit;
  });
  fitter.ResizeTransform();
  EXPECT_TRUE(UITests::Vec2Near(element.sizeDelta(), {500, 400}));

  // With this flag the limit works on both axes without a fit mode. The padding fields are not
  // set, so the cut is to the limit's full 300 x 200.
  fitter._applyPaddingRegardless = true;
  fitter.ResizeTransform();
  // Only the parent limit: the minimum needs a fitted axis.
  EXPECT_TRUE(UITests::Vec2Near(element.sizeDelta(), {300, 200}));
}

// Two parents with different jobs: the offset is the outer parent's size less the element's, and
// the result is the limit's size less that offset. At the start the offset is 500 - 450 = 50
// across and 300 - 100 = 200 down, available without a Tick.
TEST_F(LayoutAdjustmentTest, SmartFitterKeepsTheOffsetToItsParentMeasuredAgainAfterTheFrameDelay) {
  RectTransform& outer = Box("Outer", canvas.transform(), {0, 0}, {500, 300});
  RectTransform& limit = Box("Limit", canvas.transform(), {0, 0}, {400, 300});
  RectTransform& element = Box("Element", outer.transform(), {0, 0}, {450, 100});
  auto& fitter = AddConfigured<SmartContentSizeFitter>(element.gameObject(), [&](SmartContentSizeFitter& f) {
    f._parentRectWithOffsets = outer;
    f._parentRectWithPadding = limit;
    f._applyPaddingRegardless = true;
    f._frameRefreshDelay = 2;
  });
  EXPECT_TRUE(UITests::Vec2Near(fitter.preservedParentOffsetPadding(), {50, 200}));

  // The outer parent shrinks before the delay is over: the extra resize measures again.
  outer.SetSizeDelta({460, 300});
  // First of the two delay frames, in which the element must keep its 450. The second measurement
  // has to see that width: taken after a resize to 390 it would give 460 - 390 = 70 instead of 460
  // - 450 = 10.
  Tick();
  EXPECT_FLOAT_EQ(element.rect().width, 450);
  Tick();
  EXPECT_TRUE(UITests::Vec2Near(fitter.preservedParentOffsetPadding(), {10, 200}));
  // The offset from the start would have given 400 - 50 = 350, so 390 shows that the new
  // measurement was the one used.
  EXPECT_FLOAT_EQ(element.rect().width, 390);  // 400 - 10
}

// One row of the scaler table. The child is always 100 x 100, so the expected scale is the
// deciding side of the padded box divided by 100.
struct ScaleCase {
  const char* name;
  ScaleToFit::RescaleMode mode;
  float verticalPadding;
  float horizontalPadding;
  Vector2 parentSize;
  float expected;
};

// Fitting takes the smaller of the two side ratios and covering the larger: 300 x 200 gives 2 or
// 3. A padding counts once per axis, not once per edge. It is subtracted when fitting, (200 - 20)
// / 100 = 1.8, and added when covering, (200 + 20) / 100 = 2.2.
TEST_F(LayoutAdjustmentTest, ScaleToFitFitsInsideOrCoversItsElementWithPaddings) {
  using Mode = ScaleToFit::RescaleMode;
  const ScaleCase cases[] = {
      {"cover a wide parent", Mode::EnvelopeParent, 0, 0, {300, 200}, 3},
      {"fit a wide parent", Mode::FitInParent, 0, 0, {300, 200}, 2},
      {"fit a tall parent: width decides", Mode::FitInParent, 0, 0, {150, 400}, 1.5f},
      {"fit paddings shrink the box", Mode::FitInParent, 20, 0, {300, 200}, 1.8f},
      {"fit horizontal padding", Mode::FitInParent, 0, 30, {150, 400}, 1.2f},
      {"cover paddings grow the box", Mode::EnvelopeParent, 20, 0, {100, 200}, 2.2f},
      {"cover horizontal padding", Mode::EnvelopeParent, 0, 50, {300, 200}, 3.5f},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform& frame = Box("Frame", canvas.transform(), {0, 0}, c.parentSize);
    RectTransform& child = Box("Child", frame.transform(), {0, 0}, {100, 100});
    AddConfigured<ScaleToFit>(frame.gameObject(), [&](ScaleToFit& s) {
      s._childTransform = child;
      s._scaleMode = c.mode;
      s._verticalPadding = c.verticalPadding;
      s._horizontalPadding = c.horizontalPadding;
    });
    // Read without a Tick, so the scale must be in place when AddConfigured returns. Checking z as
    // well as x shows that depth is scaled by the same factor.
    EXPECT_NEAR(child.transform().localScale().x, c.expected, 1e-5f);
    EXPECT_NEAR(child.transform().localScale().z, c.expected, 1e-5f);
    Object::DestroyImmediate(&frame.gameObject());
  }
}

// No mode is set, and 300 x 200 gives 2, so the default is to fit inside. The natural size is the
// child's unscaled size that the scale is computed against; it has to be replaced when the child
// is resized, or later scales would be wrong by the ratio of the two sizes.
TEST_F(LayoutAdjustmentTest, ScaleToFitFollowsItsOwnSizeAndTakesAChildsNewSizeAsNatural) {
  RectTransform& frame = Box("Frame", canvas.transform(), {0, 0}, {300, 200});
  RectTransform& child = Box("Child", frame.transform(), {0, 0}, {100, 100});
  ScaleToFit& scaler = AddConfigured<ScaleToFit>(frame.gameObject(), [&](ScaleToFit& s) {
    s._childTransform = child;
    s._updateOnChildRectChange = true;
  });
  EXPECT_FLOAT_EQ(child.transform().localScale().x, 2);

  // A change of the frame's own size rescales at once, with no Tick: the smaller side is now 300,
  // and 300 / 100 = 3.
  frame.SetSizeDelta({300, 300});
  EXPECT_FLOAT_EQ(child.transform().localScale().x, 3);

  // The child grows: this frame's rescale still uses the old natural size, later ones the new.
  child.SetSizeDelta({150, 150});
  Tick();
  EXPECT_FLOAT_EQ(child.transform().localScale().x, 3);
  EXPECT_FLOAT_EQ(scaler.childStartingSize().width, 150);
  // The frame has to change size for the new natural size to reach the scale. One unit off the
  // height is enough, and makes the height the deciding side.
  frame.SetSizeDelta({300, 299});
  EXPECT_NEAR(child.transform().localScale().x, 299.0f / 150.0f, 1e-5f);
}

// A natural width of 0 would mean dividing by zero, so the scale must stay at one even though the
// height of 100 alone would give a usable ratio. Resizing the frame covers the later rescale as
// well as the first.
TEST_F(LayoutAdjustmentTest, ScaleToFitWithoutANaturalSizeLeavesTheChildAlone) {
  RectTransform& frame = Box("Frame", canvas.transform(), {0, 0}, {300, 200});
  RectTransform& child = Box("Child", frame.transform(), {0, 0}, {0, 100});
  AddConfigured<ScaleToFit>(frame.gameObject(), [&](ScaleToFit& s) { s._childTransform = child; });
  frame.SetSizeDelta({400, 400});
  EXPECT_TRUE(MathTest::Near(child.transform().localScale(), Vector3::one));
}

// Cells of 100 x 40, 10 apart both ways, in a grid whose top-left is the parent's origin.
class ColumnMajorGridTest : public LayoutAdjustmentTest {
 protected:
  // Builds a grid and lays it out before returning, so a caller can read the places without a
  // Tick. The 1000 x 800 parent has room for all the grids built through this helper.
  ColumnMajorGridLayoutGroup& Grid(int cells, GridLayoutGroup::Constraint constraint, int count,
                                   GridLayoutGroup::Corner corner = GridLayoutGroup::Corner::UpperLeft) {
    RectTransform& rect = Box("Grid", canvas.transform(), {0, 0}, {1000, 800});
    auto& grid = rect.gameObject().AddComponent<ColumnMajorGridLayoutGroup>();
    grid.SetCellSize({100, 40});
    grid.SetSpacing({10, 10});
    grid.SetConstraint(constraint);
    grid.SetConstraintCount(count);
    grid.SetStartCorner(corner);
    // Cells start at 5 x 5, so the 100 x 40 that Placed checks can only come from the grid.
    for (int i = 0; i < cells; ++i) Box("Cell", rect.transform(), {0, 0}, {5, 5});
    LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    return grid;
  }
  // (column, row) of each cell from its place.
  static std::vector<std::pair<int, int>> Placed(const ColumnMajorGridLayoutGroup& grid) {
    std::vector<std::pair<int, int>> cells;
    const Transform& t = grid.transform();
    for (int i = 0; i < t.childCount(); ++i) {
      const RectTransform& cell = *RectTransform::Find(t.GetChild(i).gameObject());
      EXPECT_TRUE(UITests::Vec2Near(cell.rect().size(), {100, 40}));
      // The anchored position is that of the cell's centre, measured from the grid's top-left with
      // y negative downward. Half a cell is taken off, then the rest is divided by the step of
      // cell plus spacing, 110 across and 50 down. A cell at (160, -120) gives (160 - 50) / 110 =
      // 1 and (120 - 20) / 50 = 2, so column 1, row 2. Rounding absorbs float error. Padding or
      // another child alignment would shift the origin this relies on.
      Vector2 p = cell.anchoredPosition();
      cells.emplace_back(static_cast<int>(std::lround((p.x - 50) / 110)), static_cast<int>(std::lround((-p.y - 20) / 50)));
    }
    return cells;
  }
};

using Cells = std::vector<std::pair<int, int>>;

// The column count sets the number of rows, 7 / 3 rounded up to 3, and the columns are then filled
// to that depth: 3, 3 and 1 cells.
TEST_F(ColumnMajorGridTest, FixedColumnCountFillsEachColumnTopToBottomFirst) {
  auto& grid = Grid(7, GridLayoutGroup::Constraint::FixedColumnCount, 3);
  EXPECT_EQ(Placed(grid), (Cells{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}}));
}

// Here the depth is given and the columns follow: 7 / 2 rounded up is 4, with a single cell in the
// last one.
TEST_F(ColumnMajorGridTest, FixedRowCountGivesAsManyColumnsAsNeeded) {
  auto& grid = Grid(7, GridLayoutGroup::Constraint::FixedRowCount, 2);
  EXPECT_EQ(Placed(grid), (Cells{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}}));
}

// The count of 1 passed along has no effect in this mode; as a fixed column count it would stack
// the cells in one column.
TEST_F(ColumnMajorGridTest, AFlexibleGridIsOneRow) {
  auto& grid = Grid(5, GridLayoutGroup::Constraint::Flexible, 1);
  EXPECT_EQ(Placed(grid), (Cells{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));
}

// The fill order stays column by column, and only the resulting indices are mirrored. In this 2 x
// 2 grid the second cell is at (0, 1) from the upper left, so it lands at (1, 1) from the upper
// right and at (1, 0) from the lower right.
TEST_F(ColumnMajorGridTest, StartCornersMirrorColumnsAndRows) {
  auto& upperRight = Grid(4, GridLayoutGroup::Constraint::FixedColumnCount, 2, GridLayoutGroup::Corner::UpperRight);
  EXPECT_EQ(Placed(upperRight), (Cells{{1, 0}, {1, 1}, {0, 0}, {0, 1}}));
  auto& lowerRight = Grid(4, GridLayoutGroup::Constraint::FixedColumnCount, 2, GridLayoutGroup::Corner::LowerRight);
  EXPECT_EQ(Placed(lowerRight), (Cells{{1, 1}, {1, 0}, {0, 1}, {0, 0}}));
}

TEST_F(ColumnMajorGridTest, TheBlockIsAlignedInsideThePaddedRect) {
  RectTransform& rect = Box("Grid", canvas.transform(), {0, 0}, {500, 300});
  auto& grid = rect.gameObject().AddComponent<ColumnMajorGridLayoutGroup>();
  grid.SetCellSize({100, 40});
  grid.SetSpacing({10, 10});
  grid.SetConstraint(GridLayoutGroup::Constraint::FixedRowCount);
  grid.SetConstraintCount(2);
  // Given as left, right, top, bottom. The uneven values make the centre of the padded area differ
  // from the centre of the rect, so ignoring the padding would show.
  grid.SetPadding({20, 0, 30, 0});
  grid.SetChildAlignment(TextAnchor::MiddleCenter);
  RectTransform& first = Box("Cell", rect.transform(), {0, 0}, {5, 5});
  RectTransform& second = Box("Cell", rect.transform(), {0, 0}, {5, 5});
  RectTransform& third = Box("Cell", rect.transform(), {0, 0}, {5, 5});
  LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  // Two columns (210 wide) and two rows (90 high): x from 20 + (480 - 210) / 2, y from 30 + (270 - 90) / 2.
  EXPECT_TRUE(RectNear(WorldRect(first), {155, 300 - 120 - 40, 100, 40}));
  // The expected y turns a distance from the top into a bottom edge: 300 less the distance, less
  // the cell's height. The second cell is one step of 50 lower, at 170 from the top, and the third
  // opens the next column at 155 + 110 = 265.
  EXPECT_TRUE(RectNear(WorldRect(second), {155, 300 - 170 - 40, 100, 40}));
  EXPECT_TRUE(RectNear(WorldRect(third), {265, 300 - 120 - 40, 100, 40}));
}

// The target is stretched over the frame and 20 smaller on both axes, so it starts with an inset
// of 10 on all sides. Right and top are given as insets but stored in offsetMax with the sign
// turned, so right = 30 becomes -30 and the width 400 - 10 - 30 = 360.
TEST_F(LayoutAdjustmentTest, SetRectTransformValuesAppliesOnlyTheFlaggedValues) {
  RectTransform& frame = Box("Frame", canvas.transform(), {0, 0}, {400, 300});
  RectTransform& target = MakeRect("Target", frame.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20});
  auto& setter = frame.gameObject().AddComponent<SetRectTransformValues>();
  setter.targetTransform = target;
  setter.setRight = true;
  setter.right = 30;
  setter.left = 99;  // not flagged
  setter.ApplyValuesToRect();
  EXPECT_TRUE(UITests::Vec2Near(target.offsetMin(), {10, 10}));
  EXPECT_TRUE(UITests::Vec2Near(target.offsetMax(), {-30, -10}));
  EXPECT_TRUE(RectNear(WorldRect(target), {10, 10, 360, 280}));

  // Clearing a flag does not undo what it wrote: the right inset of 30 remains, which gives the
  // width 400 - 25 - 30 = 345.
  setter.setRight = false;
  setter.setTop = setter.setBottom = setter.setLeft = true;
  setter.top = 5;
  setter.bottom = 15;
  setter.left = 25;
  setter.ApplyValuesToRect();
  EXPECT_TRUE(RectNear(WorldRect(target), {25, 15, 345, 280}));

  setter.setTop = setter.setBottom = setter.setLeft = false;
  setter.setXPos = setter.setHeight = true;
  setter.xPos = 7;
  // Height is written to sizeDelta as it is. On an axis with stretched anchors that is relative to
  // the parent, so -100 means 100 less than the frame and not a negative height.
  setter.height = -100;
  Vector2 before = target.anchoredPosition();
  setter.ApplyValuesToRect();
  EXPECT_FLOAT_EQ(target.anchoredPosition().x, 7);
  EXPECT_FLOAT_EQ(target.anchoredPosition().y, before.y);
  EXPECT_FLOAT_EQ(target.sizeDelta().y, -100);
}

// No target is assigned, so the setter must fall back to the rect on its own object. The unflagged
// height keeps its 100.
TEST_F(LayoutAdjustmentTest, SetRectTransformValuesTargetsItsOwnRectByDefault) {
  RectTransform& own = Box("Own", canvas.transform(), {0, 0}, {100, 100});
  auto& setter = own.gameObject().AddComponent<SetRectTransformValues>();
  setter.setWidth = true;
  setter.width = 250;
  setter.ApplyValuesToRect();
  EXPECT_TRUE(UITests::Vec2Near(own.sizeDelta(), {250, 100}));
}

// The setter is not handed a group; it has to find the one on its own object. Without the flag the
// stored padding must not reach the group, whose padding is still all zero.
TEST_F(LayoutAdjustmentTest, SetLayoutGroupValuesSetsThePaddingOnlyWhenAsked) {
  RectTransform& rect = Box("Column", canvas.transform(), {0, 0}, {200, 200});
  auto& group = rect.gameObject().AddComponent<VerticalLayoutGroup>();
  auto& setter = AddConfigured<SetLayoutGroupValues>(rect.gameObject(), [](SetLayoutGroupValues& s) {
    s.m_padding = {1, 2, 3, 4};
  });
  setter.ApplyValuesToLayoutGroup();
  EXPECT_EQ(group.padding(), RectOffset{});
  setter.m_applyPadding = true;
  setter.ApplyValuesToLayoutGroup();
  EXPECT_EQ(group.padding(), (RectOffset{1, 2, 3, 4}));
}

// The anchored position places the pivot, and the destination keeps its own centre pivot while the
// source's is at the top left. The two rectangles therefore do not coincide after the copy, even
// with equal anchors, position and size.
TEST_F(LayoutAdjustmentTest, CopyLayoutFromTakesPlacementButNotPivotOrRotation) {
  RectTransform& frame = Box("Frame", canvas.transform(), {0, 0}, {400, 300});
  RectTransform& source = MakeRect("Source", frame.transform(), {0.1f, 0.2f}, {0.6f, 0.9f}, {0, 1}, {12, -8}, {5, 6});
  // Sets a depth of 7 so that copying only x and y would be noticed.
  source.SetAnchoredPosition3D({5, 6, 7});
  source.transform().SetLocalScale({2, 3, 1});
  source.transform().SetLocalEulerAngles({0, 0, 30});
  RectTransform& destination = MakeRect("Destination", frame.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1});

  RectTransformExtensions::CopyLayoutFrom(destination, source);
  EXPECT_TRUE(UITests::Vec2Near(destination.anchorMin(), {0.1f, 0.2f}));
  EXPECT_TRUE(UITests::Vec2Near(destination.anchorMax(), {0.6f, 0.9f}));
  EXPECT_TRUE(MathTest::Near(destination.anchoredPosition3D(), {5, 6, 7}));
  EXPECT_TRUE(UITests::Vec2Near(destination.sizeDelta(), {12, -8}));
  EXPECT_TRUE(MathTest::Near(destination.transform().localScale(), {2, 3, 1}));
  EXPECT_TRUE(UITests::Vec2Near(destination.pivot(), {0.5f, 0.5f}));
  EXPECT_TRUE(MathTest::SameRotation(destination.transform().localRotation(), Quaternion::identity));
}

// The texture is shared with the matcher and read back through the test's own pointer, so it has
// to be resized in place, not replaced by a new one. After a resize it must be in the created
// state again.
TEST_F(LayoutAdjustmentTest, RenderTextureFollowsHalfTheScreenAndTheCameraItsAspect) {
  Screen::SetResolution(1080, 2340);
  auto texture = std::make_shared<RenderTexture>(16, 16);
  GameObject& cameraObject = GameObject::Create("Camera");
  Camera& camera = cameraObject.AddComponent<Camera>();
  auto& matcher = AddConfigured<RenderTextureMatchScreen>(cameraObject, [&](RenderTextureMatchScreen& m) {
    m.renderCamera = camera;
    m.renderTexture = texture;
  });
  Tick();
  EXPECT_EQ(texture->width(), 540);
  EXPECT_EQ(texture->height(), 1170);
  EXPECT_TRUE(texture->IsCreated());
  EXPECT_FLOAT_EQ(camera.aspect(), 1080.0f / 2340.0f);

  Screen::SetResolution(1921, 1081);  // odd sizes halve downwards
  Tick();
  EXPECT_EQ(texture->width(), 960);
  EXPECT_EQ(texture->height(), 540);
  EXPECT_TRUE(texture->IsCreated());
  // The remembered width is the full screen width, not the halved one.
  EXPECT_EQ(matcher.screenWidth, 1921);
}

// A panel of three rows laid out by a vertical group: a banner, a column-major grid, and a
// box that scales its picture to fit and holds a self-fitting caption. Every rectangle is
// worked out by hand below.
TEST_F(LayoutAdjustmentTest, NestedGroupsWithTheAdjustmentsLandWhereWorkedOutByHand) {
  RectTransform& panel = Box("Panel", canvas.transform(), {0, 0}, {600, 500});
  auto& column = panel.gameObject().AddComponent<VerticalLayoutGroup>();
  column.SetPadding({20, 20, 30, 30});
  column.SetSpacing(10);
  // The rows and gaps take 30 + 100 + 10 + 90 + 10 + 200 = 440 of 500, and the bottom padding 30
  // more. Forced expansion would share out the 30 left over and shift the expected rectangles.
  column.SetChildForceExpandHeight(false);

  RectTransform& banner = Box("Banner", panel.transform(), {0, 0}, {10, 10});
  banner.gameObject().AddComponent<LayoutElement>().SetPreferredHeight(100);

  RectTransform& gridRect = Box("Grid", panel.transform(), {0, 0}, {10, 10});
  // The grid row has no LayoutElement, so its height in the column has to come from the grid
  // itself: three cells in two columns need two rows.
  auto& grid = gridRect.gameObject().AddComponent<ColumnMajorGridLayoutGroup>();
  grid.SetCellSize({100, 40});
  grid.SetSpacing({10, 10});
  grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  grid.SetConstraintCount(2);
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 3; ++i) cells.push_back(&Box("Cell", gridRect.transform(), {0, 0}, {5, 5}));

  RectTransform& box = Box("Box", panel.transform(), {0, 0}, {10, 10});
  box.gameObject().AddComponent<LayoutElement>().SetPreferredHeight(200);
  RectTransform& art = MakeRect("Art", box.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
  // The box is still 10 x 10 here. The scale expected below can only come from a rescale after the
  // column has given the box its real size.
  AddConfigured<ScaleToFit>(box.gameObject(), [&](ScaleToFit& s) {
    s._childTransform = art;
    s._verticalPadding = 20;
  });
  // Anchor and pivot are both at the top left, so the caption grows right and down from a fixed
  // corner at (30, 250). That is why its bottom edge depends on the number of lines: 250 - 48 =
  // 202.
  RectTransform& caption = MakeRect("Caption", box.transform(), {0, 1}, {0, 1}, {0, 1}, {10, 10}, {10, -10});
  Text& captionText = caption.gameObject().AddComponent<Text>();
  captionText.SetFontSize(20);
  captionText.SetText("A long badge caption here");  // 25 characters of 10: 250 wide unwrapped
  AddConfigured<SmartContentSizeFitter>(caption.gameObject(), [&](SmartContentSizeFitter& f) {
    // The height has to be fitted after the width is limited, because the wrapping depends on the
    // final width. At 160 wide 16 characters fit on a line: "A long badge" and "caption here".
    f.SetHorizontalFit(FitMode::PreferredSize);
    f.SetVerticalFit(FitMode::PreferredSize);
    f._minWidth = 120;
    f._parentRectWithPadding = box;
    f._bottomLeftPadding = {200, 0};
    f._topRightPadding = {200, 0};
  });
  Tick(2);

  // Inner width 560; rows from the top (500): 30 padding, banner 100, 10, grid 90 (two rows
  // of 40 and 10), 10, box 200.
  EXPECT_TRUE(RectNear(WorldRect(banner), {20, 370, 560, 100}));
  EXPECT_TRUE(RectNear(WorldRect(gridRect), {20, 270, 560, 90}));
  EXPECT_TRUE(RectNear(WorldRect(box), {20, 60, 560, 200}));
  // Column-major: cells 0 and 1 down the first column, cell 2 at the top of the second.
  EXPECT_TRUE(RectNear(WorldRect(*cells[0]), {20, 320, 100, 40}));
  EXPECT_TRUE(RectNear(WorldRect(*cells[1]), {20, 270, 100, 40}));
  EXPECT_TRUE(RectNear(WorldRect(*cells[2]), {130, 320, 100, 40}));
  // (200 - 20) / 100 in a 560 x 200 box, centred on (300, 160).
  EXPECT_TRUE(RectNear(WorldRect(art), {210, 70, 180, 180}));
  // Limited to 560 - 200 - 200 = 160 wide, which wraps the caption onto two lines of 24.
  EXPECT_TRUE(RectNear(WorldRect(caption), {30, 202, 160, 48}));

  // A padding applied through the stored values moves every row.
  auto& padding = AddConfigured<SetLayoutGroupValues>(panel.gameObject(), [](SetLayoutGroupValues& s) {
    s.m_applyPadding = true;
    s.m_padding = {50, 50, 0, 0};
  });
  padding.ApplyValuesToLayoutGroup();
  Tick();
  // The side paddings leave 600 - 100 = 500 of width. With no top padding the banner touches the
  // panel's top, and the box ends 100 + 10 + 90 + 10 + 200 = 410 below it, at y 90.
  EXPECT_TRUE(RectNear(WorldRect(banner), {50, 400, 500, 100}));
  EXPECT_TRUE(RectNear(WorldRect(box), {50, 90, 500, 200}));
  // The limit (500 - 400) acts after the minimum of 120: four lines at 100 wide.
  EXPECT_TRUE(RectNear(WorldRect(caption), {60, 184, 100, 96}));
}

}  // namespace
