/*
 * Writes an MP4 with H.264 pictures and AAC sound while a recording runs. Initialise fixes the
 * settings, Begin opens the file and both encoders, SubmitFrame and SubmitAudio feed them, and End
 * flushes, closes and judges the file. Both tracks send their packets through Write, while sound
 * first waits in a FIFO until a whole codec frame is there. Times passed in place pictures on the
 * frame grid and keep the sound on the same clock. A failure is remembered by Fail until the next
 * Begin, and End then deletes the output.
 */
#include "platform/vendors/screenrecorder/codecs/Mp4Encoder.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace Tessarine::ScreenRecorder::Codecs {

namespace {

constexpr int kAudioBitRate = 128000;
// Sound that arrives this close to where the track already is counts as continuous.
constexpr double kAudioSlack = 0.010;
constexpr int kRowsOfStandardDefinition = 480;

}  // namespace

// An encoder destroyed in mid-recording still finishes its file; Close then releases whatever is
// left.
Mp4Encoder::~Mp4Encoder() {
  if (IsOpen()) End();
  Close();
}

bool Mp4Encoder::Initialise(int width, int height, int fps, int audioSampleRate) {
  // 4:2:0 wants even sizes: an odd one loses its last row or column.
  m_width = width & ~1;
  // 855 becomes 854.
  m_height = height & ~1;
  m_fps = fps;
  m_sampleRate = audioSampleRate;
  // Tested after the rounding, so a size of 1 has become 0 and is refused.
  if (m_width < 2 || m_height < 2 || m_fps < 1 || m_sampleRate < 8000) return false;
  // Only looks the encoders up; they are opened for each file in Begin.
  return avcodec_find_encoder_by_name("libx264") && avcodec_find_encoder(AV_CODEC_ID_AAC);
}

// On failure the parts already made stay in the members, and Begin frees them through Close.
bool Mp4Encoder::OpenVideo() {
  const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
  m_video = codec ? avcodec_alloc_context3(codec) : nullptr;
  if (!m_video) return false;
  m_video->width = m_width;
  m_video->height = m_height;
  // One unit is one frame, so timestamps are frame numbers: at 30 fps, 45 means 1.5 seconds.
  m_video->time_base = AVRational{1, m_fps};
  m_video->framerate = AVRational{m_fps, 1};
  m_video->pix_fmt = AV_PIX_FMT_YUV420P;
  // A key frame every second, and no frames out of order: clips join at any key frame.
  m_video->gop_size = m_fps;
  m_video->max_b_frames = 0;
  // One thread: the game's frame is the encoder's budget, and the output is the same every run.
  m_video->thread_count = 1;
  // These tags only tell players which matrix to undo. Blit picks its matrix from the pass it is
  // given, so that pass has to agree with this height or the colours shift.
  const bool standard = m_height <= kRowsOfStandardDefinition;
  m_video->colorspace = standard ? AVCOL_SPC_SMPTE170M : AVCOL_SPC_BT709;
  m_video->color_primaries = standard ? AVCOL_PRI_SMPTE170M : AVCOL_PRI_BT709;
  m_video->color_trc = standard ? AVCOL_TRC_SMPTE170M : AVCOL_TRC_BT709;
  m_video->color_range = AVCOL_RANGE_MPEG;
  // Filmed while the race runs, on the game's own frame: the real-time preset. The slower
  // one's trellis search was the largest single cost of a filmed race.
  av_opt_set(m_video->priv_data, "preset", "ultrafast", 0);
  // Switches off the encoder's lookahead, so pictures are not held back inside it.
  av_opt_set(m_video->priv_data, "tune", "zerolatency", 0);
  // Constant quality rather than a constant bit rate: the file's size depends on what is filmed.
  av_opt_set(m_video->priv_data, "crf", "23", 0);
  // MP4 stores the codec's parameters once in the file header. The flag has to be set before the
  // encoder opens.
  if (m_format->oformat->flags & AVFMT_GLOBALHEADER) m_video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(m_video, codec, nullptr) < 0) return false;
  m_videoStream = avformat_new_stream(m_format, nullptr);
  // Copied after opening, because the encoder produces its header data only then.
  if (!m_videoStream || avcodec_parameters_from_context(m_videoStream->codecpar, m_video) < 0) return false;
  // A request only: writing the file header may choose another unit, which is why Write rescales
  // every packet.
  m_videoStream->time_base = m_video->time_base;
  m_videoStream->avg_frame_rate = m_video->framerate;

  m_videoFrame = av_frame_alloc();
  if (!m_videoFrame) return false;
  m_videoFrame->format = m_video->pix_fmt;
  m_videoFrame->width = m_width;
  m_videoFrame->height = m_height;
  return av_frame_get_buffer(m_videoFrame, 0) >= 0;
}

bool Mp4Encoder::OpenAudio() {
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
  m_audio = codec ? avcodec_alloc_context3(codec) : nullptr;
  if (!m_audio) return false;
  m_audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
  m_audio->sample_rate = m_sampleRate;
  av_channel_layout_default(&m_audio->ch_layout, kOutputChannels);
  m_audio->bit_rate = kAudioBitRate;
  m_audio->time_base = AVRational{1, m_sampleRate};
  if (m_format->oformat->flags & AVFMT_GLOBALHEADER) m_audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(m_audio, codec, nullptr) < 0) return false;
  m_audioStream = avformat_new_stream(m_format, nullptr);
  if (!m_audioStream || avcodec_parameters_from_context(m_audioStream->codecpar, m_audio) < 0) return false;
  m_audioStream->time_base = m_audio->time_base;

  m_audioFrame = av_frame_alloc();
  if (!m_audioFrame) return false;
  m_audioFrame->format = m_audio->sample_fmt;
  m_audioFrame->sample_rate = m_sampleRate;
  // The codec states its frame size once it is open, so the frame and the buffers below can be
  // sized only here.
  m_audioFrame->nb_samples = m_audio->frame_size;
  av_channel_layout_copy(&m_audioFrame->ch_layout, &m_audio->ch_layout);
  if (av_frame_get_buffer(m_audioFrame, 0) < 0) return false;
  // Room for four codec frames to start with; SubmitAudio enlarges it as needed.
  m_fifo = av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, kOutputChannels, m_audio->frame_size * 4);
  // One codec frame of zeros for one channel; QueueSilence uses it for both.
  m_silence = static_cast<float*>(av_calloc(m_audio->frame_size, sizeof(float)));
  return m_fifo && m_silence;
}

bool Mp4Encoder::Begin(const std::string& path) {
  // An unfinished recording is completed first. This must come before m_path changes, since End
  // uses the old path in its messages and when it removes a failed file.
  if (IsOpen()) End();
  Close();
  m_failed = false;
  m_error.clear();
  m_path = path;
  // -1 means no picture yet, so the first may take slot 0, and End can tell an empty film.
  m_lastVideoPts = -1;
  m_audioQueued = 0;
  m_audioPts = 0;
  m_packet = av_packet_alloc();
  if (!m_packet) return Fail("cannot make a packet", AVERROR(ENOMEM));
  if (const int made = avformat_alloc_output_context2(&m_format, nullptr, "mp4", path.c_str()); made < 0 || !m_format) {
    m_format = nullptr;
    Close();
    return Fail("cannot make an MP4 file", made < 0 ? made : AVERROR(ENOMEM));
  }
  // The file first: a place that cannot be written costs no codec sessions.
  if (const int opened = avio_open(&m_format->pb, path.c_str(), AVIO_FLAG_WRITE); opened < 0) {
    // No file was opened, so whatever is at the path is left there.
    Close();
    return Fail("cannot write " + path, opened);
  }
  if (!OpenVideo() || !OpenAudio()) {
    // Closes the file before it is removed. Close leaves m_path and the error state alone, so the
    // next two calls can still use them.
    Close();
    RemoveOutput();
    return Fail("cannot open the H.264 and AAC encoders", AVERROR(EINVAL));
  }
  if (const int written = avformat_write_header(m_format, nullptr); written < 0) {
    Close();
    RemoveOutput();
    return Fail("cannot write the header of " + path, written);
  }
  return true;
}

// Returns false in every case, so that a caller can fail and return in one statement.
bool Mp4Encoder::Fail(const std::string& what, int code) {
  m_failed = true;
  // The first failure is the reason: what follows it is its consequence.
  if (m_error.empty()) {
    char reason[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, reason, sizeof reason);
    m_error = what + ": " + reason;
  }
  return false;
}

void Mp4Encoder::RemoveOutput() {
  // Only a file of ours: a path naming a device or a folder is left alone.
  std::error_code error;
  if (!m_path.empty() && std::filesystem::is_regular_file(m_path, error)) std::filesystem::remove(m_path, error);
}

// Sends one frame and writes each packet that is ready; a null frame starts the encoder's flush.
bool Mp4Encoder::Write(AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
  if (const int sent = avcodec_send_frame(codec, frame); sent < 0) return Fail("cannot encode", sent);
  for (;;) {
    const int received = avcodec_receive_packet(codec, m_packet);
    // Both are normal ends: the encoder wants more input, or its flush is complete.
    if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return true;
    if (received < 0) return Fail("cannot encode", received);
    // From the codec's unit to the stream's: frame 45 at 1/30 becomes 23040 at 1/15360.
    av_packet_rescale_ts(m_packet, codec->time_base, stream->time_base);
    m_packet->stream_index = stream->index;
    // Holds packets back until both tracks can be written in time order. It takes over the
    // packet's data and leaves m_packet blank for reuse, so no unref is needed here.
    if (const int written = av_interleaved_write_frame(m_format, m_packet); written < 0)
      return Fail("cannot write " + m_path, written);
  }
}

void Mp4Encoder::SubmitFrame(const std::uint8_t* bytes, int byteCount, double time) {
  if (!IsOpen() || !bytes) return;
  const std::size_t luma = static_cast<std::size_t>(m_width) * m_height;
  const std::size_t chroma = luma / 4;
  // The bytes are three planes without padding: 1280x720 needs 921600 + 2 * 230400 = 1382400. A
  // shorter buffer is dropped without marking the recording as failed.
  if (byteCount < 0 || static_cast<std::size_t>(byteCount) < luma + 2 * chroma) return;
  // The encoder may still hold a reference to the last picture's buffer; this gives the frame its
  // own copy before it is overwritten.
  if (const int writable = av_frame_make_writable(m_videoFrame); writable < 0) {
    Fail("cannot encode", writable);
    return;
  }
  const std::uint8_t* planes[3] = {bytes, bytes + luma, bytes + luma + chroma};
  const int widths[3] = {m_width, m_width / 2, m_width / 2};
  const int heights[3] = {m_height, m_height / 2, m_height / 2};
  // Copied row by row, because FFmpeg's rows may be padded beyond the picture's width.
  for (int p = 0; p < 3; ++p)
    for (int row = 0; row < heights[p]; ++row)
      std::memcpy(m_videoFrame->data[p] + static_cast<std::ptrdiff_t>(row) * m_videoFrame->linesize[p],
                  planes[p] + static_cast<std::ptrdiff_t>(row) * widths[p], static_cast<std::size_t>(widths[p]));
  // Frames land on the rate's grid; two that round to one slot keep their order.
  std::int64_t pts = std::llround(std::max(0.0, time) * m_fps);
  // The encoder needs rising timestamps. At 30 fps, times 1.000 and 1.010 both round to 30, so the
  // second becomes 31.
  if (pts <= m_lastVideoPts) pts = m_lastVideoPts + 1;
  m_lastVideoPts = pts;
  m_videoFrame->pts = pts;
  Write(m_video, m_videoStream, m_videoFrame);
}

// Goes in pieces because m_silence holds one codec frame: with a size of 1024, 2500 frames go in
// as 1024, 1024 and 452. Encoding is left to the caller.
void Mp4Encoder::QueueSilence(std::int64_t frames) {
  const int chunk = m_audio->frame_size;
  void* planes[kOutputChannels] = {m_silence, m_silence};
  while (frames > 0) {
    const int n = static_cast<int>(std::min<std::int64_t>(frames, chunk));
    av_audio_fifo_write(m_fifo, planes, n);
    m_audioQueued += n;
    frames -= n;
  }
}

// sampleCount counts the values of all channels together. m_audioQueued is the track's position,
// with silence included, in frames since Begin.
void Mp4Encoder::SubmitAudio(const std::int16_t* samples, int sampleCount, int channels, double time) {
  if (!IsOpen() || !samples || channels < 1 || sampleCount < channels) return;
  int frames = sampleCount / channels;
  // Keep the track on the recording's clock: a gap becomes silence, an overlap is cut.
  const std::int64_t at = std::llround(std::max(0.0, time) * m_sampleRate);
  const std::int64_t slack = std::llround(kAudioSlack * m_sampleRate);
  // At 48000 Hz the slack is 480 frames. With the track at 48000, sound for 1.005 s is simply
  // appended, sound for 1.05 s gets 2400 frames of silence before it, and sound for 0.98 s loses
  // its first 960 frames.
  if (at > m_audioQueued + slack) QueueSilence(at - m_audioQueued);
  if (at < m_audioQueued - slack) {
    const std::int64_t overlap = std::min<std::int64_t>(m_audioQueued - at, frames);
    samples += overlap * channels;
    frames -= static_cast<int>(overlap);
  }
  if (frames <= 0) return;

  // The rate stays the same; only the sample format and the channel count change. It is rebuilt
  // when the channel count of the input does.
  if (!m_resampler || m_resamplerChannels != channels) {
    swr_free(&m_resampler);
    AVChannelLayout in;
    av_channel_layout_default(&in, channels);
    const int made = swr_alloc_set_opts2(&m_resampler, &m_audio->ch_layout, AV_SAMPLE_FMT_FLTP, m_sampleRate, &in,
                                         AV_SAMPLE_FMT_S16, m_sampleRate, 0, nullptr);
    av_channel_layout_uninit(&in);
    if (made < 0 || swr_init(m_resampler) < 0) {
      swr_free(&m_resampler);
      Fail("cannot convert the sound", made < 0 ? made : AVERROR(EINVAL));
      return;
    }
    // Noted only after success; a failed attempt leaves the resampler null, so the next call tries
    // again.
    m_resamplerChannels = channels;
  }
  if (const int grown = av_audio_fifo_realloc(m_fifo, av_audio_fifo_size(m_fifo) + frames); grown < 0) {
    Fail("cannot queue the sound", grown);
    return;
  }
  // Grows to the largest block seen and is then reused, which avoids an allocation for each call.
  if (m_left.size() < static_cast<std::size_t>(frames)) {
    m_left.resize(static_cast<std::size_t>(frames));
    m_right.resize(static_cast<std::size_t>(frames));
  }
  std::uint8_t* out[kOutputChannels] = {reinterpret_cast<std::uint8_t*>(m_left.data()),
                                        reinterpret_cast<std::uint8_t*>(m_right.data())};
  const std::uint8_t* in[1] = {reinterpret_cast<const std::uint8_t*>(samples)};
  const int converted = swr_convert(m_resampler, out, frames, in, frames);
  if (converted < 0) {
    Fail("cannot convert the sound", converted);
    return;
  }
  void* planes[kOutputChannels] = {m_left.data(), m_right.data()};
  av_audio_fifo_write(m_fifo, planes, converted);
  m_audioQueued += converted;
  EncodeAudioFrames(false);
}

// Without `flush` an incomplete frame waits: of 1500 queued frames and a size of 1024, 476 stay.
// With it they go out followed by 548 zeros.
bool Mp4Encoder::EncodeAudioFrames(bool flush) {
  const int size = m_audio->frame_size;
  while (av_audio_fifo_size(m_fifo) >= size || (flush && av_audio_fifo_size(m_fifo) > 0)) {
    if (const int writable = av_frame_make_writable(m_audioFrame); writable < 0) return Fail("cannot encode", writable);
    const int n = av_audio_fifo_read(m_fifo, reinterpret_cast<void**>(m_audioFrame->data), size);
    // The last frame is padded with silence to the codec's frame size.
    for (int c = 0; c < kOutputChannels; ++c)
      std::fill(reinterpret_cast<float*>(m_audioFrame->data[c]) + n, reinterpret_cast<float*>(m_audioFrame->data[c]) + size,
                0.0f);
    // Counted in samples, the audio codec's time unit, and advanced by whole codec frames.
    m_audioFrame->pts = m_audioPts;
    m_audioPts += size;
    if (!Write(m_audio, m_audioStream, m_audioFrame)) return false;
  }
  return true;
}

bool Mp4Encoder::End() {
  if (!IsOpen()) return false;
  // The sound runs at least as long as the pictures, so joined clips stay in step.
  const std::int64_t videoEnd = m_lastVideoPts < 0 ? 0 : (m_lastVideoPts + 1) * m_sampleRate / m_fps;
  if (videoEnd > m_audioQueued) QueueSilence(videoEnd - m_audioQueued);
  // The queue is emptied before the null frames below, as an encoder takes no more input once its
  // flush has begun. Both flushes come before the trailer, because they still write packets.
  EncodeAudioFrames(true);
  Write(m_audio, m_audioStream, nullptr);
  Write(m_video, m_videoStream, nullptr);
  if (m_lastVideoPts < 0) Fail("no pictures were given", AVERROR_INVALIDDATA);
  // The trailer holds the index without which an MP4 cannot be played.
  if (const int trailer = av_write_trailer(m_format); trailer < 0) Fail("cannot finish " + m_path, trailer);
  // The last bytes reach the disk only as the file closes: a full disk may say so here.
  if (const int closed = avio_closep(&m_format->pb); closed < 0) Fail("cannot write " + m_path, closed);
  // The file is already closed and its pointer null, so Close does not close it again.
  Close();
  // A file that failed is not a film: a merge or a player would trip over what is left of it.
  if (m_failed) RemoveOutput();
  return !m_failed;
}

// May be called at any stage and repeatedly, as each pointer is null once freed. Begin relies on
// this to clean up after a partial start.
void Mp4Encoder::Close() {
  if (m_format) {
    if (m_format->pb) avio_closep(&m_format->pb);
    avformat_free_context(m_format);
    m_format = nullptr;
  }
  avcodec_free_context(&m_video);
  avcodec_free_context(&m_audio);
  av_frame_free(&m_videoFrame);
  av_frame_free(&m_audioFrame);
  av_packet_free(&m_packet);
  // Unlike the calls around it, this one does not null the pointer, so the next line does.
  if (m_fifo) av_audio_fifo_free(m_fifo);
  m_fifo = nullptr;
  swr_free(&m_resampler);
  m_resamplerChannels = 0;
  av_freep(&m_silence);
  // The streams belonged to the format context and went with it; only the pointers are cleared.
  m_videoStream = m_audioStream = nullptr;
}

}  // namespace Tessarine::ScreenRecorder::Codecs
