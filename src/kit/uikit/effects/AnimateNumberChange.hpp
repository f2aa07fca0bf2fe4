#pragma once
// AnimateNumberChange: counts the number shown in a text from one value to another on real
// time (so it counts while the game's time scale is 0), plainly, through a composite format
// or in a compact metric form (1500 as 1.5K), and raises _OnTextChange, rate-limited, as
// the shown text changes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/Text.hpp"

class AnimateNumberChange : public Platform::Behaviour {
 public:
  // Suffix letters by power of 1000 (index 0 is a blank).
  static constexpr std::string_view formattingSymbols = " KMBT";

  // --- written by the screens that feed the counter ---
  std::int64_t _currentValue = 0;   // what a count ends on
  std::int64_t _previousValue = 0;  // what a count starts from; the counter never moves it
  std::string _numberFormatString;  // composite format of the number ({0}) without metric form
  std::string _textFormatString;    // composite format around the finished text ({0})
  bool _useMetricPowerFormatting = false;
  // Least seconds between two text-change events; negative switches them off.
  float textChangeEventCooldown = 0.1f;

  // --- editor settings ---
  Platform::Ref<Platform::UI::Text> _targetTextField;
  float _animationDuration = 1.0f;  // seconds; 0 or less shows the new value at once
  float _monospacingWidth = 0.0f;   // above 0 the number is set in a monospace tag this wide
  bool _dontLerpDown = false;       // a value that is not higher is shown at once
  bool _dontEventTriggerOnDown = false;  // no event while the value goes down or stays
  Platform::Event<> _OnTextChange;

  // 32-bit views of the two values: the low 32 bits, and widening on write.
  int _currentIntValue() const noexcept { return static_cast<int>(static_cast<std::uint32_t>(_currentValue)); }
  void Set_currentIntValue(int value) noexcept { _currentValue = value; }
  int _previousIntValue() const noexcept { return static_cast<int>(static_cast<std::uint32_t>(_previousValue)); }
  void Set_previousIntValue(int value) noexcept { _previousValue = value; }

  // Non-empty formats replace the stored ones; the running count stops and a new one
  // starts after the delay (negative: 1 s).
  void TriggerNumberChange(bool useMetricFormatting, std::string_view numberingFormat, std::string_view textFormat,
                           float overrideInitialDelay);
  void ForceUpdateNumberChange() { ForceUpdateNumberChangeWithDelay(-1.0f); }
  void ForceUpdateNumberChangeWithDelay(float overrideInitialDelay);
  // Shows _currentValue at once, then runs the text-change test.
  void ForceDisplayCurrentNumber();
  // Writes the value into the text at once: no count, no event.
  void ForceSetNumber(std::int64_t value);

  // The compact form: plain below 1000, else one decimal and K, M, B or T. A value that
  // rounds up to the next thousand takes the next letter (999,999 is 1.0M).
  static std::string GetMetricFormattedNumber(std::int64_t amount);

  float animationProgress() const noexcept { return _animationProgress; }
  float textChangeTriggerCooldown() const noexcept { return _textChangeTriggerCooldown; }
  bool isCounting() const { return _animationHandle.IsRunning(); }

 protected:
  void LateUpdate() override;

 private:
  Platform::Routine Count(float initialDelay);
  Platform::Routine Cooldown();
  void TestTextChange();
  static std::int64_t TruncateToInt64(float value);

  float _animationProgress = 0.0f;
  float _textChangeTriggerCooldown = 0.0f;
  std::optional<std::string> _previousTextValue;  // the text at the end of the last frame
  Platform::RoutineHandle _animationHandle;
  Platform::RoutineHandle _cooldownHandle;
};
