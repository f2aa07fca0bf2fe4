#pragma once
// AsyncLoadedUIObject: on the root of a heavy replacement for a skeleton placeholder. The
// replacement's own logic says when it can be shown; the skeleton manager shows it then.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"

namespace Tessarine::UIKit {

class AsyncLoadedUIObject : public Platform::Behaviour {
 public:
  // Raised once this object has taken its placeholder's place.
  Platform::Event<> OnReplaceSkeleton;

  // Only ever turns on, so a shown replacement stays shown.
  bool IsReady() const noexcept { return m_isReady; }
  void SignalObjectIsReady() noexcept { m_isReady = true; }
  void SignalReplacedSkeleton() { OnReplaceSkeleton.Invoke(); }

 private:
  bool m_isReady = false;
};

}  // namespace Tessarine::UIKit
