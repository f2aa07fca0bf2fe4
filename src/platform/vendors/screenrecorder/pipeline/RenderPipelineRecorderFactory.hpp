/*
 * A factory without state that names its pipeline type and hands each new recorder to the caller.
 */
#pragma once
// Makes the pass pipeline's recorders for ScreenRecorderManager.

#include "platform/vendors/screenrecorder/IRenderPipelineRecorder.hpp"

namespace Tessarine::ScreenRecorder::Plugins::Pipeline {

class RenderPipelineRecorderFactory final : public IRenderPipelineRecorderFactory {
 public:
  // Must stay the same value as RenderPipelineRecorder::Type() returns.
  IRenderPipelineRecorder::PipelineType PipelineType() const override {
    return IRenderPipelineRecorder::PipelineType::PassPipeline;
  }
  std::unique_ptr<IRenderPipelineRecorder> CreateRecorder() override;
  static void Register();
};

}  // namespace Tessarine::ScreenRecorder::Plugins::Pipeline
