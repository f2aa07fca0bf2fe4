/*
 * Checks how the game's texts are put together: friend and party statuses, push messages,
 * looked-up strings and the language dropdown. Apart from the dropdown test, each test makes its
 * own manager and feeds it the table built by Config, so an expected text can be traced to a line
 * there. The status and push tests need no term asset, while the lookup test loads the table
 * twice, first without an asset and then with one. The dropdown test goes through the engine's
 * current localization instead, which is shared state outside the component.
 */
#include "game/ui/localization/LocalizationManager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/UITestSupport.hpp"
#include "game/core/managers/IPartySystem.hpp"
#include "game/ui/localization/ChangeLanguageDropdown.hpp"
#include "platform/engine/localization/Localization.hpp"
#include "platform/engine/ui/controls/Dropdown.hpp"

namespace UITests {
namespace {

using SKV::Managers::EFriendGameState;
using SKV::Managers::FriendData;
using SKV::Managers::LocalizationManager;

// A party of the player and "member-1", with room for three.
class PartyOfTwo : public Platform::Behaviour, public SKV::IPartySystem {
 public:
  std::int32_t GetPartyMemberCount() const override { return 2; }
  // The list is empty although the count is 2, so results have to come from the count, the maximum
  // and IsPartyMember.
  std::vector<SKV::PartyMember> PartyMembers() const override { return {}; }
  std::int32_t MaxMemberCount() const override { return 3; }
  bool IsInParty() const override { return true; }
  bool IsPartyMember(const std::string& userId) const override { return userId == "member-1"; }
};

SKV::LocalizationConfig Config() {
  SKV::LocalizationConfig config;
  config.PlayingGameTerm = "Playing";
  // InMatch is listed twice so that a lookup taking the last entry, or joining both, would fail.
  // InLobby has no entry, which gives the tests a known state without a description.
  config.SKVGameStatus = {{EFriendGameState::InMatch, "Racing"}, {EFriendGameState::InMatch, "Second entry"},
                          {EFriendGameState::MainMenu, "In the menus"}};
  config.PartyTerm_Solo = "Solo";
  config.PartyTerm_YourParty = "Your party";
  config.PartyTerm_InParty = "In a party";
  config.PartyTerm_FullParty = "Full party";
  config.RaceInviteMessages = {"{0} wants a race"};
  return config;
}

TEST_F(EngineTest, AFriendsStatusReadsItsFirstDescriptionOrComesBackAsItWas) {
  LocalizationManager manager;
  manager.LoadConfig(Config());
  // A status without a description comes back unchanged, whether it names a state (InLobby), names
  // none in the table (Sleeping) or is empty.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"InMatch", "Racing"}, {"MainMenu", "In the menus"}, {"InLobby", "InLobby"}, {"Sleeping", "Sleeping"}, {"", ""}};
  for (const auto& [status, expected] : cases) EXPECT_EQ(manager.GetSKVStatusDescription(status), expected) << status;
  // The text is PlayingGameTerm, a space and the second argument. The InMatch description plays no
  // part here.
  EXPECT_EQ(manager.GetOtherStatusDescription("InMatch", "Chess"), "Playing Chess");
}

TEST_F(EngineTest, APartyStatusFollowsTheFriendsPresenceAndPartySize) {
  // The party is never handed to the manager; it only has to exist in the scene before a status is
  // built.
  Platform::GameObject::Create("Party").AddComponent<PartyOfTwo>();
  LocalizationManager manager;
  manager.LoadConfig(Config());
  using Presence = FriendData::PresenceStatus;
  struct Case {
    Presence status;
    std::int32_t size;
    const char* backendId;
    bool validSubstatus;
    const char* expected;
  };
  // With a maximum of 3, size 1 reads as solo, 2 as in a party, and 3 or 4 as full. Membership
  // goes before size: member-1 at size 2 gives the player's own party text. Away, Offline,
  // Invisible or an invalid substatus give an empty text, even at size 1.
  const std::vector<Case> cases = {
      {Presence::Online, 1, "other", true, "Solo"},        {Presence::Online, 2, "other", true, "In a party"},
      {Presence::Busy, 3, "other", true, "Full party"},     {Presence::Online, 4, "other", true, "Full party"},
      {Presence::Online, 2, "member-1", true, "Your party"}, {Presence::Away, 1, "other", true, ""},
      {Presence::Offline, 1, "other", true, ""},            {Presence::Invisible, 1, "other", true, ""},
      {Presence::Online, 1, "other", false, ""}};
  for (const Case& c : cases) {
    FriendData data;
    data.HasPresence = true;
    data.Status = c.status;
    data.Substatus.PartySize = c.size;
    data.BackendId = c.backendId;
    data.HasValidSubstatus = c.validSubstatus;
    EXPECT_EQ(manager.BuildPartyStatus(data), c.expected) << static_cast<int>(c.status) << " size " << c.size;
  }
}

TEST_F(EngineTest, PushTextsFillTheNameAndStayEmptyWithoutAFormatOrAName) {
  LocalizationManager manager;
  manager.LoadConfig(Config());
  EXPECT_EQ(manager.CreateRaceInvitePushNotificationBodyText("Ada"), "Ada wants a race");
  EXPECT_EQ(manager.CreateRaceInvitePushNotificationBodyText(""), "");
  EXPECT_EQ(manager.CreatePartyInvitePushNotificationBodyText(), "") << "no party invite formats";
}

TEST_F(EngineTest, AStringOfAMissingAssetIsEmptyAndSaysSo) {
  LocalizationManager manager;
  manager.LoadConfig(Config());
  EXPECT_EQ(manager.GetLocalizedString("Skvgame_APPLICATION_NAME"), "");
  EXPECT_TRUE(console.Contains(Platform::LogType::Error, "[LOC] Localize missing Asset"));
  // Config returns a fresh table by value, so setting the asset here leaves the other tests'
  // tables alone. The second LoadConfig replaces the first on the same manager.
  SKV::LocalizationConfig withAsset = Config();
  withAsset.LocalizeAsset = "GameTerms";
  manager.LoadConfig(withAsset);
  EXPECT_EQ(manager.GetLocalizedString("Skvgame_MainMenu_UI_BUTTON_GARAGE"), "GARAGE");
  EXPECT_EQ(manager.GetLocalizedString("No such key"), "");
  EXPECT_TRUE(console.Contains(Platform::LogType::Error, "[LOC] Localize missing translation: No such key"));
}

TEST_F(EngineTest, PickingALanguageSetsItAndTellsTheListenersEvenWhenItStays) {
  Platform::GameObject& object = Platform::GameObject::Create("Language");
  auto& dropdown = object.AddComponent<Platform::UI::Dropdown>();
  auto& language = object.AddComponent<SKV::UI::ChangeLanguageDropdown>();
  // The dropdown has to be assigned before the first tick, because that tick runs the start that
  // fills it.
  language.m_dropdown = &dropdown;
  int told = 0;
  SKV::UI::ChangeLanguageDropdown::OnLanguageChanged().Add([&] { ++told; });
  Tick();  // its start fills the list from the game's term table
  ASSERT_EQ(dropdown.options().size(), 3u);
  EXPECT_EQ(dropdown.options()[2].text, "French");
  EXPECT_EQ(told, 0) << "starting is no pick";

  // Setting the value reaches the component through the dropdown's own change event, which
  // accounts for the first call. The direct call below repeats index 2 and still counts, making
  // two.
  dropdown.SetValue(2);
  EXPECT_EQ(Platform::Localization::Current().currentLanguage(), "French");
  EXPECT_EQ(SKV::LocalizationLookUp::Get(SKV::LocalizationLookUp::Term::Skvgame_MainMenu_UI_BUTTON_RACE), "COURSE");
  language.OnValueChanged(2);
  EXPECT_EQ(told, 2);
  // A negative index falls back to entry 0, so -4 selects English and the listeners are told a
  // third time.
  language.OnValueChanged(-4);
  EXPECT_EQ(dropdown.value(), 0);
  EXPECT_EQ(Platform::Localization::Current().currentLanguage(), "English");
  EXPECT_EQ(told, 3);
}

}  // namespace
}  // namespace UITests
