/*
 * Binds one saved highlight to its row: assigning a recording fills the tile and the name field,
 * and a rename goes through the recording manager, then assigns the name handed back. Taps on the
 * tile are passed to the browser given to Init; before that they do nothing.
 */
#include "game/recording/ui/RaceRecordingEntry.hpp"

#include "game/recording/RecordingManager.hpp"
#include "game/recording/ui/RaceRecordingBrowser.hpp"
#include "game/recording/ui/RaceRecordingThumbnail.hpp"
#include "game/core/root/GameManager.hpp"
#include "platform/engine/ui/controls/InputField.hpp"

namespace SKV::UI {

std::string RaceRecordingEntry::FormatRecentHighlightName(const std::string& name) {
  // "Pine-Hill_07_2" is cut at the first "_" and shown as "Pine Hill".
  std::string shown = name.substr(0, name.find('_'));
  for (char& c : shown)
    if (c == '-') c = ' ';
  return shown;
}

void RaceRecordingEntry::Init(RaceRecordingBrowser& browser) { m_browser = &browser; }

void RaceRecordingEntry::Update() {
  RaceRecordingThumbnail* tile = m_thumbnail.Get();
  // Retried each frame until the tile resolves; the flag then keeps the handler from being added
  // twice, which would call PlayVideo twice per tap.
  if (m_initThumbnail || !tile) return;
  tile->PressedEvent.Add([this](const std::string& video, const std::string& path, RaceRecordingThumbnail* pressed) {
    if (m_browser) m_browser->PlayVideo(video, path, pressed, false);
  });
  m_initThumbnail = true;
}

void RaceRecordingEntry::AssignRecording(const std::string& name) {
  m_recordingName = name;
  m_upToDate = true;
  m_mapName = FormatRecentHighlightName(name);
  auto* recording = GameManager::Get<Managers::RecordingManager>();
  if (RaceRecordingThumbnail* tile = m_thumbnail.Get(); tile && recording)
    tile->AssignVideo(name, recording->SavedHighlightsPath().string());
  if (Platform::UI::InputField* field = m_name.Get()) field->SetTextWithoutNotify(m_mapName);
}

void RaceRecordingEntry::RenameFiles(const std::string& newName) {
  auto* recording = GameManager::Get<Managers::RecordingManager>();
  std::string cleaned;
  if (recording && recording->TryRenameSavedHighlight(m_recordingName, newName, cleaned)) {
    AssignRecording(cleaned);
    return;
  }
  // A refused rename puts the current name back over what was typed.
  if (Platform::UI::InputField* field = m_name.Get()) field->SetTextWithoutNotify(FormatRecentHighlightName(m_recordingName));
}

}  // namespace SKV::UI
