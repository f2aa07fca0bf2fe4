#pragma once
// A developer's try-out of the screen recorder: every race's Play state filmed whole into
// the data folder's "gameplay.mp4".

#include <memory>

#include "platform/engine/core/Behaviour.hpp"

namespace Tessarine::ScreenRecorder {
class IRenderPipelineRecorder;
}

namespace SKV {

class RecorderQuickstart final : public Platform::Behaviour {
 public:
  static constexpr const char* kFileName = "gameplay.mp4";

  ~RecorderQuickstart() override;
  bool IsFilming() const;
  int recordingsFinished() const noexcept { return m_finished; }
  // Of those, the ones whose file could not be written; and the films that could not start.
  int recordingsFailed() const noexcept { return m_failed; }
  int startsFailed() const noexcept { return m_startsFailed; }

 protected:
  void Update() override;
  void OnApplicationPause(bool pause) override;

 private:
  std::shared_ptr<Tessarine::ScreenRecorder::IRenderPipelineRecorder> recorder;
  int m_finished = 0;
  int m_failed = 0;
  int m_startsFailed = 0;
  bool m_disposeRecorder = false;
};

}  // namespace SKV
