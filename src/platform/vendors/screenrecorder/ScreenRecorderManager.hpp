#pragma once
// The screen recorder's entry point: plug-ins register their factories once at start-up,
// and callers ask for a recorder, a merger or a share sheet, which then belong to them.
// Nothing here throws: a failure is logged and gives null.
//
// The registries live for the whole process: one set of plug-ins serves every simulated
// device. Main thread only.

#include <memory>
#include <optional>

#include "platform/vendors/screenrecorder/IRenderPipelineRecorder.hpp"
#include "platform/vendors/screenrecorder/IVideoEncoder.hpp"

namespace Tessarine::ScreenRecorder {

class ScreenRecorderManager {
 public:
  using PipelineType = IRenderPipelineRecorder::PipelineType;

  // Without a camera the main camera films; without a listener the first active one is
  // heard (none: video only); without a config RecorderConfig::Default.
  static std::unique_ptr<IRenderPipelineRecorder> CreateRecorder(Platform::Camera* camera = nullptr,
                                                                 Platform::AudioListener* listener = nullptr,
                                                                 std::optional<RecorderConfig> config = std::nullopt);
  static std::shared_ptr<IVideoMerger> CreateVideoMerger();
  static std::unique_ptr<IMediaSharing> CreateMediaSharing();

  // The first factory for a pipeline type wins.
  static bool RegisterPipelineRecorderFactory(std::shared_ptr<IRenderPipelineRecorderFactory> recorderFactory);
  // At most one factory of each class; only the first registered is used.
  static bool RegisterVideoEncoderFactory(std::shared_ptr<IVideoEncoderFactory> encoderFactory);
  static bool RegisterMediaSharingFactory(std::shared_ptr<IMediaSharingFactory> mediaSharingFactory);

  // This engine renders through its pass pipeline (the picture renderer) with no render
  // graph; a test may say otherwise.
  static PipelineType GetActivePipelineType();
  static void SetActivePipelineTypeForTests(std::optional<PipelineType> type);
  // Forgets every factory (tests start from nothing).
  static void ClearForTests();
};

}  // namespace Tessarine::ScreenRecorder
