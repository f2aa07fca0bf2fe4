/*
 * Collects mixed sound blocks as 16-bit samples and hands them on in one batch per Update.
 * OnAudioFilterRead appends to the write buffer and Update drains it into the read buffer, both
 * under _bufferLock; the callback then works on the read buffer with the lock released. A batch
 * has one channel count and one start time, both taken from the blocks that filled it.
 */
#include "platform/vendors/screenrecorder/AudioCaptureComponent.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/engine/audio/AudioSettings.hpp"
#include "platform/vendors/screenrecorder/Logger.hpp"

namespace Tessarine::ScreenRecorder {

namespace {
constexpr const char* kContext = "AudioCaptureComponent";
constexpr float kBufferSeconds = 0.3f;
constexpr float kBufferChannels = 2.0f;
}  // namespace

int AudioCaptureComponent::BufferCapacity(int sampleRate) {
  // 0.3f lies slightly above 0.3, so rounding up can add one sample to the exact product.
  return static_cast<int>(std::ceil(static_cast<float>(sampleRate) * kBufferSeconds * kBufferChannels));
}

std::int16_t AudioCaptureComponent::ToPcm16(float value) noexcept {
  // Clamping comes before the cast because converting a float outside the 16-bit range is
  // undefined.
  if (value < -1.0f) return -32767;
  return static_cast<std::int16_t>(std::min(value, 1.0f) * 32767.0f);
}

AudioCaptureComponent::AudioCaptureComponent()
    : _audioSampleRate(Platform::AudioSettings::outputSampleRate()) {
  // Both buffers get the same fixed size, so a full write buffer fits the read buffer and neither
  // grows later.
  _maxBufferSize = BufferCapacity(_audioSampleRate);
  _writeBuffer.resize(static_cast<std::size_t>(_maxBufferSize));
  _readBuffer.resize(static_cast<std::size_t>(_maxBufferSize));
  Logger::Log(kContext, Logger::Level::Info,
              "Audio capturer created. Sample rate: " + std::to_string(_audioSampleRate) +
                  ", Max buffer size: " + std::to_string(_maxBufferSize));
}

void AudioCaptureComponent::OnAudioFilterRead(std::span<float> data, int channels) {
  if (!OnPCMBufferReady) {
    Logger::Log(kContext, Logger::Level::Debug, "No subscribers for OnPCMBufferReady; skipping audio capture.");
    return;
  }
  if (channels < 1) return;
  const int n = static_cast<int>(data.size());
  std::lock_guard lock(_bufferLock);
  // Samples are interleaved and the batch carries a single channel count, so a block with another
  // layout would be misread. The new layout is accepted once Update has emptied the buffer.
  if (_writeBufferCount > 0 && channels != _currentWriteChannelCount) {
    Logger::Log(kContext, Logger::Level::Warning,
                "Channel mismatch midst buffering: existing = " + std::to_string(_currentWriteChannelCount) +
                    ", new = " + std::to_string(channels) + ". Dropping " + std::to_string(n) + " samples.");
    return;
  }
  _currentWriteChannelCount = channels;
  // The block ends now: its first sample began its own length ago.
  if (_writeBufferCount == 0)
    _writeBufferTime = Platform::AudioSettings::dspTime() - static_cast<double>(n) / (channels * _audioSampleRate);
  // A block that does not fit is dropped whole, which keeps the transform inside the vector. At 48
  // kHz the capacity is 28,801: fourteen blocks of 2,048 samples make 28,672, and a fifteenth is
  // refused.
  if (_writeBufferCount + n > _maxBufferSize) {
    Logger::Log(kContext, Logger::Level::Warning, "Audio write buffer is full; dropping audio samples.");
    return;
  }
  std::transform(data.begin(), data.end(), _writeBuffer.begin() + _writeBufferCount, &ToPcm16);
  _writeBufferCount += n;
}

void AudioCaptureComponent::Update() {
  if (!OnPCMBufferReady) return;
  {
    // The lock covers just the copy, so a slow subscriber does not hold up the thread that
    // delivers sound.
    std::lock_guard lock(_bufferLock);
    if (_writeBufferCount > 0) {
      std::copy_n(_writeBuffer.begin(), _writeBufferCount, _readBuffer.begin());
      _readBufferCount = _writeBufferCount;
      _currentReadChannelCount = _currentWriteChannelCount;
      _readBufferTime = _writeBufferTime;
      _writeBufferCount = 0;
    }
  }
  if (_readBufferCount == 0) return;
  if (Logger::Writes(Logger::Level::Debug)) {
    char line[128];
    std::snprintf(line, sizeof line, "Audio buffer sent to PCM callback. Channels: %d, Buffer Size: %d, Time: %.4f",
                  _currentReadChannelCount, _readBufferCount, _readBufferTime);
    Logger::Log(kContext, Logger::Level::Debug, line);
  }
  // The pointer leads into _readBuffer, which the next batch overwrites; a receiver that needs the
  // samples longer must copy them.
  OnPCMBufferReady(_readBuffer.data(), _readBufferCount, _currentReadChannelCount, _readBufferTime);
  _readBufferCount = 0;
}

}  // namespace Tessarine::ScreenRecorder
