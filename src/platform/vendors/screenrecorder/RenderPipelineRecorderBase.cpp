/*
 * Prepares the encoder, hangs an audio capture on the listener's object and passes its sound to
 * the encoder on the recording's own time base. Initialise must succeed before sound can reach an
 * encoder, and StartRecording then adds the capture. StartRecording does not start the timer:
 * sound is discarded until something calls Timer().Start(). Stopping, disposing and destruction
 * all end in CleanupRecording, which takes the capture off again.
 */
#include "platform/vendors/screenrecorder/RenderPipelineRecorderBase.hpp"

#include "platform/engine/audio/AudioListener.hpp"
#include "platform/engine/audio/AudioSettings.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/tasks/SynchronizationContext.hpp"
#include "platform/vendors/screenrecorder/AudioCaptureComponent.hpp"
#include "platform/vendors/screenrecorder/Logger.hpp"
#include "platform/vendors/screenrecorder/Utils.hpp"

namespace Tessarine::ScreenRecorder {

namespace {
constexpr const char* kContext = "RenderPipelineRecorderBase";
using Level = Logger::Level;
}  // namespace

RenderPipelineRecorderBase::RenderPipelineRecorderBase()
    : _mainThreadContext(Platform::SynchronizationContext::Current()) {}

// A recorder dropped without Dispose still lets go of what it holds.
RenderPipelineRecorderBase::~RenderPipelineRecorderBase() {
  // During destruction the derived part is already gone, so virtual calls, including
  // CleanupRecording inside Release, reach this class's versions. Cleanup in a derived override
  // runs from here no more; it needs Dispose or the derived destructor.
  if (m_disposed) return;
  Logger::Log(kContext, Level::Debug, "Finalizer called.");
  m_disposed = true;
  RenderPipelineRecorderBase::Release();
}

std::string RenderPipelineRecorderBase::CameraName() const {
  const Platform::Camera* camera = m_camera.Get();
  return camera ? camera->GetName() : "none";
}

bool RenderPipelineRecorderBase::Initialise(Platform::Camera* camera, Platform::AudioListener* listener,
                                            const RecorderConfig& config, std::shared_ptr<IVideoEncoder> videoEncoder) {
  // A fresh timer forgets any earlier start time, so Start will take a new one.
  m_timer = RecordingTimer();
  // Width and height stay modifiable because the encoder's Initialise may change them; the result
  // record below then holds the size really used. A positive HeightOverride wins over the preset.
  auto [width, height] = config.HeightOverride > 0
                             ? Utils::CalculateEffectiveResolution(config.HeightOverride, Utils::GetCameraOutputResolution(camera).first,
                                                                   Utils::GetCameraOutputResolution(camera).second)
                             : Utils::CalculateEffectiveResolution(config.Resolution, camera);
  const int fps = config.FrameRateOverride > 0 ? config.FrameRateOverride : Utils::CalculateEffectiveFPS(config.FrameRate);
  const int audioSampleRate = Platform::AudioSettings::outputSampleRate();
  m_camera = camera;
  m_listener = listener;
  if (!videoEncoder || !videoEncoder->Initialise(width, height, fps, audioSampleRate)) {
    Logger::Log(kContext, Level::Error,
                "Failed to initialize video encoder " + (videoEncoder ? videoEncoder->Name() : std::string("none")) +
                    " with " + std::to_string(width) + "x" + std::to_string(height) + " @" + std::to_string(fps) + "fps.");
    // A refused encoder is disposed here, so the caller must not go on using it. m_videoEncoder
    // and m_recorderResult keep their earlier values, though camera and listener are already
    // replaced.
    if (videoEncoder) videoEncoder->Dispose();
    return false;
  }
  m_recorderResult = RecorderResult{false, config, width, height, fps, audioSampleRate, std::nullopt};
  m_videoEncoder = std::move(videoEncoder);
  return true;
}

bool RenderPipelineRecorderBase::StartRecording(RecordingEnded onRecordingEnded, const std::string& outputPath) {
  // Without a listener the recording goes ahead without sound, and the method still returns true.
  if (Platform::AudioListener* listener = m_listener.Get()) {
    Platform::GameObject& object = listener->gameObject();
    // One capture per listener object: a component already there blocks the start, including a
    // second start of this same recorder without a stop between.
    if (object.GetComponent<AudioCaptureComponent>()) {
      Logger::Log(kContext, Level::Error, "Another recorder is already using the audio capturer on " + object.GetName() + ".");
      return false;
    }
    AudioCaptureComponent& capture = object.AddComponent<AudioCaptureComponent>();
    // The callback holds a bare this, and Timer points at a member. The capture belongs to the
    // listener's object and could outlive the recorder, so CleanupRecording has to destroy it
    // first.
    capture.OnPCMBufferReady = [this](const std::int16_t* samples, int count, int channels, double time) {
      OnPCMBufferReady(samples, count, channels, time);
    };
    capture.Timer = &m_timer;
    m_capture = &capture;
    _isRecordingAudio = true;
    Logger::Log(kContext, Level::Debug, "AudioCaptureComponent added to " + object.GetName());
  }
  Logger::Log(kContext, Level::Debug,
              "StartRecording: Camera = " + CameraName() + ", Listener = " +
                  (m_listener ? m_listener->gameObject().GetName() : std::string("none")) + ", OutputPath = " + outputPath);
  return true;
}

void RenderPipelineRecorderBase::StopRecording() { CleanupRecording(); }

bool RenderPipelineRecorderBase::CreateSnapshot(SnapshotCaptured, const std::string&, std::optional<SnapshotConfig> config) {
  if (!config) {
    Logger::Log(kContext, Level::Debug, "No config supplied; using SnapshotConfig.Default.");
    config = SnapshotConfig::Default();
  }
  // Settles the size and an unsuccessful result record; this version takes no picture and does not
  // call the callback.
  const auto [width, height] = Utils::CalculateEffectiveResolution(config->Resolution, m_camera.Get());
  m_snapshotResult = SnapshotResult{false, *config, width, height, std::nullopt};
  return true;
}

void RenderPipelineRecorderBase::OnPCMBufferReady(const std::int16_t* pcmBuffer, int bufferSize, int channelCount,
                                                  double absoluteTime) {
  // Buffers that arrive before the timer starts are dropped, since there is no start time to
  // measure them against.
  if (!IsRecording() || !m_timer.HasStarted() || !m_videoEncoder || channelCount < 1) return;
  double t = absoluteTime - m_timer.AbsoluteStartTime();
  int skip = 0;
  // Sound from before the first frame is cut, never shifted.
  if (t < 0.0) {
    // The cast gives whole sample frames before multiplying by the channels, so the cut keeps left
    // and right in place. At t = -0.125 s, 48 kHz and two channels, 6,000 frames or 12,000 samples
    // go; of a 20,000-sample buffer 8,000 remain, sent with start index 12,000 and time 0.
    skip = channelCount * static_cast<int>(-t * m_recorderResult.AudioSampleRate);
    if (skip >= bufferSize) return;
    bufferSize -= skip;
    t = 0.0;
  }
  m_videoEncoder->SubmitAudioSamples(pcmBuffer, skip, bufferSize, channelCount, t);
}

void RenderPipelineRecorderBase::CleanupRecording() {
  m_timer.Stop();
  // The flag and both references are checked because the listener's object may have gone during
  // the recording. A repeated cleanup finds them cleared and destroys nothing.
  if (_isRecordingAudio && m_listener && m_capture) Platform::Object::DestroyImmediate(m_capture.Get());
  m_capture = nullptr;
  _isRecordingAudio = false;
}

void RenderPipelineRecorderBase::Release() {
  if (m_videoEncoder) m_videoEncoder->Dispose();
  CleanupRecording();
}

void RenderPipelineRecorderBase::Dispose() {
  if (m_disposed) return;
  Logger::Log(kContext, Level::Info, "Disposing...");
  // Set before Release, so a nested Dispose or the later destructor does not release a second
  // time. Unlike in the destructor, Release here reaches a derived override.
  m_disposed = true;
  Release();
}

}  // namespace Tessarine::ScreenRecorder
