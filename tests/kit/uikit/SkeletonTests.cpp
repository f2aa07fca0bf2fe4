/*
 * Checks how placeholder rectangles are swapped for the objects built from their templates. The
 * fixture puts a manager on a UI root, beside a far-off staging area and a list that holds the
 * placeholders. The first Tick after a placeholder is made builds its replacement under the
 * staging area and adds the pair to loadingObjects; SignalObjectIsReady and one more Tick then
 * move it into the list. The tests vary that path with several ready at once, a kept placeholder,
 * either side destroyed while waiting, bad set-up and a listener that throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "UIKitTestSupport.hpp"
#include "kit/uikit/skeleton/AsyncLoadedUIObject.hpp"
#include "kit/uikit/skeleton/SkeletonUIComponent.hpp"
#include "kit/uikit/skeleton/SkeletonUIManager.hpp"
#include "platform/engine/device/CrashReporter.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/scenes/Template.hpp"

using namespace UIKitTests;
using Tessarine::UIKit::AsyncLoadedUIObject;
using Tessarine::UIKit::SkeletonUIComponent;
using Tessarine::UIKit::SkeletonUIManager;

namespace {

// A heavy entry: a rectangle with a readiness flag and some content.
const Template kCard("Card", [](GameObject& root) {
  RectTransform::Of(root).SetSizeDelta({10, 10});
  root.AddComponent<AsyncLoadedUIObject>();
  GameObject::Create("Content", root.transform());
});

class SkeletonTest : public KitTest {
 protected:
  SkeletonTest() : canvas(MakeCanvas()) {
    RectTransform& root = Box("UIRoot", canvas.transform(), {0, 0}, {1000, 800});
    staging = &Box("Staging", root.transform(), {-5000, 0}, {100, 100});
    // The manager sits on UIRoot, an ancestor of the list, and that is how placeholders in the
    // list find it. An object parented straight to the canvas has no manager above it, which the
    // misconfiguration test relies on.
    manager = &AddConfigured<SkeletonUIManager>(root.gameObject(), [this](SkeletonUIManager& m) {
      m.stagingArea = &staging->transform();
    });
    list = &Box("List", root.transform(), {0, 0}, {400, 600});
    // The header takes sibling index 0, so a replacement that lands at index 1 has really taken
    // its placeholder's slot and was not just put first.
    Box("Header", list->transform(), {0, 560}, {400, 40});
    // The reports are held statically, so entries from an earlier test would upset the exact
    // counts in the failure test.
    CrashReporter::Clear();
  }

  // The anchors, size and scale differ on purpose from the template's plain 10 x 10 rectangle, so
  // a copied layout can be told from the template's own. In the 400 wide list the width is 0.8 *
  // 400 - 20 = 300 before scaling.
  SkeletonUIComponent& Placeholder(const std::string& name, Vector2 position, bool deleteAfter = true,
                                   const Template& replacement = kCard) {
    RectTransform& rect = MakeRect(name, list->transform(), {0.1f, 0.2f}, {0.9f, 0.2f}, {0.5f, 0.5f}, {-20, 80}, position);
    rect.transform().SetLocalScale({0.5f, 0.75f, 1.0f});
    return AddConfigured<SkeletonUIComponent>(rect.gameObject(), [&](SkeletonUIComponent& s) {
      s.deleteSkeletonAfterReplacement = deleteAfter;
      s.replacementPrefab = replacement;
    });
  }

  // The replacement built for the n-th completed load.
  AsyncLoadedUIObject& Built(std::size_t n) {
    // Indexes the live list, so the numbers shift when a pair leaves it: take references before a
    // Tick that shows something. An index past the end throws from at().
    return *manager->loadingObjects().at(n).loadingIndicator;
  }

  Canvas& canvas;
  RectTransform* staging = nullptr;
  RectTransform* list = nullptr;
  SkeletonUIManager* manager = nullptr;
};

TEST_F(SkeletonTest, ReadyReplacementTakesThePlaceholdersExactPlace) {
  SkeletonUIComponent& skeleton = Placeholder("Slot", {30, -40});
  Placeholder("After", {0, 0});
  // A Ref turns false once its object is destroyed, so it can still be asked after the swap, when
  // the plain reference must not be used.
  Ref<GameObject> skeletonObject(skeleton.gameObject());
  int loaded = 0;
  skeleton.onReplacementLoaded.Add([&] { ++loaded; });

  Tick();
  ASSERT_EQ(manager->loadingObjects().size(), 2u);
  // Loading is reported when the build is done, well before the card is shown, and only for this
  // placeholder although two were loaded.
  EXPECT_EQ(loaded, 1);
  AsyncLoadedUIObject& card = Built(0);
  GameObject& replacement = card.gameObject();
  EXPECT_EQ(replacement.GetName(), "Card") << "no clone marks";
  EXPECT_EQ(replacement.transform().parent(), &staging->transform());

  Tick(3);
  EXPECT_EQ(replacement.transform().parent(), &staging->transform()) << "not shown until it says it is ready";
  int replaced = 0;
  card.OnReplaceSkeleton.Add([&] { ++replaced; });
  card.SignalObjectIsReady();
  // The swap happens in the manager's frame, not inside SignalObjectIsReady, so a Tick is needed
  // before anything can be checked.
  Tick();

  EXPECT_EQ(replaced, 1);
  EXPECT_EQ(replacement.transform().parent(), &list->transform());
  EXPECT_EQ(replacement.transform().GetSiblingIndex(), 1) << "after the header, before the next placeholder";
  EXPECT_TRUE(replacement.activeInHierarchy());
  const RectTransform& rect = RectTransform::Of(replacement);
  EXPECT_TRUE(UITests::Vec2Near(rect.anchorMin(), {0.1f, 0.2f}));
  EXPECT_TRUE(UITests::Vec2Near(rect.anchorMax(), {0.9f, 0.2f}));
  EXPECT_TRUE(UITests::Vec2Near(rect.anchoredPosition(), {30, -40}));
  EXPECT_TRUE(UITests::Vec2Near(rect.sizeDelta(), {-20, 80}));
  EXPECT_EQ(replacement.transform().localScale(), (Vector3{0.5f, 0.75f, 1.0f}));
  EXPECT_FALSE(skeletonObject) << "the placeholder is gone";
  // Only the pair for "After" is left, since its card never signalled.
  EXPECT_EQ(manager->loadingObjects().size(), 1u);
  // A pair moves on to loadedObjects only when its placeholder is kept; here it was deleted, so
  // there is nothing to track.
  EXPECT_TRUE(manager->loadedObjects().empty());
}

TEST_F(SkeletonTest, ReplacementsReadyInOneFrameAreAllShownInTheOrderTheirBuildingCompleted) {
  Placeholder("First", {0, 0});
  Placeholder("Second", {0, 100});
  Placeholder("Third", {0, 200});
  Tick();
  ASSERT_EQ(manager->loadingObjects().size(), 3u);
  std::vector<std::string> order;
  for (std::size_t i = 0; i < 3; ++i)
    Built(i).OnReplaceSkeleton.Add([&order, i] { order.push_back("card" + std::to_string(i)); });
  // Both references are taken up front because after the next Tick the indices change: with cards
  // 0 and 2 gone, Built(0) is card 1.
  AsyncLoadedUIObject& first = Built(0);
  AsyncLoadedUIObject& third = Built(2);
  // Signalled in reverse, so an order that followed the signals would give card2 before card0.
  third.SignalObjectIsReady();
  first.SignalObjectIsReady();
  Tick();
  EXPECT_EQ(order, (std::vector<std::string>{"card0", "card2"}));
  ASSERT_EQ(manager->loadingObjects().size(), 1u);
  Built(0).SignalObjectIsReady();
  Tick();
  EXPECT_EQ(order, (std::vector<std::string>{"card0", "card2", "card1"}));
  EXPECT_TRUE(manager->loadingObjects().empty());
}

TEST_F(SkeletonTest, KeptPlaceholderIsParkedAndGoesWhenItsReplacementGoes) {
  SkeletonUIComponent& skeleton = Placeholder("Slot", {0, 0}, false);
  Ref<GameObject> skeletonObject(skeleton.gameObject());
  Tick();
  AsyncLoadedUIObject& card = Built(0);
  Ref<GameObject> replacement(card.gameObject());
  card.SignalObjectIsReady();
  Tick();
  ASSERT_TRUE(skeletonObject);
  EXPECT_FALSE(skeletonObject->activeSelf());
  EXPECT_EQ(skeletonObject->transform().parent(), &staging->transform());
  EXPECT_EQ(replacement->transform().parent(), &list->transform());
  ASSERT_EQ(manager->loadedObjects().size(), 1u);

  Tick(5);
  EXPECT_TRUE(skeletonObject) << "parked as long as the replacement lives";
  Object::Destroy(*replacement);
  // The destroy takes effect at the end of the first frame; the second gives the manager a frame
  // in which to notice it and let the parked placeholder go.
  Tick(2);
  EXPECT_FALSE(skeletonObject);
  EXPECT_TRUE(manager->loadedObjects().empty());
}

TEST_F(SkeletonTest, ClosingTheScreenBeforeTheReplacementIsShownTakesTheReplacementWithIt) {
  Placeholder("Slot", {0, 0});
  Tick();
  // The replacement waits under the staging area, outside the list, so closing the list does not
  // destroy it directly. The manager has to drop the pair on the second frame, and the card is
  // gone after the third.
  Ref<GameObject> replacement(Built(0).gameObject());
  Object::Destroy(list->gameObject());  // the screen closes
  Tick();                  // the placeholder goes at the end of this frame
  EXPECT_TRUE(replacement);
  Tick();
  EXPECT_TRUE(manager->loadingObjects().empty());
  Tick();
  EXPECT_FALSE(replacement);
}

TEST_F(SkeletonTest, ReplacementTornDownWhileWaitingLeavesThePlaceholderInPlace) {
  SkeletonUIComponent& skeleton = Placeholder("Slot", {0, 0});
  Ref<GameObject> skeletonObject(skeleton.gameObject());
  Tick();
  // The opposite case: the card dies first, so the placeholder must stay visible where it was.
  Object::Destroy(Built(0).gameObject());
  Tick(2);
  EXPECT_TRUE(manager->loadingObjects().empty()) << "a pair that can never be shown is not kept";
  ASSERT_TRUE(skeletonObject);
  EXPECT_TRUE(skeletonObject->activeInHierarchy());
  EXPECT_EQ(skeletonObject->transform().parent(), &list->transform());
}

TEST_F(SkeletonTest, MisconfiguredPlaceholdersStayAndSayWhy) {
  // Three separate mistakes are set up at once: an empty template, a placeholder with no manager
  // above it, and a template whose object lacks AsyncLoadedUIObject and so could never signal that
  // it is ready.
  SkeletonUIComponent& noTemplate = Placeholder("NoTemplate", {0, 0}, true, Template());
  RectTransform& orphanRect = Box("Orphan", canvas.transform(), {0, 0}, {10, 10});
  AddConfigured<SkeletonUIComponent>(orphanRect.gameObject(),
                                     [](SkeletonUIComponent& s) { s.replacementPrefab = kCard; });
  const Template bare("Bare", [](GameObject& root) { RectTransform::Of(root); });
  Placeholder("BareSlot", {0, 0}, true, bare);
  Tick(2);

  EXPECT_TRUE(console.Contains(LogType::Error,
                               "The object NoTemplate is missing its replacement prefab. It will remain a skeleton!"));
  EXPECT_TRUE(console.Contains(LogType::Error, "SkeletonUIComponent: SkeletonUIManager wasn't found, please add "
                                               "one to the UI root for this object"));
  EXPECT_TRUE(console.Contains(LogType::Error, "Bare has no AsyncLoadedUIObject"));
  EXPECT_TRUE(manager->loadingObjects().empty());
  EXPECT_EQ(staging->transform().childCount(), 0) << "the unusable build is not left in the staging area";
  EXPECT_TRUE(noTemplate.gameObject().activeSelf());
  EXPECT_TRUE(orphanRect.gameObject().activeSelf());
}

TEST_F(SkeletonTest, FailureWhileShowingIsReportedAndTheFrameGoesOn) {
  Placeholder("Broken", {0, 0}, false);
  Placeholder("Fine", {0, 100});
  Tick();
  AsyncLoadedUIObject& broken = Built(0);
  AsyncLoadedUIObject& fine = Built(1);
  // Broken is first in the list, so its exception comes before Fine is handled in the same frame.
  // Fine being shown proves that the failure is caught per pair and not around the whole pass.
  broken.OnReplaceSkeleton.Add([] { throw std::runtime_error("card exploded"); });
  bool fineShown = false;
  fine.OnReplaceSkeleton.Add([&] { fineShown = true; });
  broken.SignalObjectIsReady();
  fine.SignalObjectIsReady();
  Tick();

  EXPECT_TRUE(fineShown);
  EXPECT_TRUE(manager->loadingObjects().empty()) << "the failed pair is dropped since it is ready";
  const std::vector<std::string> breadcrumbs = CrashReporter::breadcrumbs();
  ASSERT_EQ(breadcrumbs.size(), 1u);
  // The breadcrumb is compared character for character, so a change to the manager's wording or
  // spacing has to be made here too.
  EXPECT_EQ(breadcrumbs[0],
            "[ReplaceSkeletonWithLoadedObject] skeleton: Broken,  skeletonTransform: Broken,  replacement: Card,  "
            "triedToDestory: False,  staging area: Staging");
  const std::vector<NonFatalReport> reports = CrashReporter::nonFatalReports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].message.find("card exploded"), std::string::npos);
  EXPECT_FALSE(console.Contains(LogType::Error, "unhandled exception")) << "caught, not left to the engine";
}

}  // namespace
