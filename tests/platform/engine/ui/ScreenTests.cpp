#include <gtest/gtest.h>

#include "platform/engine/UITestSupport.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/ui/CanvasScaler.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/rendering/Shader.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/core/Transform.hpp"

using namespace UITests;

namespace {

class ScreenTest : public UITest {};

TEST_F(ScreenTest, ChangesRaiseTheConfigurationEventOnce) {
  std::vector<ScreenConfiguration> seen;
  Screen::configurationChanged().Add([&](const ScreenConfiguration& c) { seen.push_back(c); });
  Screen::SetSafeArea({100, 0, 800, 760});
  Screen::SetSafeArea({100, 0, 800, 760});  // the same again: nothing
  Screen::SetOrientation(ScreenOrientation::LandscapeRight);
  Screen::SetDpi(326);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].safeArea, Rect(100, 0, 800, 760));
  EXPECT_EQ(seen[1].orientation, ScreenOrientation::LandscapeRight);
  EXPECT_EQ(Screen::safeArea(), Rect(100, 0, 800, 760));
  EXPECT_FLOAT_EQ(Screen::dpi(), 326);

  // A safe area with insets stays as set when the resolution changes; a full one follows.
  Screen::SetResolution(1200, 900);
  EXPECT_EQ(Screen::safeArea(), Rect(100, 0, 800, 760));
  Screen::SetSafeArea({0, 0, 1200, 900});
  Screen::SetResolution(640, 480);
  EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 640, 480));
  EXPECT_EQ(Screen::width(), 640);

  Screen::SetResolution(0, 100);
  EXPECT_EQ(Screen::width(), 640);
  EXPECT_TRUE(console.Contains(LogType::Error, "is not a screen size"));
}

TEST(ScreenWithoutEngine, ReadsTheDefaults) {
  EXPECT_EQ(Screen::width(), 1920);
  EXPECT_EQ(Screen::height(), 1080);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1920, 1080));
}

TEST_F(ScreenTest, CanvasScalerMatchesTheReferenceResolution) {
  Canvas& canvas = MakeCanvas();
  CanvasScaler& scaler = canvas.gameObject().AddComponent<CanvasScaler>();
  scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler.SetReferenceResolution({500, 200});  // the screen is 2 x as wide, 4 x as high
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2.0f);
  scaler.SetMatchWidthOrHeight(1.0f);
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 4.0f);
  scaler.SetMatchWidthOrHeight(0.5f);
  EXPECT_NEAR(canvas.scaleFactor(), std::sqrt(8.0f), 1e-5f);
  scaler.SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2.0f);
  EXPECT_TRUE(RectNear(canvas.rectTransform().rect(), {-250, -200, 500, 400}));
  Screen::SetResolution(2000, 800);  // follows the screen
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 4.0f);
  EXPECT_TRUE(RectNear(WorldRect(canvas.rectTransform()), {0, 0, 2000, 800}));
  scaler.SetEnabled(false);
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0f);
}

TEST_F(ScreenTest, CameraProjectsToPixelsAndBack) {
  Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
  camera.gameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), &camera);
  camera.SetFieldOfView(90);  // half-height 1 at distance 1; the screen is 1000 x 800
  Vector3 screen = camera.WorldToScreenPoint({1, 1, 2});
  EXPECT_TRUE(MathTest::Near(screen, {500 + 0.5f / 1.25f * 500, 400 + 0.5f * 400, 2}));
  EXPECT_TRUE(MathTest::Near(camera.ScreenToWorldPoint(screen), {1, 1, 2}));
  Ray ray = camera.ScreenPointToRay({500, 400, 0});
  EXPECT_TRUE(MathTest::Near(ray.direction(), Vector3::forward));

  camera.SetOrthographic(true);
  camera.SetOrthographicSize(4);
  camera.transform().SetPosition({10, 0, 0});
  EXPECT_TRUE(MathTest::Near(camera.WorldToScreenPoint({10, 4, 5}), {500, 800, 5}));
  camera.SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

// A camera drawing into a texture measures its pixels and aspect by the texture's size.
TEST_F(ScreenTest, ACameraDrawingIntoATextureProjectsOntoItsPixels) {
  Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
  camera.SetFieldOfView(90);
  auto texture = std::make_shared<RenderTexture>(400, 800);
  camera.SetTargetTexture(texture);
  EXPECT_EQ(camera.pixelWidth(), 400);
  EXPECT_EQ(camera.pixelHeight(), 800);
  EXPECT_FLOAT_EQ(camera.aspect(), 0.5f);
  const Vector3 screen = camera.WorldToScreenPoint({0.5f, 1, 2});
  EXPECT_TRUE(MathTest::Near(screen, {200 + 0.5f / 1.0f * 200, 400 + 0.5f * 400, 2}));
  EXPECT_TRUE(MathTest::Near(camera.ScreenToWorldPoint(screen), {0.5f, 1, 2}));
  camera.SetTargetTexture(nullptr);
  EXPECT_EQ(camera.pixelWidth(), Screen::width());
}

TEST_F(ScreenTest, TheMainCameraFollowsCamerasMadeOrSwitchedWithinOneFrame) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& first = GameObject::Create("First").AddComponent<Camera>();
  first.gameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), &first) << "a camera made since the last ask";
  first.SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr) << "the kept camera was switched off";
  first.SetEnabled(true);
  EXPECT_EQ(Camera::main(), &first);
  Camera& second = GameObject::Create("Second").AddComponent<Camera>();
  second.gameObject().SetTag("MainCamera");
  first.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), &second);
  Object::DestroyImmediate(&second.gameObject());
  EXPECT_EQ(Camera::main(), nullptr) << "the kept camera is gone";
}

TEST_F(ScreenTest, TheMainCameraKeptOverFramesFollowsLaterChanges) {
  Camera& first = GameObject::Create("First").AddComponent<Camera>();
  first.gameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), &first);
  Tick(3);
  EXPECT_EQ(Camera::main(), &first);
  first.SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr) << "switched off frames after it was found";
  Tick();
  first.SetEnabled(true);
  first.gameObject().SetTag("Untagged");
  EXPECT_EQ(Camera::main(), nullptr) << "retagged";
  Tick();
  Camera& second = GameObject::Create("Second").AddComponent<Camera>();
  second.gameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), &second) << "made in a later frame";
  Object::Destroy(second.gameObject());
  Tick();
  EXPECT_EQ(Camera::main(), nullptr) << "destroyed at the end of a frame";
}

TEST_F(ScreenTest, MaterialsKeepValuesAndShadersTheirGlobals) {
  std::shared_ptr<Shader> shader = Shader::Create("UI/Lit", {"_LightDir", "_NormalMap"});
  EXPECT_EQ(Shader::Find("UI/Lit"), shader);
  EXPECT_EQ(Shader::Find("Missing"), nullptr);
  Material lit(shader, "Lit");
  EXPECT_TRUE(lit.HasProperty("_LightDir"));
  EXPECT_FALSE(lit.HasProperty("_FadeAlpha"));
  lit.SetFloat("_FadeAlpha", 0.25f);
  EXPECT_TRUE(lit.HasProperty("_FadeAlpha"));
  lit.SetVector("_LightDir", {0, -0.4264f, -0.9045f, 0});
  Material copy(lit);
  copy.SetFloat("_FadeAlpha", 1.0f);
  EXPECT_FLOAT_EQ(lit.GetFloat("_FadeAlpha"), 0.25f);
  EXPECT_FLOAT_EQ(copy.GetVector("_LightDir").y, -0.4264f);
  EXPECT_EQ(copy.GetTexture("_NormalMap"), nullptr);
  EXPECT_EQ(Shader::PropertyToID("_FadeAlpha"), Shader::PropertyToID(std::string("_Fade") + "Alpha"));

  Shader::SetGlobalFloat("_UnscaledTime", 12.5f);
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_UnscaledTime"), 12.5f);
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_Unset"), 0.0f);

  auto texture = std::make_shared<Texture2D>("atlas", 512, 256);
  auto sprite = Sprite::Create(texture, {0, 0, 64, 32}, {0.5f, 0.5f}, 100, {4, 4, 4, 4});
  sprite->SetSecondaryTextures({{"_NormalMap", std::make_shared<Texture2D>("atlas_n", 512, 256)}});
  std::array<SecondarySpriteTexture, 1> buffer;
  EXPECT_EQ(sprite->GetSecondaryTextures(buffer), 1);
  EXPECT_EQ(buffer[0].texture->name(), "atlas_n");
  EXPECT_EQ(sprite->pivot(), Vector2(32, 16));
}

}  // namespace
