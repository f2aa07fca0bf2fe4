/*
 * Measures elapsed time as the difference between the audio DSP clock and a stored start time,
 * where -1.0 marks a timer that is not running.
 */
#include "platform/vendors/screenrecorder/RecordingTimer.hpp"

#include <cstdio>

#include "platform/engine/audio/AudioSettings.hpp"
#include "platform/vendors/screenrecorder/Logger.hpp"

namespace Tessarine::ScreenRecorder {

namespace {
constexpr const char* kContext = "RecordingTimer";
}

double RecordingTimer::AbsoluteTime() { return Platform::AudioSettings::dspTime(); }

void RecordingTimer::Start() {
  if (HasStarted()) return;
  _startTime = AbsoluteTime();
  Logger::Log(kContext, Logger::Level::Debug, "RecordingTimer started at DSP time: " + std::to_string(_startTime));
}

void RecordingTimer::Stop() {
  char line[96];
  std::snprintf(line, sizeof line, "RecordingTimer stopped. Duration was: %.3f seconds.", AbsoluteTime() - _startTime);
  Logger::Log(kContext, Logger::Level::Debug, line);
  // Reset after the duration has been formatted, since that needs the old start time. From here
  // HasStarted is false and a new Start takes effect.
  _startTime = -1.0;
}

double RecordingTimer::Time() const { return HasStarted() ? AbsoluteTime() - _startTime : 0.0; }

}  // namespace Tessarine::ScreenRecorder
