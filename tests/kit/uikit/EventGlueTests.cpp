// Event wiring, text setters, drag forwarding and the child lookup.

#include <gtest/gtest.h>

#include "UIKitTestSupport.hpp"
#include "kit/uikit/support/ComponentExtensions.hpp"
#include "kit/uikit/support/LifecycleEventTriggers.hpp"
#include "kit/uikit/controls/PassThroughDrag.hpp"
#include "kit/uikit/support/SetActiveUICallback.hpp"
#include "kit/uikit/controls/UpdateTextValue.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/controls/ScrollRect.hpp"

namespace {

using namespace UIKitTests;
using EngineTests::Log;

// Counts the drags that reach it.
class DragCounter : public UIBehaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  void OnBeginDrag(PointerEventData&) override { ++begins; }
  void OnDrag(PointerEventData&) override { ++drags; }
  void OnEndDrag(PointerEventData&) override { ++ends; }
  int begins = 0, drags = 0, ends = 0;
};

class EventGlueTest : public KitSceneTest {};

TEST_F(EventGlueTest, LifecycleTriggersRaiseAwakeAndStartOnceAndEnableOnEveryToggle) {
  GameObject& object = GameObject::Create("Screen");
  // Listeners have to be in place before the object first becomes active, or the awake and enable
  // events would pass unheard.
  object.SetActive(false);
  auto& triggers = object.AddComponent<LifecycleEventTriggers>();
  triggers._awake.Add([this] { log.push_back("awake"); });
  triggers._start.Add([this] { log.push_back("start"); });
  triggers._onEnable.Add([this] { log.push_back("enable"); });
  triggers._onDisable.Add([this] { log.push_back("disable"); });

  object.SetActive(true);
  // Start comes with a frame rather than with activation, which is why "start" follows "enable" in
  // the log.
  Tick();
  object.SetActive(false);
  object.SetActive(true);
  Tick(2);
  // Switching the component alone, with its object left active, gives the same disable and enable
  // pair as switching the object. Neither repeats awake or start.
  triggers.SetEnabled(false);
  triggers.SetEnabled(true);
  EXPECT_EQ(log, (Log{"awake", "enable", "start", "disable", "enable", "disable", "enable"}));
}

TEST_F(EventGlueTest, SetActiveCallbackShowsAndHidesItsOwnObject) {
  GameObject& panel = GameObject::Create("Panel", canvas.transform());
  auto& callback = panel.AddComponent<SetActiveUICallback>();
  callback.SetInactive();
  EXPECT_FALSE(panel.activeSelf());
  // The call arrives while the object is inactive, so showing it again cannot depend on the
  // component receiving frames.
  callback.SetActive();
  EXPECT_TRUE(panel.activeSelf());
}

TEST_F(EventGlueTest, TextSettersWriteStringsAndNumbers) {
  Text& text = MakeText("Value", canvas.transform());
  auto& setter = text.gameObject().AddComponent<TextUtilities::UpdateTextValue>();
  setter.textValueToUpdate = &text;

  setter.UpdateText(std::string("Laps"));
  EXPECT_EQ(text.text(), "Laps");
  setter.UpdateText(-12);
  EXPECT_EQ(text.text(), "-12");
  setter.UpdateTextFromDouble(2.5);
  EXPECT_EQ(text.text(), "2.5");
  setter.UpdateTextFromDouble(0.1);
  EXPECT_EQ(text.text(), "0.1");
  // The float widened to a double: the digits of the float's own value.
  setter.UpdateText(0.1f);
  EXPECT_EQ(text.text(), "0.10000000149011612");
  // Whole numbers below 2^24 are exact in a float, so 1234567 comes out unchanged and without a
  // decimal point.
  setter.UpdateText(1234567.0f);
  EXPECT_EQ(text.text(), "1234567");

  // With no target, both setters do nothing, and the text keeps its last value.
  setter.textValueToUpdate = nullptr;
  setter.UpdateText(7);
  setter.UpdateText(std::string("ignored"));
  EXPECT_EQ(text.text(), "1234567");
}

// A 300 x 300 vertical list at (100, 100) whose content, anchored at the top, is 900 high,
// with one 300 x 100 row at its top that passes drags on.
class DragForwardingTest : public EventGlueTest {
 protected:
  // Plain pointers into the scene; the struct owns none of them.
  struct List {
    ScrollRect* scroll;
    RectTransform* content;
    RectTransform* row;
  };
  List MakeList(const std::string& name, Vector2 at, bool passThroughRow) {
    RectTransform& view = MakeTarget(name, canvas.transform(), at, {300, 300});
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.SetHorizontal(false);
    // Anchor and pivot are both the top left corner, so scrolling down the list raises the
    // content's y from its start. The view shows 300 of 900 units, leaving 600 to scroll.
    RectTransform& content = MakeRect("Content", view.transform(), {0, 1}, {0, 1}, {0, 1}, {300, 900});
    scroll.SetContent(&content);
    // Positions count from the parent's bottom left: 800 plus the row's height of 100 reaches the
    // content's top at 900. In a view placed at y 100, the row therefore covers 300 to 400.
    RectTransform& row = MakeTarget("Row", content.transform(), {0, 800}, {300, 100});
    if (passThroughRow) row.gameObject().AddComponent<Tessarine::UIKit::PassThroughDrag>();
    return {&scroll, &content, &row};
  }
};

TEST_F(DragForwardingTest, ADragOnAPassingElementScrollsTheViewAsItsEmptyAreaWould) {
  List withRow = MakeList("WithRow", {100, 100}, true);
  List empty = MakeList("Empty", {500, 100}, false);
  // With its row switched off, this view has nothing at that height to catch the pointer, so the
  // view gets the drag directly and serves as the reference.
  empty.row->gameObject().SetActive(false);
  Tick();

  // Two fingers in step, at the row's height: one on the row, one on the other view's empty area.
  Vector2 onRow{250, 350}, onEmpty{650, 350};
  events.InjectPointerDown(onRow, 0);
  events.InjectPointerDown(onEmpty, 1);
  Tick();
  // Both fingers move 15 units before each tick, so the two views see equal steps in the same
  // frames. The total of 8 x 15 = 120 stays well within the 600 units of scroll range, so the ends
  // of the list play no part.
  for (int i = 0; i < 8; ++i) {
    onRow += Vector2(0, 15), onEmpty += Vector2(0, 15);
    events.InjectPointerMove(onRow, 0);
    events.InjectPointerMove(onEmpty, 1);
    Tick();
  }
  events.InjectPointerUp(onRow, 0);
  events.InjectPointerUp(onEmpty, 1);
  Tick();
  EXPECT_GT(withRow.content->anchoredPosition().y, 90.0f) << "the row's drag moved the list";
  EXPECT_NEAR(withRow.content->anchoredPosition().y, empty.content->anchoredPosition().y, 1e-3f);
  Tick(20);  // both glide on alike
  EXPECT_NEAR(withRow.content->anchoredPosition().y, empty.content->anchoredPosition().y, 1e-3f);
  // Equal positions could still hide different speeds, so the velocity left after release is
  // compared as well.
  EXPECT_NEAR(withRow.scroll->velocity().y, empty.scroll->velocity().y, 1e-3f);
}

TEST_F(DragForwardingTest, OutsideAnyScrollViewTheDragIsSwallowed) {
  RectTransform& panel = MakeTarget("Panel", canvas.transform(), {100, 100}, {300, 300});
  // The counter sits on the parent, where it would notice a drag that was handed up the hierarchy.
  auto& counter = panel.gameObject().AddComponent<DragCounter>();
  RectTransform& element = MakeTarget("Element", panel.transform(), {0, 0}, {300, 100});
  element.gameObject().AddComponent<Tessarine::UIKit::PassThroughDrag>();
  Tick();

  // The element covers y from 100 to 200, so a drag starting at 150 begins on it.
  Drag({250, 150}, {0, 15}, 5);
  EXPECT_EQ(counter.begins + counter.drags + counter.ends, 0) << "the element took the drag and kept it";
  EXPECT_TRUE(RectNear(WorldRect(element), Rect(100, 100, 300, 100)));
  EXPECT_TRUE(console.Errors().empty());

  // This second drag shows that the counter does work: y 350 lies above the element's top edge at
  // 200 but inside the panel, which ends at 400.
  Drag({250, 350}, {0, 15}, 5);  // above the element the panel takes its drags itself
  EXPECT_EQ(counter.begins, 1);
  EXPECT_EQ(counter.ends, 1);
}

TEST_F(EventGlueTest, ChildLookupTakesTheObjectFirstThenActiveDescendantsDepthFirst) {
  GameObject& root = GameObject::Create("Root", canvas.transform());
  GameObject& first = GameObject::Create("First", root.transform());
  GameObject& deep = GameObject::Create("Deep", first.transform());
  GameObject& second = GameObject::Create("Second", root.transform());
  Button& deepButton = deep.AddComponent<Button>();
  Button& secondButton = second.AddComponent<Button>();
  // The lookup starts from a component, not from an object. This one only stands for the root and
  // is not a button itself.
  auto& probe = root.AddComponent<SetActiveUICallback>();

  Button* found = nullptr;
  EXPECT_TRUE(Utilities::ComponentExtensions::TryGetComponentInChildren(probe, found));
  EXPECT_EQ(found, &deepButton) << "depth-first: the first child's subtree before the second child";

  // Deep keeps its own active flag, but it is out of the search because its parent is inactive.
  first.SetActive(false);
  EXPECT_TRUE(Utilities::ComponentExtensions::TryGetComponentInChildren(probe, found));
  EXPECT_EQ(found, &secondButton) << "inactive descendants are passed over";

  // Second still has an active button, so this shows that the starting object is checked before
  // its descendants.
  Button& own = root.AddComponent<Button>();
  EXPECT_TRUE(Utilities::ComponentExtensions::TryGetComponentInChildren(probe, found));
  EXPECT_EQ(found, &own);

  // A failed lookup returns false and leaves a null pointer behind.
  ScrollRect* none = nullptr;
  EXPECT_FALSE(Utilities::ComponentExtensions::TryGetComponentInChildren(probe, none));
  EXPECT_EQ(none, nullptr);
}

}  // namespace
