/*
 * Runs a number from _previousValue to _currentValue in a coroutine and writes each step into a
 * text. TriggerNumberChange stores the formats and starts Count, which calls ForceSetNumber for
 * each step and then TestTextChange. That test compares the text with the one LateUpdate recorded
 * and, if it may raise the event, starts Cooldown to hold back the next. Callers set the two
 * values before they trigger a count.
 */
#include "kit/uikit/effects/AnimateNumberChange.hpp"

#include <array>
#include <cmath>

#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/core/Time.hpp"
#include "quillarc/framework/logging/CompositeFormat.hpp"

namespace {

std::string Composite(std::string_view format, const auto& value) {
  std::string out;
  const std::array<Quillarc::Framework::FormatArg, 1> args{Quillarc::Framework::MakeFormatArg(value)};
  Quillarc::Framework::AppendComposite(out, format, args);
  return out;
}

}  // namespace

void AnimateNumberChange::TriggerNumberChange(bool useMetricFormatting, std::string_view numberingFormat,
                                              std::string_view textFormat, float overrideInitialDelay) {
  if (!numberingFormat.empty()) _numberFormatString = numberingFormat;
  if (!textFormat.empty()) _textFormatString = textFormat;
  _useMetricPowerFormatting = useMetricFormatting;
  // The old count has to stop first, or two coroutines would write different numbers into the same
  // text.
  if (_animationHandle) StopCoroutine(_animationHandle);
  float delay = overrideInitialDelay >= 0.0f ? overrideInitialDelay : 1.0f;
  if (_animationDuration <= 0.0f) delay = 0.0f;
  _animationHandle = StartCoroutine(Count(delay));
}

void AnimateNumberChange::ForceUpdateNumberChangeWithDelay(float overrideInitialDelay) {
  // The empty text format leaves the stored one in place.
  TriggerNumberChange(_useMetricPowerFormatting, _numberFormatString, "", overrideInitialDelay);
}

void AnimateNumberChange::ForceDisplayCurrentNumber() {
  ForceSetNumber(_currentValue);
  TestTextChange();
}

// The layers go on from the inside out: number, monospace tag, text format. In metric form, 1500
// with width 20 and the format "Gold {0}" gives "Gold <mspace=20>1.5K</mspace>". The metric form
// wins over a number format.
void AnimateNumberChange::ForceSetNumber(std::int64_t value) {
  Platform::UI::Text* text = _targetTextField.Get();
  if (!text) return;
  std::string shown;
  if (_useMetricPowerFormatting)
    shown = GetMetricFormattedNumber(value);
  else if (!_numberFormatString.empty())
    shown = Composite(_numberFormatString, value);
  else
    shown = std::to_string(value);
  // The tag is read by the text renderer: its number is written in the invariant culture.
  if (_monospacingWidth > 0.0f) shown = Composite("<mspace={0}>", _monospacingWidth) + shown + "</mspace>";
  if (!_textFormatString.empty()) shown = Composite(_textFormatString, shown);
  text->SetText(std::move(shown));
}

std::string AnimateNumberChange::GetMetricFormattedNumber(std::int64_t amount) {
  // Negative amounts end here too, so -5000 stays "-5000".
  if (amount < 1000) return std::to_string(amount);
  // With five symbols this is 4, the T. Nothing follows it, so 2,000,000,000,000,000 reads
  // 2000.0T.
  const int last = static_cast<int>(formattingSymbols.size()) - 1;
  const double value = static_cast<double>(amount);
  for (int i = 1; i <= last; ++i) {
    const double power = std::pow(1000.0, i);
    // Too large for this letter: 2,500,000 passes over K, as it is at least 1000 times 1000, and
    // becomes 2.5M on the next round.
    if (i < last && value >= power * 1000.0) continue;
    std::string number;
    Quillarc::Framework::AppendFloating(number, value / power, false, "F1");
    // 999,950 and up would read 1000.0K: they are 1.0M.
    if (i < last && number.find('.') >= 4) continue;
    return number + formattingSymbols[static_cast<std::size_t>(i)];
  }
  return std::to_string(amount);  // not reached: the last letter takes everything above
}

std::int64_t AnimateNumberChange::TruncateToInt64(float value) {
  // Out of range stays at the range's ends rather than being undefined.
  constexpr float kLimit = 9223372036854775808.0f;  // 2^63
  // The two tests differ because -2^63 fits in 64 bits and 2^63 does not.
  if (value >= kLimit) return INT64_MAX;
  if (value < -kLimit) return INT64_MIN;
  return static_cast<std::int64_t>(value);
}

Platform::Routine AnimateNumberChange::Count(float initialDelay) {
  _animationProgress = 0.0f;
  if (_animationDuration <= 0.0f || (_dontLerpDown && _currentValue <= _previousValue)) {
    ForceSetNumber(_currentValue);
    TestTextChange();
    co_return;
  }
  // The old number stands in the text during the delay.
  ForceSetNumber(_previousValue);
  TestTextChange();
  co_await Platform::WaitForSecondsRealtime{initialDelay};

  // A change of a few units shows its first unit as soon as the delay ends.
  const std::uint64_t difference = _currentValue > _previousValue
                                       ? static_cast<std::uint64_t>(_currentValue) - static_cast<std::uint64_t>(_previousValue)
                                       : static_cast<std::uint64_t>(_previousValue) - static_cast<std::uint64_t>(_currentValue);
  // From 10 to 12 in one second, progress starts at 0.5 and the first step shows 11. With a
  // difference of 1 it starts at the full duration, so the loop is skipped and the final value
  // appears. The difference is taken unsigned because two distant signed values could overflow.
  if (difference >= 1 && difference <= 3) _animationProgress = _animationDuration / static_cast<float>(difference);

  while (_animationProgress < _animationDuration) {
    const float t = Platform::Mathf::Clamp01(_animationProgress / _animationDuration);
    // Both values are read again on each frame, so a new _currentValue set during the count bends
    // it towards that value.
    const float from = static_cast<float>(_previousValue);
    const float to = static_cast<float>(_currentValue);
    ForceSetNumber(TruncateToInt64(t * (to - from) + from));
    TestTextChange();
    _animationProgress += Platform::Time::unscaledDeltaTime();
    co_await Platform::WaitForNextFrame{};
  }
  // The last step is the exact value, whatever single precision made of the steps before.
  ForceSetNumber(_currentValue);
  TestTextChange();
}

void AnimateNumberChange::TestTextChange() {
  if (_textChangeTriggerCooldown > 0.0f || textChangeEventCooldown < 0.0f || _currentValue == _previousValue) return;
  const Platform::UI::Text* text = _targetTextField.Get();
  // Before the first LateUpdate there is no recorded text, and any text counts as changed.
  if (!text || (_previousTextValue && text->text() == *_previousTextValue)) return;
  if (_dontEventTriggerOnDown && !(_previousValue < _currentValue)) return;
  _OnTextChange.Invoke();
  // At 0.1 this allows at most about ten events a second, however many steps the count shows.
  _textChangeTriggerCooldown = textChangeEventCooldown;
  if (_cooldownHandle) StopCoroutine(_cooldownHandle);
  _cooldownHandle = StartCoroutine(Cooldown());
}

Platform::Routine AnimateNumberChange::Cooldown() {
  while (_textChangeTriggerCooldown > 0.0f) {
    // The wait comes before the subtraction, so the time of the frame that raised the event is not
    // taken off.
    co_await Platform::WaitForNextFrame{};
    _textChangeTriggerCooldown -= Platform::Time::unscaledDeltaTime();
  }
}

void AnimateNumberChange::LateUpdate() {
  // Recorded here and not in TestTextChange, so that several tests between two LateUpdate calls
  // compare with the same earlier text.
  if (const Platform::UI::Text* text = _targetTextField.Get()) _previousTextValue = text->text();
}
