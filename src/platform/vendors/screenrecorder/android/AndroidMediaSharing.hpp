#pragma once
// Opens the system share sheet for a file through the recorder's Java class.

#include "platform/vendors/screenrecorder/IVideoEncoder.hpp"

namespace Tessarine::ScreenRecorder::Plugins::Android {

class AndroidMediaSharing final : public IMediaSharing {
 public:
  std::string Name() const override { return "Android Media Sharing"; }
  bool ShareMedia(const std::string& filePath, const std::string& message) override;
  void Dispose() override {}
};

}  // namespace Tessarine::ScreenRecorder::Plugins::Android
