#pragma once
// The capture shader of the screen recorder, on the CPU: copies a rendered picture (BGRA,
// rows from the top, the picture renderer's layout) into an encoder frame. Pass 0 copies
// the pixels as they are; passes 1 and 2 write the encoder's YUV 4:2:0 planes (Y, U, V
// packed one after the other at the frame's start) with BT.601 colours for frames of up to
// 480 rows and BT.709 above. FlipY turns the picture upside down on the way.
// The converter is made once per size and pass and kept, so a frame allocates nothing.

#include <cstdint>

struct SwsContext;

namespace Tessarine::ScreenRecorder::Native {

class CaptureBlit {
 public:
  static constexpr int kCopyPass = 0;
  static constexpr int kStandardDefinitionPass = 1;
  static constexpr int kHighDefinitionPass = 2;

  CaptureBlit() = default;
  ~CaptureBlit();
  CaptureBlit(const CaptureBlit&) = delete;
  CaptureBlit& operator=(const CaptureBlit&) = delete;

  // `frame` holds at least frameWidth x frameHeight x 4 bytes. A source of another size is
  // scaled to the frame. False when the sizes are unusable.
  bool Blit(const std::uint8_t* bgra, int width, int height, int stride, std::uint8_t* frame, int frameWidth,
            int frameHeight, int pass, bool flipY);

 private:
  SwsContext* m_context = nullptr;
};

}  // namespace Tessarine::ScreenRecorder::Native
