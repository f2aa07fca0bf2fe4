/*
 * Films the Play state by checking it every frame: Update creates and starts a recorder when play
 * begins and stops it when play ends. The recorder's callback then counts the result and only
 * flags the recorder for disposal, which the next Update carries out. Until then the held pointer
 * blocks a new start.
 */
#include "game/recording/ships/RecorderQuickstart.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/device/DataFolder.hpp"
#include "platform/vendors/screenrecorder/ScreenRecorderManager.hpp"

namespace SKV {

using Tessarine::ScreenRecorder::ScreenRecorderManager;

RecorderQuickstart::~RecorderQuickstart() {
  if (recorder) recorder->Dispose();
}

bool RecorderQuickstart::IsFilming() const { return recorder && recorder->IsRecording(); }

void RecorderQuickstart::Update() {
  const Managers::StateManager* states = GameManager::StateManager();
  const bool playing = states && states->InPlayState();
  if (m_disposeRecorder && recorder) {
    recorder->Dispose();
    recorder.reset();
  }
  // Cleared even with no recorder held, so a request left over from a failed start cannot dispose
  // of a later recorder.
  m_disposeRecorder = false;
  if (IsFilming()) {
    if (!playing) recorder->StopRecording();
    return;
  }
  // A recorder is made per race; the last one goes once its file is done.
  if (!playing || recorder) return;
  recorder = ScreenRecorderManager::CreateRecorder();
  if (!recorder) {
    ++m_startsFailed;
    Platform::Console::LogError(
        "[RecorderQuickstart] Initialising the recorder failed: check that the render pipeline has the recorder feature.");
    return;
  }
  // The callback holds a weak pointer so that it does not keep its own recorder alive, and
  // compares it with the current one before asking for disposal.
  std::weak_ptr<Tessarine::ScreenRecorder::IRenderPipelineRecorder> weak = recorder;
  const bool started = recorder->StartRecording(
      [this, weak](const Tessarine::ScreenRecorder::RecorderResult& result) {
        if (result.Success) Platform::Console::Log("Recorded video saved at: " + result.OutputPath.value_or(""));
        else Platform::Console::LogWarning("Recording failed or was canceled.");
        ++m_finished;
        if (!result.Success) ++m_failed;
        // Let go of it next frame: this runs inside the recorder.
        if (auto mine = weak.lock(); mine && mine == recorder) m_disposeRecorder = true;
      },
      (Platform::DataFolder::Path() / kFileName).string());
  if (!started) {
    ++m_startsFailed;
    Platform::Console::LogError("Failed to start recording.");
    // With the pointer emptied, the next frame in Play tries again, so startsFailed counts
    // attempts rather than races.
    recorder->Dispose();
    recorder.reset();
  }
}

void RecorderQuickstart::OnApplicationPause(bool pause) {
  if (pause && IsFilming()) recorder->StopRecording();
}

}  // namespace SKV
