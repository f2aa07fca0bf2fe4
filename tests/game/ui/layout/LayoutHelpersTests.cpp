// The layout helpers: the canvas order table, a sorter without a canvas, the loading ring's
// places, and the objects that face a camera.

#include <gtest/gtest.h>

#include "game/ui/UITestSupport.hpp"
#include "game/ui/layout/CanvasSortingOrder.hpp"
#include "game/ui/layout/FaceCamera.hpp"
#include "game/ui/layout/LoadingVisual.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace UITests {
namespace {

using Type = SKV::CanvasSortingOrder::Type;

TEST(CanvasSortingOrder, EachTypeHasItsDrawingOrderAndAnythingElseMinusOne) {
  struct Case {
    int type;
    int order;
  };
  for (const Case& c : {Case{0, -1}, Case{1, 15}, Case{2, 10}, Case{3, 7}, Case{4, 6}, Case{5, 4}, Case{6, 4}, Case{7, 20},
                        Case{8, -1}, Case{9, 3}, Case{10, 4}, Case{11, 5}, Case{12, 8}, Case{13, 9}, Case{14, 16},
                        Case{15, -1}, Case{-3, -1}})
    EXPECT_EQ(SKV::CanvasSortingOrder::GetSortingOrder(static_cast<Type>(c.type)), c.order) << c.type;
}

class LayoutTest : public EngineTest {};

TEST_F(LayoutTest, ASorterSetsItsOwnCanvasAndWithoutOneTouchesNone) {
  auto& overlay = Platform::GameObject::Create("Overlay");
  auto& canvas = overlay.AddComponent<Platform::UI::Canvas>();
  overlay.SetActive(false);
  overlay.AddComponent<SKV::CanvasSortingOrder>().m_type = Type::Transition;
  overlay.SetActive(true);
  EXPECT_EQ(canvas.sortingOrder(), 10);

  auto& other = Platform::GameObject::Create("Other").AddComponent<Platform::UI::Canvas>();
  other.SetSortingOrder(42);
  Platform::GameObject::Create("Lonely").AddComponent<SKV::CanvasSortingOrder>().m_type = Type::Debug;
  EXPECT_EQ(other.sortingOrder(), 42);
  EXPECT_EQ(canvas.sortingOrder(), 10);
}

TEST_F(LayoutTest, AFourDotRingSitsAtTheRightTopLeftAndBottomMiddles) {
  auto& ring = Platform::GameObject::Create("Ring");
  Platform::UI::RectTransform::Of(ring);
  for (int i = 0; i < 4; ++i) Platform::GameObject::Create("Dot", ring.transform()).AddComponent<Platform::UI::Image>();
  ring.AddComponent<SKV::LoadingVisual>();
  Tick(2);
  const Platform::Vector2 expected[] = {{1.0f, 0.5f}, {0.5f, 1.0f}, {0.0f, 0.5f}, {0.5f, 0.0f}};
  for (int i = 0; i < 4; ++i) {
    const auto& dot = Platform::UI::RectTransform::Of(ring.transform().GetChild(i).gameObject());
    EXPECT_NEAR(dot.anchorMin().x, expected[i].x, 1e-5f) << i;
    EXPECT_NEAR(dot.anchorMin().y, expected[i].y, 1e-5f) << i;
    EXPECT_EQ(dot.anchorMin(), dot.anchorMax());
  }
}

TEST_F(LayoutTest, AFacerShowsItsFrontToTheMainCamera) {
  auto& eye = Platform::GameObject::Create("MainCamera");
  eye.SetTag("MainCamera");
  eye.AddComponent<Platform::Camera>();
  eye.transform().SetPosition({0.0f, 0.0f, -10.0f});
  auto& sign = Platform::GameObject::Create("Sign");
  sign.transform().SetPosition({3.0f, 0.0f, 0.0f});
  sign.AddComponent<SKV::FaceMainCamera>();
  Tick();
  // Its forward is the camera's backward: the front turned to whoever looks through it.
  const Platform::Vector3 forward = sign.transform().forward();
  EXPECT_NEAR(forward.z, -1.0f, 1e-4f);
  EXPECT_NEAR(forward.x, 0.0f, 1e-4f);

  auto& label = Platform::GameObject::Create("Label");
  label.transform().SetPosition({0.0f, 0.0f, 10.0f});
  label.AddComponent<SKV::FaceUICamera>().cam = eye.GetComponent<Platform::Camera>();
  Tick();
  EXPECT_NEAR(label.transform().forward().z, 1.0f, 1e-4f) << "pointing from the camera to the label";
}

}  // namespace
}  // namespace UITests
