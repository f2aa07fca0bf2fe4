#include "platform/vendors/screenrecorder/ScreenRecorderManager.hpp"

#include <map>
#include <typeinfo>
#include <vector>

#include "platform/engine/audio/AudioListener.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/vendors/screenrecorder/Logger.hpp"

namespace Tessarine::ScreenRecorder {

namespace {

constexpr const char* kContext = "ScreenRecorderManager";
using Level = Logger::Level;

struct Registries {
  std::map<IRenderPipelineRecorder::PipelineType, std::shared_ptr<IRenderPipelineRecorderFactory>> PipelineRecorderFactories;
  std::vector<std::shared_ptr<IVideoEncoderFactory>> VideoEncoderFactories;
  std::vector<std::shared_ptr<IMediaSharingFactory>> MediaSharingFactories;
  std::optional<IRenderPipelineRecorder::PipelineType> pipelineForTests;
};

Registries& TheRegistries() {
  static Registries registries;
  return registries;
}

template <typename T>
std::string ClassName(const T& object) {
  return typeid(object).name();
}

template <typename T>
bool AppendOncePerClass(std::vector<std::shared_ptr<T>>& list, std::shared_ptr<T> factory) {
  if (!factory) return true;
  for (const auto& existing : list)
    if (typeid(*existing) == typeid(*factory)) return true;
  list.push_back(std::move(factory));
  return true;
}

Platform::AudioListener* FirstActiveListener() {
  for (auto* listener : Platform::Object::FindObjectsOfType<Platform::AudioListener>())
    if (listener->isActiveAndEnabled()) return listener;
  return nullptr;
}

}  // namespace

std::unique_ptr<IRenderPipelineRecorder> ScreenRecorderManager::CreateRecorder(Platform::Camera* camera,
                                                                               Platform::AudioListener* listener,
                                                                               std::optional<RecorderConfig> config) {
  Logger::Log(kContext, Level::Debug, "Creating a recorder...");
  if (!config) {
    Logger::Log(kContext, Level::Debug, "No config supplied; using RecorderConfig.Default.");
    config = RecorderConfig::Default();
  }
  if (!camera) {
    camera = Platform::Camera::main();
    if (!camera) {
      Logger::Log(kContext, Level::Error, "Failed to create recorder. No camera supplied and no main camera is active.");
      return nullptr;
    }
    Logger::Log(kContext, Level::Debug, "Using main camera: " + camera->GetName());
  }
  if (!listener) {
    listener = FirstActiveListener();
    if (!listener)
      Logger::Log(kContext, Level::Error,
                  "No camera supplied and no active audio listener was found. Audio recording will be disabled.");
  }

  Logger::Log(kContext, Level::Debug, "Creating video encoder...");
  Registries& registries = TheRegistries();
  std::shared_ptr<IVideoEncoder> encoder =
      registries.VideoEncoderFactories.empty() ? nullptr : registries.VideoEncoderFactories.front()->CreateEncoder();
  if (!encoder) {
    Logger::Log(kContext, Level::Error, "Failed to create video encoder. No valid encoder for the current pipeline was found.");
    return nullptr;
  }

  Logger::Log(kContext, Level::Debug, "Creating pipeline-specific recorder...");
  const PipelineType type = GetActivePipelineType();
  const auto found = registries.PipelineRecorderFactories.find(type);
  std::unique_ptr<IRenderPipelineRecorder> recorder;
  if (type != PipelineType::Unsupported && found != registries.PipelineRecorderFactories.end())
    recorder = found->second->CreateRecorder();
  if (!recorder) {
    Logger::Log(kContext, Level::Error,
                "Failed to create recorder. No valid recorder for the current pipeline (" +
                    std::string(Platform::EnumName(type)) + ") was found.");
    return nullptr;
  }

  Logger::Log(kContext, Level::Info, "Initialising screen recorder [" + ClassName(*recorder) + "]...");
  if (!recorder->Initialise(camera, listener, *config, std::move(encoder))) {
    Logger::Log(kContext, Level::Error, "Failed to initialise recorder.");
    return nullptr;
  }
  Logger::Log(kContext, Level::Info, "Recorder created successfully using " + recorder->Name() + ".");
  return recorder;
}

std::shared_ptr<IVideoMerger> ScreenRecorderManager::CreateVideoMerger() {
  Logger::Log(kContext, Level::Debug, "Creating a video merger...");
  auto& factories = TheRegistries().VideoEncoderFactories;
  std::shared_ptr<IVideoMerger> merger = factories.empty() ? nullptr : factories.front()->CreateMerger();
  if (merger) Logger::Log(kContext, Level::Info, "Merger created successfully using " + merger->Name() + ".");
  else Logger::Log(kContext, Level::Error, "Failed to create video merger. No valid merger for the current setup is available.");
  return merger;
}

std::unique_ptr<IMediaSharing> ScreenRecorderManager::CreateMediaSharing() {
  Logger::Log(kContext, Level::Debug, "Creating a media sharing service...");
  auto& factories = TheRegistries().MediaSharingFactories;
  std::unique_ptr<IMediaSharing> sharing = factories.empty() ? nullptr : factories.front()->CreateMediaSharing();
  if (sharing)
    Logger::Log(kContext, Level::Info, "Media sharing service created successfully using " + sharing->Name() + ".");
  else
    Logger::Log(kContext, Level::Error,
                "Failed to create media sharing service. No valid media sharing for the current platform is available.");
  return sharing;
}

bool ScreenRecorderManager::RegisterPipelineRecorderFactory(std::shared_ptr<IRenderPipelineRecorderFactory> recorderFactory) {
  if (!recorderFactory) return true;
  Logger::Log(kContext, Level::Debug, "Registering recorder factory " + ClassName(*recorderFactory) + ".");
  TheRegistries().PipelineRecorderFactories.emplace(recorderFactory->PipelineType(), std::move(recorderFactory));
  return true;
}

bool ScreenRecorderManager::RegisterVideoEncoderFactory(std::shared_ptr<IVideoEncoderFactory> encoderFactory) {
  if (encoderFactory) Logger::Log(kContext, Level::Debug, "Registering encoder factory " + ClassName(*encoderFactory) + ".");
  return AppendOncePerClass(TheRegistries().VideoEncoderFactories, std::move(encoderFactory));
}

bool ScreenRecorderManager::RegisterMediaSharingFactory(std::shared_ptr<IMediaSharingFactory> mediaSharingFactory) {
  if (mediaSharingFactory)
    Logger::Log(kContext, Level::Debug, "Registering media sharing factory " + ClassName(*mediaSharingFactory) + ".");
  return AppendOncePerClass(TheRegistries().MediaSharingFactories, std::move(mediaSharingFactory));
}

ScreenRecorderManager::PipelineType ScreenRecorderManager::GetActivePipelineType() {
  return TheRegistries().pipelineForTests.value_or(PipelineType::PassPipeline);
}

void ScreenRecorderManager::SetActivePipelineTypeForTests(std::optional<PipelineType> type) {
  TheRegistries().pipelineForTests = type;
}

void ScreenRecorderManager::ClearForTests() { TheRegistries() = Registries(); }

}  // namespace Tessarine::ScreenRecorder
