#pragma once
// The snapshot pass: draws one picture of its capture camera into a texture of its own in
// the camera's frame, and at the next pass request writes it as a PNG file and calls back.

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/core/Ref.hpp"
#include "platform/vendors/screenrecorder/IVideoEncoder.hpp"

namespace Platform {
class Camera;
class PictureRenderer;
struct PictureStyle;
}  // namespace Platform

namespace Tessarine::ScreenRecorder::Plugins::Pipeline {

class BlitMaterial;

class ScreenSnapshotPass {
 public:
  ScreenSnapshotPass();
  ~ScreenSnapshotPass();

  bool IsCapturing() const noexcept { return _capturingData.has_value(); }
  bool HasPendingCapture() const noexcept { return _pendingCaptureData.has_value(); }
  const Platform::Camera* CaptureCamera() const { return _captureCamera.Get(); }

  bool CreateSnapshot(const std::string& outputPath, const Platform::Camera& camera, std::shared_ptr<BlitMaterial> material,
                      IVideoEncoder::Size size, ResultCallback resultCallback, const Platform::PictureStyle& style);
  // In the capture camera's frame.
  void Execute(const Platform::Camera& camera);
  // At the next pass request: the file, then the callback.
  void ProcessPendingCapture();

 private:
  struct CaptureData {
    std::string OutputPath;
    std::shared_ptr<Platform::PictureRenderer> Target;
    ScreenRecorder::ResultCallback ResultCallback;
  };

  std::optional<CaptureData> _pendingCaptureData;
  std::optional<CaptureData> _capturingData;
  std::shared_ptr<BlitMaterial> _blitMaterial;
  Platform::Ref<Platform::Camera> _captureCamera;
};

}  // namespace Tessarine::ScreenRecorder::Plugins::Pipeline
