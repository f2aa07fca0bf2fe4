// The developer overlay's live pieces: the on-device log's numbering, the rising popup's
// lifetime and the slider's reset space.

#include <gtest/gtest.h>

#include "game/ui/UITestSupport.hpp"
#include "game/ui/debug/DeveloperOverlay.hpp"
#include "game/ui/debug/MobileDebug.hpp"
#include "game/ui/transitions/ScreenFades.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/rendering/TextMesh.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Slider.hpp"

namespace UITests {
namespace {

// Exercises the developer overlay's log, popup and slider reset, together with the screen fade and
// tint, as live components in running engines. MobileDebug, ScreenFade and ScreenTint are reached
// through a static Instance that belongs to the current engine, which is why the two-device test
// opens an EngineScope for each device. The popup and slider tests change state and then tick,
// since these pieces react in their frame updates.
TEST_F(EngineTest, LogLinesAreNumberedInTheOrderTheyCame) {
  // With no list to receive it this message is dropped: it is not replayed later and does not use
  // up number 1.
  SKV::MobileDebug::Log("before any list");
  Platform::GameObject& list = Platform::GameObject::Create("MobileDebug");
  auto& debug = list.AddComponent<SKV::MobileDebug>();
  debug.content = &list.transform();
  // Each message builds one line from this template under `content`. Both labels must be wired
  // here because the log writes the number and the text into them.
  debug.logLine = Platform::Template("LogLine", [](Platform::GameObject& root) {
    auto& line = root.AddComponent<SKV::MobileLog>();
    line.index = &Platform::GameObject::Create("Index", root.transform()).AddComponent<Platform::UI::Text>();
    line.text = &Platform::GameObject::Create("Text", root.transform()).AddComponent<Platform::UI::Text>();
  });
  for (const char* message : {"one", "two", "three"}) SKV::MobileDebug::Log(message);
  // The lines exist as soon as Log returns, with no frame in between.
  ASSERT_EQ(list.transform().childCount(), 3);
  const char* messages[] = {"one", "two", "three"};
  for (int i = 0; i < 3; ++i) {
    const auto* line = list.transform().GetChild(i).gameObject().GetComponent<SKV::MobileLog>();
    EXPECT_EQ(line->index->text(), std::to_string(i + 1));
    EXPECT_EQ(line->text->text(), messages[i]);
  }
  // A second list removes itself.
  Platform::GameObject& second = Platform::GameObject::Create("MobileDebug");
  second.AddComponent<SKV::MobileDebug>();
  Tick();
  // The first list stays the instance although a newer one was added.
  EXPECT_EQ(SKV::MobileDebug::Instance(), &debug);
}

// Several simulated devices share the process: each one's fade, tint and log are its
// own, and a later device's are not taken for duplicates of an earlier one's.
TEST(DeviceSingletons, EachDeviceKeepsItsOwnFadeTintAndLog) {
  // The engine owns the components, so these pointers hold only as long as the Device does.
  struct Device {
    Platform::Engine engine;
    SKV::ScreenFade* fade = nullptr;
    SKV::ScreenTint* tint = nullptr;
    SKV::MobileDebug* debug = nullptr;
  };
  Device devices[2];
  for (Device& device : devices) {
    Platform::EngineScope in(device.engine);
    device.engine.Boot();
    Platform::GameObject& object = Platform::GameObject::Create("Screen");
    device.fade = &object.AddComponent<SKV::ScreenFade>();
    device.tint = &object.AddComponent<SKV::ScreenTint>();
    device.debug = &Platform::GameObject::Create("MobileDebug").AddComponent<SKV::MobileDebug>();
    device.engine.Tick(0.016f);
  }
  // The second pass starts when both devices are complete, so a singleton shared between them
  // would show up as a wrong pointer or a pending removal.
  for (Device& device : devices) {
    Platform::EngineScope in(device.engine);
    device.engine.Tick(0.016f);
    EXPECT_EQ(SKV::ScreenFade::Instance(), device.fade);
    EXPECT_EQ(SKV::ScreenTint::Instance(), device.tint);
    EXPECT_EQ(SKV::MobileDebug::Instance(), device.debug);
    EXPECT_FALSE(device.fade->gameObject().IsDestroyPending());
  }
}

TEST_F(EngineTest, ADeveloperPopupRisesFiftyUnitsInItsTwoAndAHalfSeconds) {
  Platform::GameObject& object = Platform::GameObject::Create("Popup");
  auto& popup = object.AddComponent<SKV::DebugPopup>();
  popup.popupText = &object.AddComponent<Platform::TextMesh>();
  popup.Init("hit", Platform::Color::red);
  // The popup destroys its object, so life is checked through a Ref before `object` is touched
  // again.
  const Platform::Ref<Platform::GameObject> alive(object);
  TickFor(2.45f);
  ASSERT_TRUE(alive);
  // 50 units in 2.5 s are 20 a second, which gives 49 after 2.45 s; the tolerance is under two
  // frames of movement.
  EXPECT_NEAR(object.transform().position().y, 49.0f, 0.6f);
  // Six more frames reach 2.55 s, just past the popup's lifetime.
  TickFor(0.1f);
  EXPECT_FALSE(alive);
}

TEST_F(EngineTest, TheResetSpaceShowsForAMovedSliderButNotWhileItIsHeld) {
  Platform::GameObject& object = Platform::GameObject::Create("Slider");
  auto& slider = object.AddComponent<Platform::UI::Slider>();
  // The value the slider holds at the first frame becomes the one it is reset to.
  slider.SetValue(0.5f);
  Platform::GameObject& space = Platform::GameObject::Create("Reset", object.transform());
  auto& reset = object.AddComponent<SKV::DebugSliderResetButton>();
  reset.slider = &slider;
  reset.resetSpace = &space;
  Tick();
  EXPECT_FALSE(space.activeSelf());

  // While held, the slider may differ from its start value without the space showing; releasing it
  // is enough to bring the space up on the next frame.
  reset.SetIsPressed(true);
  slider.SetValue(0.8f);
  Tick();
  EXPECT_FALSE(space.activeSelf());
  reset.SetIsPressed(false);
  Tick();
  EXPECT_TRUE(space.activeSelf());
  reset.ResetSlider();
  Tick();
  EXPECT_FLOAT_EQ(slider.value(), 0.5f);
  EXPECT_FALSE(space.activeSelf());
}

}  // namespace
}  // namespace UITests
