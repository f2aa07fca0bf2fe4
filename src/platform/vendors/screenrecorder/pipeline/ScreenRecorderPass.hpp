#pragma once
// The recording pass: once per rendered frame of the filmed camera, at most at the
// recording's rate on the recording timer, the camera's picture goes through the blit
// material into a free encoder frame, and one rendered frame later that frame is submitted
// to the encoder (which reads it back without stalling).

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/vendors/screenrecorder/IVideoEncoder.hpp"
#include "platform/vendors/screenrecorder/RecordingTimer.hpp"

namespace Platform {
class Camera;
class PictureImage;
class RenderTexture;
}  // namespace Platform

namespace Tessarine::ScreenRecorder::Plugins::Pipeline {

class BlitMaterial;

class ScreenRecorderPass {
 public:
  // The picture of a camera at a size, drawn on demand (the camera's colour target).
  using ColourTarget = std::function<Platform::PictureImage*(const Platform::Camera&, int width, int height)>;

  ScreenRecorderPass(RecordingTimer& recordingTimer, int fps, IVideoEncoder& encoder,
                     std::shared_ptr<BlitMaterial> blitMaterial, ResultCallback resultCallback);

  void Execute(const Platform::Camera& camera, const ColourTarget& colourTarget);
  // Tells the encoder to end, then hands it the frame still pending (which only frees it).
  void EndRecording();

  // Which shader pass a frame takes.
  static int ShaderPassFor(const IVideoEncoder::IFrame& frame, int frameHeight);
  // A debugging aid: the texture's picture as an RGBA PNG file. False, with the reason in
  // `error`, when the texture holds no picture or the file cannot be written.
  static bool SaveRenderTextureAsPng(Platform::RenderTexture& rt, const std::filesystem::path& filePath,
                                     std::string* error = nullptr);

 private:
  struct PendingBuffer {
    bool IsPending = false;
    IVideoEncoder::IFrame* Frame = nullptr;
    double Time = 0.0;
  };

  PendingBuffer _pendingBuffer;
  RecordingTimer& _recordingTimer;
  float _targetFrameInterval;
  double _lastCaptureTime = -1.0;
  IVideoEncoder* _encoder;
  std::shared_ptr<BlitMaterial> _blitMaterial;
  ResultCallback _resultCallback;
};

}  // namespace Tessarine::ScreenRecorder::Plugins::Pipeline
