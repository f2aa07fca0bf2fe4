// The small interface pieces: the touch cache answering for the current touch, swipes passed
// to the scroll views around, the blur's weights, the circular layout, the height fitter and
// the build-number label without its asset.

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "game/ui/UITestSupport.hpp"
#include "game/ui/components/SceneWidgets.hpp"
#include "game/ui/components/SwipeScrollHandler.hpp"
#include "game/ui/components/TouchInputRaycasts.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/rendering/RenderTexture.hpp"
#include "platform/engine/input/InputDevices.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/events/EventSystem.hpp"
#include "platform/engine/ui/events/GraphicRaycaster.hpp"
#include "platform/engine/ui/layout/VerticalLayoutGroup.hpp"

namespace UITests {
namespace {

using Platform::UI::RectTransform;

// Builds small interface scenes in code and checks what the widgets make of them: raycast answers,
// drags passed upward, blurred pixels, child positions, a fitted height and a label's text. Most
// tests use EngineTest's single booted engine; some call the widget's method directly, others need
// a Tick before the result shows. The two-device test owns its engines and must enter an
// EngineScope before touching either. Box pins pivot and anchors to the parent's lower left
// corner, so `at` is the rect's own lower left corner and `size` extends right and up from it.
RectTransform& Box(const std::string& name, Platform::Transform& parent, Platform::Vector2 at, Platform::Vector2 size) {
  RectTransform& rect = RectTransform::Of(Platform::GameObject::Create(name, parent));
  rect.SetPivot({0.0f, 0.0f});
  rect.SetAnchorsSizeAndPosition({0.0f, 0.0f}, {0.0f, 0.0f}, size, at);
  return rect;
}

TEST_F(EngineTest, TheTouchCacheAnswersForTheCurrentTouchAndACanvasWithoutRaycasterForNone) {
  // The size is fixed so that touch positions in pixels match the canvas; both points used below
  // lie on the screen.
  Platform::Screen::SetResolution(1000, 800);
  Platform::GameObject::Create("EventSystem").AddComponent<Platform::UI::EventSystem>();
  Platform::GameObject& canvasObject = Platform::GameObject::Create("Canvas");
  auto& canvas = canvasObject.AddComponent<Platform::UI::Canvas>();
  canvasObject.AddComponent<Platform::UI::GraphicRaycaster>();
  // It covers 0 to 100 on both axes, so the touch at (50, 50) hits it and the one at (500, 500)
  // misses.
  RectTransform& button = Box("Button", canvasObject.transform(), {0.0f, 0.0f}, {100.0f, 100.0f});
  button.gameObject().AddComponent<Platform::UI::Image>();

  Platform::Touchscreen::BeginTouch(1, {50.0f, 50.0f});
  Tick();
  EXPECT_TRUE(SKV::TouchInputRaycasts::IsFirstRaycastResult(&button.gameObject(), &canvas));
  Platform::Touchscreen::MoveTouch(1, {500.0f, 500.0f});
  // The answer is held for the touch as it stands, so a frame has to pass after the move before
  // asking again.
  Tick();
  EXPECT_FALSE(SKV::TouchInputRaycasts::IsFirstRaycastResult(&button.gameObject(), &canvas));
  Platform::Touchscreen::EndTouch(1);

  auto& bare = Platform::GameObject::Create("Bare").AddComponent<Platform::UI::Canvas>();
  // Taking the count first leaves the check independent of how many canvases were cached before.
  const std::size_t cached = SKV::TouchInputRaycasts::CachedCanvasCount();
  EXPECT_FALSE(SKV::TouchInputRaycasts::IsFirstRaycastResult(&button.gameObject(), &bare));
  EXPECT_EQ(SKV::TouchInputRaycasts::CachedCanvasCount(), cached + 1);
  // Even a canvas without a raycaster gets an entry, and its result list is empty.
  EXPECT_TRUE(SKV::TouchInputRaycasts::GetCanvasRaycaster(bare).RaycastResults().empty());
}

// Counts the drags an outer scroll view is handed.
class OuterDrags : public Platform::Behaviour, public Platform::UI::IBeginDragHandler {
 public:
  void OnBeginDrag(Platform::UI::PointerEventData&) override { ++begun; }
  int begun = 0;
};

TEST_F(EngineTest, ASwipeAcrossAListGoesToItsParentButOneAtFortyFiveDegreesStays) {
  Platform::GameObject& outer = Platform::GameObject::Create("Outer");
  auto& parent = outer.AddComponent<OuterDrags>();
  Platform::GameObject& list = Platform::GameObject::Create("List", outer.transform());
  auto& swipe = list.AddComponent<SKV::SwipeScrollHandler>();
  // The list scrolls sideways, so a mostly vertical swipe is one it cannot use and hands to its
  // parent.
  swipe.SetHorizontal(true);
  swipe.SetVertical(false);
  struct Case {
    Platform::Vector2 delta;
    bool routed;
  };
  // (1, 5) is steeper than it is wide and is routed; (5, 1) stays; (3, 3) is a tie, and a tie
  // stays with the list.
  const Case cases[] = {{{1.0f, 5.0f}, true}, {{5.0f, 1.0f}, false}, {{3.0f, 3.0f}, false}};
  int expected = 0;
  for (const Case& c : cases) {
    Platform::UI::PointerEventData drag;
    drag.delta = c.delta;
    swipe.OnBeginDrag(drag);
    EXPECT_EQ(swipe.RoutesToParent(), c.routed) << c.delta.x << "," << c.delta.y;
    expected += c.routed ? 1 : 0;
    swipe.OnEndDrag(drag);
    // The end of a drag clears the routing, so one swipe's direction does not leak into the next.
    EXPECT_FALSE(swipe.RoutesToParent());
  }
  EXPECT_EQ(parent.begun, expected);
}

TEST(GaussianBlur, TheWeightsAreSymmetricAndSumToOne) {
  const auto weights = SKV::GaussianBlur::Weights();
  EXPECT_NEAR(std::accumulate(weights.begin(), weights.end(), 0.0f), 1.0f, 1e-5f);
  // Index 15 is the centre of the kernel, which reaches 15 pixels to either side.
  for (int i = 1; i <= 15; ++i) EXPECT_FLOAT_EQ(weights[15 + i], weights[15 - i]) << i;
  // Equal weights would pass both checks above, so this one makes sure the centre counts for more
  // than its neighbour.
  EXPECT_GT(weights[15], weights[16]);
}

// A white point on clear spreads by the weights across and down; the influence blends the
// blurred image over the one that came; without its program the image passes unchanged.
TEST_F(EngineTest, TheBlurSpreadsAPointByItsWeightsAndBlendsItOverTheImageByInfluence) {
  const auto w = SKV::GaussianBlur::Weights();
  auto& blur = Platform::GameObject::Create("Camera").AddComponent<SKV::GaussianBlur>();
  // Width and height differ, so mixed-up axes would show. The point at (20, 18) has at least 18
  // pixels on every side, which keeps the 15-pixel kernel clear of the edges and leaves room to
  // look at offset 16.
  Platform::RenderTexture source(41, 37), destination(41, 37);
  source.Create();
  destination.Create();
  source.SetPixel(20, 18, Platform::Color(1, 1, 1, 1));

  blur.OnRenderImage(source, destination);
  EXPECT_EQ(destination.GetPixel(20, 18).r, 1.0f);

  blur.gaussianBlur = SKV::MakeGaussianBlurProgram();
  struct Case {
    float influence;
    int dx, dy;
  };
  // The offset (-7, 15) lies on the kernel's last row, while 16 is one pixel beyond it and must
  // stay clear.
  for (const Case c : {Case{1.0f, 0, 0}, Case{1.0f, 3, 0}, Case{1.0f, -7, 15}, Case{1.0f, 16, 0},
                       Case{0.5f, 0, 0}, Case{0.5f, 2, -1}, Case{0.0f, 0, 0}}) {
    blur.Influence = c.influence;
    blur.OnRenderImage(source, destination);
    const bool inside = std::abs(c.dx) <= 15 && std::abs(c.dy) <= 15;
    // The blur runs across and then down, so a point's share at an offset is the product of the
    // two weights.
    const float spread = inside ? w[15 + c.dx] * w[15 + c.dy] : 0.0f;
    const float original = c.dx == 0 && c.dy == 0 ? 1.0f : 0.0f;
    // A plain linear blend: influence 0 leaves the original, 1 gives the blur, and 0.5 at the
    // centre lands halfway between 1 and w[15] * w[15].
    const float expected = original + (spread - original) * c.influence;
    EXPECT_NEAR(destination.GetPixel(20 + c.dx, 18 + c.dy).r, expected, 1e-6f)
        << c.influence << " at " << c.dx << "," << c.dy;
    EXPECT_NEAR(destination.GetPixel(20 + c.dx, 18 + c.dy).a, expected, 1e-6f);
  }

  // Beyond the edge the edge pixel stands in: a full column at the left edge stays full there.
  for (int y = 0; y < 37; ++y) source.SetPixel(0, y, Platform::Color(1, 1, 1, 1));
  blur.Influence = 1.0f;
  blur.OnRenderImage(source, destination);
  float edge = 0.0f;
  // For a pixel in column 0, offsets -15 to 0 all read the full column and offsets 1 to 15 read
  // clear ones, so the result is the centre weight plus one whole side. Going down, the column is
  // full and the weights sum to 1. The white point in column 20 is out of reach.
  for (int k = 0; k <= 15; ++k) edge += w[15 - k];
  EXPECT_NEAR(destination.GetPixel(0, 2).r, edge, 1e-5f);
}

TEST(GaussianBlur, EachDeviceBlursItsOwnCamera) {
  Platform::Engine first, second;
  SKV::GaussianBlur* blurs[2] = {};
  Platform::Engine* engines[2] = {&first, &second};
  for (int i = 0; i < 2; ++i) {
    // Objects are created in whichever engine is current, so the scope has to be open before Boot
    // and Create.
    Platform::EngineScope in(*engines[i]);
    engines[i]->Boot();
    blurs[i] = &Platform::GameObject::Create("Camera").AddComponent<SKV::GaussianBlur>();
    engines[i]->Tick(0.016f);
  }
  // The question comes after both cameras exist; one instance shared by the process would give the
  // same camera twice and fail for one device.
  for (int i = 0; i < 2; ++i) {
    Platform::EngineScope in(*engines[i]);
    EXPECT_EQ(SKV::GaussianBlur::Instance(), blurs[i]) << "device " << i;
  }
}

TEST_F(EngineTest, FourChildrenOnTheCircleSitAQuarterTurnApart) {
  Platform::GameObject& object = Platform::GameObject::Create("Radial");
  RectTransform::Of(object);
  auto& radial = object.AddComponent<SKV::RadialLayoutGroup>();
  for (int i = 0; i < 4; ++i) RectTransform::Of(Platform::GameObject::Create("Child", object.transform()));
  Platform::GameObject& hidden = Platform::GameObject::Create("Hidden", object.transform());
  RectTransform::Of(hidden);
  // An inactive child must not take a place: counting it would make the step 360 / 5 = 72 degrees
  // instead of 90.
  hidden.SetActive(false);
  radial.SetLayoutVertical();
  // With the default settings the radius is 100, the first child sits to the right and the rest
  // follow counterclockwise.
  const Platform::Vector3 expected[] = {{100, 0, 0}, {0, 100, 0}, {-100, 0, 0}, {0, -100, 0}};
  for (int i = 0; i < 4; ++i) {
    const Platform::Vector3 at = object.transform().GetChild(i).localPosition();
    EXPECT_NEAR(at.x, expected[i].x, 1e-3f) << i;
    EXPECT_NEAR(at.y, expected[i].y, 1e-3f) << i;
  }
}

TEST_F(EngineTest, TheFitterAddsTheRowsTheirSpacingAndPadding) {
  Platform::GameObject& object = Platform::GameObject::Create("Fitter");
  RectTransform& content = RectTransform::Of(object);
  auto& fitter = object.AddComponent<SKV::ScrollFitter>();
  fitter.m_rectTransform = &content;
  for (int g = 0; g < 2; ++g) {
    Platform::GameObject& column = Platform::GameObject::Create("Column", object.transform());
    RectTransform::Of(column);
    auto& group = column.AddComponent<Platform::UI::VerticalLayoutGroup>();
    group.SetSpacing(10.0f);
    // With height control and forced expansion off, the rows keep the 20 units Box gave them.
    group.SetChildControlHeight(false);
    group.SetChildForceExpandHeight(false);
    for (int r = 0; r < 3; ++r) Box("Row", column.transform(), {0.0f, 0.0f}, {50.0f, 20.0f});
    Box("Off", column.transform(), {0.0f, 0.0f}, {50.0f, 20.0f}).gameObject().SetActive(false);
  }
  Tick();
  // Each column is 3 * 20 for its rows plus 2 * 10 between them, so 80, and two columns make 160.
  // The inactive row adds neither height nor spacing, and the padding here is zero.
  EXPECT_FLOAT_EQ(content.sizeDelta().y, 160.0f);
}

TEST_F(EngineTest, WithoutItsAssetTheBuildLabelKeepsItsText) {
  Platform::GameObject& object = Platform::GameObject::Create("Build");
  auto& text = object.AddComponent<Platform::UI::Text>();
  text.SetText("template text");
  // Only the label is wired and no build asset is supplied, so the first frame has nothing to
  // write over the text.
  object.AddComponent<SKV::ShowBuildNumber>().m_buildNumberText = &text;
  Tick();
  EXPECT_EQ(text.text(), "template text");
}

}  // namespace
}  // namespace UITests
