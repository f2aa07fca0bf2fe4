#pragma once
// One native encoder: frames and sound in, an MP4 file (H.264 and AAC) out. One encoder
// makes many files in turn; each Begin opens a fresh file and fresh codec sessions.

#include <cstdint>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVStream;
struct AVFrame;
struct AVPacket;
struct AVAudioFifo;
struct SwrContext;

namespace Tessarine::ScreenRecorder::Codecs {

class Mp4Encoder {
 public:
  static constexpr int kOutputChannels = 2;

  // False when the sizes or rates are unusable or an encoder is missing.
  bool Initialise(int width, int height, int fps, int audioSampleRate);
  ~Mp4Encoder();

  int width() const noexcept { return m_width; }
  int height() const noexcept { return m_height; }
  bool IsOpen() const noexcept { return m_format != nullptr; }

  bool Begin(const std::string& path);
  void SubmitFrame(const std::uint8_t* bytes, int byteCount, double time);
  void SubmitAudio(const std::int16_t* samples, int sampleCount, int channels, double time);
  // Flushes both encoders and writes the file's index; false when anything failed since Begin,
  // and then the file is removed.
  bool End();
  // Why the last Begin or End failed, naming the file and the system's reason ("No space left
  // on device"); empty after a success.
  const std::string& error() const noexcept { return m_error; }

 private:
  bool OpenVideo();
  bool OpenAudio();
  bool Write(AVCodecContext* codec, AVStream* stream, AVFrame* frame);
  // Marks the file failed with the first reason, always false.
  bool Fail(const std::string& what, int code);
  void RemoveOutput();
  bool EncodeAudioFrames(bool flush);
  void QueueSilence(std::int64_t frames);
  void Close();

  int m_width = 0;
  int m_height = 0;
  int m_fps = 0;
  int m_sampleRate = 0;
  std::string m_path;
  std::string m_error;

  AVFormatContext* m_format = nullptr;
  AVCodecContext* m_video = nullptr;
  AVCodecContext* m_audio = nullptr;
  AVStream* m_videoStream = nullptr;
  AVStream* m_audioStream = nullptr;
  AVFrame* m_videoFrame = nullptr;
  AVFrame* m_audioFrame = nullptr;
  AVPacket* m_packet = nullptr;
  AVAudioFifo* m_fifo = nullptr;
  SwrContext* m_resampler = nullptr;
  int m_resamplerChannels = 0;
  float* m_silence = nullptr;  // one audio frame of zeros per channel
  std::vector<float> m_left, m_right;  // converted sound, kept between calls

  std::int64_t m_lastVideoPts = -1;
  std::int64_t m_audioQueued = 0;  // sample frames given to the fifo since Begin
  std::int64_t m_audioPts = 0;     // of the next encoded audio frame
  bool m_failed = false;
};

}  // namespace Tessarine::ScreenRecorder::Codecs
