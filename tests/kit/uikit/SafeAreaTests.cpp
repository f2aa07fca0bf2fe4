// Safe area: the panel's anchors (and so where it ends up on the screen), the edge events and
// the once-per-frame orientation event.

#include <gtest/gtest.h>

#include "UIKitTestSupport.hpp"
#include "kit/uikit/support/OrientationChangedEvent.hpp"
#include "kit/uikit/layout/SafeArea.hpp"
#include "kit/uikit/layout/SafeAreaActions.hpp"
#include "kit/uikit/layout/SafeAreaPanel.hpp"
#include "platform/engine/device/Screen.hpp"

namespace {

using namespace UIKitTests;
using EngineTests::Log;
using Tessarine::UIKit::SafeArea;
using Tessarine::UIKit::SafeAreaActions;
using Tessarine::UIKit::SafeAreaPanel;

// Tests call SetScreen before MakePanel and then tick, so a panel starts against a known screen
// and with the watcher in place. The orientation event test needs neither helper.
class SafeAreaTest : public KitSceneTest {
 protected:

  // The panel starts out stretched over the canvas. Its settings can still be changed before the
  // next Tick, which brings the first counted refresh.
  SafeAreaPanel& MakePanel() {
    RectTransform& rect = MakeRect("Panel", canvas.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    SafeAreaPanel& panel = rect.gameObject().AddComponent<SafeAreaPanel>();
    panel.m_onPanelRefreshed.Add([this] { ++refreshes; });
    return panel;
  }
  static RectTransform& RectOf(SafeAreaPanel& panel) { return *RectTransform::Find(panel.gameObject()); }

  // The watcher is made with the first screen, so that screen is what it starts from.
  void SetScreen(int width, int height, ScreenOrientation orientation, Rect safeArea) {
    Screen::SetResolution(width, height);
    Screen::SetOrientation(orientation);
    Screen::SetSafeArea(safeArea);
    // Made on the first call alone. Later calls in the same test change the screen under the same
    // watcher, as the table of cases does.
    if (!watcher) watcher = &GameObject::Create("SafeArea").AddComponent<SafeArea>();
  }

  SafeArea* watcher = nullptr;

  // Counts the refreshes of all panels made by MakePanel together, so the tests that check it use
  // a single panel.
  int refreshes = 0;
};

TEST_F(SafeAreaTest, PanelAnchorsHalveTheNotchSideInsetInLandscape) {
  struct Case {
    const char* name;
    int width, height;
    ScreenOrientation orientation;
    Rect safeArea;
    Vector2 anchorMin, anchorMax;
  };
  // In landscape the safe area leaves 100 of 2000 pixels free on both sides, a share of 0.05. The
  // notch side gets half of it, 0.025 on the left or 1 - 0.025 = 0.975 on the right, and the other
  // side runs to the screen's edge. In portrait the insets count in full: 80 / 2000 = 0.04 and (80
  // + 1840) / 2000 = 0.96.
  const Case cases[] = {
      {"landscape left", 2000, 1000, ScreenOrientation::LandscapeLeft, {100, 0, 1800, 1000}, {0.025f, 0}, {1, 1}},
      {"landscape right", 2000, 1000, ScreenOrientation::LandscapeRight, {100, 0, 1800, 1000}, {0, 0}, {0.975f, 1}},
      {"portrait", 1000, 2000, ScreenOrientation::Portrait, {0, 80, 1000, 1840}, {0, 0.04f}, {1, 0.96f}},
      {"portrait, side insets", 1000, 2000, ScreenOrientation::Portrait, {50, 0, 900, 2000}, {0.05f, 0}, {0.95f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetScreen(c.width, c.height, c.orientation, c.safeArea);
    SafeAreaPanel& panel = MakePanel();
    Tick();
    RectTransform& rect = RectOf(panel);
    EXPECT_TRUE(Vec2Near(rect.anchorMin(), c.anchorMin, 1e-5f));
    EXPECT_TRUE(Vec2Near(rect.anchorMax(), c.anchorMax, 1e-5f));
    // The overlay canvas is in screen pixels: the panel covers exactly its share of the screen.
    EXPECT_TRUE(RectNear(WorldRect(rect), Rect(c.anchorMin.x * c.width, c.anchorMin.y * c.height,
                                               (c.anchorMax.x - c.anchorMin.x) * c.width,
                                               (c.anchorMax.y - c.anchorMin.y) * c.height),
                         1e-2f));
    // Removed at once so that this panel does not react to the next case's screen.
    Object::DestroyImmediate(&panel.gameObject());
  }
}

TEST_F(SafeAreaTest, IgnoredDirectionsSpanTheScreen) {
  SetScreen(1000, 2000, ScreenOrientation::Portrait, {50, 80, 900, 1840});
  SafeAreaPanel& wide = MakePanel();
  // Set before the first Tick, so the flags already apply when the panel starts.
  wide.m_ignoreHorizontalSafeArea = true;
  SafeAreaPanel& tall = MakePanel();
  tall.m_ignoreVerticalSafeArea = true;
  Tick();
  // The horizontal insets of 50 / 1000 are dropped and x runs from 0 to 1, while the vertical ones
  // stay at 0.04 and 0.96. The other panel is the reverse.
  EXPECT_TRUE(Vec2Near(RectOf(wide).anchorMin(), {0, 0.04f}, 1e-5f));
  EXPECT_TRUE(Vec2Near(RectOf(wide).anchorMax(), {1, 0.96f}, 1e-5f));
  EXPECT_TRUE(Vec2Near(RectOf(tall).anchorMin(), {0.05f, 0}, 1e-5f));
  EXPECT_TRUE(Vec2Near(RectOf(tall).anchorMax(), {0.95f, 1}, 1e-5f));
}

TEST_F(SafeAreaTest, ChangesAreAnnouncedOnceAndFollowedByInactivePanels) {
  SetScreen(1000, 2000, ScreenOrientation::Portrait, {0, 0, 1000, 2000});
  std::vector<Rect> announced;
  // The event is static and outlives the test, while the listener writes to a local list. That is
  // why the handle is kept and the listener removed at the end.
  EventHandle listener = SafeArea::OnSafeAreaChanged().Add([&](Rect area) { announced.push_back(area); });
  SafeAreaPanel& panel = MakePanel();
  Tick();
  ASSERT_EQ(refreshes, 1) << "when it starts";
  // The watcher was made on this very screen, so there is no change to report; the panel's refresh
  // comes from its own start.
  EXPECT_TRUE(announced.empty());

  panel.gameObject().SetActive(false);
  Screen::SetSafeArea({0, 100, 1000, 1800});
  // The second tick shows that a change is reported once and not again on later frames.
  Tick();
  Tick();
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0], Rect(0, 100, 1000, 1800));
  EXPECT_EQ(refreshes, 2) << "an inactive panel still follows";
  // The new lower inset is 100 of 2000 pixels, which gives 0.05.
  EXPECT_TRUE(Vec2Near(RectOf(panel).anchorMin(), {0, 0.05f}, 1e-5f));

  Screen::SetSafeArea({0, 100, 1000, 1800});  // the same again: no change
  // Half a pixel more in height is enough to count as a change, so the total goes from one to two.
  Screen::SetSafeArea({0, 100, 1000, 1800.5f});
  Tick();
  EXPECT_EQ(announced.size(), 2u) << "compared exactly";
  SafeArea::OnSafeAreaChanged().Remove(listener);
}

TEST_F(SafeAreaTest, TurningIntoEachLandscapeSideRefreshesOnce) {
  SetScreen(2000, 1000, ScreenOrientation::LandscapeLeft, {100, 0, 1800, 1000});
  SafeAreaPanel& panel = MakePanel();
  Tick();
  // The safe area stays the same throughout this test, so any further refresh has to come from the
  // orientation.
  const int afterStart = refreshes;  // start, and the first sight of landscape left
  EXPECT_EQ(afterStart, 2);

  Tick(3);
  EXPECT_EQ(refreshes, afterStart) << "no turn, no refresh";
  // Turning to portrait does not refresh either, and the panel keeps landscape left as the last
  // side it saw. Coming back to that side is therefore no change.
  Screen::SetOrientation(ScreenOrientation::Portrait);
  Tick();
  Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
  Tick();
  EXPECT_EQ(refreshes, afterStart) << "back to the landscape side it last saw";

  Screen::SetOrientation(ScreenOrientation::LandscapeRight);
  Tick();
  EXPECT_EQ(refreshes, afterStart + 1);
  // The notch is now on the right: 1 - 0.05 / 2 = 0.975.
  EXPECT_TRUE(Vec2Near(RectOf(panel).anchorMax(), {0.975f, 1}, 1e-5f));
}

TEST_F(SafeAreaTest, EdgeEventsOnePerEdgeInOrderOnEveryEvaluation) {
  SetScreen(2000, 1000, ScreenOrientation::LandscapeLeft, {0, 0, 2000, 1000});
  GameObject& object = GameObject::Create("Edges");
  // Inactive while the recorders are attached, so that the first evaluation, after activation, is
  // already logged.
  object.SetActive(false);
  auto& actions = object.AddComponent<SafeAreaActions>();
  auto record = [this](Event<>& event, const char* name) { event.Add([this, name] { log.push_back(name); }); };
  record(actions.m_onLeftMarginActive, "left+");
  record(actions.m_onLeftMarginInactive, "left-");
  record(actions.m_onRightMarginActive, "right+");
  record(actions.m_onRightMarginInactive, "right-");
  record(actions.m_onTopMarginActive, "top+");
  record(actions.m_onTopMarginInactive, "top-");
  record(actions.m_onBottomMarginActive, "bottom+");
  record(actions.m_onBottomMarginInactive, "bottom-");
  object.SetActive(true);
  Tick();
  EXPECT_EQ(log, (Log{"left-", "right-", "bottom-", "top-"})) << "a safe area that fills the screen";

  log.clear();
  Screen::SetSafeArea({100, 40, 1850, 900});
  Tick();
  // All four edges are inset: 100 on the left, 2000 - 1950 = 50 on the right, 40 at the bottom and
  // 1000 - 940 = 60 at the top.
  EXPECT_EQ(log, (Log{"left+", "right+", "bottom+", "top+"}));

  log.clear();
  Screen::SetSafeArea({100, 0, 1900, 1000});
  Tick();
  // The area now reaches x 2000, so the right margin is gone. "left+" is raised again although the
  // left margin was already active: an evaluation reports the state of the edges, not just what
  // changed.
  EXPECT_EQ(log, (Log{"left+", "right-", "bottom-", "top-"}));

  log.clear();
  actions.SetEnabled(false);
  Screen::SetSafeArea({0, 0, 2000, 1000});
  Tick();
  EXPECT_TRUE(log.empty()) << "listens only while enabled";
}

TEST_F(SafeAreaTest, OrientationEventAtMostOncePerFrame) {
  GameObject& object = GameObject::Create("Orientation");
  auto& forwarder = object.AddComponent<OrientationChangedEvent>();
  // Within this test the counter hides the fixture's member of the same name, the one used to
  // inject pointer input.
  int events = 0;
  forwarder._onOrientationChanged.Add([&] { ++events; });

  Tick();
  Screen::SetResolution(1080, 1920);  // a turn reports the size and the orientation
  Screen::SetOrientation(ScreenOrientation::Portrait);
  // Both calls above fall in the same frame, so the second report adds no event.
  EXPECT_EQ(events, 1);
  Tick();
  Screen::SetOrientation(ScreenOrientation::PortraitUpsideDown);
  EXPECT_EQ(events, 2) << "a change in the next frame is another event";

  forwarder.SetEnabled(false);
  // Moves on to a new frame, so the count staying at 2 is due to the disabled component and not to
  // the once-per-frame limit.
  Tick();
  Screen::SetOrientation(ScreenOrientation::Portrait);
  EXPECT_EQ(events, 2);
}

}  // namespace
