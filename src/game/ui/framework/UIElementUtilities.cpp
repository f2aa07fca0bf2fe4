/*
 * Sets up a new sequence in one chain, so the caller only adds its tweens and starts it when
 * needed.
 */
#include "game/ui/framework/UIElementUtilities.hpp"

namespace SKV::UI {

Platform::Tweening::Sequence UIElementUtilities::CreateManualSequence(Platform::Component& owner) {
  Platform::Tweening::Sequence sequence = Platform::Tweening::Sequence::Create();
  sequence.Pause().SetAutoKill(false).SetLink(owner.gameObject());
  return sequence;
}

}  // namespace SKV::UI
