/*
 * Holds an engine's top-level tweens in a list and steps them from a frame hook. Update and
 * KillMatching walk the list by index up to a count taken at the start, since callbacks may add
 * tweens meanwhile. A kill only marks a tween dead; Compact drops it once the outermost Update is
 * done.
 */
#include "platform/engine/tween/TweenManager.hpp"

#include <algorithm>

namespace Platform::Tweening {

TweenManager::TweenManager(Engine& engine) : m_engine(engine) {
  m_tweens.reserve(64);
  m_hook = engine.AddFrameHook(FramePhase::AfterUpdate, [this] {
    const FrameClock& clock = m_engine.clock();
    Update(clock.deltaTime, clock.unscaledDeltaTime);
  });
}

TweenManager::~TweenManager() {
  // The hook captures this, so it is removed before the list is torn down.
  m_engine.RemoveFrameHook(m_hook);
  // Callbacks that hold handles of their own tween would keep it alive for ever.
  for (const auto& tween : m_tweens) tween->ReleaseResources();
}

TweenManager& TweenManager::Of(Engine& engine) {
  if (auto* manager = engine.GetService<TweenManager>()) return *manager;
  return engine.AddService<TweenManager>(engine);
}

TweenManager& TweenManager::Current() { return Of(Engine::Require()); }

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
  // A second entry for the same tween would advance it twice a frame.
  if (!tween || tween->m_inManager) return;
  tween->m_inManager = true;
  m_tweens.push_back(std::move(tween));
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
  ++m_updating;
  // Tweens made by callbacks during this update wait for the next one.
  const std::size_t count = m_tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    TweenCore& tween = *m_tweens[i];  // the object outlives a reallocation of the list
    if (!tween.IsActive() || tween.IsNested()) continue;
    if (!tween.CheckLink()) continue;
    tween.Update(tween.unscaled() ? unscaledDeltaTime : deltaTime);
  }
  --m_updating;
  // A callback may call Update again; only the outermost call may shift the list, as outer loops
  // still index into it.
  if (m_updating == 0) Compact();
}

void TweenManager::Compact() {
  std::erase_if(m_tweens, [](const std::shared_ptr<TweenCore>& t) {
    if (t->IsActive() && !t->IsNested()) return false;
    t->m_inManager = false;
    // Breaks the cycle of a callback that holds a handle of its own tween, now that none of its
    // callbacks is being run by Update.
    if (!t->IsActive()) t->ReleaseResources();  // a nested one lives on in its sequence
    return true;
  });
}

int TweenManager::KillMatching(const std::function<bool(const TweenCore&)>& match, bool complete) {
  int killed = 0;
  const std::size_t count = m_tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    // The copy keeps the tween alive and reachable if an onKill callback adds tweens and the list
    // reallocates.
    std::shared_ptr<TweenCore> tween = m_tweens[i];
    if (!tween->IsActive() || tween->IsNested() || !match(*tween)) continue;
    tween->Kill(complete);
    ++killed;
  }
  return killed;
}

bool TweenManager::AnyMatching(const std::function<bool(const TweenCore&)>& match) const {
  for (const auto& tween : m_tweens)
    if (tween->IsActive() && !tween->IsNested() && match(*tween)) return true;
  return false;
}

std::size_t TweenManager::ActiveCount() const {
  std::size_t count = 0;
  for (const auto& tween : m_tweens)
    if (tween->IsActive() && !tween->IsNested()) ++count;
  return count;
}

}  // namespace Platform::Tweening
