// The profile editor's name and avatar tabs, the trophy view and the link screen, with the
// signed-in account of the embedded back-end and the profile system's answers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/uikit/controls/MultiChoiceManager.hpp"
#include "quillarc/accounts/AccountScreensFixture.hpp"
#include "quillarc/accounts/profile/EditUsername.hpp"
#include "quillarc/accounts/profile/SelectAvatar.hpp"
#include "quillarc/accounts/profile/TrophyInspectScreen.hpp"
#include "quillarc/accounts/profile/linkScreen.hpp"
#include "quillarc/root/profile/AvatarSelection.hpp"
#include "quillarc/root/profile/ProfileScreenParams.hpp"

namespace AccountScreenTests {
namespace {

using ProfileRecords::UserProfileError;

// Checks how a gamer tag is split, then drives the name tab, the avatar tab and the trophy view
// the way a player would. The screens are assembled by hand on inactive objects, wired and then
// activated. Input comes in through taps and injected text, or by calling the component directly,
// and changes to a profile end up in the update list of the scripted profile system, where the
// tests read them. The tests of the two tabs sign in first, because the profile they change is
// stored under the active account's id.
TEST(GamerTagExtension, IsTheFiveCharactersAfterTheLastHashWhenTheyReadAsANumber) {
  struct Case {
    std::optional<std::string> tag;
    std::optional<std::string> extension;
  };
  // The last hash counts, so Pi#lot#00042 gives 00042. A sign takes up one of the five places and
  // still reads as a number, hence -1234 passes while 1234 is too short. In #12345 the five digits
  // are right but no name stands before the hash, and that gives no extension.
  for (const Case& c : std::vector<Case>{{"Pilot#12345", "12345"},
                                         {"Pi#lot#00042", "00042"},
                                         {"Pilot#-1234", "-1234"},
                                         {"Pilot#1234", std::nullopt},
                                         {"Pilot#123456", std::nullopt},
                                         {"Pilot#12a45", std::nullopt},
                                         {"#12345", std::nullopt},
                                         {"Pilot", std::nullopt},
                                         {"", std::nullopt},
                                         {std::nullopt, std::nullopt}}) {
    // An absent tag is printed as a word, which keeps it apart from the empty tag in a failure
    // message.
    SCOPED_TRACE(c.tag.value_or("(absent)"));
    EXPECT_EQ(EditUsername::GamerTagExtension(c.tag), c.extension);
  }
}

class ProfileScreens : public AccountScreensTest {
 protected:
  // The user-name tab on the canvas: its field, confirm button and the two groups.
  EditUsername& OpenUsernameTab() {
    // The tab hangs under the overlay's own screen parent, so that it is laid out on the canvas
    // and can be hit by taps at screen positions.
    Platform::GameObject& tab = Platform::GameObject::Create("UsernameTab", *screens->_screenParent.Get());
    FullScreen(tab);
    // Activation waits until the field, button, groups and label are all assigned, because the
    // component must not start with half of its references null.
    tab.SetActive(false);
    auto& edit = tab.AddComponent<EditUsername>();
    Platform::GameObject& entry = Platform::GameObject::Create("Entry", tab.transform());
    // Anchors from 0 to 1 with zero size and offset stretch the group over the whole tab, which
    // gives the field and the button inside it a full-size parent to be placed in.
    UIE::RectTransform::Of(entry).SetAnchorsSizeAndPosition({0, 0}, {1, 1}, {0, 0}, {0, 0});
    Platform::GameObject& fieldObject = Box("Name", entry.transform(), {300, 500}, {400, 50}).gameObject();
    edit._inputField = &fieldObject.AddComponent<UIE::InputField>();
    // The keyboard's submit and the confirm button reach the component by two different methods,
    // and the tests below use both. The lambdas hold the component by reference, so they are valid
    // as long as the tab exists.
    edit._inputField->onSubmit().Add([&edit](const std::string& text) { edit.OnUsernameEndEdit(text, true); });
    edit._confirmButton = &MakeButton("Confirm", entry.transform(), {400, 300}, [&edit] { edit.SubmitNewUsername(); });
    edit._usernameEntryParent = &entry;
    Platform::GameObject& success = Platform::GameObject::Create("Success", tab.transform());
    edit._usernameSuccessfulParent = &success;
    edit._newUsernameLabel = &MakeLabel("NewName", success.transform());
    tab.SetActive(true);
    m_tab = &tab;
    Tick();
    return edit;
  }
  // Looks below the tab opened last, so OpenUsernameTab has to run first; before that m_tab is
  // null.
  Platform::GameObject* TabObject(const std::string& name) const { return Search(m_tab->transform(), name); }
  void TapTab(const std::string& name) {
    Platform::GameObject* object = TabObject(name);
    // A failed assertion leaves this helper but not the test that called it; the test carries on
    // with its next line.
    ASSERT_NE(object, nullptr) << name;
    Tap(UIE::RectTransform::Of(*object));
  }
  void TypeName(const std::string& name) {
    // The injected text names no target, so the field has to be tapped first to receive it.
    TapTab("Name");
    events->InjectText(name);
    Tick();
  }

  Platform::GameObject* m_tab = nullptr;
};

TEST_F(ProfileScreens, ANewNameKeepsTheTagsExtensionAndShowsWhatTheServerMadeOfIt) {
  StartServices();
  SignInAtStart();
  EditUsername& edit = OpenUsernameTab();
  // Nothing has been typed yet, so this press meets the empty-name check: one log line and no
  // update.
  TapTab("Confirm");
  EXPECT_EQ(Logged("EditUsername: Empty username can not be submitted"), 1u);
  EXPECT_TRUE(profileSystem->updates.empty());

  // The extension begins with a zero on purpose. It has to travel as text, since 04321 turned into
  // a number and back would come out as 4321, one character short of a valid extension.
  profileSystem->profiles.emplace(ActiveId(), ProfileRecords::UserPublicProfile(ActiveId(), "b", "Old", "Old#04321",
                                                                                 "avatar-01", {}, {}, 0));
  TypeName("Nova");
  TapTab("Confirm");
  EXPECT_FALSE(edit._usernameEntryParent->activeSelf()) << "the entry hides while the name is checked";
  EXPECT_TRUE(WheelOn());
  ASSERT_TRUE(PumpUntil([&] { return edit._usernameSuccessfulParent->activeSelf(); }));
  ASSERT_EQ(profileSystem->updates.size(), 1u);
  EXPECT_TRUE(profileSystem->updates[0].SetGamerTag);
  EXPECT_FALSE(profileSystem->updates[0].SetAvatarId) << "only the tag is sent";
  EXPECT_EQ(profileSystem->updates[0].GamerTag(), "Nova#04321");
  // The full tag is what gets sent, but the label shows the name without its extension.
  EXPECT_EQ(edit._newUsernameLabel->text(), "Nova");
  EXPECT_FALSE(WheelOn());
  EXPECT_EQ(Logged("[++Presence] Extension is: 04321"), 1u);
}

TEST_F(ProfileScreens, ANameWithoutExtensionGetsZerosAndTheSameNameAsNowSendsNothing) {
  StartServices();
  SignInAtStart();
  EditUsername& edit = OpenUsernameTab();
  // The typed Solo joined with the present extension 00000 gives Solo#00000, exactly the tag
  // already held, so there is nothing to send.
  profileSystem->profiles.emplace(ActiveId(), ProfileRecords::UserPublicProfile(ActiveId(), "b", "Solo", "Solo#00000",
                                                                                 "avatar-01", {}, {}, 0));
  TypeName("Solo");
  Submit();  // the keyboard's Done
  ASSERT_TRUE(PumpUntil([&] { return !WheelOn(); }));
  EXPECT_TRUE(profileSystem->updates.empty()) << "the tag would not change";
  EXPECT_TRUE(edit._usernameEntryParent->activeSelf());
  EXPECT_EQ(screens->CountPopup(), 0) << "and no popup says so";

  // The same account now has a tag without a hash. No extension can be read from it, so 00000 is
  // filled in, and Solo#00000 differs from the stored Solo and is sent. The name is still in the
  // field from before and need not be typed again.
  profileSystem->profiles.at(ActiveId()) =
      ProfileRecords::UserPublicProfile(ActiveId(), "b", "Solo", "Solo", "avatar-01", {}, {}, 0);
  TapTab("Confirm");
  ASSERT_TRUE(PumpUntil([&] { return !profileSystem->updates.empty() && !WheelOn(); }));
  EXPECT_EQ(profileSystem->updates[0].GamerTag(), "Solo#00000");
}

TEST_F(ProfileScreens, TheServersVerdictOnANameShowsItsOwnPopupAndConnectionTroubleTheErrorPopup) {
  StartServices();
  SignInAtStart();
  EditUsername& edit = OpenUsernameTab();
  struct Case {
    UserProfileError error;
    const char* text;  // null: the generic error popup
  };
  // The four verdicts about the name have a text of their own and Conflict falls back to the
  // unknown one. Network and Timeout say nothing about the name, so they lead to the generic error
  // popup.
  for (const Case& c : std::vector<Case>{{UserProfileError::GamerTagProfanity, "Quillarc/GAMERTAG_INVALID_ERROR_MSG_INVALID_PROFANE"},
                                         {UserProfileError::GamerTagInvalidChars, "Quillarc/GAMERTAG_INVALID_ERROR_MSG_INVALID_CHARS"},
                                         {UserProfileError::GamerTagInvalidLength, "Quillarc/GAMERTAG_INVALID_ERROR_MSG_INVALID_LENGTH"},
                                         {UserProfileError::GamerTagReserved, "Quillarc/GAMERTAG_INVALID_ERROR_MSG_INVALID_RESERVED"},
                                         {UserProfileError::Conflict, "Quillarc/GAMERTAG_INVALID_ERROR_MSG_UNKNOWN"},
                                         {UserProfileError::Network, nullptr},
                                         {UserProfileError::Timeout, nullptr}}) {
    SCOPED_TRACE(Platform::EnumName(c.error));
    profileSystem->updateError = c.error;
    // Leaves the button shrunk, as in the middle of a press, so that the scale of 1 expected below
    // shows that it was restored and not merely left alone.
    edit._confirmButton->transform().SetLocalScale({0.9f, 0.9f, 0.9f});
    // Clears the name typed in the round before, so that the field holds just Rude when it is
    // confirmed.
    edit._inputField->SetText("");
    TypeName("Rude");
    TapTab("Confirm");
    ASSERT_TRUE(PumpUntil([&] { return screens->CountPopup() == 1; }));
    EXPECT_TRUE(edit._usernameEntryParent->activeSelf());
    EXPECT_FALSE(edit._usernameSuccessfulParent->activeSelf());
    EXPECT_EQ(edit._confirmButton->transform().localScale().x, 1.0f);
    EXPECT_FALSE(WheelOn());
    if (c.text) {
      ASSERT_EQ(TopType(), ScreenType::InfoPopup);
      EXPECT_EQ(Popup().title, Platform::LocalizedString("Quillarc/GAMERTAG_INVALID_TITLE").ToString());
      EXPECT_EQ(Popup().text, Platform::LocalizedString(c.text).ToString());
      Tap("Ok");
    } else {
      EXPECT_EQ(TopType(), ScreenType::ErrorPopup);
      // Both branches must remove their popup, because the next round waits for a popup count of 1
      // and would otherwise be satisfied by the old one.
      screens->PopScreen();
      Tick();
    }
    EXPECT_EQ(screens->CountPopup(), 0);
  }
}

TEST_F(ProfileScreens, SavingTheAvatarAlreadyWornSendsNothingAndAnotherOneIsSent) {
  StartServices();
  SignInAtStart();
  profileSystem->profiles.emplace(ActiveId(), ProfileRecords::UserPublicProfile(ActiveId(), "b", "Ava", "Ava#11111",
                                                                                 "avatar-02", {}, {}, 0));
  Platform::GameObject& tab = Platform::GameObject::Create("AvatarTab");
  // The choices and both avatar entries have to be in place before the tab wakes, so it stays
  // inactive until they are built.
  tab.SetActive(false);
  auto& choices = tab.AddComponent<Tessarine::UIKit::MultiChoiceManager>();
  auto& select = tab.AddComponent<SelectAvatar>();
  select._avatarChoices = &choices;
  std::vector<AvatarSelection*> avatars;
  for (const char* id : {"avatar-01", "avatar-02"}) {
    Platform::GameObject& entry = Platform::GameObject::Create(id, tab.transform());
    auto& avatar = entry.AddComponent<AvatarSelection>();
    avatar._avatarID = id;
    avatars.push_back(&avatar);
  }
  tab.SetActive(true);
  // The worn avatar comes from the profile and may take some frames to arrive. Saving earlier
  // would compare the choice with an avatar not yet known.
  ASSERT_TRUE(PumpUntil([&] { return select.CurrentAvatarId() == "avatar-02"; }));

  // The avatar worn is the one chosen to begin with.
  if (choices.ChosenObject() != avatars[1]) {
    ASSERT_TRUE(choices.ToggleSelectRequest(*avatars[1]));
  }
  // The log may hold this line already, so the test compares with the count taken just before
  // saving instead of expecting exactly one.
  const std::size_t before = Logged("[SelectAvatar] you didn't change avatar, don't need to update");
  select.SaveAvatarSelection();
  EXPECT_EQ(Logged("[SelectAvatar] you didn't change avatar, don't need to update"), before + 1);
  EXPECT_TRUE(profileSystem->updates.empty());
  ASSERT_TRUE(choices.ToggleSelectRequest(*avatars[0]));
  select.SaveAvatarSelection();
  ASSERT_EQ(profileSystem->updates.size(), 1u);
  EXPECT_TRUE(profileSystem->updates[0].SetAvatarId);
  // An avatar change must leave the tag flag unset, the counterpart of the name test, where the
  // avatar flag stays unset.
  EXPECT_FALSE(profileSystem->updates[0].SetGamerTag);
  EXPECT_EQ(profileSystem->updates[0].AvatarId(), "avatar-01");

  // Avatar-01 is still chosen and no frame has run since the last save, so this save gets as far
  // as the profile system again, which now refuses to start it.
  profileSystem->acceptsUpdates = false;
  select.SaveAvatarSelection();
  EXPECT_EQ(TopType(), ScreenType::ErrorPopup) << "an update that cannot start says so";
}

TEST_F(ProfileScreens, ATrophyWithoutPictureOrExtraInfoHidesThemAndTheViewClosesOncePerShowing) {
  BuildOverlay();
  // The view takes what it shows from its parameter, so the overlay alone will do, without
  // services or a signed-in account.
  SDKScreenConfiguration trophyScreen;
  trophyScreen._screenType = ScreenType::TrophyInspectScreen;
  trophyScreen._portrait = trophyScreen._landscape = Platform::Template("Trophy", [](Platform::GameObject& root) {
    Platform::Transform& screen = FullScreen(root);
    auto& view = root.AddComponent<TrophyInspectScreen>();
    view._trophyWebImage = &Platform::GameObject::Create("Picture", screen).AddComponent<WebImage>();
    view._trophyTitleLabel = &MakeLabel("Title", screen);
    view._trophyAquiredLabel = &MakeLabel("Earned", screen);
    view._trophyDescriptionLabel = &MakeLabel("Description", screen);
    view._trophyInfoLabel = &MakeLabel("Info", screen);
    view._dividingLine = &Platform::GameObject::Create("Line", screen);
    view._activeUICallback = &root.AddComponent<::SetActiveUICallback>();
    Platform::GameObject& close = MakeButton("Close", screen, {900, 700}, [&view] { view.HideTrophyScreen(); }).gameObject();
    view._closeButtonRect = &UIE::RectTransform::Of(close);
  });
  // This is a copy of the current list with the trophy screen appended, so that the profile screen
  // pushed below is still configured.
  auto configurations = screens->_screenConfigurations;
  configurations.push_back(trophyScreen);
  screens->SetScreenConfigurations(configurations);

  auto trophy = std::make_shared<Framework::Systems::Authentication::TrophyData>();
  trophy->ID.SetValue("cup-1");
  trophy->FullName.SetValue("First Cup");
  trophy->Description.SetValue("Won a race");
  trophy->DateEarnedString.SetValue("03/02/2026");
  auto param = std::make_shared<TrophyScreenParam>();
  param->TrophyData = trophy;
  // A screen underneath makes a surplus close visible: two screens are pushed, one close leaves 1,
  // and a second pop would leave 0.
  screens->PushScreen(ScreenType::ProfileScreen);
  screens->PushScreen(ScreenType::TrophyInspectScreen, param);
  Tick();
  auto& view = *Top<TrophyInspectScreen>();
  EXPECT_FALSE(view._trophyWebImage->gameObject().activeSelf()) << "no picture without its address";
  EXPECT_EQ(view._trophyTitleLabel->text(), "First Cup");
  EXPECT_EQ(view._trophyDescriptionLabel->text(), "Won a race");
  EXPECT_EQ(view._trophyAquiredLabel->text(), "03/02/2026");
  EXPECT_FALSE(view._trophyInfoLabel->gameObject().activeSelf());
  EXPECT_FALSE(view._dividingLine->activeSelf());

  trophy->IconURL.SetValue("https://cdn.example/cup.png");
  trophy->ExtraInfo.SetValue("Season one");
  // Begins the same view again instead of pushing a new one, so the picture, info label and line
  // hidden by the first showing have to be switched back on.
  view.Begin(ScreenType::ProfileScreen, param);
  EXPECT_TRUE(view._trophyWebImage->gameObject().activeSelf());
  EXPECT_EQ(view._trophyWebImage->URL(), "https://cdn.example/cup.png");
  EXPECT_EQ(view._trophyInfoLabel->text(), "Season one");
  EXPECT_TRUE(view._dividingLine->activeSelf());

  // The close button and the background at once: one close.
  view.HideTrophyScreen();
  view.HideTrophyScreen();
  EXPECT_EQ(TopType(), ScreenType::ProfileScreen);
  EXPECT_EQ(screens->CountScreen(), 1) << "the second close pops nothing more";
}

}  // namespace
}  // namespace AccountScreenTests
