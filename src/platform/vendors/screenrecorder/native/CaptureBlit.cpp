/*
 * Forwards each conversion to the codec module and keeps the converter in m_context between calls;
 * without a module, Blit returns false.
 */
#include "platform/vendors/screenrecorder/native/CaptureBlit.hpp"

#include <string>

#include "platform/vendors/screenrecorder/native/CodecModule.hpp"

namespace Tessarine::ScreenRecorder::Native {

CaptureBlit::~CaptureBlit() {
  // A converter was only ever made by a loaded module.
  std::string error;
  // LoadCodecs returns the table it cached, so the module that made the converter also frees it.
  if (m_context) LoadCodecs(error)->FreeBlit(m_context);
}

bool CaptureBlit::Blit(const std::uint8_t* bgra, int width, int height, int stride, std::uint8_t* frame,
                       int frameWidth, int frameHeight, int pass, bool flipY) {
  std::string error;
  const Codecs::CodecTable* codecs = LoadCodecs(error);
  return codecs && codecs->Blit(m_context, bgra, width, height, stride, frame, frameWidth, frameHeight, pass, flipY);
}

}  // namespace Tessarine::ScreenRecorder::Native
