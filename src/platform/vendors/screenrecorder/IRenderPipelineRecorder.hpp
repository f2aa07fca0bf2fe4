#pragma once
// A recorder that films one camera (and what one audio listener hears) through the render
// pipeline, and the factory that makes them for one kind of pipeline.

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/core/EnumNames.hpp"
#include "platform/vendors/screenrecorder/RecorderConfig.hpp"
#include "platform/vendors/screenrecorder/RecordingTimer.hpp"

namespace Platform {
class AudioListener;
class Camera;
}  // namespace Platform

namespace Tessarine::ScreenRecorder {

class IVideoEncoder;

class IRenderPipelineRecorder {
 public:
  AERORIG_NESTED_ENUM(PipelineType, int, (Unsupported, 0), (BuiltIn, 1), (PassPipeline, 2), (PassPipelineGraph, 3));
  using RecordingEnded = std::function<void(const RecorderResult&)>;

  virtual ~IRenderPipelineRecorder() = default;
  virtual RecordingTimer& Timer() = 0;
  virtual bool IsRecording() const = 0;
  virtual std::string Name() const = 0;
  virtual bool Initialise(Platform::Camera* camera, Platform::AudioListener* listener, const RecorderConfig& config,
                          std::shared_ptr<IVideoEncoder> videoEncoder) = 0;
  virtual bool StartRecording(RecordingEnded onRecordingEnded, const std::string& outputPath) = 0;
  virtual void StopRecording() = 0;
  virtual void Dispose() = 0;
};

class IRenderPipelineRecorderFactory {
 public:
  virtual ~IRenderPipelineRecorderFactory() = default;
  virtual IRenderPipelineRecorder::PipelineType PipelineType() const = 0;
  virtual std::unique_ptr<IRenderPipelineRecorder> CreateRecorder() = 0;
};

}  // namespace Tessarine::ScreenRecorder
