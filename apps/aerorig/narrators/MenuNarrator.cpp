/*
 * Plays a scripted player's way through the menus by looking at what is on screen once a frame and
 * firing the buttons' own click events. Frame runs three independent parts: the loading line, the
 * hub lines and the settings visit, a state machine that moves at most one state per call because
 * screens need frames to open and close. PickTrack stands apart from Frame and can be polled too,
 * since it returns false until it has pressed a button. Members remember what was already told, so
 * a screen that stays up does not print its line every frame.
 */
#include "narrators/MenuNarrator.hpp"

#include <algorithm>

#include "game/core/managers/LocalizationLookUp.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/menus/qr/SharingPopup.hpp"
#include "game/ui/hub/MainMenuScreen.hpp"
#include "game/ui/hub/Toolbar.hpp"
#include "game/ui/layout/ChangePlayerIcon.hpp"
#include "game/ui/loading/LevelSelectScreen.hpp"
#include "game/ui/loading/LoadingScreen.hpp"
#include "game/ui/localization/ChangeLanguageDropdown.hpp"
#include "game/ui/manager/UIManager.hpp"
#include "game/ui/settings/SettingsPopup.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/localization/Localization.hpp"
#include "platform/engine/ui/Image.hpp"

namespace Aerorig {

using SKV::LocalizationLookUp;
using SKV::Managers::UIPopups;

namespace {

// Null stands both for no such object and for one that is there but hidden, so callers need a
// single test.
template <typename T>
T* Visible() {
  T* screen = Platform::Object::FindFirstObjectOfType<T>();
  return screen && screen->IsVisible() ? screen : nullptr;
}

// Raises the click event directly, without any pointer input; a null button is ignored and the
// caller's state still moves on.
void Click(Platform::UI::Button* button) {
  if (button) button->onClick().Invoke();
}

// Index of the first option whose text matches exactly, or -1: with the options English, French
// the text "French" gives 1.
int OptionOf(const Platform::UI::Dropdown& dropdown, const std::string& text) {
  const auto& options = dropdown.options();
  const auto found = std::find_if(options.begin(), options.end(), [&](const auto& o) { return o.text == text; });
  return found == options.end() ? -1 : static_cast<int>(found - options.begin());
}

}  // namespace

void MenuNarrator::Frame() {
  Loading();
  Hub();
  VisitSettings();
}

void MenuNarrator::Loading() {
  SKV::UI::LoadingScreen* screen = Visible<SKV::UI::LoadingScreen>();
  // A screen whose title text is not there yet is not marked as told, so the next frame tries
  // again. Keeping the screen itself instead of a flag lets a different loading screen be told
  // anew.
  if (!screen || !screen->IsJoiningGame() || m_loadingTold.Get() == screen || !screen->m_findGameText) return;
  m_loadingTold = screen;
  const std::string tip = screen->tipsText ? screen->tipsText->text() : std::string();
  m_say("loading: \"" + screen->m_findGameText->text() + "\", " + std::to_string(screen->gameTips.size()) +
        " tips, the first \"" + tip + "\"");
}

void MenuNarrator::Hub() {
  const SKV::UI::MainMenuScreen* hub = Visible<SKV::UI::MainMenuScreen>();
  // Looked at only from the frame after the hub line, so that line comes before the first avatar
  // line.
  if (hub && m_hubTold) ProfileAvatar(*hub);
  if (m_hubTold) return;
  const SKV::UI::Toolbar* toolbar = hub ? hub->GetToolbar() : nullptr;
  // All of these must be up in the same frame; until then nothing is marked as told.
  if (!hub || !toolbar || !toolbar->IsVisible() || !hub->_txtRaceButton) return;
  m_hubTold = true;
  m_say("hub: the race button reads \"" + hub->_txtRaceButton->text() + "\", " +
        (hub->_txtOnlineFriendsCount ? hub->_txtOnlineFriendsCount->text() : std::string("0")) +
        " friends online; the toolbar is up");
}

// The player's own avatar on the profile button, each time it shows another picture.
void MenuNarrator::ProfileAvatar(const SKV::UI::MainMenuScreen& hub) {
  const auto* icon = hub._btnProfile ? hub._btnProfile->gameObject().GetComponentInChildren<SKV::ChangePlayerIcon>() : nullptr;
  const auto* image = icon ? icon->GetComponent<Platform::UI::Image>() : nullptr;
  // A hub made anew shows its picture from its first frame on.
  const std::string shown = image && image->sprite() ? image->sprite()->name() : std::string();
  // An empty name is not remembered, so a picture that vanishes for a while and comes back the
  // same prints nothing.
  if (shown.empty() || shown == m_avatarShown) return;
  m_avatarShown = shown;
  m_say("hub: the profile button shows the player's avatar " + shown);
}

void MenuNarrator::VisitSettings() {
  auto* ui = SKV::GameManager::Get<SKV::Managers::UIManager>();
  // A narrator built without the visit starts in Done and leaves here on every call.
  if (!ui || m_settings == Settings::Done) return;
  auto* popup = ui->GetPopup<SKV::UI::SettingsPopup>(UIPopups::Settings);
  switch (m_settings) {
    case Settings::Waiting: {
      // From the hub's toolbar, once the hub is up.
      const SKV::UI::MainMenuScreen* hub = Visible<SKV::UI::MainMenuScreen>();
      const SKV::UI::Toolbar* toolbar = hub ? hub->GetToolbar() : nullptr;
      if (!toolbar || !toolbar->IsVisible() || !popup) return;
      m_say("-- the player opens the settings");
      Click(toolbar->_btnSettings.Get());
      m_settings = Settings::Opening;
      return;
    }
    case Settings::Opening:
      if (!popup || !popup->IsVisible()) return;
      // With no tab to press the visit ends at once, which also ends Busy().
      if (popup->_tabs.empty() || !popup->_tabs.back()) {
        m_settings = Settings::Done;
        return;
      }
      Click(popup->_tabs.back()->TabButton.Get());
      m_settings = Settings::Open;
      return;
    case Settings::Open:
      // The wanted tab is the last one: with 4 tabs, CurrentTab() must read 3 before the visit
      // goes on.
      if (popup && popup->CurrentTab() == static_cast<int>(popup->_tabs.size()) - 1) m_settings = Settings::OnAbout;
      return;
    case Settings::OnAbout: {
      // The language choice fills its list once its tab shows.
      const auto* language = Platform::Object::FindFirstObjectOfType<SKV::UI::ChangeLanguageDropdown>();
      Platform::UI::Dropdown* dropdown = language ? language->m_dropdown.Get() : nullptr;
      if (!dropdown || dropdown->options().empty()) return;
      const int french = OptionOf(*dropdown, "French"), english = OptionOf(*dropdown, "English");
      // Both languages must be offered, because the switch to French has to be undone; otherwise
      // the visit just goes on to the close button.
      if (french >= 0 && english >= 0) {
        dropdown->SetValue(french);
        // Looked up between the two SetValue calls, so it relies on the language changing within
        // the call; the English text is looked up after the second one.
        const std::string race = LocalizationLookUp::Get(LocalizationLookUp::Term::Skvgame_MainMenu_UI_BUTTON_RACE);
        dropdown->SetValue(english);
        m_say("settings: " + std::to_string(popup->_tabs.size()) + " tabs; the player picks French (race reads \"" +
              race + "\") and English again (\"" +
              LocalizationLookUp::Get(LocalizationLookUp::Term::Skvgame_MainMenu_UI_BUTTON_RACE) + "\"), and closes them");
      }
      Click(popup->_btnClose.Get());
      // Configured and synced before it is shown. Without this popup the state still moves on, and
      // Sharing then ends the visit.
      if (auto* sharing = ui->GetPopup<SKV::UI::SharingPopup>(UIPopups::SharingPopup)) {
        sharing->Configure(SKV::UI::SharingPopup::ShareType::Friends);
        sharing->Sync();
        ui->ShowPopup(UIPopups::SharingPopup);
      }
      m_settings = Settings::Sharing;
      return;
    }
    case Settings::Sharing: {
      auto* sharing = ui->GetPopup<SKV::UI::SharingPopup>(UIPopups::SharingPopup);
      if (sharing && !sharing->IsVisible()) return;
      // The player looks at the code once the popup has grown to its size, a frame at least.
      if (sharing && (sharing->transform().localScale().x < 0.999f || m_sharingLooks++ < 1)) return;
      // Reached on the second full-size frame: the first raised the look count from 0 to 1 and
      // returned.
      if (sharing) {
        const bool code = sharing->_imgQRCode && sharing->_imgQRCode->sprite();
        m_say("sharing: \"" + sharing->_txtTitle->text() + "\", " +
              (code ? "the friend link as a QR code" : "no friend link yet"));
        Click(sharing->_btnClose.Get());
      }
      m_settings = Settings::Done;
      return;
    }
    case Settings::Done:
      return;
  }
}

// Collects the buttons among the direct children of the three columns, since the printed line
// gives their number. If two carry the track's name, the last one found is pressed. While the
// screen or the track is missing it returns false and prints nothing.
bool MenuNarrator::PickTrack(const std::string& track) {
  const SKV::UI::LevelSelectScreen* screen = Visible<SKV::UI::LevelSelectScreen>();
  if (!screen) return false;
  std::vector<Platform::UI::Button*> buttons;
  Platform::UI::Button* pick = nullptr;
  for (const auto& column : {screen->_approvedContainer, screen->_inReviewContainer, screen->_wipContainer}) {
    if (!column) continue;
    Platform::Transform& parent = column->transform();
    for (int i = 0; i < parent.childCount(); ++i)
      if (auto* button = parent.GetChild(i).gameObject().GetComponent<Platform::UI::Button>()) {
        buttons.push_back(button);
        if (button->gameObject().GetName() == track) pick = button;
      }
  }
  if (!pick) return false;
  m_say("level select: " + std::to_string(buttons.size()) + " tracks; the player picks " + track);
  Click(pick);
  return true;
}

}  // namespace Aerorig
