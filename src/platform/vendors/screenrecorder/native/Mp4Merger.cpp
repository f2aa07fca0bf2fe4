/*
 * Hands the merge to the codec module, clearing the error first so that no earlier reason is left
 * after a success.
 */
#include "platform/vendors/screenrecorder/native/Mp4Merger.hpp"

#include "platform/vendors/screenrecorder/native/CodecModule.hpp"

namespace Tessarine::ScreenRecorder::Native {

bool MergeMp4(const std::vector<std::string>& inputs, const std::string& output, std::string& error) {
  error.clear();
  const Codecs::CodecTable* codecs = LoadCodecs(error);
  return codecs && codecs->MergeMp4(inputs, output, error);
}

}  // namespace Tessarine::ScreenRecorder::Native
