#pragma once
// TweenManager: the engine service that owns the playing tweens of one engine and advances
// them once per frame, in the FramePhase::AfterUpdate hooks: after every behaviour's Update
// and before the routines, the posted main-thread work and LateUpdate, where the original
// library's own update runs. Each tween moves by the frame's scaled delta time, or by its
// unscaled delta with SetUpdate(true), so those keep running while the time scale is 0.
//
// Made on first use of the current engine (Tween::To, Sequence::Create). Killed tweens leave
// the list at the end of the next update; nothing is allocated per frame.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/tween/TweenCore.hpp"

namespace Platform::Tweening {

class TweenManager final : public EngineService {
 public:
  explicit TweenManager(Engine& engine);
  ~TweenManager() override;

  // The engine's manager, made on first use.
  static TweenManager& Of(Engine& engine);
  // The current engine's; throws std::logic_error without one.
  static TweenManager& Current();

  void Add(std::shared_ptr<TweenCore> tween);
  // One frame: what the frame hook calls.
  void Update(float deltaTime, float unscaledDeltaTime);

  int KillMatching(const std::function<bool(const TweenCore&)>& match, bool complete);
  bool AnyMatching(const std::function<bool(const TweenCore&)>& match) const;
  // Live top-level tweens.
  std::size_t ActiveCount() const;

 private:
  void Compact();

  Engine& m_engine;
  FrameHookHandle m_hook;
  std::vector<std::shared_ptr<TweenCore>> m_tweens;
  int m_updating = 0;
};

}  // namespace Platform::Tweening
