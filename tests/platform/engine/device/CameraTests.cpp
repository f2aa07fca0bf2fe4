// The camera stand-in: the permission request's three answers, each arriving on a later frame,
// and a camera that shows the pictures it is handed, top row first, only while it plays.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/device/Permissions.hpp"
#include "platform/engine/device/WebCamTexture.hpp"
#include "platform/engine/rendering/Texture2D.hpp"

namespace {

using Platform::Permissions;

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() { engine->Boot(); }
  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
};

TEST_F(CameraTest, EachPermissionAnswerReachesItsCallbackOnALaterFrame) {
  const struct {
    Permissions::Answer answer;
    const char* called;
    int checked;  // what the platform's own check answers afterwards
  } cases[] = {
      {Permissions::Answer::Granted, "granted", 0},
      {Permissions::Answer::Denied, "denied", -1},
      {Permissions::Answer::DeniedAndDontAskAgain, "denied for good", -1},
  };
  for (const auto& c : cases) {
    engine = std::make_unique<Platform::Engine>();
    engine->Boot();
    Permissions::SetAnswer(Permissions::Camera, c.answer);
    std::vector<std::string> heard;
    Permissions::RequestUserPermission(
        Permissions::Camera, {[&](const std::string&) { heard.push_back("granted"); },
                              [&](const std::string&) { heard.push_back("denied"); },
                              [&](const std::string&) { heard.push_back("denied for good"); }});
    EXPECT_TRUE(heard.empty()) << "the player answers after the request";
    engine->Tick(1.0f / 60.0f);
    EXPECT_EQ(heard, std::vector<std::string>{c.called});
    EXPECT_EQ(Permissions::CheckSelfPermission(Permissions::Camera), c.checked) << c.called;
    EXPECT_EQ(Permissions::Requests(Permissions::Camera), 1);
  }
}

TEST_F(CameraTest, ACameraShowsItsPicturesTopRowFirstOnlyWhilePlaying) {
  EXPECT_TRUE(Platform::WebCamTexture::devices().empty());
  auto picture = std::make_shared<Platform::Texture2D>("frame", 2, 2);
  // Rows from the bottom, as the engine keeps them: bottom row red, top row blue.
  picture->SetPixels32(std::vector<Platform::Color32>{{255, 0, 0, 255}, {255, 0, 0, 255}, {0, 0, 255, 255}, {0, 0, 255, 255}});
  Platform::WebCamTexture::AddCamera({"back"}).Show({picture});
  ASSERT_EQ(Platform::WebCamTexture::devices().size(), 1u);

  Platform::WebCamTexture camera(1920, 1080);
  camera.Frame();
  EXPECT_EQ(camera.width(), Platform::WebCamTexture::kStartingWidth) << "not played yet";
  EXPECT_TRUE(camera.GetPixels32().empty());
  camera.Play();
  camera.Frame();
  EXPECT_EQ(camera.width(), 2);
  const std::vector<Platform::Color32> pixels = camera.GetPixels32();
  ASSERT_EQ(pixels.size(), 4u);
  EXPECT_EQ(pixels[0].b, 255) << "the top row comes first";
  EXPECT_EQ(pixels[3].r, 255);
  camera.Stop();
  EXPECT_TRUE(camera.GetPixels32().empty());
}

}  // namespace
