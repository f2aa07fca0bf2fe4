// What the race picture draws of its own (the boosters' flames) shows only to a camera that
// draws the racer's layer, as the ship itself does.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "RacePicture.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/race/ship/Thrusters.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/physics/CharacterController.hpp"
#include "platform/engine/rendering/Camera.hpp"

namespace {

using Platform::Color32;
using Platform::Vector3;

constexpr int kShipLayer = 10;

// Within the rounding of the picture's colours.
bool Near(Color32 a, Color32 b) { return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3; }

class RacePictureTest : public ::testing::Test {
 protected:
  RacePictureTest() {
    Platform::Console::SetEcho(false);
    Platform::Screen::SetResolution(Aerorig::RacePicture::kWidth, Aerorig::RacePicture::kHeight);
    // Straight down on the racer: +x to the right of the picture, +z up it.
    Platform::GameObject& eye = Platform::GameObject::Create("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPositionAndRotation({0, 30, 0}, Platform::Quaternion::Euler(90, 0, 0));
    camera = &eye.AddComponent<Platform::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(12.0f);

    // A racer facing +z with both boosters burning: the flames reach back behind it.
    Platform::GameObject& ship = Platform::GameObject::Create("Rival");
    ship.SetLayer(kShipLayer);
    auto& body = ship.AddComponent<Platform::CharacterController>();
    body.SetRadius(0.5f);
    body.SetHeight(2.0f);
    auto& thrusters = ship.AddComponent<SKV::Thrusters>();
    thrusters.m_boostValues.resize(SKV::Thrusters::kBoosterCount);
    for (auto& booster : thrusters.m_boostValues) booster.visual = 1.0f;
    racer = &ship.AddComponent<SKV::NetworkedShip>();
  }
  ~RacePictureTest() override { Platform::Console::SetEcho(true); }

  Color32 PixelAt(const Platform::PictureImage& image, Vector3 world) const {
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return image.GetPixel32(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }

  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
  Platform::Camera* camera = nullptr;
  SKV::NetworkedShip* racer = nullptr;
  Aerorig::RacePicture picture;
};

TEST_F(RacePictureTest, FlamesShowOnlyToCamerasThatDrawTheRacersLayer) {
  struct Case {
    const char* name;
    int mask;
    bool flames;
  };
  const Case cases[] = {{"everything drawn", -1, true},
                        {"the racers' layer alone", 1 << kShipLayer, true},
                        {"the racers' layer hidden", ~(1 << kShipLayer), false},
                        {"nothing drawn", 0, false}};
  const Color32 background(Aerorig::RacePicture::Style().background);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    camera->SetCullingMask(c.mask);
    const Platform::PictureImage* image = picture.Draw();
    ASSERT_NE(image, nullptr);
    // Behind the ship's tail, where only a flame reaches.
    for (float side : {-0.25f, 0.25f}) {
      const Color32 flame = PixelAt(*image, {side, 0, -2.0f});
      EXPECT_EQ(!Near(flame, background), c.flames) << "at x " << side << ": " << int(flame.r) << ", " << int(flame.g) << ", "
                                               << int(flame.b);
    }
    // Beside the racer the picture stays empty.
    EXPECT_TRUE(Near(PixelAt(*image, {-8, 0, -8}), background));
  }
}

TEST_F(RacePictureTest, AStackedCameraDrawsTheFlamesTheMainCameraHides) {
  camera->SetCullingMask(~(1 << kShipLayer));
  Platform::GameObject& overlayObject = Platform::GameObject::Create("Overlay Camera");
  overlayObject.transform().SetPositionAndRotation(camera->transform().position(), camera->transform().rotation());
  auto& overlay = overlayObject.AddComponent<Platform::Camera>();
  overlay.SetOrthographic(true);
  overlay.SetOrthographicSize(12.0f);
  overlay.SetRenderType(Platform::CameraRenderType::Overlay);
  overlay.SetCullingMask(1 << kShipLayer);
  camera->cameraStack().emplace_back(&overlay);

  const Platform::PictureImage* image = picture.Draw();
  ASSERT_NE(image, nullptr);
  for (float side : {-0.25f, 0.25f})
    EXPECT_FALSE(Near(PixelAt(*image, {side, 0, -2.0f}), Aerorig::RacePicture::Style().background)) << side;
}

}  // namespace
