/*
 * Drives the settings popup inside a booted interface and checks what a press leads to: the tab
 * shown, sounds and vibration, confirmation questions, the device's app settings page and the
 * stored region. Both fixtures register their game systems, boot, and only then look up the
 * settings manager and the popup. Presses go in through button events or the popup's own handlers,
 * and the results are read back from the popup, the settings, the recorded sounds or the
 * confirmation dialogue. The device state is shared beyond a single test, so it is put back after
 * use.
 */
#include "game/ui/settings/SettingsPopup.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/managers/IPartySystem.hpp"
#include "game/core/player/SettingsManager.hpp"
#include "game/core/root/CoreGameSystems.hpp"
#include "game/net/NetworkManager.hpp"
#include "game/race/visuals/IMobileVibration.hpp"
#include "game/ui/UITestSupport.hpp"
#include "game/ui/localization/LocalizationManager.hpp"
#include "game/ui/popups/ConfirmationDialoguePopup.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/device/DeviceNotifications.hpp"
#include "platform/engine/device/Permissions.hpp"

namespace UITests {
namespace {

using SKV::ESoundName;
using SKV::UI::SettingsPopup;
using Flag = SKV::Managers::SettingsManager::ESettingFlags;

// Counts the feedback calls, so a test can tell a press that only vibrates from one that also
// plays a sound.
class CountingVibration : public Platform::Behaviour, public SKV::IMobileVibration {
 public:
  void UIFeedback() override { ++ticks; }
  int ticks = 0;
};

// The player's party: `presences` of them on its channel.
class PartyOf : public Platform::Behaviour, public SKV::IPartySystem {
 public:
  std::int32_t GetPartyMemberCount() const override { return presences; }
  std::vector<SKV::PartyMember> PartyMembers() const override { return {}; }
  std::int32_t MaxMemberCount() const override { return 3; }
  bool IsInParty() const override { return true; }
  std::int32_t PartyPresenceCount() const override { return presences; }
  // Two means the player has company. A test lowers it to 1 to leave the player alone while
  // IsInParty stays true.
  std::int32_t presences = 2;
};

class SettingsPopupTest : public InterfaceTest {
 protected:
  // Registration comes before Boot, since the lookups after it expect the systems to exist. The
  // recording audio manager is registered under its own class name and fetched back by type, so
  // tests can count the sounds played.
  SettingsPopupTest() {
    SKV::Managers::RegisterCoreGameSystems();
    SKV::Managers::LocalizationManager::Register();
    SKV::Managers::GameSystemFactory::Register(RecordingAudioManager::kClassName,
                                               [] { return std::make_unique<RecordingAudioManager>(); });
    Boot();
    audio = SKV::GameManager::Get<RecordingAudioManager>();
    settings = SKV::GameManager::Get<SKV::Managers::SettingsManager>();
    popup = ui->GetPopup<SettingsPopup>(SKV::Managers::UIPopups::Settings);
  }
  // The notification switch is static and would otherwise carry over into the next test.
  ~SettingsPopupTest() override { Platform::DeviceNotifications::Reset(); }

  // Waits for the popup to be visible, not just requested. It returns void because ASSERT_TRUE can
  // only be used in a function that does.
  void Open() {
    settings->OpenSettings();
    ASSERT_TRUE(TickUntil([&] { return popup->IsVisible(); }));
  }
  // The question the confirmation popup asks, or empty while it is closed.
  std::string Question() {
    auto* dialogue = ui->GetPopup<SKV::UI::ConfirmationDialoguePopup>(SKV::Managers::UIPopups::ConfirmationDialogue);
    return dialogue && ui->QueryPopupIsOpen(SKV::Managers::UIPopups::ConfirmationDialogue) ? dialogue->_txtQuestion->text()
                                                                                           : std::string();
  }

  RecordingAudioManager* audio = nullptr;
  SKV::Managers::SettingsManager* settings = nullptr;
  SettingsPopup* popup = nullptr;
};

TEST_F(SettingsPopupTest, TheCurrentTabOnlyTicksAnotherWhooshesAndTakesOver) {
  ASSERT_NE(popup, nullptr);
  auto& vibration = Platform::GameObject::Create("Vibration").AddComponent<CountingVibration>();
  Open();
  ASSERT_EQ(popup->_tabs.size(), 4u);
  EXPECT_EQ(popup->CurrentTab(), 0);
  EXPECT_TRUE(popup->_tabs[0]->Content->activeSelf());
  EXPECT_FALSE(popup->_tabs[1]->Content->activeSelf());

  // Pressing the tab already open still vibrates, but plays no whoosh and leaves the tab as it is.
  popup->_tabs[0]->TabButton->onClick().Invoke();
  EXPECT_EQ(vibration.ticks, 1);
  EXPECT_EQ(audio->Count(ESoundName::ui_whoosh_generic), 0);
  EXPECT_EQ(popup->CurrentTab(), 0);

  popup->SwitchToTab(2);
  // The counter is never reset, so 2 is the first press plus this switch.
  EXPECT_EQ(vibration.ticks, 2);
  EXPECT_EQ(audio->Count(ESoundName::ui_whoosh_generic), 1);
  EXPECT_EQ(popup->CurrentTab(), 2);
  EXPECT_FALSE(popup->_tabs[0]->Content->activeSelf());
  EXPECT_TRUE(popup->_tabs[2]->Content->activeSelf());
  EXPECT_FALSE(popup->_btnLeave->gameObject().activeSelf()) << "no match to leave outside a race";

  // Four tabs make 0 to 3 the valid indexes; 9 is ignored and tab 2 stays.
  popup->SwitchToTab(9);
  EXPECT_EQ(popup->CurrentTab(), 2) << "no such tab";
}

TEST_F(SettingsPopupTest, InAPartyTheTutorialIsExplainedInsteadOfStarted) {
  auto& party = Platform::GameObject::Create("Party").AddComponent<PartyOf>();
  Open();
  popup->_btnTutorial->onClick().Invoke();
  Tick();
  EXPECT_EQ(Question(), "The tutorial cannot be played in a party.");
  auto* dialogue = ui->GetPopup<SKV::UI::ConfirmationDialoguePopup>(SKV::Managers::UIPopups::ConfirmationDialogue);
  EXPECT_TRUE(dialogue->_groupConfirm->activeSelf()) << "confirm only";
  EXPECT_FALSE(dialogue->_groupYesNo->activeSelf());
  // One presence is the player alone. The party still exists, so it is the number of members that
  // blocks the tutorial, not being in a party.
  party.presences = 1;
  // The first question has to be gone before the second attempt, or Question would still return
  // its text.
  ui->CloseAllPopups();
  TickFor(0.5f);
  popup->EnterTutorialPressed();
  Tick();
  EXPECT_EQ(Question(), "") << "alone in the party, the tutorial starts";
}

TEST_F(SettingsPopupTest, ThePushToggleAsksTheDeviceOnlyWhereTheDeviceDecides) {
  Open();
  // On, while the device blocks the app's notifications: nothing to do.
  Platform::DeviceNotifications::SetNotificationsEnabled(false);
  // The game's own setting is on while the device blocks notifications. The two are separate, and
  // the press has to look at both.
  settings->UpdateToggleSetting(Flag::PushNotificationsEnabled, true);
  popup->OnPushNotificationsPressed();
  Tick();
  EXPECT_EQ(Question(), "");
  // On and allowed: only the device's settings turn them off.
  Platform::DeviceNotifications::SetNotificationsEnabled(true);
  popup->OnPushNotificationsPressed();
  Tick();
  EXPECT_EQ(Question(), "Turn notifications off in the settings of your device?");
  // The count of opened settings pages is kept outside the fixture, so the test compares against
  // its value just before the yes.
  const int opened = Platform::Permissions::AppSettingsOpened();
  auto* dialogue = ui->GetPopup<SKV::UI::ConfirmationDialoguePopup>(SKV::Managers::UIPopups::ConfirmationDialogue);
  dialogue->_btnYes->onClick().Invoke();
  EXPECT_EQ(Platform::Permissions::AppSettingsOpened(), opened + 1);
}

// A settings page that cannot open is logged; the popup and its dialogue go on as before.
TEST_F(SettingsPopupTest, ASettingsPageThatFailsToOpenStaysInThePopup) {
  Open();
  Platform::DeviceNotifications::SetNotificationsEnabled(true);
  settings->UpdateToggleSetting(Flag::PushNotificationsEnabled, true);
  popup->OnPushNotificationsPressed();
  Tick();
  ASSERT_NE(Question(), "");
  // From here on opening the page fails, until the switch is set back further down.
  Platform::Permissions::SetAppSettingsUnavailable(true);
  std::vector<std::string> errors;
  // The handler writes into a local vector by reference, so it is removed again before that vector
  // goes out of scope.
  const Platform::EventHandle listening = Platform::Console::Written().Add([&](const Platform::ConsoleEntry& entry) {
    if (entry.type == Platform::LogType::Error) errors.push_back(entry.message);
  });
  const int opened = Platform::Permissions::AppSettingsOpened();
  auto* dialogue = ui->GetPopup<SKV::UI::ConfirmationDialoguePopup>(SKV::Managers::UIPopups::ConfirmationDialogue);
  // The failure must be handled inside the press: no exception may reach the button's caller.
  EXPECT_NO_THROW(dialogue->_btnYes->onClick().Invoke());
  Platform::Console::Written().Remove(listening);
  Tick();
  EXPECT_EQ(Platform::Permissions::AppSettingsOpened(), opened);
  ASSERT_EQ(errors.size(), 1u);
  // rfind with position 0 only looks at the start, so a result of 0 means the message begins with
  // the settings prefix.
  EXPECT_EQ(errors[0].rfind("[Settings] ", 0), 0u) << errors[0];
  EXPECT_TRUE(popup->IsVisible());
  // Put back because the switch is static. The second attempt also shows that the earlier failure
  // left the popup able to open the page.
  Platform::Permissions::SetAppSettingsUnavailable(false);
  popup->OpenAppSettings();
  EXPECT_EQ(Platform::Permissions::AppSettingsOpened(), opened + 1);
}

// A configured region list in an order of its own: a row stands for the region it names.
class SettingsRegionsTest : public InterfaceTest {
 protected:
  SettingsRegionsTest() {
    SKV::Managers::RegisterCoreGameSystems();
    SKV::Managers::LocalizationManager::Register();
    SKV::Managers::NetworkManager::Register();
    SKV::GameManagerConfig config;
    // The order of this list gives the row numbers: Europe is row 0 and Asia row 1. The stored
    // value is the enum's number instead, so the two have to be translated both ways.
    config.NetworkManagerConfig.networkRegions = {{"EUROPE", "Europe", "eu"}, {"ASIA", "Asia", "asia"}};
    Boot(std::move(config));
    settings = SKV::GameManager::Get<SKV::Managers::SettingsManager>();
    popup = ui->GetPopup<SettingsPopup>(SKV::Managers::UIPopups::Settings);
  }
  SKV::Managers::SettingsManager* settings = nullptr;
  SettingsPopup* popup = nullptr;
};

TEST_F(SettingsRegionsTest, APickedRegionRowIsStoredAsTheRegionItNames) {
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(settings, nullptr);
  using SKV::Managers::REGIONS;
  // Row 5 lies beyond the two configured regions and is stored as BEST rather than read past the
  // end of the list.
  const struct {
    int row;
    REGIONS stored;
  } cases[] = {{1, REGIONS::ASIA}, {0, REGIONS::EUROPE}, {5, REGIONS::BEST}};
  for (const auto& c : cases) {
    popup->OnRegionValueChanged(c.row);
    EXPECT_EQ(settings->Settings.SelectedMatchmakingRegion, static_cast<int>(c.stored)) << c.row;
  }
  // The way back: the region is stored first, then the list is rebuilt, and the selector must land
  // on row 1, where Asia stands.
  settings->UpdateRegion(static_cast<int>(REGIONS::ASIA));
  popup->UpdateRegionList();
  EXPECT_EQ(popup->_regionSelector->value(), 1) << "the stored region's own row";
}

}  // namespace
}  // namespace UITests
