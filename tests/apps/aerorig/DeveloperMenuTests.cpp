// The boot scene's developer panel: each entry's button runs its action when pressed.

#include <gtest/gtest.h>

#include <string>

#include "narrators/Tap.hpp"
#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/device/Preferences.hpp"
#include "platform/engine/ui/Graphic.hpp"
#include "platform/engine/ui/Text.hpp"
#include "quillarc/root/DebugMenu.hpp"
#include "services/ServicesBoot.hpp"

namespace {

// Boots the engine, builds the boot scene, lets one tick pass and only then looks for the debug
// menu, which the test drives by tapping entries found by their path. Results are read back from
// the stored preferences, the entry's label or the state of the panel's objects.
class DeveloperMenu : public EngineTests::EngineTest {
 protected:
  DeveloperMenu() {
    engine->Boot();
    Aerorig::BuildServicesBoot();
    Tick();
    menu = Platform::Object::FindFirstObjectOfType<Quillarc::DebugMenu>();
  }
  // The menu must have been found before this is called, which the test asserts first. A wrong
  // path records a failure and yields the menu's own object, so the reference stays valid.
  Platform::GameObject& Entry(const std::string& path) {
    Platform::Transform* found = menu->transform().Find(path);
    EXPECT_NE(found, nullptr) << path;
    return found ? found->gameObject() : menu->gameObject();
  }
  std::string Label(const std::string& path) {
    const auto* text = Entry(path).GetComponentInChildren<Platform::UI::Text>(true);
    return text ? text->text() : std::string();
  }
  Quillarc::DebugMenu* menu = nullptr;
};

TEST_F(DeveloperMenu, EachEntryRunsItsActionWhenPressed) {
  ASSERT_NE(menu, nullptr);
  const std::string content = "Development/Content/";
  // The starting value is fixed here because a tap moves on from the stored one: from "none" a
  // single tap gives "init".
  Platform::Preferences::SetString(Quillarc::DebugMenu::kCrashWhenKey, "none");
  Aerorig::Tap(Entry(content + "CrashWhen"));
  EXPECT_EQ(Platform::Preferences::GetString(Quillarc::DebugMenu::kCrashWhenKey), "init");
  EXPECT_EQ(Label(content + "CrashWhen"), "Crash when: init");

  // This entry is a toggle, so the test works from either start: a stored 0 must become 1 and read
  // Yes, a stored 1 must become 0 and read No.
  const int native = Platform::Preferences::GetInt(Quillarc::DebugMenu::kCrashNativeKey);
  Aerorig::Tap(Entry(content + "CrashNative"));
  EXPECT_EQ(Platform::Preferences::GetInt(Quillarc::DebugMenu::kCrashNativeKey), 1 - native);
  EXPECT_EQ(Label(content + "CrashNative"), native ? "Native crash: No" : "Native crash: Yes");

  // Nobody signed in on this bare boot: the identifier entries say so.
  Aerorig::Tap(Entry(content + "UserId"));
  EXPECT_EQ(Label(content + "UserId"), "User: <none>");

  Aerorig::Tap(Entry(content + "Currencies"));
  EXPECT_EQ(Label(content + "Currencies"), "No Currencies Owned");

  // The panel's own button folds its content away and back, and its neighbour hides it.
  Platform::GameObject& folded = Entry("Development/Content");
  Aerorig::Tap(Entry("Development/OpenButton"));
  EXPECT_FALSE(folded.activeSelf());
  Aerorig::Tap(Entry("Development/OpenButton"));
  EXPECT_TRUE(folded.activeSelf());
  const auto* openLook = Entry("Development/OpenButton").GetComponent<Platform::UI::Graphic>();
  ASSERT_NE(openLook, nullptr);
  Aerorig::Tap(Entry(content + "HideOpenButton"));
  EXPECT_EQ(openLook->color().a, 0.0f);
}

}  // namespace
