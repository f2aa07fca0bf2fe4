/*
 * Joins video files in one of two ways. MergeMp4 opens every input, leaves out those it cannot
 * read and compares the rest with the first that opened. When all match, their packets are copied
 * into one MP4 muxer with shifted time stamps; otherwise ReencodeMp4 decodes each file in turn and
 * feeds a single Mp4Encoder. Both ways keep a running offset that grows by the length of each
 * input, and both report errors through Fail, which also deletes the output.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>

#include "platform/vendors/screenrecorder/codecs/Codecs.hpp"
#include "platform/vendors/screenrecorder/codecs/Mp4Encoder.hpp"
#include "platform/vendors/screenrecorder/native/CaptureBlit.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace Tessarine::ScreenRecorder::Codecs {

using Native::CaptureBlit;

namespace {

struct InputCloser {
  void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
using Input = std::unique_ptr<AVFormatContext, InputCloser>;

struct OutputCloser {
  // The file handle goes first: avformat_free_context does not close pb, and after it the pointer
  // to the handle is gone.
  void operator()(AVFormatContext* context) const {
    if (context->pb) avio_closep(&context->pb);
    avformat_free_context(context);
  }
};
using Output = std::unique_ptr<AVFormatContext, OutputCloser>;

struct PacketFree {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

// The capture's converter, made on the first picture and kept for the rest.
struct Converter {
  SwsContext* context = nullptr;
  ~Converter() { FreeBlit(context); }
};

Input Open(const std::string& path, std::string& error) {
  AVFormatContext* context = nullptr;
  if (avformat_open_input(&context, path.c_str(), nullptr, nullptr) < 0) {
    error = "cannot open " + path;
    return nullptr;
  }
  // Ownership starts only here, because avformat_open_input frees the context itself when it
  // fails. From now on an early return closes the file.
  Input input(context);
  if (avformat_find_stream_info(context, nullptr) < 0) {
    error = "cannot read the streams of " + path;
    return nullptr;
  }
  return input;
}

// Stream copying needs the same codec set-up: the decoder of the joined file gets one header.
bool SameParameters(const AVCodecParameters& a, const AVCodecParameters& b) {
  if (a.codec_type != b.codec_type || a.codec_id != b.codec_id || a.format != b.format) return false;
  if (a.codec_type == AVMEDIA_TYPE_VIDEO && (a.width != b.width || a.height != b.height)) return false;
  if (a.codec_type == AVMEDIA_TYPE_AUDIO &&
      (a.sample_rate != b.sample_rate || a.ch_layout.nb_channels != b.ch_layout.nb_channels))
    return false;
  // The extradata holds the codec's set-up (for H.264 in MP4, its parameter sets), so it must
  // agree byte for byte. Sizes are compared first so that memcmp stays within both buffers.
  return a.extradata_size == b.extradata_size &&
         (a.extradata_size == 0 || std::memcmp(a.extradata, b.extradata, static_cast<std::size_t>(a.extradata_size)) == 0);
}

// Streams are paired by position: video then sound does not match sound then video. The copy loop
// relies on this when it uses an input's stream index for the output too.
bool Matches(const AVFormatContext& first, const AVFormatContext& other) {
  if (first.nb_streams != other.nb_streams) return false;
  for (unsigned i = 0; i < first.nb_streams; ++i)
    if (!SameParameters(*first.streams[i]->codecpar, *other.streams[i]->codecpar)) return false;
  return true;
}

// The reason is taken by value, so a caller may pass `error` itself. A failed removal is ignored
// to keep the first reason, and the constant false lets callers return the call directly.
bool Fail(std::string& error, std::string reason, const std::string& output) {
  error = std::move(reason);
  std::error_code ignored;
  std::filesystem::remove(output, ignored);
  return false;
}

// Inputs encoded differently cannot share one header: each is decoded and encoded again at
// the first input's size, frame rate and sound rate, one after the other on one clock.
bool ReencodeMp4(const std::vector<std::string>& inputs, const std::string& output, std::string& error) {
  MediaFile first;
  if (!Codecs::ProbeMediaFile(inputs.front(), first, error)) return Fail(error, error, output);
  const MediaStream* video = first.First("video");
  if (!video || video->width < 2 || video->height < 2) return Fail(error, inputs.front() + " has no video", output);
  const MediaStream* sound = first.First("audio");
  // Rounded to a whole rate of at least 1: 29.97 becomes 30, and 0.3 would round to 0 but becomes
  // 1.
  const int fps = std::max(1, static_cast<int>(std::lround(video->frameRate)));
  const int rate = sound && sound->sampleRate > 0 ? sound->sampleRate : 48000;
  Mp4Encoder encoder;
  if (!encoder.Initialise(video->width, video->height, fps, rate) || !encoder.Begin(output))
    return Fail(error, "cannot encode " + output, output);
  const int width = encoder.width(), height = encoder.height();
  // Four bytes per pixel is the room the converter asks for, though the YUV planes fill less. The
  // cast comes first so the product is computed as size_t, not int.
  std::vector<std::uint8_t> bgra, frame(static_cast<std::size_t>(width) * height * 4);
  Converter blit;
  // Chosen from the output's height rather than each input's, so the whole film has one set of
  // colours: 480 rows take the BT.601 pass, 720 the BT.709 one.
  const int pass = height <= 480 ? CaptureBlit::kStandardDefinitionPass : CaptureBlit::kHighDefinitionPass;
  double offset = 0.0;
  for (const std::string& path : inputs) {
    MediaFile file;
    if (!Codecs::ProbeMediaFile(path, file, error)) return Fail(error, error, output);
    double end = 0.0;
    bool converted = true;
    const bool pictures = Codecs::DecodePictures(path, [&](const DecodedPicture& picture) {
      bgra.resize(picture.rgba.size());
      // Swaps red and blue, as the decoder gives RGBA and the converter takes BGRA: 10, 20, 30,
      // 255 becomes 30, 20, 10, 255.
      for (std::size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
        bgra[i] = picture.rgba[i + 2];
        bgra[i + 1] = picture.rgba[i + 1];
        bgra[i + 2] = picture.rgba[i];
        bgra[i + 3] = picture.rgba[i + 3];
      }
      // One failure keeps `converted` false and skips later conversions. The callback cannot stop
      // the decoding, so the flag is checked once it ends.
      converted = converted && Blit(blit.context, bgra.data(), picture.width, picture.height, picture.width * 4,
                                    frame.data(), width, height, pass, false);
      encoder.SubmitFrame(frame.data(), static_cast<int>(frame.size()), offset + picture.time);
      // The last picture also needs its time on screen: at 25 fps, one shown at 2.00 s ends at
      // 2.04 s.
      end = std::max(end, picture.time + 1.0 / fps);
    }, error);
    if (!pictures || !converted) return Fail(error, pictures ? "cannot convert the pictures of " + path : error, output);
    // The count passed is of single values, both channels included. A block timed before 0 is
    // moved to 0, so it cannot reach back into the previous input.
    if (!Codecs::DecodeSound(path, rate, [&](const DecodedSound& block) {
          encoder.SubmitAudio(block.samples.data(), static_cast<int>(block.samples.size()), 2,
                              offset + std::max(0.0, block.time));
        }, error))
      return Fail(error, error, output);
    // The longer of pictures and container wins, so the next input does not start over sound that
    // outlasts the pictures.
    offset += std::max(end, file.duration);
  }
  if (!encoder.End()) return Fail(error, "cannot finish " + output, output);
  return true;
}

}  // namespace

bool MergeMp4(const std::vector<std::string>& inputs, const std::string& output, std::string& error) {
  error.clear();
  if (inputs.empty()) return Fail(error, "nothing to merge", output);
  // An input that cannot be read (a clip whose encoding failed) is left out: the others still
  // make a film.
  std::vector<Input> opened;
  // Runs parallel to `opened`: readable[n] is the path of opened[n], used for error texts and for
  // re-encoding.
  std::vector<std::string> readable;
  std::string unreadable;
  bool alike = true;
  for (const std::string& path : inputs) {
    std::string why;
    Input input = Open(path, why);
    if (!input) {
      unreadable += (unreadable.empty() ? "" : "; ") + why;
      continue;
    }
    // The first input that opens sets the standard, even if earlier paths were left out. The empty
    // check also guards front().
    alike = alike && (opened.empty() || Matches(*opened.front(), *input));
    opened.push_back(std::move(input));
    readable.push_back(path);
  }
  if (opened.empty()) return Fail(error, unreadable, output);
  if (!alike) {
    // Re-encoding opens the files again by path, so these demuxers are closed first.
    opened.clear();
    return ReencodeMp4(readable, output, error);
  }

  AVFormatContext* made = nullptr;
  if (avformat_alloc_output_context2(&made, nullptr, "mp4", output.c_str()) < 0 || !made)
    return Fail(error, "cannot make " + output, output);
  Output out(made);
  const AVFormatContext& first = *opened.front();
  for (unsigned i = 0; i < first.nb_streams; ++i) {
    AVStream* stream = avformat_new_stream(made, nullptr);
    if (!stream || avcodec_parameters_copy(stream->codecpar, first.streams[i]->codecpar) < 0)
      return Fail(error, "cannot add a stream to " + output, output);
    // Zero lets the muxer pick its own tag; one taken from another container may not be valid in
    // MP4.
    stream->codecpar->codec_tag = 0;
    // Only a hint: avformat_write_header may choose another time base, which is why the copy loop
    // reads it back from the output stream.
    stream->time_base = first.streams[i]->time_base;
    stream->avg_frame_rate = first.streams[i]->avg_frame_rate;
  }
  if (avio_open(&made->pb, output.c_str(), AVIO_FLAG_WRITE) < 0) return Fail(error, "cannot write " + output, output);
  if (avformat_write_header(made, nullptr) < 0) return Fail(error, "cannot write the header of " + output, output);

  std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
  std::vector<std::int64_t> lastDts(first.nb_streams, std::numeric_limits<std::int64_t>::min());
  std::int64_t offset = 0;  // microseconds: where the current input begins in the output
  for (std::size_t n = 0; n < opened.size(); ++n) {
    AVFormatContext& input = *opened[n];
    // Each input starts where its own earliest packet does (sound may begin before 0).
    const std::int64_t start = input.start_time == AV_NOPTS_VALUE ? 0 : input.start_time;
    // Starting from the offset means an input without packets adds no length.
    std::int64_t end = offset;
    while (av_read_frame(&input, packet.get()) >= 0) {
      const int index = packet->stream_index;
      // A demuxer may find more streams while reading, but the output and lastDts have room only
      // for those of the first input.
      if (index < 0 || static_cast<unsigned>(index) >= first.nb_streams) {
        av_packet_unref(packet.get());
        continue;
      }
      const AVRational from = input.streams[index]->time_base;
      const AVRational to = made->streams[index]->time_base;
      // With an offset of 2000000, a start of -20000 and a time base of 1/90000, the shift is
      // 181800. A first packet at -1800 then lands on 180000, exactly 2 s.
      const std::int64_t shift = av_rescale_q(offset - start, AV_TIME_BASE_Q, to);
      if (packet->pts != AV_NOPTS_VALUE) packet->pts = av_rescale_q(packet->pts, from, to) + shift;
      if (packet->dts != AV_NOPTS_VALUE) packet->dts = av_rescale_q(packet->dts, from, to) + shift;
      packet->duration = av_rescale_q(packet->duration, from, to);
      // The muxer wants rising decode times per stream, also across a join.
      if (packet->dts != AV_NOPTS_VALUE) {
        // Both stamps move by the same amount to keep their distance: after a last dts of 900, a
        // packet with dts 898 and pts 900 gets 901 and 903.
        if (packet->dts <= lastDts[index]) {
          const std::int64_t bump = lastDts[index] + 1 - packet->dts;
          packet->dts += bump;
          if (packet->pts != AV_NOPTS_VALUE) packet->pts += bump;
        }
        lastDts[index] = packet->dts;
      }
      const std::int64_t last = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
      if (last != AV_NOPTS_VALUE) end = std::max(end, av_rescale_q(last + packet->duration, to, AV_TIME_BASE_Q));
      packet->stream_index = index;
      // The byte position belonged to the input file and means nothing in the output.
      packet->pos = -1;
      // This call takes over the packet's data and leaves the packet blank, so the next read can
      // reuse it without an unref.
      if (av_interleaved_write_frame(made, packet.get()) < 0)
        return Fail(error, "cannot write the packets of " + readable[n], output);
    }
    offset = end;
  }
  // The trailer writes the index that players need to find the samples in an MP4.
  if (av_write_trailer(made) < 0) return Fail(error, "cannot finish " + output, output);
  return true;
}

}  // namespace Tessarine::ScreenRecorder::Codecs
