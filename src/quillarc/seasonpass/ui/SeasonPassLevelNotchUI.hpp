#pragma once
// One level notch of the track's level strip: four looks (locked, next, current, unlocked)
// chosen by its bound level and the pass's current level, animated forward and snapped
// back, and a focus pulse when the track arrives at its level. The controller runs only
// while a look plays.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Quillarc::UI::SeasonPass {

class SeasonPassLevelNotchUI final : public Platform::Behaviour {
 public:
  AERORIG_NESTED_ENUM(AnimationState, std::int32_t, (Locked, 0), (Next, 1), (Current, 2), (Unlocked, 3));
  static constexpr std::array<std::string_view, 4> Animations = {"Locked", "Next", "Current", "Unlocked"};
  static constexpr Platform::Vector3 ScrollFocusScale{1.2f, 1.2f, 1.0f};
  static constexpr float ScrollFocusScaleInDuration = 0.25f;
  static constexpr float ScrollFocusScaleOutDuration = 0.5f;
  static constexpr float ScrollFocusHoldDuration = 0.1f;

  // --- editor-set ---
  bool _isHorizontal = true;
  std::vector<Platform::Ref<Platform::Transform>> _scrollFocusTransforms;
  Platform::Ref<Platform::Animator> _anim;

  void SetLevelId(std::int32_t value);
  void SetCurrentLevel(std::int32_t value);
  void ScrollFocus();

  AnimationState CurrentState() const { return _currentState; }
  std::optional<std::int32_t> LevelId() const { return _levelId; }
  std::int32_t LevelIdOrMinusOne() const { return _levelId.value_or(-1); }
  std::int32_t CurrentLevelOrMinusOne() const { return _currentLevel.value_or(-1); }

  static void RegisterBindableMembers();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void UpdateState();
  void SetState(AnimationState state);

  std::optional<std::int32_t> _levelId;
  std::optional<std::int32_t> _currentLevel;
  AnimationState _currentState = AnimationState::Locked;
  std::optional<std::string_view> _currentAnimation;
};

}  // namespace Quillarc::UI::SeasonPass
