/*
 * Lists recent games and saved highlights, plays a chosen video full size, and lets the player
 * save, share, rename or delete. Loading is spread over frames: RunLoadRoutine picks a phase,
 * m_files holds the names found, and Update calls a step function that places at most one new item
 * before returning. Playback runs from PlayVideo through the player's prepared event to
 * OnVideoPrepared and ends in ClosePlayback, with the selected name, path and tile kept for
 * saving, sharing and the thumbnail. Saving and deleting both end by reloading the saved list, so
 * its rows follow the folder.
 */
#include "game/recording/ui/RaceRecordingBrowser.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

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
#include "game/recording/ui/HighlightDisplay.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/rendering/RenderTexture.hpp"
#include "platform/engine/tween/Ease.hpp"
#include "platform/engine/tween/TweenShortcuts.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RawImage.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"
#include "platform/engine/ui/controls/InputField.hpp"
#include "platform/engine/ui/controls/ScrollRect.hpp"
#include "platform/engine/ui/layout/ContentSizeFitter.hpp"
#include "platform/engine/ui/layout/LayoutRebuilder.hpp"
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
  // Time comes first in the pair, so sorting in descending order puts the newest on top; files
  // with equal times fall back to descending names.
  std::vector<std::pair<fs::file_time_type, std::string>> found;
  std::error_code error;
  // The error code overloads are used so that a folder that doesn't exist yet gives an empty list
  // and not an exception.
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

// Gives "07" for 7 and "12" for 12.
std::string TwoDigits(int value) { return value < 10 ? "0" + std::to_string(value) : std::to_string(value); }

}  // namespace

RaceRecordingBrowser::~RaceRecordingBrowser() {
  // Compared with the current manager before use, because the stored pointer may belong to one
  // already replaced.
  if (_recordingManager && GameManager::Get<Managers::RecordingManager>() == _recordingManager)
    _recordingManager->RemoveListener(this);
}

void RaceRecordingBrowser::ShowCantSavePopup() {
  if (auto* ui = GameManager::Get<Managers::IUIManager>()) ui->ConfigureAndShowConfirmationDialogue(kCantSaveText, nullptr, nullptr, true);
}

// Wires callbacks that must be added once, so this work belongs here and not in SetVisible, which
// runs at each opening.
void RaceRecordingBrowser::Start() {
  _recordingManager = GameManager::Get<Managers::RecordingManager>();
  if (_recordingManager) _recordingManager->AddListener(this);
  if (Platform::VideoPlayer* player = _videoPlayer.Get()) {
    // The player is kept inactive except during playback: PlayVideo switches it on and
    // ClosePlayback off again.
    player->gameObject().SetActive(false);
    // Playback is closed when the player answers the message, which also brings the game's sound
    // back.
    player->errorReceived().Add([this](Platform::VideoPlayer&, const std::string&) {
      if (auto* ui = GameManager::Get<Managers::IUIManager>())
        ui->ConfigureAndShowConfirmationDialogue(Localised(Term::Skvgame_Recordings_MSG_VIDEOFILECORRUPTED), [this] { ClosePlayback(); }, nullptr, true);
    });
  }
  if (ButtonAnimation* back = _backButton.Get()) back->onClick().Add([this] { ClosePlayback(); });
  if (ButtonAnimation* share = _shareButton.Get()) share->onClick().Add([this] { ShareVideo(); });
  if (ButtonAnimation* save = _saveButton.Get()) save->onClick().Add([this] { SaveVideoPressed(); });
  if (ButtonAnimation* play = _playButton.Get()) play->onClick().Add([this] { PlayPausePressed(); });
  if (ButtonAnimation* close = _closeButton.Get())
    close->onClick().Add([] {
      if (auto* ui = GameManager::Get<Managers::IUIManager>()) ui->CloseCurrentPopup({});
    });
  if (Platform::UI::ScrollRect* scroll = _scrollRect.Get()) scroll->SetVerticalNormalizedPosition(0.0f);
  if (RaceRecordingSaveButton* save = _raceRecordingSaveButton.Get()) save->Init(this);
  if (RaceRecordingTimelineSlider* timeline = _raceRecordingTimelineSlider.Get()) timeline->Init(this);
}

// The notice about the setting is refreshed on each call, but the animation and the loading react
// only to a change, so a repeated call with the same value doesn't restart the tweens.
void RaceRecordingBrowser::SetVisible(bool visible) {
  const auto* settings = GameManager::Get<SettingsManager>();
  const bool recording = settings && settings->QuerySettingByFlag(SettingsManager::ESettingFlags::HighlightRecordingEnabled);
  if (Platform::GameObject* notice = _recordingsDisabledObject.Get()) notice->SetActive(!recording);
  Platform::UI::CanvasGroup* group = _canvasGroup.Get();
  Platform::UI::RectTransform* panel = _browserRectTransform.Get();
  if (visible && !_isVisible) {
    if (Platform::UI::ScrollRect* scroll = _scrollRect.Get()) scroll->SetEnabled(true);
    if (group) {
      Platform::Tweening::DOFade(*group, 1.0f, Duration).SetEase(Platform::Tweening::Ease::OutCirc);
      // Input switches at once while the fade takes its time, so a panel that is fading out no
      // longer takes presses.
      group->SetBlocksRaycasts(true);
      group->SetInteractable(true);
    }
    if (panel) Platform::Tweening::DOScale(panel->transform(), 1.0f, Duration).SetEase(Platform::Tweening::Ease::OutCirc);
    if (_isDirty) RunLoadRoutine("LoadAllRecordingsRoutine");
    _isDirty = false;
  } else if (!visible && _isVisible) {
    if (Platform::UI::ScrollRect* scroll = _scrollRect.Get()) scroll->SetEnabled(false);
    if (group) {
      Platform::Tweening::DOFade(*group, 0.0f, Duration).SetEase(Platform::Tweening::Ease::InFlash);
      group->SetBlocksRaycasts(false);
      group->SetInteractable(false);
    }
    if (panel) Platform::Tweening::DOScale(panel->transform(), 0.0f, Duration).SetEase(Platform::Tweening::Ease::InFlash);
  }
  // Assigned last, since the branches above tell opening from closing by its old value.
  _isVisible = visible;
}

// Starts a phase and returns; the work itself is done in later Updates. False means nothing was
// started: a load is already running, there is no recording manager, or the name is unknown.
bool RaceRecordingBrowser::RunLoadRoutine(const std::string& routineName) {
  if (m_loading != Loading::None) return false;
  if (!_recordingManager) _recordingManager = GameManager::Get<Managers::RecordingManager>();
  if (!_recordingManager) return false;
  if (routineName == "LoadAllRecordingsRoutine") {
    // The tiles are fixed and get emptied, whereas the rows are destroyed and made anew.
    for (auto& tile : _recentGameThumbnails)
      if (tile) tile->AssignVideo({}, {});
    for (auto& entry : _savedEntries)
      if (entry) Platform::Object::Destroy(&entry->gameObject());
    _savedEntries.clear();
    // Tells Update to go on with the saved highlights after the recent games; the other routine
    // clears it to load the saved list alone.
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
  // The folder is read once here, and the steps work through this list; a file added meanwhile
  // waits for the next load.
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
  // Marks every row as stale. StepSavedHighlights marks those whose file is still there, and
  // FinishSavedHighlights removes the rest.
  for (auto& entry : _savedEntries)
    if (entry) entry->m_upToDate = false;
}

// True means a tile was filled and more may follow; false ends the phase. With seven files and
// five tiles, five frames fill the tiles, the sixth call returns false, and the two oldest games
// aren't shown.
bool RaceRecordingBrowser::StepRecentGames() {
  while (m_next < m_files.size() && m_nextTile < _recentGameThumbnails.size()) {
    const std::string name = m_files[m_next++];
    RaceRecordingThumbnail* tile = _recentGameThumbnails[m_nextTile++].Get();
    if (!tile) continue;
    tile->AssignVideo(name, _recordingManager->RecentGamesPath().string());
    // Tiles are reused by each load, so the old handler is cleared first; otherwise one press
    // would start the video several times.
    tile->PressedEvent.Clear();
    tile->PressedEvent.Add([this](const std::string& video, const std::string& path, RaceRecordingThumbnail* pressed) {
      PlayVideo(video, path, pressed, true);
    });
    RebuildLayout();
    return true;  // one a frame
  }
  return false;
}

bool RaceRecordingBrowser::StepSavedHighlights() {
  while (m_next < m_files.size()) {
    const std::string name = m_files[m_next++];
    const auto known = std::find_if(_savedEntries.begin(), _savedEntries.end(),
                                    [&](const auto& entry) { return entry && entry->RecordingName() == name; });
    // Moving rows to the end in file order sorts them. With rows B, A and a new newest file C, the
    // files run C, B, A: C is appended to give B, A, C, then B moves to give A, C, B, and A moves
    // to give C, B, A. Known rows are cheap, so the loop goes on without waiting for the next
    // frame.
    if (known != _savedEntries.end()) {
      // Rows follow the folder, newest first: a known one moves behind those placed before it.
      (*known)->transform().SetAsLastSibling();
      (*known)->m_upToDate = true;
      continue;
    }
    Platform::GameObject* object = Platform::Object::Instantiate(_entryTemplate, &_savedRecordingsLayoutGroup->transform());
    RaceRecordingEntry* entry = object ? object->GetComponent<RaceRecordingEntry>() : nullptr;
    if (!entry) continue;
    entry->Init(*this);
    entry->AssignRecording(name);
    // These callbacks hold a bare pointer to the row. They sit on the row's own widgets, so they
    // last no longer than the row does.
    if (Platform::UI::InputField* field = entry->m_name.Get())
      field->onEndEdit().Add([this, entry](const std::string& text) { RenameEntry(*entry, text); });
    if (ButtonAnimation* remove = entry->m_deleteButton.Get()) remove->onClick().Add([this, entry] { DeleteVideoPressed(*entry); });
    if (ButtonAnimation* share = entry->m_shareButton.Get()) share->onClick().Add([this, entry] { ShareVideoEntry(*entry); });
    _savedEntries.emplace_back(entry);
    RebuildLayout();
    return true;
  }
  // Reached once the file list is used up, also when the folder is empty, so stale rows are
  // removed and the count is updated in that case too.
  FinishSavedHighlights();
  return false;
}

void RaceRecordingBrowser::RebuildLayout() {
  // Laid out at once so that the new item has its place in the frame it appears.
  if (Platform::GameObject* group = _savedRecordingsLayoutGroup.Get())
    Platform::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(Platform::UI::RectTransform::Of(*group));
}

void RaceRecordingBrowser::RenameEntry(RaceRecordingEntry& entry, const std::string& newName) { entry.RenameFiles(newName); }

// Ends a load of the saved list: removes the rows whose file is gone, then updates the count and
// the empty row, both of which depend on the removal.
void RaceRecordingBrowser::FinishSavedHighlights() {
  for (auto it = _savedEntries.rbegin(); it != _savedEntries.rend(); ++it)
    if (*it && !(*it)->m_upToDate) {
      (*it)->gameObject().SetActive(false);
      // Destruction may take effect only later, so the row was hidden first to vanish at once.
      Platform::Object::Destroy(&(*it)->gameObject());
    }
  // Must come before the text below, which counts what is left: 3 rows with a maximum of 10 read
  // "3/10".
  std::erase_if(_savedEntries, [](const auto& entry) { return !entry || !entry->m_upToDate; });
  if (Platform::UI::Text* limit = _saveLimitText.Get())
    limit->SetText(std::to_string(_savedEntries.size()) + "/" + std::to_string(_recordingManager->Config().MaximumSavedHighlights));
  RefreshEmptyRaceRecordingEntry();
}

void RaceRecordingBrowser::RefreshEmptyRaceRecordingEntry() {
  Platform::GameObject* empty = _emptyEntryObject.Get();
  if (!empty) return;
  // Shown exactly while nothing else of the list shows, a row on its way out among it.
  bool anyShown = false;
  if (const Platform::GameObject* group = _savedRecordingsLayoutGroup.Get())
    for (int i = 0; i < group->transform().childCount(); ++i) {
      const Platform::GameObject& child = group->transform().GetChild(i).gameObject();
      // Uses the child's own active flag, so the result doesn't depend on whether the popup around
      // it is active.
      anyShown = anyShown || (&child != empty && child.activeSelf() && !child.IsDestroyPending());
    }
  empty->SetActive(!anyShown);
  if (Platform::UI::ContentSizeFitter* fitter = _contentSizeFitter.Get())
    Platform::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(Platform::UI::RectTransform::Of(fitter->gameObject()));
}

void RaceRecordingBrowser::RefreshRecentHighlightDates() {
  for (auto& tile : _recentGameThumbnails)
    if (tile) tile->UpdateDateText();
}

int RaceRecordingBrowser::FilledRecentGameTiles() const {
  // Emptied tiles carry an empty name, so they don't count.
  return static_cast<int>(std::count_if(_recentGameThumbnails.begin(), _recentGameThumbnails.end(),
                                        [](const auto& tile) { return tile && !tile->VideoName().empty(); }));
}

void RaceRecordingBrowser::Update() {
  // A step that returns false ends its phase. Because of the else, saved highlights begun here
  // take their first step in the next frame.
  if (m_loading == Loading::RecentGames && !StepRecentGames()) {
    if (m_savedAfterRecent) BeginSavedHighlights();
    else m_loading = Loading::None;
  } else if (m_loading == Loading::SavedHighlights && !StepSavedHighlights()) {
    m_loading = Loading::None;
  }
  // 1. Each showing starts at the top of the list.
  if (_isVisible && !_isInit) {
    if (Platform::UI::ScrollRect* scroll = _scrollRect.Get())
      if (Platform::UI::RectTransform* content = scroll->content()) content->SetAnchoredPosition({0.0f, 0.0f});
    _isInit = true;
  } else if (!_isVisible) {
    // Forgotten on closing, so the next opening scrolls back to the top while scrolling within one
    // showing is left alone.
    _isInit = false;
  }
  // 2. The timeline's time.
  TimelineTimerUpdate(false, -1);
  // 3. The player shows and hides with the browser.
  if (Platform::UI::CanvasGroup* browser = _canvasGroup.Get())
    if (Platform::UI::CanvasGroup* player = _videoPlayerCanvasGroup.Get()) {
      // The player is not under the faded panel, so alpha, input and scale are copied each frame,
      // which also makes it follow the opening and closing tweens.
      player->SetAlpha(browser->alpha());
      player->SetInteractable(browser->interactable());
      player->SetBlocksRaycasts(browser->blocksRaycasts());
      player->transform().SetLocalScale(browser->transform().localScale());
    }
  // 4. and 5. The play button shows while the player paused the video, with its icon.
  const bool paused = _videoPlayer && _hasPausedVideo;
  if (Platform::UI::CanvasGroup* play = _playButtonCanvasGroup.Get()) {
    // Covers a share of the remaining distance each frame: with t at 0.25 the alpha goes 0, 0.25,
    // 0.4375 towards 1. The clamp keeps a long frame from overshooting.
    const float t = std::clamp(_fadeSpeed * Platform::Time::deltaTime(), 0.0f, 1.0f);
    play->SetAlpha(play->alpha() + ((paused ? 1.0f : 0.0f) - play->alpha()) * t);
  }
  if (Platform::UI::Image* icon = _playButtonImage.Get()) {
    const std::shared_ptr<Platform::Sprite>& sprite = paused ? _pauseSprite : _playSprite;
    // Set only on a change, to avoid touching the image every frame.
    if (icon->sprite() != sprite) icon->SetSprite(sprite);
  }
}

void RaceRecordingBrowser::SetShown(Platform::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void RaceRecordingBrowser::PlayVideo(const std::string& name, const std::string& path, RaceRecordingThumbnail* thumbnail,
                                     bool isWatchingRecentHighlight) {
  // 1. What is played, from the start.
  _isWatchingRecentGame = isWatchingRecentHighlight;
  _playVideoLastPressed = Platform::Time::time();
  if (RaceRecordingTimelineSlider* timeline = _raceRecordingTimelineSlider.Get()) timeline->SetValueWithoutNotify(0.0f);
  if (_minutesText) _minutesText->SetText("00");
  if (_secondsText) _secondsText->SetText("00");
  Platform::Console::Log("[HighlightDisplay] Play video: " + name);
  // 2. Only a file that is there.
  Platform::VideoPlayer* player = _videoPlayer.Get();
  if (!player) return;
  const fs::path video = fs::path(path) / (name + ".mp4");
  std::error_code error;
  // Returns before the selection is replaced, so a missing file leaves the previous name, path and
  // tile in place.
  if (!fs::is_regular_file(video, error)) {
    Platform::Console::Log("[HighlightDisplay] No file exists at videoPath: " + video.string());
    return;
  }
  // 3. The player's address and what is selected.
  _selectedVideo = name;
  _videoPath = video.string();
  // Kept so that saving and the thumbnail can update the tile that was pressed.
  _selectedThumbnail = thumbnail;
  // 4. Loading: the spinner, no buttons until the video is ready, the game's sound down.
  player->SetUrl("file://" + video.string());
  SetShown(_loadingImage.Get(), true);
  if (RaceRecordingSaveButton* save = _raceRecordingSaveButton.Get()) save->gameObject().SetActive(false);
  if (ButtonAnimation* share = _shareButton.Get()) share->gameObject().SetActive(false);
  if (ButtonAnimation* play = _playButton.Get()) play->gameObject().SetActive(false);
  // The player is inactive between videos, so it is activated before it is asked to prepare.
  player->gameObject().SetActive(true);
  if (RaceRecordingTimelineSlider* timeline = _raceRecordingTimelineSlider.Get()) timeline->SetInteractable(false);
  // Drops the handler of an earlier request that never finished, so one preparation leads to one
  // call of OnVideoPrepared.
  player->prepareCompleted().Clear();
  player->prepareCompleted().Add([this](Platform::VideoPlayer& prepared) {
    prepared.prepareCompleted().Clear();
    OnVideoPrepared(prepared);
  });
  player->Prepare();
  if (auto* audio = GameManager::Get<Managers::AudioManager>()) {
    // Undone in ClosePlayback, which therefore has to end each playback.
    audio->PauseMusic(true);
    audio->SetSfxVolume(0.0f);
  }
}

// 5. Prepared: the picture at the video's size, playing, the buttons back.
void RaceRecordingBrowser::OnVideoPrepared(Platform::VideoPlayer& player) {
  _hasLoadedVideo = true;
  std::shared_ptr<Platform::RenderTexture> texture = player.targetTexture();
  if (!texture) {
    texture = std::make_shared<Platform::RenderTexture>(player.width(), player.height(), "RecordingsBrowserVideo");
    player.SetTargetTexture(texture);
    if (auto* picture = player.gameObject().GetComponent<Platform::UI::RawImage>()) picture->SetTexture(texture);
  }
  // The texture is shared by all videos, so it is released, given the new size and created again:
  // after a 1600 by 900 start, a 1280 by 720 video gets a texture of exactly that size.
  texture->Release();
  texture->SetWidth(player.width());
  texture->SetHeight(player.height());
  texture->Create();
  player.Play();
  SetShown(_loadingImage.Get(), false);
  if (ButtonAnimation* share = _shareButton.Get()) share->gameObject().SetActive(true);
  if (RaceRecordingSaveButton* save = _raceRecordingSaveButton.Get()) save->gameObject().SetActive(true);
  if (ButtonAnimation* play = _playButton.Get()) play->gameObject().SetActive(true);
  if (RaceRecordingTimelineSlider* timeline = _raceRecordingTimelineSlider.Get()) timeline->SetInteractable(true);
  // Left to a coroutine because the first picture isn't in the texture yet at this point.
  StartCoroutine(WriteThumbnail());
}

// 6. A video played for the first time gives its tile the picture it starts with.
Platform::Routine RaceRecordingBrowser::WriteThumbnail() {
  // Waits until the frame has been drawn, so that the texture has had the chance to receive a
  // picture.
  co_await Platform::WaitForEndOfFrame{};
  const Platform::VideoPlayer* player = _videoPlayer.Get();
  // Checked after the wait, as the state may have changed in between.
  if (!player || !player->targetTexture() || !_recordingManager || _selectedVideo.empty()) co_return;
  // Built from the folder of the video being played, so the same code serves recent games and
  // saved highlights.
  const fs::path file = fs::path(_videoPath).parent_path() / _recordingManager->Config().ThumbnailFolder / (_selectedVideo + ".png");
  std::error_code error;
  // An existing thumbnail is kept, so replaying a video doesn't encode it again.
  if (fs::exists(file, error)) co_return;
  const std::vector<std::uint8_t> png = HighlightDisplay::GetThumbnailFromTexture(*player->targetTexture());
  if (png.empty()) co_return;
  fs::create_directories(file.parent_path(), error);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Closed before the test, because a write error may show up only when the buffered bytes are
  // flushed.
  out.close();
  if (!out) {
    Platform::Console::LogWarning("[Thumbnail] Cannot write " + file.string());
    // A partly written file must go, or the exists check above would take it for a finished
    // thumbnail on each later playback.
    fs::remove(file, error);
    co_return;
  }
  if (RaceRecordingThumbnail* tile = _selectedThumbnail.Get()) tile->ReloadThumbnail();
}

void RaceRecordingBrowser::ClosePlayback() {
  Platform::VideoPlayer* player = _videoPlayer.Get();
  if (!player) return;
  player->Stop();
  player->gameObject().SetActive(false);
  if (auto* audio = GameManager::Get<Managers::AudioManager>()) {
    // Music resumes only if its volume is above 0, so a player who turned it off doesn't get it
    // back.
    if (audio->GetMusicVolume() > 0.0f) audio->PauseMusic(false);
    const auto* settings = GameManager::Get<SettingsManager>();
    // The volume is worked out again from the setting and not from a stored value: 1 when effects
    // are on, 0 when they are off or no settings exist.
    audio->SetSfxVolume(settings && settings->QuerySettingByFlag(SettingsManager::ESettingFlags::SfxEnabled) ? 1.0f : 0.0f);
  }
  // Clearing the paused flag makes the next video start as playing, with the play button fading
  // out.
  _hasLoadedVideo = _hasPausedVideo = false;
}

// The flag, not the player, decides what a press does, so code that pauses or stops the player
// elsewhere has to keep the flag in step.
void RaceRecordingBrowser::PlayPausePressed() {
  Platform::VideoPlayer* player = _videoPlayer.Get();
  if (!player) return;
  if (_hasPausedVideo) player->Play();
  else player->Pause();
  _hasPausedVideo = !_hasPausedVideo;
}

// A negative count means the player's current time is to be read, as Update asks each frame; a
// drag passes its own seconds.
void RaceRecordingBrowser::TimelineTimerUpdate(bool isUpdatedByDragging, int seconds) {
  if (!_isVisible) return;
  // While the finger holds the timeline only the drag tells the time.
  if (const RaceRecordingTimelineSlider* timeline = _raceRecordingTimelineSlider.Get();
      timeline && timeline->IsDragged() && !isUpdatedByDragging)
    return;
  const Platform::VideoPlayer* player = _videoPlayer.Get();
  if (seconds < 0) seconds = player ? static_cast<int>(player->time()) : 0;
  // Splits the total into the two texts: 59 stays 0 and 59, 60 becomes 1 and 0, and 125 becomes 2
  // and 5, shown as "02" and "05".
  const int minutes = seconds >= 60 ? seconds / 60 : 0;
  seconds = seconds >= 60 ? seconds % 60 : seconds;
  // Update comes here every frame while the time changes once a second, so an unchanged time stops
  // before any strings are built.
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
  // Built from the row's name at the moment of the press, not from the video last played.
  ShareVideoPressed((_recordingManager->SavedHighlightsPath() / (entry.RecordingName() + ".mp4")).string());
}

bool RaceRecordingBrowser::ShareVideoPressed(const std::string& videoPath) {
  Platform::Console::Log("[HighlightDisplay] Share Video: " + videoPath);
  auto sharing = Tessarine::ScreenRecorder::ScreenRecorderManager::CreateMediaSharing();
  if (!sharing) {
    Platform::Console::LogError("Media sharing not supported on this platform.");
    return false;
  }
  // The result is stored first because the sharing object is disposed of before returning.
  const bool shared = sharing->ShareMedia(videoPath, kShareMessage);
  sharing->Dispose();
  return shared;
}

void RaceRecordingBrowser::SaveVideoPressed() {
  Platform::Console::Log("[HighlightDisplay] Save Video: " + _selectedVideo);
  // An already saved video is ignored before the limit is checked, so pressing save on it again
  // with a full folder doesn't bring up the message.
  if (!_recordingManager || _selectedVideo.empty() || _recordingManager->IsHighlightSavedInDirectory(_selectedVideo)) return;
  if (!_recordingManager->CanSaveHighlight()) {
    ShowCantSavePopup();
    return;
  }
  _recordingManager->SaveHighlight(_selectedVideo);
  if (RaceRecordingThumbnail* tile = _selectedThumbnail.Get()) tile->UpdateDateText();
  // Reloads just the saved list; the recent games are unchanged, and the pressed tile was
  // refreshed directly above.
  RunLoadRoutine("LoadSavedHighlightsRoutine");
}

void RaceRecordingBrowser::DeleteVideoPressed(RaceRecordingEntry& entry) {
  auto* ui = GameManager::Get<Managers::IUIManager>();
  // The answer to the dialogue comes later, when a reload may have destroyed the row, so a Ref is
  // captured and tested instead of the reference passed in.
  const Platform::Ref<RaceRecordingEntry> row(&entry);
  const auto remove = [this, row] {
    if (!row || !_recordingManager) return;
    // Deleting comes before the reload: the row goes because its name is no longer found in the
    // folder.
    _recordingManager->DeleteSavedHighlight(row->RecordingName());
    RunLoadRoutine("LoadSavedHighlightsRoutine");
    RefreshRecentHighlightDates();
    RefreshEmptyRaceRecordingEntry();
  };
  // With no interface manager to ask through, the highlight is deleted without a question.
  if (ui) ui->ConfigureAndShowConfirmationDialogue(Localised(Term::Skvgame_Recordings_QUESTION_DELETEHIGHLIGHT), remove, nullptr, false);
  else remove();
}

bool RaceRecordingBrowser::IsSelectedThumbnailVideoSaved() const {
  const RaceRecordingThumbnail* tile = _selectedThumbnail.Get();
  // Asks by the tile's own video name, and answers false when no tile is selected or it no longer
  // exists.
  return tile && _recordingManager && _recordingManager->IsHighlightSavedInPersistentObject(tile->VideoName());
}

}  // namespace SKV::UI
