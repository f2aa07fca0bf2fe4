/*
 * Sequence creation: the core is registered with the current manager before its pointer moves into
 * the handle.
 */
#include "platform/engine/tween/Sequence.hpp"

#include "platform/engine/tween/TweenManager.hpp"

namespace Platform::Tweening {

Sequence Sequence::Create() {
  auto core = std::make_shared<SequenceCore>();
  TweenManager::Current().Add(core);
  return Sequence(std::move(core));
}

}  // namespace Platform::Tweening
