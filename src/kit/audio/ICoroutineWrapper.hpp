#pragma once
// ICoroutineWrapper: the handle of a routine that an audio source provider started for a
// sound (a fade, a retrigger). Only the provider that made it can read it.

namespace Tessarine::Common {

class ICoroutineWrapper {
 public:
  virtual ~ICoroutineWrapper() = default;
};

}  // namespace Tessarine::Common
