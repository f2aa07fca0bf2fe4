#pragma once
// The recordings browser of the highlights popup: the newest recent games as tiles, the
// saved highlights as rows with a name, a delete and a share button, and a full-size player
// with a timeline, play and pause, share and (for a recent game) save. Lists load over
// several frames, one entry a frame; a load asked for while one runs is dropped.

#include <memory>
#include <string>
#include <vector>

#include "game/recording/IRecordingManagerListener.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Routine.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace Platform {
class GameObject;
class Sprite;
class VideoPlayer;
namespace UI {
class CanvasGroup;
class ContentSizeFitter;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace UI
}  // namespace Platform

namespace SKV {
class ButtonAnimation;
}

namespace SKV::Managers {
class RecordingManager;
}

namespace SKV::UI {

class RaceRecordingEntry;
class RaceRecordingThumbnail;
class RaceRecordingSaveButton;
class RaceRecordingTimelineSlider;

class RaceRecordingBrowser final : public Platform::Behaviour, public Managers::IRecordingManagerListener {
 public:
  static constexpr const char* kCantSaveText = "Too many highlights saved. Cannot save any more";
  static constexpr const char* kShareMessage = "Check out this cool Brightvale Rally clip!";
  // Seconds the browser takes to show or hide.
  static constexpr float Duration = 0.25f;

  // --- editor settings ---
  std::vector<Platform::Ref<RaceRecordingThumbnail>> _recentGameThumbnails;
  Platform::Ref<Platform::GameObject> _savedRecordingsLayoutGroup;
  Platform::Ref<Platform::UI::RectTransform> _browserRectTransform;
  Platform::Ref<Platform::UI::ScrollRect> _scrollRect;
  Platform::Ref<Platform::UI::CanvasGroup> _canvasGroup;
  Platform::Ref<ButtonAnimation> _closeButton;
  Platform::Ref<Platform::UI::ContentSizeFitter> _contentSizeFitter;
  Platform::Ref<Platform::UI::Text> _saveLimitText;
  Platform::Ref<Platform::GameObject> _emptyEntryObject;
  Platform::Ref<Platform::GameObject> _recordingsDisabledObject;
  Platform::Ref<Platform::VideoPlayer> _videoPlayer;
  Platform::Ref<Platform::UI::CanvasGroup> _videoPlayerCanvasGroup;
  Platform::Ref<Platform::GameObject> _loadingImage;
  Platform::Ref<ButtonAnimation> _backButton;
  Platform::Ref<ButtonAnimation> _shareButton;
  Platform::Ref<ButtonAnimation> _saveButton;
  Platform::Ref<ButtonAnimation> _playButton;
  Platform::Ref<Platform::UI::CanvasGroup> _playButtonCanvasGroup;
  Platform::Ref<Platform::UI::Image> _playButtonImage;
  // The save button's visuals, shown once a recent game has loaded.
  Platform::Ref<RaceRecordingSaveButton> _raceRecordingSaveButton;
  Platform::Ref<RaceRecordingTimelineSlider> _raceRecordingTimelineSlider;
  Platform::Ref<Platform::UI::Text> _minutesText;
  Platform::Ref<Platform::UI::Text> _secondsText;
  std::shared_ptr<Platform::Sprite> _playSprite;
  std::shared_ptr<Platform::Sprite> _pauseSprite;
  float _fadeSpeed = 10.0f;
  Platform::Template _entryTemplate;

  ~RaceRecordingBrowser() override;

  // The confirm-only dialogue saying the saved highlights are full.
  static void ShowCantSavePopup();

  void SetVisible(bool visible);
  void PlayVideo(const std::string& name, const std::string& path, RaceRecordingThumbnail* thumbnail, bool isWatchingRecentHighlight);
  void ClosePlayback();
  void PlayPausePressed();
  void ShareVideo();
  void ShareVideoEntry(const RaceRecordingEntry& entry);
  bool ShareVideoPressed(const std::string& videoPath);
  void SaveVideoPressed();
  void DeleteVideoPressed(RaceRecordingEntry& entry);
  bool IsSelectedThumbnailVideoSaved() const;
  // Seconds below 0: the player's own time.
  void TimelineTimerUpdate(bool isUpdatedByDragging, int seconds);
  void RefreshRecentHighlightDates();
  void RefreshEmptyRaceRecordingEntry();
  // "LoadAllRecordingsRoutine" or "LoadSavedHighlightsRoutine"; dropped while one runs.
  bool RunLoadRoutine(const std::string& routineName);
  bool IsLoading() const noexcept { return m_loading != Loading::None; }

  void OnRecentGameCompiled() override { _isDirty = true; }

  bool IsVisible() const noexcept { return _isVisible; }
  bool HasLoadedVideo() const noexcept { return _hasLoadedVideo; }
  bool HasUserPausedVideo() const noexcept { return _hasPausedVideo; }
  bool IsWatchingRecentHighlight() const noexcept { return _isWatchingRecentGame; }
  const std::string& VideoPath() const noexcept { return _videoPath; }
  // The engine time of the last tap on a tile.
  float PlayVideoTimeLastPressed() const noexcept { return _playVideoLastPressed; }
  const std::string& SelectedVideo() const noexcept { return _selectedVideo; }
  const std::vector<Platform::Ref<RaceRecordingEntry>>& SavedEntries() const noexcept { return _savedEntries; }
  int FilledRecentGameTiles() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  enum class Loading { None, RecentGames, SavedHighlights };
  void BeginRecentGames();
  void BeginSavedHighlights();
  // One entry a frame; false once the list is done.
  bool StepRecentGames();
  bool StepSavedHighlights();
  void FinishSavedHighlights();
  void RenameEntry(RaceRecordingEntry& entry, const std::string& newName);
  void OnVideoPrepared(Platform::VideoPlayer& player);
  // After the frame the video showed its first picture: the tile's thumbnail, when it has none.
  Platform::Routine WriteThumbnail();
  void RebuildLayout();
  void SetShown(Platform::GameObject* object, bool shown);

  Managers::RecordingManager* _recordingManager = nullptr;
  std::vector<Platform::Ref<RaceRecordingEntry>> _savedEntries;
  Platform::Ref<RaceRecordingThumbnail> _selectedThumbnail;
  bool _isVisible = false;
  bool _isInit = false;
  bool _isWatchingRecentGame = false;
  bool _hasLoadedVideo = false;
  bool _hasPausedVideo = false;
  float _playVideoLastPressed = 0.0f;
  std::string _selectedVideo;
  std::string _videoPath;
  int _lastTimelineMinutes = -1;
  int _lastTimelineSeconds = -1;
  bool _isDirty = true;
  Loading m_loading = Loading::None;
  bool m_savedAfterRecent = false;
  std::vector<std::string> m_files;  // the folder's videos being walked, newest first
  std::size_t m_next = 0;
  std::size_t m_nextTile = 0;
};

}  // namespace SKV::UI
