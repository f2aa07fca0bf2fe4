#pragma once
// Joins video files through the native library. One merge at a time: a merge asked for
// while one runs fails at once through its own callback, so a caller always hears back once.

#include <memory>

#include "platform/vendors/screenrecorder/IVideoEncoder.hpp"

namespace Platform {
class SynchronizationContext;
}

namespace Tessarine::ScreenRecorder::Plugins::Android {

class AndroidVideoMerger final : public IVideoMerger, public std::enable_shared_from_this<AndroidVideoMerger> {
 public:
  static std::shared_ptr<AndroidVideoMerger> Create();

  std::string Name() const override { return "Android Video Merger"; }
  void MergeVideos(const std::vector<std::string>& videoList, const std::string& outputPath,
                   ResultCallback resultCallback) override;
  void Dispose() override {}

  bool IsMerging() const noexcept { return static_cast<bool>(_resultCallback); }

 private:
  AndroidVideoMerger() = default;
  void Finished(bool success);

  Platform::SynchronizationContext* _mainThreadContext = nullptr;
  ResultCallback _resultCallback;
};

}  // namespace Tessarine::ScreenRecorder::Plugins::Android
