/*
 * Takes a snapshot in three steps spread over time. CreateSnapshot arms the pass with a target of
 * its own, Execute renders the camera into it, and ProcessPendingCapture writes the PNG and calls
 * back. The request moves from _capturingData to _pendingCaptureData between the last two, and
 * each of them does nothing while its slot is empty.
 */
#include "platform/vendors/screenrecorder/pipeline/ScreenSnapshotPass.hpp"

#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/rendering/pictures/PictureRenderer.hpp"
#include "platform/vendors/screenrecorder/Logger.hpp"
#include "platform/vendors/screenrecorder/pipeline/BlitMaterial.hpp"

namespace Tessarine::ScreenRecorder::Plugins::Pipeline {

namespace {
constexpr const char* kContext = "ScreenSnapshotPass";
using Level = Logger::Level;
}  // namespace

ScreenSnapshotPass::ScreenSnapshotPass() = default;
ScreenSnapshotPass::~ScreenSnapshotPass() = default;

// False means nothing was armed and resultCallback will not be called: a request is still waiting
// for its frame, or a side is below 1, as in 0x720.
bool ScreenSnapshotPass::CreateSnapshot(const std::string& outputPath, const Platform::Camera& camera,
                                        std::shared_ptr<BlitMaterial> material, IVideoEncoder::Size size,
                                        ResultCallback resultCallback, const Platform::PictureStyle& style) {
  if (IsCapturing()) return false;
  const std::string dimensions = "(" + std::to_string(size.width) + "x" + std::to_string(size.height) + ")";
  if (size.width < 1 || size.height < 1) {
    Logger::Log(kContext, Level::Error, "Failed to create snapshot texture buffer: " + dimensions);
    return false;
  }
  auto target = std::make_shared<Platform::PictureRenderer>(size.width, size.height);
  target->SetStyle(style);
  Logger::Log(kContext, Level::Debug, "Created snapshot texture buffer: " + dimensions);
  _capturingData = CaptureData{outputPath, std::move(target), std::move(resultCallback)};
  _blitMaterial = std::move(material);
  _captureCamera = const_cast<Platform::Camera*>(&camera);
  return true;
}

void ScreenSnapshotPass::Execute(const Platform::Camera& camera) {
  if (!_capturingData) return;
  // Pictures here count rows from the top, as the file does: nothing to flip.
  if (_blitMaterial) _blitMaterial->FlipY = 0.0f;
  Platform::PictureRenderer& target = *_capturingData->Target;
  target.Render(camera);
  // Drawn over the finished picture, so it has to follow Render.
  if (_blitMaterial) _blitMaterial->DrawWatermark(const_cast<Platform::PictureImage&>(target.image()));
  _pendingCaptureData = std::move(_capturingData);
  // A moved-from optional still holds a value; without the reset IsCapturing would stay true and
  // refuse every later snapshot.
  _capturingData.reset();
}

void ScreenSnapshotPass::ProcessPendingCapture() {
  if (!_pendingCaptureData) return;
  // Request, camera and material are all let go before the callback runs, so a callback that calls
  // CreateSnapshot does not have its new state wiped.
  CaptureData capture = std::move(*_pendingCaptureData);
  _pendingCaptureData.reset();
  std::string error;
  const bool written = capture.Target->image().WritePng(capture.OutputPath, &error);
  if (!written) Logger::Log(kContext, Level::Debug, "Failed to create snapshot: " + error);
  _captureCamera = nullptr;
  _blitMaterial.reset();
  capture.Target.reset();
  if (capture.ResultCallback) capture.ResultCallback(written);
}

}  // namespace Tessarine::ScreenRecorder::Plugins::Pipeline
