#include <gtest/gtest.h>

#include "platform/engine/UITestSupport.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/ui/RectTransformUtility.hpp"
#include "platform/engine/core/Transform.hpp"

using namespace UITests;

namespace {

class RectTransformTest : public UITest {
 protected:
  void SetUp() override {
    // A 400 x 300 panel centred on the screen: world x 300..700, y 250..550.
    panel = &MakeRect("Panel", canvas.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 300});
  }
  Canvas& canvas = MakeCanvas();
  RectTransform* panel = nullptr;
};

TEST_F(RectTransformTest, InterfaceComponentsBringTheirRectTransform) {
  GameObject& object = GameObject::Create("Plain", panel->transform());
  EXPECT_EQ(RectTransform::Find(object), nullptr);
  Canvas& nested = object.AddComponent<Canvas>();
  ASSERT_NE(RectTransform::Find(object), nullptr);
  EXPECT_EQ(&nested.rectTransform(), RectTransform::Find(object));
  EXPECT_TRUE(RectNear(WorldRect(nested.rectTransform()), {450, 350, 100, 100})) << "the default 100 x 100 at the centre";
}

TEST_F(RectTransformTest, OverlayCanvasCoversTheScreenInPixels) {
  RectTransform& root = canvas.rectTransform();
  EXPECT_TRUE(RectNear(root.rect(), {-500, -400, 1000, 800}));
  EXPECT_TRUE(RectNear(WorldRect(root), {0, 0, 1000, 800}));
  EXPECT_TRUE(RectNear(WorldRect(*panel), {300, 250, 400, 300}));
}

struct AnchorCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  Rect localRect;   // rect(): around the pivot
  Rect screenRect;  // from the world corners
};

class AnchorCases : public RectTransformTest, public testing::WithParamInterface<AnchorCase> {};

// Hand-computed against the 400 x 300 panel at (300, 250).
INSTANTIATE_TEST_SUITE_P(
    RectTransform, AnchorCases,
    testing::Values(
        AnchorCase{"CentrePoint", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {10, 20}, {-50, -25, 100, 50},
                   {460, 395, 100, 50}},
        AnchorCase{"TopLeftPoint", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -20}, {0, -50, 100, 50},
                   {310, 480, 100, 50}},
        AnchorCase{"BottomRightPivotCentre", {1, 0}, {1, 0}, {.5f, .5f}, {60, 40}, {-30, 20}, {-30, -20, 60, 40},
                   {640, 250, 60, 40}},
        AnchorCase{"Stretch", {0, 0}, {1, 1}, {.5f, .5f}, {-40, -60}, {-10, -10}, {-180, -120, 360, 240},
                   {310, 270, 360, 240}},
        AnchorCase{"StretchTopStrip", {0, 1}, {1, 1}, {.5f, 1}, {-20, 80}, {0, -5}, {-190, -80, 380, 80},
                   {310, 465, 380, 80}},
        AnchorCase{"HalfAnchors", {.25f, .5f}, {.75f, .5f}, {0, 0}, {0, 30}, {0, 0}, {0, 0, 200, 30},
                   {400, 400, 200, 30}}),
    [](const testing::TestParamInfo<AnchorCase>& info) { return std::string(info.param.name); });

TEST_P(AnchorCases, RectAndCornersMatchHandComputedValues) {
  const AnchorCase& c = GetParam();
  RectTransform& rect = MakeRect(c.name, panel->transform(), c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta,
                                 c.anchoredPosition);
  EXPECT_TRUE(RectNear(rect.rect(), c.localRect));
  EXPECT_TRUE(RectNear(WorldRect(rect), c.screenRect));
  EXPECT_TRUE(Vec2Near(rect.anchoredPosition(), c.anchoredPosition));
}

TEST_F(RectTransformTest, OffsetsMoveEdgesAndKeepTheOthers) {
  RectTransform& rect = MakeRect("Stretch", panel->transform(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0});
  rect.SetOffsetMin({10, 20});
  rect.SetOffsetMax({-30, -40});
  EXPECT_TRUE(Vec2Near(rect.sizeDelta(), {-40, -60}));
  EXPECT_TRUE(Vec2Near(rect.anchoredPosition(), {-10, -10}));
  EXPECT_TRUE(RectNear(WorldRect(rect), {310, 270, 360, 240}));
  EXPECT_TRUE(Vec2Near(rect.offsetMin(), {10, 20}));
  EXPECT_TRUE(Vec2Near(rect.offsetMax(), {-30, -40}));

  // Only the right edge: 30 further in.
  rect.SetOffsetMax({-60, -40});
  EXPECT_TRUE(RectNear(WorldRect(rect), {310, 270, 330, 240}));
}

TEST_F(RectTransformTest, ParentResizeCarriesStretchedAndCornerAnchoredChildren) {
  RectTransform& fill = MakeRect("Fill", panel->transform(), {0, 0}, {1, 1}, {.5f, .5f}, {-20, -20});
  RectTransform& corner = MakeRect("Corner", panel->transform(), {1, 1}, {1, 1}, {1, 1}, {50, 50}, {-5, -5});
  RectTransform& grandchild = MakeRect("Inner", fill.transform(), {0, 0}, {1, 0}, {.5f, 0}, {0, 10});
  panel->SetSizeDelta({600, 400});  // now x 200..800, y 200..600
  EXPECT_TRUE(RectNear(WorldRect(fill), {210, 210, 580, 380}));
  EXPECT_TRUE(RectNear(WorldRect(corner), {745, 545, 50, 50}));
  EXPECT_TRUE(RectNear(WorldRect(grandchild), {210, 210, 580, 10}));
  EXPECT_TRUE(Vec2Near(corner.anchoredPosition(), {-5, -5}));
}

TEST_F(RectTransformTest, PivotAndAnchorChangesKeepTheAnchoredPosition) {
  RectTransform& rect = MakeRect("Box", panel->transform(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 100}, {20, 0});
  rect.SetPivot({0, 0});  // the pivot stays put, so the box moves up and right by half its size
  EXPECT_TRUE(Vec2Near(rect.anchoredPosition(), {20, 0}));
  EXPECT_TRUE(RectNear(WorldRect(rect), {520, 400, 100, 100}));
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({0, 0});  // the reference is now the panel's lower-left corner
  EXPECT_TRUE(RectNear(WorldRect(rect), {320, 250, 100, 100}));
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsAndInsetFromEdges) {
  RectTransform& rect = MakeRect("Bar", panel->transform(), {0.25f, 0}, {0.75f, 1}, {.5f, .5f}, {0, 0});
  rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150);  // anchors span 200
  EXPECT_FLOAT_EQ(rect.sizeDelta().x, -50);
  EXPECT_FLOAT_EQ(rect.rect().width, 150);

  rect.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 40);
  rect.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 20, 60);
  EXPECT_TRUE(RectNear(WorldRect(rect), {320, 500, 60, 40}));
  rect.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 0, 100);
  rect.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Bottom, 5, 20);
  EXPECT_TRUE(RectNear(WorldRect(rect), {600, 255, 100, 20}));
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
  RectTransform& rect = MakeRect("Box", panel->transform(), {0, 0}, {0, 0}, {0, 0}, {10, 10}, {5, 5});
  Vector3 local = rect.transform().localPosition();
  rect.transform().SetLocalPosition(local + Vector3(7, -3, 0));
  EXPECT_TRUE(Vec2Near(rect.anchoredPosition(), {12, 2}));
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPoseOrTheAnchoredPosition) {
  // A second panel whose pivot is at its lower left: same anchored position, other place.
  RectTransform& other = MakeRect("Other", canvas.transform(), {0, 0}, {0, 0}, {0, 0}, {200, 200}, {100, 100});
  RectTransform& kept = MakeRect("Kept", panel->transform(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {20, 20}, {10, 10});
  RectTransform& moved = MakeRect("Moved", panel->transform(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {20, 20}, {10, 10});
  Rect before = WorldRect(kept);

  kept.transform().SetParent(other.transform(), true);
  EXPECT_TRUE(RectNear(WorldRect(kept), before));
  moved.transform().SetParent(other.transform(), false);
  EXPECT_TRUE(Vec2Near(moved.anchoredPosition(), {10, 10}));
  EXPECT_TRUE(RectNear(WorldRect(moved), {100 + 100 + 10 - 10, 100 + 100 + 10 - 10, 20, 20}));
}

TEST_F(RectTransformTest, CanvasScaleFactorScalesTheTreeAboutTheScreen) {
  canvas.SetScaleFactor(2.0f);
  EXPECT_TRUE(RectNear(canvas.rectTransform().rect(), {-250, -200, 500, 400}));
  RectTransform& topLeft = MakeRect("TopLeft", canvas.transform(), {0, 1}, {0, 1}, {0, 1}, {100, 50});
  EXPECT_TRUE(RectNear(WorldRect(topLeft), {0, 700, 200, 100}));
  // The screen grows: the canvas follows at once.
  Screen::SetResolution(1200, 800);
  EXPECT_TRUE(RectNear(canvas.rectTransform().rect(), {-300, -200, 600, 400}));
  EXPECT_TRUE(RectNear(WorldRect(topLeft), {0, 700, 200, 100}));
}

TEST_F(RectTransformTest, ScreenPointsConvertOnOverlayAndWorldSpaceCanvases) {
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, {350, 300}, nullptr, local));
  EXPECT_TRUE(Vec2Near(local, {-150, -100}));
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*panel, {300, 250}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*panel, {700, 300}));  // the far edge is out
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*panel, {299, 300}));

  // A world-space canvas 10 units in front of a camera, 1 unit per 100 canvas units.
  GameObject& eye = GameObject::Create("Camera");
  Camera& camera = eye.AddComponent<Camera>();
  GameObject& worldObject = GameObject::Create("WorldCanvas");
  Canvas& world = worldObject.AddComponent<Canvas>();
  world.SetRenderMode(RenderMode::WorldSpace);
  world.SetWorldCamera(&camera);
  RectTransform& board = world.rectTransform();
  board.SetSizeDelta({400, 300});
  worldObject.transform().SetPosition({0, 0, 10});
  worldObject.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
  Vector2 centre = RectTransformUtility::WorldToScreenPoint(&camera, {0, 0, 10});
  EXPECT_TRUE(Vec2Near(centre, {500, 400}));
  Vector2 hit;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(board, centre + Vector2(100, 0), &camera, hit));
  // 100 pixels right at 10 units is 10 * tan(30) * (100 / 400) * aspect... recompute through the camera.
  Vector3 worldHit = camera.ScreenToWorldPoint({600, 400, 10});
  EXPECT_TRUE(Vec2Near(hit, {worldHit.x * 100.0f, 0}, 1e-2f));
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(board, centre, &camera));
}

TEST_F(RectTransformTest, CameraCanvasFillsTheCamerasViewAtItsPlaneDistance) {
  Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
  camera.transform().SetPosition({3, 2, -5});
  GameObject& object = GameObject::Create("CameraCanvas");
  Canvas& seen = object.AddComponent<Canvas>();
  seen.SetRenderMode(RenderMode::ScreenSpaceCamera);
  seen.SetWorldCamera(&camera);
  seen.SetPlaneDistance(10);
  RectTransform& corner = MakeRect("Corner", object.transform(), {1, 1}, {1, 1}, {1, 1}, {100, 80});
  std::array<Vector3, 4> corners;
  corner.GetWorldCorners(corners);
  // Through the camera the canvas is the screen again: the corner box is at the top right.
  Vector2 topRight = RectTransformUtility::WorldToScreenPoint(&camera, corners[2]);
  Vector2 bottomLeft = RectTransformUtility::WorldToScreenPoint(&camera, corners[0]);
  EXPECT_TRUE(Vec2Near(topRight, {1000, 800}, 1e-2f));
  EXPECT_TRUE(Vec2Near(bottomLeft, {900, 720}, 1e-2f));
  EXPECT_NEAR(camera.WorldToScreenPoint(corners[0]).z, 10.0f, 1e-4f);
  EXPECT_EQ(seen.eventCamera(), &camera);

  camera.transform().SetPositionAndRotation({-4, 1, 0}, Quaternion::Euler(0, 30, 0));
  Tick();  // the canvas follows its camera every frame
  corner.GetWorldCorners(corners);
  EXPECT_TRUE(Vec2Near(RectTransformUtility::WorldToScreenPoint(&camera, corners[2]), {1000, 800}, 1e-2f));
}

}  // namespace
