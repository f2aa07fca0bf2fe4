/*
 * Covers the settings from start-up defaults through changes, reloads and user switches. Updates
 * go through SettingsManager, which tells its listener and writes a JSON record under the user's
 * key; signing in or switching user reads that record back. The push toggle is special: it also
 * follows the device's notification setting and the push permission, whatever the record says.
 * Tests that depend on device state at start-up set it before Start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameCoreFixture.hpp"

using namespace SKV;
using namespace SKV::Managers;
using namespace GameCoreTests;
using Flag = SettingsManager::ESettingFlags;

namespace {

class SettingsLog : public ISettingsManagerListener {
 public:
  void ToggleSettingChanged(std::int32_t setting, bool newValue) override {
    // Calls are logged as text, such as "FPSViewEnabled=on", so one comparison checks the setting,
    // its new value and the order.
    calls.push_back(Platform::EnumName(static_cast<Flag>(setting)) + "=" + (newValue ? "on" : "off"));
  }
  void RegionSettingChanged(std::int32_t newRegionIndex) override {
    calls.push_back("region=" + std::to_string(newRegionIndex));
  }
  std::vector<std::string> calls;
};

class SettingsManagerTest : public GameCoreFixture {
 protected:
  // Not done in SetUp, so that a test can first prepare the device, the push permission or stored
  // records.
  void Start() {
    Boot();
    settings->AddListener(&listener);
  }
  void TearDown() override {
    if (settings) settings->RemoveListener(&listener);
  }
  // Reads Preferences directly, past the managers, and gives an empty string when the user has no
  // record.
  std::string Stored(const std::string& user) { return Platform::Preferences::GetString("REL" + user + "SKV_SETTINGS"); }

  SettingsLog listener;
};

// Copied into a vector so that a comparison also catches a wrong number of toggles.
std::vector<bool> Toggles(const SettingsManager& settings) {
  return std::vector<bool>(settings.Settings.Toggles.begin(), settings.Settings.Toggles.end());
}

}  // namespace

TEST_F(SettingsManagerTest, AFreshInstallStartsFromTheDefaultsWithPushAsTheDeviceAllows) {
  Platform::DeviceNotifications::SetNotificationsEnabled(false);
  Start();
  EXPECT_EQ(settings->State(), EManagerState::Ready);
  // The second toggle is push, off here only because the device refuses notifications; the
  // seventh, the FPS view, and the last are off by default.
  EXPECT_EQ(Toggles(*settings), (std::vector<bool>{true, false, true, true, true, true, false, true, false}));
  EXPECT_TRUE(settings->QuerySettingByFlag(Flag::MusEnabled));
  EXPECT_FALSE(settings->QuerySettingByFlag(Flag::FPSViewEnabled));
  EXPECT_EQ(settings->Settings.SelectedLanguage, 0);
  EXPECT_EQ(settings->Settings.SelectedMatchmakingRegion, 0);
}

TEST_F(SettingsManagerTest, AChangeIsAnnouncedAndSavedTheSameValueIsNot) {
  Start();
  SignIn("user-1");
  listener.calls.clear();
  // With the record removed, an empty value later proves that no save took place.
  Platform::Preferences::DeleteKey("RELuser-1SKV_SETTINGS");

  settings->UpdateToggleSetting(Flag::MusEnabled, true);
  EXPECT_TRUE(listener.calls.empty());
  EXPECT_EQ(Stored("user-1"), "") << "nothing changed, nothing saved";

  settings->UpdateToggleSetting(Flag::FPSViewEnabled, true);
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"FPSViewEnabled=on"}));
  EXPECT_EQ(Stored("user-1"),
            R"({"Toggles":[true,true,true,true,true,true,true,true,false],"SelectedLanguage":0,"SelectedMatchmakingRegion":0})");

  settings->UpdateRegion(2);
  // The repeated region equals the current one, so the log below holds "region=2" once.
  settings->UpdateRegion(2);
  settings->UpdateLanguage(1);
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"FPSViewEnabled=on", "region=2"})) << "the language is not announced";
  EXPECT_NE(Stored("user-1").find("\"SelectedLanguage\":1"), std::string::npos);
}

TEST_F(SettingsManagerTest, ToggleListsOfTheWrongLengthAreRepaired) {
  struct Case {
    const char* stored;
    std::vector<bool> expected;
  };
  // Both records store push, the second toggle, as on, which the device allows here, so only the
  // length repair alters the lists.
  const Case cases[] = {
      // Seven toggles, all off: the two missing ones come at their defaults (on, off).
      {R"({"Toggles":[false,true,false,false,false,false,false],"SelectedLanguage":2,"SelectedMatchmakingRegion":3})",
       {false, true, false, false, false, false, false, true, false}},
      // Ten toggles: the first nine are kept.
      {R"({"Toggles":[true,true,false,true,false,true,true,false,true,false],"SelectedLanguage":0,"SelectedMatchmakingRegion":1})",
       {true, true, false, true, false, true, true, false, true}},
  };
  Start();
  int user = 0;
  for (const Case& c : cases) {
    std::string id = "user-" + std::to_string(++user);
    // The record must be in place before the switch, since the switch is what loads it. Each case
    // gets a new user id, so it is a real change of user.
    Platform::Preferences::SetString("REL" + id + "SKV_SETTINGS", c.stored);
    auth->SwitchTo(id);
    Tick();
    EXPECT_EQ(Toggles(*settings), c.expected) << c.stored;
  }
  // The region of the last record survives, so repairing the toggles does not discard the other
  // fields.
  EXPECT_EQ(settings->Settings.SelectedMatchmakingRegion, 1);
}

TEST_F(SettingsManagerTest, ALoadedRecordIsAnnouncedWholeAndPushFollowsTheDevice) {
  Platform::Preferences::SetString(
      "RELuser-1SKV_SETTINGS",
      R"({"Toggles":[true,true,false,true,true,true,false,true,true],"SelectedLanguage":1,"SelectedMatchmakingRegion":4})");
  // The stored record has push on, so the denied permission has to override it.
  push->permission = Push::PushPermissionStatus::Denied;
  Start();
  listener.calls.clear();
  SignIn("user-1");
  EXPECT_FALSE(settings->QuerySettingByFlag(Flag::PushNotificationsEnabled)) << "push is refused by the service";
  // Nine toggles and one region make ten calls for the loaded record; others may come before them,
  // so the checks count from the end.
  ASSERT_GE(listener.calls.size(), 10u);
  EXPECT_EQ(listener.calls.back(), "region=4");
  // Ten from the end is the first call of that block: index 0 of 10 calls, or index 2 of 12.
  EXPECT_EQ(listener.calls[listener.calls.size() - 10], "InAppNotificationsEnabled=on");
  EXPECT_EQ(settings->Settings.SelectedLanguage, 1);
}

TEST_F(SettingsManagerTest, EmptyBracesAndBrokenRecordsLeaveTheSettingsInMemory) {
  Start();
  SignIn("user-1");
  settings->UpdateToggleSetting(Flag::SfxEnabled, false);
  // The three texts fail differently: valid JSON without fields, a toggle list of the wrong type,
  // and text that is not JSON. None may disturb the change made above.
  for (const char* stored : {"{}", "{\"Toggles\": \"loud\"}", "not json"}) {
    Platform::Preferences::SetString("RELuser-1SKV_SETTINGS", stored);
    listener.calls.clear();
    // An update for the same user reloads the record without the reset to defaults that a new user
    // gets.
    profiles->CompleteUpdate(MakeProfile("user-1"));  // same user: reload
    EXPECT_FALSE(settings->QuerySettingByFlag(Flag::SfxEnabled)) << stored;
    EXPECT_TRUE(listener.calls.empty()) << stored;
  }
}

TEST_F(SettingsManagerTest, ResumingReadsThePushPermissionAgain) {
  Start();
  SignIn("user-1");
  ASSERT_TRUE(settings->QuerySettingByFlag(Flag::PushNotificationsEnabled));
  listener.calls.clear();
  Platform::DeviceNotifications::SetNotificationsEnabled(false);
  engine->SetApplicationPaused(true);
  // The resume makes the settings ask the device again, and only the push toggle has changed, so
  // exactly one call is logged.
  engine->SetApplicationPaused(false);
  EXPECT_FALSE(settings->QuerySettingByFlag(Flag::PushNotificationsEnabled));
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"PushNotificationsEnabled=off"}));

  Platform::DeviceNotifications::SetNotificationsEnabled(true);
  // Here the permission change itself triggers the refresh, without a pause and resume.
  push->ChangePermission(Push::PushPermissionStatus::Granted);
  EXPECT_TRUE(settings->QuerySettingByFlag(Flag::PushNotificationsEnabled));
}

TEST_F(SettingsManagerTest, ADeviceThatCannotBeAskedCountsAsNotificationsOff) {
  // Set before Start, so the failing query is met during initialisation.
  Platform::DeviceNotifications::SetQueryFailure("bridge not attached");
  Start();
  EXPECT_EQ(settings->State(), EManagerState::Ready) << "initialisation goes through";
  EXPECT_FALSE(root->StartupError());
  EXPECT_FALSE(settings->QuerySettingByFlag(Flag::PushNotificationsEnabled));
  // The failure turns off push alone; in-app notifications keep their default of on.
  EXPECT_TRUE(settings->QuerySettingByFlag(Flag::InAppNotificationsEnabled));
  EXPECT_TRUE(console.Contains(Platform::LogType::Warning, "[SettingsManager] the device's notification settings could not be read"));
  EXPECT_TRUE(console.Contains(Platform::LogType::Warning, "bridge not attached"));
  engine->SetApplicationPaused(true);
  engine->SetApplicationPaused(false);  // the resume refresh asks again and copes again
  EXPECT_FALSE(settings->QuerySettingByFlag(Flag::PushNotificationsEnabled));
}

TEST_F(SettingsManagerTest, EveryGameFlowChangeClosesThePopupAndSaves) {
  Start();
  SignIn("user-1");
  // Removed so that a record found after the state change must have been written by it.
  Platform::Preferences::DeleteKey("RELuser-1SKV_SETTINGS");
  settings->OpenSettings();
  EXPECT_TRUE(ui->QueryPopupIsOpen(UIPopups::Settings));
  states->ChangeState(EMenusState::Hub);
  EXPECT_FALSE(ui->QueryPopupIsOpen(UIPopups::Settings));
  EXPECT_NE(Stored("user-1"), "") << "closing saved the settings";
}

TEST_F(SettingsManagerTest, ANewUserNeverStartsFromThePreviousUsersSettings) {
  Start();
  SignIn("user-a");
  settings->UpdateToggleSetting(Flag::FPSViewEnabled, true);
  settings->UpdateToggleSetting(Flag::MusEnabled, false);
  // All three values now differ from the defaults (FPS view off, music on, region 0), so anything
  // carried over to the next user would show.
  settings->UpdateRegion(3);
  // Left open on purpose: the switch has to close the popup without writing one user's settings
  // into the other's record.
  settings->OpenSettings();
  listener.calls.clear();

  auth->SwitchTo("user-b");
  Tick();
  EXPECT_FALSE(ui->QueryPopupIsOpen(UIPopups::Settings));
  EXPECT_FALSE(settings->QuerySettingByFlag(Flag::FPSViewEnabled));
  EXPECT_TRUE(settings->QuerySettingByFlag(Flag::MusEnabled));
  EXPECT_EQ(settings->Settings.SelectedMatchmakingRegion, 0);
  EXPECT_NE(std::find(listener.calls.begin(), listener.calls.end(), "MusEnabled=on"), listener.calls.end())
      << "the audio hears the music come back on";
  EXPECT_EQ(listener.calls.back(), "region=0");
  // Closing saves under the current user's key, so user-b gets region 0 while user-a keeps 3.
  settings->CloseSettings();
  EXPECT_NE(Stored("user-a").find("\"SelectedMatchmakingRegion\":3"), std::string::npos) << "user-a's record is untouched";
  EXPECT_NE(Stored("user-b").find("\"SelectedMatchmakingRegion\":0"), std::string::npos);
}

TEST_F(SettingsManagerTest, LabelsComeFromTheLocalisationOrFallBackToTheirKeys) {
  Start();
  EXPECT_EQ(settings->GetSettingFriendlyName(Flag::FPSViewEnabled), "Skvgame_Settings_LABEL_FPS")
      << "no localisation manager yet: the term's key";
  EXPECT_EQ(settings->GetSettingFriendlyName(Flag::PingViewEnabled), "Skvgame_Game_LABEL_PING");
  // The nine toggles have indices 0 to 8, so 9 is the first value out of range; it gets a generic
  // label and reads as off.
  EXPECT_EQ(settings->GetSettingFriendlyName(static_cast<Flag>(9)), "Option");
  EXPECT_FALSE(settings->QuerySettingByFlag(static_cast<Flag>(9)));
}
