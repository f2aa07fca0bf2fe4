#include "platform/vendors/screenrecorder/pipeline/ScreenRecorderPass.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/rendering/RenderTexture.hpp"
#include "platform/engine/rendering/pictures/PictureImage.hpp"
#include "platform/vendors/screenrecorder/Logger.hpp"
#include "platform/vendors/screenrecorder/native/CaptureBlit.hpp"
#include "platform/vendors/screenrecorder/pipeline/BlitMaterial.hpp"

namespace Tessarine::ScreenRecorder::Plugins::Pipeline {

namespace {
constexpr const char* kContext = "ScreenRecorderPass";
constexpr int kStandardDefinitionRows = 480;
using Level = Logger::Level;
}  // namespace

ScreenRecorderPass::ScreenRecorderPass(RecordingTimer& recordingTimer, int fps, IVideoEncoder& encoder,
                                       std::shared_ptr<BlitMaterial> blitMaterial, ResultCallback resultCallback)
    : _recordingTimer(recordingTimer),
      _targetFrameInterval(1.0f / static_cast<float>(fps > 0 ? fps : 1)),
      _encoder(&encoder),
      _blitMaterial(std::move(blitMaterial)),
      _resultCallback(std::move(resultCallback)) {
  char line[96];
  std::snprintf(line, sizeof line, "ScreenRecorderPass created. Target FPS: %d, Frame interval: %.4fs", fps,
                static_cast<double>(_targetFrameInterval));
  Logger::Log(kContext, Level::Debug, line);
}

int ScreenRecorderPass::ShaderPassFor(const IVideoEncoder::IFrame& frame, int frameHeight) {
  if (!frame.RequiresYUV420Conversion()) return Native::CaptureBlit::kCopyPass;
  return frameHeight <= kStandardDefinitionRows ? Native::CaptureBlit::kStandardDefinitionPass
                                                : Native::CaptureBlit::kHighDefinitionPass;
}

void ScreenRecorderPass::Execute(const Platform::Camera& camera, const ColourTarget& colourTarget) {
  if (!_encoder) return;
  // Last frame's capture goes to the encoder now that its copy has been made.
  if (_pendingBuffer.IsPending) {
    _encoder->SubmitFrame(_pendingBuffer.Frame, _pendingBuffer.Time);
    _pendingBuffer.IsPending = false;
  }
  // Pacing on the recording clock: the last capture time moves to the actual capture, so
  // the rate never passes fps and a late frame brings no burst.
  const double now = _recordingTimer.Time();
  if (_recordingTimer.HasStarted() && now - _lastCaptureTime < _targetFrameInterval) {
    if (Logger::Writes(Level::Debug)) {
      char line[160];
      std::snprintf(line, sizeof line, "Skipping frame: TimerStarted:%s LastCaptured:%.4f CurrentTime:%.4f TargetInterval:%.4f",
                    "True", _lastCaptureTime, now, static_cast<double>(_targetFrameInterval));
      Logger::Log(kContext, Level::Debug, line);
    }
    return;
  }
  // A free frame of the ring, else this frame waits for the next.
  IVideoEncoder::IFrame* frame = _encoder->TryAcquireFrame();
  if (!frame) {
    Logger::Log(kContext, Level::Warning, "Encoder buffer overflow. Skipping frame...");
    return;
  }
  // The first captured frame is time 0.
  if (!_recordingTimer.HasStarted()) _recordingTimer.Start();
  // The camera's picture through the capture shader into the frame.
  const IVideoEncoder::Size size = _encoder->RenderSize();
  _blitMaterial->FlipY = frame->RequiresYFlip() ? 1.0f : 0.0f;
  if (Platform::PictureImage* picture = colourTarget(camera, size.width, size.height))
    _blitMaterial->Blit(*picture, frame->Buffer(), size.width, size.height, ShaderPassFor(*frame, size.height));
  const double time = _recordingTimer.Time();
  _pendingBuffer = PendingBuffer{true, frame, time};
  _lastCaptureTime = time;
}

bool ScreenRecorderPass::SaveRenderTextureAsPng(Platform::RenderTexture& rt, const std::filesystem::path& filePath,
                                                std::string* error) {
  if (!rt.IsCreated() || rt.width() < 1 || rt.height() < 1) {
    if (error) *error = rt.name() + " holds no picture";
    return false;
  }
  Platform::PictureImage image(rt.width(), rt.height());
  std::uint8_t* data = image.data();
  if (!data) {
    if (error) *error = "no picture of " + std::to_string(rt.width()) + "x" + std::to_string(rt.height()) + " can be made";
    return false;
  }
  // The texture's rows go up from the bottom, the file's down from the top; the picture
  // keeps its colours premultiplied by their alpha.
  const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  for (int y = 0; y < rt.height(); ++y) {
    std::uint8_t* row = data + static_cast<std::ptrdiff_t>(rt.height() - 1 - y) * image.stride();
    for (int x = 0; x < rt.width(); ++x) {
      const Platform::Color c = rt.GetPixel(x, y);
      const float a = std::clamp(c.a, 0.0f, 1.0f);
      row[x * 4 + 0] = byte(c.b * a);
      row[x * 4 + 1] = byte(c.g * a);
      row[x * 4 + 2] = byte(c.r * a);
      row[x * 4 + 3] = byte(a);
    }
  }
  image.MarkDirty();
  return image.WritePng(filePath, error);
}

void ScreenRecorderPass::EndRecording() {
  if (!_encoder) return;
  _encoder->End(_resultCallback);
  if (_pendingBuffer.IsPending) {
    _encoder->SubmitFrame(_pendingBuffer.Frame, _pendingBuffer.Time);
    _pendingBuffer.IsPending = false;
  }
}

}  // namespace Tessarine::ScreenRecorder::Plugins::Pipeline
