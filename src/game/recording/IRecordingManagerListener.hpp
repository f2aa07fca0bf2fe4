#pragma once

namespace SKV::Managers {

class IRecordingManagerListener {
 public:
  virtual ~IRecordingManagerListener() = default;
  // A recent-game video of the current race has just been written.
  virtual void OnRecentGameCompiled() {}
  // A recent game was saved as a highlight.
  virtual void OnHighlightSaved() {}
};

}  // namespace SKV::Managers
