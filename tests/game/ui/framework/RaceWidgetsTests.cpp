// The race screens' countdown and finish banner: numbers rounded up and held at 0, a pulse
// once for each new lower number (with a bounce in the last seconds), the widget fading with
// its text, and the banner's bars sliding through once per activation.

#include <gtest/gtest.h>

#include "game/ui/UITestSupport.hpp"
#include "game/ui/framework/CountdownTimer.hpp"
#include "game/ui/framework/FinishAnimation.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace UITests {
namespace {

using SKV::UI::CountdownTimer;
using SKV::UI::FinishAnimation;

// Tests each widget on a bare engine without the game's managers. The parts a prefab would supply
// are created in code, and time passes just through the ticks.
class RaceWidgetsTest : public EngineTest {
 protected:
  // Makes a new timer on each call, so its pulse and bounce counts start fresh. The references and
  // the mode are set before the tick, so the first update already finds them.
  CountdownTimer& Countdown(CountdownTimer::Mode mode) {
    Platform::GameObject& object = Platform::GameObject::Create("Countdown");
    auto& timer = object.AddComponent<CountdownTimer>();
    timer.text = &Platform::GameObject::Create("Seconds", object.transform()).AddComponent<Platform::UI::Text>();
    timer.m_imgGlow = &Platform::GameObject::Create("Glow", object.transform()).AddComponent<Platform::UI::Image>();
    timer.m_canvasGroup = &object.AddComponent<Platform::UI::CanvasGroup>();
    timer.m_mode = mode;
    Tick();
    return timer;
  }
};

TEST_F(RaceWidgetsTest, TheCountdownRoundsUpAndNeverShowsBelowZero) {
  CountdownTimer& timer = Countdown(CountdownTimer::Mode::Both);
  // Rounding up leaves -2 as it is, so the 0 comes from the lower limit. The 2.1 after it rounds
  // up to 3, and shows that a higher number still changes the text.
  timer.SetTime(-2);
  EXPECT_EQ(timer.text->text(), "0");
  timer.SetTime(2.1f);
  EXPECT_EQ(timer.text->text(), "3");
}

TEST_F(RaceWidgetsTest, EachModePulsesOnceForEachNewLowerNumber) {
  // Six numbers, 5 down to 0, fall in the strong end and bounce in every mode. FlashyEnd pulses
  // for just those; the other two pulse for all 11, the starting 10 included. Both does not count
  // a number twice.
  const struct {
    CountdownTimer::Mode mode;
    int pulses, bounces;  // over 10 .. 0 with the last 5 seconds strong
  } cases[] = {
      {CountdownTimer::Mode::FlashyEnd, 6, 6},
      {CountdownTimer::Mode::SubtleOngoing, 11, 6},
      {CountdownTimer::Mode::Both, 11, 6},
  };
  for (const auto& c : cases) {
    CountdownTimer& timer = Countdown(c.mode);
    for (int seconds = 10; seconds >= 0; --seconds) {
      timer.SetTime(seconds);
      // Lets the timer handle this number before the next one arrives.
      Tick(3);
    }
    timer.SetTime(7);  // a higher number later does not pulse
    Tick(3);
    EXPECT_EQ(timer.Pulses(), c.pulses) << static_cast<int>(c.mode);
    EXPECT_EQ(timer.Bounces(), c.bounces) << static_cast<int>(c.mode);
  }
}

TEST_F(RaceWidgetsTest, TheCountdownFadesWithItsText) {
  CountdownTimer& timer = Countdown(CountdownTimer::Mode::Both);
  timer.SetTime(4);
  TickFor(1.5f);
  EXPECT_GT(timer.m_canvasGroup->alpha(), 0.99f);
  // The empty text alone has to start the fade-out; the time is left at 4.
  timer.text->SetText("");
  TickFor(1.5f);
  EXPECT_LT(timer.m_canvasGroup->alpha(), 0.01f);
}

TEST_F(RaceWidgetsTest, TheBannerSlidesItsBarsThroughOnceAndStops) {
  Platform::GameObject& object = Platform::GameObject::Create("Finish");
  auto& banner = object.AddComponent<FinishAnimation>();
  for (int i = 0; i < 2; ++i) {
    FinishAnimation::Bar bar;
    Platform::GameObject& piece = Platform::GameObject::Create("Bar", object.transform());
    bar.m_rect = &Platform::UI::RectTransform::Of(piece);
    bar.m_textMesh = &piece.AddComponent<Platform::UI::Text>();
    // The bars start and end off to the sides and rest at 0 in between, which the check after half
    // a second looks for.
    bar.m_startOffset = {-1000.0f, 0.0f};
    bar.m_endOffset = {1000.0f, 0.0f};
    bar.m_delay = 0.1f;
    banner.bars.push_back(bar);
  }
  Tick();
  banner.Activate("FINISH");
  EXPECT_EQ(banner.bars[0].m_textMesh->text(), "FINISH");
  // Read before any tick: Activate itself puts the bar at its start, so no frame shows it
  // elsewhere.
  EXPECT_FLOAT_EQ(banner.bars[0].m_rect->anchoredPosition().x, -1000.0f);
  TickFor(0.5f);
  EXPECT_NEAR(banner.bars[0].m_rect->anchoredPosition().x, 0.0f, 1.0f) << "in and staying";
  banner.Activate("AGAIN");
  EXPECT_EQ(banner.bars[0].m_textMesh->text(), "FINISH") << "a running banner is not restarted";
  TickFor(1.5f);
  // Two seconds after activation the banner has moved on one step; four seconds after, it has
  // stopped.
  EXPECT_EQ(banner.Step(), 1);
  TickFor(2.0f);
  EXPECT_FALSE(banner.IsRunning());
  // Clears the text, checked on the second bar to show that the first is not the only one handled.
  banner.Deactivate();
  EXPECT_EQ(banner.bars[1].m_textMesh->text(), "");
}

}  // namespace
}  // namespace UITests
