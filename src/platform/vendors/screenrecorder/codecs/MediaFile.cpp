/*
 * Reads media files back: one function lists the streams and measures them from their packets, the
 * other two decode the best video or audio stream and hand each result to a callback. All three
 * open the file through Open, and both decoders share OpenDecoder and DecodeStream, giving the
 * latter a `drain` lambda that empties the decoder and converts what comes out. FFmpeg objects are
 * held in unique_ptrs, so an early return releases them. The callbacks run on the calling thread,
 * before the function returns.
 */
#include <algorithm>
#include <memory>

#include "platform/vendors/screenrecorder/codecs/Codecs.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace Tessarine::ScreenRecorder::Codecs {

namespace {

// FFmpeg's free functions take the pointer's address in order to null it; here they null the
// by-value parameter, which is why each deleter passes `&context`.
struct InputCloser {
  void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecFree {
  void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFree {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFree {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScaleFree {
  void operator()(SwsContext* context) const { sws_freeContext(context); }
};
struct ResampleFree {
  void operator()(SwrContext* context) const { swr_free(&context); }
};

// Returns null with `error` set on failure. A failed avformat_open_input frees its own context, so
// ownership is taken only after it succeeds; from then on the input closes itself, also when the
// stream search fails.
std::unique_ptr<AVFormatContext, InputCloser> Open(const std::string& path, std::string& error) {
  AVFormatContext* context = nullptr;
  if (avformat_open_input(&context, path.c_str(), nullptr, nullptr) < 0) {
    error = "cannot open " + path;
    return nullptr;
  }
  std::unique_ptr<AVFormatContext, InputCloser> input(context);
  if (avformat_find_stream_info(context, nullptr) < 0) {
    error = "cannot read the streams of " + path;
    return nullptr;
  }
  return input;
}

// Turns a count of time base units into seconds: 23040 in units of 1/15360 is 1.5.
double Seconds(std::int64_t value, AVRational base) { return static_cast<double>(value) * av_q2d(base); }

using Decoder = std::unique_ptr<AVCodecContext, CodecFree>;

// The file's best stream of that type with its decoder open in `decoder` (left empty when it
// cannot be opened): the stream's index, -1 when the file has no such stream.
int OpenDecoder(AVFormatContext& input, AVMediaType type, Decoder& decoder) {
  const AVCodec* codec = nullptr;
  // Asking for a decoder as well makes a stream whose codec has none count as not found, so -1
  // covers that case too.
  const int index = av_find_best_stream(&input, type, -1, -1, &codec, 0);
  if (index < 0 || !codec) return -1;
  decoder.reset(avcodec_alloc_context3(codec));
  if (decoder && (avcodec_parameters_to_context(decoder.get(), input.streams[index]->codecpar) < 0 ||
                  avcodec_open2(decoder.get(), codec, nullptr) < 0))
    decoder.reset();
  return index;
}

// Every packet of the stream through its decoder, then the decoder's flush; `drain` takes
// what the decoder made and says whether to go on.
void DecodeStream(AVFormatContext& input, int index, AVCodecContext& decoder, const std::function<bool()>& drain) {
  // A packet the decoder rejects is skipped and reading goes on. `drain` runs after each accepted
  // packet, which keeps the decoder ready to take the next one.
  std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
  bool going = true;
  while (going && av_read_frame(&input, packet.get()) >= 0) {
    if (packet->stream_index == index && avcodec_send_packet(&decoder, packet.get()) >= 0) going = drain();
    av_packet_unref(packet.get());
  }
  // A null packet tells the decoder that the input is over, so it releases the frames it still
  // holds back; without the drain that follows, the last ones would be lost.
  avcodec_send_packet(&decoder, nullptr);
  if (going) drain();
}

}  // namespace

bool ProbeMediaFile(const std::string& path, MediaFile& file, std::string& error) {
  auto input = Open(path, error);
  if (!input) return false;
  file = MediaFile();
  file.container = input->iformat->name;
  // The container counts its duration in microseconds: 2500000 becomes 2.5. An unknown duration is
  // reported as 0.
  file.duration = input->duration == AV_NOPTS_VALUE ? 0.0 : Seconds(input->duration, AV_TIME_BASE_Q);
  // AV_NOPTS_VALUE marks a stream from which no timed packet has been seen yet.
  std::vector<std::int64_t> first(input->nb_streams, AV_NOPTS_VALUE), end(input->nb_streams, AV_NOPTS_VALUE);
  for (unsigned i = 0; i < input->nb_streams; ++i) {
    const AVStream& stream = *input->streams[i];
    MediaStream info;
    const AVMediaType type = stream.codecpar->codec_type;
    info.type = type == AVMEDIA_TYPE_VIDEO ? "video" : type == AVMEDIA_TYPE_AUDIO ? "audio" : "other";
    info.codec = avcodec_get_name(stream.codecpar->codec_id);
    info.width = stream.codecpar->width;
    info.height = stream.codecpar->height;
    // Falls back to the base rate when no average is known; a zero denominator, as in streams
    // without pictures, gives 0 instead of a division by zero.
    const AVRational rate = stream.avg_frame_rate.num ? stream.avg_frame_rate : stream.r_frame_rate;
    info.frameRate = rate.den ? av_q2d(rate) : 0.0;
    info.sampleRate = stream.codecpar->sample_rate;
    info.channels = stream.codecpar->ch_layout.nb_channels;
    file.streams.push_back(info);
  }
  std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
  while (av_read_frame(input.get(), packet.get()) >= 0) {
    const auto index = static_cast<std::size_t>(packet->stream_index);
    // The index check guards against streams that the demuxer adds while reading, after the list
    // was made. Packets without a timestamp are not counted.
    if (index < file.streams.size() && packet->pts != AV_NOPTS_VALUE) {
      ++file.streams[index].packets;
      // Packets come in decoding order, so the earliest start and the latest end are searched for:
      // starts 0, 1024, 512, each lasting 512, give 0 to 1536.
      if (first[index] == AV_NOPTS_VALUE || packet->pts < first[index]) first[index] = packet->pts;
      end[index] = std::max(end[index] == AV_NOPTS_VALUE ? packet->pts : end[index], packet->pts + packet->duration);
    }
    av_packet_unref(packet.get());
  }
  // Measured from the stream's own first packet, so a late start does not lengthen it. A stream
  // without timed packets keeps its default duration.
  for (std::size_t i = 0; i < file.streams.size(); ++i)
    if (first[i] != AV_NOPTS_VALUE) file.streams[i].duration = Seconds(end[i] - first[i], input->streams[i]->time_base);
  return true;
}

bool DecodePictures(const std::string& path, const std::function<void(const DecodedPicture&)>& onPicture,
                    std::string& error) {
  auto input = Open(path, error);
  if (!input) return false;
  Decoder decoder;
  const int index = OpenDecoder(*input, AVMEDIA_TYPE_VIDEO, decoder);
  if (index < 0) {
    error = path + " has no video";
    return false;
  }
  if (!decoder) {
    error = "cannot decode the video of " + path;
    return false;
  }
  const AVStream& stream = *input->streams[index];
  std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
  std::unique_ptr<SwsContext, ScaleFree> scale;
  std::vector<std::uint8_t> rgba;
  bool ok = true;
  const auto drain = [&] {
    while (avcodec_receive_frame(decoder.get(), frame.get()) >= 0) {
      const int w = frame->width, h = frame->height;
      // sws_getCachedContext reuses or frees the converter it is given, so ownership is released
      // to it and the result taken back; this also follows a change of picture size within the
      // stream.
      scale.reset(sws_getCachedContext(scale.release(), w, h, static_cast<AVPixelFormat>(frame->format), w, h,
                                       AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
      if (!scale) {
        ok = false;
        return false;
      }
      // Four bytes a pixel and no row padding, matching the stride of w * 4 below. The buffer is
      // refilled for every picture.
      rgba.resize(static_cast<std::size_t>(w) * h * 4);
      std::uint8_t* out[1] = {rgba.data()};
      const int stride[1] = {w * 4};
      sws_scale(scale.get(), frame->data, frame->linesize, 0, h, out, stride);
      const std::int64_t pts = frame->best_effort_timestamp == AV_NOPTS_VALUE ? 0 : frame->best_effort_timestamp;
      onPicture(DecodedPicture{Seconds(pts, stream.time_base), w, h, rgba});
      av_frame_unref(frame.get());
    }
    return ok;
  };
  DecodeStream(*input, index, *decoder, drain);
  if (!ok) error = "cannot convert the pictures of " + path;
  return ok;
}

bool DecodeSound(const std::string& path, int sampleRate, const std::function<void(const DecodedSound&)>& onSound,
                 std::string& error) {
  auto input = Open(path, error);
  if (!input) return false;
  Decoder decoder;
  const int index = OpenDecoder(*input, AVMEDIA_TYPE_AUDIO, decoder);
  // A film without sound is no error: the callback is simply not called.
  if (index < 0) return true;
  if (!decoder) {
    error = "cannot decode the sound of " + path;
    return false;
  }
  const AVStream& stream = *input->streams[index];
  SwrContext* made = nullptr;
  AVChannelLayout stereo;
  // The output is 16-bit interleaved stereo at the caller's rate, whatever the file holds.
  av_channel_layout_default(&stereo, 2);
  const int set = swr_alloc_set_opts2(&made, &stereo, AV_SAMPLE_FMT_S16, sampleRate, &decoder->ch_layout,
                                      decoder->sample_fmt, decoder->sample_rate, 0, nullptr);
  av_channel_layout_uninit(&stereo);
  std::unique_ptr<SwrContext, ResampleFree> resample(made);
  if (set < 0 || !resample || swr_init(resample.get()) < 0) {
    error = "cannot convert the sound of " + path;
    return false;
  }
  std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
  std::vector<std::int16_t> samples;
  const auto drain = [&] {
    while (avcodec_receive_frame(decoder.get(), frame.get()) >= 0) {
      // An upper bound that includes samples the resampler still holds from earlier frames. It
      // counts frames, so the buffer needs twice as many values: room for 1100 frames takes 2200.
      const int room = swr_get_out_samples(resample.get(), frame->nb_samples);
      samples.resize(static_cast<std::size_t>(std::max(room, 0)) * 2);
      auto* out = reinterpret_cast<std::uint8_t*>(samples.data());
      const int frames = swr_convert(resample.get(), &out, room, const_cast<const std::uint8_t**>(frame->extended_data),
                                     frame->nb_samples);
      const std::int64_t pts = frame->best_effort_timestamp == AV_NOPTS_VALUE ? 0 : frame->best_effort_timestamp;
      // The resampler may keep all its input back for now, so nothing is passed on when it returns
      // no frames.
      if (frames > 0)
        onSound(DecodedSound{Seconds(pts, stream.time_base), {samples.data(), static_cast<std::size_t>(frames) * 2}});
      av_frame_unref(frame.get());
    }
    return true;
  };
  DecodeStream(*input, index, *decoder, drain);
  return true;
}

}  // namespace Tessarine::ScreenRecorder::Codecs
