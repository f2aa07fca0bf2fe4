#pragma once
// The pipeline half of a recorder: it finds the recorder feature in the engine's renderer
// and films through it.

#include "platform/vendors/screenrecorder/RenderPipelineRecorderBase.hpp"

namespace Tessarine::ScreenRecorder::Plugins::Pipeline {

class ScreenRecorderFeature;

class RenderPipelineRecorder final : public RenderPipelineRecorderBase {
 public:
  // The display name of the pipeline that films.
  static constexpr const char* kPipelineName = "Aerorig Pass Pipeline";

  ~RenderPipelineRecorder() override;

  PipelineType Type() const override { return PipelineType::PassPipeline; }
  bool IsRecording() const override;
  bool IsCapturingSnapshot() const override;
  std::string Name() const override { return std::string(kPipelineName) + " Recorder"; }

  bool Initialise(Platform::Camera* camera, Platform::AudioListener* listener, const RecorderConfig& config,
                  std::shared_ptr<IVideoEncoder> videoEncoder) override;
  bool StartRecording(RecordingEnded onRecordingEnded, const std::string& outputPath) override;
  void StopRecording() override;
  bool CreateSnapshot(SnapshotCaptured onSnapshotCaptured, const std::string& outputPath,
                      std::optional<SnapshotConfig> config = std::nullopt) override;

 protected:
  void Release() override;

 private:
  void OnStoppedRecording(bool success);
  void OnSnapshotCaptured(bool success);
  ScreenRecorderFeature* Feature() const;

  RecordingEnded _onRecordingEnded;
  SnapshotCaptured _onSnapshotCaptured;
  bool m_hasFeature = false;
};

}  // namespace Tessarine::ScreenRecorder::Plugins::Pipeline
