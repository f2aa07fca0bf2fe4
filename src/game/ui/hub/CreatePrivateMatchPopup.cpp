/*
 * Fills the region and track lists from the managers and passes the player's choices on to them
 * before the popup's events fire. Sync rebuilds both lists, and a language change rebuilds the
 * regions. A track is handed over as soon as its row changes, while the region is read from its
 * row only when create or join is pressed. The list values are set without notifying, so showing a
 * stored choice is not taken for a new one. Load must come first, as it fetches the network
 * manager and hooks up the buttons.
 */
#include "game/ui/hub/CreatePrivateMatchPopup.hpp"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "game/core/managers/ILevelManager.hpp"
#include "game/core/managers/IUIManager.hpp"
#include "game/core/player/SettingsManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/root/ManagerConfigs.hpp"
#include "game/net/NetworkManager.hpp"
#include "game/net/SessionsHandler.hpp"
#include "game/ui/localization/ChangeLanguageDropdown.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/localization/LocalizedString.hpp"

namespace SKV::UI {

namespace {

// The region list's names, in the player's language.
std::vector<std::string> RegionNames(const Managers::NetworkManager& network) {
  std::vector<std::string> names;
  // A name without a translation is shown as it stands.
  for (const std::string& name : network.GetRegionList())
    names.push_back(Platform::LocalizedString(name).TryTranslation().value_or(name));
  return names;
}

}  // namespace

void CreatePrivateMatchPopup::Load() {
  UIPopupBase::Load();
  _networkManager = GameManager::Get<Managers::NetworkManager>();
  if (Platform::UI::Button* create = _createPrivateGameBtn.Get()) create->onClick().Add([this] { CreatePrivateGame(); });
  if (Platform::UI::Button* join = _joinPrivateGameBtn.Get()) join->onClick().Add([this] { JoinPrivateGame(); });
  if (Platform::UI::Button* close = _closePrivateGameBtn.Get())
    close->onClick().Add([] {
      if (auto* ui = GameManager::Get<Managers::IUIManager>()) ui->CloseCurrentPopup({});
    });
  // The event belongs to the dropdown class, not to this popup, so the handle is kept for Free to
  // remove the callback that captures this.
  m_languageChanged = ChangeLanguageDropdown::OnLanguageChanged().Add([this] { UpdateRegionsDropdown(); });
  if (Platform::UI::Dropdown* tracks = _tracksDropdown.Get())
    tracks->onValueChanged().Add([this](int position) {
      // The row is checked against the level ids stored by UpdateTracksDropdown, which also covers
      // a change reported before they are filled in.
      if (_networkManager && position >= 0 && static_cast<std::size_t>(position) < m_trackLevels.size())
        _networkManager->SetChosenLevel(m_trackLevels[static_cast<std::size_t>(position)]);
    });
}

void CreatePrivateMatchPopup::Sync() {
  UIPopupBase::Sync();
  UpdateRegionsDropdown();
  UpdateTracksDropdown();
}

void CreatePrivateMatchPopup::UpdateRegionsDropdown() {
  Platform::UI::Dropdown* regions = _regionsDropdown.Get();
  if (!regions || !_networkManager) return;
  regions->ClearOptions();
  regions->AddOptions(RegionNames(*_networkManager));
  const auto* settings = GameManager::Get<Managers::SettingsManager>();
  // The stored value is a region, whose row is wherever the configured list holds it.
  const auto stored = static_cast<Managers::REGIONS>(settings ? settings->Settings.SelectedMatchmakingRegion : 0);
  regions->SetValueWithoutNotify(_networkManager->GetRegionIndex(stored));
}

void CreatePrivateMatchPopup::UpdateTracksDropdown() {
  Platform::UI::Dropdown* tracks = _tracksDropdown.Get();
  const auto* levels = GameManager::Get<Managers::ILevelManager>();
  // Leaving before anything is cleared keeps the shown rows and m_trackLevels matching.
  if (!tracks || !levels) return;
  std::vector<std::string> names;
  m_trackLevels.clear();
  for (const LevelConfig* level : levels->GetApprovedMultiplayerLevels()) {
    names.push_back(level->DisplayName);
    m_trackLevels.push_back(levels->GetLevelId(level));
  }
  tracks->ClearOptions();
  tracks->AddOptions(names);
  // The list leaves out levels that are not approved for multiplayer, so a row is not a level id.
  const auto chosen = std::find(m_trackLevels.begin(), m_trackLevels.end(), _networkManager ? _networkManager->ChosenLevel() : -1);
  // With level ids 0, 2 and 5 listed, a chosen level 5 gives row 2, while a chosen level 3 is not
  // found and gives row 0.
  tracks->SetValueWithoutNotify(chosen == m_trackLevels.end() ? 0 : static_cast<int>(chosen - m_trackLevels.begin()));
}

void CreatePrivateMatchPopup::Update() {
  Platform::UI::Button* join = _joinPrivateGameBtn.Get();
  const Platform::UI::InputField* code = _lobbyCodeInputField.Get();
  if (join && code) join->SetInteractable(IsPrivateSessionCode(code->text()));
}

bool CreatePrivateMatchPopup::IsPrivateSessionCode(const std::string& text) {
  // The length test is needed because all_of is true for empty text. The plain ranges leave out
  // digits and accented letters: "abCD" passes, "ab1D" does not.
  return text.size() == kCodeLength && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
         });
}

void CreatePrivateMatchPopup::ApplyChosenRegion() {
  const Platform::UI::Dropdown* regions = _regionsDropdown.Get();
  // The manager turns the row into a region, as the rows follow its configured list; without a
  // dropdown row 0 is used.
  if (_networkManager) _networkManager->UpdateRegion(_networkManager->GetRegionWithIndex(regions ? regions->value() : 0));
}

void CreatePrivateMatchPopup::CreatePrivateGame() {
  // The region goes in first, so the listeners run with it already applied.
  ApplyChosenRegion();
  OnRacePressed.Invoke();
}

void CreatePrivateMatchPopup::JoinPrivateGame() {
  std::string code = _lobbyCodeInputField ? _lobbyCodeInputField->text() : std::string();
  // The button follows the field once a frame: a code typed in the frame of the press is
  // checked here, so only four letters ever reach the session handler.
  if (!IsPrivateSessionCode(code)) {
    Platform::Console::LogWarning("[PrivateMatch] Not a session code: \"" + code + "\"");
    return;
  }
  ApplyChosenRegion();
  for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Stored before OnJoinPressed fires, so a listener that starts the join finds the code in place.
  if (_networkManager)
    if (SessionsHandler* sessions = _networkManager->Sessions()) sessions->SetChosenSession(std::move(code));
  OnJoinPressed.Invoke();
}

void CreatePrivateMatchPopup::Hide(Completed completed) {
  // Emptied before the base class hides, so a press during the hide reaches no listener.
  OnRacePressed.Clear();
  OnJoinPressed.Clear();
  UIPopupBase::Hide(std::move(completed));
}

void CreatePrivateMatchPopup::Free() {
  OnRacePressed.Clear();
  OnJoinPressed.Clear();
  if (m_languageChanged) ChangeLanguageDropdown::OnLanguageChanged().Remove(m_languageChanged);
  // Forgetting the handle makes a second Free skip the removal.
  m_languageChanged = {};
  UIPopupBase::Free();
}

}  // namespace SKV::UI
