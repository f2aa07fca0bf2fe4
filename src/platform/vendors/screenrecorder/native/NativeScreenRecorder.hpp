#pragma once
// The screen recorder's native library: what the recorder's encoder and merger classes call
// across the native boundary, as plain C entry points. Underneath, FFmpeg's libraries make
// H.264 video (libx264) with AAC sound in MP4 files, and join files without re-encoding.
//
// A frame is width x height x 4 bytes, as the capture writes it: the YUV 4:2:0 planes (Y,
// then U, then V, each tightly packed) at its start, the rest unused. Frames of up to 480
// rows carry BT.601 colours, taller ones BT.709 (the capture's two conversion passes).
// Sound is interleaved signed 16-bit PCM at the rate given to Initialise, any channel count;
// the file always holds stereo. Times are seconds since the recording started.
//
// The finished callbacks are called exactly once. This library finishes a file or a merge
// before its call returns and calls back from the calling thread; callers must not rely on
// that, and post the result where they need it.

#include <cstdint>

extern "C" {

using TessarineFinishedCallback = void (*)(int success, void* context);

// Null on failure (bad sizes, no H.264 or AAC encoder).
void* Tessarine_AndroidEncoder_Initialise(int width, int height, int fps, int audioSampleRate);
int Tessarine_AndroidEncoder_GetVideoEffectiveWidth(void* handle);
int Tessarine_AndroidEncoder_GetVideoEffectiveHeight(void* handle);
// Opens the output and begins encoding; a file still open is finished first.
int Tessarine_AndroidEncoder_Begin(void* handle, const char* outputPath);
void Tessarine_AndroidEncoder_SubmitFrame(void* handle, const std::uint8_t* bytes, int byteCount, double time);
void Tessarine_AndroidEncoder_SubmitAudioSamples(void* handle, const std::int16_t* samples, int startIndex,
                                                 int sampleCount, int channels, double time);
void Tessarine_AndroidEncoder_End(void* handle, TessarineFinishedCallback finished, void* context);
void Tessarine_AndroidEncoder_Release(void* handle);

// `paths` holds `count` paths followed by a null entry.
void Tessarine_AndroidVideoMerger_MergeVideos(const char* const* paths, int count, const char* outputPath,
                                              TessarineFinishedCallback finished, void* context);
}

namespace Tessarine::ScreenRecorder::Native {

// Why the last merge on this thread failed, empty after a success (for logs and tests).
const char* LastMergeError();
// Why the last Begin or End of an encoder on this thread failed (the file and the system's
// reason, such as a full disk), empty after a success; a file whose End failed is removed.
const char* LastEncodeError();

}  // namespace Tessarine::ScreenRecorder::Native
