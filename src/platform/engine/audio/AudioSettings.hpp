#pragma once
// AudioSettings: the output format of the software mixer and its clock.
//
// The mixer renders blocks of kBlockSize frames at kOutputSampleRate, stereo, at the end of
// each engine frame, as many as fit into the engine's unscaled time so far; dspTime is the
// time of the frames rendered, so it runs in whole blocks just behind the frame clock.

#include <cstdint>

namespace Platform {

class AudioSettings {
 public:
  static constexpr int kOutputSampleRate = 48000;
  static constexpr int kBlockSize = 1024;
  static constexpr int kOutputChannels = 2;

  // Seconds of output rendered on the current engine (0 without one).
  static double dspTime();
  static int outputSampleRate() { return kOutputSampleRate; }
  static void GetDSPBufferSize(int& bufferLength, int& numBuffers) {
    bufferLength = kBlockSize;
    numBuffers = 1;
  }
};

}  // namespace Platform
