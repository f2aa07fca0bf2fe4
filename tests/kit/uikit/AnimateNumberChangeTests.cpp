/*
 * Checks how a number is formatted, how it counts from one value to another over time, and when
 * the text change event is raised. The fixture builds one text with a counter writing into it and
 * tallies the events. Tests set the counter's public fields, start a count or force a value, then
 * tick frames and read the text back. Counts run on unscaled time, so elapsed time is measured
 * with that clock, and expected durations allow for whole frames.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "UIKitTestSupport.hpp"
#include "kit/uikit/effects/AnimateNumberChange.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/core/Time.hpp"

using namespace UIKitTests;

namespace {

class AnimateNumberChangeTest : public KitTest {
 protected:
  AnimateNumberChangeTest() : canvas(MakeCanvas()) {
    RectTransform& box = Box("Amount", canvas.transform(), {0, 0}, {200, 40});
    text = &box.gameObject().AddComponent<Text>();
    counter = &AddConfigured<AnimateNumberChange>(box.gameObject(), [this](AnimateNumberChange& c) {
      c._targetTextField = text;
    });
    counter->_OnTextChange.Add([this] { ++events; });
  }

  // Both ends are set directly before the trigger, so a count does not depend on where the
  // previous one stopped.
  void Count(std::int64_t from, std::int64_t to, float delay) {
    counter->_previousValue = from;
    counter->_currentValue = to;
    counter->TriggerNumberChange(false, "", "", delay);
  }

  // Ticks until the text changes (at most `limit` frames); the real seconds that took.
  float SecondsUntilTextChanges(int limit = 600) {
    // The text is copied first, because the loop compares against how it looked on entry. Unscaled
    // time is read since one test sets the time scale to zero. If the text never changes, the loop
    // gives up after the limit and returns the whole time waited, which then misses the expected
    // value.
    const std::string before = text->text();
    const float start = Time::unscaledTime();
    for (int i = 0; i < limit && text->text() == before; ++i) Tick();
    return Time::unscaledTime() - start;
  }

  Canvas& canvas;
  Text* text = nullptr;
  AnimateNumberChange* counter = nullptr;
  int events = 0;
};

// One decimal is kept, and the letter is chosen after rounding: 999,949 is 999.949 thousand and
// gives 999.9K, while 999,950 rounds up to 1000.0 thousand and so becomes 1.0M. Amounts below a
// thousand have no decimal, and the negative one stays in plain digits.
TEST(AnimateNumberChangeMetric, CompactFormTakesTheNextLetterWhenRoundingReachesAThousand) {
  const struct {
    std::int64_t amount;
    const char* expected;
  } cases[] = {
      {0, "0"},
      {999, "999"},
      {-5000, "-5000"},
      {1000, "1.0K"},
      {1500, "1.5K"},
      {999'949, "999.9K"},
      {999'950, "1.0M"},
      {999'999, "1.0M"},
      {1'234'567, "1.2M"},
      {999'999'999, "1.0B"},
      {1'000'000'000'000, "1.0T"},
      // The last letter takes everything above it, however many digits that needs.
      {999'999'999'999'999, "1000.0T"},
      {2'000'000'000'000'000, "2000.0T"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(AnimateNumberChange::GetMetricFormattedNumber(c.amount), c.expected);
  }
}

TEST_F(AnimateNumberChangeTest, ShownTextTakesTheNumberFormatTheMonospaceTagAndTheTextFormatInThatOrder) {
  counter->_numberFormatString = "{0:N0}";
  counter->ForceSetNumber(1234567);
  EXPECT_EQ(text->text(), "1,234,567");

  // The tag's width is read by the text renderer: shortest invariant form, no locale.
  counter->_monospacingWidth = 0.6f;
  // The text format goes outermost: 12 is first wrapped in the tag, and the tagged result then
  // replaces {0}, leaving "x" and "!" outside the tag.
  counter->_textFormatString = "x{0}!";
  counter->ForceSetNumber(12);
  EXPECT_EQ(text->text(), "x<mspace=0.6>12</mspace>!");
  counter->_monospacingWidth = 20.0f;
  counter->ForceSetNumber(12);
  EXPECT_EQ(text->text(), "x<mspace=20>12</mspace>!");

  // The metric form takes the place of the number format, which is still set to {0:N0} and would
  // have given 1,500. A width of zero leaves the tag out.
  counter->_useMetricPowerFormatting = true;
  counter->_monospacingWidth = 0.0f;
  counter->_textFormatString.clear();
  counter->ForceSetNumber(1500);
  EXPECT_EQ(text->text(), "1.5K");
  EXPECT_EQ(events, 0) << "setting the number raises nothing";
}

TEST_F(AnimateNumberChangeTest, CountRunsOnRealTimeWhileTheGameIsPaused) {
  Time::SetTimeScale(0.0f);
  counter->textChangeEventCooldown = -1.0f;
  Count(10, 12, 0.5f);
  EXPECT_EQ(text->text(), "10") << "the start value shows at once";
  // Text can only change on a tick, so a measured time may be off by a frame at either end.
  EXPECT_NEAR(SecondsUntilTextChanges(), 0.5f, 2 * EngineTests::kStep);
  EXPECT_EQ(text->text(), "11") << "a small change shows its first unit as the delay ends";
  EXPECT_NEAR(SecondsUntilTextChanges(), 0.5f, 2 * EngineTests::kStep);
  EXPECT_EQ(text->text(), "12");
  Tick(3);
  EXPECT_FALSE(counter->isCounting());

  // From 10 to 11 the first unit is already the target, so there is no second step to wait for.
  Count(10, 11, 0.25f);
  EXPECT_EQ(text->text(), "10");
  EXPECT_NEAR(SecondsUntilTextChanges(), 0.25f, 2 * EngineTests::kStep);
  EXPECT_EQ(text->text(), "11") << "a change of one ends as the delay does";
}

TEST_F(AnimateNumberChangeTest, LongCountEndsExactlyOnTheTargetAndANewTriggerReplacesTheOldCount) {
  counter->_animationDuration = 0.5f;
  // Above 2^24 the single-precision steps are coarse; the last one is exact.
  Count(0, 123'456'789'012, 0.0f);
  Tick(2);
  const std::string midway = text->text();
  EXPECT_NE(midway, "0");
  Tick(60);
  // Neighbouring floats lie 8192 apart at this size and none equals 123456789012, so this text
  // appears only if the last step writes the integer target itself.
  EXPECT_EQ(text->text(), "123456789012");

  Count(100, 200, 0.0f);
  Tick(5);
  // The ten second delay keeps the new count at its start for the whole wait below. Any other text
  // there would have to come from the earlier count towards 200.
  Count(500, 400, 10.0f);
  EXPECT_EQ(text->text(), "500");
  Tick(60);
  EXPECT_EQ(text->text(), "500") << "the first count no longer writes";

  counter->_animationDuration = 0.0f;
  Count(1, 7, 5.0f);
  EXPECT_EQ(text->text(), "7") << "no duration shows the value at once, without the delay";
}

TEST_F(AnimateNumberChangeTest, DownwardChangesCanSkipTheCountAndTheEvent) {
  counter->_dontLerpDown = true;
  // The one second delay is skipped along with the count: 20 shows at once, with a single event.
  Count(50, 20, 1.0f);
  EXPECT_EQ(text->text(), "20");
  EXPECT_EQ(events, 1);

  counter->_dontEventTriggerOnDown = true;
  // Without this wait the cooldown alone could hold the next event back, and the check would not
  // show that the flag does it.
  Tick(30);  // past the cooldown
  Count(20, 5, 1.0f);
  EXPECT_EQ(text->text(), "5");
  EXPECT_EQ(events, 1);

  // Upward counts still tick.
  counter->_dontLerpDown = false;
  counter->_animationDuration = 0.2f;
  Count(5, 100, 0.0f);
  Tick(30);
  EXPECT_EQ(text->text(), "100");
  // The flag against events on downward changes is still set here, so it must not silence an
  // upward count.
  EXPECT_GT(events, 1);
}

TEST_F(AnimateNumberChangeTest, TextChangeEventIsRateLimitedByItsCooldown) {
  const struct {
    float cooldown;
    int least;
    int most;
  } cases[] = {
      {0.1f, 8, 11},     // about ten a second
      {0.25f, 4, 5},
      {0.0f, 58, 64},    // once per frame whose text changed
      {-1.0f, 0, 0},     // switched off
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cooldown);
    counter->textChangeEventCooldown = c.cooldown;
    // Each case starts with no cooldown pending and a cleared tally, so its bounds cover this
    // count alone.
    Tick(40);  // any earlier cooldown runs out
    events = 0;
    Count(0, 100'000, 0.0f);
    for (int i = 0; i < 70; ++i) Tick();
    EXPECT_EQ(text->text(), "100000");
    // The bounds are ranges because a cooldown ends between frames. With 0.25 seconds, a count of
    // about one second leaves room for an event at the start and one per quarter, so 4 or 5.
    EXPECT_GE(events, c.least);
    EXPECT_LE(events, c.most);
  }
}

TEST_F(AnimateNumberChangeTest, NoEventWhileTheShownTextStaysAsItWas) {
  counter->textChangeEventCooldown = 0.0f;
  counter->_animationDuration = 10.0f;  // 0 to 3 over ten seconds: the text holds for many frames
  Count(0, 4, 0.0f);
  // This tick lets the opening change of text and its event pass. The tally is read after it, so
  // the next 30 frames must add nothing.
  Tick();
  const int afterStart = events;
  Tick(30);
  EXPECT_EQ(events, afterStart);

  // Equal values never raise it, even when the text is new.
  counter->StopAllCoroutines();
  // The running count was stopped first so that it cannot overwrite these values. The shown text
  // does change to 9, but with both values equal no event follows.
  counter->_currentValue = counter->_previousValue = 9;
  text->SetText("something else");
  counter->ForceDisplayCurrentNumber();
  EXPECT_EQ(text->text(), "9");
  EXPECT_EQ(events, afterStart);

  // With 9 and 10 apart, the same call as before raises exactly one event.
  counter->_currentValue = 10;
  Tick();
  counter->ForceDisplayCurrentNumber();
  EXPECT_EQ(events, afterStart + 1);
}

TEST_F(AnimateNumberChangeTest, IntViewsReadTheLowBitsAndWidenOnWrite) {
  // This is 2^32 + 5; dropping the upper 32 bits leaves 5. Further down, 0xFFFF'FFFF is 4294967295
  // as a 64-bit value, but its low 32 bits read as a signed int are -1.
  counter->_currentValue = 0x1'0000'0005;
  EXPECT_EQ(counter->_currentIntValue(), 5);
  counter->Set_previousIntValue(-3);
  EXPECT_EQ(counter->_previousValue, -3);
  counter->_currentValue = 0xFFFF'FFFF;
  EXPECT_EQ(counter->_currentIntValue(), -1);
}

}  // namespace
