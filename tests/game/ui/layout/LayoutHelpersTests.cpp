// The layout helpers: the canvas order table, a sorter without a canvas, the loading ring's
// places, and the objects that face a camera.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/ui/UITestSupport.hpp"
#include "game/ui/layout/CanvasSortingOrder.hpp"
#include "game/ui/layout/FaceCamera.hpp"
#include "game/ui/layout/LoadingVisual.hpp"
#include "game/ui/layout/LoadingScreenPicker.hpp"
#include "game/ui/layout/SafeAreaPanel.hpp"
#include "game/ui/framework/LandscapeOrientationTracker.hpp"
#include "kit/uikit/layout/SafeArea.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace UITests {
namespace {

using Type = SKV::CanvasSortingOrder::Type;

// Types go in as plain numbers because some have no entry in the table: 0, 8, 15 and -3 must come
// back as -1. An order need not be unique, as types 5, 6 and 10 share 4, so it does not tell which
// type a canvas has.
TEST(CanvasSortingOrder, EachTypeHasItsDrawingOrderAndAnythingElseMinusOne) {
  struct Case {
    int type;
    int order;
  };
  // The last pair, -3, lies below the table and 15 past its last entry, so both ends are covered
  // as well as the gap at 8. The number streamed after the check names the failing type, since the
  // loop shares a single expectation.
  for (const Case& c : {Case{0, -1}, Case{1, 15}, Case{2, 10}, Case{3, 7}, Case{4, 6}, Case{5, 4}, Case{6, 4}, Case{7, 20},
                        Case{8, -1}, Case{9, 3}, Case{10, 4}, Case{11, 5}, Case{12, 8}, Case{13, 9}, Case{14, 16},
                        Case{15, -1}, Case{-3, -1}})
    EXPECT_EQ(SKV::CanvasSortingOrder::GetSortingOrder(static_cast<Type>(c.type)), c.order) << c.type;
}

class LayoutTest : public EngineTest {};

// Covers both sides of a sorter: with a canvas on its object it writes the order of its type
// there, and on an object without a canvas it leaves the canvases of other objects as they were.
TEST_F(LayoutTest, ASorterSetsItsOwnCanvasAndWithoutOneTouchesNone) {
  auto& overlay = Platform::GameObject::Create("Overlay");
  auto& canvas = overlay.AddComponent<Platform::UI::Canvas>();
  // The object is switched off while the sorter is added, so m_type is already set when the sorter
  // becomes active. The order is read straight after SetActive(true), without a tick, so it must
  // be applied on activation.
  overlay.SetActive(false);
  overlay.AddComponent<SKV::CanvasSortingOrder>().m_type = Type::Transition;
  overlay.SetActive(true);
  EXPECT_EQ(canvas.sortingOrder(), 10);

  auto& other = Platform::GameObject::Create("Other").AddComponent<Platform::UI::Canvas>();
  // 42 is not among the orders of the table test above, so a stray write by the sorter of the
  // canvasless object would show. The first canvas is read again as well and must still have its
  // 10.
  other.SetSortingOrder(42);
  Platform::GameObject::Create("Lonely").AddComponent<SKV::CanvasSortingOrder>().m_type = Type::Debug;
  EXPECT_EQ(other.sortingOrder(), 42);
  EXPECT_EQ(canvas.sortingOrder(), 10);
}

// Without the interface manager or a tracker of its own the panel stays as placed; with one it
// follows the tracker's last landscape side and spans the screen where told to ignore the inset.
TEST_F(LayoutTest, ASafeAreaPanelFollowsItsTrackerAndOnlyWithOne) {
  using Platform::ScreenOrientation;
  // The safe area runs from 100 to 1900 across and from 50 to 950 up, so the inset is 100 pixels
  // at each side and 50 at top and bottom. The expected anchors further down follow from these
  // numbers.
  Platform::Screen::SetResolution(2000, 1000);
  Platform::Screen::SetSafeArea({100.0f, 50.0f, 1800.0f, 900.0f});
  auto& object = Platform::GameObject::Create("Panel");
  auto& rect = Platform::UI::RectTransform::Of(object);
  // An anchor that none of the cases below expects, so a panel that laid itself out without a
  // tracker would be noticed. The refresh counter watches for the same thing.
  rect.SetAnchorMin({0.2f, 0.2f});
  auto& panel = object.AddComponent<SKV::SafeAreaPanel>();
  int refreshes = 0;
  panel.m_onPanelRefreshed.Add([&] { ++refreshes; });
  Tick();
  EXPECT_EQ(refreshes, 0);
  EXPECT_EQ(rect.anchorMin(), Platform::Vector2(0.2f, 0.2f));

  // What the tracker saw last, which insets the panel is told to ignore, and the anchors that must
  // result.
  struct Case {
    const char* name;
    ScreenOrientation tracked;
    bool ignoreHorizontal, ignoreVertical;
    Platform::Vector2 anchorMin, anchorMax;
  };
  // Upright, 50 / 1000 gives 0.05 and 0.95. Across, 100 / 2000 is 0.05, but half of it, 0.025, is
  // expected, and just on the tracked side: left gives 0.025 to 1, right gives 0 to 0.975. An
  // ignored direction goes back to the full 0 to 1.
  const Case cases[] = {
      {"left", ScreenOrientation::LandscapeLeft, false, false, {0.025f, 0.05f}, {1.0f, 0.95f}},
      {"right", ScreenOrientation::LandscapeRight, false, false, {0.0f, 0.05f}, {0.975f, 0.95f}},
      {"right, full width", ScreenOrientation::LandscapeRight, true, false, {0.0f, 0.05f}, {1.0f, 0.95f}},
      {"left, full height", ScreenOrientation::LandscapeLeft, false, true, {0.025f, 0.0f}, {1.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new tracker for each case carries no side over from the case before. It has to tick after
    // the orientation is set and before the panel refreshes, because the panel takes the side from
    // the tracker.
    SKV::UI::LandscapeOrientationTracker tracker;
    Platform::Screen::SetOrientation(c.tracked);
    tracker.Tick();
    panel.SetLandscapeOrientationTracker(&tracker);
    panel.m_ignoreHorizontalSafeArea = c.ignoreHorizontal;
    panel.m_ignoreVerticalSafeArea = c.ignoreVertical;
    panel.RefreshPanel(Platform::Screen::safeArea());
    EXPECT_NEAR(rect.anchorMin().x, c.anchorMin.x, 1e-6f);
    EXPECT_NEAR(rect.anchorMin().y, c.anchorMin.y, 1e-6f);
    EXPECT_NEAR(rect.anchorMax().x, c.anchorMax.x, 1e-6f);
    EXPECT_NEAR(rect.anchorMax().y, c.anchorMax.y, 1e-6f);
  }
  panel.SetLandscapeOrientationTracker(nullptr);
}

// Simulated devices share the process: a change another device's watcher announces leaves this
// device's panels alone.
TEST_F(LayoutTest, ASafeAreaPanelHearsOnlyItsOwnDevicesSafeArea) {
  SKV::UI::LandscapeOrientationTracker tracker;
  auto& object = Platform::GameObject::Create("Panel");
  Platform::UI::RectTransform::Of(object);
  auto& panel = object.AddComponent<SKV::SafeAreaPanel>();
  panel.SetLandscapeOrientationTracker(&tracker);
  // The counter starts after the panel has its tracker, so a refresh caused by handing it over
  // would not be counted.
  int refreshes = 0;
  panel.m_onPanelRefreshed.Add([&] { ++refreshes; });
  {
    // The scope makes the second engine the current one for this block, so the event is raised on
    // that engine's side. Being declared last, the scope ends before the engine it refers to is
    // destroyed.
    Platform::Engine other;
    other.Boot();
    Platform::EngineScope scope{other};
    Tessarine::UIKit::SafeArea::OnSafeAreaChanged().Invoke({80.0f, 0.0f, 1840.0f, 1080.0f});
  }
  EXPECT_EQ(refreshes, 0);
  // The same rectangle, now announced in the test's own engine, must arrive at once. This shows
  // that the zero above came from the engine being another one and not from a panel that was not
  // listening.
  Tessarine::UIKit::SafeArea::OnSafeAreaChanged().Invoke({80.0f, 0.0f, 1840.0f, 1080.0f});
  EXPECT_EQ(refreshes, 1);
  // The tracker is a local of this test while the panel belongs to the fixture's engine, so the
  // pointer is taken back before the tracker goes out of scope.
  panel.SetLandscapeOrientationTracker(nullptr);
}

// Each loading screen draws again: over a handful of screens every picture shows.
TEST_F(LayoutTest, LoadingScreensDrawTheirPicturesAfresh) {
  const std::vector<std::shared_ptr<Platform::Sprite>> pictures = {
      Platform::Sprite::Create("A", {16.0f, 9.0f}), Platform::Sprite::Create("B", {16.0f, 9.0f}),
      Platform::Sprite::Create("C", {16.0f, 9.0f})};
  std::set<const Platform::Sprite*> shown;
  // If the three pictures are equally likely, the chance that one is missing after 40 draws is
  // about 3 * (2/3)^40, or three in ten million, so the test does not fail by bad luck.
  for (int i = 0; i < 40; ++i) {
    auto& screen = Platform::GameObject::Create("Loading");
    auto& picker = screen.AddComponent<SKV::LoadingScreenPicker>();
    // The picker gets its pictures and its image after it was added, so the draw has to wait for
    // the tick that follows.
    picker.m_textures = pictures;
    picker.m_loadingScreen = &screen.AddComponent<Platform::UI::Image>();
    Tick();
    ASSERT_NE(picker.m_loadingScreen->sprite(), nullptr);
    shown.insert(picker.m_loadingScreen->sprite().get());
    Platform::Object::Destroy(&screen);
  }
  EXPECT_EQ(shown.size(), pictures.size());
}

TEST_F(LayoutTest, AFourDotRingSitsAtTheRightTopLeftAndBottomMiddles) {
  auto& ring = Platform::GameObject::Create("Ring");
  Platform::UI::RectTransform::Of(ring);
  // The dots exist before the LoadingVisual is added, so it finds its four children when it places
  // them.
  for (int i = 0; i < 4; ++i) Platform::GameObject::Create("Dot", ring.transform()).AddComponent<Platform::UI::Image>();
  ring.AddComponent<SKV::LoadingVisual>();
  Tick(2);
  // Dot i sits at an angle of i * 90 degrees on a circle of radius 0.5 around (0.5, 0.5). Dot 1 at
  // 90 degrees is at (0.5 + 0, 0.5 + 0.5), the middle of the top edge.
  const Platform::Vector2 expected[] = {{1.0f, 0.5f}, {0.5f, 1.0f}, {0.0f, 0.5f}, {0.5f, 0.0f}};
  for (int i = 0; i < 4; ++i) {
    const auto& dot = Platform::UI::RectTransform::Of(ring.transform().GetChild(i).gameObject());
    EXPECT_NEAR(dot.anchorMin().x, expected[i].x, 1e-5f) << i;
    EXPECT_NEAR(dot.anchorMin().y, expected[i].y, 1e-5f) << i;
    // Equal anchors pin a dot to one point, so it keeps its own size when the ring is resized.
    EXPECT_EQ(dot.anchorMin(), dot.anchorMax());
  }
}

TEST_F(LayoutTest, AFacerShowsItsFrontToTheMainCamera) {
  auto& eye = Platform::GameObject::Create("MainCamera");
  eye.SetTag("MainCamera");
  eye.AddComponent<Platform::Camera>();
  eye.transform().SetPosition({0.0f, 0.0f, -10.0f});
  auto& sign = Platform::GameObject::Create("Sign");
  // Three units to the side on purpose. A sign that aimed at the camera's position would have a
  // forward x of about -0.29, whereas one that takes the camera's direction reversed has exactly
  // 0, which is what the check below asks for.
  sign.transform().SetPosition({3.0f, 0.0f, 0.0f});
  sign.AddComponent<SKV::FaceMainCamera>();
  Tick();
  // Its forward is the camera's backward: the front turned to whoever looks through it.
  const Platform::Vector3 forward = sign.transform().forward();
  EXPECT_NEAR(forward.z, -1.0f, 1e-4f);
  EXPECT_NEAR(forward.x, 0.0f, 1e-4f);

  // FaceUICamera goes by positions and points the other way: from the camera at z -10 to the label
  // at z 10 is +z, so forward.z is 1 here where the sign had -1.
  auto& label = Platform::GameObject::Create("Label");
  label.transform().SetPosition({0.0f, 0.0f, 10.0f});
  label.AddComponent<SKV::FaceUICamera>().cam = eye.GetComponent<Platform::Camera>();
  Tick();
  EXPECT_NEAR(label.transform().forward().z, 1.0f, 1e-4f) << "pointing from the camera to the label";
}

}  // namespace
}  // namespace UITests
