#include "platform/vendors/screenrecorder/android/AndroidEncoder.hpp"

#include <cstdio>

#include "platform/engine/core/Console.hpp"
#include "platform/tasks/SynchronizationContext.hpp"
#include "platform/vendors/screenrecorder/Logger.hpp"
#include "platform/vendors/screenrecorder/native/NativeScreenRecorder.hpp"

namespace Tessarine::ScreenRecorder::Plugins::Android {

namespace {

constexpr const char* kContext = "AndroidEncoder";
constexpr const char* kBgraFormat = "B8G8R8A8_UNorm";
using Level = Logger::Level;

std::atomic<bool> s_bgraSupported{true};

// The keep-alive handle given to the native side, and how its callback finds its way back.
struct EndContext {
  // Held by the native side until it has finished, then by the delivery: a delivery its main
  // thread never runs lets the encoder go with it.
  std::shared_ptr<AndroidEncoder> encoder;
  Platform::SynchronizationContext* mainThread = nullptr;
};

}  // namespace

void AndroidEncoder::SetDeviceSupportsBgraForTests(bool supported) { s_bgraSupported = supported; }

std::shared_ptr<AndroidEncoder> AndroidEncoder::Create() { return std::shared_ptr<AndroidEncoder>(new AndroidEncoder()); }

AndroidEncoder::AndroidEncoder() = default;

AndroidEncoder::~AndroidEncoder() {
  if (!m_disposed) Logger::Log(kContext, Level::Debug, "Finalize called.");
  Release();
}

bool AndroidEncoder::Initialise(int& width, int& height, int fps, int audioSampleRate) {
  Logger::Log(kContext, Level::Debug,
              "Initialise called: " + std::to_string(width) + "x" + std::to_string(height) + " @ " + std::to_string(fps) +
                  "fps, AudioSampleRate = " + std::to_string(audioSampleRate));
  _mainThreadContext = Platform::SynchronizationContext::Current();
  _isRecording = 0;
  if (!s_bgraSupported) {
    Logger::Log(kContext, Level::Error, std::string(kBgraFormat) + " not supported. Encoding is not available on this device.");
    Release();
    return false;
  }
  Release();
  _encoder = Tessarine_AndroidEncoder_Initialise(width, height, fps, audioSampleRate);
  if (!_encoder) {
    Logger::Log(kContext, Level::Error, "Failed to initialize native Android encoder.");
    Release();
    return false;
  }
  width = Tessarine_AndroidEncoder_GetVideoEffectiveWidth(_encoder);
  height = Tessarine_AndroidEncoder_GetVideoEffectiveHeight(_encoder);
  if (width < 1 || height < 1) {
    Logger::Log(kContext, Level::Error,
                "Failed to initialize native Android encoder. Invalid video frame dimensions " + std::to_string(width) +
                    "x" + std::to_string(height) + " returned.");
    Release();
    return false;
  }
  m_renderSize = Size{width, height};
  for (int i = 0; i < kRingSize; ++i) {
    const std::string name = "TessarineEncoderBuffer_" + std::to_string(i);
    const std::string size = " (" + std::to_string(width) + "x" + std::to_string(height) + ")";
    auto texture = std::make_shared<Platform::RenderTexture>(width, height, name);
    if (!texture->Create()) {
      Logger::Log(kContext, Level::Debug, "Failed to create ring texture buffer: " + name + size);
      Release();
      return false;
    }
    Logger::Log(kContext, Level::Debug, "Created ring texture buffer: " + name + size);
    auto frame = std::make_unique<NativeFrame>();
    frame->Texture = std::move(texture);
    frame->RingIndex = i;
    frame->NativeBuffer.resize(static_cast<std::size_t>(width) * height * 4);
    _ringFrameCache[static_cast<std::size_t>(i)] = std::move(frame);
  }
  _ringIndex = 0;
  Logger::Log(kContext, Level::Info, "Native encoder initialized successfully.");
  return true;
}

bool AndroidEncoder::Begin(const std::string& outputPath) {
  const bool begun = _encoder && Tessarine_AndroidEncoder_Begin(_encoder, outputPath.c_str()) != 0;
  if (begun) {
    _isRecording = 1;
    Logger::Log(kContext, Level::Debug, "Begin encoding to output path: " + outputPath);
  } else {
    Logger::Log(kContext, Level::Error, "Begin failed for path: " + outputPath);
    if (_encoder) Logger::Log(kContext, Level::Warning, Native::LastEncodeError());
  }
  return begun;
}

IVideoEncoder::IFrame* AndroidEncoder::TryAcquireFrame() {
  NativeFrame* frame = _ringFrameCache[static_cast<std::size_t>(_ringIndex)].get();
  // Frames go out in ring order, so the one at the index is always the oldest.
  if (!frame || frame->IsPending()) {
    Logger::Log(kContext, Level::Debug, "Acquired frame failed. All frames are pending.");
    return nullptr;
  }
  Logger::Log(kContext, Level::Debug, "Acquired frame at ring index: " + std::to_string(_ringIndex));
  _ringIndex = (_ringIndex + 1) % kRingSize;
  frame->IsPendingInt = 1;
  return frame;
}

void AndroidEncoder::SubmitFrame(IFrame* submitted, double time) {
  NativeFrame* frame = nullptr;
  for (const auto& own : _ringFrameCache)
    if (own && own.get() == submitted) frame = own.get();
  if (!frame) {
    Logger::Log(kContext, Level::Error, "Invalid frame submitted at " + std::to_string(time));
    return;
  }
  // The read-back completes on the main thread at its next drain, as a GPU's does frames later.
  std::weak_ptr<AndroidEncoder> self = weak_from_this();
  const int index = frame->RingIndex;
  const auto complete = [self, index, time] {
    if (auto encoder = self.lock())
      if (NativeFrame* f = encoder->_ringFrameCache[static_cast<std::size_t>(index)].get())
        encoder->OnReadbackCompleted(*f, time);
  };
  if (_mainThreadContext) _mainThreadContext->Post(complete);
  else complete();
}

void AndroidEncoder::OnReadbackCompleted(NativeFrame& frame, double time) {
  if (_isRecording.load() == 1 && _encoder) {
    Tessarine_AndroidEncoder_SubmitFrame(_encoder, frame.NativeBuffer.data(), static_cast<int>(frame.NativeBuffer.size()), time);
    if (Logger::Writes(Level::Debug))
      Logger::Log(kContext, Level::Debug,
                  "Frame with index " + std::to_string(frame.RingIndex) + " submitted at " + std::to_string(time));
  }
  frame.IsPendingInt = 0;
}

void AndroidEncoder::SubmitAudioSamples(const std::int16_t* pcmBuffer, int startIndex, int sampleCount, int channels,
                                        double time) {
  Tessarine_AndroidEncoder_SubmitAudioSamples(_encoder, pcmBuffer, startIndex, sampleCount, channels, time);
  if (Logger::Writes(Level::Debug))
    Logger::Log(kContext, Level::Debug,
                "Audio samples submitted. BufferStartIndex:" + std::to_string(startIndex) + " BufferSize:" +
                    std::to_string(sampleCount) + " Channels:" + std::to_string(channels) + " Time:" + std::to_string(time));
}

void AndroidEncoder::End(ResultCallback resultCallback) {
  _isRecording = 0;
  _resultCallback = std::move(resultCallback);
  auto* context = new EndContext{shared_from_this(), _mainThreadContext};
  const TessarineFinishedCallback finished = [](int success, void* raw) {
    std::unique_ptr<EndContext> end(static_cast<EndContext*>(raw));
    const auto deliver = [encoder = std::move(end->encoder), success] {
      if (!success) Logger::Log(kContext, Level::Warning, "Encoding failed: " + encoder->m_endError);
      ResultCallback callback = std::move(encoder->_resultCallback);
      encoder->_resultCallback = nullptr;
      if (callback) callback(success != 0);
    };
    if (end->mainThread) end->mainThread->Post(deliver);
    else deliver();
  };
  Tessarine_AndroidEncoder_End(_encoder, finished, context);
  // The reason is the native side's until its next call; the delivery runs later.
  m_endError = Native::LastEncodeError();
  Logger::Log(kContext, Level::Debug, "Request to end encoding received.");
}

void AndroidEncoder::Release() {
  if (_encoder) Tessarine_AndroidEncoder_Release(_encoder);
  _encoder = nullptr;
  for (auto& frame : _ringFrameCache) {
    if (!frame) continue;
    if (frame->Texture) frame->Texture->Release();
    // A frame still in flight keeps its buffer: its read-back may yet write into it.
    if (!frame->IsPending()) frame.reset();
  }
  _resultCallback = nullptr;
}

void AndroidEncoder::Dispose() {
  if (m_disposed) return;
  Logger::Log(kContext, Level::Debug, "Disposed.");
  m_disposed = true;
  Platform::SynchronizationContext* current = Platform::SynchronizationContext::Current();
  if (_mainThreadContext && current != _mainThreadContext) {
    std::weak_ptr<AndroidEncoder> self = weak_from_this();
    _mainThreadContext->Post([self] {
      if (auto encoder = self.lock()) encoder->Release();
    });
  } else {
    Release();
  }
}

}  // namespace Tessarine::ScreenRecorder::Plugins::Android
