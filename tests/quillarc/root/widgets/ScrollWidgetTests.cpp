/*
 * Drives the scroll widgets in a test engine by calling their drag and focus methods directly and
 * stepping frames with Tick. The fixture builds a carousel of numbered items, hands out pointer
 * events and records the indices reported through OnFocusReachedChild. A typical carousel test
 * focuses or drags, runs enough frames for the movement to settle, then reads the index, position
 * or velocity. The later tests build scroll views, listeners and buttons by hand, because there
 * the result depends on which object is the parent of which.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "quillarc/root/widgets/ScrollFocusController.hpp"
#include "quillarc/root/widgets/ScrollRectFaster.hpp"
#include "quillarc/root/widgets/ScrollRectListener.hpp"
#include "quillarc/root/RootTestSupport.hpp"

using namespace Quillarc;

namespace {

class ScrollWidgets : public RootTests::RootTest {
 protected:
  // The engine belongs to the base class, so by default it would outlive this fixture's own
  // members. Resetting it here, before they are destroyed, takes the carousels down while the
  // events and the focusReached list captured by their callback still exist.
  ~ScrollWidgets() override { engine.reset(); }

  // A carousel 400 x 200 with `count` items of 100 x 100.
  ScrollFocusController& Carousel(int count) {
    // The items are created under the object before the controller is added, so its first frame
    // already finds all of them. With a count of 0 the loop adds nothing and the carousel starts
    // empty.
    Platform::GameObject& object = Platform::GameObject::Create("Carousel");
    Platform::UI::RectTransform::Of(object).SetSizeDelta({400, 200});
    for (int i = 0; i < count; ++i) {
      Platform::GameObject& item = Platform::GameObject::Create("Item" + std::to_string(i), object.transform());
      Platform::UI::RectTransform::Of(item).SetSizeDelta({100, 100});
    }
    auto& carousel = object.AddComponent<ScrollFocusController>();
    carousel._scaleCurve = Platform::AnimationCurve::Linear(0, 0, 1, 1);
    // Cleared here because a test may build several carousels that all report into the same list;
    // entries from an earlier one must not mix with those of the new one.
    focusReached.clear();
    carousel.OnFocusReachedChild.Add([this](int index) { focusReached.push_back(index); });
    Tick();  // its first frame lays it out
    return carousel;
  }
  // Events go into a deque because emplace_back there leaves references to earlier events valid,
  // so one drag may hold on to its event while the next is made. Position and delta get the same
  // values: x is the distance from a drag begun at 0, not the step since the last event.
  Platform::UI::PointerEventData& Drag(float x, float y = 0.0f) {
    Platform::UI::PointerEventData& data = events.emplace_back(nullptr);
    data.position = {x, y};
    data.delta = {x, y};
    return data;
  }
  std::deque<Platform::UI::PointerEventData> events;

  std::vector<int> focusReached;
};

}  // namespace

TEST_F(ScrollWidgets, TheFocusedItemSitsInTheMiddleBiggestAndDrawnLast) {
  ScrollFocusController& carousel = Carousel(3);
  carousel.FocusOnChildIndex(1);
  // Focusing starts a movement instead of jumping, so frames must pass before the index and the
  // positions are checked.
  Tick(120);
  ASSERT_EQ(carousel.CurrentIndex(), 1);
  carousel.UpdateItemPositions(true);
  const auto& items = carousel.ScrollItems();
  EXPECT_FLOAT_EQ(items[0]->anchoredPosition().x, -carousel.Spacing());
  EXPECT_FLOAT_EQ(items[1]->anchoredPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(items[2]->anchoredPosition().x, carousel.Spacing());
  EXPECT_FLOAT_EQ(carousel.Spacing(), 100.0f) << "a quarter of the width";
  // Sibling indices of three children run from 0 to 2, so 2 is the last one and is drawn over its
  // neighbours.
  EXPECT_EQ(items[1]->transform().GetSiblingIndex(), 2) << "the focused item is the last sibling";
  EXPECT_GT(items[1]->transform().localScale().x, items[0]->transform().localScale().x);
  EXPECT_EQ(focusReached, (std::vector<int>{1}));
}

// The layout reorders the children to draw the focused one last; the items keep their order.
TEST_F(ScrollWidgets, TheItemsKeepTheirOrderFromTheFirstFrame) {
  ScrollFocusController& carousel = Carousel(4);
  for (int frame = 0; frame < 3; ++frame) {
    const auto& items = carousel.ScrollItems();
    ASSERT_EQ(items.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(items[i]->gameObject().GetName(), "Item" + std::to_string(i)) << frame;
    EXPECT_FLOAT_EQ(items[0]->anchoredPosition().x, 0.0f) << "the first item is in focus";
    EXPECT_EQ(items[0]->transform().GetSiblingIndex(), 3) << "and drawn last";
    Tick();
  }
  // A child added later comes after the others.
  Platform::GameObject& added = Platform::GameObject::Create("Item4", carousel.transform());
  // The newcomer's sibling index says little about its place, since the layout has already moved
  // Item0 to the end of the children. The checks below show that it is still appended as item 4
  // and that Item0 stays first.
  Platform::UI::RectTransform::Of(added).SetSizeDelta({100, 100});
  Tick();
  ASSERT_EQ(carousel.ItemCount(), 5);
  EXPECT_EQ(carousel.ScrollItems()[4]->gameObject().GetName(), "Item4");
  EXPECT_EQ(carousel.ScrollItems()[0]->gameObject().GetName(), "Item0");
}

TEST_F(ScrollWidgets, TheCurrentIndexRoundsHalvesToTheEvenItem) {
  ScrollFocusController& carousel = Carousel(6);
  // The position moves by the drag's x times the sensitivity of 0.005 per pixel.
  carousel.OnBeginDrag(Drag(0));
  // Each distance counts from the start of the drag, not from the previous event: -500 gives 500 *
  // 0.005 = 2.5, and -700 then gives 3.5, not 2.5 + 3.5. Rounding halves up would turn 2.5 into 3;
  // rounding to even gives 2 and then 4.
  carousel.OnDrag(Drag(-500));  // position 2.5
  EXPECT_EQ(carousel.CurrentIndex(), 2);
  carousel.OnDrag(Drag(-700));  // position 3.5
  EXPECT_EQ(carousel.CurrentIndex(), 4);
}

TEST_F(ScrollWidgets, AShortDragFromTheFocusedItemMovesOnAnEvenShorterOneSnapsBack) {
  struct Case {
    int from;
    float dragTo;  // pixels; 200 pixels are one item
    int snapped;
  };
  // With 200 pixels to an item, 30 pixels are 0.15 of one and 10 pixels are 0.05. Plain rounding
  // would send both back to the start, so the cases show that 0.15 is already enough to move on
  // while 0.05 is not. Dragging left, with a negative x, leads to the higher index: from 2, -30
  // ends at 3 and 30 at 1.
  for (const Case& c : {Case{0, -30, 1}, Case{0, -10, 0}, Case{2, 30, 1}, Case{2, -30, 3}, Case{2, 10, 2}}) {
    ScrollFocusController& carousel = Carousel(4);
    carousel.FocusOnChildIndex(c.from);
    // The carousel must rest on the starting item first, or leftover movement would add to the
    // short drag under test.
    Tick(240);
    ASSERT_EQ(carousel.CurrentIndex(), c.from);
    carousel.OnBeginDrag(Drag(0));
    carousel.OnDrag(Drag(c.dragTo));
    engine->Tick(1.0f / 60.0f);
    carousel.OnDrag(Drag(c.dragTo));  // held still: no velocity left
    carousel.OnEndDrag(Drag(c.dragTo));
    Tick(240);
    EXPECT_FLOAT_EQ(carousel.ScrollPosition(), static_cast<float>(c.snapped)) << c.from << " " << c.dragTo;
    // Each case gets a carousel of its own; the old one is destroyed and a frame is run before the
    // next is built.
    Platform::Object::Destroy(&carousel.gameObject());
    Tick();
  }
}

TEST_F(ScrollWidgets, FocusRequestsAtTheEndsDoNothing) {
  ScrollFocusController& carousel = Carousel(3);
  // Item 0 has no predecessor and -1 is no valid index, so neither call may start a movement; a
  // velocity of zero shows that.
  carousel.FocusOnPreviousChild();
  carousel.FocusOnChildIndex(-1);
  EXPECT_FLOAT_EQ(carousel.ScrollVelocity(), 0.0f);
  carousel.FocusOnEnd();
  Tick(240);
  EXPECT_EQ(carousel.CurrentIndex(), 2);
  carousel.FocusOnNextChild();
  EXPECT_FLOAT_EQ(carousel.ScrollVelocity(), 0.0f);
}

TEST_F(ScrollWidgets, AnEmptyCarouselStaysAtZero) {
  ScrollFocusController& carousel = Carousel(0);
  carousel.OnBeginDrag(Drag(0));
  // With items present, 400 pixels would move the position by 400 * 0.005 = 2. Without any, the
  // position has to stay at 0 through the drag, its release and the frames after it.
  carousel.OnDrag(Drag(-400));
  carousel.OnEndDrag(Drag(-400));
  Tick(30);
  EXPECT_FLOAT_EQ(carousel.ScrollPosition(), 0.0f);
}

TEST_F(ScrollWidgets, AVerticalDragOnANestedCarouselGoesToTheListAroundIt) {
  // Stands in for the surrounding list and counts the drag starts that the carousel passes up to
  // it.
  struct ParentDrags : Platform::Behaviour, Platform::UI::IBeginDragHandler {
    void OnBeginDrag(Platform::UI::PointerEventData&) override { ++begins; }
    int begins = 0;
  };
  Platform::GameObject& list = Platform::GameObject::Create("List");
  auto& parent = list.AddComponent<ParentDrags>();
  ScrollFocusController& carousel = Carousel(3);
  carousel.transform().SetParent(&list.transform());
  carousel._isNested = true;
  // The start event moves 20 up and only 2 sideways, so it counts as vertical. That choice holds
  // for the whole gesture: the next event goes 300 pixels sideways, worth 1.5 items, and still
  // leaves the carousel at 0.
  carousel.OnBeginDrag(Drag(2, 20));
  carousel.OnDrag(Drag(-300, 40));
  EXPECT_EQ(parent.begins, 1);
  EXPECT_FLOAT_EQ(carousel.ScrollPosition(), 0.0f) << "the carousel stayed";
}

// --- scroll views and listeners ---------------------------------------------------------------

TEST_F(ScrollWidgets, TheFasterScrollViewFollowsTheFingerByItsFactor) {
  // Builds a 200 x 200 view over content 2000 high. Unrestricted movement keeps the edges from
  // clamping or pulling back the content, so the distance measured below comes from the factor
  // alone.
  auto make = [](float factor) -> ScrollRectFaster& {
    Platform::GameObject& view = Platform::GameObject::Create("View");
    Platform::UI::RectTransform::Of(view).SetSizeDelta({200, 200});
    Platform::GameObject& content = Platform::GameObject::Create("Content", view.transform());
    Platform::UI::RectTransform::Of(content).SetSizeDelta({200, 2000});
    auto& scroll = view.AddComponent<ScrollRectFaster>();
    scroll.SetContent(&Platform::UI::RectTransform::Of(content));
    scroll.SetHorizontal(false);
    scroll.SetMovementType(Platform::UI::ScrollRect::MovementType::Unrestricted);
    scroll.SetScrollFactor(factor);
    return scroll;
  };
  for (float factor : {2.0f, 0.0f}) {
    ScrollRectFaster& scroll = make(factor);
    const float before = scroll.content()->anchoredPosition().y;
    Platform::UI::PointerEventData data(nullptr);
    data.button = Platform::UI::InputButton::Left;
    data.position = {100, 100};
    scroll.OnInitializePotentialDrag(data);
    scroll.OnBeginDrag(data);
    // The finger moves up by 100, so a factor of 2 must move the content by 200 and a factor of 0
    // must leave it where it was.
    data.position = {100, 200};
    scroll.OnDrag(data);
    EXPECT_FLOAT_EQ(scroll.content()->anchoredPosition().y - before, 100.0f * factor);
  }
}

TEST_F(ScrollWidgets, ButtonsInsideAMovingListIgnorePressesUntilItRests) {
  Platform::GameObject& list = Platform::GameObject::Create("List");
  auto& scroll = list.AddComponent<Platform::UI::ScrollRect>();
  auto& listener = list.AddComponent<ScrollRectListener>();
  Platform::GameObject& row = Platform::GameObject::Create("Row", list.transform());
  auto& button = row.AddComponent<Platform::UI::Button>();
  row.AddComponent<DisableButtonOnScroll>();
  Tick();
  Platform::UI::PointerEventData data(nullptr);
  // The button is blocked within this very call, before any frame runs; letting it go again takes
  // a frame in which the listener finds the list at rest.
  listener.OnBeginDrag(data);
  EXPECT_FALSE(button.interactable());
  scroll.SetVelocity({0, 17});  // below the threshold of 18: at rest
  Tick();
  EXPECT_TRUE(button.interactable()) << "the end came with the list at rest";
}

TEST_F(ScrollWidgets, InMultipleModeAButtonWaitsForEveryListItLiesIn) {
  Platform::GameObject& outer = Platform::GameObject::Create("Outer");
  outer.AddComponent<Platform::UI::ScrollRect>();
  auto& outerListener = outer.AddComponent<ScrollRectListener>();
  Platform::GameObject& inner = Platform::GameObject::Create("Inner", outer.transform());
  auto& innerScroll = inner.AddComponent<Platform::UI::ScrollRect>();
  auto& innerListener = inner.AddComponent<ScrollRectListener>();
  Platform::GameObject& row = Platform::GameObject::Create("Row", inner.transform());
  auto& button = row.AddComponent<Platform::UI::Button>();
  // With this flag the button follows both the inner and the outer listener. The outer list is
  // given no velocity and so comes to rest first, but the button stays blocked until the inner
  // one, at 500, has stopped too.
  row.AddComponent<DisableButtonOnScroll>().listenToMultipleScrollRectListener = true;
  Tick();
  Platform::UI::PointerEventData data(nullptr);
  outerListener.OnBeginDrag(data);
  innerListener.OnBeginDrag(data);
  innerScroll.SetVelocity({0, 500});
  Tick();
  EXPECT_FALSE(button.interactable()) << "the inner list still moves";
  innerScroll.SetVelocity({0, 0});
  Tick();
  EXPECT_TRUE(button.interactable());
}

TEST_F(ScrollWidgets, TheLandingLogoHidesOnTheFourthPanel) {
  auto& control = Platform::GameObject::Create("Landing").AddComponent<ScrollLandingControl>();
  control.m_qlLogo = &Platform::GameObject::Create("Logo");
  // The first argument decides and counts from zero, so 3 is the fourth panel. The second call has
  // 3 as its second argument and still shows the logo again.
  control.onPanelCentered(3, 2);
  EXPECT_FALSE(control.m_qlLogo->activeSelf());
  control.onPanelCentered(1, 3);
  EXPECT_TRUE(control.m_qlLogo->activeSelf());
}
