/*
 * Films the local player's online race as a series of short clips, scores each one and turns the
 * best into a recent-game video when the race reaches placement. Update drives this: RecordUpdate
 * starts, extends and ends clips, while events of the player's ship add points to the running
 * score. When a clip ends, its score either goes to the clip choice for a later merge or competes
 * for the single best clip. The recorder and the merger report back through callbacks, and
 * m_hasRecordingEnded holds back the next clip and the video until the last clip's end is told.
 */
#include "game/recording/RecordingManager.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <system_error>

#include "game/core/managers/ILevelManager.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/core/player/OnboardingManager.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/player/SettingsManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/root/GameManagerConfig.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/vendors/screenrecorder/IRenderPipelineRecorder.hpp"
#include "platform/vendors/screenrecorder/IVideoEncoder.hpp"
#include "platform/vendors/screenrecorder/ScreenRecorderManager.hpp"

namespace SKV::Managers {

namespace {

using Tessarine::ScreenRecorder::ScreenRecorderManager;
using Platform::Console;

// A ship at speed 40 adds 2 points for each frame in which RecordUpdate lets the clip go on.
constexpr float kSpeedScoreDivisor = 20.0f;

bool IsBoostImmune(const NetworkedShip& ship) {
  const BoostAbility_PlayerAssist* boost = ship.BoostAbility.Get();
  return boost && boost->BoostImmunity;
}

// A value too long for the buffer is cut short but still terminated, as snprintf never writes past
// the given size.
std::string Fixed(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}

}  // namespace

RecordingManager::RecordingManager() = default;

// Clearing the shared flag first makes recorder and merger callbacks that arrive later return
// before they touch this object.
RecordingManager::~RecordingManager() {
  *m_alive = false;
  UnsubscribeFromEvents();
  // The stored pointer is called through only when it is still the current manager, because the
  // one registered with may be gone by now.
  if (_profileManager && GameManager::Get<ProfileManager>() == _profileManager) _profileManager->RemoveListener(this);
}

void RecordingManager::Initialise(const GameManagerConfig& config) {
  // The configuration and the managers this one reads.
  _config = config.RecordingConfig;
  m_clipChoice.SetTotalClips(_config.TotalClips);
  _stateManager = GameManager::StateManager();
  _onboardingManager = GameManager::Get<OnboardingManager>();
  _levelManager = GameManager::Get<ILevelManager>();
  _shipManager = GameManager::Get<ShipManager>();
  _settingsManager = GameManager::Get<SettingsManager>();
  _profileManager = GameManager::Get<ProfileManager>();
  // Clip length and wait by mode.
  m_clipDuration = _config.UseCombinedClips ? _config.CombinedClipsDuration : _config.StandardClipDuraiton;
  m_clipSpacing = _config.UseCombinedClips ? _config.CombinedClipsSpacing : _config.StandardClipSpacing;
  // The store's folders.
  CreateFolders();
  // Ready once the player's saved highlights are loaded.
  SetState(EManagerState::Initialising);
  // Listening starts before the check, and the direct call covers a profile that is already there.
  if (_profileManager) {
    _profileManager->AddListener(this);
    const ProfileManager::UserPublicProfile* profile = nullptr;
    if (_profileManager->TryGetProfile(profile)) UserChanged();
  } else {
    SetState(EManagerState::Ready);
  }
}

void RecordingManager::Update() {
  RecordUpdate();
  TrackLocalPlayerLevelIsFinishedUpdate();
}

NetworkedShip* RecordingManager::LocalShip() const {
  auto* ships = GameManager::Get<ShipManager>();
  return ships ? ships->GetPlayerShip() : nullptr;
}

bool RecordingManager::IsFilming() const { return m_renderPipelineRecorder && m_renderPipelineRecorder->IsRecording(); }

// A missing settings, network or state manager means no; a missing onboarding manager only means
// that no tutorial race is assumed.
bool RecordingManager::RecordingAllowed() const {
  const auto* settings = GameManager::Get<SettingsManager>();
  const auto* network = GameManager::Get<INetworkManager>();
  const auto* onboarding = GameManager::Get<OnboardingManager>();
  const StateManager* states = GameManager::StateManager();
  return settings && settings->QuerySettingByFlag(SettingsManager::ESettingFlags::HighlightRecordingEnabled) && network &&
         network->IsNetworked() && !(onboarding && onboarding->IsInTutorialRace()) && states && states->InGame();
}

// Runs as a chain of early returns: permission, recorder, the clip being filmed, the next clip,
// then the end of the race. A clip that goes on returns before the race state is looked at, so the
// placement step waits until that clip has run its length.
void RecordingManager::RecordUpdate() {
  // Only online, in a race, with the setting on and outside the tutorial.
  if (!RecordingAllowed()) {
    CleanupRecorder();
    return;
  }
  // The disposal countdown starts over whenever recording is allowed, so a short interruption
  // keeps the recorder.
  m_disposeTimer = 0.0f;
  // A recorder, once a camera films the race. One that cannot be made then (no encoder, no
  // codecs on this machine) is not made by trying again every frame: that is said once, and
  // nothing more is filmed.
  if (!m_renderPipelineRecorder) {
    if (m_recorderUnavailable || !Platform::Camera::main()) return;
    m_renderPipelineRecorder = ScreenRecorderManager::CreateRecorder(nullptr, nullptr, _config.RecorderConfig);
    if (!m_renderPipelineRecorder) {
      m_recorderUnavailable = true;
      Console::LogWarning("[HighlightRecorder] The screen recorder cannot be made here: no highlights are filmed");
      return;
    }
  }
  const StateManager* states = GameManager::StateManager();
  // The clip being filmed goes on for its length, and the finishing one past the finish.
  if (IsFilming()) {
    // With a clip length of 8 s and a minimum of 3 s after the finish, a finish 7 s into the clip
    // keeps it filming until about 10 s, while a finish at 4 s still ends it at 8 s.
    const float now = Platform::Time::time();
    const bool goesOn = m_renderPipelineRecorder->Timer().Time() < m_clipDuration ||
                        (m_lastLocalPlayerLevelIsFinished &&
                         now < m_localPlayerLevelIsFinishedTime + _config.FinalHighligthMinimumTimeAfterLevelIsFinished);
    if (goesOn) {
      if (const NetworkedShip* ship = LocalShip()) m_highlightScore += ship->Velocity().magnitude() / kSpeedScoreDivisor;
      return;
    }
    // This must come before the score is used: it adds the place and finish points and decides the
    // stitching flag that NewClip receives.
    EvaluateStateAtEndOfHighlight();
    StopRecorder();
    // A failure told during the stop has already gone through ForgetClip, which left the path
    // here. One told later finds the clip already chosen, and ForgetClip takes it out again.
    if (m_failedClip == GetHighlightOutputPath(m_currentHighlightIndex)) {
      // Its end came with the stop, and its encoding failed: it is no clip to choose.
    } else if (_config.UseCombinedClips) {
      Console::Log("[HighlightRecorder] Trying to add new clip with score " + Fixed(m_highlightScore));
      m_clipChoice.NewClip(ScoredClip{m_currentHighlightIndex, m_highlightScore, GetHighlightOutputPath(m_currentHighlightIndex)},
                           m_highlightWillStitchToPrevious);
    } else if (m_highlightScore > m_biggestHighlightScore) {
      // Only a strictly higher score gets here, so the earlier of two equal clips stays the best.
      m_biggestHighlightScore = m_highlightScore;
      m_biggestHighlightScoreIndex = m_currentHighlightIndex;
    }
  }
  // In the race: the next clip once the last one has ended and the wait is over.
  if (states && states->InPlayState()) {
    if (!m_hasSubscribedToEvents) {
      SubscribeToEvents();
      // Without a local ship nothing was subscribed, so no clip starts and the next frame tries
      // again.
      if (!LocalShip()) return;
    }
    // The wait counts from the end notice, not from the stop, because the timer does not advance
    // while the last clip is still encoding.
    if (!m_hasRecordingEnded) return;
    if (m_recorderTimer < m_clipSpacing) {
      m_recorderTimer += Platform::Time::deltaTime();
      return;
    }
    // MaximumHighlights clips a race, numbered from 0.
    if (MayStartClip(m_currentHighlightIndex, _config.MaximumHighlights) && !IsFilming()) {
      // The callback holds only a weak reference to the flag, so it can tell that the manager is
      // gone without keeping anything alive.
      std::weak_ptr<bool> alive = m_alive;
      const bool started = m_renderPipelineRecorder->StartRecording(
          [this, alive](const Tessarine::ScreenRecorder::RecorderResult& result) {
            if (auto living = alive.lock(); living && *living) OnRecordingEnded(result);
          },
          GetHighlightOutputPath());
      // A refused start changes nothing here, so a later frame tries again with the same index and
      // the wait already over.
      if (started) {
        Console::Log("[HighlightRecorder] Start recording for highlight index " + std::to_string(m_currentHighlightIndex) +
                     " at recorderTimer " + Fixed(m_recorderTimer));
        m_hasRecordingEnded = false;
        m_failedClip.clear();
        // Ship events add points between clips too; this drops them, so the clip counts only what
        // happens from its start.
        m_highlightScore = 0.0f;
        m_recorderTimer = 0.0f;
        // The index is -1 before the first clip of a race, which therefore becomes clip 0.
        ++m_currentHighlightIndex;
        StoreStateAtStartOfHighlight();
      }
    }
    return;
  }
  // Any other race state: the race's clips become its recent game at placement.
  m_currentHighlightIndex = -1;
  if (m_hasSubscribedToEvents) UnsubscribeFromEvents();
  if (states && states->InPlacementState()) {
    // This branch is reached on every placement frame. The merge still starts only once, as
    // GenerateCombinedClip empties the list of kept clips when it takes them.
    if (_config.UseCombinedClips) {
      GenerateCombinedClip();
    } else if (m_biggestHighlightScoreIndex >= 0 && m_hasRecordingEnded) {
      // Only once the last clip's end is told: the best may be that clip, still encoding.
      SaveRecording(m_biggestHighlightScoreIndex);
      // SaveRecording also reads the best score, so index and score are cleared only after it. The
      // cleared index keeps the next placement frame from saving the same clip again.
      m_biggestHighlightScoreIndex = -1;
      // The next race starts from nothing, so a race of poor clips still keeps its best.
      m_biggestHighlightScore = -std::numeric_limits<float>::infinity();
    }
  }
  StopRecorder();
}

// Takes the baseline that EvaluateStateAtEndOfHighlight compares with, for places gained and for a
// finish that falls inside the clip.
void RecordingManager::StoreStateAtStartOfHighlight() {
  const NetworkedShip* ship = LocalShip();
  if (!ship) return;
  m_highlightStartingPlace = ship->placement.m_place;
  m_highlightStartingLevelIsFinished = ship->LevelIsFinished;
}

// Notes the time of the first frame that shows the finish. Later calls return early, so that time
// stands until the ready state clears it for the next race.
void RecordingManager::TrackLocalPlayerLevelIsFinishedUpdate() {
  const StateManager* states = GameManager::StateManager();
  if (!states || !states->InGame()) return;
  if (states->InReadyState()) {
    m_lastLocalPlayerLevelIsFinished = false;
    m_localPlayerLevelIsFinishedTime = -1.0f;
  } else if (m_lastLocalPlayerLevelIsFinished) {
    return;
  }
  const NetworkedShip* ship = LocalShip();
  if (ship && ship->LevelIsFinished) {
    m_localPlayerLevelIsFinishedTime = Platform::Time::time();
    m_lastLocalPlayerLevelIsFinished = true;
  }
}

// Adds what can only be judged once the clip is over. A smaller place number is better: with 10
// points per overtake, starting fifth and ending third gives 10 * (5 - 3) = 20, and the reverse
// costs 20.
void RecordingManager::EvaluateStateAtEndOfHighlight() {
  const NetworkedShip* ship = LocalShip();
  if (!ship) return;
  // Not stitched unless the finish says so.
  m_highlightWillStitchToPrevious = false;
  // Places gained or lost during the clip.
  float bonus = static_cast<float>(_config.OvertakePoints * (m_highlightStartingPlace - ship->placement.m_place));
  // The clip in which the player finished; one that holds too little of the race before
  // the finish goes out together with the clip before it.
  if (!m_highlightStartingLevelIsFinished && ship->LevelIsFinished) {
    const float now = Platform::Time::time();
    // With combined clips of 8 s, 6 s since the finish leave 8 - 6 = 2 s of race before it; a
    // required minimum of 3 s then asks for the previous clip as well.
    const float sinceFinish = now - m_localPlayerLevelIsFinishedTime;
    Console::Log("[HighlightRecorder] Finishing clip at " + Fixed(now) + ", finished at " +
                 Fixed(m_localPlayerLevelIsFinishedTime) + ", " + Fixed(sinceFinish) + " s since, " +
                 Fixed(_config.CombinedClipsDuration - sinceFinish) + " s before");
    // Clips started after the finish have it in their baseline, so they do not get this bonus
    // again.
    bonus += kFinishBonus;
    if (_config.CombinedClipsDuration - sinceFinish < _config.FinalHighlightMinimumTimeBeforeLevelIsFinished)
      m_highlightWillStitchToPrevious = true;
  }
  if (bonus != 0.0f) m_highlightScore += bonus;
}

// Without a current level the name is built from an empty display name and the local time.
std::string RecordingManager::NewRecentGameBaseName() const {
  const LevelConfig* level = _levelManager ? _levelManager->CurrentLevel() : nullptr;
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return RecentGameBaseName(level ? level->DisplayName : std::string(), local);
}

// Starts the merge of the kept clips and returns; the rest happens in the callback. The checks at
// the top leave the clips untouched, so a later placement frame can try again.
void RecordingManager::GenerateCombinedClip() {
  // Nothing kept, or a merge already on its way.
  if (m_clipChoice.Chosen().empty() || m_merging) return;
  // The last clip may still be encoding: its file is whole only once its end notice came.
  if (!m_hasRecordingEnded) return;
  // The merger is made on first use and kept for later races until DisposeRecorder drops it.
  if (!m_videoMerger) {
    m_videoMerger = ScreenRecorderManager::CreateVideoMerger();
    if (!m_videoMerger) {
      Console::LogError("Merger not supported on this platform");
      return;
    }
  }
  // The kept clips whose files exist, in recording order.
  std::vector<std::string> paths;
  // The overload with an error code answers false for a file that cannot be examined instead of
  // throwing.
  for (const ScoredClip& clip : m_clipChoice.Chosen()) {
    std::error_code error;
    if (std::filesystem::is_regular_file(clip.path, error)) paths.push_back(clip.path);
  }
  // The recent game's name and place.
  const std::string baseName = NewRecentGameBaseName();
  const std::string output = (RecentGamesPath() / (baseName + ".mp4")).string();
  // Taking the clips empties the choice for the next race, whatever becomes of this merge. The
  // copy in compiled lets the callback tell subscribers which clips were used.
  CompiledGame compiled{baseName, m_clipChoice.TakeChosen()};
  if (paths.empty()) {
    Console::LogError("Video merge failed");
    return;
  }
  // Set before the call, so that a callback that runs during it can still clear the flag.
  m_merging = true;
  std::weak_ptr<bool> alive = m_alive;
  m_videoMerger->MergeVideos(paths, output, [this, alive, baseName, output, compiled](bool success) {
    // The flag is checked before any member is touched, since the merge may end after the manager
    // is destroyed.
    if (auto living = alive.lock(); !living || !*living) return;
    m_merging = false;
    if (!success) {
      Console::LogError("Video merge failed");
      return;
    }
    Console::Log("Merged video at: " + output);
    // The name is stored before anyone is told, so a listener that asks for the most recent game
    // gets this one.
    m_mostRecentHighlightFileName = baseName;
    DeleteExpiredRecentGames();
    m_recentGameCompiled.Invoke(compiled);
    Listeners().Dispatch<&IRecordingManagerListener::OnRecentGameCompiled>();
  });
}

// Makes the recent game from one clip by copying its file under a new name. The clip file itself
// stays where it is.
void RecordingManager::SaveRecording(std::int32_t index) {
  const std::filesystem::path clip = GetHighlightOutputPath(index);
  std::error_code error;
  std::optional<std::string> made;
  if (std::filesystem::is_regular_file(clip, error)) {
    const std::string baseName = NewRecentGameBaseName();
    // Only a copy that succeeded sets made; a missing clip or a failed copy leaves it empty, and
    // no one is notified.
    if (std::filesystem::copy_file(clip, RecentGamesPath() / (baseName + ".mp4"),
                                   std::filesystem::copy_options::overwrite_existing, error)) {
      m_mostRecentHighlightFileName = baseName;
      made = baseName;
    }
  }
  // Expired games are cleared even when nothing new was saved.
  DeleteExpiredRecentGames();
  if (!made) return;
  // The score comes from the member, so the caller must not reset it before this call.
  m_recentGameCompiled.Invoke(CompiledGame{*made, {ScoredClip{index, m_biggestHighlightScore, clip.string()}}});
  Listeners().Dispatch<&IRecordingManagerListener::OnRecentGameCompiled>();
}

// Receives the end notice of a clip, which may come during StopRecording or some frames later.
void RecordingManager::OnRecordingEnded(const Tessarine::ScreenRecorder::RecorderResult& result) {
  if (result.Success)
    Console::Log("[HighlightRecorder] Recorded " + result.OutputPath.value_or("") + " at " +
                 std::to_string(result.WidthEffective) + "x" + std::to_string(result.HeightEffective) + " @" +
                 std::to_string(result.FrameRateEffective) + "fps");
  else {
    Console::LogError("Recording encoding failed.");
    // A clip that failed (a full disk) is no film: the merge and the single clip do without it.
    if (result.OutputPath) ForgetClip(*result.OutputPath);
  }
  // Set after a failure too; otherwise no further clip would start and CleanupRecorder would never
  // get to the disposal.
  m_hasRecordingEnded = true;
}

// Covers a clip in each stage: the stored path stops one not yet chosen, Drop removes one already
// kept, and the last part gives up the single best. After that any later clip with a finite score
// becomes the best, since it beats minus infinity.
void RecordingManager::ForgetClip(const std::string& path) {
  m_failedClip = path;
  m_clipChoice.Drop(path);
  if (m_biggestHighlightScoreIndex >= 0 && GetHighlightOutputPath(m_biggestHighlightScoreIndex) == path) {
    m_biggestHighlightScoreIndex = -1;
    m_biggestHighlightScore = -std::numeric_limits<float>::infinity();
  }
}

// Does nothing when no clip is being filmed, so callers need not check first. The file is complete
// only when OnRecordingEnded has been called.
void RecordingManager::StopRecorder() {
  if (!IsFilming()) return;
  Console::Log("[HighlightRecorder] Stopping recorder at frame " + std::to_string(Platform::Time::frameCount()));
  m_renderPipelineRecorder->StopRecording();
}

// Called on each frame in which recording is not allowed. It stops the clip, waits for its end
// notice and only then counts towards disposal. With a DisposeDuration of 10 s, a break of 4 s
// leaves the recorder in place for the next clip.
void RecordingManager::CleanupRecorder() {
  if (!m_renderPipelineRecorder) return;
  StopRecorder();
  if (!m_hasRecordingEnded) return;
  m_disposeTimer += Platform::Time::deltaTime();
  if (m_disposeTimer >= _config.DisposeDuration) {
    m_disposeTimer = 0.0f;
    DisposeRecorder();
  }
}

void RecordingManager::DisposeRecorder() {
  Console::Log("[HighlightRecorder] Disposing recorder at frame " + std::to_string(Platform::Time::frameCount()));
  if (m_renderPipelineRecorder) m_renderPipelineRecorder->Dispose();
  m_renderPipelineRecorder.reset();
  if (m_videoMerger) m_videoMerger->Dispose();
  m_videoMerger.reset();
  // The merger is gone, so a merge that never reports back must not block the next one.
  m_merging = false;
}

void RecordingManager::OnApplicationPause(bool paused) {
  if (paused) StopRecorder();
}

// Disposes at once, without the delay of CleanupRecorder. Clearing the profile pointer after
// removing the listener keeps the destructor from removing it a second time.
void RecordingManager::Shutdown() {
  StoreSavedHighlights();
  StopRecorder();
  if (_profileManager) _profileManager->RemoveListener(this);
  _profileManager = nullptr;
  DisposeRecorder();
  GameSystem::Shutdown();
}

// --- scoring --------------------------------------------------------------------------------

void RecordingManager::AddScore(std::int32_t points) {
  // Points may be negative, and they count whether or not a clip is being filmed; the start of the
  // next clip resets the score.
  if (points != 0) m_highlightScore += static_cast<float>(points);
}

// A wall hit is scored by one of two configured values, depending on whether the ship's boost
// immunity is active at that moment.
void RecordingManager::OnWallCollided() {
  const NetworkedShip* ship = LocalShip();
  if (!ship) return;
  AddScore(IsBoostImmune(*ship) ? _config.WallCollidedBoostingPoints : _config.WallCollidedPoints);
}

// With the player in place 2, a hit involving the ship in place 3 scores, while one with the ship
// in place 1 does not. A ship with boost immunity gives no points either way.
void RecordingManager::OnShipCollided(NetworkedShip* other) {
  const NetworkedShip* ship = LocalShip();
  if (!ship || !other) return;
  // A racer behind ran into the player: the player held the line.
  if (!IsBoostImmune(*other) && ship->placement.m_place < other->placement.m_place) AddScore(_config.BlockPoints);
}

void RecordingManager::OnBoostAbilityShove() { AddScore(_config.BoostAbilityShovePoints); }
void RecordingManager::OnChargeZoneEntered() { AddScore(_config.ChargeZoneEnteredPoints); }
void RecordingManager::OnInstantBoostZoneEntered() { AddScore(_config.InstantBoostZoneEnteredPoints); }
void RecordingManager::OnBoostAbilityUsed() { AddScore(_config.BoostAbilityUsedPoints); }
void RecordingManager::OnSlipstreamBoostPerformed() { AddScore(_config.SlipstreamBoostPerformedPoints); }

// Leaves m_hasSubscribedToEvents false when there is no ship, which makes RecordUpdate try again
// on the next frame.
void RecordingManager::SubscribeToEvents() {
  NetworkedShip* ship = LocalShip();
  if (!ship) return;
  // The ship is remembered because the handles belong to its events, and LocalShip may return
  // another one or none by the time they are removed.
  m_subscribedShip = ship;
  // The order of this list is a contract with UnsubscribeFromEvents, which removes the handles by
  // position.
  m_shipHandles = {
      ship->OnWallCollided.Add([this] { OnWallCollided(); }),
      ship->OnShipCollided.Add([this](NetworkedShip* other) { OnShipCollided(other); }),
      ship->OnBoostAbilityShove.Add([this] { OnBoostAbilityShove(); }),
      ship->OnChargeZoneEntered.Add([this] { OnChargeZoneEntered(); }),
      ship->OnInstantBoostZoneEntered.Add([this] { OnInstantBoostZoneEntered(); }),
      ship->OnBoostAbilityUsed.Add([this] { OnBoostAbilityUsed(); }),
      ship->OnSlipstreamBoostPerformed.Add([this] { OnSlipstreamBoostPerformed(); }),
  };
  m_hasSubscribedToEvents = true;
}

void RecordingManager::UnsubscribeFromEvents() {
  m_hasSubscribedToEvents = false;
  NetworkedShip* ship = m_subscribedShip.Get();
  // A new event needs an entry in the list, a matching removal here and a higher count; with the
  // old count nothing would be removed.
  if (ship && m_shipHandles.size() == 7) {
    ship->OnWallCollided.Remove(m_shipHandles[0]);
    ship->OnShipCollided.Remove(m_shipHandles[1]);
    ship->OnBoostAbilityShove.Remove(m_shipHandles[2]);
    ship->OnChargeZoneEntered.Remove(m_shipHandles[3]);
    ship->OnInstantBoostZoneEntered.Remove(m_shipHandles[4]);
    ship->OnBoostAbilityUsed.Remove(m_shipHandles[5]);
    ship->OnSlipstreamBoostPerformed.Remove(m_shipHandles[6]);
  }
  // The handles are dropped even when the ship is gone, so none is ever used on another ship.
  m_shipHandles.clear();
  m_subscribedShip = nullptr;
}

}  // namespace SKV::Managers
