/*
 * Hooks into the engine's frame loop and runs the recording and snapshot passes for the cameras
 * that need them. BeginRecording opens the encoder, prepares the material and creates a pass;
 * StopRecording takes the pass down again. m_activeRecorder acts as the lock that allows one clip
 * at a time. Clips and snapshots use separate materials, so both can be under way in the same
 * frame.
 */
#include "platform/vendors/screenrecorder/pipeline/ScreenRecorderFeature.hpp"

#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/rendering/Texture2D.hpp"
#include "platform/engine/rendering/pictures/PictureRenderer.hpp"
#include "platform/vendors/screenrecorder/Logger.hpp"
#include "platform/vendors/screenrecorder/pipeline/BlitMaterial.hpp"
#include "platform/vendors/screenrecorder/pipeline/RenderPipelineRecorder.hpp"
#include "platform/vendors/screenrecorder/pipeline/ScreenRecorderPass.hpp"
#include "platform/vendors/screenrecorder/pipeline/ScreenSnapshotPass.hpp"

namespace Tessarine::ScreenRecorder::Plugins::Pipeline {

namespace {

constexpr const char* kContext = "ScreenRecorderFeature";
constexpr const char* kFeatureName = "ScreenRecorderFeature";
// After the frame's LateUpdate and its hooks: the picture shows the frame as it ended.
constexpr int kAfterRendering = 1000;
using Level = Logger::Level;

// One style for all features, built on first use, so it can be set before any feature exists.
Platform::PictureStyle& Style() {
  static Platform::PictureStyle style;
  return style;
}

}  // namespace

ScreenRecorderFeature::ScreenRecorderFeature(Platform::Engine& engine)
    : m_engine(engine), _snapshotRenderPass(std::make_unique<ScreenSnapshotPass>()) {
  blitMaterial = std::make_shared<BlitMaterial>("TessarineScreenRecorderBlit");
  m_hook = engine.AddFrameHook(Platform::FramePhase::LateUpdate, [this] { Frame(); }, kAfterRendering);
  Logger::Log(kContext, Level::Info, "Render feature created.");
}

ScreenRecorderFeature::~ScreenRecorderFeature() {
  // The hook captures this, so it goes first and no frame can reach a feature that is being
  // destroyed. A running clip is then ended through the normal path, which passes its result
  // callback to the encoder.
  m_engine.RemoveFrameHook(m_hook);
  if (m_activeRecorder) {
    RenderPipelineRecorder* recorder = m_activeRecorder;
    StopRecording(*recorder);
  }
}

ScreenRecorderFeature* ScreenRecorderFeature::Find() {
  Platform::Engine* engine = Platform::Engine::Current();
  return engine ? engine->GetService<ScreenRecorderFeature>() : nullptr;
}

// Can be called repeatedly: a second call returns the feature already there.
ScreenRecorderFeature& ScreenRecorderFeature::Install(Platform::Engine& engine) {
  if (auto* feature = engine.GetService<ScreenRecorderFeature>()) return *feature;
  return engine.AddService<ScreenRecorderFeature>(engine);
}

// Best set before filming starts: ColourTarget applies the style only when it makes a renderer, so
// a clip under way at an unchanged size keeps the old one. Snapshots read the style at each
// request.
void ScreenRecorderFeature::SetPictureStyle(Platform::PictureStyle style) { Style() = std::move(style); }

// A single transparent pixel, made on first use and then shared, so a material without a watermark
// still has a texture.
const std::shared_ptr<Platform::Texture2D>& ScreenRecorderFeature::FallbackWatermarkTexture() {
  if (!_fallbackWatermarkTexture) {
    _fallbackWatermarkTexture = std::make_shared<Platform::Texture2D>("TransparentWatermark", 1, 1);
    _fallbackWatermarkTexture->SetPixel(0, 0, Platform::Color(0, 0, 0, 0));
  }
  return _fallbackWatermarkTexture;
}

// Turns pixel sizes into fractions of the output. On 1920x1080, a 192x108 mark with a 48x27 margin
// at the top right gives w = h = 0.1 and x = y = 1 - 0.1 - 0.025 = 0.875. DrawWatermark turns x
// back into column 1680, which leaves 48 pixels free on the right.
void ScreenRecorderFeature::SetupBlitMaterial(const WatermarkConfig& config, IVideoEncoder::Size renderSize,
                                              BlitMaterial& material) {
  const float W = static_cast<float>(renderSize.width), H = static_cast<float>(renderSize.height);
  float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
  if (config.Draws() && W > 0.0f && H > 0.0f) {
    material.WatermarkTex = config.WatermarkTexture;
    w = static_cast<float>(config.WatermarkSize.x) / W;
    h = static_cast<float>(config.WatermarkSize.y) / H;
    const float mx = static_cast<float>(config.WatermarkMargin.x) / W;
    const float my = static_cast<float>(config.WatermarkMargin.y) / H;
    // Centring ignores the margin; the two sides measure it from their own edge.
    switch (config.WatermarkAlignmentH) {
      case WatermarkHorizontalAlignment::Left: x = mx; break;
      case WatermarkHorizontalAlignment::Center: x = 0.5f - w * 0.5f; break;
      case WatermarkHorizontalAlignment::Right: x = 1.0f - w - mx; break;
    }
    // y counts up from the bottom, so the margin is added as it is for Bottom and subtracted from
    // 1 for Top.
    switch (config.WatermarkAlignmentV) {
      case WatermarkVerticalAlignment::Bottom: y = my; break;
      case WatermarkVerticalAlignment::Center: y = 0.5f - h * 0.5f; break;
      case WatermarkVerticalAlignment::Top: y = 1.0f - h - my; break;
    }
  } else {
    // The rectangle stays zero, which makes DrawWatermark return early. Setting the fallback also
    // drops the material's hold on the previous clip's texture.
    material.WatermarkTex = FallbackWatermarkTexture();
  }
  material.WatermarkOffset = {x, y, w, h};
}

// Each reason to refuse is checked before the feature's own state changes, so a refused start
// leaves m_activeRecorder, the material and the pass as they were. The encoder's Begin is the last
// step that can refuse.
bool ScreenRecorderFeature::BeginRecording(RenderPipelineRecorder& recorder, int fps, const std::string& outputPath,
                                           IVideoEncoder* videoEncoder, const WatermarkConfig& watermarkConfig,
                                           ResultCallback resultCallback) {
  Logger::Log(kContext, Level::Debug, "BeginRecording: FPS = " + std::to_string(fps) + ", OutputPath = " + outputPath);
  const auto refuse = [](const std::string& why) {
    Logger::Log(kContext, Level::Error, why);
    return false;
  };
  if (m_activeRecorder == &recorder) return refuse("Recording is already active!");
  if (m_activeRecorder) return refuse("Another recorder is currently recording!");
  if (!blitMaterial)
    return refuse(std::string("Blit material is missing. Please assign it on the ") + kFeatureName + " feature!");
  if (!videoEncoder) return refuse("No video encoder is available!");
  if (!videoEncoder->Begin(outputPath)) return refuse("Failed to start encoder!");
  SetupBlitMaterial(watermarkConfig, videoEncoder->RenderSize(), *blitMaterial);
  m_activeRecorder = &recorder;
  // The pass keeps a reference to the recorder's timer and a pointer to the encoder, so both must
  // live until StopRecording has ended it.
  _recordingRenderPass =
      std::make_unique<ScreenRecorderPass>(recorder.Timer(), fps, *videoEncoder, blitMaterial, std::move(resultCallback));
  Logger::Log(kContext, Level::Info, "Recording started successfully. OutputPath: " + outputPath);
  return true;
}

bool ScreenRecorderFeature::StopRecording(RenderPipelineRecorder& recorder) {
  // Only the recorder that started the clip can stop it; for another one, or when idle, nothing
  // changes.
  if (m_activeRecorder != &recorder) {
    Logger::Log(kContext, Level::Error, "Recording is not active!");
    return false;
  }
  // Dropped before the encoder is told: a callback that starts the next clip finds us free.
  std::unique_ptr<ScreenRecorderPass> pass = std::move(_recordingRenderPass);
  m_activeRecorder = nullptr;
  if (pass) pass->EndRecording();
  return true;
}

bool ScreenRecorderFeature::CreateSnapshot(const Platform::Camera& camera, const std::string& outputPath,
                                           IVideoEncoder::Size size, const WatermarkConfig& watermarkConfig,
                                           ResultCallback resultCallback) {
  if (_snapshotRenderPass->IsCapturing()) {
    Logger::Log(kContext, Level::Error, "Capturing snapshot failed. Another capture is already in progress for next frame.");
    return false;
  }
  Logger::Log(kContext, Level::Debug, "Capturing snapshot: OutputPath = " + outputPath);
  if (!blitMaterial) {
    Logger::Log(kContext, Level::Error,
                std::string("Blit material is missing. Please assign it on the ") + kFeatureName + " feature!");
    return false;
  }
  // Made once and reused. A material of its own keeps the snapshot's watermark and rectangle from
  // replacing those of a running clip.
  if (!snapshotBlitMaterial)
    snapshotBlitMaterial = std::make_shared<BlitMaterial>(blitMaterial->name() + "_SnapshotInstance");
  SetupBlitMaterial(watermarkConfig, size, *snapshotBlitMaterial);
  if (!_snapshotRenderPass->CreateSnapshot(outputPath, camera, snapshotBlitMaterial, size, std::move(resultCallback), Style()))
    return false;
  Logger::Log(kContext, Level::Info, "Snapshot capture started successfully. OutputPath: " + outputPath);
  return true;
}

// Draws the camera at the encoder's size, reusing the renderer until that size changes. The image
// belongs to m_picture, so the pointer must not be kept beyond the frame. The const is cast away
// because the material draws the watermark straight into these pixels.
Platform::PictureImage* ScreenRecorderFeature::ColourTarget(const Platform::Camera& camera, int width, int height) {
  if (!m_picture || m_picture->image().width() != width || m_picture->image().height() != height) {
    m_picture = std::make_unique<Platform::PictureRenderer>(width, height);
    m_picture->SetStyle(Style());
  }
  return const_cast<Platform::PictureImage*>(&m_picture->Render(camera));
}

void ScreenRecorderFeature::AddRenderPasses(const Platform::Camera& camera) {
  // A capture left pending is dealt with before the pass may execute again.
  if (_snapshotRenderPass->HasPendingCapture()) _snapshotRenderPass->ProcessPendingCapture();
  if (_snapshotRenderPass->IsCapturing() && _snapshotRenderPass->CaptureCamera() == &camera)
    _snapshotRenderPass->Execute(camera);
  // The pass receives a function instead of a picture, so the camera is drawn only once the pacing
  // check has passed and the encoder has a free frame.
  if (m_activeRecorder && _recordingRenderPass && m_activeRecorder->Camera() == &camera)
    _recordingRenderPass->Execute(camera, [this](const Platform::Camera& c, int w, int h) { return ColourTarget(c, w, h); });
}

// The cameras that render this frame, as far as the feature cares: the filmed one and the
// snapshot's.
void ScreenRecorderFeature::Frame() {
  const Platform::Camera* filmed = m_activeRecorder ? m_activeRecorder->Camera() : nullptr;
  const Platform::Camera* snapshot = _snapshotRenderPass->CaptureCamera();
  // With no camera to lead into AddRenderPasses, a pending capture is processed here; otherwise it
  // would wait until a camera is filmed or captured again.
  if (!filmed && !snapshot && _snapshotRenderPass->HasPendingCapture()) _snapshotRenderPass->ProcessPendingCapture();
  if (snapshot && snapshot->isActiveAndEnabled()) AddRenderPasses(*snapshot);
  // A camera that serves both is skipped here, because the call above has already run its
  // recording pass. A disabled camera gets no passes, so its clip gains no frames meanwhile.
  if (filmed && filmed != snapshot && filmed->isActiveAndEnabled()) AddRenderPasses(*filmed);
}

}  // namespace Tessarine::ScreenRecorder::Plugins::Pipeline
