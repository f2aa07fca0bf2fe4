// The boosters' flames in the race picture are the ship model's own flames, as the
// presentation sizes, hides and colours them, and show only to a camera that draws the
// racer's layer, as the ship itself does.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "race/RacePicture.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/presentation/effects/TrailItem.hpp"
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

    // A racer facing +z with both boosters burning: the flames of its trail items reach back
    // behind it, as long as their scale makes them.
    Platform::GameObject& ship = Platform::GameObject::Create("Rival");
    ship.SetLayer(kShipLayer);
    auto& body = ship.AddComponent<Platform::CharacterController>();
    body.SetRadius(0.5f);
    body.SetHeight(2.0f);
    thrusters = &ship.AddComponent<SKV::Thrusters>();
    thrusters->m_boostValues.resize(SKV::Thrusters::kBoosterCount);
    racer = &ship.AddComponent<SKV::NetworkedShip>();
    SKV::TrailItemLook look;
    look.flameColor = kFlameColour;
    const Platform::Template item = SKV::MakeTrailItemTemplate(look);
    for (float side : {-0.25f, 0.25f}) {
      Platform::GameObject& anchor = Platform::GameObject::Create("Anchor", ship.transform());
      anchor.transform().SetLocalPosition({side, 0.0f, -1.0f});
      Platform::GameObject* made = Platform::Object::Instantiate(item, &anchor.transform());
      Platform::Transform* found = made ? made->transform().Find("Flame") : nullptr;
      Platform::GameObject* flame = found ? &found->gameObject() : nullptr;
      flames.push_back(flame);
      // Sized as the presentation sizes a burning flame, and as its material colours it.
      if (flame) flame->transform().SetLocalScale({2.0f, 2.0f, 4.0f});
    }
  }
  ~RacePictureTest() override { Platform::Console::SetEcho(true); }

  Color32 PixelAt(const Platform::PictureImage& image, Vector3 world) const {
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return image.GetPixel32(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }

  static constexpr Platform::Color kFlameColour{1.0f, 128.0f / 255.0f, 0.0f, 1.0f};

  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
  Platform::Camera* camera = nullptr;
  SKV::Thrusters* thrusters = nullptr;
  SKV::NetworkedShip* racer = nullptr;
  std::vector<Platform::GameObject*> flames;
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

// The picture draws what the presentation made of the flames, whatever the thrusters' own
// flame sizes say: the length from the flame's scale, hidden while the flame is, in its
// material's colour and faded by its opacity.
TEST_F(RacePictureTest, TheFlamesAreTheModelsAsThePresentationSizesThem) {
  ASSERT_EQ(flames.size(), 2u);
  ASSERT_TRUE(flames[0] && flames[1]);
  const Color32 background(Aerorig::RacePicture::Style().background);
  const auto burning = [&](Vector3 at) {
    const Platform::PictureImage* image = picture.Draw();
    return image && !Near(PixelAt(*image, at), background);
  };
  // The thrusters' sizes are nothing to the picture.
  for (auto& booster : thrusters->m_boostValues) booster.visual = 0.0f;
  EXPECT_TRUE(burning({-0.25f, 0, -2.0f}));
  const Platform::PictureImage* image = picture.Draw();
  ASSERT_NE(image, nullptr);
  const Color32 drawn = image->GetPixel32(static_cast<int>(camera->WorldToScreenPoint({0.25f, 0, -2.0f}).x),
                                          static_cast<int>(camera->WorldToScreenPoint({0.25f, 0, -2.0f}).y));
  EXPECT_GT(drawn.r, drawn.b) << "in the flame's colour: " << int(drawn.r) << ", " << int(drawn.g) << ", " << int(drawn.b);

  // Four units of scale reach 1.6 behind the booster; ten reach 4.
  EXPECT_FALSE(burning({0.25f, 0, -4.0f}));
  flames[1]->transform().SetLocalScale({2.0f, 2.0f, 10.0f});
  EXPECT_TRUE(burning({0.25f, 0, -4.0f}));

  for (auto& booster : thrusters->m_boostValues) booster.visual = 1.0f;
  flames[0]->SetActive(false);
  EXPECT_FALSE(burning({-0.25f, 0, -2.0f})) << "a hidden flame burns nowhere";
  EXPECT_TRUE(burning({0.25f, 0, -2.0f}));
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
