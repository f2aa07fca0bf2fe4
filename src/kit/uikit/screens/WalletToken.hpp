#pragma once
// WalletToken: one currency entry of the wallet bar. It drives its counter when a new amount
// is written into _tokenAmount, and lays its icon and amount out side by side (collapsed
// bar) or stacked (expanded bar).

#include <cstdint>

#include "kit/uikit/effects/AnimateNumberChange.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Routine.hpp"
#include "platform/engine/ui/Text.hpp"

namespace Tessarine::UIKit {

class WalletToken : public Platform::Behaviour {
 public:
  static constexpr int _layoutSideEdgeMargin = 2;
  static constexpr int _layoutTopEdgeMargin = 4;
  static constexpr float _horizontalLayoutSpacing = 8.0f;
  static constexpr float _verticalLayoutSpacing = 12.0f;

  // The amount the entry should show; written by the wallet's binding.
  std::int64_t _tokenAmount = 0;

  // --- editor settings ---
  Platform::Ref<Platform::UI::Text> _tokenAmountLabel;
  Platform::Ref<AnimateNumberChange> _tokenCountAnimator;
  Platform::Ref<Platform::UI::RectTransform> _rootTransform;

  // Acts on an amount written into _tokenAmount since the last call.
  void CheckForAmountChange();
  // Ignored while the token's object is inactive; otherwise replaces a running switch.
  void SwitchLayoutType(bool setHorizontal);

  // Developer commands.
  void TestAdd10() { AddTokenAmount(10); }
  void TestAdd100() { AddTokenAmount(100); }
  void TestSetTo500() { SetTokenAmount(500, true); }
  void TestResetToZero() { SetTokenAmount(0, true); }

  std::int64_t previousTokenAmount() const noexcept { return _previousTokenAmount; }

 protected:
  void Start() override;

 private:
  // With isDebug the counter's target is written too; otherwise its feeder supplies it.
  void SetTokenAmount(std::int64_t newAmount, bool isDebug);
  void AddTokenAmount(std::int64_t amountToAdd) { SetTokenAmount(_tokenAmount + amountToAdd, true); }
  // Straight into the label in the metric form, bypassing the counter.
  void ApplyTokenAmountToLabel(std::int64_t newAmount);
  Platform::Routine SwitchLayout(bool setHorizontal);

  std::int64_t _previousTokenAmount = 0;
  Platform::RoutineHandle layoutSwitchRoutine;
};

}  // namespace Tessarine::UIKit
