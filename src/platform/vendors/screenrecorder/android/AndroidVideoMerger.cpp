#include "platform/vendors/screenrecorder/android/AndroidVideoMerger.hpp"

#include "platform/tasks/SynchronizationContext.hpp"
#include "platform/vendors/screenrecorder/Logger.hpp"
#include "platform/vendors/screenrecorder/native/NativeScreenRecorder.hpp"

namespace Tessarine::ScreenRecorder::Plugins::Android {

namespace {

constexpr const char* kContext = "AndroidVideoMerger";
using Level = Logger::Level;

struct MergeContext {
  std::shared_ptr<AndroidVideoMerger> merger;  // kept alive until the finished callback ran
  Platform::SynchronizationContext* mainThread = nullptr;
};

}  // namespace

std::shared_ptr<AndroidVideoMerger> AndroidVideoMerger::Create() {
  return std::shared_ptr<AndroidVideoMerger>(new AndroidVideoMerger());
}

void AndroidVideoMerger::MergeVideos(const std::vector<std::string>& videoList, const std::string& outputPath,
                                     ResultCallback resultCallback) {
  _mainThreadContext = Platform::SynchronizationContext::Current();
  if (_resultCallback) {
    Logger::Log(kContext, Level::Error,
                "Merging " + std::to_string(videoList.size()) + " videos into " + outputPath +
                    " failed. Another operation is already in progress.");
    if (resultCallback) resultCallback(false);
    return;
  }
  Logger::Log(kContext, Level::Debug, "Beginning merge of " + std::to_string(videoList.size()) + " videos into " + outputPath + "!");
  // A merge that calls back with nothing to say still counts as running until it has.
  _resultCallback = resultCallback ? std::move(resultCallback) : [](bool) {};
  std::vector<const char*> paths;
  for (const std::string& path : videoList) paths.push_back(path.c_str());
  paths.push_back(nullptr);
  auto* context = new MergeContext{shared_from_this(), _mainThreadContext};
  const TessarineFinishedCallback finished = [](int success, void* raw) {
    std::unique_ptr<MergeContext> merge(static_cast<MergeContext*>(raw));
    std::shared_ptr<AndroidVideoMerger> merger = std::move(merge->merger);
    const auto deliver = [merger, success] { merger->Finished(success != 0); };
    if (merge->mainThread) merge->mainThread->Post(deliver);
    else deliver();
  };
  Tessarine_AndroidVideoMerger_MergeVideos(paths.data(), static_cast<int>(videoList.size()), outputPath.c_str(), finished,
                                           context);
}

// The running mark is cleared before the callback runs, so the callback may start the
// next merge.
void AndroidVideoMerger::Finished(bool success) {
  if (!success) Logger::Log(kContext, Level::Warning, std::string("Merge failed: ") + Native::LastMergeError());
  ResultCallback callback = std::move(_resultCallback);
  _resultCallback = nullptr;
  if (callback) callback(success);
}

}  // namespace Tessarine::ScreenRecorder::Plugins::Android
