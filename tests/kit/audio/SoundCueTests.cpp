/*
 * Checks the value types that hold sound settings, then how cues choose, limit, delay and combine
 * what they play. The first two tests work on plain values; the others use SoundCueTest, whose
 * manager has eight sources to hand out. Playing a cue yields a context, and the sources in it
 * tell which clip was chosen, so the selection tests compare names without any sound being
 * rendered. The timing tests let frames pass with Tick or Seconds and then read either the
 * context's state or the mixer's output. Contexts that are not stopped keep their sources, which
 * matters wherever a test plays more than eight times.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "AudioKitTestSupport.hpp"
#include "kit/audio/music/MusicCue.hpp"
#include "kit/audio/RangedFloat.hpp"
#include "platform/engine/audio/AudioMixer.hpp"
#include "platform/engine/math/RandomGenerator.hpp"
#include "platform/engine/core/Time.hpp"

using namespace AudioKitTests;
using Tessarine::Common::RangedFloat;

namespace {

TEST(RangedFloat, KeepsItsEndsInOrderAndDrawsBetweenThem) {
  const RangedFloat range(3.0f, 1.0f);
  EXPECT_FLOAT_EQ(range.m_min, 1.0f);
  EXPECT_FLOAT_EQ(range.m_max, 3.0f);
  // Fixed seeds give the same draws on each run, so the checks on the extremes below can't pass
  // one time and fail the next.
  Random::InitState(7);
  RandomGenerator generator(7);
  float low = 10, high = -10;
  for (int i = 0; i < 2000; ++i) {
    for (float v : {range.GetRandomValue(), range.GetRandomValue(generator)}) {
      EXPECT_GE(v, 1.0f);
      EXPECT_LE(v, 3.0f);
      low = std::min(low, v);
      high = std::max(high, v);
    }
  }
  EXPECT_LT(low, 1.05f);
  EXPECT_GT(high, 2.95f);
  // The generator's form is min + (max - min) * d from its own stream: the same seed, the same values.
  RandomGenerator a(99), b(99);
  EXPECT_FLOAT_EQ(range.GetRandomValue(a), range.GetRandomValue(b));
  EXPECT_FLOAT_EQ(RangedFloat(2.0f, 2.0f).GetRandomValue(), 2.0f);
}

TEST(SoundProperties, TheCopyingFormTakesOnlyThePerSourceParameters) {
  SoundProperties source;
  source.m_volume = {0.2f, 0.4f};
  source.m_pitch = {0.9f, 1.1f};
  source.m_priority = 7;
  source.m_spatialBlend = 1.0f;
  source.m_stereoPan = -0.5f;
  source.m_dopplerLevel = 2.0f;
  source.m_spread = 90.0f;
  source.m_volumeRolloff = AudioRolloffMode::Linear;
  source.m_minDistance = 3.0f;
  source.m_maxDistance = 30.0f;
  // From here on the fields govern the cue as a whole rather than one source. They get values
  // other than the defaults so that a copy of them would show.
  source.m_minRepeatTime = 5.0f;
  source.m_fadeInTime = 1.0f;
  source.m_fadeOutTime = 2.0f;
  source.m_throttle = 3;
  source.m_throttleType = ThrottleType::KillOldest;

  const SoundProperties copy(&source);
  EXPECT_EQ(copy.m_volume, source.m_volume);
  EXPECT_EQ(copy.m_pitch, source.m_pitch);
  EXPECT_EQ(copy.m_priority, 7);
  EXPECT_FLOAT_EQ(copy.m_spatialBlend, 1.0f);
  EXPECT_FLOAT_EQ(copy.m_stereoPan, -0.5f);
  EXPECT_FLOAT_EQ(copy.m_dopplerLevel, 2.0f);
  EXPECT_FLOAT_EQ(copy.m_spread, 90.0f);
  EXPECT_EQ(copy.m_volumeRolloff, AudioRolloffMode::Linear);
  EXPECT_FLOAT_EQ(copy.m_minDistance, 3.0f);
  EXPECT_FLOAT_EQ(copy.m_maxDistance, 30.0f);
  const SoundProperties defaults;
  EXPECT_FLOAT_EQ(copy.m_minRepeatTime, defaults.m_minRepeatTime);
  EXPECT_FLOAT_EQ(copy.m_fadeInTime, 0.0f);
  EXPECT_FLOAT_EQ(copy.m_fadeOutTime, 0.0f);
  EXPECT_EQ(copy.m_throttle, 0);
  EXPECT_EQ(copy.m_throttleType, ThrottleType::DoNotPlay);
  EXPECT_EQ(SoundProperties(nullptr).m_priority, 128);

  SoundProperties child(&source);
  SoundProperties parent;
  parent.m_volume = {0.5f, 0.5f};
  parent.m_pitch = {2.0f, 3.0f};
  // Ends are multiplied pairwise: volume 0.2 * 0.5 = 0.1 and 0.4 * 0.5 = 0.2, pitch 0.9 * 2 = 1.8
  // and 1.1 * 3 = 3.3.
  child.InheritProperties(parent);
  EXPECT_FLOAT_EQ(child.m_volume.m_min, 0.1f);
  EXPECT_FLOAT_EQ(child.m_volume.m_max, 0.2f);
  EXPECT_FLOAT_EQ(child.m_pitch.m_min, 1.8f);
  EXPECT_FLOAT_EQ(child.m_pitch.m_max, 3.3f);
  EXPECT_EQ(child.m_audioMixerGroup, nullptr);  // the parent's, even when it has none
  EXPECT_EQ(child.m_priority, 7);
}

class SoundCueTest : public AudioKitTest {
 protected:
  // Plays the cue and frees its sources again, returning the clip that played ("" for none).
  std::string PlayOnce(SoundCue& cue) {
    auto context = cue.Play(&manager, Vector3::zero);
    std::string played;
    if (context) {
      auto clips = ClipsOf(*context);
      if (!clips.empty()) played = clips.front();
      // Frees the source within the same frame. Tests play hundreds of times without letting time
      // pass, so the eight sources would soon run out.
      context->StopSources();
    }
    return played;
  }
  std::vector<std::string> Sequence(SoundCue& cue, int plays) {
    std::vector<std::string> names;
    for (int i = 0; i < plays; ++i) names.push_back(PlayOnce(cue));
    return names;
  }

  AudioManager& manager = MakeManager(8);
  std::shared_ptr<SoundClip> a = Clip("a"), b = Clip("b"), c = Clip("c"), d = Clip("d");
};

TEST_F(SoundCueTest, WeightsSetHowOftenEachElementPlays) {
  auto cue = Cue({a, b, c});
  cue->m_elements[0].m_weighting = 1;
  cue->m_elements[1].m_weighting = 0;
  cue->m_elements[2].m_weighting = 3;
  std::map<std::string, int> counts;
  for (const auto& name : Sequence(*cue, 4000)) ++counts[name];
  // The weights add up to 4, so of 4000 plays about 1000 go to a, 3000 to c and none to b.
  EXPECT_EQ(counts["b"], 0);
  EXPECT_EQ(counts["a"] + counts["c"], 4000);
  EXPECT_NEAR(static_cast<double>(counts["c"]) / counts["a"], 3.0, 0.3);
}

TEST_F(SoundCueTest, ZeroTotalWeightWarnsAndPicksAnyElement) {
  auto cue = Cue({a, b});
  for (auto& element : cue->m_elements) element.m_weighting = 0;
  cue->m_elements[1].m_weighting = -5;  // a hand-written asset: counts as 0
  std::set<std::string> seen;
  for (const auto& name : Sequence(*cue, 200)) seen.insert(name);
  EXPECT_EQ(seen, (std::set<std::string>{"a", "b"}));
  // Taken as it stands, -5 would make the total negative; counted as 0 it leaves the total at
  // zero, which is the case that warns and draws from both.
  EXPECT_TRUE(console.Contains(LogType::Warning, "Total weight of all SoundCue elements is 0"));
}

TEST_F(SoundCueTest, RandomHistoryAvoidsTheLatestPicks) {
  auto cue = Cue({a, b, c, d});
  cue->m_randomHistoryLength = 2;
  const auto names = Sequence(*cue, 500);
  for (std::size_t i = 2; i < names.size(); ++i) {
    EXPECT_NE(names[i], names[i - 1]) << "pick " << i;
    EXPECT_NE(names[i], names[i - 2]) << "pick " << i;
  }

  // With a history as long as the list, every element plays once per round; the round
  // after starts afresh and may repeat the one just played.
  auto full = Cue({a, b, c, d});
  full->m_randomHistoryLength = 4;
  bool repeatedAcrossRounds = false;
  for (int round = 0; round < 50; ++round) {
    const auto picks = Sequence(*full, 4);
    EXPECT_EQ(std::set<std::string>(picks.begin(), picks.end()).size(), 4u) << "round " << round;
    // Four picks make one round. This fifth one opens the next, where the last name may return,
    // and the three plays below complete it, so each pass of the loop starts on a round boundary.
    const auto next = Sequence(*full, 1);
    repeatedAcrossRounds |= next[0] == picks[3];
    Sequence(*full, 3);  // finish that round
  }
  // An even draw repeats the last name one time in four, so 50 tries without a repeat would have a
  // chance below one in a million.
  EXPECT_TRUE(repeatedAcrossRounds);
}

TEST_F(SoundCueTest, SequencesWrapHoldOrRestartAfterAPause) {
  auto wrap = Cue({a, b, c}, SoundCue::PlaybackType::Sequential);
  EXPECT_EQ(Sequence(*wrap, 5), (std::vector<std::string>{"a", "b", "c", "a", "b"}));
  auto hold = Cue({a, b, c}, SoundCue::PlaybackType::SequentialRepeatLast);
  EXPECT_EQ(Sequence(*hold, 5), (std::vector<std::string>{"a", "b", "c", "c", "c"}));

  auto reset = Cue({a, b, c}, SoundCue::PlaybackType::Sequential);
  reset->m_sequenceResetDelay = 2.0f;
  EXPECT_EQ(Sequence(*reset, 2), (std::vector<std::string>{"a", "b"}));
  Seconds(1.5f);
  EXPECT_EQ(Sequence(*reset, 1), (std::vector<std::string>{"c"}));
  // The cue's clock is unscaled: a paused game does not hold the reset off.
  Time::SetTimeScale(0.0f);
  Seconds(2.1f);
  EXPECT_EQ(Sequence(*reset, 2), (std::vector<std::string>{"a", "b"}));
}

TEST_F(SoundCueTest, APlayWithinTheMinimumRepeatTimeGivesNoContext) {
  auto cue = Cue({a});
  cue->m_soundProperties.m_minRepeatTime = 0.1f;
  EXPECT_TRUE(cue->Play(&manager, Vector3::zero));
  Tick(3);  // 0.05 s
  EXPECT_FALSE(cue->Play(&manager, Vector3::zero));
  // Seven ticks are about 0.117 s since the first play but only 0.067 s since the refused one, so
  // a refusal doesn't restart the wait.
  Tick(4);
  EXPECT_TRUE(cue->Play(&manager, Vector3::zero));
  // Forgets the time of the latest play; without it this second play in the same frame would be
  // refused.
  cue->ResetState();
  EXPECT_TRUE(cue->Play(&manager, Vector3::zero));
  EXPECT_TRUE(console.entries().empty());
}

TEST_F(SoundCueTest, ThrottleKillsTheOldestOrRefuses) {
  auto kill = Cue({Clip("long", 10.0f)});
  kill->m_soundProperties.m_throttle = 2;
  kill->m_soundProperties.m_throttleType = ThrottleType::KillOldest;
  kill->m_soundProperties.m_fadeOutTime = 0.5f;
  auto first = kill->Play(&manager, Vector3::zero);
  auto second = kill->Play(&manager, Vector3::zero);
  // The limit of two is reached, so this play starts the oldest one's fade-out and begins at once.
  // For half a second three contexts are playing.
  auto third = kill->Play(&manager, Vector3::zero);
  ASSERT_TRUE(first && second && third);
  EXPECT_TRUE(first->IsPlaying());  // fading out
  Seconds(0.6f);
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_TRUE(second->IsPlaying());
  EXPECT_TRUE(third->IsPlaying());

  auto refuse = Cue({Clip("long", 10.0f)});
  refuse->m_soundProperties.m_throttle = 2;
  refuse->m_soundProperties.m_throttleType = ThrottleType::DoNotPlay;
  auto one = refuse->Play(&manager, Vector3::zero);
  auto two = refuse->Play(&manager, Vector3::zero);
  EXPECT_FALSE(refuse->Play(&manager, Vector3::zero));
  // This cue has no fade-out, so the stop takes effect at once and frees exactly one place: the
  // next play gets it, the one after is refused.
  two->StopPlayback();
  EXPECT_TRUE(refuse->Play(&manager, Vector3::zero));
  EXPECT_FALSE(refuse->Play(&manager, Vector3::zero));
  EXPECT_TRUE(one->IsPlaying());
}

TEST_F(SoundCueTest, AnUnthrottledCueForgetsItsFinishedPlays) {
  auto cue = Cue({a});
  for (int i = 0; i < 100; ++i) PlayOnce(*cue);
  // Stopped plays don't pile up: after 100 of them at most the last is still counted.
  EXPECT_LE(cue->PlayingInstanceCount(), 1u);
}

TEST_F(SoundCueTest, ChanceToPlayOfZeroNeverPlaysAndOfOneAlways) {
  auto never = Cue({a});
  never->m_elements[0].m_chanceToPlay = 0.0f;
  auto always = Cue({a});
  auto half = Cue({a});
  half->m_elements[0].m_chanceToPlay = 0.5f;
  int played = 0;
  for (int i = 0; i < 400; ++i) {
    EXPECT_EQ(PlayOnce(*never), "");
    EXPECT_EQ(PlayOnce(*always), "a");
    played += PlayOnce(*half) == "a";
  }
  // 400 even chances give 200 with a standard deviation of 10, so the margin is four of them.
  EXPECT_NEAR(played, 200, 40);
  // The chosen element failing still gives a context; it just never plays.
  auto context = never->Play(&manager, Vector3::zero);
  ASSERT_TRUE(context);
  EXPECT_FALSE(context->IsPlaying());
}

TEST_F(SoundCueTest, NestedVolumesMultiplyAndTheParentsGroupWins) {
  auto mixer = AudioMixer::Create("Mix");
  auto sfx = mixer->AddGroup("SFX", *mixer->master());
  auto ui = mixer->AddGroup("UI", *mixer->master());
  auto child = Cue({a});
  child->m_soundProperties.m_volume = {0.8f, 1.0f};
  child->m_soundProperties.m_pitch = {1.2f, 1.2f};
  child->m_soundProperties.m_audioMixerGroup = ui;
  auto parent = Cue({child});
  parent->m_soundProperties.m_volume = {0.5f, 0.5f};
  parent->m_soundProperties.m_audioMixerGroup = sfx;
  // The child's volume is drawn anew on each play, so the range is sampled 50 times: 0.5 times 0.8
  // to 1.0 gives 0.4 to 0.5.
  for (int i = 0; i < 50; ++i) {
    auto context = parent->Play(&manager, Vector3::zero);
    ASSERT_TRUE(context);
    ASSERT_EQ(context->Children().size(), 1u);
    ASSERT_EQ(context->Children()[0]->Sources().size(), 1u);
    const AudioSource* source = context->Children()[0]->Sources()[0]->Source();
    EXPECT_GE(source->volume(), 0.4f - 1e-6f);
    EXPECT_LE(source->volume(), 0.5f + 1e-6f);
    EXPECT_FLOAT_EQ(source->pitch(), 1.2f);
    EXPECT_EQ(source->outputAudioMixerGroup(), sfx);
    // Without this the ninth round would find the manager's eight sources taken.
    context->StopSources();
  }
  // An element that ignores its parents keeps the child's own settings.
  parent->m_elements[0].m_ignoreParentProperties = true;
  auto context = parent->Play(&manager, Vector3::zero);
  const AudioSource* source = context->Children()[0]->Sources()[0]->Source();
  EXPECT_GE(source->volume(), 0.8f);
  EXPECT_EQ(source->outputAudioMixerGroup(), ui);
}

TEST_F(SoundCueTest, ElementDelaysPostponeTheStart) {
  auto cue = Cue({a, ClipOf(Tone("low", 1.0f, 220.0f))}, SoundCue::PlaybackType::PlayAll);
  cue->m_elements[1].m_delay = {0.5f, 0.5f};
  auto context = cue->Play(&manager, Vector3::zero);
  // The delayed element takes its source right away and is listed before it can be heard.
  ASSERT_EQ(ClipsOf(*context), (std::vector<std::string>{"a", "low"}));
  Seconds(0.8f);
  // Before the delay one tone sounds (440 Hz: 88 crossings in 0.1 s), after it both add up.
  const std::size_t early = FramesOf(0.2f), late = FramesOf(0.6f), span = FramesOf(0.1f);
  EXPECT_NEAR(output.Rms(0, early, span), kSineRms, 0.01);
  EXPECT_NEAR(output.ZeroCrossings(0, early, span), 88, 2);
  // Sines of different frequency add by their squares: 0.5 + 0.5 = 1, and the root of that is 1.
  EXPECT_NEAR(output.Rms(0, late, span), 1.0, 0.02);  // two unrelated sines of 0.707 each
}

TEST_F(SoundCueTest, AContinuousCueReplaysItsClipUntilStopped) {
  auto cue = Cue({Clip("blip", 2.0f)}, SoundCue::PlaybackType::PlayAll);
  cue->m_playbackMode = SoundCue::PlaybackMode::Continuous;
  cue->m_elements[0].m_delay = {0.5f, 0.5f};
  EXPECT_TRUE(cue->IsLoopOrContinuous());
  auto context = cue->Play(&manager, Vector3::zero);
  ASSERT_TRUE(context);
  // The fourth play starts at 8 s and would last until 10 s, so the stop at 9 s cuts it short.
  Seconds(9.0f);
  context->StopPlayback();
  Seconds(3.0f);
  EXPECT_FALSE(context->IsPlaying());
  // It starts 0.5 s in and then every 2.5 s (each restart lands on the next mixer block).
  const auto onsets = Onsets(0.2);
  ASSERT_EQ(onsets.size(), 4u);
  const double expected[] = {0.5, 3.0, 5.5, 8.0};
  for (std::size_t i = 0; i < onsets.size(); ++i) EXPECT_NEAR(onsets[i], expected[i], 0.05) << "play " << i;
  EXPECT_LT(output.Rms(0, FramesOf(9.1f)), 1e-6);
}

TEST_F(SoundCueTest, FailuresWarnAndPlayNothing) {
  EXPECT_FALSE(Cue({})->Play(&manager, Vector3::zero));
  EXPECT_TRUE(console.Contains(LogType::Warning, "No elements to play"));

  auto cue = Cue({a});
  // Played directly, a clip that gets no source returns no context; inside a cue, as below, the
  // same failure ends in a context that is not playing.
  EXPECT_FALSE(a->Play(nullptr, Vector3::zero));
  EXPECT_TRUE(console.Contains(LogType::Warning, "Audio source provider is null."));
  // A cue whose clip could not play still hands back its (silent) context.
  auto silent = cue->Play(nullptr, Vector3::zero);
  ASSERT_TRUE(silent);
  EXPECT_FALSE(silent->IsPlaying());

  std::vector<std::shared_ptr<SoundPlaybackContext>> held;
  // Eight 5 s clips take up the manager's eight sources, so the play after them has none to get.
  for (int i = 0; i < 8; ++i) held.push_back(Clip("x", 5.0f)->Play(&manager, Vector3::zero));
  console.Clear();
  EXPECT_FALSE(a->Play(&manager, Vector3::zero));
  EXPECT_TRUE(console.Contains(LogType::Warning, "Could not get an audio source from provider"));
}

TEST_F(SoundCueTest, ClipsLoadAndUnloadTheirDataOnlyWhenNeeded) {
  // The nested cue puts b one level down, so Load and Unload have to pass through it to get there.
  auto cue = Cue({a, Cue({b})});
  a->m_audioClip->UnloadAudioData();  // a made clip keeps its samples: nothing to unload
  EXPECT_EQ(a->m_audioClip->loadState(), AudioDataLoadState::Loaded);
  cue->Unload();
  cue->Load();
  EXPECT_EQ(b->m_audioClip->loadState(), AudioDataLoadState::Loaded);
  EXPECT_FALSE(cue->PlaysIn3DSpace());
  cue->m_soundProperties.m_spatialBlend = 0.5f;
  EXPECT_TRUE(cue->PlaysIn3DSpace());
  // A clip is 3D when its latest play's source blends in 3D.
  EXPECT_FALSE(a->PlaysIn3DSpace());
  SoundProperties spatial;
  spatial.m_spatialBlend = 1.0f;
  std::shared_ptr<SoundPlaybackContext> context;
  // Called directly so that the spatial settings can be handed in, as a parent cue's would be.
  a->PlayInternal(&manager, {1, 2, 3}, context, &spatial, 0.0f);
  EXPECT_TRUE(a->PlaysIn3DSpace());
  EXPECT_EQ(a->LatestSource()->transform().position(), Vector3(1, 2, 3));
}

}  // namespace
