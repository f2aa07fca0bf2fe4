#pragma once
// The encoder over the native library: a ring of three frames, each with its own texture and
// persistent native buffer made once, read back from the "GPU" without stalling (the copy
// completes on the main thread at its next drain) and handed to the native encoder with its
// time; sound goes straight through. The end notice comes back on the main thread.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/rendering/RenderTexture.hpp"
#include "platform/vendors/screenrecorder/IVideoEncoder.hpp"

namespace Platform {
class SynchronizationContext;
}

namespace Tessarine::ScreenRecorder::Plugins::Android {

class AndroidEncoder final : public IVideoEncoder, public std::enable_shared_from_this<AndroidEncoder> {
 public:
  static constexpr int kRingSize = 3;

  class NativeFrame final : public IFrame {
   public:
    std::uint8_t* Buffer() override { return NativeBuffer.data(); }
    bool RequiresYUV420Conversion() const override { return true; }
    bool RequiresYFlip() const override { return false; }
    bool IsPending() const noexcept { return IsPendingInt.load() == 1; }

    std::shared_ptr<Platform::RenderTexture> Texture;
    int RingIndex = 0;
    std::vector<std::uint8_t> NativeBuffer;
    std::atomic<int> IsPendingInt{0};
  };

  // Made through Create: the end notice needs a handle that keeps it alive.
  static std::shared_ptr<AndroidEncoder> Create();
  ~AndroidEncoder() override;

  std::string Name() const override { return "Android Encoder"; }
  Size RenderSize() const override { return m_renderSize; }
  bool Initialise(int& width, int& height, int fps, int audioSampleRate) override;
  bool Begin(const std::string& outputPath) override;
  IFrame* TryAcquireFrame() override;
  void SubmitFrame(IFrame* frame, double time) override;
  void SubmitAudioSamples(const std::int16_t* pcmBuffer, int startIndex, int sampleCount, int channels,
                          double time) override;
  void End(ResultCallback resultCallback) override;
  void Dispose() override;

  bool IsRecording() const noexcept { return _isRecording.load() == 1; }
  // Whether the device renders to 8-bit BGRA; a test may say it does not.
  static void SetDeviceSupportsBgraForTests(bool supported);

 private:
  AndroidEncoder();
  void Release();
  void OnReadbackCompleted(NativeFrame& frame, double time);

  Size m_renderSize;
  std::atomic<int> _isRecording{0};
  std::array<std::unique_ptr<NativeFrame>, kRingSize> _ringFrameCache;
  int _ringIndex = 0;
  void* _encoder = nullptr;
  Platform::SynchronizationContext* _mainThreadContext = nullptr;
  ResultCallback _resultCallback;
  bool m_disposed = false;
  std::string m_endError;  // why the last End failed
};

}  // namespace Tessarine::ScreenRecorder::Plugins::Android
