/*
 * Static tween operations, each passed on to the current TweenManager. The kill and query calls
 * differ only in the predicate they build; the manager does the searching, and the kills return
 * its count.
 */
#include "platform/engine/tween/Tween.hpp"

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/tween/TweenManager.hpp"

namespace Platform::Tweening {

void Tween::Register(std::shared_ptr<TweenCore> core) { TweenManager::Current().Add(std::move(core)); }

int Tween::Kill(const void* target, bool complete) {
  // Without this, a null target would match every tween whose own target is null.
  if (!target) return 0;
  return TweenManager::Current().KillMatching([target](const TweenCore& t) { return t.target() == target; },
                                              complete);
}

int Tween::KillById(const TweenId& id, bool complete) {
  return TweenManager::Current().KillMatching([&id](const TweenCore& t) { return t.id() == id; }, complete);
}

int Tween::KillAll(bool complete) {
  return TweenManager::Current().KillMatching([](const TweenCore&) { return true; }, complete);
}

bool Tween::IsTweening(const void* target, bool alsoCheckIfPlaying) {
  if (!target) return false;
  // Unless alsoCheckIfPlaying is set, a matching tween counts even if it is not playing.
  return TweenManager::Current().AnyMatching(
      [&](const TweenCore& t) { return t.target() == target && (!alsoCheckIfPlaying || t.IsPlaying()); });
}

bool Tween::IsTweeningId(const TweenId& id, bool alsoCheckIfPlaying) {
  return TweenManager::Current().AnyMatching(
      [&](const TweenCore& t) { return t.id() == id && (!alsoCheckIfPlaying || t.IsPlaying()); });
}

}  // namespace Platform::Tweening
