#include <gtest/gtest.h>

#include "AudioKitTestSupport.hpp"
#include "kit/audio/SingleAudioSource.hpp"
#include "platform/engine/core/Time.hpp"

using namespace AudioKitTests;

namespace {

class PlaybackContextTest : public AudioKitTest {
 protected:
  // A looping cue over one tone, with the given fades.
  std::shared_ptr<SoundCue> Looping(float fadeIn, float fadeOut) {
    auto cue = Cue({Clip("hum", 1.0f, true)});
    cue->m_soundProperties.m_fadeInTime = fadeIn;
    cue->m_soundProperties.m_fadeOutTime = fadeOut;
    return cue;
  }
  // RMS over a tenth of a second of output starting at `seconds`.
  double LevelAt(float seconds) const { return output.Rms(0, FramesOf(seconds), FramesOf(0.1f)); }

  AudioManager& manager = MakeManager(8);
};

TEST_F(PlaybackContextTest, AFadeInRisesOnTheMixersOutputOverItsTime) {
  auto cue = Looping(2.0f, 0.0f);
  cue->m_soundProperties.m_volume = {0.5f, 0.5f};
  auto context = cue->Play(&manager, Vector3::zero);
  ASSERT_TRUE(context);
  EXPECT_TRUE(context->IsFadingIn());
  EXPECT_FLOAT_EQ(context->Sources()[0]->Source()->volume(), 0.0f);
  Seconds(3.0f);
  EXPECT_FALSE(context->IsFadingIn());
  // Measured on what the mixer rendered: it climbs in step with the fade, then holds.
  double previous = -1;
  for (float t : {0.1f, 0.5f, 0.9f, 1.3f, 1.7f}) {
    const double level = LevelAt(t);
    EXPECT_GT(level, previous) << "at " << t << " s";
    EXPECT_NEAR(level, 0.5 * kSineRms * (t + 0.05f) / 2.0f, 0.02) << "at " << t << " s";
    previous = level;
  }
  EXPECT_NEAR(LevelAt(2.3f), 0.5 * kSineRms, 0.005);
}

TEST_F(PlaybackContextTest, AFadeStandsStillWhileTheTimeScaleIsZero) {
  Time::SetTimeScale(0.0f);
  auto context = Looping(2.0f, 0.0f)->Play(&manager, Vector3::zero);
  Seconds(3.0f);
  EXPECT_FLOAT_EQ(context->VolumePercentage(), 0.0f);
  EXPECT_LT(output.Rms(0), 1e-6);
  Time::SetTimeScale(1.0f);
  Seconds(1.0f);
  EXPECT_NEAR(context->VolumePercentage(), 0.5f, 0.02f);
}

TEST_F(PlaybackContextTest, StoppingDuringAFadeInFadesOutFromWhereItStood) {
  auto context = Looping(2.0f, 1.0f)->Play(&manager, Vector3::zero);
  Seconds(1.0f);
  const float reached = context->VolumePercentage();
  EXPECT_NEAR(reached, 0.5f, 0.02f);
  context->StopPlayback();
  EXPECT_FALSE(context->IsFadingIn());
  Tick();
  EXPECT_LT(context->VolumePercentage(), reached);  // down at once, no jump back to full
  EXPECT_TRUE(context->IsPlaying());
  Seconds(0.4f);
  EXPECT_NEAR(context->VolumePercentage(), reached - 0.4f - 1.0f / 60, 0.02f);
  Seconds(0.2f);
  EXPECT_FALSE(context->IsPlaying());
  EXPECT_FLOAT_EQ(context->VolumePercentage(), 0.0f);
  // The output fell the same way: from the level the fade-in reached to silence.
  EXPECT_NEAR(LevelAt(0.9f), 0.45 * kSineRms, 0.03);
  EXPECT_LT(LevelAt(1.2f), LevelAt(1.05f));
  EXPECT_LT(output.Rms(0, FramesOf(1.7f)), 1e-6);
}

TEST_F(PlaybackContextTest, AFadeOutOfAFullContextFallsOverItsTimeAndStops) {
  auto cue = Looping(0.0f, 1.0f);
  auto context = cue->Play(&manager, Vector3::zero);
  Seconds(0.5f);
  context->StopPlayback();
  Seconds(1.5f);
  EXPECT_FALSE(context->IsPlaying());
  EXPECT_NEAR(LevelAt(0.3f), kSineRms, 0.005);
  EXPECT_NEAR(LevelAt(0.75f), kSineRms * 0.7, 0.05);
  EXPECT_NEAR(LevelAt(1.15f), kSineRms * 0.3, 0.05);
  EXPECT_LT(output.Rms(0, FramesOf(1.6f)), 1e-6);
}

TEST_F(PlaybackContextTest, StoppingWithoutFadeOutStopsSourcesChildrenAndRetriggersAtOnce) {
  auto continuous = Cue({Clip("tick", 0.2f)}, SoundCue::PlaybackType::PlayAll);
  continuous->m_playbackMode = SoundCue::PlaybackMode::Continuous;
  continuous->m_elements[0].m_delay = {0.3f, 0.3f};
  auto root = Cue({Clip("pad", 5.0f), continuous}, SoundCue::PlaybackType::PlayAll);
  auto context = root->Play(&manager, Vector3::zero);
  ASSERT_EQ(context->Sources().size(), 1u);
  ASSERT_EQ(context->Children().size(), 1u);
  const auto child = context->Children()[0];

  // Between retriggers nothing of the child sounds, yet it counts as playing.
  Seconds(0.6f);
  EXPECT_TRUE(child->Sources().empty() || !child->Sources()[0]->Source()->isPlaying());
  EXPECT_TRUE(child->IsPlaying());

  context->StopPlayback();
  EXPECT_FALSE(context->IsPlaying());
  EXPECT_FALSE(child->IsPlaying());
  const std::size_t stoppedAt = output.frames();
  Seconds(2.0f);
  EXPECT_LT(output.Rms(0, stoppedAt + 1024), 1e-6);  // no retrigger came back
}

TEST_F(PlaybackContextTest, SetVolumeAndPitchReachTheWholeTree) {
  auto child = Cue({Clip("c")});
  auto root = Cue({Clip("a"), Clip("b"), child}, SoundCue::PlaybackType::PlayAll);
  root->m_soundProperties.m_volume = {0.3f, 0.9f};
  auto context = root->Play(&manager, Vector3::zero);
  ASSERT_EQ(context->Sources().size(), 2u);
  context->SetVolume(0.5f);
  for (const OwnedAudioSource* source : context->Sources()) EXPECT_FLOAT_EQ(source->Source()->volume(), 0.5f);
  EXPECT_FLOAT_EQ(context->Children()[0]->Sources()[0]->Source()->volume(), 0.5f);

  // Pitch and position are the context's own sources' only.
  context->SetPitch(2.0f);
  context->UpdatePosition({4, 5, 6});
  for (const OwnedAudioSource* source : context->Sources()) {
    EXPECT_FLOAT_EQ(source->Source()->pitch(), 2.0f);
    EXPECT_EQ(source->Source()->transform().position(), Vector3(4, 5, 6));
  }
  const AudioSource* nested = context->Children()[0]->Sources()[0]->Source();
  EXPECT_FLOAT_EQ(nested->pitch(), 1.0f);
  EXPECT_EQ(nested->transform().position(), Vector3::zero);
}

TEST_F(PlaybackContextTest, ASourceHandedOutAgainLeavesItsOldContext) {
  AudioManager& small = manager;
  auto old = Clip("old", 0.1f)->Play(&small, Vector3::zero);
  ASSERT_EQ(old->Sources().size(), 1u);
  OwnedAudioSource* shared = old->Sources()[0];
  Seconds(0.3f);  // the clip ends: its source is free
  EXPECT_FALSE(old->IsPlaying());
  // The cursor stayed on it, and it is free: the next sound gets it.
  auto fresh = Clip("new", 5.0f)->Play(&small, Vector3::zero);
  ASSERT_EQ(fresh->Sources().size(), 1u);
  ASSERT_EQ(fresh->Sources()[0], shared);
  EXPECT_TRUE(old->Sources().empty());
  old->StopPlayback();
  EXPECT_TRUE(fresh->IsPlaying());
}

TEST_F(PlaybackContextTest, WithItsProviderGoneAStopIsImmediateAndForgetsTheRetriggers) {
  GameObject& object = GameObject::Create("Lone");
  auto& single = object.AddComponent<SingleAudioSource>();
  auto cue = Cue({Clip("tick", 0.1f)}, SoundCue::PlaybackType::PlayAll);
  cue->m_playbackMode = SoundCue::PlaybackMode::Continuous;
  cue->m_soundProperties.m_fadeOutTime = 2.0f;
  auto context = cue->Play(&single, Vector3::zero);
  ASSERT_TRUE(context);
  EXPECT_FLOAT_EQ(context->FadeOutTime(), 2.0f);
  Object::Destroy(single);  // its routines end with it
  Tick();
  EXPECT_EQ(context->AudioProvider(), nullptr);
  EXPECT_TRUE(context->Sources().empty());
  EXPECT_TRUE(context->IsPlaying());  // the retrigger is still on its list
  console.Clear();
  context->StopPlayback();  // no host for a fade: stops now
  EXPECT_FALSE(context->IsPlaying());
  EXPECT_TRUE(console.entries().empty());
}

}  // namespace
