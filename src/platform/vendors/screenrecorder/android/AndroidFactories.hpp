#pragma once
// The factories that register the encoder, the merger and the share sheet with
// ScreenRecorderManager.

#include "platform/vendors/screenrecorder/IVideoEncoder.hpp"

namespace Tessarine::ScreenRecorder::Plugins::Android {

class AndroidEncoderFactory final : public IVideoEncoderFactory {
 public:
  std::shared_ptr<IVideoEncoder> CreateEncoder() override;
  std::shared_ptr<IVideoMerger> CreateMerger() override;
  static void Register();
};

class AndroidMediaSharingFactory final : public IMediaSharingFactory {
 public:
  std::unique_ptr<IMediaSharing> CreateMediaSharing() override;
  static void Register();
};

}  // namespace Tessarine::ScreenRecorder::Plugins::Android
