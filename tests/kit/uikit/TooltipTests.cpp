// Tooltips: showing closes the others, the shared close-all, pages with their indicators and
// buttons, turning over at the bottom of the screen, the slide and fade on unscaled time, and
// the arrow images by direction.

#include <gtest/gtest.h>

#include "UIKitTestSupport.hpp"
#include "kit/uikit/tooltips/TooltipUIHandler.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/layout/HorizontalLayoutGroup.hpp"
#include "platform/engine/localization/Localization.hpp"

namespace {

using namespace UIKitTests;
using Tessarine::UIKit::AnchorPosition;
using Tessarine::UIKit::TooltipDirectionImageMap;
using Tessarine::UIKit::TooltipUIHandler;

// Both anchors sit at the parent's lower left corner, so position and size are plain units from
// there and world rectangles can be worked out by adding.
RectTransform& Child(const std::string& name, Transform& parent, Vector2 position, Vector2 size) {
  RectTransform& rect = RectTransform::Of(GameObject::Create(name, parent));
  rect.SetPivot({0, 0});
  rect.SetAnchorsSizeAndPosition({0, 0}, {0, 0}, size, position);
  return rect;
}

// A page indicator: a 20 x 20 button whose first child marks the current page.
const Template kIndicator("Indicator", [](GameObject& root) {
  RectTransform::Of(root).SetSizeDelta({20, 20});
  root.AddComponent<Image>();
  root.AddComponent<Button>();
  // The mark has to be the first child, as Marked looks at child 0 of an indicator.
  Child("Mark", root.transform(), {5, 5}, {10, 10}).gameObject().AddComponent<Image>();
});

// Plain pointers into the scene, which own nothing: they must not be used once the tooltip's
// object is destroyed.
struct Tooltip {
  TooltipUIHandler* tip = nullptr;
  RectTransform* rect = nullptr;
  Text* title = nullptr;
  Text* description = nullptr;
  GameObject* row = nullptr;
  RectTransform* dots = nullptr;
  Button* left = nullptr;
  Button* right = nullptr;
  Image* arrowUp = nullptr;    // for a target above: TopCenter
  Image* arrowDown = nullptr;  // for a target below: BottomCenter

  // Make adds no CanvasGroup; it comes with the handler. The reference is therefore looked up on
  // each call instead of being stored.
  CanvasGroup& group() const { return *tip->GetComponent<CanvasGroup>(); }
  bool Marked(int indicator) const {
    return dots->transform().GetChild(indicator).GetChild(0).gameObject().activeSelf();
  }
};

class TooltipTest : public KitSceneTest {
 protected:
  TooltipTest() {
    // Terms exist for the three pages only. The title and the plain description show their own
    // text.
    Localization::Of(*engine).AddSource(LocalizationTable::FromJson(
        {{"languages", {{{"name", "English"}, {"code", "en"}}}},
         {"terms",
          {{{"term", "Tip/Page1"}, {"texts", {{"en", "Steer"}}}},
           {{"term", "Tip/Page2"}, {"texts", {{"en", "Boost"}}}},
           {{"term", "Tip/Page3"}, {"texts", {{"en", "Win"}}}}}}},
        "Tips"));
  }

  // A 200 x 100 tooltip whose pivot sits at `at` on the screen; `setup` runs before it wakes.
  Tooltip Make(const std::string& name, Vector2 at, Vector2 pivot = {0.5f, 0.5f},
               const std::function<void(TooltipUIHandler&)>& setup = {}) {
    Tooltip t;
    GameObject& object = GameObject::Create(name, canvas.transform());
    // Inactive until every part is assigned and setup has run, so the handler wakes with its final
    // settings.
    object.SetActive(false);
    t.rect = &RectTransform::Of(object);
    t.rect->SetPivot(pivot);
    t.rect->SetAnchorsSizeAndPosition({0, 0}, {0, 0}, {200, 100}, at);
    t.tip = &object.AddComponent<TooltipUIHandler>();
    t.title = &Child("Title", object.transform(), {0, 70}, {200, 30}).gameObject().AddComponent<Text>();
    t.description = &Child("Description", object.transform(), {0, 30}, {200, 40}).gameObject().AddComponent<Text>();
    RectTransform& row = Child("Row", object.transform(), {0, 0}, {200, 30});
    t.row = &row.gameObject();
    t.dots = &Child("Dots", row.transform(), {40, 5}, {120, 20});
    t.dots->gameObject().AddComponent<HorizontalLayoutGroup>().SetChildControlWidth(false);
    t.left = &Child("Left", row.transform(), {0, 0}, {30, 30}).gameObject().AddComponent<Button>();
    t.right = &Child("Right", row.transform(), {170, 0}, {30, 30}).gameObject().AddComponent<Button>();
    t.arrowUp = &Child("ArrowUp", object.transform(), {90, 100}, {20, 10}).gameObject().AddComponent<Image>();
    t.arrowDown = &Child("ArrowDown", object.transform(), {90, -10}, {20, 10}).gameObject().AddComponent<Image>();

    TooltipUIHandler& tip = *t.tip;
    tip._titleText = t.title;
    tip._descriptionText = t.description;
    tip._paginationRow = t.row;
    tip._paginatorPrefab = kIndicator;
    tip._paginationButtonContainer = t.dots;
    tip._leftPageButton = t.left;
    tip._rightPageButton = t.right;
    // Images exist for two directions only, enough for a tooltip that turns over; the test of
    // missing images relies on the gaps.
    tip._directionalImages.directionImagePairs = {{AnchorPosition::TopCenter, t.arrowUp},
                                                  {AnchorPosition::BottomCenter, t.arrowDown}};
    tip._direction = AnchorPosition::TopCenter;
    // Runs after the defaults above, so a test can override any of them, the direction included.
    if (setup) setup(tip);
    object.SetActive(true);
    Tick();
    return t;
  }

  // The pages are given as localization terms, so the tests expect the translated words and not
  // these keys.
  static void ThreePages(TooltipUIHandler& tip) { tip._multiPageDescriptions = {"Tip/Page1", "Tip/Page2", "Tip/Page3"}; }

  // Declared before the listener that writes to it, so the vector exists by the time an event can
  // arrive.
  std::vector<std::pair<bool, TooltipUIHandler*>> displayChanges;
  EventHandle displayListener = TooltipUIHandler::OnTooltipDisplayStateChange().Add(
      [this](bool shown, TooltipUIHandler* tip) { displayChanges.emplace_back(shown, tip); });
  // The event is static and outlives the fixture. Left in place, the listener would write into a
  // destroyed object when a later test shows a tooltip.
  ~TooltipTest() override { TooltipUIHandler::OnTooltipDisplayStateChange().Remove(displayListener); }
};

TEST_F(TooltipTest, StartsHiddenAndInertThenSlidesAndFadesInOnUnscaledTime) {
  Tooltip t = Make("Tip", {500, 400});
  EXPECT_EQ(t.group().alpha(), 0.0f);
  // Transparent alone is not enough: a hidden tooltip that took raycasts would block taps on
  // whatever lies under it.
  EXPECT_FALSE(t.group().blocksRaycasts());

  Time::SetTimeScale(0.0f);
  t.tip->Show();
  // TopCenter: the target is above, so it rises into place from 50 below.
  EXPECT_TRUE(Vec2Near(t.rect->anchoredPosition(), {500, 350}));
  EXPECT_TRUE(t.tip->IsShowing());
  EXPECT_FALSE(t.group().interactable()) << "inert while it comes in";
  // With the time scale at 0, movement here proves that the animation runs on unscaled time.
  TickSeconds(0.35f);
  EXPECT_TRUE(Vec2Near(t.rect->anchoredPosition(), {500, 400}));
  EXPECT_TRUE(RectNear(WorldRect(*t.rect), Rect(400, 350, 200, 100)));
  EXPECT_FLOAT_EQ(t.group().alpha(), 1.0f);
  EXPECT_TRUE(t.group().blocksRaycasts());
  EXPECT_TRUE(t.group().interactable());

  t.tip->Hide();
  // IsShowing and IsHiding are both true during the hide, so code that asks whether a tooltip is
  // really staying has to look at both.
  EXPECT_TRUE(t.tip->IsShowing()) << "showing until the hide animation ends";
  t.tip->Show();  // ignored while hiding
  TickSeconds(0.35f);
  EXPECT_FALSE(t.tip->IsShowing());
  EXPECT_EQ(t.group().alpha(), 0.0f);
  EXPECT_TRUE(Vec2Near(t.rect->anchoredPosition(), {500, 350}));
  // Two entries and not three: the Show made during the hide was dropped without a report.
  EXPECT_EQ(displayChanges, (std::vector<std::pair<bool, TooltipUIHandler*>>{{true, t.tip}, {false, t.tip}}));
}

TEST_F(TooltipTest, SlideOffsetsByDirection) {
  struct Case {
    AnchorPosition direction;
    float startY;
  };
  // The vertical part of the name decides, whichever side comes first: Top starts 50 lower, Bottom
  // 50 higher, and the side centres do not move. For LeftTop that is 400 - 50 = 350.
  const Case cases[] = {{AnchorPosition::TopCenter, 350},     {AnchorPosition::LeftTop, 350},
                        {AnchorPosition::BottomLeft, 450},    {AnchorPosition::RightBottom, 450},
                        {AnchorPosition::RightCenter, 400},   {AnchorPosition::LeftCenter, 400}};
  for (const Case& c : cases) {
    Tooltip t = Make(EnumName(c.direction), {500, 400}, {0.5f, 0.5f},
                     [&](TooltipUIHandler& tip) { tip._direction = c.direction; });
    // Show sets the starting position itself, so it can be read before any frame has moved the
    // tooltip.
    t.tip->Show();
    EXPECT_TRUE(Vec2Near(t.rect->anchoredPosition(), {500, c.startY})) << EnumName(c.direction);
    t.tip->HideImmediate();
  }
}

TEST_F(TooltipTest, ShowingOneClosesTheOthersButLeavesOneThatIsHidingAlone) {
  Tooltip a = Make("A", {200, 400});
  Tooltip b = Make("B", {500, 400});
  // This one opts out of closing for others, and it stays open through the whole test as the
  // control.
  Tooltip stay = Make("Stay", {800, 400}, {0.5f, 0.5f}, [](TooltipUIHandler& tip) { tip._autoCloseOnOtherTooltipsShown = false; });
  stay.tip->Show();
  a.tip->Show();
  TickSeconds(0.35f);
  b.tip->Show();
  // The hide starts inside b's Show, so no Tick is needed to see it.
  EXPECT_TRUE(a.tip->IsHiding());
  EXPECT_TRUE(stay.tip->IsShowing() && !stay.tip->IsHiding()) << "it does not close for others";
  TickSeconds(0.35f);
  EXPECT_FALSE(a.tip->IsShowing());
  EXPECT_EQ(a.group().alpha(), 0.0f);

  // One already on its way out gets no second hide.
  b.tip->Hide();
  // Cleared once b's own hide has been reported, so a second hide of b, caused by showing a, would
  // stand out in the list.
  displayChanges.clear();
  a.tip->Show();
  EXPECT_EQ(displayChanges, (std::vector<std::pair<bool, TooltipUIHandler*>>{{true, a.tip}}));
  TickSeconds(0.35f);
  EXPECT_FALSE(b.tip->IsShowing());
}

TEST_F(TooltipTest, CloseAllHidesEveryShowingTooltipAndNoOther) {
  // Both opt out of closing for others; otherwise showing b would already have hidden a and the
  // close-all would find only one.
  Tooltip a = Make("A", {200, 400}, {0.5f, 0.5f}, [](TooltipUIHandler& tip) { tip._autoCloseOnOtherTooltipsShown = false; });
  Tooltip b = Make("B", {500, 400}, {0.5f, 0.5f}, [](TooltipUIHandler& tip) { tip._autoCloseOnOtherTooltipsShown = false; });
  Tooltip hidden = Make("Hidden", {800, 400});
  a.tip->Show();
  b.tip->Show();
  displayChanges.clear();
  TooltipUIHandler::CloseAllTooltips().Invoke();
  // The changes are reported as the hides start, not when they end, and the tooltip that was never
  // shown adds no entry.
  EXPECT_EQ(displayChanges, (std::vector<std::pair<bool, TooltipUIHandler*>>{{false, a.tip}, {false, b.tip}}));
  TickSeconds(0.35f);
  EXPECT_FALSE(a.tip->IsShowing());
  EXPECT_FALSE(b.tip->IsShowing());
  EXPECT_FALSE(hidden.tip->IsShowing());

  // A destroyed tooltip no longer listens.
  a.tip->Show();
  Object::Destroy(&a.tip->gameObject());
  // The destroy takes effect at the end of the frame. The list is cleared only afterwards, so it
  // no longer holds the report of a's last show.
  Tick();
  displayChanges.clear();
  TooltipUIHandler::CloseAllTooltips().Invoke();
  EXPECT_TRUE(displayChanges.empty());
}

TEST_F(TooltipTest, PagesWithIndicatorsAndButtons) {
  Tooltip t = Make("Paged", {500, 400}, {0.5f, 0.5f}, ThreePages);
  t.tip->Show();
  TickSeconds(0.35f);
  // One indicator is made for each page.
  ASSERT_EQ(t.dots->transform().childCount(), 3);
  EXPECT_EQ(t.tip->currentPageIndex(), 0);
  EXPECT_EQ(t.description->text(), "Steer");
  EXPECT_TRUE(t.row->activeSelf());
  // The first page has no page before it, so its left button is hidden; on the last page the same
  // goes for the right one.
  EXPECT_FALSE(t.left->gameObject().activeSelf());
  EXPECT_TRUE(t.right->gameObject().activeSelf());
  EXPECT_TRUE(t.Marked(0));
  EXPECT_FALSE(t.Marked(1));

  t.tip->ShowNextPage(true);
  t.tip->ShowNextPage(true);
  EXPECT_EQ(t.tip->currentPageIndex(), 2);
  EXPECT_EQ(t.description->text(), "Win");
  EXPECT_FALSE(t.right->gameObject().activeSelf());
  EXPECT_TRUE(t.left->gameObject().activeSelf());
  EXPECT_TRUE(t.Marked(2));
  // Already on the last page, so this changes nothing: the pages do not wrap round to the first.
  t.tip->ShowNextPage(true);
  EXPECT_EQ(t.tip->currentPageIndex(), 2);
  t.tip->ShowNextPage(false);
  EXPECT_EQ(t.description->text(), "Boost");

  // The indicators sit side by side; tapping the first goes to its page.
  RectTransform& first = *RectTransform::Find(t.dots->transform().GetChild(0).gameObject());
  // The tooltip's lower left corner is at (400, 350), and the dots start at (40, 5) inside the
  // row, which gives (440, 355).
  EXPECT_TRUE(RectNear(WorldRect(first), Rect(440, 355, 20, 20)));
  Tap(first);
  EXPECT_EQ(t.tip->currentPageIndex(), 0);
  EXPECT_TRUE(t.Marked(0));
  Tap(*RectTransform::Find(t.dots->transform().GetChild(1).gameObject()));
  EXPECT_EQ(t.description->text(), "Boost");

  // Numbers outside the list are clamped to its ends: 7 becomes 2 and -3 becomes 0.
  t.tip->ShowPage(7);
  EXPECT_EQ(t.tip->currentPageIndex(), 2);
  t.tip->ShowPage(-3);
  EXPECT_EQ(t.tip->currentPageIndex(), 0);

  // Fewer pages: surplus indicators go.
  t.tip->_multiPageDescriptions.pop_back();
  // The page list was changed directly, so it is ShowPage that brings the indicators into line.
  // The count is right at once, without waiting for a frame.
  t.tip->ShowPage(1);
  EXPECT_EQ(t.dots->transform().childCount(), 2);
  EXPECT_TRUE(t.Marked(1));
}

TEST_F(TooltipTest, WithoutPagesTheRowIsHiddenAndTheDescriptionShows) {
  Tooltip t = Make("Plain", {500, 400});
  EXPECT_FALSE(t.row->activeSelf());
  EXPECT_EQ(t.title->text(), "Tooltip Title");
  EXPECT_EQ(t.description->text(), "Tooltip description text goes here.");

  Tooltip untitled = Make("Untitled", {500, 400}, {0.5f, 0.5f}, [](TooltipUIHandler& tip) {
    tip._showTitle = false;
    tip._description = "No such term";
  });
  EXPECT_FALSE(untitled.title->gameObject().activeSelf());
  EXPECT_EQ(untitled.description->text(), "") << "an empty translation leaves the text as it was";
}

TEST_F(TooltipTest, TurnsOverAtTheBottomOfTheScreenAndStaysTurned) {
  // Hanging from its pivot at y 60, its bottom would be at -40.
  auto flipping = [](TooltipUIHandler& tip) {
    tip._autoFlipVerticalAlignment = true;
    tip._altFlippedDirection = AnchorPosition::BottomCenter;
  };
  Tooltip t = Make("Low", {500, 60}, {0.5f, 1.0f}, flipping);
  // With its top edge on the pivot at 60, the 100 high tooltip reaches down to -40. A null canvas
  // is accepted here.
  EXPECT_TRUE(TooltipUIHandler::IsBottomBelowScreen(t.rect, nullptr, 0.0f));
  // Validating updates the arrows for the current direction but does not turn the tooltip over,
  // although it already reaches below the screen.
  t.tip->OnValidate();
  EXPECT_TRUE(t.arrowUp->gameObject().activeSelf());
  EXPECT_FALSE(t.arrowDown->gameObject().activeSelf());

  t.tip->Show();
  TickSeconds(0.35f);
  // Turning over mirrors the pivot from y 1 to 0 and leaves the position at 60, so the tooltip
  // spans 60 to 160 instead of -40 to 60. The direction becomes the alternative one, and the arrow
  // follows it.
  EXPECT_TRUE(Vec2Near(t.rect->pivot(), {0.5f, 0.0f}));
  EXPECT_EQ(t.tip->_direction, AnchorPosition::BottomCenter);
  EXPECT_TRUE(RectNear(WorldRect(*t.rect), Rect(400, 60, 200, 100))) << "now standing on its pivot";
  EXPECT_TRUE(t.arrowDown->gameObject().activeSelf());
  EXPECT_FALSE(t.arrowUp->gameObject().activeSelf());

  t.tip->Hide();
  TickSeconds(0.35f);
  // The second show finds the tooltip inside the screen and must not turn it back. It starts at 60
  // + 50 = 110.
  t.tip->Show();
  EXPECT_TRUE(Vec2Near(t.rect->anchoredPosition(), {500, 110})) << "BottomCenter comes down from above";
  TickSeconds(0.35f);
  EXPECT_TRUE(Vec2Near(t.rect->pivot(), {0.5f, 0.0f}));
  EXPECT_TRUE(RectNear(WorldRect(*t.rect), Rect(400, 60, 200, 100)));

  // Without the setting it stays where it was put.
  Tooltip plain = Make("LowPlain", {500, 60}, {0.5f, 1.0f});
  plain.tip->Show();
  TickSeconds(0.35f);
  EXPECT_TRUE(RectNear(WorldRect(*plain.rect), Rect(400, -40, 200, 100)));
}

TEST_F(TooltipTest, BottomBelowScreenHonoursTheMargin) {
  // The pivot is on the bottom edge, so the bottom is at y 20. The check behaves like bottom +
  // margin < 0: 20 - 20 = 0 is still inside, 20 - 21 = -1 is below.
  Tooltip t = Make("Tip", {500, 20}, {0.5f, 0.0f});
  EXPECT_FALSE(TooltipUIHandler::IsBottomBelowScreen(t.rect, &canvas, 0.0f));
  EXPECT_FALSE(TooltipUIHandler::IsBottomBelowScreen(t.rect, &canvas, -20.0f));
  EXPECT_TRUE(TooltipUIHandler::IsBottomBelowScreen(t.rect, &canvas, -21.0f));
  // A missing rectangle counts as not below, even with a margin that would otherwise give true.
  EXPECT_FALSE(TooltipUIHandler::IsBottomBelowScreen(nullptr, &canvas, -100.0f));
}

TEST_F(TooltipTest, PivotChangesKeepTheRectangleInPlace) {
  // The rectangle is (200, 250, 200, 100) with its pivot in the middle. To stay there, the pivot
  // point has to move to (200, 350) for the upper left corner and then to (400, 250) for the lower
  // right.
  Tooltip t = Make("Tip", {300, 300});
  const Rect before = WorldRect(*t.rect);
  TooltipUIHandler::SetPivotPreservePosition(*t.rect, {0.0f, 1.0f});
  EXPECT_TRUE(Vec2Near(t.rect->pivot(), {0.0f, 1.0f}));
  EXPECT_TRUE(RectNear(WorldRect(*t.rect), before));
  TooltipUIHandler::SetPivotPreserveAnchoredPosition(*t.rect, {1.0f, 0.0f});
  EXPECT_TRUE(Vec2Near(t.rect->pivot(), {1.0f, 0.0f}));
  EXPECT_TRUE(RectNear(WorldRect(*t.rect), before));
}

TEST_F(TooltipTest, HideImmediateDuringAHideLeavesItReadyToAutoCloseAgain) {
  Tooltip a = Make("A", {200, 400});
  Tooltip b = Make("B", {500, 400});
  a.tip->Show();
  TickSeconds(0.35f);
  a.tip->Hide();
  // Three frames put the hide half way, so HideImmediate has a running animation to stop.
  Tick(3);
  a.tip->HideImmediate();
  EXPECT_FALSE(a.tip->IsShowing());
  EXPECT_FALSE(a.tip->IsHiding());
  EXPECT_EQ(a.group().alpha(), 0.0f);
  EXPECT_FALSE(a.group().blocksRaycasts());
  // Waits longer than the rest of the hide would have taken, in case the stopped animation still
  // writes to the alpha.
  TickSeconds(0.35f);
  EXPECT_EQ(a.group().alpha(), 0.0f) << "the stopped hide does not come back";

  a.tip->Show();
  TickSeconds(0.35f);
  // Auto-close passes over a tooltip that counts as hiding. Had HideImmediate left that state set,
  // a would stay open here.
  b.tip->Show();
  EXPECT_TRUE(a.tip->IsHiding());
}

TEST_F(TooltipTest, MissingPartsAreReportedOnShowAndHide) {
  GameObject& object = GameObject::Create("Broken", canvas.transform());
  TooltipUIHandler& tip = object.AddComponent<TooltipUIHandler>();
  // Removed at once, because a plain Destroy would wait for the end of the frame and Show is
  // called straight away. In the messages Y and N say whether each part was null.
  Object::DestroyImmediate(object.GetComponent<CanvasGroup>());
  tip.Show();
  EXPECT_TRUE(console.Contains(LogType::Error,
                               "[TooltipUIHandler - Show] rectTransform (N) or canvasGroup (Y) was null on show"));
  tip.Hide();
  EXPECT_TRUE(console.Contains(LogType::Error,
                               "[TooltipUIHandler - Hide] rectTransform (N) or canvasGroup (Y) was null on hide"));
}

TEST_F(TooltipTest, ArrowImagesByDirectionAndTheWarningsForMissingOnes) {
  Image& first = Child("First", canvas.transform(), {0, 0}, {10, 10}).gameObject().AddComponent<Image>();
  Image& second = Child("Second", canvas.transform(), {0, 0}, {10, 10}).gameObject().AddComponent<Image>();
  TooltipDirectionImageMap map;
  // TopLeft appears twice and LeftCenter has no image, so four pairs give a map of two: TopLeft
  // with the second image and BottomRight with the first.
  map.directionImagePairs = {{AnchorPosition::TopLeft, &first},
                             {AnchorPosition::LeftCenter, {}},
                             {AnchorPosition::TopLeft, &second},
                             {AnchorPosition::BottomRight, &first}};
  EXPECT_EQ(map.GetImage(AnchorPosition::TopLeft), &second) << "a later pair replaces an earlier one";
  EXPECT_FALSE(map.HasImage(AnchorPosition::LeftCenter)) << "a pair without an image is skipped";
  EXPECT_EQ(map.ImageMap().size(), 2u);
  std::vector<AnchorPosition> missing = map.GetMissingDirections();
  // 12 directions less the 2 with an image leave 10. TopLeft would come first in that order but
  // has an image, so TopCenter leads.
  ASSERT_EQ(missing.size(), 10u);
  EXPECT_EQ(missing.front(), AnchorPosition::TopCenter);
  EXPECT_EQ(missing.back(), AnchorPosition::LeftBottom);

  // The map was already built by the calls above, so a pair added to the list stays unseen until
  // RebuildMap.
  map.directionImagePairs.push_back({AnchorPosition::LeftCenter, &first});
  EXPECT_FALSE(map.HasImage(AnchorPosition::LeftCenter)) << "the map is built once";
  map.RebuildMap();
  EXPECT_TRUE(map.HasImage(AnchorPosition::LeftCenter));

  // The editor's check of a tooltip pointing at a direction without an image.
  Tooltip t = Make("Arrowless", {500, 400}, {0.5f, 0.5f},
                   [](TooltipUIHandler& tip) { tip._direction = AnchorPosition::LeftCenter; });
  // Make supplies images for TopCenter and BottomCenter only, so the other ten are listed, in the
  // order the directions are declared, and the selected one gets a warning of its own.
  t.tip->OnValidate();
  EXPECT_TRUE(console.Contains(LogType::Warning,
                               "Tooltip 'Arrowless' is missing images for directions: TopLeft, TopRight, BottomLeft, "
                               "BottomRight, RightTop, RightCenter, RightBottom, LeftTop, LeftCenter, LeftBottom"));
  EXPECT_TRUE(console.Contains(LogType::Warning,
                               "Tooltip 'Arrowless' has no image assigned for the selected direction: LeftCenter"));
  // Neither arrow belongs to LeftCenter, so both are switched off instead of one being left
  // pointing the wrong way.
  EXPECT_FALSE(t.arrowUp->gameObject().activeSelf());
  EXPECT_FALSE(t.arrowDown->gameObject().activeSelf());
}

}  // namespace
