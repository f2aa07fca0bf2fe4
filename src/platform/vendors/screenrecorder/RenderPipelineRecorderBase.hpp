/*
 * Gives pipeline recorders shared setup, sound forwarding and teardown, while frame capture stays
 * with the derived class. The derived class supplies IsRecording, which gates the sound, and
 * extends the virtual start, stop and cleanup steps.
 */
#pragma once
// The engine-neutral half of a pipeline recorder: the recording timer, the encoder, the
// result records and the hook-up of the audio capture on the listener's object.

#include <memory>
#include <string>

#include "platform/engine/core/Ref.hpp"
#include "platform/vendors/screenrecorder/IRenderPipelineRecorder.hpp"
#include "platform/vendors/screenrecorder/IVideoEncoder.hpp"

namespace Platform {
class SynchronizationContext;
}

namespace Tessarine::ScreenRecorder {

class AudioCaptureComponent;

class RenderPipelineRecorderBase : public IRenderPipelineRecorder {
 public:
  using SnapshotCaptured = std::function<void(const SnapshotResult&)>;

  RenderPipelineRecorderBase();
  ~RenderPipelineRecorderBase() override;

  virtual PipelineType Type() const = 0;
  Platform::Camera* Camera() const { return m_camera.Get(); }
  Platform::AudioListener* AudioListener() const { return m_listener.Get(); }
  virtual bool IsCapturingSnapshot() const = 0;

  RecordingTimer& Timer() override { return m_timer; }
  bool Initialise(Platform::Camera* camera, Platform::AudioListener* listener, const RecorderConfig& config,
                  std::shared_ptr<IVideoEncoder> videoEncoder) override;
  bool StartRecording(RecordingEnded onRecordingEnded, const std::string& outputPath) override;
  void StopRecording() override;
  virtual bool CreateSnapshot(SnapshotCaptured onSnapshotCaptured, const std::string& outputPath,
                              std::optional<SnapshotConfig> config = std::nullopt);
  void Dispose() override;

  // The encoder's receiver of the captured sound (see AudioCaptureComponent).
  void OnPCMBufferReady(const std::int16_t* pcmBuffer, int bufferSize, int channelCount, double absoluteTime);

  const RecorderResult& Result() const noexcept { return m_recorderResult; }
  // Not an owning pointer; null until an Initialise has succeeded.
  IVideoEncoder* VideoEncoder() const noexcept { return m_videoEncoder.get(); }

 protected:
  // An override must call this version too, or the encoder is not disposed and the capture stays
  // on the listener.
  virtual void Release();
  // Runs on stop and again on release, so an override must tolerate being called with nothing
  // recording.
  virtual void CleanupRecording();
  std::string CameraName() const;

  // Filled by a successful Initialise with Success false and no output path.
  RecorderResult m_recorderResult;
  SnapshotResult m_snapshotResult;

 private:
  // The capture component keeps a pointer to this timer while recording, so the recorder must stay
  // at its address.
  RecordingTimer m_timer;
  Platform::Ref<Platform::Camera> m_camera;
  Platform::Ref<Platform::AudioListener> m_listener;
  // Refers to the component that StartRecording added; the listener's object owns it.
  Platform::Ref<AudioCaptureComponent> m_capture;
  bool _isRecordingAudio = false;
  Platform::SynchronizationContext* _mainThreadContext = nullptr;
  std::shared_ptr<IVideoEncoder> m_videoEncoder;
  // Makes release happen once, whether Dispose or the destructor comes first.
  bool m_disposed = false;
};

}  // namespace Tessarine::ScreenRecorder
