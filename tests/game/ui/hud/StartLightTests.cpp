// The race's start light: nothing above five seconds, one slide-in, a lamp a second with its
// pulse, the green go a second after the last lamp, and the light put away once the race runs.

#include <gtest/gtest.h>

#include "game/ui/UITestSupport.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/hud/RaceTrafficLightsScreen.hpp"
#include "game/ui/hud/RacingStartImage.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/ui/Image.hpp"

namespace UITests {
namespace {

class StartLightTest : public EngineTest {
 protected:
  StartLightTest() {
    SKV::UI::RegisterInterface();
    const Platform::Template* made = SKV::UI::UITemplates::Find("TrafficLightsScreen");
    EXPECT_NE(made, nullptr);
    if (!made) return;
    screen = Platform::Object::Instantiate(*made)->GetComponent<SKV::UI::RaceTrafficLightsScreen>();
    light = screen->racingStartImage.Get();
    Tick();
  }
  std::string Sprite() const { return light->m_trafficLight->sprite() ? light->m_trafficLight->sprite()->name() : ""; }
  float GlowScale(int glow) const { return light->m_lightGlows[static_cast<std::size_t>(glow)]->transform().localScale().x; }

  SKV::UI::RaceTrafficLightsScreen* screen = nullptr;
  SKV::RacingStartImage* light = nullptr;
};

TEST_F(StartLightTest, ALampASecondFromThreeSecondsLeftThenTheGreenGo) {
  ASSERT_NE(light, nullptr);
  light->UpdateImageFromTimer(6.0f);
  EXPECT_FALSE(light->IsVisible());
  EXPECT_FLOAT_EQ(light->Alpha(), 0.0f);
  light->UpdateImageFromTimer(4.5f);
  EXPECT_TRUE(light->IsVisible());
  EXPECT_FLOAT_EQ(light->Alpha(), 1.0f);
  // Three lamps of four sprites: sprite k at 4 - k seconds, glow k - 1 pulsing.
  const std::tuple<float, const char*, int> steps[] = {
      {3.0f, "TrafficLight_1", 0}, {2.0f, "TrafficLight_2", 1}, {1.0f, "TrafficLight_3", 2}};
  for (const auto& [left, sprite, glow] : steps) {
    light->UpdateImageFromTimer(left);
    EXPECT_EQ(Sprite(), sprite) << left;
    Tick(6);
    EXPECT_GT(GlowScale(glow), 0.0f) << left;
  }
  EXPECT_TRUE(light->GoStarted());
  Tick(30);
  EXPECT_EQ(Sprite(), "TrafficLight_3") << "the go waits a second";
  Tick(40);
  EXPECT_EQ(Sprite(), "TrafficLight_Go");
  Tick(150);
  EXPECT_EQ(Sprite(), "TrafficLight_0");
  EXPECT_FALSE(light->IsVisible());
}

TEST_F(StartLightTest, ResettingPutsTheLightAwayAndStartsTheLampsAgain) {
  ASSERT_NE(light, nullptr);
  light->UpdateImageFromTimer(2.0f);
  ASSERT_EQ(light->CurrentIndex(), 2);
  light->ShowTrafficLight(false);
  light->SetValues();
  EXPECT_EQ(light->CurrentIndex(), -1);
  EXPECT_FLOAT_EQ(light->Alpha(), 0.0f);
  EXPECT_FALSE(light->GoStarted());
}

}  // namespace
}  // namespace UITests
