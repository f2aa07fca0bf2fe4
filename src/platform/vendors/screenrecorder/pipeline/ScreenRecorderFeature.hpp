#pragma once
// The recorder's renderer feature: in every frame it adds the recording pass to the filmed
// camera's frame and the snapshot pass to the capture camera's. One per engine: the pass
// pipeline of a simulated device, added by the recorder's registration when an engine boots.
// Headless, a camera's colour target is its picture (PictureRenderer), drawn only when a
// pass captures.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/rendering/pictures/PictureStyle.hpp"
#include "platform/vendors/screenrecorder/IVideoEncoder.hpp"
#include "platform/vendors/screenrecorder/RecorderConfig.hpp"

namespace Platform {
class Camera;
class PictureImage;
class PictureRenderer;
class Texture2D;
}  // namespace Platform

namespace Tessarine::ScreenRecorder::Plugins::Pipeline {

class BlitMaterial;
class RenderPipelineRecorder;
class ScreenRecorderPass;
class ScreenSnapshotPass;

class ScreenRecorderFeature final : public Platform::EngineService {
 public:
  explicit ScreenRecorderFeature(Platform::Engine& engine);
  ~ScreenRecorderFeature() override;

  // The current engine's, or null when its renderer has none.
  static ScreenRecorderFeature* Find();
  // Adds the feature to the engine's renderer when it has none yet.
  static ScreenRecorderFeature& Install(Platform::Engine& engine);
  // How every feature draws its pictures (the game's colours of its track zones).
  static void SetPictureStyle(Platform::PictureStyle style);

  // The capture shader's material: set when installed; required.
  std::shared_ptr<BlitMaterial> blitMaterial;
  std::shared_ptr<BlitMaterial> snapshotBlitMaterial;

  RenderPipelineRecorder* ActiveRecorder() const noexcept { return m_activeRecorder; }
  ScreenSnapshotPass& SnapshotPass() noexcept { return *_snapshotRenderPass; }

  bool BeginRecording(RenderPipelineRecorder& recorder, int fps, const std::string& outputPath,
                      IVideoEncoder* videoEncoder, const WatermarkConfig& watermarkConfig, ResultCallback resultCallback);
  bool StopRecording(RenderPipelineRecorder& recorder);
  bool CreateSnapshot(const Platform::Camera& camera, const std::string& outputPath, IVideoEncoder::Size size,
                      const WatermarkConfig& watermarkConfig, ResultCallback resultCallback);

  // The pass request of one camera's frame.
  void AddRenderPasses(const Platform::Camera& camera);

  // Puts the watermark's rectangle (fractions of the output) and picture on the material;
  // without a watermark the transparent fallback and an empty rectangle.
  void SetupBlitMaterial(const WatermarkConfig& watermarkConfig, IVideoEncoder::Size renderSize, BlitMaterial& material);
  const std::shared_ptr<Platform::Texture2D>& FallbackWatermarkTexture();

 private:
  void Frame();
  Platform::PictureImage* ColourTarget(const Platform::Camera& camera, int width, int height);

  Platform::Engine& m_engine;
  Platform::FrameHookHandle m_hook;
  std::shared_ptr<Platform::Texture2D> _fallbackWatermarkTexture;
  std::unique_ptr<ScreenRecorderPass> _recordingRenderPass;
  std::unique_ptr<ScreenSnapshotPass> _snapshotRenderPass;
  RenderPipelineRecorder* m_activeRecorder = nullptr;
  std::unique_ptr<Platform::PictureRenderer> m_picture;
};

}  // namespace Tessarine::ScreenRecorder::Plugins::Pipeline
