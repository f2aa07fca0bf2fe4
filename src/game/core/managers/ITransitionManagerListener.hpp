#pragma once

namespace SKV::Managers {

// Told by the transition manager as a cover or clear begins and completes.
class ITransitionManagerListener {
 public:
  virtual ~ITransitionManagerListener() = default;
  virtual void OnScreenCoverBegin() {}
  virtual void OnScreenCoverEnd() {}
  virtual void OnScreenClearBegin() {}
  virtual void OnScreenClearEnd() {}
};

}  // namespace SKV::Managers
