#pragma once
// Taps what the audio listener outputs while a recording runs: each mixed block is copied
// as 16-bit samples into a write buffer under a lock (on the audio thread where the engine
// mixes on one), and once a frame on the main thread the buffered samples move to a read
// buffer and go to the recorder with the time of their first sample. The sound the player
// hears is not changed. Both buffers are made once, 0.3 s of two-channel sound each.

#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <vector>

#include "platform/engine/audio/AudioFilter.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/vendors/screenrecorder/RecordingTimer.hpp"

namespace Tessarine::ScreenRecorder {

class AudioCaptureComponent final : public Platform::Behaviour, public Platform::AudioFilter {
 public:
  // (samples, sample count, channel count, DSP time of the first sample)
  using PcmBufferReady = std::function<void(const std::int16_t*, int, int, double)>;

  AudioCaptureComponent();

  void OnAudioFilterRead(std::span<float> data, int channels) override;

  // 0.3 s of two-channel sound at the rate, in single precision: 28,801 at 48 kHz.
  static int BufferCapacity(int sampleRate);
  // 1.5 -> 32767, -1.5 -> -32767, 0.5 -> 16383: never -32768.
  static std::int16_t ToPcm16(float value) noexcept;

  int maxBufferSize() const noexcept { return _maxBufferSize; }

  RecordingTimer* Timer = nullptr;
  PcmBufferReady OnPCMBufferReady;

 protected:
  void Update() override;

 private:
  int _maxBufferSize = 0;
  std::vector<std::int16_t> _writeBuffer;
  int _currentWriteChannelCount = 0;
  int _writeBufferCount = 0;
  double _writeBufferTime = -1.0;
  int _currentReadChannelCount = 0;
  std::vector<std::int16_t> _readBuffer;
  int _readBufferCount = 0;
  double _readBufferTime = -1.0;
  int _audioSampleRate = 0;
  std::mutex _bufferLock;
};

}  // namespace Tessarine::ScreenRecorder
