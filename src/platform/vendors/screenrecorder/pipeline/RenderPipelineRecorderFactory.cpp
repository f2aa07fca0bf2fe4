/*
 * Creates pass pipeline recorders on request and registers the factory that does so with
 * ScreenRecorderManager.
 */
#include "platform/vendors/screenrecorder/pipeline/RenderPipelineRecorderFactory.hpp"

#include "platform/vendors/screenrecorder/Logger.hpp"
#include "platform/vendors/screenrecorder/ScreenRecorderManager.hpp"
#include "platform/vendors/screenrecorder/pipeline/RenderPipelineRecorder.hpp"

namespace Tessarine::ScreenRecorder::Plugins::Pipeline {

// The caller owns the recorder and must initialise it: until Initialise succeeds, it refuses to
// start, stop or take snapshots.
std::unique_ptr<IRenderPipelineRecorder> RenderPipelineRecorderFactory::CreateRecorder() {
  Logger::Log("RenderPipelineRecorderFactory", Logger::Level::Debug,
              std::string("Creating new ") + RenderPipelineRecorder::kPipelineName + " recorder instance.");
  return std::make_unique<RenderPipelineRecorder>();
}

// Static, so start-up code needs no factory of its own; the manager receives a shared one.
void RenderPipelineRecorderFactory::Register() {
  ScreenRecorderManager::RegisterPipelineRecorderFactory(std::make_shared<RenderPipelineRecorderFactory>());
  Logger::Log("RenderPipelineRecorderFactory", Logger::Level::Info,
              std::string(RenderPipelineRecorder::kPipelineName) + " recorder factory registered with ScreenRecorderManager.");
}

}  // namespace Tessarine::ScreenRecorder::Plugins::Pipeline
