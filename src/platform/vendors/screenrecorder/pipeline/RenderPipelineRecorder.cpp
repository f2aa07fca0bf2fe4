/*
 * Connects one recorder to the engine's ScreenRecorderFeature, which does the filming. Initialise
 * must succeed first; until then Feature() yields null and the start, stop and snapshot calls log
 * an error and give up. Starting a clip or snapshot lets the base class prepare the result data,
 * stores the caller's callback and passes the job to the feature. The feature's success flag comes
 * back through OnStoppedRecording or OnSnapshotCaptured, which add it to the prepared result and
 * call the caller.
 */
#include "platform/vendors/screenrecorder/pipeline/RenderPipelineRecorder.hpp"

#include "platform/engine/rendering/Camera.hpp"
#include "platform/vendors/screenrecorder/Logger.hpp"
#include "platform/vendors/screenrecorder/pipeline/ScreenRecorderFeature.hpp"
#include "platform/vendors/screenrecorder/pipeline/ScreenSnapshotPass.hpp"

namespace Tessarine::ScreenRecorder::Plugins::Pipeline {

namespace {
constexpr const char* kContext = "RenderPipelineRecorder";
using Level = Logger::Level;
}  // namespace

RenderPipelineRecorder::~RenderPipelineRecorder() {
  // The feature holds a plain pointer to its active recorder, so a clip still running must end
  // before this object goes. The base destructor could not do it, as virtual calls made there no
  // longer reach this class's Release.
  if (ScreenRecorderFeature* feature = Feature(); feature && feature->ActiveRecorder() == this) feature->StopRecording(*this);
}

// The feature lives with the engine's renderer; looked up, never kept, so a recorder
// outliving its engine finds none.
ScreenRecorderFeature* RenderPipelineRecorder::Feature() const { return m_hasFeature ? ScreenRecorderFeature::Find() : nullptr; }

bool RenderPipelineRecorder::IsRecording() const {
  const ScreenRecorderFeature* feature = Feature();
  return feature && feature->ActiveRecorder() == this;
}

// True for a capture started by another recorder too, since the feature has a single snapshot
// pass. IsRecording differs: it compares the active recorder with this one.
bool RenderPipelineRecorder::IsCapturingSnapshot() const {
  ScreenRecorderFeature* feature = Feature();
  return feature && feature->SnapshotPass().IsCapturing();
}

bool RenderPipelineRecorder::Initialise(Platform::Camera* camera, Platform::AudioListener* listener,
                                        const RecorderConfig& config, std::shared_ptr<IVideoEncoder> videoEncoder) {
  const std::string name = camera ? camera->GetName() : "none";
  Logger::Log(kContext, Level::Debug, "Initialising recorder for camera: " + name);
  if (!RenderPipelineRecorderBase::Initialise(camera, listener, config, std::move(videoEncoder))) {
    Release();
    Logger::Log(kContext, Level::Error, "Failed to initialize recorder for camera: " + name);
    return false;
  }
  // Asked of Find directly, because Feature() answers null until m_hasFeature is set below.
  if (!ScreenRecorderFeature::Find()) {
    Logger::Log(kContext, Level::Error,
                "Failed to find recorder renderer feature. The ScreenRecorderFeature is missing from the active "
                "renderer of camera " + name + ".");
    Release();
    return false;
  }
  m_hasFeature = true;
  Logger::Log(kContext, Level::Info, "Found recorder renderer feature for camera: " + name);
  return true;
}

bool RenderPipelineRecorder::StartRecording(RecordingEnded onRecordingEnded, const std::string& outputPath) {
  ScreenRecorderFeature* feature = Feature();
  if (!feature) {
    Logger::Log(kContext, Level::Error, "Failed to start recording. Recorder is not initialised.");
    return false;
  }
  // The call below serves only its log line: BeginRecording refuses a recorder that is already
  // active at its first check, so the 0 fps, the empty watermark and the empty callback are never
  // used.
  if (feature->ActiveRecorder() == this) {
    // Refused before the audio hook-up, which would find its own capture component.
    feature->BeginRecording(*this, 0, outputPath, VideoEncoder(), {}, {});
    return false;
  }
  // The callback is passed without a move because it is still needed below, where it is stored.
  if (!RenderPipelineRecorderBase::StartRecording(onRecordingEnded, outputPath)) {
    CleanupRecording();
    Logger::Log(kContext, Level::Error, "Failed to start recording.");
    return false;
  }
  m_recorderResult.OutputPath = outputPath;
  // Stored before BeginRecording, so it is in place whenever the feature reports the result.
  _onRecordingEnded = std::move(onRecordingEnded);
  if (!feature->BeginRecording(*this, m_recorderResult.FrameRateEffective, outputPath, VideoEncoder(),
                               m_recorderResult.Config.WatermarkConfig, [this](bool success) { OnStoppedRecording(success); })) {
    CleanupRecording();
    Logger::Log(kContext, Level::Error, "Failed to start recording for camera " + CameraName() + "!");
    return false;
  }
  // The encoder needs no null check here, as BeginRecording has already refused a missing one.
  Logger::Log(kContext, Level::Info,
              "Started recording " + CameraName() + " using " + Name() + " and " + VideoEncoder()->Name() + ".");
  return true;
}

void RenderPipelineRecorder::StopRecording() {
  ScreenRecorderFeature* feature = Feature();
  if (!feature) {
    Logger::Log(kContext, Level::Error, "Failed to stop recording for camera " + CameraName() + ". Recorder is not initialised.");
    return;
  }
  // False when this recorder is not the one filming; the base class is then left alone. On success
  // the feature has already dropped its pass when the base stops.
  if (!feature->StopRecording(*this)) {
    Logger::Log(kContext, Level::Error, "Failed to stop recording for camera " + CameraName() + ".");
    return;
  }
  RenderPipelineRecorderBase::StopRecording();
}

// Given to the feature as the clip's result callback. The encoder may be absent by now, hence the
// fallback name.
void RenderPipelineRecorder::OnStoppedRecording(bool success) {
  const std::string encoder = VideoEncoder() ? VideoEncoder()->Name() : std::string("none");
  Logger::Log(kContext, Level::Debug, "Stopped recording " + CameraName() + " using " + Name() + " and " + encoder + ".");
  Logger::Log(kContext, Level::Info,
              "Recording completed. Success: " + std::string(success ? "True" : "False") + ", Resolution: " +
                  std::to_string(m_recorderResult.WidthEffective) + "x" + std::to_string(m_recorderResult.HeightEffective) +
                  ", FPS: " + std::to_string(m_recorderResult.FrameRateEffective) +
                  ", Output: " + m_recorderResult.OutputPath.value_or(""));
  if (!_onRecordingEnded) return;
  // Success is set on a copy, so m_recorderResult keeps what the start prepared.
  RecorderResult result = m_recorderResult;
  result.Success = success;
  _onRecordingEnded(result);
}

bool RenderPipelineRecorder::CreateSnapshot(SnapshotCaptured onSnapshotCaptured, const std::string& outputPath,
                                            std::optional<SnapshotConfig> config) {
  ScreenRecorderFeature* feature = Feature();
  if (!feature) {
    Logger::Log(kContext, Level::Error, "Failed to start capture. Recorder is not initialised.");
    return false;
  }
  // Checked before the path and callback below are replaced, because a capture still running for
  // this recorder reports with them.
  if (feature->SnapshotPass().IsCapturing()) {
    Logger::Log(kContext, Level::Error, "Failed to start capture. Another capture is already in progress.");
    return false;
  }
  // The camera is tested as well, since the feature takes it by reference.
  if (!RenderPipelineRecorderBase::CreateSnapshot(onSnapshotCaptured, outputPath, config) || !Camera()) {
    Logger::Log(kContext, Level::Error, "Failed to start capture.");
    return false;
  }
  m_snapshotResult.OutputPath = outputPath;
  _onSnapshotCaptured = std::move(onSnapshotCaptured);
  const IVideoEncoder::Size size{m_snapshotResult.WidthEffective, m_snapshotResult.HeightEffective};
  // The size and watermark come from m_snapshotResult, so they are read only after the base call
  // has succeeded.
  if (!feature->CreateSnapshot(*Camera(), outputPath, size, m_snapshotResult.Config.WatermarkConfig,
                               [this](bool success) { OnSnapshotCaptured(success); })) {
    Logger::Log(kContext, Level::Error, "Failed to start capture for camera " + CameraName() + "!");
    return false;
  }
  Logger::Log(kContext, Level::Info, "Started screenshot capture for " + CameraName() + " using " + Name() + ".");
  return true;
}

void RenderPipelineRecorder::OnSnapshotCaptured(bool success) {
  Logger::Log(kContext, Level::Debug, "Snapshot captured for " + CameraName() + " using " + Name() + ".");
  Logger::Log(kContext, Level::Info,
              "Snapshot captured completed. Success: " + std::string(success ? "True" : "False") + ", Resolution: " +
                  std::to_string(m_snapshotResult.WidthEffective) + "x" + std::to_string(m_snapshotResult.HeightEffective) +
                  ", Output: " + m_snapshotResult.OutputPath.value_or(""));
  if (!_onSnapshotCaptured) return;
  SnapshotResult result = m_snapshotResult;
  result.Success = success;
  _onSnapshotCaptured(result);
}

// Also the clean-up path of a failed Initialise. It asks the feature directly instead of calling
// StopRecording, so a recorder that is not filming logs no error.
void RenderPipelineRecorder::Release() {
  // Ended before the base releases anything, because the recording pass refers to this recorder's
  // timer and encoder.
  if (ScreenRecorderFeature* feature = Feature(); feature && feature->ActiveRecorder() == this) feature->StopRecording(*this);
  RenderPipelineRecorderBase::Release();
}

}  // namespace Tessarine::ScreenRecorder::Plugins::Pipeline
