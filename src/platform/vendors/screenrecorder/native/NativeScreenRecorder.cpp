/*
 * Offers the encoder and the merger as plain C functions over the codec module. Initialise returns
 * an Mp4Encoder as an opaque handle, which the other encoder calls cast back and pass through the
 * module's table until Release deletes it. Begin, End and the merge leave their reasons in
 * per-thread strings, which LastEncodeError and LastMergeError expose.
 */
#include "platform/vendors/screenrecorder/native/NativeScreenRecorder.hpp"

#include <string>
#include <vector>

#include "platform/vendors/screenrecorder/native/CodecModule.hpp"
#include "platform/vendors/screenrecorder/native/Mp4Merger.hpp"

namespace {

using Tessarine::ScreenRecorder::Codecs::CodecTable;
using Tessarine::ScreenRecorder::Codecs::Mp4Encoder;

thread_local std::string t_lastMergeError;
thread_local std::string t_lastEncodeError;

Mp4Encoder& Encoder(void* handle) { return *static_cast<Mp4Encoder*>(handle); }

// Only a loaded module makes a handle: every call with one finds the module loaded.
const CodecTable& Codecs() {
  std::string error;
  return *Tessarine::ScreenRecorder::Native::LoadCodecs(error);
}

}  // namespace

extern "C" {

void* Tessarine_AndroidEncoder_Initialise(int width, int height, int fps, int audioSampleRate) {
  std::string error;
  const CodecTable* codecs = Tessarine::ScreenRecorder::Native::LoadCodecs(error);
  return codecs ? codecs->NewEncoder(width, height, fps, audioSampleRate) : nullptr;
}

int Tessarine_AndroidEncoder_GetVideoEffectiveWidth(void* handle) {
  return handle ? Codecs().EncoderWidth(Encoder(handle)) : 0;
}

int Tessarine_AndroidEncoder_GetVideoEffectiveHeight(void* handle) {
  return handle ? Codecs().EncoderHeight(Encoder(handle)) : 0;
}

int Tessarine_AndroidEncoder_Begin(void* handle, const char* outputPath) {
  if (!handle || !outputPath) {
    t_lastEncodeError = "no encoder or no output path";
    return 0;
  }
  const bool begun = Codecs().Begin(Encoder(handle), outputPath);
  // Copied after a success too: the encoder's text is then empty and wipes an older reason.
  t_lastEncodeError = Codecs().EncoderError(Encoder(handle));
  return begun ? 1 : 0;
}

void Tessarine_AndroidEncoder_SubmitFrame(void* handle, const std::uint8_t* bytes, int byteCount, double time) {
  if (handle) Codecs().SubmitFrame(Encoder(handle), bytes, byteCount, time);
}

void Tessarine_AndroidEncoder_SubmitAudioSamples(void* handle, const std::int16_t* samples, int startIndex,
                                                 int sampleCount, int channels, double time) {
  // startIndex counts single values, not frames: in stereo sound, frame 100 starts at index 200.
  if (!handle || !samples || startIndex < 0) return;
  Codecs().SubmitAudio(Encoder(handle), samples + startIndex, sampleCount, channels, time);
}

void Tessarine_AndroidEncoder_End(void* handle, TessarineFinishedCallback finished, void* context) {
  // A null handle still reaches the callback, with 0, so a waiting caller gets its answer. The
  // reason is stored before that, ready for the callback to read.
  const bool ok = handle && Codecs().End(Encoder(handle));
  t_lastEncodeError = handle ? Codecs().EncoderError(Encoder(handle)) : "no encoder";
  if (finished) finished(ok ? 1 : 0, context);
}

void Tessarine_AndroidEncoder_Release(void* handle) {
  if (handle) Codecs().DeleteEncoder(static_cast<Mp4Encoder*>(handle));
}

void Tessarine_AndroidVideoMerger_MergeVideos(const char* const* paths, int count, const char* outputPath,
                                              TessarineFinishedCallback finished, void* context) {
  std::vector<std::string> inputs;
  // Stops at a null entry, and the size check below then refuses the list: a count of 3 with a
  // null second path collects 1 input, and no merge starts.
  for (int i = 0; paths && i < count && paths[i]; ++i) inputs.emplace_back(paths[i]);
  const bool ok = outputPath && static_cast<int>(inputs.size()) == count &&
                  Tessarine::ScreenRecorder::Native::MergeMp4(inputs, outputPath, t_lastMergeError);
  if (!outputPath) t_lastMergeError = "no output path";
  if (finished) finished(ok ? 1 : 0, context);
}
}

namespace Tessarine::ScreenRecorder::Native {

// The pointer is into this thread's string, so copy the text before the next merge on the thread
// changes it.
const char* LastMergeError() { return t_lastMergeError.c_str(); }

const char* LastEncodeError() { return t_lastEncodeError.c_str(); }

}  // namespace Tessarine::ScreenRecorder::Native
