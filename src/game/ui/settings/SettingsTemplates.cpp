/*
 * Builds the settings popup's object tree in code and registers that builder as a template under
 * the name SettingsPopup. BuildSettingsPopup adds the popup component, then creates the tabs and
 * fills each one's content with toggle or dropdown rows. The helpers return the parts they make,
 * so the builder can store them in the popup's fields, which SettingsPopup::Load later hooks up.
 * The order of the Tab calls fixes the tab indices.
 */
#include "game/ui/settings/SettingsTemplates.hpp"

#include <string>

#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/localization/ChangeLanguageDropdown.hpp"
#include "game/ui/settings/SettingsPopup.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace SKV::UI {

using namespace TemplateParts;
using Platform::GameObject;
using Flag = Managers::SettingsManager::ESettingFlags;

namespace {

// The vertical step between rows. Rows are 90 high, so 10 units stay free between them.
constexpr float kRowHeight = 100.0f;

SettingsToggle& ToggleRow(GameObject& content, Flag flag, int row) {
  // Row 0 sits at y 150 and each further row 100 lower, so row 3 is at -150. The flag's name goes
  // into the object's name, which keeps the rows of a tab distinct.
  GameObject& object = Child(content, "Toggle" + Platform::EnumName(flag), {900.0f, 90.0f}, {0.0f, 150.0f - kRowHeight * row});
  auto& toggle = object.AddComponent<SettingsToggle>();
  toggle.linkedSetting = flag;
  toggle._txtName = &AddText(object, "Name", {600.0f, 90.0f}, {-150.0f, 0.0f});
  toggle._btn = &AddButton(object, "Switch", {200.0f, 80.0f}, {350.0f, 0.0f});
  // Both pictures are children of the switch button, so they move and hide along with it.
  toggle._groupEnabled = &Child(toggle._btn->gameObject(), "On");
  toggle._groupDisabled = &Child(toggle._btn->gameObject(), "Off");
  return toggle;
}

Platform::UI::Dropdown& DropdownRow(GameObject& content, const char* name, const char* label, int row) {
  // Uses the same row grid as ToggleRow, so dropdowns and toggles can be mixed in one tab as long
  // as each row number is used once.
  GameObject& object = Child(content, name, {900.0f, 90.0f}, {0.0f, 150.0f - kRowHeight * row});
  AddText(object, "Label", {400.0f, 90.0f}, {-250.0f, 0.0f}, label);
  GameObject& box = Child(object, "Dropdown", {420.0f, 80.0f}, {230.0f, 0.0f});
  box.AddComponent<Platform::UI::Image>();
  auto& dropdown = box.AddComponent<Platform::UI::Dropdown>();
  dropdown.SetCaptionText(&AddText(box, "Caption"));
  return dropdown;
}

SettingsTab& Tab(GameObject& root, SettingsPopup& popup, const char* name, float x, std::int32_t states) {
  GameObject& object = Child(root, std::string(name) + "Tab");
  auto& tab = object.AddComponent<SettingsTab>();
  // The button hangs from the root and not from the tab's own object, so it stays visible while
  // the tab's content is switched off.
  tab.TabButton = &AddButton(root, std::string(name) + "Button", {220.0f, 90.0f}, {x, 330.0f}, name);
  tab.Content = &Child(object, "Content", {1000.0f, 560.0f}, {0.0f, -40.0f});
  tab._statesToShowIn = states;
  // The position in this list is the index that SwitchToTab and Show work with.
  popup._tabs.emplace_back(&tab);
  return tab;
}

void BuildSettingsPopup(GameObject& root) {
  Child(root, "Panel", {1200.0f, 800.0f});
  auto& popup = root.AddComponent<SettingsPopup>();
  constexpr std::int32_t everywhere =
      GameMainStateFlags::Menus | GameMainStateFlags::MatchMaking | GameMainStateFlags::Gameplay;
  // SOUND must stay the first Tab call, since the popup opens on index 0. The buttons are 220 wide
  // and stand 260 apart, from -390 to 390, which leaves gaps of 40.
  GameObject& sound = *Tab(root, popup, "SOUND", -390.0f, everywhere).Content;
  ToggleRow(sound, Flag::MusEnabled, 0);
  ToggleRow(sound, Flag::SfxEnabled, 1);
  ToggleRow(sound, Flag::VibrationGameplayEnabled, 2);
  ToggleRow(sound, Flag::VibrationUserInterfaceEnabled, 3);
  GameObject& network = *Tab(root, popup, "NETWORK", -130.0f, everywhere).Content;
  popup._regionSelector = &DropdownRow(network, "Region", "REGION", 0);
  ToggleRow(network, Flag::FPSViewEnabled, 1);
  ToggleRow(network, Flag::PingViewEnabled, 2);
  ToggleRow(network, Flag::HighlightRecordingEnabled, 3);
  GameObject& notifications = *Tab(root, popup, "NOTIFICATIONS", 130.0f, everywhere).Content;
  ToggleRow(notifications, Flag::InAppNotificationsEnabled, 0);
  SettingsToggle& push = ToggleRow(notifications, Flag::PushNotificationsEnabled, 1);
  // A click must not flip this toggle by itself; the popup's own handler decides what the press
  // leads to.
  push._togglesStateFromClick = false;  // it follows what the device allows
  popup._pushNotificationsToggle = &push;
  // Credits, the tutorial and the language are for the menus.
  GameObject& about = *Tab(root, popup, "ABOUT", 390.0f, GameMainStateFlags::Menus).Content;
  auto& language = about.AddComponent<ChangeLanguageDropdown>();
  language.m_dropdown = &DropdownRow(about, "Language", "LANGUAGE", 0);
  // Credits lands at y -50 and the tutorial at -150, below the language row at 150.
  popup._btnCredits = &AddButton(about, "Credits", {400.0f, 90.0f}, {0.0f, 50.0f - kRowHeight}, "CREDITS");
  popup._btnTutorial = &AddButton(about, "Tutorial", {400.0f, 90.0f}, {0.0f, 50.0f - 2 * kRowHeight}, "REPLAY TUTORIAL");
  // Leave and close belong to the root, so they do not depend on which tab is open. The popup
  // shows the leave button only during gameplay.
  popup._btnLeave = &AddButton(root, "Leave", {300.0f, 90.0f}, {-400.0f, -340.0f}, "LEAVE");
  popup._btnClose = &AddButton(root, "Close", {90.0f, 90.0f}, {560.0f, 360.0f}, "X");
}

}  // namespace

void RegisterSettingsTemplates() { UITemplates::Register(Platform::Template("SettingsPopup", BuildSettingsPopup)); }

}  // namespace SKV::UI
