#pragma once
// The highlight recorder: during an online race, while the player's highlight-recording
// setting is on, the local player's race is filmed as a chain of short clips through the
// screen recorder, each clip is scored from what the local ship does while it is filmed, the
// best are kept, and at placement they are merged into one recent-game video (or, in
// single-clip mode, the best one is copied). It also keeps the recorder's files: clips,
// recent games, saved highlights with their thumbnails, and the player's list of saved
// highlights (RecordingManagerStore.cpp).

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/managers/IRecordingManager.hpp"
#include "game/core/player/IProfileManagerListener.hpp"
#include "game/core/player/ISaveable.hpp"
#include "game/core/root/GameSystem.hpp"
#include "game/core/root/ManagerConfigs.hpp"
#include "game/recording/HighlightClipChoice.hpp"
#include "game/recording/IRecordingManagerListener.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Tessarine::ScreenRecorder {
class IRenderPipelineRecorder;
class IVideoMerger;
struct RecorderResult;
}  // namespace Tessarine::ScreenRecorder

namespace SKV {
class NetworkedShip;
}

namespace SKV::Managers {

class LevelManager;
class OnboardingManager;
class ProfileManager;
class SettingsManager;
class ShipManager;
class StateManager;
class ILevelManager;

class RecordingManager final : public GameSystem<IRecordingManagerListener>,
                               public IRecordingManager,
                               public IProfileManagerListener {
 public:
  static constexpr EManagers kManagerSlot = EManagers::RecordingManager;
  static constexpr const char* kClassName = "SKV.Managers.RecordingManager";
  // Added to a clip's score when the local player finishes in it.
  static constexpr float kFinishBonus = 999999.0f;

  using ScoredClip = HighlightClipChoice::ScoredClip;
  // A clip may start while fewer than `maximum` have started this race.
  static bool MayStartClip(std::int32_t currentHighlightIndex, std::int32_t maximum) {
    return currentHighlightIndex + 1 < maximum;
  }

  struct SavedHighlight {
    std::string _recentGameFileNameWithoutExtension;
    std::string _savedHighlightFileNameWithoutExtension;
    const std::string& RecentGameFileNameWithoutExtension() const { return _recentGameFileNameWithoutExtension; }
    const std::string& SavedHighlightFileNameWithoutExtension() const { return _savedHighlightFileNameWithoutExtension; }
    void SetSavedHighlightFileNameWithoutExtension(std::string name) { _savedHighlightFileNameWithoutExtension = std::move(name); }
    friend bool operator==(const SavedHighlight&, const SavedHighlight&) = default;
  };

  // The list as the player's save keeps it, under "_saved_highlights".
  class SavedHighlightWrapper final : public ISaveable {
   public:
    static constexpr const char* SAVED_HIGHLIGHTS_KEY = "_saved_highlights";
    SavedHighlightWrapper() = default;
    explicit SavedHighlightWrapper(std::vector<SavedHighlight> list) : _savedHighlights(std::move(list)) {}
    bool Save(SaveManager& saveManager) override;
    bool Load(SaveManager& saveManager) override;
    const std::vector<SavedHighlight>& SavedHighlights() const noexcept { return _savedHighlights; }
    // The stored text: {"_savedHighlights":[{...},...]}, without white space.
    std::string ToJson() const;
    // An empty list for text that is empty, not JSON or has no list.
    static std::vector<SavedHighlight> FromJson(const std::string& text);

   private:
    std::vector<SavedHighlight> _savedHighlights;
  };

  RecordingManager();
  ~RecordingManager() override;

  // --- the manager contract ---
  void Initialise(const GameManagerConfig& config) override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void Shutdown() override;
  void UserChanged() override;

  const RecordingConfig& Config() const noexcept { return _config; }
  const std::optional<std::string>& MostRecentHighlightFileName() const override { return m_mostRecentHighlightFileName; }
  void SetMostRecentHighlightFileName(std::optional<std::string> name) override {
    m_mostRecentHighlightFileName = std::move(name);
  }

  // --- scoring: the handlers on the local ship ---
  void AddScore(std::int32_t points);
  void OnWallCollided();
  void OnShipCollided(NetworkedShip* other);
  void OnBoostAbilityShove();
  void OnChargeZoneEntered();
  void OnInstantBoostZoneEntered();
  void OnBoostAbilityUsed();
  void OnSlipstreamBoostPerformed();
  void OnRecordingEnded(const Tessarine::ScreenRecorder::RecorderResult& result);

  // --- the file store ---
  // The engine's folders: what the game keeps, and a cache the system may empty.
  static std::filesystem::path PersistentDataPath();
  static std::filesystem::path TemporaryCachePath();
  std::string GetHighlightOutputPath(std::int32_t highlightIndex) const;
  std::string GetHighlightOutputPath() const { return GetHighlightOutputPath(m_currentHighlightIndex + 1); }
  std::filesystem::path RecentGamesPath() const;
  std::filesystem::path SavedHighlightsPath() const;
  // Lower case, spaces as "-", and nothing but letters, digits and "-": it goes into a file name.
  static std::string FormatTrackNameToRecentGameFileName(const std::string& trackName);
  // "<track>_dd-MM-yy-HH-mm-ss" of that local time.
  static std::string RecentGameBaseName(const std::string& trackName, const std::tm& localTime);
  void DeleteExpiredRecentGames();
  bool CanSaveHighlight() const;
  bool IsHighlightSavedInDirectory(const std::string& savedHighlightFileNameWithoutExtension) const;
  bool IsHighlightSavedInPersistentObject(const std::string& recentGameFileNameWithoutExtension) const;
  void SaveHighlight(const std::string& fileNameWithoutExtension);
  void DeleteSavedHighlight(const std::string& fileNameWithoutExtension);
  // True with the cleaned name, which the saved files now carry.
  bool TryRenameSavedHighlight(const std::string& oldFileNameWithoutExtension, const std::string& newFileNameWithoutExtension,
                               std::string& cleanedName);
  const std::vector<SavedHighlight>& SavedHighlights() const noexcept { return _savedHighlights; }

  // --- what the program and the checks read ---
  const std::vector<ScoredClip>& ChosenClips() const noexcept { return m_clipChoice.Chosen(); }
  std::int32_t CurrentHighlightIndex() const noexcept { return m_currentHighlightIndex; }
  float HighlightScore() const noexcept { return m_highlightScore; }
  float BiggestHighlightScore() const noexcept { return m_biggestHighlightScore; }
  bool HasRecorder() const noexcept { return static_cast<bool>(m_renderPipelineRecorder); }
  // No recorder could be made (with a camera to film): none is tried again.
  bool RecorderUnavailable() const noexcept { return m_recorderUnavailable; }
  bool IsFilming() const;
  // Each recent game made: its clips with their scores, as they went into the video.
  struct CompiledGame {
    std::string baseName;
    std::vector<ScoredClip> clips;
  };
  Platform::Event<const CompiledGame&>& RecentGameCompiled() noexcept { return m_recentGameCompiled; }

 private:
  bool RecordingAllowed() const;
  void RecordUpdate();
  void TrackLocalPlayerLevelIsFinishedUpdate();
  void StoreStateAtStartOfHighlight();
  void EvaluateStateAtEndOfHighlight();
  void GenerateCombinedClip();
  void SaveRecording(std::int32_t index);
  std::string NewRecentGameBaseName() const;
  void ForgetClip(const std::string& path);
  void StopRecorder();
  void CleanupRecorder();
  void DisposeRecorder();
  void SubscribeToEvents();
  void UnsubscribeFromEvents();
  NetworkedShip* LocalShip() const;
  void CreateFolders();
  void LoadSavedHighlights();
  void StoreSavedHighlights();

  ShipManager* _shipManager = nullptr;
  StateManager* _stateManager = nullptr;
  OnboardingManager* _onboardingManager = nullptr;
  ILevelManager* _levelManager = nullptr;
  SettingsManager* _settingsManager = nullptr;
  ProfileManager* _profileManager = nullptr;
  RecordingConfig _config;
  std::shared_ptr<Tessarine::ScreenRecorder::IRenderPipelineRecorder> m_renderPipelineRecorder;
  std::shared_ptr<Tessarine::ScreenRecorder::IVideoMerger> m_videoMerger;
  float m_disposeTimer = 0.0f;
  bool m_hasRecordingEnded = true;
  bool m_hasSubscribedToEvents = false;
  HighlightClipChoice m_clipChoice;
  std::vector<SavedHighlight> _savedHighlights;
  std::optional<std::string> m_mostRecentHighlightFileName;
  float m_recorderTimer = 0.0f;
  std::int32_t m_currentHighlightIndex = -1;
  std::int32_t m_biggestHighlightScoreIndex = -1;
  float m_biggestHighlightScore = -std::numeric_limits<float>::infinity();
  float m_clipDuration = 0.0f;
  float m_clipSpacing = 0.0f;
  float m_highlightScore = 0.0f;
  std::int32_t m_highlightStartingPlace = 1;
  bool m_highlightStartingLevelIsFinished = false;
  bool m_lastLocalPlayerLevelIsFinished = false;
  float m_localPlayerLevelIsFinishedTime = -1.0f;
  bool m_highlightWillStitchToPrevious = false;
  // A merge is on its way: the kept clips wait for its answer.
  bool m_merging = false;
  bool m_recorderUnavailable = false;
  // The clip being filmed (or just stopped) whose encoding failed; empty otherwise.
  std::string m_failedClip;

  // The ship the handlers are on, and their handles.
  Platform::Ref<NetworkedShip> m_subscribedShip;
  std::vector<Platform::EventHandle> m_shipHandles;
  Platform::Event<const CompiledGame&> m_recentGameCompiled;
  // The manager may go while a recorder or merger still calls back: they check this first.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace SKV::Managers
