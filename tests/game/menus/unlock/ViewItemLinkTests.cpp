// A link to view an item: the services' overlay screens make way, the loading notice waits for
// the item, and the reveal follows; a link for another account gets the wrong-account answer,
// and one that comes before the player's profile has loaded waits to know whose game it is.

#include <gtest/gtest.h>

#include "game/menus/CosmeticsTestSupport.hpp"
#include "game/menus/unlock/UnlockSetup.hpp"
#include "game/menus/unlock/ViewItemLinkReveal.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/root/SDKScreen.hpp"

namespace CosmeticsTests {
namespace {

using SKV::Managers::LoadingStatus;

class ViewItemLinkTest : public CosmeticsFixture {
 protected:
  void SetUp() override {
    SKV::RegisterUnlock();
    BootCatalogue();
    links = &Platform::GameObject::Create("ViewItemLinks").AddComponent<SKV::ViewItemLinkReveal>();
    Tick();
  }
  // The services' overlay with one screen open over the game.
  Quillarc::ScreenManager& OpenOverlayScreen() {
    Platform::GameObject& overlay = Platform::GameObject::Create("Overlay");
    overlay.SetActive(false);
    auto& screens = overlay.AddComponent<Quillarc::ScreenManager>();
    Quillarc::SDKScreenConfiguration configuration;
    configuration._screenType = Quillarc::ScreenType::ProfileScreen;
    configuration._portrait = configuration._landscape =
        Platform::Template("ProfileScreen", [](Platform::GameObject& screen) { screen.AddComponent<Quillarc::SDKScreen>(); });
    screens._screenConfigurations = {configuration};
    overlay.SetActive(true);
    screens.PushScreen(Quillarc::ScreenType::ProfileScreen);
    return screens;
  }
  // The only question a view-item link asks is the wrong-account answer.
  bool WrongAccountShown() const { return !ui->questions.empty(); }

  SKV::ViewItemLinkReveal* links = nullptr;
};

TEST_F(ViewItemLinkTest, ALinkBeforeTheProfileLoadsWaitsForItAndRevealsTheItem) {
  Quillarc::ScreenManager& screens = OpenOverlayScreen();
  ASSERT_TRUE(screens.IsAnyScreenActive());
  links->OnViewItemDeepLinkEvent("ship_bird", "player-1");
  EXPECT_FALSE(screens.IsAnyScreenActive()) << "the overlay's screens make way for the reveal";
  ASSERT_EQ(ui->loading.size(), 1u);
  ui->PollLoading();
  EXPECT_FALSE(ui->loading[0].ended) << "whose game this is is not known yet";
  EXPECT_FALSE(WrongAccountShown());

  SignIn("player-1");
  ASSERT_TRUE(Pump([&] { return profile->UserId() == "player-1"; }));
  ToHub();
  inventory->Grant("ship_bird");
  ASSERT_TRUE(Pump([&] { return Unlocked("ship_bird") && cosmetics->HasRetrievedInventory(); }));
  ui->PollLoading();
  EXPECT_EQ(ui->loading[0].ended, LoadingStatus::Success);
  EXPECT_FALSE(WrongAccountShown());
  EXPECT_TRUE(cosmetics->IsItemInForgeUnlockQueue("ship_bird"));
}

TEST_F(ViewItemLinkTest, ALinkForAnotherAccountGetsTheWrongAccountAnswerOnceTheProfileIsKnown) {
  // No profile ever loads: the wait ends with nothing said.
  links->OnViewItemDeepLinkEvent("ship_bird", "player-2");
  ui->PollLoading(true);
  EXPECT_EQ(ui->loading[0].ended, LoadingStatus::Timeout);
  EXPECT_FALSE(WrongAccountShown());

  SignIn("player-1");
  ASSERT_TRUE(Pump([&] { return profile->UserId() == "player-1"; }));
  links->OnViewItemDeepLinkEvent("ship_bird", "player-2");
  ui->PollLoading();
  EXPECT_EQ(ui->loading[1].ended, LoadingStatus::Fail);
  EXPECT_TRUE(WrongAccountShown());
  EXPECT_FALSE(cosmetics->IsItemInForgeUnlockQueue("ship_bird"));
}

}  // namespace
}  // namespace CosmeticsTests
