#pragma once
// Seconds since a recording's first captured frame, on the audio output's own clock, so
// pictures and sound are stamped on one time base.

namespace Tessarine::ScreenRecorder {

class RecordingTimer {
 public:
  // A second Start keeps the first start time.
  void Start();
  // Also when not started.
  void Stop();
  bool HasStarted() const noexcept { return _startTime > -1.0; }
  // 0 while not started.
  double Time() const;
  static double AbsoluteTime();
  double AbsoluteStartTime() const noexcept { return _startTime; }

 private:
  double _startTime = -1.0;
};

}  // namespace Tessarine::ScreenRecorder
