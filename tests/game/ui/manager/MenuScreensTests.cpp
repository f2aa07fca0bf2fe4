// The menus' screens through the game flow.

#include <gtest/gtest.h>

#include <utility>

#include "game/race/ZoneTestSupport.hpp"
#include "game/ui/UITestSupport.hpp"
#include "game/ui/flow/GameFlowScreens.hpp"
#include "game/ui/flow/HubStateScreens.hpp"
#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/framework/UIElement.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/manager/UIManager.hpp"

namespace UITests {
namespace {

// A main menu whose hide plays out until the test ends it.
class SlowMenu : public SKV::UI::UIElement {
 public:
  // Visibility drops at once, but the callback is kept instead of run, so whoever asked for the
  // hide keeps waiting until the test calls pending.
  void Hide(Completed completed) override {
    SetIsVisible(false);
    pending = std::move(completed);
  }
  Completed pending;
};

class MenuScreensTest : public ZoneTests::ZoneFixture {
 protected:
  // Register is static because the base constructor receives it before this class's own part
  // exists. It adds the interface after the zone managers.
  MenuScreensTest() : ZoneFixture(&Register) {}
  static void Register() {
    RegisterZoneManagers();
    SKV::UI::RegisterInterface();
  }
};

TEST_F(MenuScreensTest, TheMainMenuGoesOnlyOnceItHasFinishedHiding) {
  // The template has to be registered before the Hub state is entered, since the hub builds its
  // screen from it. The later dynamic_cast proves that this menu was used.
  SKV::UI::UITemplates::Register(Platform::Template("MainScreen", [](Platform::GameObject& root) {
    SKV::UI::TemplateParts::Fill(root);
    root.AddComponent<SlowMenu>();
  }));
  auto* ui = SKV::GameManager::Get<SKV::Managers::UIManager>();
  ASSERT_NE(ui, nullptr);
  auto* flow = ui->GameCanvasRoot()->GetComponent<SKV::UI::GameFlowScreens>();
  ASSERT_NE(flow, nullptr);
  auto* hub = flow->Screens<SKV::UI::HubStateScreens>(SKV::EMenusState::Hub);
  ASSERT_NE(hub, nullptr);
  states->ChangeState(SKV::EMenusState::Hub);
  ASSERT_TRUE(TickUntil([&] { return hub->Screen() != nullptr; }, 30));
  // The Ref tests false once its object is destroyed, so the last check can ask about a menu that
  // is gone.
  const Platform::Ref<SlowMenu> menu(dynamic_cast<SlowMenu*>(hub->Screen()));
  ASSERT_TRUE(menu);

  states->ChangeState(SKV::EMenusState::Garage);
  Tick(3);
  ASSERT_TRUE(menu) << "still hiding";
  EXPECT_FALSE(menu->IsVisible());
  EXPECT_EQ(hub->Screen(), nullptr) << "forgotten by the hub at once";
  ASSERT_TRUE(menu->pending);
  // Ending the hide is what lets the menu be destroyed; the tick after it gives the destruction
  // time to happen.
  menu->pending();
  Tick();
  EXPECT_FALSE(menu) << "gone once hidden";
}

}  // namespace
}  // namespace UITests
