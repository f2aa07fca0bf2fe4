/*
 * Feeds injected pointer, touch and scroll input to the event system and checks which object each
 * event reaches and in what order. Raycasts over the canvases decide what is hit, and the event
 * then goes to the nearest handler on the hit object or above it. Small handler components write
 * one line per event into a shared log, so a whole gesture can be compared as a single list.
 * Injected input is queued and handled in order during the next Tick, while the raycast checks ask
 * the event system directly and need no frame. Canvas groups and event triggers are checked as
 * well.
 */
#include <gtest/gtest.h>

#include "platform/engine/UITestSupport.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/events/EventTrigger.hpp"
#include "platform/engine/ui/events/ExecuteEvents.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectMask2D.hpp"
#include "platform/engine/core/Transform.hpp"

using namespace UITests;
using EngineTests::Log;

namespace {

// Writes "<name>.<event>" for every pointer event it gets.
class Handlers : public UIBehaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IInitializePotentialDragHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler,
                 public IScrollHandler {
 public:
  // The log is held by reference, so several handlers can write to the same one and their lines
  // keep the order between objects.
  Handlers(Log& log, std::string name) : m_log(log), m_name(std::move(name)) {}
  void OnPointerDown(PointerEventData&) override { Write("Down"); }
  void OnPointerUp(PointerEventData&) override { Write("Up"); }
  // Carries the click count, so a double click shows up as "Click2".
  void OnPointerClick(PointerEventData& e) override { Write("Click" + std::to_string(e.clickCount)); }
  void OnPointerEnter(PointerEventData&) override { Write("Enter"); }
  void OnPointerExit(PointerEventData&) override { Write("Exit"); }
  void OnInitializePotentialDrag(PointerEventData&) override { Write("InitializePotentialDrag"); }
  void OnBeginDrag(PointerEventData&) override { Write("BeginDrag"); }
  void OnDrag(PointerEventData& e) override {
    // Prints the horizontal part alone, cut to a whole number: a purely vertical drag reads
    // "Drag(0)".
    Write("Drag(" + std::to_string(static_cast<int>(e.delta.x)) + ")");
  }
  void OnEndDrag(PointerEventData&) override { Write("EndDrag"); }
  void OnDrop(PointerEventData&) override { Write("Drop"); }
  void OnScroll(PointerEventData& e) override {
    Write("Scroll(" + std::to_string(static_cast<int>(e.scrollDelta.y)) + ")");
  }

 private:
  void Write(const std::string& event) { m_log.push_back(m_name + "." + event); }
  Log& m_log;
  std::string m_name;
};

// Takes presses and clicks only, like a button.
class PressOnly : public UIBehaviour,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IPointerClickHandler {
 public:
  // With no drag, hover or scroll interface here, those events pass this component by and go to an
  // ancestor that has one.
  PressOnly(Log& log, std::string name) : m_log(log), m_name(std::move(name)) {}
  void OnPointerDown(PointerEventData&) override { m_log.push_back(m_name + ".Down"); }
  void OnPointerUp(PointerEventData&) override { m_log.push_back(m_name + ".Up"); }
  void OnPointerClick(PointerEventData&) override { m_log.push_back(m_name + ".Click"); }

 private:
  Log& m_log;
  std::string m_name;
};

// Hands its drags on to whoever takes them above it, as a list item in a scroll view does.
class ForwardDrags : public UIBehaviour,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  void OnBeginDrag(PointerEventData& e) override { Forward(e, ExecuteEvents::beginDragHandler); }
  void OnDrag(PointerEventData& e) override { Forward(e, ExecuteEvents::dragHandler); }
  void OnEndDrag(PointerEventData& e) override { Forward(e, ExecuteEvents::endDragHandler); }

 private:
  template <typename Handler>
  void Forward(PointerEventData& e, ExecuteEvents::EventFunction<Handler> function) {
    // The search starts at the parent. Starting at this object would find this same handler again
    // and never end. At the top of a hierarchy there is no parent, and the event is dropped.
    if (Transform* parent = transform().parent())
      ExecuteEvents::ExecuteHierarchy<Handler>(&parent->gameObject(), e, function);
  }
};

class EventSystemTest : public UITest {
 protected:
  Image& MakeImage(const std::string& name, Transform& parent, Vector2 position, Vector2 size) {
    return MakeBox(name, parent, position, size).gameObject().AddComponent<Image>();
  }
  // Returns the names of what lies under the point, frontmost first, without running a frame.
  std::vector<std::string> HitsAt(Vector2 point) {
    PointerEventData data(&events);
    data.position = point;
    std::vector<RaycastResult> results;
    events.RaycastAll(data, results);
    std::vector<std::string> names;
    for (auto& r : results) names.push_back(r.gameObject->GetName());
    return names;
  }
  // The pointer is 0 unless a test names another; press and release must carry the same number to
  // belong together.
  void Click(Vector2 at, int pointer = 0) {
    events.InjectPointerDown(at, pointer);
    events.InjectPointerUp(at, pointer);
    Tick();
  }

  EventSystem& events = MakeEventSystem();
  Canvas& lower = MakeCanvas("Lower", 0);
  // The higher sorting order puts this canvas in front of the lower one, whatever is created on
  // either of them later.
  Canvas& upper = MakeCanvas("Upper", 5);
};

TEST_F(EventSystemTest, RaycastRanksCanvasesThenDrawingOrder) {
  MakeImage("Back", lower.transform(), {0, 0}, {500, 500});
  Image& front = MakeImage("Front", lower.transform(), {100, 100}, {200, 200});
  MakeImage("Overlay", upper.transform(), {150, 150}, {100, 100});
  Image& child = MakeImage("FrontChild", front.transform(), {0, 0}, {50, 50});

  // The child covers 100 to 150 and misses this point. The upper canvas comes first, and within
  // the lower one the image drawn later precedes the one behind it.
  EXPECT_EQ(HitsAt({160, 160}), (std::vector<std::string>{"Overlay", "Front", "Back"}));
  // The overlay starts at 150 and is not under this point; a child is drawn over its parent and so
  // comes first.
  EXPECT_EQ(HitsAt({120, 120}), (std::vector<std::string>{"FrontChild", "Front", "Back"}));
  EXPECT_EQ(HitsAt({600, 600}), std::vector<std::string>{});

  child.SetRaycastTarget(false);
  EXPECT_EQ(HitsAt({120, 120}), (std::vector<std::string>{"Front", "Back"}));

  // A canvas group that lets raycasts through hides its subtree; one below that ignores
  // its parents takes them again.
  CanvasGroup& group = front.gameObject().AddComponent<CanvasGroup>();
  group.SetBlocksRaycasts(false);
  child.SetRaycastTarget(true);
  // The child is a raycast target again, yet the group on its parent takes both out.
  EXPECT_EQ(HitsAt({120, 120}), (std::vector<std::string>{"Back"}));
  CanvasGroup& own = child.gameObject().AddComponent<CanvasGroup>();
  own.SetIgnoreParentGroups(true);
  EXPECT_EQ(HitsAt({120, 120}), (std::vector<std::string>{"FrontChild", "Back"}));

  // The lower canvas moves above: its graphics come first now.
  lower.SetSortingOrder(10);
  // Front is absent although it covers the point, because its group still lets raycasts through.
  EXPECT_EQ(HitsAt({160, 160}), (std::vector<std::string>{"Back", "Overlay"}));
}

TEST_F(EventSystemTest, NestedCanvasesRaycastThroughTheirOwnRaycaster) {
  RectTransform& holder = MakeBox("Holder", lower.transform(), {0, 0}, {400, 400});
  Canvas& nested = holder.gameObject().AddComponent<Canvas>();
  MakeImage("Inner", holder.transform(), {0, 0}, {100, 100});
  MakeImage("Under", upper.transform(), {0, 0}, {100, 100});
  // The graphics of a nested canvas are not covered by the raycaster of the canvas around it.
  EXPECT_EQ(HitsAt({50, 50}), (std::vector<std::string>{"Under"})) << "no raycaster on the nested canvas";
  holder.gameObject().AddComponent<GraphicRaycaster>();
  nested.SetOverrideSorting(true);
  // With its own sorting in force, 9 ranks above the upper canvas's 5.
  nested.SetSortingOrder(9);
  EXPECT_EQ(HitsAt({50, 50}), (std::vector<std::string>{"Inner", "Under"}));
}

TEST_F(EventSystemTest, WorldCanvasesAreHitThroughTheirCameraAndBelowOverlays) {
  Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
  GameObject& boardObject = GameObject::Create("Board");
  Canvas& board = boardObject.AddComponent<Canvas>();
  boardObject.AddComponent<GraphicRaycaster>();
  board.SetRenderMode(RenderMode::WorldSpace);
  board.SetWorldCamera(&camera);
  board.SetSortingOrder(100);  // a sorting order does not lift a world canvas above overlays
  board.rectTransform().SetSizeDelta({400, 400});
  boardObject.transform().SetPosition({0, 0, 10});
  // At this scale the 400 unit board is 4 units wide in the world and the 100 unit sign 1 unit, 10
  // units along z.
  boardObject.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
  MakeRect("Sign", boardObject.transform(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 100})
      .gameObject()
      .AddComponent<Image>();
  // The middle of the view, straight ahead, where the sign stands. The next point lies far to its
  // side.
  EXPECT_EQ(HitsAt({500, 400}), (std::vector<std::string>{"Sign"}));
  EXPECT_EQ(HitsAt({900, 400}), std::vector<std::string>{});
  MakeImage("Hud", upper.transform(), {450, 350}, {100, 100});
  // The screen overlay with order 5 still comes before the world canvas with order 100.
  EXPECT_EQ(HitsAt({500, 400}), (std::vector<std::string>{"Hud", "Sign"}));
  // Turned away from the camera it is not hit.
  boardObject.transform().SetEulerAngles({0, 180, 0});
  EXPECT_EQ(HitsAt({500, 400}), (std::vector<std::string>{"Hud"}));
}

TEST_F(EventSystemTest, MaskedChildrenTakeNoHitsOutsideTheMask) {
  RectTransform& viewport = MakeBox("Viewport", lower.transform(), {100, 100}, {100, 100});
  viewport.gameObject().AddComponent<RectMask2D>();
  // The position counts from the viewport's corner, so the item spans y 180 to 280 while the mask
  // ends at 200.
  MakeImage("Item", viewport.transform(), {0, 80}, {100, 100});  // reaches y 280, shown up to 200
  EXPECT_EQ(HitsAt({150, 190}), (std::vector<std::string>{"Item"}));
  // Inside the item's own rectangle but outside the mask, so what cannot be seen cannot be hit.
  EXPECT_EQ(HitsAt({150, 250}), std::vector<std::string>{});
}

TEST_F(EventSystemTest, ClickIsDownAndUpOnTheSameObject) {
  Image& a = MakeImage("A", lower.transform(), {0, 0}, {100, 100});
  Image& b = MakeImage("B", lower.transform(), {200, 0}, {100, 100});
  a.gameObject().AddComponent<PressOnly>(log, "a");
  b.gameObject().AddComponent<PressOnly>(log, "b");

  Click({50, 50});
  // The release is reported before the click it leads to.
  EXPECT_EQ(log, (Log{"a.Down", "a.Up", "a.Click"}));
  log.clear();
  events.InjectPointerDown({50, 50});
  events.InjectPointerUp({250, 50});
  Tick();
  // The release goes to the object that was pressed, not to the one now under the pointer, so b
  // hears nothing.
  EXPECT_EQ(log, (Log{"a.Down", "a.Up"})) << "released over another object: no click";
  log.clear();

  // Nothing happens before the input phase of the next frame.
  events.InjectPointerDown({250, 50});
  EXPECT_TRUE(log.empty());
  Tick();
  EXPECT_EQ(log, (Log{"b.Down"}));
  EXPECT_TRUE(events.IsPointerOverGameObject(0));
  events.InjectPointerUp({250, 50});
  Tick();
  // A touch has no position once lifted, unlike a pointer that merely hovers.
  EXPECT_FALSE(events.IsPointerOverGameObject(0)) << "a lifted touch is over nothing";
}

TEST_F(EventSystemTest, RepeatedClicksCountWithinTheDoubleClickTime) {
  Image& a = MakeImage("A", lower.transform(), {0, 0}, {100, 100});
  a.gameObject().AddComponent<Handlers>(log, "a");
  // These two clicks fall in successive frames and count 1 and 2. After the half second of waiting
  // the count starts again at 1.
  Click({10, 10});
  Click({10, 10});
  Tick(30);  // half a second
  Click({10, 10});
  Log clicks;
  // Keeps the click lines alone; rfind with position 0 tests whether the line starts with the
  // text.
  for (auto& line : log)
    if (line.rfind("a.Click", 0) == 0) clicks.push_back(line);
  EXPECT_EQ(clicks, (Log{"a.Click1", "a.Click2", "a.Click1"}));
}

TEST_F(EventSystemTest, DragStartsPastTheThresholdAndRunsInOrder) {
  Image& pad = MakeImage("Pad", lower.transform(), {0, 0}, {400, 400});
  pad.gameObject().AddComponent<Handlers>(log, "pad");
  events.InjectPointerDown({100, 100});
  events.InjectPointerMove({105, 100});  // 5 < 10: no drag yet
  // 12 from the press is past the threshold of 10, so the drag begins here. Its first step is
  // measured from the last move, 112 - 105 = 7, and not from the press; the next is 130 - 112 =
  // 18.
  events.InjectPointerMove({112, 100});
  events.InjectPointerMove({130, 100});
  events.InjectPointerUp({130, 100});
  Tick();
  // The click survives the drag because press and drag belong to the same object. The drop comes
  // before the end of the drag, and the exit last, as the touch is lifted.
  EXPECT_EQ(log, (Log{"pad.Enter", "pad.Down", "pad.InitializePotentialDrag", "pad.BeginDrag", "pad.Drag(7)",
                      "pad.Drag(18)", "pad.Up", "pad.Click1", "pad.Drop", "pad.EndDrag", "pad.Exit"}));
}

TEST_F(EventSystemTest, DragsReachTheNearestAncestorThatTakesThem) {
  Image& list = MakeImage("List", lower.transform(), {0, 0}, {400, 400});
  list.gameObject().AddComponent<Handlers>(log, "list");
  Image& button = MakeImage("Button", list.transform(), {0, 0}, {100, 100});
  button.gameObject().AddComponent<PressOnly>(log, "button");

  events.InjectPointerDown({50, 50});
  // 30 straight up: far enough for a drag, with no horizontal part.
  events.InjectPointerMove({50, 80});
  events.InjectPointerUp({50, 80});
  Tick();
  // The button has no drag handler: the list takes the drag, and the button loses its click.
  EXPECT_EQ(log, (Log{"list.Enter", "button.Down", "list.InitializePotentialDrag", "list.BeginDrag",
                      "button.Up", "list.Drag(0)", "list.Drop", "list.EndDrag", "list.Exit"}));

  // A child that takes drags can hand them on to its parent. Its press went to the list
  // (the nearest press handler), which loses it when the drag starts.
  log.clear();
  Image& item = MakeImage("Item", list.transform(), {200, 200}, {100, 100});
  item.gameObject().AddComponent<ForwardDrags>();
  events.InjectPointerDown({250, 250});
  events.InjectPointerMove({270, 250});
  events.InjectPointerUp({270, 250});
  Tick();
  // The item itself is the one dragged and does not handle InitializePotentialDrag, so that line
  // is absent. The other drag events reach the list through the item's forwarding.
  EXPECT_EQ(log, (Log{"list.Enter", "list.Down", "list.BeginDrag", "list.Up", "list.Drag(20)", "list.Drop",
                      "list.EndDrag", "list.Exit"}));
}

TEST_F(EventSystemTest, HoverEntersAndExitsUpToTheCommonParent) {
  Image& panel = MakeImage("Panel", lower.transform(), {0, 0}, {300, 300});
  panel.gameObject().AddComponent<Handlers>(log, "panel");
  Image& left = MakeImage("Left", panel.transform(), {0, 0}, {100, 100});
  left.gameObject().AddComponent<Handlers>(log, "left");
  Image& right = MakeImage("Right", panel.transform(), {200, 0}, {100, 100});
  right.gameObject().AddComponent<Handlers>(log, "right");
  // Pointer -1 hovers without a press. The four moves are handled one by one within a single
  // frame, not merged into the last.
  events.InjectPointerMove({50, 50}, -1);
  events.InjectPointerMove({250, 50}, -1);
  events.InjectPointerMove({150, 150}, -1);
  events.InjectPointerMove({500, 500}, -1);
  Tick();
  // Entering goes from the hit object up to its ancestors. Between left and right the panel hears
  // nothing, as it holds both; at (150, 150) just the panel itself remains under the pointer, and
  // it is left at the last move.
  EXPECT_EQ(log, (Log{"left.Enter", "panel.Enter", "left.Exit", "right.Enter", "right.Exit", "panel.Exit"}));
}

TEST_F(EventSystemTest, PressingSelectsAndPressingElsewhereDeselects) {
  Button& button =
      MakeImage("Button", lower.transform(), {0, 0}, {100, 100}).gameObject().AddComponent<Button>();
  // It can be hit but not selected, so pressing it clears the selection.
  MakeImage("Empty", lower.transform(), {200, 0}, {100, 100});
  Click({50, 50});
  EXPECT_EQ(events.currentSelectedGameObject(), &button.gameObject());
  // The button learns of the selection too, so its own state has to agree with the event system's.
  EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Selected);
  Click({250, 50});
  EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
  EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Normal);
}

TEST_F(EventSystemTest, ScrollGoesToTheNearestScrollHandler) {
  Image& area = MakeImage("Area", lower.transform(), {0, 0}, {300, 300});
  area.gameObject().AddComponent<Handlers>(log, "area");
  MakeImage("Child", area.transform(), {0, 0}, {100, 100});
  events.InjectScroll({50, 50}, {0, -3});
  Tick();
  // The child is hit but has no scroll handler, so the event climbs to the area. The pointer
  // counts as entering there first, since the scroll brings its position along.
  EXPECT_EQ(log, (Log{"area.Enter", "area.Scroll(-3)"}));
}

TEST_F(EventSystemTest, HandlersOnDisabledComponentsOrDestroyedObjectsAreSkipped) {
  Image& a = MakeImage("A", lower.transform(), {0, 0}, {100, 100});
  auto& handler = a.gameObject().AddComponent<PressOnly>(log, "a");
  // The image stays on and is still hit; it is the handler that must be passed over.
  handler.SetEnabled(false);
  Click({50, 50});
  EXPECT_TRUE(log.empty());
  handler.SetEnabled(true);
  events.InjectPointerDown({50, 50});
  Tick();
  // The object goes between press and release, while the event system still has it down as
  // pressed. The release must then reach nobody and raise no error.
  Object::Destroy(a.gameObject());
  events.InjectPointerUp({50, 50});
  Tick();
  EXPECT_EQ(log, (Log{"a.Down"}));
  EXPECT_TRUE(console.Errors().empty());
}

class CanvasGroupTest : public UITest {
 protected:
  Canvas& canvas = MakeCanvas();
};

TEST_F(CanvasGroupTest, AlphaAndInteractivityCombineThroughTheHierarchy) {
  RectTransform& outer = MakeBox("Outer", canvas.transform(), {0, 0}, {100, 100});
  RectTransform& middle = MakeBox("Middle", outer.transform(), {0, 0}, {100, 100});
  RectTransform& inner = MakeBox("Inner", middle.transform(), {0, 0}, {100, 100});
  Button& button = inner.gameObject().AddComponent<Button>();
  Image& image = inner.gameObject().AddComponent<Image>();
  CanvasGroup& a = outer.gameObject().AddComponent<CanvasGroup>();
  CanvasGroup& b = middle.gameObject().AddComponent<CanvasGroup>();
  a.SetAlpha(0.5f);
  b.SetAlpha(0.4f);
  // Group alphas multiply down the hierarchy: 0.5 * 0.4 = 0.2.
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner.gameObject()), 0.2f);
  EXPECT_FLOAT_EQ(image.inheritedAlpha(), 0.2f);
  b.SetIgnoreParentGroups(true);
  // The middle group now cuts off the outer one, which leaves its own 0.4.
  EXPECT_FLOAT_EQ(image.inheritedAlpha(), 0.4f);
  b.SetIgnoreParentGroups(false);
  b.SetEnabled(false);
  EXPECT_FLOAT_EQ(image.inheritedAlpha(), 0.5f) << "a disabled group counts for nothing";
  b.SetEnabled(true);
  a.SetAlpha(7.0f);
  // Alpha is kept within 0 to 1.
  EXPECT_FLOAT_EQ(a.alpha(), 1.0f);

  int clicks = 0;
  button.onClick().Add([&] { ++clicks; });
  a.SetInteractable(false);
  EXPECT_FALSE(button.IsInteractable());
  // The outer group alone decides this: one group that is not interactable turns off all controls
  // below it, unless a group in between ignores its parents.
  EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Disabled);
  EXPECT_EQ(image.canvasRendererColor(), button.colors().disabledColor)
      << "the tint follows the group at once";
  button.Press();
  // Pressing from code obeys the groups as well.
  EXPECT_EQ(clicks, 0);
  // The middle group is interactable itself, so ignoring the outer one brings the button back
  // although that one is still off.
  b.SetIgnoreParentGroups(true);
  EXPECT_TRUE(button.IsInteractable());
  EXPECT_EQ(image.canvasRendererColor(), button.colors().normalColor);
  button.Press();
  EXPECT_EQ(clicks, 1);
}

// Hears the canvas groups above it, in the order the notices come.
class GroupListener : public UIBehaviour {
 public:
  // Points to the test's list and is set after the component has been added; a notice that comes
  // before that is dropped by the check below.
  std::vector<std::string>* heard = nullptr;

 protected:
  void OnCanvasGroupChanged() override {
    if (heard) heard->push_back(gameObject().GetName());
  }
};

TEST_F(CanvasGroupTest, AChangeReachesTheSubtreesInterfaceBehavioursAsTheyAreNow) {
  RectTransform& outer = MakeBox("Outer", canvas.transform(), {0, 0}, {100, 100});
  RectTransform& first = MakeBox("First", outer.transform(), {0, 0}, {10, 10});
  RectTransform& second = MakeBox("Second", outer.transform(), {0, 0}, {10, 10});
  CanvasGroup& group = outer.gameObject().AddComponent<CanvasGroup>();
  std::vector<std::string> heard;
  // Returns the new listener, so a test can later destroy or disable exactly that one.
  auto listen = [&](RectTransform& where) -> GroupListener& {
    GroupListener& listener = where.gameObject().AddComponent<GroupListener>();
    listener.heard = &heard;
    return listener;
  };
  listen(second);
  group.SetAlpha(0.5f);
  EXPECT_EQ(heard, (std::vector<std::string>{"Second"}));

  // Added and removed after the group first spoke: the next change goes to who is there now.
  heard.clear();
  listen(first);
  GroupListener& outerListener = listen(outer);
  GroupListener& secondAgain = listen(second);
  group.SetAlpha(0.25f);
  // The group's own object hears first and then its children in sibling order. Two listeners on
  // one object are told separately.
  EXPECT_EQ(heard, (std::vector<std::string>{"Outer", "First", "Second", "Second"}));
  heard.clear();
  // Takes effect at once; this test runs no frame in which a deferred destruction could be carried
  // out.
  Object::DestroyImmediate(outerListener);
  secondAgain.SetEnabled(false);
  group.SetInteractable(false);
  // The destroyed listener and the disabled one are both left out, so "Second" stands here once
  // for the listener that remains. A change of interactivity is announced just like one of alpha.
  EXPECT_EQ(heard, (std::vector<std::string>{"First", "Second"}));
}

}  // namespace

namespace {

// Gives these tests a suite name of their own while they reuse the canvases, MakeImage and Click.
class EventTriggerTest : public EventSystemTest {};

TEST_F(EventTriggerTest, EntriesRunForTheirEventTypeInOrder) {
  Image& button = MakeImage("Button", lower.transform(), {0, 0}, {100, 100});
  auto& trigger = button.gameObject().AddComponent<EventTrigger>();
  std::vector<std::string> seen;
  trigger.AddEntry(EventTriggerType::PointerClick).callback.Add([&](BaseEventData&) { seen.push_back("click 1"); });
  trigger.AddEntry(EventTriggerType::PointerDown).callback.Add([&](BaseEventData&) { seen.push_back("down"); });
  // This callback grows the trigger's entries while they are being run, so the running event must
  // neither trip over the new entry nor call it.
  trigger.AddEntry(EventTriggerType::PointerClick).callback.Add([&](BaseEventData&) {
    seen.push_back("click 2");
    // Added from inside a callback: heard from the next event on.
    trigger.AddEntry(EventTriggerType::PointerClick).callback.Add([&](BaseEventData&) { seen.push_back("late"); });
  });
  Click({50, 50});
  // The press precedes the click although its entry was added between the two click entries; the
  // order of adding counts among entries of one type.
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "click 1", "click 2"}));
  seen.clear();
  Click({50, 50});
  // The second click adds another late entry, but just the one from the first click is heard.
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "click 1", "click 2", "late"}));
}

}  // namespace
