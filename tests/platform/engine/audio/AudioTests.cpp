/*
 * Plays known signals through the engine's audio system and measures what comes out: level, zero
 * crossings, silence and the exact frame of the first sound. Ticks move the engine at 60 frames a
 * second, and the audio system renders whole blocks of 1024 frames at 48000 Hz, so positions and
 * levels move on block by block. AudioTest captures the output from the start, while
 * UnheardAudioTest begins without a listener to the output so that the unmixed path can be
 * compared with the mixed one. Tests that change a gain usually tick twice and clear the capture
 * before they measure. The last tests cover clips, WAV files and mixers loaded from data.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/AudioTestSupport.hpp"
#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/TempFolder.hpp"
#include "platform/engine/audio/AudioClip.hpp"
#include "platform/engine/audio/AudioFilter.hpp"
#include "platform/engine/audio/AudioListener.hpp"
#include "platform/engine/audio/AudioMixer.hpp"
#include "platform/engine/audio/AudioSettings.hpp"
#include "platform/engine/audio/AudioSource.hpp"
#include "platform/engine/audio/AudioWav.hpp"
#include "platform/engine/assets/Resources.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/tween/Tween.hpp"

using namespace Platform;
using namespace EngineTests;
using namespace AudioTests;

namespace {

constexpr double kSineRms = 0.70710678;  // of a full-scale sine

class AudioTest : public EngineTest {
 protected:
  // Members are built after the base class, so the engine already exists when the capture attaches
  // to it. The capture stays attached for the whole test, which means the blocks are really mixed.
  OutputCapture output{*engine};
  std::shared_ptr<AudioClip> tone = AudioClip::CreateTone("A440", 440.0f, 4.0f);

  // Each source gets an object of its own, so destroying source.gameObject() between cases
  // silences that source and nothing else.
  AudioSource& MakeSource(const std::shared_ptr<AudioClip>& clip, std::string name = "Source") {
    AudioSource& source = GameObject::Create(std::move(name)).AddComponent<AudioSource>();
    source.SetClip(clip);
    return source;
  }
  // Rounds to whole ticks: 0.25 s is 15 ticks and 0.15 s is 9. The audio rendered may be up to a
  // block shorter, as only whole blocks are made.
  void Seconds(float seconds) { Tick(static_cast<int>(std::lround(seconds * 60.0f))); }
};

TEST_F(AudioTest, ToneAtHalfVolumeMeasuresItsRmsAndPeak) {
  AudioSource& source = MakeSource(tone);
  source.SetVolume(0.5f);
  source.Play();
  Seconds(1.0f);
  // A second of frames renders 46 whole blocks; the clock follows them.
  EXPECT_EQ(output.frames(), 46u * 1024u);
  // One second is 48000 / 1024 = 46.875 blocks. The unfinished block is not rendered yet, so the
  // audio clock stands at 46 blocks and not at 1.0.
  EXPECT_DOUBLE_EQ(AudioSettings::dspTime(), 46.0 * 1024.0 / kRate);
  for (int channel : {0, 1}) {
    EXPECT_NEAR(output.Rms(channel), 0.5 * kSineRms, 0.002);
    EXPECT_NEAR(output.Peak(channel), 0.5, 0.002);
  }
  // Half a second of it written to a WAV file and read back keeps its level.
  TempFolder folder;
  // The samples are interleaved stereo, so kRate of them are 24000 frames, half a second.
  std::vector<float> half(output.samples().begin(), output.samples().begin() + kRate);
  ASSERT_TRUE(AudioWav::Write(folder / "out.wav", half, 2, kRate));
  auto wav = AudioWav::Read(folder / "out.wav");
  ASSERT_TRUE(wav);
  EXPECT_EQ(wav->channels, 2);
  EXPECT_EQ(wav->sampleRate, kRate);
  ASSERT_EQ(wav->samples.size(), half.size());
  // The step of 97 is odd, so the checks land on both channels in turn. The tolerance is a little
  // over one step of a 16-bit sample.
  for (std::size_t i = 0; i < half.size(); i += 97) EXPECT_NEAR(wav->samples[i], half[i], 1.0 / 32000);
}

TEST_F(AudioTest, PitchAndClipRateSetTheHeardFrequency) {
  struct Case {
    float pitch;
    int clipRate;
    int crossingsPerSecond;
  };
  // A 440 Hz sine crosses zero 880 times a second, and the pitch scales that number. The clip's
  // own rate must not: 24000 and 22050 Hz clips are resampled to the output rate and sound at the
  // same frequency.
  for (Case c : {Case{1.0f, 48000, 880}, Case{2.0f, 48000, 1760}, Case{0.5f, 48000, 440},
                 Case{1.0f, 24000, 880}, Case{2.0f, 22050, 1760}}) {
    output.Clear();
    AudioSource& source = MakeSource(AudioClip::CreateTone("tone", 440.0f, 4.0f, 1.0f, c.clipRate));
    source.SetPitch(c.pitch);
    source.Play();
    Seconds(1.0f);
    // Stopped before the next case, whose source would otherwise be mixed with this one.
    source.Stop();
    // Counts over half a second of output and doubles it to get crossings per second.
    const int crossings = output.ZeroCrossings(0, 0, kRate / 2) * 2;
    EXPECT_NEAR(crossings, c.crossingsPerSecond, 4) << "pitch " << c.pitch << " at " << c.clipRate << " Hz";
    EXPECT_NEAR(output.Rms(0, 0, kRate / 2), kSineRms, 0.01);
  }
}

TEST_F(AudioTest, StereoClipsKeepTheirSidesAndNegativePitchPlaysBackwards) {
  // A stereo ramp: left rises from 0 to 1 over the clip, right falls from 0 to -1.
  const int frames = 48000;
  auto ramp = AudioClip::Create("ramp", frames, 2, 48000);
  std::vector<float> data;
  for (int i = 0; i < frames; ++i) {
    data.push_back(static_cast<float>(i) / frames);
    data.push_back(-static_cast<float>(i) / frames);
  }
  // With this ramp the value of an output sample tells which clip frame it was read from, so
  // position errors show directly as level errors.
  ASSERT_TRUE(ramp->SetData(data, 0));
  struct Case {
    float pitch;
    float firstLeft;  // the left sample of the first output frame
    float slope;      // per output frame
  };
  // Backward play begins on the clip's last frame. For pitch -1 the first left sample is 1 -
  // 1/48000, the value stored in frame 47999, which is why the expected value below takes off 1 /
  // frames for negative pitches.
  for (Case c : {Case{1.0f, 0.0f, 1.0f / frames}, Case{0.75f, 0.0f, 0.75f / frames},
                 Case{-1.0f, 1.0f, -1.0f / frames}, Case{-2.5f, 1.0f, -2.5f / frames}}) {
    output.Clear();
    AudioSource& source = MakeSource(ramp);
    source.SetPitch(c.pitch);
    source.Play();
    Seconds(0.25f);
    ASSERT_GE(output.frames(), 8192u);
    // Frames 1023 and 1024 lie on either side of a block boundary, and 8191 ends the eighth block.
    // A position lost or repeated between blocks would show there.
    for (std::size_t f : {std::size_t{0}, std::size_t{1}, std::size_t{1023}, std::size_t{1024},
                          std::size_t{5001}, std::size_t{8191}}) {
      const float expected = std::max(
          0.0f, c.firstLeft + c.slope * static_cast<float>(f) - (c.pitch < 0 ? 1.0f / frames : 0.0f));
      // The tolerance is less than ten clip frames of the ramp, whose step is 1 / 48000.
      EXPECT_NEAR(output.At(f, 0), expected, 2e-4) << "pitch " << c.pitch << " frame " << f;
      EXPECT_NEAR(output.At(f, 1), -output.At(f, 0), 1e-6) << "pitch " << c.pitch << " frame " << f;
    }
    // Removes the source so that the next case starts with nothing else in the mix.
    Object::DestroyImmediate(source.gameObject());
  }
  // More than two channels: the front pair is heard.
  output.Clear();
  AudioSource& quad = MakeSource(AudioClip::CreateTone("quad", 440.0f, 1.0f, 1.0f, 48000, 4));
  quad.SetPitch(1.5f);
  quad.Play();
  Seconds(0.25f);
  EXPECT_NEAR(output.Rms(0), kSineRms, 0.01);
  EXPECT_NEAR(output.Rms(1), kSineRms, 0.01);
  // Pitch 1.5 turns 440 Hz into 660, which is 1320 crossings a second. An eighth of a second is
  // counted and multiplied by 8.
  EXPECT_NEAR(output.ZeroCrossings(0, 0, kRate / 8) * 8, 1320, 8);
}

TEST_F(AudioTest, MixerGroupsScaleByTheirDecibelsThroughTheTree) {
  auto mixer = AudioMixer::Create("Game");
  // A group's gain is 10^(dB / 20) times its parent's. -6 dB gives 0.501, and Engines below SFX
  // adds up to -12 dB, which gives 0.251.
  auto sfx = mixer->AddGroup("SFX", *mixer->master(), -6.0f);
  auto engines = mixer->AddGroup("Engines", *sfx, -6.0f);
  ASSERT_TRUE(mixer->ExposeParameter("SFXVol", "Master/SFX:Volume"));
  AudioSource& plain = MakeSource(tone);
  plain.Play();
  Seconds(0.5f);
  // Levels are compared with a source that is routed to no group, so the ratios show the groups
  // alone.
  const double reference = output.Rms(0);
  plain.Stop();

  struct Case {
    std::shared_ptr<AudioMixerGroup> group;
    double ratio;
  };
  AudioSource& routed = MakeSource(tone);
  for (Case c : {Case{sfx, 0.501}, Case{engines, 0.251}, Case{mixer->master(), 1.0}}) {
    routed.SetOutputAudioMixerGroup(c.group);
    routed.Play();
    Tick();
    output.Clear();
    Seconds(0.5f);
    EXPECT_NEAR(output.Rms(0) / reference, c.ratio, 0.002) << c.group->path();
  }
  // An exposed volume set from code wins until it is cleared; -80 dB is silence.
  routed.SetOutputAudioMixerGroup(engines);
  EXPECT_TRUE(mixer->SetFloat("SFXVol", -80.0f));
  Tick(2);
  output.Clear();
  Seconds(0.25f);
  // The peak is exactly 0, though 10^(-80 / 20) would still be 0.0001: the lowest volume is
  // treated as silence.
  EXPECT_EQ(output.Peak(0), 0.0);
  float value = 0;
  EXPECT_TRUE(mixer->GetFloat("SFXVol", value));
  EXPECT_EQ(value, -80.0f);
  EXPECT_TRUE(mixer->ClearFloat("SFXVol"));
  EXPECT_TRUE(mixer->GetFloat("SFXVol", value));
  // Clearing the value set from code brings back the group's own -6 dB.
  EXPECT_EQ(value, -6.0f);
  EXPECT_FALSE(mixer->SetFloat("NoSuch", 0.0f));
  EXPECT_NEAR(engines->EffectiveGain(), 0.251, 0.001);
}

TEST_F(AudioTest, SnapshotTransitionsInterpolateTheParameters) {
  auto mixer = AudioMixer::Create("Game");
  auto music = mixer->AddGroup("Music", *mixer->master(), 0.0f);
  mixer->AddParameter(*music, "HighpassCutoff", 10.0f);
  auto loud = mixer->AddSnapshot("Loud", {{"Master/Music:Volume", 0.0f}});
  auto quiet =
      mixer->AddSnapshot("Quiet", {{"Master/Music:Volume", -20.0f}, {"Master/Music:HighpassCutoff", 500.0f}});
  AudioSource& source = MakeSource(tone);
  source.SetOutputAudioMixerGroup(music);
  source.Play();

  // After half of the second the volume is half way from 0 to -20 dB, and the cutoff half way from
  // 10 to 500, which is 255. Volume is blended in decibels and not in gain.
  quiet->TransitionTo(1.0f);
  Seconds(0.5f);
  EXPECT_NEAR(music->volume(), -10.0f, 0.05f);
  EXPECT_NEAR(*mixer->GetParameter("Master/Music:HighpassCutoff"), 255.0f, 1.0f);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(music->volume(), -20.0f);
  // The output fell with it, a window at a time (windows of whole periods of the tone).
  const auto windows = output.WindowRms(0, 4800);
  // One second renders 46 blocks or 47104 frames, which hold nine whole windows of 4800.
  ASSERT_GE(windows.size(), 9u);
  for (std::size_t i = 1; i < windows.size(); ++i) EXPECT_LT(windows[i], windows[i - 1]) << i;
  output.Clear();
  Seconds(0.25f);
  // -20 dB is a gain of 0.1.
  EXPECT_NEAR(output.Rms(0), kSineRms * 0.1, 0.001);

  // Half and half of the two: the blend of their values, from wherever the mixer is now.
  std::vector<std::shared_ptr<AudioMixerSnapshot>> both{loud, quiet};
  std::vector<float> weights{1.0f, 1.0f};
  // The weights are relative: 1 and 1 make each snapshot count for half, so the target is (0 - 20)
  // / 2 = -10 dB. The start is the current -20, which puts the middle of the transition at -15.
  mixer->TransitionToSnapshots(both, weights, 0.5f);
  Seconds(0.25f);
  EXPECT_NEAR(music->volume(), -15.0f, 0.05f);
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(music->volume(), -10.0f);

  // A transition on the scaled clock stands still at time scale 0; unscaled ones go on.
  loud->TransitionTo(1.0f);
  Time::SetTimeScale(0.0f);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(music->volume(), -10.0f);
  mixer->SetUpdateMode(AudioMixerUpdateMode::UnscaledTime);
  // The time scale is still 0 here. Begun again on the unscaled clock, the transition covers half
  // of the way from -10 to 0 dB.
  loud->TransitionTo(1.0f);
  Seconds(0.5f);
  EXPECT_NEAR(music->volume(), -5.0f, 0.05f);
}

TEST_F(AudioTest, CrossfadeBetweenTwoSourcesShowsOnTheOutput) {
  // The music player's crossfade: the old track fades out as the new one fades in.
  using namespace Platform::Tweening;
  AudioSource& oldTrack = MakeSource(tone, "Old");
  AudioSource& newTrack = MakeSource(AudioClip::CreateTone("A660", 660.0f, 4.0f), "New");
  oldTrack.SetPanStereo(-1.0f);  // one track per channel, so each can be measured alone
  newTrack.SetPanStereo(1.0f);
  newTrack.SetVolume(0.0f);
  oldTrack.Play();
  newTrack.Play();
  Seconds(0.25f);
  Tween::To([&] { return oldTrack.volume(); }, [&](float v) { oldTrack.SetVolume(v); }, 0.0f, 1.0f)
      .SetEase(Ease::Linear);
  Tween::To([&] { return newTrack.volume(); }, [&](float v) { newTrack.SetVolume(v); }, 1.0f, 1.0f)
      .SetEase(Ease::Linear);
  // Longer than the one-second fades, so the last windows are measured after both have finished.
  Seconds(1.5f);

  // Windows of 0.1 s hold whole periods of both tones.
  const auto left = output.WindowRms(0, 4800), right = output.WindowRms(1, 4800);
  // The 1.75 s played so far render 82 whole blocks, enough for seventeen windows of 4800 frames.
  ASSERT_GE(left.size(), 17u);
  EXPECT_NEAR(left.front(), kSineRms, 0.01);
  EXPECT_NEAR(right.front(), 0.0, 1e-6);
  EXPECT_NEAR(left.back(), 0.0, 1e-6);
  EXPECT_NEAR(right.back(), kSineRms, 0.01);
  // The level is flat before and after the fade, so neighbouring windows may be equal. The slack
  // of 1e-4 allows for that and for small measuring differences.
  for (std::size_t i = 1; i < left.size(); ++i) {
    EXPECT_LE(left[i], left[i - 1] + 1e-4) << i;
    EXPECT_GE(right[i], right[i - 1] - 1e-4) << i;
  }
  // Half way through the fade both are at half volume.
  const std::size_t middle = static_cast<std::size_t>((0.25 + 0.5) * kRate);
  EXPECT_NEAR(output.Rms(0, middle - 1024, 2048), 0.5 * kSineRms, 0.03);
  EXPECT_NEAR(output.Rms(1, middle - 1024, 2048), 0.5 * kSineRms, 0.03);
}

TEST_F(AudioTest, ThreeDSoundsFallOffWithDistanceAndPanToTheirSide) {
  GameObject& ear = GameObject::Create("Ear");
  ear.AddComponent<AudioListener>();
  struct Case {
    AudioRolloffMode mode;
    float min, max;
    Vector3 at;
    double left, right;  // expected gains
  };
  // Logarithmic rolloff is the minimum distance over the distance, so 1 / 2 = 0.5. With min 2 and
  // max 4 the distance stops counting at 4, so a source at 10 still gets 2 / 4. Linear falls
  // evenly from min to max: 5 of 10 leaves half and 12 leaves nothing.
  const Case cases[] = {
      {AudioRolloffMode::Logarithmic, 1, 500, {0, 0, 0.5f}, 1.0, 1.0},  // inside the minimum distance
      {AudioRolloffMode::Logarithmic, 1, 500, {0, 0, 2}, 0.5, 0.5},     // min / distance, ahead
      {AudioRolloffMode::Logarithmic, 1, 500, {0, 0, -4}, 0.25, 0.25},  // behind
      {AudioRolloffMode::Logarithmic, 2, 4, {0, 0, 10}, 0.5, 0.5},      // holds at the maximum distance
      {AudioRolloffMode::Linear, 0, 10, {0, 0, 5}, 0.5, 0.5},
      {AudioRolloffMode::Linear, 0, 10, {0, 0, 12}, 0.0, 0.0},
      {AudioRolloffMode::Logarithmic, 1, 500, {2, 0, 0}, 0.0, 0.5},  // to the right: left silent
      {AudioRolloffMode::Logarithmic, 1, 500, {-1, 0, 0}, 1.0, 0.0},
  };
  for (const Case& c : cases) {
    AudioSource& source = MakeSource(tone);
    source.transform().SetPosition(c.at);
    source.SetSpatialBlend(1.0f);
    source.SetRolloffMode(c.mode);
    source.SetMinDistance(c.min);
    source.SetMaxDistance(c.max);
    source.Play();
    // Two ticks are 1600 frames, so at least one whole block is rendered with the new settings.
    // Clearing after that keeps the change of gain out of the measurement.
    Tick(2);
    output.Clear();
    Seconds(0.25f);
    EXPECT_NEAR(output.Rms(0) / kSineRms, c.left, 0.003)
        << EnumName(c.mode) << " at z " << c.at.z << " x " << c.at.x;
    EXPECT_NEAR(output.Rms(1) / kSineRms, c.right, 0.003)
        << EnumName(c.mode) << " at z " << c.at.z << " x " << c.at.x;
    Object::DestroyImmediate(source.gameObject());
  }

  // The pan follows the listener's turn, and spread widens the sound.
  AudioSource& source = MakeSource(tone);
  source.transform().SetPosition({1, 0, 0});
  source.SetSpatialBlend(1.0f);
  source.Play();
  ear.transform().SetRotation(Quaternion::Euler(0, 180, 0));  // facing back: the source is on the left now
  Tick(2);
  output.Clear();
  Seconds(0.25f);
  EXPECT_NEAR(output.Rms(1), 0.0, 1e-3);
  EXPECT_NEAR(output.Rms(0), kSineRms, 0.003);
  // A spread of 180 degrees gives both channels the same level, although the source is still fully
  // to one side.
  source.SetSpread(180.0f);
  Tick(2);
  output.Clear();
  Seconds(0.25f);
  EXPECT_NEAR(output.Rms(0), output.Rms(1), 1e-3);

  // A half-3D source mixes the 2D and the attenuated parts.
  source.SetSpread(0.0f);
  source.transform().SetPosition({0, 0, 4});
  source.SetSpatialBlend(0.5f);
  Tick(2);
  output.Clear();
  Seconds(0.25f);
  // Half of the sound stays at full level as 2D, and the other half is scaled by 1 / 4 for the
  // distance of 4, which makes 0.625 in all.
  EXPECT_NEAR(output.Rms(0) / kSineRms, 0.5 + 0.5 * 0.25, 0.003);
}

TEST_F(AudioTest, DelayedPlayCountsAsPlayingAndStartsLater) {
  AudioSource& delayed = MakeSource(tone);
  // Frames are counted from here because the delay runs from the request on the audio clock.
  const std::int64_t from = AudioSystem::Of(*engine).renderedFrames();
  delayed.PlayDelayed(0.5f);
  // A source that is still waiting for its start already reports that it plays.
  EXPECT_TRUE(delayed.isPlaying());
  Seconds(1.0f);
  EXPECT_TRUE(delayed.isPlaying());
  // Sample-exact: the first sound is half a second of output after the request.
  EXPECT_NEAR(static_cast<double>(output.FirstSound()), static_cast<double>(from + kRate / 2) + 1, 1);

  output.Clear();
  AudioSource& scheduled = MakeSource(tone, "Scheduled");
  const double at = AudioSettings::dspTime() + 0.25;
  // Clearing restarts the capture's count at 0 while the audio clock goes on, so the frames
  // rendered so far are taken off the scheduled time below.
  const std::int64_t blockStart = AudioSystem::Of(*engine).renderedFrames();
  scheduled.PlayScheduled(at);
  // Stops the first tone, which would otherwise be found as the first sound.
  delayed.Stop();
  Seconds(0.5f);
  EXPECT_NEAR(static_cast<double>(output.FirstSound()), at * kRate - static_cast<double>(blockStart) + 1, 1);

  // Pausing during the wait keeps the rest of it.
  AudioSource& paused = MakeSource(tone, "Paused");
  scheduled.Stop();
  paused.PlayDelayed(0.5f);
  Seconds(0.25f);
  paused.Pause();
  EXPECT_FALSE(paused.isPlaying());
  Seconds(1.0f);
  // A quarter of a second of the wait was left when the source was paused. The next 0.15 s are
  // therefore silent and the 0.25 s after them reach the start, however long the pause lasted.
  paused.UnPause();
  output.Clear();
  Seconds(0.15f);
  EXPECT_EQ(output.Peak(0), 0.0);
  Seconds(0.25f);
  EXPECT_GT(output.Peak(0), 0.9);
}

TEST_F(AudioTest, LoopedClipsGoOnAndOthersEndAtTheirLength) {
  auto shortTone = AudioClip::CreateTone("blip", 440.0f, 0.25f);
  AudioSource& looped = MakeSource(shortTone, "Looped");
  looped.SetLoop(true);
  looped.SetPanStereo(-1.0f);
  AudioSource& once = MakeSource(shortTone, "Once");
  once.SetPanStereo(1.0f);
  looped.Play();
  once.Play();
  Seconds(0.2f);
  EXPECT_TRUE(once.isPlaying());
  // The position moves in blocks of about 0.021 s, so after 0.2 s it may lie up to a block behind;
  // the tolerance allows for that.
  EXPECT_NEAR(once.time(), 0.17f, 0.03f);
  Seconds(0.2f);
  EXPECT_FALSE(once.isPlaying());
  // A source that reaches the end of its clip goes back to time 0, as it does on Stop.
  EXPECT_EQ(once.time(), 0.0f);
  Seconds(0.6f);
  EXPECT_TRUE(looped.isPlaying());
  // The looped source is panned to channel 0 and the other to channel 1, so each is measured
  // alone. The 0.25 s clip holds 110 whole periods of 440 Hz, so the loop joins without a jump and
  // keeps its level past the end.
  const std::size_t end = kRate / 4;  // the clip's end in the output
  EXPECT_NEAR(output.Rms(1, 0, end - 1024), kSineRms, 0.01);
  EXPECT_EQ(output.Peak(1, end + 1, output.frames() - end - 1), 0.0);
  EXPECT_NEAR(output.Rms(0, end, output.frames() - end), kSineRms, 0.01);

  // One-shots sound over the clip and end by themselves; Stop ends both.
  output.Clear();
  looped.PlayOneShot(shortTone, 0.5f);
  Seconds(0.1f);
  // The one-shot at half volume is added to the full-scale loop. A peak above 1.2 shows that the
  // two are summed and that the captured output is not cut off at 1.
  EXPECT_GT(output.Peak(0), 1.2);
  Seconds(0.3f);
  output.Clear();
  Seconds(0.1f);
  // By now 0.4 s have passed, more than the one-shot's length, so only the loop is left at its own
  // peak.
  EXPECT_NEAR(output.Peak(0), 1.0, 0.01);
  once.PlayOneShot(shortTone);
  // A one-shot alone makes the source count as playing, though its own clip has ended.
  EXPECT_TRUE(once.isPlaying());
  Seconds(0.4f);
  EXPECT_FALSE(once.isPlaying());
  looped.Stop();
  EXPECT_FALSE(looped.isPlaying());
}

// Unheard (no subscriber, no filter) the mixer mixes nothing, but every voice moves on by the
// same steps: positions and ends are the same as heard, frame by frame.
class UnheardAudioTest : public EngineTest {
 protected:
  // One tick's positions and playing flags. The defaulted comparison lets two whole runs be
  // compared with a single EXPECT_EQ.
  struct Frame {
    int looped, once, shot;
    bool oncePlaying, shotPlaying;
    bool operator==(const Frame&) const = default;
  };
  std::vector<Frame> Play(bool heard) {
    // Each run gets a new engine so that both start at the same clock with no sources from the
    // other. The new engine replaces the fixture's, and Tick then drives it.
    engine = std::make_unique<Platform::Engine>();
    // Left empty for the unheard run, so that nothing subscribes to the output. Being local, it
    // goes away when the run returns, while the engine lives on in the fixture.
    std::optional<OutputCapture> capture;
    if (heard) capture.emplace(*engine);
    auto blip = AudioClip::CreateTone("blip", 440.0f, 0.25f);
    auto stereo = AudioClip::Create("stereo", 3000, 2, 44100);
    // The uneven pitches and the 44100 Hz clip make voices step by fractions of a frame, where a
    // difference between the two paths would add up.
    auto make = [&](const std::shared_ptr<AudioClip>& clip, float pitch) -> AudioSource& {
      AudioSource& source = GameObject::Create("Source").AddComponent<AudioSource>();
      source.SetClip(clip);
      source.SetPitch(pitch);
      return source;
    };
    AudioSource& looped = make(blip, 1.37f);
    looped.SetLoop(true);
    AudioSource& once = make(stereo, -0.8f);
    // Starts 0.05 s into the clip and plays backwards at 0.8, so it reaches the beginning after
    // 0.0625 s, within the first few ticks.
    once.SetTime(0.05f);
    AudioSource& shots = make(blip, 0.9f);
    looped.Play();
    once.Play();
    std::vector<Frame> frames;
    for (int i = 0; i < 60; ++i) {
      // The one-shot starts part of the way in, so a voice that joins a running mixer is compared
      // as well.
      if (i == 7) shots.PlayOneShot(blip, 0.5f);
      Tick();
      frames.push_back({looped.timeSamples(), once.timeSamples(), shots.timeSamples(), once.isPlaying(),
                        shots.isPlaying()});
    }
    // Makes sure that the heard run did produce sound; otherwise the comparison would be of two
    // silent runs.
    if (capture) {
      EXPECT_GT(capture->Peak(0), 0.5);
    }
    return frames;
  }
};

TEST_F(UnheardAudioTest, VoicesMoveOnAndEndAsTheyWouldHeard) {
  const std::vector<Frame> heard = Play(true);
  const std::vector<Frame> unheard = Play(false);
  // Every tick is compared, not only the last, so a voice that ends a block early or late is
  // found.
  EXPECT_EQ(heard, unheard);
  // The ends fall inside the run, so both were compared.
  EXPECT_TRUE(heard.front().oncePlaying);
  EXPECT_FALSE(heard.back().oncePlaying);
  EXPECT_TRUE(heard[10].shotPlaying);
  EXPECT_FALSE(heard.back().shotPlaying);
}

// Gains change smoothly from block to block, but an unheard block leaves no gain to change
// from: the first block heard is at the source's gains, not on a ramp from what it had before.
TEST_F(UnheardAudioTest, TheFirstHeardBlockStartsAtTheSourcesGains) {
  engine = std::make_unique<Platform::Engine>();
  auto level = AudioClip::Create("level", 48000, 1, 48000);
  // A clip that is 1.0 throughout makes each output sample equal to the gain applied to it.
  ASSERT_TRUE(level->SetData(std::vector<float>(48000, 1.0f), 0));
  AudioSource& source = GameObject::Create("Source").AddComponent<AudioSource>();
  source.SetClip(level);
  source.SetLoop(true);
  source.Play();
  Tick(10);
  // The volume changes while nothing hears the source. Had the old gain of 1 been kept, the first
  // captured block would slide from 1 down to 0.25.
  source.SetVolume(0.25f);
  OutputCapture capture(*engine);
  Tick(10);
  ASSERT_GE(capture.frames(), 1024u);
  for (int channel : {0, 1}) {
    // Frames 0 and 1023 are the ends of the first block, so a ramp in either direction would show
    // in one of them.
    EXPECT_FLOAT_EQ(capture.At(0, channel), 0.25f);
    EXPECT_FLOAT_EQ(capture.At(1023, channel), 0.25f);
  }
}

// The sounding time counts the blocks some voice played in, heard or not: a half-second clip
// played once in two seconds of silence sounds for half a second, and a paused source or one
// without a clip for none.
TEST_F(UnheardAudioTest, SoundingSecondsCountOnlyTheBlocksAVoicePlayedIn) {
  for (const bool heard : {false, true}) {
    SCOPED_TRACE(heard ? "heard" : "unheard");
    engine = std::make_unique<Platform::Engine>();
    std::optional<OutputCapture> capture;
    if (heard) capture.emplace(*engine);
    AudioSource& paused = GameObject::Create("Paused").AddComponent<AudioSource>();
    paused.SetClip(AudioClip::CreateTone("hum", 220.0f, 4.0f));
    paused.Play();
    paused.Pause();
    GameObject::Create("Empty").AddComponent<AudioSource>().Play();
    Tick(30);
    // After half a second of blocks the count is exactly 0, so neither the paused voice nor the
    // source without a clip adds to it.
    EXPECT_EQ(AudioSystem::Of(*engine).soundingSeconds(), 0.0);
    AudioSource& blip = GameObject::Create("Blip").AddComponent<AudioSource>();
    blip.SetClip(AudioClip::CreateTone("blip", 440.0f, 0.5f));
    blip.Play();
    Tick(120);
    const double block = 1024.0 / 48000.0;
    // The audio clock has run through 2.5 s of ticks, which shows that the silent blocks were
    // rendered and only left out of the sounding time.
    EXPECT_GT(AudioSystem::Of(*engine).dspTime(), 2.4);
    // Time is counted in whole blocks. A clip of 24000 frames fills 23.4 of them and so touches
    // 24, or 0.512 s, which the tolerance of two blocks covers.
    EXPECT_NEAR(AudioSystem::Of(*engine).soundingSeconds(), 0.5, 2 * block);
  }
}

TEST_F(AudioTest, TimePicksTheStartAndPlayRestarts) {
  AudioSource& source = MakeSource(tone);
  source.SetTime(1.5f);
  EXPECT_FLOAT_EQ(source.time(), 1.5f);
  source.Play();
  Tick(2);                                                   // the first block
  EXPECT_NEAR(source.time(), 1.5f + 1024.0f / kRate, 1e-4);  // started where it was set
  source.Play();                                             // on a playing source: from the start
  // A second Play goes back to frame 0 and not to the 1.5 s that was set before the first one.
  EXPECT_EQ(source.timeSamples(), 0);
  source.SetTimeSamples(1 << 30);  // clamped to the clip
  // The last frame is samples() - 1, so a position past the end is brought back to one that can
  // still be read.
  EXPECT_EQ(source.timeSamples(), tone->samples() - 1);
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  const int held = source.timeSamples();
  Seconds(0.5f);
  // Pausing keeps the position through half a second of ticks, while Stop below sets it to 0.
  EXPECT_EQ(source.timeSamples(), held);
  source.Stop();
  EXPECT_EQ(source.time(), 0.0f);
  source.SetClip(nullptr);
  // Without a clip, Play does nothing and the source does not count as playing.
  source.Play();
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, DisabledSourcesCannotPlayAndDisablingStops) {
  AudioSource& source = MakeSource(tone);
  source.Play();
  source.SetEnabled(false);
  EXPECT_FALSE(source.isPlaying());
  // Play on a disabled source is refused with a warning in the console, and is not remembered for
  // later.
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(console.Contains(LogType::Warning, "Can not play a disabled audio source"));
  // Enabling starts the clip by itself, because a new source has play on awake set.
  source.SetEnabled(true);  // play on awake
  EXPECT_TRUE(source.isPlaying());
  // Deactivating the object stops the source just as disabling the component does.
  source.gameObject().SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  Seconds(0.25f);
  EXPECT_EQ(output.Peak(0, 1024), 0.0);
}

TEST_F(AudioTest, ListenerVolumeAndPauseActOnEverySourceButThoseThatIgnoreThem) {
  AudioSource& game = MakeSource(tone, "Game");
  game.SetPanStereo(-1.0f);
  AudioSource& menu = MakeSource(tone, "Menu");
  menu.SetPanStereo(1.0f);
  // The menu source opts out of pause and volume separately. Panning puts it on channel 1 and the
  // game source on channel 0, so the effect on each can be read alone.
  menu.SetIgnoreListenerPause(true);
  menu.SetIgnoreListenerVolume(true);
  game.Play();
  menu.Play();
  AudioListener::SetVolume(0.25f);
  Tick(2);
  output.Clear();
  Seconds(0.25f);
  EXPECT_NEAR(output.Rms(0), 0.25 * kSineRms, 0.003);
  EXPECT_NEAR(output.Rms(1), kSineRms, 0.003);
  AudioListener::SetPause(true);
  Tick(2);
  output.Clear();
  Seconds(0.25f);
  // A pause through the listener leaves the source's own state as playing, unlike
  // AudioSource::Pause; only its output falls silent.
  EXPECT_TRUE(game.isPlaying());
  EXPECT_EQ(output.Peak(0), 0.0);
  EXPECT_NEAR(output.Rms(1), kSineRms, 0.003);
  EXPECT_TRUE(AudioListener::pause());
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
}

// A filter that counts the blocks passed to it and can overwrite them in place. It expects 2048
// values, one block of 1024 frames in two channels.
class Tap final : public Behaviour, public AudioFilter {
 public:
  int blocks = 0;
  bool silence = false;
  void OnAudioFilterRead(std::span<float> data, int channels) override {
    ++blocks;
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(data.size(), 2048u);
    if (silence) std::fill(data.begin(), data.end(), 0.0f);
  }
};

TEST_F(AudioTest, FiltersOnTheListenersObjectSeeAndChangeEveryBlock) {
  GameObject& ear = GameObject::Create("Ear");
  ear.AddComponent<AudioListener>();
  Tap& tap = ear.AddComponent<Tap>();
  // This one sits on an object without a listener, so it must never be called.
  Tap& elsewhere = GameObject::Create("Elsewhere").AddComponent<Tap>();
  MakeSource(tone).Play();
  Seconds(0.5f);
  // Half a second is 24000 frames, which make 23 whole blocks.
  EXPECT_EQ(tap.blocks, 23);
  EXPECT_EQ(elsewhere.blocks, 0);
  EXPECT_GT(output.Peak(0), 0.9);
  tap.silence = true;
  output.Clear();
  Seconds(0.25f);
  // The capture hears silence although the tone still plays, so it receives the buffer after the
  // filter has changed it.
  EXPECT_EQ(output.Peak(0), 0.0);
  tap.SetEnabled(false);
  const int seen = tap.blocks;
  Seconds(0.25f);
  // A disabled filter is skipped, so its count stands still while blocks go on being rendered.
  EXPECT_EQ(tap.blocks, seen);
}

TEST_F(UnheardAudioTest, AFilterThatJoinsTheListenersObjectLaterHearsTheNextBlocks) {
  GameObject& ear = GameObject::Create("Ear");
  ear.AddComponent<AudioListener>();
  AudioSource& source = GameObject::Create("Source").AddComponent<AudioSource>();
  source.SetClip(AudioClip::CreateTone("A440", 440.0f, 4.0f));
  source.Play();
  Tick(30);  // unheard: the listener's object had no filter when each block was due
  Tap& first = ear.AddComponent<Tap>();
  Tick(30);
  // Thirty ticks render about 23 blocks, so more than ten shows that the filter was picked up soon
  // after it joined.
  EXPECT_GT(first.blocks, 10);
  Object::DestroyImmediate(&first);
  Tick(30);
  // A filter added after the first one was destroyed must be noticed too, so the listener cannot
  // keep an old answer about whether it has one.
  Tap& second = ear.AddComponent<Tap>();
  Tick(30);
  EXPECT_GT(second.blocks, 10);
}

TEST_F(AudioTest, ClipsGiveAndTakeSamplesWrappingRoundTheirEnd) {
  auto clip = AudioClip::Create("ramp", 4, 2, 8000);
  ASSERT_TRUE(clip);
  // Four frames at 8000 Hz last 0.0005 s. The length counts frames and not samples, so the two
  // channels do not double it.
  EXPECT_FLOAT_EQ(clip->length(), 0.0005f);
  const std::vector<float> ramp{1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_TRUE(clip->SetData(ramp, 0));
  std::vector<float> out(6);
  // The offset is in frames: frame 3 holds samples 7 and 8, and the rest of the request wraps
  // round to frames 0 and 1.
  EXPECT_TRUE(clip->GetData(out, 3));
  EXPECT_EQ(out, (std::vector<float>{7, 8, 1, 2, 3, 4}));
  // Wrapping applies to the length of a read, not to its start: offset 4 is one past the last
  // frame and is refused.
  EXPECT_FALSE(clip->GetData(out, 4));
  EXPECT_FALSE(clip->UnloadAudioData());  // a made clip keeps its samples
  EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loaded);
  EXPECT_EQ(AudioClip::Create("bad", 0, 1, 48000), nullptr);

  auto noise = AudioClip::CreateNoise("noise", 0.5f, 0.5f, 7);
  auto again = AudioClip::CreateNoise("noise", 0.5f, 0.5f, 7);
  // The same seed gives the same samples, so tests that use noise can be repeated.
  EXPECT_EQ(noise->data(), again->data());
  float peak = 0;
  for (float s : noise->data()) peak = std::max(peak, std::fabs(s));
  EXPECT_LE(peak, 0.5f);
  // Together with the check above, this shows that the noise fills its range and is not just small
  // enough.
  EXPECT_GT(peak, 0.45f);
}

TEST_F(AudioTest, ToneSamplesAreTheSameHoweverTheyAreFirstRead) {
  // A tone's sine is made on its first read: every way in must see the same samples, and a
  // write before any read lands on the sine rather than being overwritten by it.
  auto expected = [](int frame) { return 0.5f * static_cast<float>(std::sin(6.283185307179586 * 300.0f * frame / 8000)); };
  auto stereo = AudioClip::CreateTone("stereo", 300.0f, 0.01f, 0.5f, 8000, 2);
  ASSERT_TRUE(stereo);
  EXPECT_EQ(stereo->samples(), 80);
  std::vector<float> out(4);
  // This is the clip's first read, and it wraps from frame 79 to frame 0, so the sine must have
  // been made for the whole clip and not only for the part asked for.
  ASSERT_TRUE(stereo->GetData(out, 79));
  EXPECT_EQ(out, (std::vector<float>{expected(79), expected(79), expected(0), expected(0)}));
  ASSERT_EQ(stereo->data().size(), 160u);
  for (int frame = 0; frame < 80; ++frame) {
    // Compared exactly: the expected value is worked out in double and rounded to float once, so a
    // clip made with another formula or precision would differ.
    EXPECT_EQ(stereo->data()[static_cast<std::size_t>(frame) * 2], expected(frame)) << frame;
    EXPECT_EQ(stereo->data()[static_cast<std::size_t>(frame) * 2 + 1], expected(frame)) << frame;
  }

  auto written = AudioClip::CreateTone("written", 300.0f, 0.01f, 0.5f, 8000, 1);
  // Written before anything was read. Frames 9 and 12 on either side must still hold the sine,
  // which shows that it was made first and the two values put on top.
  ASSERT_TRUE(written->SetData(std::vector<float>{9.0f, 9.0f}, 10));
  EXPECT_EQ(written->data()[9], expected(9));
  EXPECT_EQ(written->data()[10], 9.0f);
  EXPECT_EQ(written->data()[11], 9.0f);
  EXPECT_EQ(written->data()[12], expected(12));
  EXPECT_FALSE(written->UnloadAudioData());
  // A tone with no frames gives no clip at all, so callers get a null pointer and not an empty
  // clip.
  EXPECT_EQ(AudioClip::CreateTone("none", 300.0f, 0.0f), nullptr);
}

TEST_F(AudioTest, ClipsLoadFromWavAssetsAndRefuseBadOnes) {
  TempFolder folder;
  std::filesystem::create_directories(folder / "audio");
  std::vector<float> stereo;
  for (int i = 0; i < 2205; ++i) {
    // The left channel varies and the right is a constant -0.25, so sample 1 of the loaded data
    // shows whether the channels kept their order.
    stereo.push_back(std::sin(i * 0.1f) * 0.5f);
    stereo.push_back(-0.25f);
  }
  ASSERT_TRUE(AudioWav::Write(folder / "audio/hum.wav", stereo, 2, 22050));
  {
    // A format chunk that claims more bytes than the file has.
    const char broken[] = {'R', 'I', 'F', 'F', 16,  0,   0, 0, 'W', 'A', 'V',
                           'E', 'f', 'm', 't', ' ', 127, 0, 0, 0,   1,   0};
    // The length is given explicitly because the bytes contain zeros, at which a string write
    // would stop.
    std::ofstream(folder / "audio/broken.wav", std::ios::binary).write(broken, sizeof broken);
  }
  Resources::SetRoot(folder.path());
  // Clears the static root on every way out, including the early return of a failed ASSERT. It is
  // declared after the folder, so it runs before the folder object is destroyed.
  struct RootBack {
    ~RootBack() { Resources::SetRoot({}); }
  } rootBack;

  auto hum = AudioClip::Load("audio/hum");
  ASSERT_TRUE(hum);
  EXPECT_EQ(hum->name(), "hum");
  EXPECT_EQ(hum->channels(), 2);
  EXPECT_EQ(hum->frequency(), 22050);
  EXPECT_EQ(hum->samples(), 2205);
  EXPECT_NEAR(hum->data()[1], -0.25f, 1e-4);
  // A clip loaded from an asset can give its samples back, since they can be read from the file
  // again. A made clip refuses, as the tests above show.
  EXPECT_TRUE(hum->UnloadAudioData());
  EXPECT_EQ(hum->loadState(), AudioDataLoadState::Unloaded);
  EXPECT_TRUE(hum->data().empty());
  // Play brings the samples back without a separate load call, so code that unloads a clip need
  // not track its state.
  MakeSource(hum).Play();  // loads it again
  EXPECT_EQ(hum->loadState(), AudioDataLoadState::Loaded);
  EXPECT_EQ(hum->data().size(), stereo.size());

  std::string error;
  EXPECT_EQ(AudioClip::Load("audio/broken", &error), nullptr);
  EXPECT_NE(error.find("truncated"), std::string::npos);
  EXPECT_EQ(AudioClip::Load("audio/missing", &error), nullptr);
  EXPECT_EQ(AudioClip::Load("../secret", &error), nullptr);
  EXPECT_NE(error.find("not allowed"), std::string::npos);

  // Truncated and inconsistent files give errors, never a read past their end.
  const std::vector<std::uint8_t> header{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  EXPECT_FALSE(AudioWav::Parse(header, &error));
  EXPECT_NE(error.find("no format"), std::string::npos);
  EXPECT_FALSE(AudioWav::Parse(std::vector<std::uint8_t>{'R', 'I', 'F'}, &error));
}

TEST_F(AudioTest, MixersLoadFromJsonAndFindTheirGroups) {
  const auto json = nlohmann::json::parse(R"({
    "groups": {"name": "Master", "volume": -1,
               "children": [{"name": "Music", "volume": -3, "children": [{"name": "Stingers"}]},
                            {"name": "SFX", "parameters": {"HighpassCutoff": 10}}]},
    "exposed": {"MUSVol": "Master/Music:Volume", "PlayerWallThrustFlameHPF": "Master/SFX:HighpassCutoff"},
    "snapshots": [{"name": "Default", "values": {"Master/Music:Volume": -6}}, {"name": "Paused"}],
    "updateMode": "UnscaledTime"})");
  std::string error;
  auto mixer = AudioMixer::FromJson(json, "GameMixer", &error);
  ASSERT_TRUE(mixer) << error;
  EXPECT_EQ(mixer->updateMode(), AudioMixerUpdateMode::UnscaledTime);
  auto paths = [](const std::vector<std::shared_ptr<AudioMixerGroup>>& groups) {
    std::vector<std::string> out;
    for (const auto& g : groups) out.push_back(g->path());
    return out;
  };
  // A search matches whole parts of a path, so "Music" finds the group and the one below it while
  // "Mus" finds none. An empty search gives all four groups.
  EXPECT_EQ(paths(mixer->FindMatchingGroups("Music")),
            (std::vector<std::string>{"Master/Music", "Master/Music/Stingers"}));
  EXPECT_EQ(paths(mixer->FindMatchingGroups("Master/SFX")), std::vector<std::string>{"Master/SFX"});
  EXPECT_EQ(mixer->FindMatchingGroups("").size(), 4u);
  EXPECT_TRUE(mixer->FindMatchingGroups("Mus").empty());

  float value = 0;
  EXPECT_TRUE(mixer->GetFloat("MUSVol", value));
  EXPECT_EQ(value, -6.0f);  // the first snapshot is applied at load
  // The first snapshot does not mention the cutoff, so the group's own 10 stays.
  EXPECT_TRUE(mixer->GetFloat("PlayerWallThrustFlameHPF", value));
  EXPECT_EQ(value, 10.0f);
  // A transition of 0 seconds takes effect at once, without a tick. The Paused snapshot has no
  // values, so the music volume returns to the -3 in the group's description.
  mixer->FindSnapshot("Paused")->TransitionTo(0.0f);
  EXPECT_TRUE(mixer->GetFloat("MUSVol", value));
  EXPECT_EQ(value, -3.0f);  // what the snapshot leaves out goes to its default
  EXPECT_EQ(mixer->FindSnapshot("Nope"), nullptr);

  // In order: an exposed name for a group that does not exist, a group with an empty name, a
  // volume that is not a number, snapshots that are not a list, and a document that is not an
  // object. Each must give a null mixer and a message.
  for (const char* bad :
       {R"({"exposed": {"X": "Master/Nope:Volume"}})", R"({"groups": {"children": [{"name": ""}]}})",
        R"({"groups": {"volume": "loud"}})", R"({"snapshots": {}})", R"([1, 2])"}) {
    error.clear();
    EXPECT_EQ(AudioMixer::FromJson(nlohmann::json::parse(bad), "Bad", &error), nullptr) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

}  // namespace
