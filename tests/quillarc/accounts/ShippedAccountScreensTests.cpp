// The account and profile screens as the game ships them: the configurations the boot scene
// registers open, show the signed-in player and the device's accounts from the profiles data
// source, and their buttons reach the screens' operations.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quillarc/accounts/AccountScreensFixture.hpp"
#include "quillarc/accounts/profile/EditProfileScreen.hpp"
#include "quillarc/accounts/profile/ProfileScreen.hpp"
#include "platform/engine/assets/Resources.hpp"
#include "quillarc/root/utils/SocialScriptable.hpp"
#include "quillarc/accounts/profile/addFriendsScreen.hpp"
#include "quillarc/root/profile/ProfileScreenParams.hpp"
#include "quillarc/accounts/profile/ProfileScreenTemplates.hpp"
#include "quillarc/accounts/screens/AccountScreenTemplates.hpp"
#include "quillarc/root/account/DeleteVerificationModalTemplate.hpp"

namespace AccountScreenTests {
namespace {

class ShippedAccountScreens : public AccountScreensTest {
 protected:
  void SetUp() override {
    // The screens show the shipped avatar list, read once a run from the shipped assets.
    const auto assets = Platform::Resources::Root();
    Platform::Resources::SetRoot({});
    ASSERT_NE(SocialScriptable::Shipped(), nullptr);
    Platform::Resources::SetRoot(assets);
    StartServices();
    std::erase_if(screens->_screenConfigurations, [](const SDKScreenConfiguration& c) {
      for (ScreenType shipped : {ScreenType::ProfileScreen, ScreenType::AccountSelectionScreen, ScreenType::AddAccountScreen,
                                 ScreenType::LoginScreen, ScreenType::LinkEmailScreen, ScreenType::VerificationScreen,
                                 ScreenType::ManageAccountScreen, ScreenType::DeleteAccPopup,
                                 ScreenType::TrophyInspectScreen, ScreenType::LinkScreen, ScreenType::AddFriendsScreen,
                                 ScreenType::ProfileEditScreen, ScreenType::ModalDeleteVerification})
        if (c._screenType == shipped) return true;
      return false;
    });
    UI::AddAccountScreens(*screens);
    UI::AddProfileScreens(*screens);
    UI::AddDeleteVerificationModalScreen(*screens);
    SignInAtStart();
  }
  // The text the named object on the top screen shows, once its list has made it.
  std::string Shows(const std::string& name) {
    PumpUntil([&] { return Find(name) != nullptr; });
    Platform::GameObject* object = Find(name);
    auto* text = object ? object->GetComponent<UIE::Text>() : nullptr;
    return text ? text->text() : std::string("<no " + name + ">");
  }
  void Enter(const std::string& field, const std::string& text) {
    Platform::GameObject* object = Find(field);
    ASSERT_NE(object, nullptr) << field;
    object->GetComponent<UIE::InputField>()->SetText(text);
    Tick();
  }
  bool Interactable(const std::string& name) const {
    Platform::GameObject* object = Find(name);
    auto* button = object ? object->GetComponent<UIE::Button>() : nullptr;
    return button && button->interactable();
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

// A guest links an address from its profile: the address checked as typed, the code mailed
// and typed into the code boxes, and the profile back with the address on its card.
TEST_F(ShippedAccountScreens, AGuestLinksAnAddressFromItsProfileWithTheMailedCode) {
  const std::string guest = ActiveId();
  const std::string address = "pilot.linked@example.org";
  screens->ToProfileScreen();
  ASSERT_EQ(Shows("Email"), "");
  ASSERT_TRUE(Find("LinkEmail")) << "a guest is offered the link";
  Press("LinkEmail");
  ASSERT_EQ(TopType(), ScreenType::LinkEmailScreen);
  Enter("EmailInput", "pilot.linked@example");
  EXPECT_FALSE(Interactable("Link")) << "a domain without a dot";
  Enter("EmailInput", address);
  ASSERT_TRUE(Interactable("Link"));
  Press("Link");
  ASSERT_TRUE(PumpUntil([&] { return TopType() == ScreenType::VerificationScreen; }));
  EXPECT_EQ(Shows("Email"), address);

  const std::string code = MailedCode(address);
  ASSERT_EQ(code.size(), 6u);
  Enter("CodeInput", code);
  ASSERT_TRUE(PumpUntil([&] { return TopType() == ScreenType::ProfileScreen; }));
  EXPECT_EQ(ActiveId(), guest) << "the guest keeps its account";
  ASSERT_TRUE(PumpUntil([&] { return Shows("Email") == address; })) << Shows("Email");
  ASSERT_TRUE(PumpUntil([&] { return !Find("LinkEmail"); })) << "a verified account is not offered the link again";
}

// The login screen takes only a valid address, and turns down one without an account.
TEST_F(ShippedAccountScreens, TheLoginScreenTakesOnlyAValidAddress) {
  const std::string address = "pilot.login@example.org";
  screens->PushScreen(ScreenType::LoginScreen);
  Tick();
  Enter("EmailInput", "pilot.login@localhost");
  EXPECT_FALSE(Interactable("Login")) << "a domain without a dot";
  Press("Login");
  EXPECT_FALSE(WheelOn()) << "an invalid address sends nothing";
  Enter("EmailInput", address);
  ASSERT_TRUE(Interactable("Login"));
  Press("Login");
  EXPECT_TRUE(WheelOn());
  ASSERT_TRUE(PumpUntil([&] { return TopType() == ScreenType::ErrorPopup; })) << Lines("Login");
  EXPECT_FALSE(WheelOn());
  EXPECT_EQ(MailedCode(address), "") << "no code was mailed";
}

// The account is managed from the profile: its delete screen lets the deletion go on only
// once the player has ticked the confirmation, then asks it again in the verification modal.
TEST_F(ShippedAccountScreens, TheDeleteScreenAsksForTheConfirmationThenOpensTheVerificationModal) {
  screens->ToProfileScreen();
  Press("ManageAccount");
  ASSERT_EQ(TopType(), ScreenType::ManageAccountScreen);
  EXPECT_NE(Shows("Version").find("(2.0.4)"), std::string::npos) << Shows("Version");
  Press("DeleteAccount");
  ASSERT_EQ(TopType(), ScreenType::DeleteAccPopup);
  EXPECT_FALSE(Interactable("Delete"));
  Find("Confirm")->GetComponent<UIE::Toggle>()->SetIsOn(true);
  Tick();
  ASSERT_TRUE(Interactable("Delete"));
  Press("Delete");
  ASSERT_EQ(TopType(), ScreenType::ModalDeleteVerification);
  // A guest has no address to mail a code to: the modal asks the last confirmation at once.
  ASSERT_TRUE(PumpUntil([&] { return Find("ConfirmDeletionPrompt") != nullptr; }));
  EXPECT_FALSE(Find("CodeEntry"));
  Press("Cancel");
  ASSERT_EQ(TopType(), ScreenType::DeleteAccPopup);
  EXPECT_FALSE(Find("Confirm")->GetComponent<UIE::Toggle>()->isOn()) << "the confirmation is asked for again";
}

// A trophy's view shows the trophy and closes over the profile; the friends link screen's skip
// goes to the profile, and the add-friends screen, with no linked account's friends to offer,
// opens asking for the player's friends and goes back to the link screen.
TEST_F(ShippedAccountScreens, TheTrophyViewAndTheFriendsLinkScreensOpenAndLeaveByTheirButtons) {
  screens->ToProfileScreen();
  auto trophy = std::make_shared<Framework::Systems::Authentication::TrophyData>();
  trophy->ID.SetValue("cup-1");
  trophy->FullName.SetValue("First Cup");
  trophy->Description.SetValue("Won a race");
  trophy->DateEarnedString.SetValue("03/02/2026");
  trophy->ExtraInfo.SetValue("1 of 3");
  auto param = std::make_shared<TrophyScreenParam>();
  param->TrophyData = trophy;
  screens->PushScreen(ScreenType::TrophyInspectScreen, param);
  Tick();
  ASSERT_EQ(TopType(), ScreenType::TrophyInspectScreen);
  EXPECT_EQ(Shows("Title"), "First Cup");
  EXPECT_EQ(Shows("Info"), "1 of 3");
  EXPECT_TRUE(Find("Line")) << "the extra info's dividing line";
  Press("Close");
  EXPECT_EQ(TopType(), ScreenType::ProfileScreen);

  screens->ChangeScreen(ScreenType::LinkScreen);
  Tick();
  EXPECT_FALSE(Find("FindFriends")) << "finding friends is hidden";
  EXPECT_FALSE(Find("Error"));
  Press("Skip");
  EXPECT_EQ(TopType(), ScreenType::ProfileScreen) << "skipping goes to the signed-in profile";

  screens->PushScreen(ScreenType::AddFriendsScreen, std::make_shared<addFriendsScreen::AddFriendsParam>("discord"));
  Tick();
  ASSERT_EQ(TopType(), ScreenType::AddFriendsScreen);
  EXPECT_FALSE(Find("Finish")) << "nothing chosen to send";
  Press("Back");
  EXPECT_EQ(TopType(), ScreenType::LinkScreen);
}

// The profile's avatar opens the editor on its avatar tab, where a new avatar is saved; its
// name tab sends the new name with the current tag's number.
TEST_F(ShippedAccountScreens, TheProfileEditorSavesTheChosenAvatarAndTheNewName) {
  screens->ToProfileScreen();
  ASSERT_TRUE(PumpUntil([&] { return Find("Avatar") != nullptr; }));
  Press("Avatar");
  ASSERT_EQ(TopType(), ScreenType::ProfileEditScreen);
  auto* editor = Top<EditProfileScreen>();
  ASSERT_NE(editor->_tabGroup, nullptr);
  EXPECT_EQ(editor->_tabGroup->selectedTab, 1) << "on the avatar tab";

  auto avatars = SocialScriptable::Shipped();
  ASSERT_GE(avatars->avatars.size(), 2u);
  const std::string chosen = avatars->avatars[1].id;
  ASSERT_NE(chosen, "avatar-01");
  Press(chosen);
  ASSERT_TRUE(PumpUntil([&] { return Find("Selected") != nullptr; })) << "the choice shows as selected";
  Press("Save");
  ASSERT_EQ(profileSystem->updates.size(), 1u);
  EXPECT_EQ(profileSystem->updates[0].AvatarId(), chosen);

  editor->_tabGroup->OnTabSelected(0, false);
  Tick();
  Enter("NameInput", "Racer");
  Press("Confirm");
  ASSERT_EQ(profileSystem->updates.size(), 2u);
  EXPECT_EQ(profileSystem->updates[1].GamerTag(), "Racer#12345");
  ASSERT_TRUE(PumpUntil([&] { return Find("NewName") != nullptr; }));
  EXPECT_EQ(Shows("NewName"), "Racer");
}

}  // namespace
}  // namespace AccountScreenTests
