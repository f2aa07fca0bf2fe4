/*
 * Converts a captured BGRA picture to planar 4:2:0, or to BGRA again for the copy pass, scaling it
 * to the frame size on the way. The caller owns the converter: Blit keeps it in `context` between
 * calls and FreeBlit ends it.
 */
#include <cstddef>

#include "platform/vendors/screenrecorder/codecs/Codecs.hpp"
#include "platform/vendors/screenrecorder/native/CaptureBlit.hpp"

extern "C" {
#include <libswscale/swscale.h>
}

namespace Tessarine::ScreenRecorder::Codecs {

using Native::CaptureBlit;

void FreeBlit(SwsContext* context) { sws_freeContext(context); }

bool Blit(SwsContext*& context, const std::uint8_t* bgra, int width, int height, int stride, std::uint8_t* frame,
          int frameWidth, int frameHeight, int pass, bool flipY) {
  if (!bgra || !frame || width < 1 || height < 1 || frameWidth < 2 || frameHeight < 2) return false;
  const bool yuv = pass != CaptureBlit::kCopyPass;
  const AVPixelFormat target = yuv ? AV_PIX_FMT_YUV420P : AV_PIX_FMT_BGRA;
  // Reuses the converter while sizes and formats match and replaces it otherwise, so `context` may
  // hold another pointer afterwards.
  context = sws_getCachedContext(context, width, height, AV_PIX_FMT_BGRA, frameWidth, frameHeight, target,
                                 SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!context) return false;
  if (yuv) {
    const int space = pass == CaptureBlit::kStandardDefinitionPass ? SWS_CS_ITU601 : SWS_CS_ITU709;
    // Source full range, frame limited (video) range, as players expect.
    sws_setColorspaceDetails(context, sws_getCoefficients(space), 1, sws_getCoefficients(space), 0, 0, 1 << 16,
                             1 << 16);
  }
  const std::uint8_t* source[1] = {bgra};
  int sourceStride[1] = {stride};
  if (flipY) {
    // Starts at the last row and steps backwards: height 4 and stride 16 read offsets 48, 32, 16,
    // 0.
    source[0] = bgra + static_cast<std::ptrdiff_t>(height - 1) * stride;
    sourceStride[0] = -stride;
  }
  const std::ptrdiff_t luma = static_cast<std::ptrdiff_t>(frameWidth) * frameHeight;
  // The planes lie without gaps: a 4x2 frame has luma at 0 and chroma at 8 and 10, 12 bytes in
  // all.
  std::uint8_t* planes[3] = {frame, frame + luma, frame + luma + luma / 4};
  int strides[3] = {frameWidth, frameWidth / 2, frameWidth / 2};
  if (!yuv) {
    planes[1] = planes[2] = nullptr;
    strides[0] = frameWidth * 4;
    strides[1] = strides[2] = 0;
  }
  return sws_scale(context, source, sourceStride, 0, height, planes, strides) == frameHeight;
}

}  // namespace Tessarine::ScreenRecorder::Codecs
