/*
 * Turns two time spans of a challenge, until it expires and until it closes, into a localisation
 * term and the parameters that go with it. Update lets the work through once per whole second of
 * unscaled time, looks the challenge up by id and passes its spans to Redraw, which is static and
 * keeps no state. Both countdown branches set the parameters before the term.
 */
#include "quillarc/challenges/ui/widgets/WidgetChallengeTimeRemaining.hpp"

#include <cmath>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"

namespace Quillarc::UI::Challenges {

namespace {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;

// A total (days, minutes) taken as a single-precision float and rounded down.
std::string Total(SC::TimeSpan span, double unitSeconds) {
  // Rounds down: 90 seconds with a unit of 60 give 1.5 and so "1".
  const float total = static_cast<float>(static_cast<double>(span.count()) / (unitSeconds * kMicrosPerSecond));
  return std::to_string(static_cast<std::int64_t>(std::floor(total)));
}

// The whole units of a span within the next larger unit, as a time span's parts read.
std::string Part(SC::TimeSpan span, std::int64_t unitSeconds, std::int64_t modulo) {
  // Integer division drops the started unit before the remainder is taken: 90061 seconds with unit
  // 3600 and modulo 24 give 25 % 24, so "1".
  return std::to_string(span.count() / (unitSeconds * kMicrosPerSecond) % modulo);
}

}  // namespace

void WidgetChallengeTimeRemaining::Awake() { FindTexts(); }

void WidgetChallengeTimeRemaining::FindTexts() {
  if (!_localize) _localize = GetComponent<Platform::Localize>();
  if (!_localizationParamsManager) _localizationParamsManager = GetComponent<Platform::LocalizationParamsManager>();
}

void WidgetChallengeTimeRemaining::SetChallengeInstanceId(std::string id) {
  _challengeId = std::move(id);
  // Zero opens the gate in Update, so the new challenge is drawn at the next frame instead of the
  // next second.
  _nextUpdateSecond = 0;
}

void WidgetChallengeTimeRemaining::Update() {
  const auto second = static_cast<std::int32_t>(std::floor(Platform::Time::unscaledTime()));
  if (second < _nextUpdateSecond) return;
  // Moved on before the lookup, so a missing challenge or text is also retried just once a second:
  // at 12.7 the gate becomes 13.
  _nextUpdateSecond = second + 1;
  auto system = ChallengeSystem();
  SC::ChallengePtr challenge = system ? system->GetChallenge(_challengeId) : nullptr;
  FindTexts();
  if (!challenge || !_localize) return;
  Redraw(*_localize, _localizationParamsManager.Get(), challenge->TimeUntilExpire(), challenge->TimeUntilClose());
}

void WidgetChallengeTimeRemaining::Redraw(Platform::Localize& text, Platform::LocalizationParamsManager* parameters,
                                          SC::TimeSpan expiry, SC::TimeSpan closing) {
  // Tested first, so a challenge past both times counts as completed whatever `closing` holds.
  if (expiry.count() <= 0) {
    text.SetTerm("challenge_system/TXT_COMPLETED_COUNTDOWN");
    return;
  }
  // Minutes are a total here, not a part of an hour: two hours left show as 120 minutes and 0
  // seconds.
  if (closing.count() <= 0) {
    if (parameters) {
      parameters->SetParameterValue(kFinishMinutes, Total(expiry, 60));
      parameters->SetParameterValue(kFinishSeconds, Part(expiry, 1, 60));
    }
    text.SetTerm("challenge_system/TXT_FINISHES_COUNTDOWN");
    return;
  }
  if (parameters) {
    parameters->SetParameterValue(kCloseDays, Total(closing, 86400));
    parameters->SetParameterValue(kCloseHours, Part(closing, 3600, 24));
    parameters->SetParameterValue(kCloseMinutes, Part(closing, 60, 60));
    parameters->SetParameterValue(kCloseSeconds, Part(closing, 1, 60));
  }
  // Exactly 24 hours takes the long term. The days parameter is set in either case.
  const bool lessThanADay = closing < std::chrono::hours(24);
  text.SetTerm(lessThanADay ? "challenge_system/TXT_CLOSES_COUNTDOWN" : "challenge_system/TXT_CLOSES_COUNTDOWN_LONG");
}

}  // namespace Quillarc::UI::Challenges
