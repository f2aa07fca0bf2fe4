/*
 * Drives tweens against plain variables and transforms in a test engine, steps that engine a
 * counted number of frames and compares values, callback order and handle state with figures
 * worked out by hand. A frame counts as a sixtieth of a second, so Tick(30) is half a second and
 * the frame counts below are really times. The tests start with timing, loops and killing, go on
 * to callbacks, routines and frame order, and end with the transform shortcuts and the lifetime of
 * handles. Tweens made through the fixture's helper share one number, while those that must be
 * told apart write to locals of their test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/MathTestSupport.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/core/Routine.hpp"
#include "platform/engine/tween/Sequence.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/tween/Tween.hpp"
#include "platform/engine/tween/TweenManager.hpp"
#include "platform/engine/tween/TweenShortcuts.hpp"

using namespace Platform;
using namespace Platform::Tweening;
using namespace EngineTests;
using MathTest::Near;

namespace {

class TweenTest : public EngineTest {
 protected:
  float value = 0.0f;
  // Both lambdas hold the fixture, so two tweens made here in one test write to the same number. A
  // test that compares two tweens gives the second its own variable.
  Tweener<float> ValueTo(float end, float duration) {
    return Tween::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
  }
  std::vector<std::string> events;
  // The name is copied into the returned callback, which can therefore run long after this call.
  // Callbacks append as they run, so the list is also a record of their order.
  std::function<void()> Note(std::string what) {
    return [this, what] { events.push_back(what); };
  }
};

TEST_F(TweenTest, ValueFollowsItsEaseFrameByFrame) {
  ValueTo(10.0f, 1.0f).SetEase(Ease::Linear);
  // 15 frames are 0.25 s, a quarter of the way from 0 to 10.
  Tick(15);
  EXPECT_NEAR(value, 2.5f, 1e-4);
  Tick(15);
  EXPECT_NEAR(value, 5.0f, 1e-4);

  float other = 0.0f;
  Tween::To([&] { return other; }, [&](float v) { other = v; }, 10.0f, 1.0f);  // the default ease: OutQuad
  Tick(30);
  // OutQuad has covered three quarters of the way at half time, so about 7.5 is expected where a
  // linear tween would stand at 5.
  EXPECT_NEAR(other, 10.0f * EaseEvaluate(Ease::OutQuad, 0.5f, 1.0f), 1e-4);
  Tick(30);
  // The first tween has now had 90 frames for a duration of 60, so this also shows that it stays
  // on its end.
  EXPECT_NEAR(value, 10.0f, 1e-6);
  EXPECT_NEAR(other, 10.0f, 1e-6);
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenFirstPlays) {
  auto tween = ValueTo(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart(Note("start"));
  value = 4.0f;  // changed after creation, before the tween plays
  // 29 frames are 0.483 s, one short of the half second of delay, so neither the callback nor the
  // setter may have run.
  Tick(29);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(value, 4.0f);
  Tick(1);  // the delay is over: starts from 4
  EXPECT_EQ(events, std::vector<std::string>{"start"});
  EXPECT_EQ(tween.StartValue(), 4.0f);
  // Half of the way from 4 to 10 is 7. A start value read at creation would have given 5.
  Tick(30);
  EXPECT_NEAR(value, 7.0f, 1e-3);
}

TEST_F(TweenTest, DelayHoldsTheTweenThenTheRestOfTheFrameCounts) {
  ValueTo(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.25f);
  Tick(15);
  EXPECT_EQ(value, 0.0f);
  // The first 15 frames used up the delay exactly; these 15 are 0.25 s of play, hence 2.5.
  Tick(15);
  EXPECT_NEAR(value, 2.5f, 1e-3);
  Tick(60);
  EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, LoopsRunInTheirModes) {
  struct Case {
    LoopType type;
    int loops;
    float at1_25, at1_5;  // 1.25 s and 1.5 s in: a quarter and half way through the second loop
    float end;
  };
  // Restart begins again at 0. Yoyo's second loop runs from 10 back to 0, so a quarter of it
  // stands at 7.5, and an even count ends at 0 while an odd one ends at 10. Incremental starts its
  // second loop at 10, giving 12.5, 15 and finally 20.
  for (Case c :
       {Case{LoopType::Restart, 2, 2.5f, 5.0f, 10.0f}, Case{LoopType::Yoyo, 2, 7.5f, 5.0f, 0.0f},
        Case{LoopType::Yoyo, 3, 7.5f, 5.0f, 10.0f}, Case{LoopType::Incremental, 2, 12.5f, 15.0f, 20.0f}}) {
    // The start is read when the tween first plays, so the end left over from the previous case
    // must be cleared.
    value = 0.0f;
    int steps = 0, completes = 0;
    auto tween = ValueTo(10.0f, 1.0f)
                     .SetEase(Ease::Linear)
                     .SetLoops(c.loops, c.type)
                     .OnStepComplete([&] { ++steps; })
                     .OnComplete([&] { ++completes; });
    Tick(75);
    EXPECT_NEAR(value, c.at1_25, 1e-3) << EnumName(c.type);
    Tick(15);
    EXPECT_NEAR(value, c.at1_5, 1e-3) << EnumName(c.type);
    EXPECT_EQ(steps, 1);
    // Together with the 90 frames before, this runs past the end of 2 and of 3 loops; the extra
    // frames must add no further step or completion.
    Tick(60 * c.loops);
    EXPECT_NEAR(value, c.end, 1e-4) << EnumName(c.type) << " x" << c.loops;
    // The last loop counts as a step too, beside the one completion.
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tween.IsActive());
  }
}

TEST_F(TweenTest, YoyoPlaysTheBackwardLoopAsTheForwardOneReversed) {
  ValueTo(1.0f, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
  Tick(75);  // 0.25 s into the backward loop: the forward loop's value at 0.75 s
  // InQuad is the square of the time, so 0.75 gives 0.5625. Easing the backward loop by its own
  // time would give 1 - 0.0625 = 0.9375 instead.
  EXPECT_NEAR(value, 0.75f * 0.75f, 1e-3);
}

TEST_F(TweenTest, InfiniteLoopsNeverComplete) {
  bool completed = false;
  auto tween = ValueTo(1.0f, 0.5f).SetLoops(-1).OnComplete([&] { completed = true; });
  Tick(600);
  EXPECT_TRUE(tween.IsPlaying());
  EXPECT_FALSE(completed);
  // 600 frames are 10 s, and 10 / 0.5 makes 20 loops.
  EXPECT_EQ(tween.CompletedLoops(), 20);
  tween.Complete();  // ignored, as there is no end
  EXPECT_TRUE(tween.IsActive());
}

TEST_F(TweenTest, KillLeavesTheValueAndCompleteKillJumpsToTheEnd) {
  auto a = ValueTo(10.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Note("a complete")).OnKill(Note("a kill"));
  float b = 0.0f;
  auto bt = Tween::To([&] { return b; }, [&](float v) { b = v; }, 10.0f, 1.0f)
                .OnComplete(Note("b complete"))
                .OnKill(Note("b kill"));
  Tick(30);
  // A plain kill keeps the half-way value and skips the completion callback; with true the tween
  // first writes its end and reports completion, then reports the kill.
  a.Kill();
  bt.Kill(true);
  EXPECT_NEAR(value, 5.0f, 1e-3);
  EXPECT_EQ(b, 10.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"a kill", "b complete", "b kill"}));
  EXPECT_FALSE(a.IsActive());
  Tick(30);
  EXPECT_NEAR(value, 5.0f, 1e-3);
  // The handle outlives the tween, so calls on it must stay harmless and must not bring it back
  // into the manager, whose count is checked below.
  a.Restart();  // a killed tween stays dead
  Tick();
  EXPECT_NEAR(value, 5.0f, 1e-3);
  EXPECT_EQ(TweenManager::Of(*engine).ActiveCount(), 0u);
}

TEST_F(TweenTest, KillByTargetAndByIdMatchOnlyTheirOwn) {
  int owner = 0, other = 0;
  float a = 0, b = 0, c = 0;
  auto ta = Tween::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f).SetTarget(&owner);
  auto tb = Tween::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f).SetTarget(&other).SetId("fade");
  // The id is deliberately the same address as the first tween's target: the two kinds of key must
  // not be mixed up.
  auto tc = Tween::To([&] { return c; }, [&](float v) { c = v; }, 1.0f, 1.0f).SetId(&owner);
  EXPECT_TRUE(Tween::IsTweening(&owner));
  // A tween does write to c, but a target is what SetTarget names, not the variable behind the
  // setter.
  EXPECT_FALSE(Tween::IsTweening(&c));

  EXPECT_EQ(Tween::Kill(&owner), 1);  // the target, not the tween whose id is the same address
  EXPECT_FALSE(ta.IsActive());
  EXPECT_TRUE(tc.IsActive());
  EXPECT_FALSE(Tween::IsTweening(&owner));

  // The second argument completes the tween before killing it, so b lands on 1. The return value
  // counts the tweens that matched.
  EXPECT_EQ(Tween::KillById("fade", true), 1);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(Tween::KillById("nothing"), 0);
  EXPECT_EQ(Tween::KillById(TweenId(&owner)), 1);
  EXPECT_FALSE(tc.IsActive());
}

TEST_F(TweenTest, ANewTweenWithTheSameIdCanReplaceARunningOne) {
  // The services layer's fades: killing by id before starting leaves one fade running.
  auto fade = [&](float to) {
    // The kill comes before the new tween exists; the other way round it would hit the new one as
    // well, since both carry the same id. It leaves the value where it was, so the next fade goes
    // on from there without a jump.
    Tween::KillById(this);
    return ValueTo(to, 0.5f).SetId(this).SetUpdate(true);
  };
  auto first = fade(1.0f);
  Tick(10);
  auto second = fade(0.0f);
  EXPECT_FALSE(first.IsActive());
  const float from = value;
  Tick(15);
  // The second fade goes down from the level the first one reached, so a lower value shows that it
  // alone is writing.
  EXPECT_LT(value, from);
  EXPECT_EQ(TweenManager::Of(*engine).ActiveCount(), 1u);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheTimeScaleIsZero) {
  float scaled = 0.0f;
  Tween::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
  ValueTo(1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
  Time::SetTimeScale(0.0f);
  Tick(30);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_NEAR(value, 0.5f, 1e-3);
  // At double speed 15 frames are half a second for the scaled tween, which goes from 0 to 0.5.
  // The unscaled one gains a plain quarter second, from 0.5 to 0.75.
  Time::SetTimeScale(2.0f);
  Tick(15);
  EXPECT_NEAR(scaled, 0.5f, 1e-3);
  EXPECT_NEAR(value, 0.75f, 1e-3);
}

TEST_F(TweenTest, LinkedTweenDiesWithItsObjectAndPausesWhileItIsInactive) {
  GameObject& holder = GameObject::Create("Holder");
  bool killed = false;
  auto linked = ValueTo(1.0f, 1.0f).SetLink(holder).OnKill([&] { killed = true; });
  float paused = 0.0f;
  auto pausing = Tween::To([&] { return paused; }, [&](float v) { paused = v; }, 1.0f, 1.0f)
                     .SetEase(Ease::Linear)
                     .SetLink(holder, LinkBehaviour::PauseOnDisablePlayOnEnable);
  Tick(6);
  // From here the two link behaviours part: one tween stops with the object, the other plays on.
  holder.SetActive(false);
  const float pausedAt = paused;
  const float linkedAt = value;
  Tick(6);
  EXPECT_EQ(paused, pausedAt);
  EXPECT_GT(value, linkedAt);  // a plain link keeps playing on an inactive object
  EXPECT_FALSE(pausing.IsPlaying());
  holder.SetActive(true);
  Tick(6);
  // Six frames before the pause and six after it make 12 / 60 = 0.2; the frames in between count
  // for nothing.
  EXPECT_NEAR(paused, 0.2f, 1e-3);

  Object::Destroy(holder);
  const float before = value;
  Tick();  // torn down at the end of this frame
  Tick();
  EXPECT_TRUE(killed);
  EXPECT_FALSE(linked.IsActive());
  EXPECT_FALSE(pausing.IsActive());
  // The default OutQuad gains about 0.023 from frame 18 to 19 and about 0.046 over two frames. The
  // bound thus allows the frame in which the object goes, but not a second one.
  EXPECT_LE(value - before, 1.0f / 30.0f + 1e-3);
}

TEST_F(TweenTest, PauseOnDisableStaysPausedWhenTheObjectComesBack) {
  GameObject& holder = GameObject::Create("Holder");
  auto tween = ValueTo(1.0f, 1.0f).SetLink(holder, LinkBehaviour::PauseOnDisable);
  Tick(3);
  holder.SetActive(false);
  Tick();
  holder.SetActive(true);
  Tick(3);
  EXPECT_FALSE(tween.IsPlaying());
  // With this link the object's return does not resume the tween; it takes an explicit Play.
  tween.Play();
  const float at = value;
  Tick();
  EXPECT_GT(value, at);
}

TEST_F(TweenTest, FromJumpsToTheStartAtOnceAndReturns) {
  value = 3.0f;
  // From turns the tween round: the given 10 becomes the start and is written at once, before a
  // frame has run, and the current 3 becomes the end.
  ValueTo(10.0f, 1.0f).SetEase(Ease::Linear).From();
  EXPECT_EQ(value, 10.0f);
  Tick(30);
  // Halfway from 10 down to 3 is 6.5.
  EXPECT_NEAR(value, 6.5f, 1e-3);
  Tick(30);
  EXPECT_EQ(value, 3.0f);

  value = 3.0f;
  ValueTo(10.0f, 1.0f).SetEase(Ease::Linear).From(2.0f, true, true);  // from 3 + 2 to 10
  EXPECT_EQ(value, 5.0f);
  Tick(30);
  EXPECT_NEAR(value, 7.5f, 1e-3);
}

TEST_F(TweenTest, RelativeEndIsAddedToTheStart) {
  value = 2.0f;
  // The end is 2 + 3 = 5 and not 3, because the given value counts from the start.
  ValueTo(3.0f, 1.0f).SetRelative();
  Tick(60);
  EXPECT_EQ(value, 5.0f);
}

TEST_F(TweenTest, IntegerTweensRoundHalfToEven) {
  int count = 0;
  // Paused, so that Goto alone moves it and each step is checked at an exact time.
  auto t = Tween::To([&] { return count; }, [&](int v) { count = v; }, 4, 1.0f).SetEase(Ease::Linear).Pause();
  struct Step {
    float at;
    int shown;
  };
  // 0.5, 1.5 and 2.5 are the halves: to the even neighbour.
  for (Step step : {Step{0.1f, 0}, Step{0.125f, 0}, Step{0.2f, 1}, Step{0.375f, 2}, Step{0.625f, 2},
                    Step{0.7f, 3}, Step{0.875f, 4}, Step{1.0f, 4}}) {
    // The value before rounding is 4 times the time: 0.375 gives 1.5, shown as 2, and 0.625 gives
    // 2.5, also shown as 2. The eighths are exact in binary, so the rounding rule decides and not
    // a float error.
    t.Goto(step.at);
    EXPECT_EQ(count, step.shown) << "at " << step.at;
  }
}

TEST_F(TweenTest, RestartRewindAndCompleteOfAKeptTween) {
  // Without auto-kill the tween stays active after its end, which is what lets the same handle
  // restart, rewind and complete it again.
  auto tween = ValueTo(10.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete(Note("complete"));
  Tick(60);
  EXPECT_EQ(value, 10.0f);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_FALSE(tween.IsPlaying());
  tween.Play();  // a completed tween only plays again through Restart
  EXPECT_FALSE(tween.IsPlaying());

  tween.Restart();
  EXPECT_EQ(value, 0.0f);
  Tick(30);
  EXPECT_NEAR(value, 5.0f, 1e-3);
  // Rewind goes back to the start and also stops, unlike Restart, so the ten frames that follow
  // change nothing.
  tween.Rewind();
  EXPECT_EQ(value, 0.0f);
  EXPECT_FALSE(tween.IsPlaying());
  Tick(10);
  EXPECT_EQ(value, 0.0f);
  tween.Complete();
  EXPECT_EQ(value, 10.0f);
  // One completion came from playing to the end and one from Complete. The run that was rewound
  // halfway added none.
  EXPECT_EQ(events, (std::vector<std::string>{"complete", "complete"}));
  EXPECT_TRUE(tween.IsActive());  // kept: no auto-kill
  tween.Kill();
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, CompleteOfAnAutoKilledTweenKillsIt) {
  auto tween = ValueTo(1.0f, 1.0f).OnComplete(Note("complete")).OnKill(Note("kill"));
  // Works before a single frame has run: the end is written, completion is reported, and auto-kill
  // then ends the tween.
  tween.Complete();
  EXPECT_EQ(value, 1.0f);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(events, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(TweenTest, CallbacksRunInOrderAndMayRestartTheirTween) {
  int restarts = 0;
  // Declared apart from its assignment because the completion lambda refers to the variable and
  // uses it later, when it already holds the finished handle.
  Tweener<float> tween;
  tween = ValueTo(1.0f, 0.25f)
              .SetAutoKill(false)
              .OnStart(Note("start"))
              .OnStepComplete(Note("step"))
              .OnComplete([&] {
                events.push_back("complete");
                // The first completion makes the count 1 and restarts; the second makes it 2 and
                // lets the tween rest, so the test cannot loop for ever.
                if (++restarts < 2) tween.Restart();
              });
  tween.AddOnComplete(Note("then"));  // runs after the completion set before it
  int updates = 0;
  tween.OnUpdate([&] { ++updates; });
  Tick(15);
  // The callback added later still runs although the one before it has just restarted the tween.
  EXPECT_EQ(events, (std::vector<std::string>{"start", "step", "complete", "then"}));
  EXPECT_TRUE(tween.IsPlaying());  // restarted from its own completion
  Tick(15);
  // "start" stands here once: a restart does not repeat it, while steps and completions are
  // reported for each run.
  EXPECT_EQ(events,
            (std::vector<std::string>{"start", "step", "complete", "then", "step", "complete", "then"}));
  // Two runs of 15 frames each report an update per frame, the finishing frames included.
  EXPECT_EQ(updates, 30);
  EXPECT_FALSE(tween.IsPlaying());
}

TEST_F(TweenTest, AThrowingSetterKillsItsTweenAndTheOthersGoOn) {
  int calls = 0;
  auto bad = Tween::To([] { return 0.0f; },
                       [&](float) {
                         if (++calls == 3) throw std::runtime_error("no such property");
                       },
                       1.0f, 1.0f);
  ValueTo(1.0f, 1.0f).SetEase(Ease::Linear);
  Tick(6);
  EXPECT_FALSE(bad.IsActive());
  // Six frames ran but the setter was called three times, so the tween was dropped at its first
  // exception rather than tried again.
  EXPECT_EQ(calls, 3);
  EXPECT_NEAR(value, 0.1f, 1e-3);
  // An ASSERT, since the next lines index the first error and must not run on an empty list.
  ASSERT_EQ(console.Errors().size(), 1u);
  EXPECT_NE(console.Errors()[0].find("[Tween]"), std::string::npos);
  EXPECT_NE(console.Errors()[0].find("no such property"), std::string::npos);
}

TEST_F(TweenTest, RoutinesWaitForCompletionOrKill) {
  class Host : public Behaviour {};
  Host& host = GameObject::Create("Host").AddComponent<Host>();
  auto tween = ValueTo(1.0f, 0.5f);
  auto killed = ValueTo(1.0f, 5.0f);
  bool done = false, doneKilled = false;
  // The tween and the flag are passed as parameters and not captured. Parameters are kept in the
  // coroutine's own frame, whereas captures live in the lambda object, a temporary that is gone
  // after this statement while the routine still waits.
  host.StartCoroutine([](Tween t, bool& flag) -> Routine {
    co_await t.WaitForCompletion();
    flag = true;
  }(tween, done));
  host.StartCoroutine([](Tween t, bool& flag) -> Routine {
    co_await t.WaitForCompletion();
    flag = true;
  }(killed, doneKilled));
  // The tween lasts 30 frames, so this stops one frame before its end.
  Tick(29);
  EXPECT_FALSE(done);
  Tick(1);  // tweens advance before routines resume in the same frame
  EXPECT_TRUE(done);
  EXPECT_FALSE(doneKilled);
  // A kill ends the wait as well, although completion never came; the routine goes on in the next
  // frame.
  killed.Kill();
  Tick();
  EXPECT_TRUE(doneKilled);
}

TEST_F(TweenTest, TweensStepAfterUpdateAndBeforeLateUpdate) {
  GameObject& object = GameObject::Create("Probe");
  Recorder& probe = object.AddComponent<Recorder>(log, "probe");
  Tick();
  ValueTo(1.0f, 1.0f).SetEase(Ease::Linear);
  // Starts at a number the tween never takes, so a hook that did not run fails its check.
  float inUpdate = -1, inLate = -1;
  probe.onUpdate = [&] { inUpdate = value; };
  probe.onLateUpdate = [&] { inLate = value; };
  Tick();
  // Update still sees the value from before this frame's step, LateUpdate the value after it.
  EXPECT_EQ(inUpdate, 0.0f);
  EXPECT_NEAR(inLate, 1.0f / 60.0f, 1e-5);
}

TEST_F(TweenTest, TransformShortcutsMoveScaleAndTurn) {
  Transform& t = GameObject::Create("Platform").transform();
  t.SetLocalPosition({0, 10, 0});
  DOLocalMove(t, {0, 0, 4}, 1.0f).SetEase(Ease::Linear);
  DOScale(t, 3.0f, 1.0f).SetEase(Ease::Linear);
  Tick(30);
  EXPECT_TRUE(Near(t.localPosition(), {0, 5, 2}));
  EXPECT_TRUE(Near(t.localScale(), {2, 2, 2}));
  // The shortcut makes the transform the tween's target, so tweens can be found by it.
  EXPECT_TRUE(Tween::IsTweening(&t));
  Tick(30);
  EXPECT_TRUE(Near(t.localPosition(), {0, 0, 4}));
  EXPECT_FALSE(Tween::IsTweening(&t));

  // Fast turns the short way round; FastBeyond360 by the whole difference.
  t.SetEulerAngles({0, 350, 0});
  DORotate(t, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
  Tick(30);
  // 350 to 10 is 20 degrees the short way, with 0 in the middle. DeltaAngle is used because that
  // middle may read as 0 or as almost 360.
  EXPECT_NEAR(Mathf::DeltaAngle(t.eulerAngles().y, 0.0f), 0.0f, 1e-2f);
  Tick(30);
  EXPECT_NEAR(Mathf::DeltaAngle(t.eulerAngles().y, 10.0f), 0.0f, 1e-2f);
  t.SetLocalEulerAngles({0, 0, 0});
  // A full turn ends in the orientation it starts from, so the short way would not move at all;
  // the checks at 180 and 270 show that it really goes round.
  DOLocalRotate(t, {0, 360, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Tick(30);
  EXPECT_NEAR(t.localEulerAngles().y, 180.0f, 1e-2f);
  Tick(15);
  EXPECT_NEAR(t.localEulerAngles().y, 270.0f, 1e-2f);
  // Lets the turn finish, so it does not write over the rotation set next.
  Tick(15);

  const Quaternion end = Quaternion::Euler(0, 90, 0);
  t.SetRotation(Quaternion::identity);
  DORotateQuaternion(t, end, 1.0f).SetEase(Ease::Linear);
  Tick(30);
  EXPECT_NEAR(Quaternion::Angle(t.rotation(), Quaternion::Euler(0, 45, 0)), 0.0f, 0.05f);
}

// One axis moves and the others stay free, so another tween may move them meanwhile.
TEST_F(TweenTest, SingleAxisMovesLeaveTheOtherAxesToOthers) {
  Transform& t = GameObject::Create("Card").transform();
  t.SetPosition({0, 0, 0});
  DOMoveX(t, 6.0f, 1.0f).SetEase(Ease::Linear);
  DOLocalMoveY(t, -3.0f, 1.0f).SetEase(Ease::Linear);
  Tick(30);
  // The card has no parent, so the world move in x and the local move in y act in the same space:
  // half of 6 and half of -3.
  EXPECT_TRUE(Near(t.position(), {3, -1.5f, 0}));
  Tick(30);
  EXPECT_TRUE(Near(t.position(), {6, -3, 0}));
  DOLocalMoveX(t, 0.0f, 0.5f).SetEase(Ease::Linear);
  DOLocalMoveY(t, 1.0f, 0.5f).SetEase(Ease::Linear);
  Tick(30);
  EXPECT_TRUE(Near(t.localPosition(), {0, 1, 0}));
}

// A jump reads where it starts as it starts, rises by its power halfway through each hop and
// lands exactly; one back onto its own place only rises and falls.
TEST_F(TweenTest, AJumpHopsFromWhereItStartsAndLandsOnItsEnd) {
  Transform& t = GameObject::Create("Deck").transform();
  t.SetPosition({0, 0, 0});
  // The jump is created at y 0 but held back half a second by the interval. It goes to (4, 0, 0)
  // in one second, in 2 hops that rise by 2.
  Sequence::Create().AppendInterval(0.5f).Append(DOJump(t, {4, 0, 0}, 2.0f, 2, 1.0f));
  t.SetPosition({0, 1, 0});  // moved before the jump starts
  Tick(30);
  EXPECT_TRUE(Near(t.position(), {0, 1, 0}));
  Tick(15);  // a quarter: the top of the first hop
  // The straight way from (0, 1) to (4, 0) has reached (1, 0.75) after a quarter; the hop adds its
  // full 2 on top.
  EXPECT_TRUE(Near(t.position(), {1, 0.75f + 2.0f, 0}, 1e-3f));
  Tick(15);  // halfway: between the hops, on the straight way
  EXPECT_TRUE(Near(t.position(), {2, 0.5f, 0}, 1e-3f));
  Tick(30);
  EXPECT_TRUE(Near(t.position(), {4, 0, 0}));

  // Start and end are the same place, so x must hold still in each frame while y rises to 1.5 and
  // falls back.
  DOJump(t, {4, 0, 0}, 1.5f, 1, 0.5f);
  float highest = 0.0f;
  for (int i = 0; i < 30; ++i) {
    Tick();
    highest = std::max(highest, t.position().y);
    EXPECT_NEAR(t.position().x, 4.0f, 1e-4f);
  }
  EXPECT_NEAR(highest, 1.5f, 0.01f);
  EXPECT_TRUE(Near(t.position(), {4, 0, 0}));
}

// A shake swings about where the transform stood as it began, never farther than its
// strength, smaller and smaller with fadeOut, and comes to rest where it started; without
// randomness every swing turns straight back, along one line; snapping keeps whole units.
TEST_F(TweenTest, AShakeSwingsAboutItsStartFadesAndComesBackToIt) {
  Transform& t = GameObject::Create("Camera").transform();
  t.SetLocalPosition({1, 2, 3});
  // Steps the engine itself, so each call measures the stretch after the one before: frames 1 to
  // 20, then 21 to 70 of the shake's 75.
  auto farthest = [&](int frames) {
    float reach = 0.0f;
    for (int i = 0; i < frames; ++i) {
      Tick();
      reach = std::max(reach, Vector3::Distance(t.localPosition(), {1, 2, 3}));
    }
    return reach;
  };
  DOShakePosition(t, 1.25f, 0.35f, 10, 90.0f, false, true).SetUpdate(true);
  const float early = farthest(20);
  const float late = farthest(50);
  EXPECT_GT(early, 0.2f);
  EXPECT_LE(early, 0.35f + 1e-4f);
  EXPECT_LT(late, early) << "fading out";
  Tick(10);
  EXPECT_TRUE(Near(t.localPosition(), {1, 2, 3})) << "back where it started";

  t.SetLocalPosition({0, 0, 0});
  DOShakePosition(t, 1.0f, 0.5f, 10, 0.0f, false, false);
  Tick(3);
  // The direction of an early swing, scaled to length 1, serves as the line that later positions
  // are held against.
  const Vector3 line = t.localPosition().normalized();
  for (int i = 0; i < 50; ++i) {
    Tick();
    const Vector3 at = t.localPosition();
    EXPECT_LE(at.magnitude(), 0.5f + 1e-4f);
    // With a unit line, the length of the cross product is the distance from that line, and it is
    // 0 for the opposite direction too, so swinging back passes.
    EXPECT_LT(Vector3::Cross(line, at).magnitude(), 1e-3f) << "on one line, frame " << i;
  }

  t.SetLocalPosition({0, 0, 0});
  DOShakePosition(t, 0.5f, 3.0f, 10, 90.0f, true, false);
  for (int i = 0; i < 30; ++i) {
    Tick();
    const Vector3 at = t.localPosition();
    EXPECT_EQ(at.x, std::round(at.x));
    EXPECT_EQ(at.y, std::round(at.y));
    EXPECT_EQ(at.z, std::round(at.z));
  }
}

// Blendable moves and turns add their own change each frame: two on one transform sum, and
// a move made meanwhile by hand is kept.
TEST_F(TweenTest, BlendableMovesAndTurnsAddUp) {
  Transform& t = GameObject::Create("Card").transform();
  t.SetLocalPosition({1, 1, 1});
  DOBlendableLocalMoveBy(t, {-0.5f, 0.2f, 0}, 0.5f).SetEase(Ease::Linear);
  DOBlendableLocalMoveBy(t, {-0.5f, -0.4f, 0}, 0.5f).SetEase(Ease::Linear);
  Tick(15);
  // A change from outside halfway through: a tween that wrote absolute positions would wipe it out
  // at the next frame.
  t.SetLocalPosition(t.localPosition() + Vector3{0, 0, 2});
  Tick(15);
  // x is 1 - 0.5 - 0.5 = 0, y is 1 + 0.2 - 0.4 = 0.8, and z keeps the 2 added by hand.
  EXPECT_TRUE(Near(t.localPosition(), {0, 0.8f, 3}, 1e-4f));

  t.SetLocalRotation(Quaternion::Euler(0, 180, 0));
  DOBlendableLocalRotateBy(t, {0, 0, 10}, 0.5f).SetEase(Ease::Linear);
  DOBlendableLocalRotateBy(t, {0, 0, -4}, 0.5f).SetEase(Ease::Linear);
  Tick(30);
  // The turns of 10 and -4 sum to 6 about z, on top of the 180 about y.
  EXPECT_LT(Quaternion::Angle(t.localRotation(), Quaternion::Euler(0, 180, 6)), 0.05f);
}

TEST_F(TweenTest, ATweenOfADestroyedTransformEndsQuietly) {
  GameObject& object = GameObject::Create("Gone");
  auto tween = DOMove(object.transform(), {5, 0, 0}, 1.0f);
  Tick(3);
  Object::Destroy(object);
  Tick(2);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_TRUE(console.Errors().empty());
}

TEST_F(TweenTest, AlphaTweensTouchOnlyTheAlpha) {
  Color colour(0.2f, 0.4f, 0.6f, 1.0f);
  Tween::ToAlpha([&] { return colour; }, [&](Color c) { colour = c; }, 0.0f, 1.0f).SetEase(Ease::Linear);
  Tick(45);
  EXPECT_NEAR(colour.a, 0.25f, 1e-3);
  // Compared exactly: red and blue have to pass through untouched, not merely come out close.
  EXPECT_EQ(colour.r, 0.2f);
  EXPECT_EQ(colour.b, 0.6f);
  Color other = Color::black;
  Tween::To([&] { return other; }, [&](Color c) { other = c; }, Color::white, 1.0f).SetEase(Ease::Linear);
  Tick(30);
  EXPECT_NEAR(other.g, 0.5f, 1e-3);
}

TEST_F(TweenTest, ZeroDurationTweenLandsOnItsEndAtItsFirstStep) {
  bool completed = false;
  ValueTo(7.0f, 0.0f).OnComplete([&] { completed = true; });
  Tick();
  EXPECT_EQ(value, 7.0f);
  EXPECT_TRUE(completed);
}

TEST_F(TweenTest, CallbacksThatHoldTheirOwnTweenAreLetGo) {
  // Each callback below keeps a copy, so the use count tells how many of the callbacks are still
  // alive.
  auto sentinel = std::make_shared<int>(0);
  auto killed = ValueTo(1.0f, 1.0f);
  // The callback holds a handle to the very tween that holds the callback; unless the manager
  // breaks this ring, neither would ever be freed.
  killed.OnComplete([killed, sentinel] {});
  Sequence kept = Sequence::Create().SetAutoKill(false);
  auto inner = ValueTo(2.0f, 0.5f);
  inner.OnUpdate([inner, sentinel] {});
  kept.Append(inner).OnComplete([kept, sentinel] {});
  // This local and the three callbacks make 4.
  EXPECT_EQ(sentinel.use_count(), 4);
  killed.Kill();
  Tick();  // a killed tween is let go at the end of the next update
  EXPECT_EQ(sentinel.use_count(), 3);
  engine.reset();  // the manager lets go of the living ones with its engine
  EXPECT_EQ(sentinel.use_count(), 1);
  // The handle outlives both engine and manager and must still answer, with false.
  EXPECT_FALSE(kept.IsActive());
}

TEST_F(TweenTest, EmptyHandlesIgnoreEverything) {
  Tween none;
  none.SetDelay(1).SetLoops(3).Play().Restart().Complete();
  none.Kill(true);
  EXPECT_FALSE(none.IsActive());
  // Reports that there is nothing to wait for, so a routine waiting on an empty handle would not
  // hang.
  EXPECT_FALSE(none.WaitForCompletion().keepWaiting());
  EXPECT_FALSE(Tween::IsTweening(nullptr));
  EXPECT_EQ(Tween::Kill(nullptr), 0);
}

}  // namespace
