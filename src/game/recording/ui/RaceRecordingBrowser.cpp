#include "game/recording/ui/RaceRecordingBrowser.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "game/core/managers/ILocalizationManager.hpp"
#include "game/core/managers/IUIManager.hpp"
#include "game/core/player/SettingsManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/menus/ButtonAnimation.hpp"
#include "game/presentation/audio/AudioManager.hpp"
#include "game/recording/RecordingManager.hpp"
#include "game/recording/ui/RaceRecordingEntry.hpp"
#include "game/recording/ui/RaceRecordingSaveButton.hpp"
#include "game/recording/ui/RaceRecordingThumbnail.hpp"
#include "game/recording/ui/RaceRecordingTimelineSlider.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/InputField.hpp"
#include "platform/engine/video/VideoPlayer.hpp"
#include "platform/vendors/screenrecorder/IVideoEncoder.hpp"
#include "platform/vendors/screenrecorder/ScreenRecorderManager.hpp"

namespace SKV::UI {

namespace {

namespace fs = std::filesystem;
using Managers::SettingsManager;
using Term = LocalizationLookUp::Term;

// The folder's videos, newest first, by base name (the name up to its first ".").
std::vector<std::string> NewestVideos(const fs::path& folder) {
  std::vector<std::pair<fs::file_time_type, std::string>> found;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string file = it->path().filename().string();
    if (!it->is_regular_file(error) || it->path().extension().string().find(".mp4") == std::string::npos) continue;
    found.emplace_back(fs::last_write_time(it->path(), error), file.substr(0, file.find('.')));
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a > b; });
  std::vector<std::string> names;
  for (auto& f : found) names.push_back(std::move(f.second));
  return names;
}

std::string Localised(Term term) {
  const auto* localisation = GameManager::Get<Managers::ILocalizationManager>();
  return localisation ? localisation->GetLocalizedTerm(term) : std::string();
}

std::string TwoDigits(int value) { return value < 10 ? "0" + std::to_string(value) : std::to_string(value); }

}  // namespace

RaceRecordingBrowser::~RaceRecordingBrowser() {
  if (_recordingManager && GameManager::Get<Managers::RecordingManager>() == _recordingManager)
    _recordingManager->RemoveListener(this);
}

void RaceRecordingBrowser::ShowCantSavePopup() {
  if (auto* ui = GameManager::Get<Managers::IUIManager>()) ui->ConfigureAndShowConfirmationDialogue(kCantSaveText, nullptr, nullptr, true);
}

void RaceRecordingBrowser::Start() {
  _recordingManager = GameManager::Get<Managers::RecordingManager>();
  if (_recordingManager) _recordingManager->AddListener(this);
  if (Platform::VideoPlayer* player = _videoPlayer.Get()) {
    player->gameObject().SetActive(false);
    player->errorReceived().Add([this](Platform::VideoPlayer&, const std::string&) {
      if (auto* ui = GameManager::Get<Managers::IUIManager>())
        ui->ConfigureAndShowConfirmationDialogue(Localised(Term::Skvgame_Recordings_MSG_VIDEOFILECORRUPTED), [this] { ClosePlayback(); }, nullptr, true);
    });
  }
  if (RaceRecordingTimelineSlider* timeline = _timeline.Get()) timeline->Init(this);
  if (RaceRecordingSaveButton* save = _saveButton.Get()) {
    save->Init(this);
    if (ButtonAnimation* button = save->m_buttonAnimation.Get()) button->onClick().Add([this] { SaveVideoPressed(); });
  }
}

void RaceRecordingBrowser::SetVisible(bool visible) {
  const auto* settings = GameManager::Get<SettingsManager>();
  const bool recording = settings && settings->QuerySettingByFlag(SettingsManager::ESettingFlags::HighlightRecordingEnabled);
  if (Platform::GameObject* notice = _recordingsDisabledObject.Get()) notice->SetActive(!recording);
  if (visible && !_isVisible && _isDirty) {
    RunLoadRoutine("LoadAllRecordingsRoutine");
    _isDirty = false;
  }
  _isVisible = visible;
}

bool RaceRecordingBrowser::RunLoadRoutine(const std::string& routineName) {
  if (m_loading != Loading::None) return false;
  if (!_recordingManager) _recordingManager = GameManager::Get<Managers::RecordingManager>();
  if (!_recordingManager) return false;
  if (routineName == "LoadAllRecordingsRoutine") {
    for (auto& tile : _recentGameThumbnails)
      if (tile) tile->AssignVideo({}, {});
    for (auto& entry : _savedEntries)
      if (entry) Platform::Object::Destroy(&entry->gameObject());
    _savedEntries.clear();
    m_savedAfterRecent = true;
    BeginRecentGames();
    return true;
  }
  if (routineName == "LoadSavedHighlightsRoutine") {
    m_savedAfterRecent = false;
    BeginSavedHighlights();
    return true;
  }
  return false;
}

void RaceRecordingBrowser::BeginRecentGames() {
  m_loading = Loading::RecentGames;
  m_files = NewestVideos(_recordingManager->RecentGamesPath());
  m_next = 0;
  m_nextTile = 0;
}

void RaceRecordingBrowser::BeginSavedHighlights() {
  if (!_savedRecordingsLayoutGroup || !_entryTemplate) {
    m_loading = Loading::None;
    return;
  }
  const fs::path folder = _recordingManager->SavedHighlightsPath();
  Platform::Console::Log("[Thumbnail] find directory: " + folder.string());
  m_loading = Loading::SavedHighlights;
  m_files = NewestVideos(folder);
  m_next = 0;
  for (auto& entry : _savedEntries)
    if (entry) entry->m_upToDate = false;
}

bool RaceRecordingBrowser::StepRecentGames() {
  while (m_next < m_files.size() && m_nextTile < _recentGameThumbnails.size()) {
    const std::string name = m_files[m_next++];
    RaceRecordingThumbnail* tile = _recentGameThumbnails[m_nextTile++].Get();
    if (!tile) continue;
    tile->AssignVideo(name, _recordingManager->RecentGamesPath().string());
    tile->PressedEvent.Clear();
    tile->PressedEvent.Add([this](const std::string& video, const std::string& path, RaceRecordingThumbnail* pressed) {
      PlayVideo(video, path, pressed, true);
    });
    return true;  // one a frame
  }
  return false;
}

bool RaceRecordingBrowser::StepSavedHighlights() {
  while (m_next < m_files.size()) {
    const std::string name = m_files[m_next++];
    const auto known = std::find_if(_savedEntries.begin(), _savedEntries.end(),
                                    [&](const auto& entry) { return entry && entry->RecordingName() == name; });
    if (known != _savedEntries.end()) {
      (*known)->m_upToDate = true;
      continue;
    }
    Platform::GameObject* object = Platform::Object::Instantiate(_entryTemplate, &_savedRecordingsLayoutGroup->transform());
    RaceRecordingEntry* entry = object ? object->GetComponent<RaceRecordingEntry>() : nullptr;
    if (!entry) continue;
    entry->Init(*this);
    entry->AssignRecording(name);
    if (Platform::UI::InputField* field = entry->m_name.Get())
      field->onEndEdit().Add([this, entry](const std::string& text) { RenameEntry(*entry, text); });
    if (ButtonAnimation* remove = entry->m_deleteButton.Get()) remove->onClick().Add([this, entry] { DeleteVideoPressed(*entry); });
    if (ButtonAnimation* share = entry->m_shareButton.Get()) share->onClick().Add([this, entry] { ShareVideoEntry(*entry); });
    _savedEntries.emplace_back(entry);
    return true;
  }
  FinishSavedHighlights();
  return false;
}

void RaceRecordingBrowser::RenameEntry(RaceRecordingEntry& entry, const std::string& newName) { entry.RenameFiles(newName); }

void RaceRecordingBrowser::FinishSavedHighlights() {
  for (auto it = _savedEntries.rbegin(); it != _savedEntries.rend(); ++it)
    if (*it && !(*it)->m_upToDate) {
      (*it)->gameObject().SetActive(false);
      Platform::Object::Destroy(&(*it)->gameObject());
    }
  std::erase_if(_savedEntries, [](const auto& entry) { return !entry || !entry->m_upToDate; });
  if (Platform::UI::Text* limit = _saveLimitText.Get())
    limit->SetText(std::to_string(_savedEntries.size()) + "/" + std::to_string(_recordingManager->Config().MaximumSavedHighlights));
  RefreshEmptyRaceRecordingEntry();
}

void RaceRecordingBrowser::RefreshEmptyRaceRecordingEntry() {
  if (Platform::GameObject* empty = _emptyEntryObject.Get()) empty->SetActive(_savedEntries.empty());
}

void RaceRecordingBrowser::RefreshRecentHighlightDates() {
  for (auto& tile : _recentGameThumbnails)
    if (tile) tile->UpdateDateText();
}

int RaceRecordingBrowser::FilledRecentGameTiles() const {
  return static_cast<int>(std::count_if(_recentGameThumbnails.begin(), _recentGameThumbnails.end(),
                                        [](const auto& tile) { return tile && !tile->VideoName().empty(); }));
}

void RaceRecordingBrowser::Update() {
  if (m_loading == Loading::RecentGames && !StepRecentGames()) {
    if (m_savedAfterRecent) BeginSavedHighlights();
    else m_loading = Loading::None;
  } else if (m_loading == Loading::SavedHighlights && !StepSavedHighlights()) {
    m_loading = Loading::None;
  }
  TimelineTimerUpdate(false, -1);
}

void RaceRecordingBrowser::PlayVideo(const std::string& name, const std::string& path, RaceRecordingThumbnail* thumbnail,
                                     bool isWatchingRecentHighlight) {
  _isWatchingRecentGame = isWatchingRecentHighlight;
  _playVideoLastPressed = Platform::Time::time();
  if (RaceRecordingTimelineSlider* timeline = _timeline.Get()) timeline->SetValueWithoutNotify(0.0f);
  if (_minutesText) _minutesText->SetText("00");
  if (_secondsText) _secondsText->SetText("00");
  Platform::Console::Log("[HighlightDisplay] Play video: " + name);
  Platform::VideoPlayer* player = _videoPlayer.Get();
  if (!player) return;
  const fs::path video = fs::path(path) / (name + ".mp4");
  std::error_code error;
  if (!fs::is_regular_file(video, error)) {
    Platform::Console::Log("[HighlightDisplay] No file exists at videoPath: " + video.string());
    return;
  }
  _selectedVideo = name;
  _videoPath = video.string();
  _selectedThumbnail = thumbnail;
  player->gameObject().SetActive(true);
  player->SetUrl("file://" + video.string());
  player->prepareCompleted().Clear();
  player->prepareCompleted().Add([this](Platform::VideoPlayer& prepared) {
    _hasLoadedVideo = true;
    prepared.Play();
    if (RaceRecordingSaveButton* save = _saveButton.Get()) save->gameObject().SetActive(true);
    if (RaceRecordingTimelineSlider* timeline = _timeline.Get()) timeline->SetInteractable(true);
  });
  if (RaceRecordingTimelineSlider* timeline = _timeline.Get()) timeline->SetInteractable(false);
  if (RaceRecordingSaveButton* save = _saveButton.Get()) save->gameObject().SetActive(false);
  player->Prepare();
  if (auto* audio = GameManager::Get<Managers::AudioManager>()) {
    audio->PauseMusic(true);
    audio->SetSfxVolume(0.0f);
  }
}

void RaceRecordingBrowser::ClosePlayback() {
  Platform::VideoPlayer* player = _videoPlayer.Get();
  if (!player) return;
  player->Stop();
  player->gameObject().SetActive(false);
  if (auto* audio = GameManager::Get<Managers::AudioManager>()) {
    if (audio->GetMusicVolume() > 0.0f) audio->PauseMusic(false);
    const auto* settings = GameManager::Get<SettingsManager>();
    audio->SetSfxVolume(settings && settings->QuerySettingByFlag(SettingsManager::ESettingFlags::SfxEnabled) ? 1.0f : 0.0f);
  }
  _hasLoadedVideo = _hasPausedVideo = false;
}

void RaceRecordingBrowser::PlayPausePressed() {
  Platform::VideoPlayer* player = _videoPlayer.Get();
  if (!player) return;
  if (_hasPausedVideo) player->Play();
  else player->Pause();
  _hasPausedVideo = !_hasPausedVideo;
}

void RaceRecordingBrowser::TimelineTimerUpdate(bool isUpdatedByDragging, int seconds) {
  if (!_isVisible) return;
  // While the finger holds the timeline only the drag tells the time.
  if (const RaceRecordingTimelineSlider* timeline = _timeline.Get(); timeline && timeline->IsDragged() && !isUpdatedByDragging)
    return;
  const Platform::VideoPlayer* player = _videoPlayer.Get();
  if (seconds < 0) seconds = player ? static_cast<int>(player->time()) : 0;
  const int minutes = seconds >= 60 ? seconds / 60 : 0;
  seconds = seconds >= 60 ? seconds % 60 : seconds;
  if (!isUpdatedByDragging && minutes == _lastTimelineMinutes && seconds == _lastTimelineSeconds) return;
  if (_minutesText && _minutesText->text() != TwoDigits(minutes)) _minutesText->SetText(TwoDigits(minutes));
  if (_secondsText && _secondsText->text() != TwoDigits(seconds)) _secondsText->SetText(TwoDigits(seconds));
  if (!isUpdatedByDragging) {
    _lastTimelineMinutes = minutes;
    _lastTimelineSeconds = seconds;
  }
}

void RaceRecordingBrowser::ShareVideo() { ShareVideoPressed(_videoPath); }

void RaceRecordingBrowser::ShareVideoEntry(const RaceRecordingEntry& entry) {
  if (!_recordingManager) return;
  ShareVideoPressed((_recordingManager->SavedHighlightsPath() / (entry.RecordingName() + ".mp4")).string());
}

bool RaceRecordingBrowser::ShareVideoPressed(const std::string& videoPath) {
  Platform::Console::Log("[HighlightDisplay] Share Video: " + videoPath);
  auto sharing = Tessarine::ScreenRecorder::ScreenRecorderManager::CreateMediaSharing();
  if (!sharing) {
    Platform::Console::LogError("Media sharing not supported on this platform.");
    return false;
  }
  const bool shared = sharing->ShareMedia(videoPath, kShareMessage);
  sharing->Dispose();
  return shared;
}

void RaceRecordingBrowser::SaveVideoPressed() {
  Platform::Console::Log("[HighlightDisplay] Save Video: " + _selectedVideo);
  if (!_recordingManager || _selectedVideo.empty() || _recordingManager->IsHighlightSavedInDirectory(_selectedVideo)) return;
  if (!_recordingManager->CanSaveHighlight()) {
    ShowCantSavePopup();
    return;
  }
  _recordingManager->SaveHighlight(_selectedVideo);
  if (RaceRecordingThumbnail* tile = _selectedThumbnail.Get()) tile->UpdateDateText();
  RunLoadRoutine("LoadSavedHighlightsRoutine");
}

void RaceRecordingBrowser::DeleteVideoPressed(RaceRecordingEntry& entry) {
  auto* ui = GameManager::Get<Managers::IUIManager>();
  const Platform::Ref<RaceRecordingEntry> row(&entry);
  const auto remove = [this, row] {
    if (!row || !_recordingManager) return;
    _recordingManager->DeleteSavedHighlight(row->RecordingName());
    RunLoadRoutine("LoadSavedHighlightsRoutine");
    RefreshRecentHighlightDates();
    RefreshEmptyRaceRecordingEntry();
  };
  if (ui) ui->ConfigureAndShowConfirmationDialogue(Localised(Term::Skvgame_Recordings_QUESTION_DELETEHIGHLIGHT), remove, nullptr, false);
  else remove();
}

bool RaceRecordingBrowser::IsSelectedThumbnailVideoSaved() const {
  const RaceRecordingThumbnail* tile = _selectedThumbnail.Get();
  return tile && _recordingManager && _recordingManager->IsHighlightSavedInPersistentObject(tile->VideoName());
}

}  // namespace SKV::UI
