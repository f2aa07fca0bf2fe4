#pragma once
// The screen recorder's three seams: the encoder that takes frames and sound, the merger
// that joins files, and the share sheet; each made by a factory that a plug-in registers
// with ScreenRecorderManager. Every implementation is disposable: Dispose releases all it
// holds (and a destructor does the same).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tessarine::ScreenRecorder {

using ResultCallback = std::function<void(bool success)>;

class IVideoEncoder {
 public:
  // One frame of the encoder's ring: the capture writes its pixels into Buffer.
  class IFrame {
   public:
    virtual ~IFrame() = default;
    // RenderSize width x height x 4 bytes.
    virtual std::uint8_t* Buffer() = 0;
    virtual bool RequiresYUV420Conversion() const = 0;
    virtual bool RequiresYFlip() const = 0;
  };

  struct Size {
    int width = 0;
    int height = 0;
  };

  virtual ~IVideoEncoder() = default;
  virtual std::string Name() const = 0;
  virtual Size RenderSize() const = 0;
  // Width and height come back as the size the encoder will really make.
  virtual bool Initialise(int& width, int& height, int fps, int audioSampleRate) = 0;
  virtual bool Begin(const std::string& outputPath) = 0;
  // Null when every frame of the ring is still in flight.
  virtual IFrame* TryAcquireFrame() = 0;
  virtual void SubmitFrame(IFrame* frame, double time) = 0;
  virtual void SubmitAudioSamples(const std::int16_t* pcmBuffer, int startIndex, int sampleCount, int channels,
                                  double time) = 0;
  // The callback runs once, on the main thread, when the file is finished.
  virtual void End(ResultCallback resultCallback) = 0;
  virtual void Dispose() = 0;
};

class IVideoMerger {
 public:
  virtual ~IVideoMerger() = default;
  virtual std::string Name() const = 0;
  // The callback runs once, on the main thread.
  virtual void MergeVideos(const std::vector<std::string>& videoList, const std::string& outputPath,
                           ResultCallback resultCallback) = 0;
  virtual void Dispose() = 0;
};

class IMediaSharing {
 public:
  virtual ~IMediaSharing() = default;
  virtual std::string Name() const = 0;
  virtual bool ShareMedia(const std::string& filePath, const std::string& message) = 0;
  virtual void Dispose() = 0;
};

class IVideoEncoderFactory {
 public:
  virtual ~IVideoEncoderFactory() = default;
  virtual std::shared_ptr<IVideoEncoder> CreateEncoder() = 0;
  virtual std::shared_ptr<IVideoMerger> CreateMerger() = 0;
};

class IMediaSharingFactory {
 public:
  virtual ~IMediaSharingFactory() = default;
  virtual std::unique_ptr<IMediaSharing> CreateMediaSharing() = 0;
};

}  // namespace Tessarine::ScreenRecorder
