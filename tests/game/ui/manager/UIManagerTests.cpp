// The interface manager's canvas and groups, its loads and destroys, and its sorting layers.

#include <gtest/gtest.h>

#include "game/core/managers/CanvasSortingTable.hpp"

#include <string>
#include <vector>

#include "game/ui/UITestSupport.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/popups/PopupStack.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/events/GraphicRaycaster.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/scenes/SceneManager.hpp"

namespace UITests {
namespace {

using SKV::Managers::UIGroups;
using SKV::UI::UIElement;

// Checks how the interface manager creates elements in its groups, hands them over, destroys them
// and orders their drawing. Most of the loading tests share one template whose element counts its
// Load and Free calls, so a test can tell an element that was loaded from one merely created.
// Requests with a callback may finish in a later frame, so those tests tick until it has run,
// while the instant request returns its element directly. Live then counts what is left in the
// engine.
class CountingElement : public UIElement {
 public:
  void Load() override { ++loads; }
  void Free() override {
    ++frees;
    UIElement::Free();
  }
  int loads = 0;
  int frees = 0;
};

// Requests receive the address of this template and may use it frames later, so it lives at
// namespace scope and not inside a test.
const Platform::Template kCounting("Counting", [](Platform::GameObject& o) { o.AddComponent<CountingElement>(); });

class UIManagerTest : public InterfaceTest {
 protected:
  UIManagerTest() { Boot(); }

  // Passing true includes inactive objects, so an element left behind but switched off is still
  // counted.
  int Live() { return static_cast<int>(Platform::Object::FindObjectsOfType<CountingElement>(true).size()); }
};

TEST_F(UIManagerTest, TheCanvasHoldsItsSixGroupsInDrawingOrderAndSurvivesSceneLoads) {
  Platform::Transform& canvas = ui->GameCanvasRoot()->transform();
  EXPECT_EQ(canvas.gameObject().GetName(), "GameCanvas");
  const std::vector<std::string> names{"Backing", "Screens", "Foreground", "Popups", "Notices", "Overlay"};
  ASSERT_EQ(canvas.childCount(), 6);
  // Siblings later in the hierarchy are drawn over earlier ones, so the child index is the drawing
  // order: Backing at 0 lies lowest, Overlay at 5 on top.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(canvas.GetChild(i).gameObject().GetName(), names[i]);
  EXPECT_NE(ui->GetPopupStack(), nullptr);
  EXPECT_NE(ui->GetLoadingNotice(), nullptr);
  EXPECT_NE(ui->GetHandNotice(), nullptr);

  Platform::SceneManager::RegisterScene("Elsewhere", [](Platform::Scene&) {});
  Platform::SceneManager::LoadScene("Elsewhere");
  Tick(2);
  EXPECT_TRUE(ui->GameCanvasRoot());
}

TEST_F(UIManagerTest, ALoadedElementIsLoadedThenHandedOver) {
  CountingElement* got = nullptr;
  int loadsSeen = -1;
  ui->AddUIElementToGroup(&kCounting, UIGroups::Screens, [&](UIElement* e) {
    got = dynamic_cast<CountingElement*>(e);
    // Samples the count at the moment of the callback. A 1 means Load ran once before the
    // handover; -1 would mean an element of another type.
    loadsSeen = got ? got->loads : -1;
  });
  ASSERT_TRUE(TickUntil([&] { return got != nullptr; }));
  EXPECT_EQ(loadsSeen, 1);
  EXPECT_TRUE(got->transform().IsChildOf(ui->Group(UIGroups::Screens)->transform()));
}

TEST_F(UIManagerTest, AnElementRefusedByItsConditionIsDestroyedUnloadedAndNeverHandedOver) {
  bool stillWanted = true;
  bool called = false;
  ui->AddUIElementToGroup(&kCounting, UIGroups::Screens, [&](UIElement*) { called = true; },
                          [&] { return stillWanted; });
  // The condition holds when the request is made and is withdrawn before a frame runs, so it has
  // to be asked again when the load completes.
  stillWanted = false;
  Tick(3);
  EXPECT_FALSE(called);
  EXPECT_EQ(Live(), 0);
}

TEST_F(UIManagerTest, AFailedLoadIsLoggedAndReportedToItsCaller) {
  bool reported = false;
  UIElement* got = nullptr;
  ui->AddUIElementToGroup(SKV::UI::UITemplates::Find("NoSuchScreen"), UIGroups::Screens, [&](UIElement* e) {
    reported = true;
    got = e;
  });
  // Waits on the flag and not on the element, because `got` is null from the start and could not
  // tell a failed load from a callback that never ran.
  ASSERT_TRUE(TickUntil([&] { return reported; }));
  EXPECT_EQ(got, nullptr);
  EXPECT_TRUE(console.Contains(Platform::LogType::Error, "Prefab is null"));
}

TEST_F(UIManagerTest, ABatchRefusedByItsConditionPassesNothingAndLeavesNothing) {
  Platform::GameObject& parent = Platform::GameObject::Create("Parent");
  bool called = false;
  // A non-null marker that is never dereferenced. It lets the test tell a callback that passed
  // null from one that left the pointer untouched.
  std::vector<UIElement*>* passed = reinterpret_cast<std::vector<UIElement*>*>(1);
  ui->BatchCreateUIElements(&kCounting, 3, &parent.transform(), [&](std::vector<UIElement*>* elements) {
    called = true;
    passed = elements;
  }, [] { return false; });
  ASSERT_TRUE(TickUntil([&] { return called; }));
  EXPECT_EQ(passed, nullptr);
  EXPECT_EQ(Live(), 0);

  // The same batch without a condition goes through. Each of the three elements is loaded once, so
  // the sum is 3; a double load would give 6.
  std::size_t loaded = 0;
  ui->BatchCreateUIElements(&kCounting, 3, &parent.transform(), [&](std::vector<UIElement*>* elements) {
    for (UIElement* e : *elements) loaded += static_cast<std::size_t>(static_cast<CountingElement*>(e)->loads);
  });
  TickUntil([&] { return loaded > 0; });
  EXPECT_EQ(loaded, 3u);
}

TEST_F(UIManagerTest, DestroyingInTheWrongGroupLeavesTheElementAlone) {
  auto* element = static_cast<CountingElement*>(ui->AddUIElementToGroupInstant(&kCounting, UIGroups::Screens, true));
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->loads, 1);
  // The element sits in Screens, so naming Popups must change nothing: it is not freed and stays
  // alive, which is why its counter can still be read after the frame.
  ui->DestroyUIElementInGroup(element, UIGroups::Popups);
  Tick();
  ASSERT_EQ(Live(), 1);
  EXPECT_EQ(element->frees, 0);
  ui->DestroyUIElementInGroup(element, UIGroups::Screens);
  // Free runs within the call, but the object itself goes with the next frame. The counter is
  // therefore read before the Tick, while the element still exists.
  EXPECT_EQ(element->frees, 1);
  Tick();
  EXPECT_EQ(Live(), 0);
}

// The game's canvas stands where the one table of drawing orders puts it, under the overlays
// the table puts above it (the transition, the services' screens, the first-time flow).
TEST_F(UIManagerTest, TheGameCanvasTakesItsOrderFromTheTable) {
  using SKV::Managers::CanvasSortingType;
  EXPECT_EQ(ui->GameCanvas()->sortingOrder(), SKV::Managers::CanvasSortingOrderOf(CanvasSortingType::Game));
  for (CanvasSortingType above : {CanvasSortingType::Transition, CanvasSortingType::QuillarcScreen, CanvasSortingType::FirstTimeFlow})
    EXPECT_LT(ui->GameCanvas()->sortingOrder(), SKV::Managers::CanvasSortingOrderOf(above)) << Platform::EnumName(above);
}

TEST_F(UIManagerTest, ASortingPriorityDrawsTheObjectThatFarAboveTheCanvas) {
  Platform::GameObject& object = Platform::GameObject::Create("Above", ui->Group(UIGroups::Screens)->transform());
  ui->AddSortingPriority(object, SKV::Managers::SortingPriority::PlusTwo);
  auto* canvas = object.GetComponent<Platform::UI::Canvas>();
  ASSERT_NE(canvas, nullptr);
  // A nested canvas follows its parent's order unless it overrides sorting. With the override, a
  // game canvas at order 10 would put this object at 12.
  EXPECT_TRUE(canvas->overrideSorting());
  EXPECT_EQ(canvas->sortingOrder(), ui->GameCanvas()->sortingOrder() + 2);
  EXPECT_NE(object.GetComponent<Platform::UI::GraphicRaycaster>(), nullptr);
  ui->RemoveSortingPriority(object);
  // The added components are gone only after a frame, so looking for them straight after the
  // removal would be too early.
  Tick();
  EXPECT_EQ(object.GetComponent<Platform::UI::Canvas>(), nullptr);
  EXPECT_EQ(object.GetComponent<Platform::UI::GraphicRaycaster>(), nullptr);
}

}  // namespace
}  // namespace UITests
