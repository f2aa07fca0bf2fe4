// The garage's stand as a picture sees it: from the stand's view the ship on the turntable
// fills the middle of the picture, and the hub's party ships, which stay in the scene while
// the garage is open, are out of sight.

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "game/menus/display/GarageVisualizer.hpp"
#include "game/menus/display/MainMenuPartyShips.hpp"
#include "game/menus/display/MenuTemplates.hpp"
#include "game/menus/display/SpinningModel.hpp"
#include "game/ui/UITestSupport.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/rendering/pictures/PictureRenderer.hpp"

namespace UITests {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

using Pixels = std::vector<Platform::Color32>;

bool Differ(Platform::Color32 p, Platform::Color32 q) { return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 24; }

// Pixels that differ between two pictures, in the middle half of the picture and outside it.
std::pair<int, int> Changed(const Pixels& a, const Pixels& b) {
  std::pair<int, int> changed;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * kWidth + x);
      if (!Differ(a[i], b[i])) continue;
      const bool middle = x > kWidth / 4 && x < kWidth * 3 / 4 && y > kHeight / 4 && y < kHeight * 3 / 4;
      ++(middle ? changed.first : changed.second);
    }
  return changed;
}

class GarageStandPictureTest : public EngineTest {
 protected:
  // What the camera at the stand's view sees now, copied out of the renderer.
  Pixels Frame(Platform::PictureRenderer& renderer) {
    const Platform::PictureImage& image = renderer.Render(*view);
    Pixels pixels;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) pixels.push_back(image.GetPixel32(x, y));
    return pixels;
  }
  Platform::Camera* view = nullptr;
};

TEST_F(GarageStandPictureTest, TheStandsViewSeesTheShipOnItsTurntableAndNotTheHubsShips) {
  SKV::GarageVisualizer& stand = SKV::CreateGarageStand();
  SKV::MainMenuPartyShips& hub = SKV::CreateHubPartyShips();
  const Platform::Transform* marker = stand.transform().Find(SKV::kGarageViewName);
  ASSERT_NE(marker, nullptr) << "the stand says where it is seen from";
  Platform::GameObject& eye = Platform::GameObject::Create("Eye");
  view = &eye.AddComponent<Platform::Camera>();
  view->transform().SetPositionAndRotation(marker->position(), marker->rotation());
  Tick();

  Platform::PictureRenderer renderer(kWidth, kHeight);
  // A ship where the hub's player stands is not in the garage's view.
  ASSERT_FALSE(hub._positions.empty());
  Platform::GameObject* hubShip = Platform::Object::Instantiate(SKV::MakeMenuShipTemplate(), hub._positions.front().Get());
  ASSERT_NE(hubShip, nullptr);
  const Pixels withHubShip = Frame(renderer);
  Platform::Object::Destroy(hubShip);
  Tick();
  const Pixels bare = Frame(renderer);
  EXPECT_EQ(Changed(withHubShip, bare), std::make_pair(0, 0));

  auto* turntable = stand.GetComponentInChildren<SKV::SpinningModel>();
  ASSERT_NE(turntable, nullptr);
  Platform::GameObject* ship = Platform::Object::Instantiate(SKV::MakeMenuShipTemplate(), &turntable->transform());
  ASSERT_NE(ship, nullptr);
  Tick();
  const auto [middle, edges] = Changed(Frame(renderer), bare);
  EXPECT_GT(middle, kWidth * kHeight / 100) << "the ship shows in the middle of the view";
  EXPECT_EQ(edges, 0) << "and all of it is in the view";
}

}  // namespace
}  // namespace UITests
