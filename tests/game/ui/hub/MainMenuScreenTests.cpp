// The hub's main menu screen: it registers itself with the interface while it is loaded, puts
// the first-time-flow popup on its toolbar's services anchor when the hub asks, and unlinks the
// popup when it goes, so the popup never holds on to a gone toolbar or hides the whole canvas.

#include <gtest/gtest.h>

#include "game/core/managers/IFirstTimeFlowPopup.hpp"
#include "game/race/ZoneTestSupport.hpp"
#include "game/ui/UITestSupport.hpp"
#include "game/ui/flow/GameFlowScreens.hpp"
#include "game/ui/flow/HubStateScreens.hpp"
#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/hub/MainMenuScreen.hpp"
#include "game/ui/hub/Toolbar.hpp"
#include "game/ui/manager/UIManager.hpp"

namespace UITests {
namespace {

class FakePopup : public Platform::Behaviour, public SKV::Managers::IFirstTimeFlowPopup {
 public:
  void LinkQlarcButton(Platform::GameObject* qlarc) override { linked = qlarc; }
  void Show(Platform::Transform* anchor) override {
    shownAt = anchor;
    visible = true;
  }
  void Hide() override { visible = false; }
  bool Visible() const override { return visible; }
  Platform::Ref<Platform::GameObject> linked;
  Platform::Transform* shownAt = nullptr;
  bool visible = false;
};

class MainMenu : public ZoneTests::ZoneFixture {
 protected:
  // Register is static because it is handed to the base constructor, before this object's own part
  // exists.
  MainMenu() : ZoneFixture(&Register) {}
  static void Register() {
    RegisterZoneManagers();
    SKV::UI::RegisterInterface();
    // The cast to FakePopup in the test succeeds only if the interface builds its popup from this
    // template.
    SKV::UI::UITemplates::Register(
        Platform::Template("FirstTimeFlowPopup", [](Platform::GameObject& root) { root.AddComponent<FakePopup>(); }));
  }
  // Returns null if no screen appears within 30 ticks or if it is of another type, so callers must
  // check the result.
  SKV::UI::MainMenuScreen* EnterHub() {
    auto* ui = SKV::GameManager::Get<SKV::Managers::UIManager>();
    auto* hub = ui->GameCanvasRoot()->GetComponent<SKV::UI::GameFlowScreens>()->Screens<SKV::UI::HubStateScreens>(
        SKV::EMenusState::Hub);
    states->ChangeState(SKV::EMenusState::Hub);
    if (!TickUntil([&] { return hub->Screen() != nullptr; }, 30)) return nullptr;
    return dynamic_cast<SKV::UI::MainMenuScreen*>(hub->Screen());
  }
};

TEST_F(MainMenu, PutsTheFirstTimeFlowPopupOnTheToolbarsServicesAnchorAndUnlinksItWhenItGoes) {
  auto* ui = SKV::GameManager::Get<SKV::Managers::UIManager>();
  ASSERT_NE(ui, nullptr);
  auto* popup = dynamic_cast<FakePopup*>(ui->FirstTimeFlowPopup());
  ASSERT_NE(popup, nullptr);
  SKV::UI::MainMenuScreen* menu = EnterHub();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(ui->MainMenuScreen(), menu);
  ASSERT_NE(menu->GetToolbar(), nullptr);
  Platform::UI::RectTransform* anchor = menu->GetToolbar()->GetQLAnchor();
  ASSERT_NE(anchor, nullptr);

  menu->LinkFTFToToolbar(true);
  menu->ShowFTFFromToolbar(true);
  // Linking takes the anchor's game object and showing takes its transform, so both checks name
  // the same anchor.
  EXPECT_EQ(popup->linked.Get(), &anchor->gameObject());
  EXPECT_EQ(popup->shownAt, &anchor->transform());
  EXPECT_TRUE(popup->visible);
  menu->ShowFTFFromToolbar(false);
  // Show set this flag to true, so only a call to Hide can have cleared it.
  EXPECT_FALSE(popup->visible);

  states->ChangeState(SKV::EMenusState::Garage);
  // The popup is read through a plain pointer below, so it has to outlive the menu.
  Tick(30);
  EXPECT_EQ(ui->MainMenuScreen(), nullptr) << "forgotten once freed";
  EXPECT_EQ(popup->linked.Get(), nullptr) << "the popup hides nothing once the toolbar is gone";
}

}  // namespace
}  // namespace UITests
