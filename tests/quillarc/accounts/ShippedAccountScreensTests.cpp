// The account and profile screens as the game ships them: the configurations the boot scene
// registers open, show the signed-in player and the device's accounts from the profiles data
// source, and their buttons reach the screens' operations.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quillarc/accounts/AccountScreensFixture.hpp"
#include "quillarc/accounts/profile/ProfileScreen.hpp"
#include "quillarc/accounts/profile/ProfileScreenTemplates.hpp"
#include "quillarc/accounts/screens/AccountScreenTemplates.hpp"

namespace AccountScreenTests {
namespace {

class ShippedAccountScreens : public AccountScreensTest {
 protected:
  void SetUp() override {
    StartServices();
    std::erase_if(screens->_screenConfigurations, [](const SDKScreenConfiguration& c) {
      return c._screenType == ScreenType::ProfileScreen || c._screenType == ScreenType::AccountSelectionScreen ||
             c._screenType == ScreenType::AddAccountScreen;
    });
    UI::AddAccountScreens(*screens);
    UI::AddProfileScreens(*screens);
    SignInAtStart();
  }
  // The text the named object on the top screen shows, once its list has made it.
  std::string Shows(const std::string& name) {
    PumpUntil([&] { return Find(name) != nullptr; });
    Platform::GameObject* object = Find(name);
    auto* text = object ? object->GetComponent<UIE::Text>() : nullptr;
    return text ? text->text() : std::string("<no " + name + ">");
  }
  void Press(const std::string& name) {
    Platform::GameObject* object = Find(name);
    ASSERT_NE(object, nullptr) << name;
    auto* button = object->GetComponent<UIE::Button>();
    ASSERT_NE(button, nullptr) << name;
    button->onClick().Invoke();
    Tick();
  }
  // The account entries the grid made, by the account each stands for.
  std::vector<std::string> Entries() const {
    std::vector<std::string> ids;
    if (auto* selection = Top<AccountSelectionScreen>())
      for (auto* button : selection->GetComponentsInChildren<AccountButton>()) ids.push_back(button->_accountID);
    return ids;
  }
};

TEST_F(ShippedAccountScreens, TheProfileShowsThePlayerAndItsAccountsButtonListsTheDeviceAccounts) {
  screens->ToProfileScreen();
  ASSERT_EQ(TopType(), ScreenType::ProfileScreen);
  EXPECT_EQ(Shows("Name"), "Pilot#12345") << "the signed-in profile's tag";
  EXPECT_EQ(Shows("Title"), Platform::LocalizedString("Quillarc/PROFILE_TITLE").ToString());

  Press("Accounts");
  ASSERT_EQ(TopType(), ScreenType::AccountSelectionScreen);
  ASSERT_TRUE(PumpUntil([&] { return Entries().size() == Stored().size(); }));
  EXPECT_EQ(Entries(), std::vector<std::string>{ActiveId()});
  EXPECT_TRUE(Find("AddAccount")) << "room for another account";
  // The signed-in account's entry opens its profile without signing in again.
  Platform::GameObject* entry = Find("AccountEntry(Clone)");
  ASSERT_NE(entry, nullptr);
  entry->GetComponent<UIE::Button>()->onClick().Invoke();
  Tick();
  EXPECT_EQ(TopType(), ScreenType::ProfileScreen);
  EXPECT_FALSE(WheelOn());

  Press("Close");
  EXPECT_FALSE(screens->IsAnyScreenActive());
}

TEST_F(ShippedAccountScreens, TheAddAccountScreenOpensTheLoginModalAndCreatesASignedInGuest) {
  const std::string first = ActiveId();
  screens->ChangeScreen(ScreenType::AccountSelectionScreen);
  ASSERT_TRUE(PumpUntil([&] { return !Entries().empty(); }));
  Press("AddAccount");
  ASSERT_EQ(TopType(), ScreenType::AddAccountScreen);

  Press("Login");
  EXPECT_EQ(TopType(), ScreenType::ModalLogin);
  screens->PopScreen();
  ASSERT_EQ(TopType(), ScreenType::AddAccountScreen);

  Press("CreateAccount");
  ASSERT_TRUE(PumpUntil([&] { return TopType() == ScreenType::ProfileScreen; })) << Lines("guest");
  EXPECT_NE(ActiveId(), first);
  EXPECT_EQ(Stored().size(), 2u);
  EXPECT_FALSE(WheelOn());
}

}  // namespace
}  // namespace AccountScreenTests
