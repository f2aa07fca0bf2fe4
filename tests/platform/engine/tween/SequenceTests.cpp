/*
 * Plays sequences on a simulated clock and checks tweened floats and callback frames at chosen
 * moments. A test builds its timeline first, then calls Tick, where 60 ticks make one second, and
 * reads the values the tweens wrote. The order matters, because a sequence that has started
 * refuses further tweens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/tween/Sequence.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/tween/Tween.hpp"
#include "platform/engine/tween/TweenManager.hpp"

using namespace Platform;
using namespace Platform::Tweening;
using namespace EngineTests;

namespace {

class SequenceTest : public EngineTest {
 protected:
  float x = 0, y = 0, z = 0, w = 0;
  // The getter and setter hold v by reference, so v must outlive the tween; the fixture's members
  // do. Linear easing lets a test read elapsed time straight from the value.
  static Tweener<float> Linear(float& v, float end, float duration) {
    return Tween::To([&v] { return v; }, [&v](float n) { v = n; }, end, duration).SetEase(Ease::Linear);
  }
  std::vector<std::string> events;
  // The frame number is read when the callback runs, not when it is made, so the recorded text
  // shows when the event fired.
  std::function<void()> Note(std::string what) {
    return [this, what] { events.push_back(what + "@" + std::to_string(Time::frameCount())); };
  }
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksKeepTheirTimes) {
  Sequence s = Sequence::Create();
  s.Append(Linear(x, 1, 1.0f))              // 0 .. 1
      .Join(Linear(y, 1, 0.5f))             // 0 .. 0.5, with the last placed
      .AppendInterval(0.5f)                 // 1 .. 1.5
      .AppendCallback(Note("after pause"))  // at 1.5
      .Append(Linear(z, 1, 1.0f))           // 1.5 .. 2.5
      .Insert(0.25f, Linear(w, 1, 0.5f))    // 0.25 .. 0.75
      .InsertCallback(2.0f, Note("at two"))
      .OnComplete(Note("complete"));
  // 1 + 0.5 + 1; the joined and inserted items lie inside that span and do not lengthen it.
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);

  Tick(15);  // 0.25 s
  EXPECT_NEAR(x, 0.25f, 1e-3);
  EXPECT_NEAR(y, 0.5f, 1e-3);
  EXPECT_NEAR(w, 0.0f, 1e-4);
  Tick(15);  // 0.5 s
  EXPECT_NEAR(y, 1.0f, 1e-6);
  EXPECT_NEAR(w, 0.5f, 1e-3);
  Tick(30);  // 1 s
  EXPECT_NEAR(x, 1.0f, 1e-6);
  EXPECT_EQ(w, 1.0f);
  EXPECT_NEAR(z, 0.0f, 1e-4);
  Tick(60);  // 2 s
  EXPECT_NEAR(z, 0.5f, 1e-3);
  Tick(30);
  EXPECT_EQ(z, 1.0f);
  // The frames are the timeline positions times 60: 1.5, 2.0 and 2.5 s.
  EXPECT_EQ(events, (std::vector<std::string>{"after pause@90", "at two@120", "complete@150"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, JoinAfterAnIntervalStartsWithTheInterval) {
  Sequence s = Sequence::Create();
  // The interval is the last item placed, so y runs from 1 to 1.5 s and the interval still sets
  // the end at 2 s.
  s.Append(Linear(x, 1, 1.0f)).AppendInterval(1.0f).Join(Linear(y, 1, 0.5f));
  EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
  Tick(75);  // 1.25 s
  EXPECT_NEAR(y, 0.5f, 1e-3);
}

TEST_F(SequenceTest, PrependMovesEverythingLater) {
  Sequence s = Sequence::Create();
  // Each prepend goes in front of the earlier ones, so the calls read backwards in time: callback
  // at 0, interval to 0.25 s, y to 0.75 s, x to 1.75 s.
  s.Append(Linear(x, 1, 1.0f))
      .Prepend(Linear(y, 1, 0.5f))
      .PrependInterval(0.25f)
      .PrependCallback(Note("first"));
  EXPECT_FLOAT_EQ(s.Duration(), 1.75f);
  Tick(15);  // 0.25 s: the interval is over
  EXPECT_NEAR(y, 0.0f, 1e-4);
  EXPECT_EQ(events, std::vector<std::string>{"first@1"});
  Tick(30);  // 0.75 s
  EXPECT_NEAR(y, 1.0f, 1e-6);
  EXPECT_NEAR(x, 0.0f, 1e-4);
  Tick(30);  // 1.25 s
  EXPECT_NEAR(x, 0.5f, 1e-3);
}

TEST_F(SequenceTest, ChainedTweensOfOneValueStartWhereThePreviousEnded) {
  Sequence s = Sequence::Create();
  s.Append(Linear(x, 10, 1.0f))
      .Append(Linear(x, 20, 1.0f))
      .AppendInterval(0.5f)
      .Append(Linear(x, 0, 0.5f).SetDelay(0.5f));
  Tick(90);
  // Halfway from 10 to 20. Had the second tween taken its start value when it was built, x would
  // run from 0 and be 10 here.
  EXPECT_NEAR(x, 15.0f, 1e-3);
  Tick(75);  // 2.75 s: the last tween's own delay is still running
  EXPECT_NEAR(x, 20.0f, 1e-4);
  // The last tween's delay ends at 3 s, so 3.25 s is halfway from 20 to 0.
  Tick(30);  // 3.25 s
  EXPECT_NEAR(x, 10.0f, 1e-3);
}

TEST_F(SequenceTest, DelaysOfTheSequenceAndOfItsTweensAddUp) {
  Sequence s = Sequence::Create();
  s.Append(Linear(x, 1, 1.0f).SetDelay(0.5f)).SetDelay(0.5f);
  // The tween's delay is part of the timeline, the sequence's own delay is not: x starts moving
  // after 1 s in total.
  EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
  Tick(60);
  EXPECT_NEAR(x, 0.0f, 1e-4);
  Tick(30);
  EXPECT_NEAR(x, 0.5f, 1e-3);
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
  int steps = 0;
  Sequence s = Sequence::Create();
  s.Append(Linear(x, 1, 1.0f)).Append(Linear(y, 1, 1.0f)).SetLoops(2, LoopType::Yoyo).OnStepComplete([&] {
    ++steps;
  });
  // One pass takes 2 s, so 2.5 s is timeline position 1.5 on the way back. x is still at its end
  // because its tween comes later in reverse.
  Tick(150);  // 2.5 s: half way back through the second tween
  EXPECT_EQ(x, 1.0f);
  EXPECT_NEAR(y, 0.5f, 1e-3);
  EXPECT_EQ(steps, 1);
  Tick(60);  // 3.5 s
  EXPECT_EQ(y, 0.0f);
  EXPECT_NEAR(x, 0.5f, 1e-3);
  Tick(30);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, RestartLoopsJumpBackAndRunInnerCallbacksEachLoop) {
  int calls = 0;
  Sequence s = Sequence::Create();
  // The callback sits at time 0 of the timeline, so it is due again as each 0.5 s loop begins.
  s.AppendCallback([&] { ++calls; }).Append(Linear(x, 1, 0.5f)).SetLoops(3);
  Tick(15);
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(x, 0.5f, 1e-3);
  Tick(30);  // 0.75 s: a quarter into the second loop
  EXPECT_NEAR(x, 0.5f, 1e-3);
  EXPECT_EQ(calls, 2);
  Tick(60);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(x, 1.0f);
}

TEST_F(SequenceTest, AKeptPausedSequenceRestartsFromItsStartEveryTime) {
  // The interface's reusable show sequences: built once, paused, kept after completing, tied
  // to their element.
  GameObject& element = GameObject::Create("Element");
  x = 5.0f;
  Sequence show = Sequence::Create().Pause().SetAutoKill(false).SetLink(element);
  // From swaps the direction: x jumps to 0 and then runs to the 5 it held before. That is why x is
  // set ahead of this line.
  show.Append(Linear(x, 0.0f, 0.5f).From()).Join(Linear(y, 1, 0.25f));
  show.OnComplete(Note("shown"));
  EXPECT_EQ(x, 0.0f);  // a From tween takes its start value at once
  Tick(30);
  EXPECT_EQ(x, 0.0f);  // paused

  show.Restart();
  Tick(15);
  EXPECT_NEAR(x, 2.5f, 1e-3);
  Tick(15);
  EXPECT_EQ(x, 5.0f);
  EXPECT_TRUE(show.IsActive());
  EXPECT_TRUE(show.IsComplete());
  EXPECT_EQ(events, std::vector<std::string>{"shown@60"});

  // Restart puts the start values back at once, without waiting for a tick.
  show.Restart();
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 0.0f);
  Tick(6);
  show.Complete();  // at once, with its completion
  EXPECT_EQ(x, 5.0f);
  EXPECT_EQ(y, 1.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"shown@60", "shown@66"}));
  // Playing again, so the destroyed element is seen to end a sequence in mid-run, not one that had
  // finished.
  show.Restart();
  Tick(3);

  Object::Destroy(element);
  Tick(2);
  EXPECT_FALSE(show.IsActive());
}

TEST_F(SequenceTest, CompleteRunsInnerCallbacksOnlyWhenAsked) {
  for (bool withCallbacks : {false, true}) {
    int calls = 0;
    Sequence s = Sequence::Create();
    s.Append(Linear(x, 1, 1.0f)).AppendCallback([&] { ++calls; }).Append(Linear(y, 1, 1.0f));
    // Only 0.1 s in, so the callback at 1 s is still ahead and Complete has to jump over it.
    Tick(6);
    s.Complete(withCallbacks);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(calls, withCallbacks ? 1 : 0);
    EXPECT_FALSE(s.IsActive());
    // Lets the second pass tween from 0 again rather than from values already at their ends.
    x = y = 0;
  }
}

TEST_F(SequenceTest, KillStopsTheWholeTimelineAndKillCompleteFinishesIt) {
  Sequence a = Sequence::Create();
  a.Append(Linear(x, 1, 1.0f)).Append(Linear(y, 1, 1.0f));
  Sequence b = Sequence::Create();
  b.Append(Linear(z, 1, 1.0f)).Append(Linear(w, 1, 1.0f));
  Tick(30);
  a.Kill();
  b.Kill(true);
  Tick(60);
  // Kill leaves x where it was and y never begins, whereas Kill(true) brings z and w to their
  // ends.
  EXPECT_NEAR(x, 0.5f, 1e-3);
  EXPECT_EQ(y, 0.0f);
  EXPECT_EQ(z, 1.0f);
  EXPECT_EQ(w, 1.0f);
  EXPECT_EQ(TweenManager::Of(*engine).ActiveCount(), 0u);
}

TEST_F(SequenceTest, NestedTweensBelongToTheirSequence) {
  auto inner = Linear(x, 1, 1.0f).SetTarget(&x);
  Sequence s = Sequence::Create();
  s.Append(inner);
  EXPECT_FALSE(Tween::IsTweening(&x));  // no longer a top-level tween
  inner.Pause();
  EXPECT_TRUE(console.Contains(LogType::Warning, "nested"));
  Tick(30);
  EXPECT_NEAR(x, 0.5f, 1e-3);  // the sequence plays it regardless

  Sequence other = Sequence::Create();
  // Refused with an error, so inner stays in its first sequence.
  other.Append(inner);  // already nested elsewhere
  EXPECT_TRUE(console.Contains(LogType::Error, "only one sequence"));
  s.Append(Linear(y, 1, 1.0f));  // the sequence has started
  EXPECT_TRUE(console.Contains(LogType::Error, "already started"));
  // The late append changed nothing: the length is still that of inner alone.
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
}

TEST_F(SequenceTest, SequencesNestAndEaseTheirTimeline) {
  Sequence inner = Sequence::Create();
  inner.Append(Linear(x, 1, 1.0f)).Append(Linear(y, 1, 1.0f));
  Sequence outer = Sequence::Create();
  outer.AppendInterval(0.5f).Append(inner).SetEase(Ease::InQuad);
  EXPECT_FLOAT_EQ(outer.Duration(), 2.5f);
  Tick(75);  // 1.25 s of 2.5: eased to 0.25 x 2.5 = 0.625 s of the timeline
  // x starts after the 0.5 s interval, so it has had 0.625 - 0.5 = 0.125 s.
  EXPECT_NEAR(x, 0.125f, 1e-3);
  Tick(75);
  EXPECT_EQ(y, 1.0f);
}

TEST_F(SequenceTest, InfiniteLoopsOfANestedTweenPlayOnce) {
  Sequence s = Sequence::Create();
  s.Append(Linear(x, 1, 1.0f).SetLoops(-1));
  EXPECT_TRUE(console.Contains(LogType::Error, "infinite loops"));
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  Tick(60);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, RewindRestoresEveryStartValueInReverse) {
  x = 3.0f;
  // Without auto-kill off, a finished sequence would be gone and could not be rewound.
  Sequence s = Sequence::Create().SetAutoKill(false);
  s.Append(Linear(x, 10, 0.5f)).Append(Linear(x, 20, 0.5f)).Append(Linear(y, 1, 0.5f));
  Tick(80);
  EXPECT_EQ(x, 20.0f);
  s.Rewind();
  // x was tweened twice, from 3 and from 10. Undoing the later tween first leaves 3; the other
  // order would leave 10.
  EXPECT_EQ(x, 3.0f);
  EXPECT_EQ(y, 0.0f);
  EXPECT_FALSE(s.IsPlaying());
  // Rewind leaves the sequence stopped, so it needs Play; 0.75 s later x is halfway from 10 to 20.
  s.Play();
  Tick(45);
  EXPECT_NEAR(x, 15.0f, 1e-3);
}

}  // namespace
