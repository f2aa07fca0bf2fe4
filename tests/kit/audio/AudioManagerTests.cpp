/*
 * Tests the pooled audio manager, the single audio source and the volume fades in a running test
 * engine. Sources come from the pool through GetAudioSource, and the tests then drive the engine
 * source under each wrapper by hand to make it busy or free. Sounds and sources are linked from
 * both ends, a context listing its sources and a source its owners, so reuse and destruction must
 * undo both. AudioManager::Instance() is shared by all: the first manager holds it until it is
 * destroyed. Time moves only through Tick and Seconds, so a check with no tick before it demands
 * an immediate effect.
 */
#include <gtest/gtest.h>

#include "AudioKitTestSupport.hpp"
#include "kit/audio/AudioUtils.hpp"
#include "kit/audio/CoroutineWrapperEngine.hpp"
#include "kit/audio/SingleAudioSource.hpp"
#include "platform/engine/core/Time.hpp"

using namespace AudioKitTests;

namespace {

class AudioManagerTest : public AudioKitTest {};

// Which pooled source (by index) a wrapper is.
int IndexOf(const AudioManager& manager, const OwnedAudioSource* source) {
  const auto& pool = manager.GetAllAudioSources();
  for (std::size_t i = 0; i < pool.size(); ++i)
    if (pool[i].get() == source) return static_cast<int>(i);
  // Also the answer for null, so a request that found no free source fails the index comparison
  // instead of crashing.
  return -1;
}

TEST_F(AudioManagerTest, MakesItsPoolOnceAsSilentChildren) {
  AudioManager& manager = MakeManager(5);
  const auto& pool = manager.GetAllAudioSources();
  ASSERT_EQ(pool.size(), 5u);
  for (std::size_t i = 0; i < pool.size(); ++i) {
    AudioSource* source = pool[i]->Source();
    ASSERT_NE(source, nullptr);
    // As children of the manager, the sources go away together with its object.
    EXPECT_EQ(source->transform().parent(), &manager.transform());
    EXPECT_TRUE(source->GetName().ends_with(std::to_string(i))) << source->GetName();
    EXPECT_FALSE(source->playOnAwake());
    EXPECT_FALSE(source->mute());
    EXPECT_FLOAT_EQ(pool[i]->TargetVolume(), 1.0f);
  }
  EXPECT_EQ(AudioManager::Instance(), &manager);

  // Audio switched off in the editor: the pool starts muted.
  GameObject& other = GameObject::Create("Muted");
  // Inactive while the component is added, so that m_isAudioEnabled can be set before the manager
  // wakes and makes its pool.
  other.SetActive(false);
  auto& muted = other.AddComponent<AudioManager>(2);
  muted.m_isAudioEnabled = false;
  // Frees the shared instance first. Otherwise the waking manager would count as a second one and
  // remove its own object.
  Object::DestroyImmediate(manager.gameObject());
  other.SetActive(true);
  ASSERT_EQ(AudioManager::Instance(), &muted);
  for (const auto& owned : muted.GetAllAudioSources()) EXPECT_TRUE(owned->Source()->mute());
}

TEST_F(AudioManagerTest, HandsOutInRotationAndReusesASourceThatNeverStarted) {
  AudioManager& manager = MakeManager(3);
  auto first = std::make_shared<SoundPlaybackContext>(&manager);

  // Handed out but never started: the next request gets it again, without its old owner.
  OwnedAudioSource* a = manager.GetAudioSource();
  // Links source and context in both directions, which is why both lists are checked after the
  // source is handed out again.
  first->AddSource(*a);
  EXPECT_EQ(IndexOf(manager, a), 0);
  OwnedAudioSource* again = manager.GetAudioSource();
  EXPECT_EQ(again, a);
  EXPECT_TRUE(first->Sources().empty());
  EXPECT_TRUE(a->Owners().empty());

  // Started: the next request moves on.
  a->Source()->SetClip(Tone("a"));
  // Being handed out does not make a source busy; playing does. From here on the search has to
  // pass over index 0.
  a->Source()->Play();
  OwnedAudioSource* b = manager.GetAudioSource();
  EXPECT_EQ(IndexOf(manager, b), 1);
  b->Source()->SetClip(Tone("b"));
  b->Source()->PlayDelayed(5.0f);  // a delayed start counts as playing
  EXPECT_EQ(IndexOf(manager, manager.GetAudioSource()), 2);
}

TEST_F(AudioManagerTest, EveryBusySourceFailsTheRequestAndLeavesTheCursor) {
  AudioManager& manager = MakeManager(3);
  for (int i = 0; i < 3; ++i) {
    OwnedAudioSource* source = manager.GetAudioSource();
    ASSERT_NE(source, nullptr);
    source->Source()->SetClip(Tone("busy"));
    source->Source()->Play();
  }
  // Remembered so that the failed request can be shown to leave the rotation where it was.
  const int cursor = manager.AudioSourceIndex();
  EXPECT_EQ(manager.GetAudioSource(), nullptr);
  EXPECT_EQ(manager.AudioSourceIndex(), cursor);

  // One finishes: it is found from the cursor on.
  manager.GetAllAudioSources()[1]->Source()->Stop();
  // Index 1 is the only free source, so the search must reach it wherever the cursor stands,
  // wrapping past the end if need be.
  EXPECT_EQ(IndexOf(manager, manager.GetAudioSource()), 1);
}

// Three sources cover the cases: 0 is playing, 1 was stopped before the pause and 2 has never
// played.
TEST_F(AudioManagerTest, PauseHoldsOnlyWhatPlayedAndResumesOnlyThat) {
  AudioManager& manager = MakeManager(3);
  const auto& pool = manager.GetAllAudioSources();
  for (int i : {0, 1}) {
    pool[i]->Source()->SetClip(Tone("p"));
    pool[i]->Source()->Play();
  }
  pool[1]->Source()->Stop();  // stopped before the pause
  std::vector<bool> heard;
  manager.OnAudioPaused().Add([&](bool paused) { heard.push_back(paused); });

  manager.PauseAudio(true);
  // The mark is set only on sources that were playing when the pause began. It is what tells a
  // source to resume from one that was already silent.
  EXPECT_TRUE(pool[0]->IsPaused);
  EXPECT_FALSE(pool[1]->IsPaused);
  EXPECT_FALSE(pool[0]->Source()->isPlaying());
  // Paused is busy, though not playing: the hand-out skips it.
  OwnedAudioSource* next = manager.GetAudioSource();
  // The engine reports a paused source as not playing, so the hand-out has to look at IsPaused
  // too. Without that, source 0 would be given away and its sound lost on resume.
  EXPECT_NE(next, pool[0].get());

  manager.PauseAudio(false);
  EXPECT_FALSE(pool[0]->IsPaused);
  EXPECT_TRUE(pool[0]->Source()->isPlaying());
  // Resuming must not bring back a sound that was stopped before the pause.
  EXPECT_FALSE(pool[1]->Source()->isPlaying());
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(AudioManagerTest, AudioEnabledMutesThePoolButNotSingleSources) {
  AudioManager& manager = MakeManager(2);
  auto& single = GameObject::Create("Ship").AddComponent<SingleAudioSource>();
  // Makes the single source take its engine source now, while audio is still enabled, so it starts
  // unmuted.
  single.Initialise();
  AudioSource* singleSource = single.Source().Source();

  manager.SetAudioEnabled(false);
  // Someone unmutes a pooled source by hand; a repeated "off" changes nothing.
  manager.GetAllAudioSources()[0]->Source()->SetMute(false);
  // The state is already off, so the call does not go through the pool again: source 0 keeps its
  // manual unmute while source 1 stays muted.
  manager.SetAudioEnabled(false);
  EXPECT_FALSE(manager.GetAllAudioSources()[0]->Source()->mute());
  EXPECT_TRUE(manager.GetAllAudioSources()[1]->Source()->mute());
  EXPECT_FALSE(singleSource->mute());

  // A real change of state, which reaches every pooled source.
  manager.SetAudioEnabled(true);
  for (const auto& owned : manager.GetAllAudioSources()) EXPECT_FALSE(owned->Source()->mute());

  // A single source takes the setting once, when it is first used.
  manager.SetAudioEnabled(false);
  // Created while audio is off, so it takes over the mute at its first use. Switching audio on
  // again does not reach it, as it is not part of the pool.
  auto& late = GameObject::Create("Late").AddComponent<SingleAudioSource>();
  EXPECT_TRUE(late.Source().Source()->mute());
  manager.SetAudioEnabled(true);
  EXPECT_TRUE(late.Source().Source()->mute());
}

TEST_F(AudioManagerTest, ASecondManagerRemovesItsOwnObject) {
  AudioManager& first = MakeManager(2, "First");
  AudioManager& second = MakeManager(2, "Second");
  // The second manager marks its object for destruction as soon as it wakes and makes no pool. The
  // object still exists until the next Tick, so second may be read only before that.
  EXPECT_TRUE(second.gameObject().IsDestroyPending());
  EXPECT_TRUE(second.GetAllAudioSources().empty());
  Tick();
  EXPECT_EQ(AudioManager::Instance(), &first);
  EXPECT_EQ(GameObject::Find("Second"), nullptr);
}

TEST_F(AudioManagerTest, StoppingANullOrForeignRoutineOnlyWarns) {
  AudioManager& manager = MakeManager(1);
  auto& single = GameObject::Create("Single").AddComponent<SingleAudioSource>();
  // Shares the interface but is not a wrapper that the providers create, so they must check the
  // type before using it.
  struct Foreign : Tessarine::Common::ICoroutineWrapper {};
  // Runs the same checks on both kinds of provider; the casts give the list one common element
  // type.
  for (IAudioSourceProvider* provider :
       {static_cast<IAudioSourceProvider*>(&manager), static_cast<IAudioSourceProvider*>(&single)}) {
    // Drops the warnings of the previous provider, so that each one is counted by itself.
    console.Clear();
    provider->StopCoroutine(nullptr);
    provider->StopCoroutine(std::make_shared<Tessarine::Common::CoroutineWrapperEngine>());
    provider->StopCoroutine(std::make_shared<Foreign>());
    int warnings = 0;
    for (const auto& entry : console.entries())
      if (entry.type == LogType::Warning && entry.message == "Trying to stop a null coroutine") ++warnings;
    // One warning each for the null pointer, the wrapper that holds no routine and the foreign
    // type.
    EXPECT_EQ(warnings, 3);
  }
  // A real one stops.
  int steps = 0;
  // Counts one step per frame and never finishes by itself, so a count that stands still can only
  // mean that it was stopped.
  auto counting = [](int& n) -> Routine {
    for (;;) {
      ++n;
      co_await WaitForNextFrame{};
    }
  };
  auto wrapper = manager.StartCoroutine(counting(steps));
  Tick(2);
  manager.StopCoroutine(wrapper);
  // Read after the stop instead of compared with a fixed number, so the test does not depend on
  // whether the first step runs at once or on the next frame.
  const int stoppedAt = steps;
  Tick(3);
  EXPECT_EQ(steps, stoppedAt);
}

TEST_F(AudioManagerTest, DestroyingTheManagerReleasesItsSourcesFromTheirSounds) {
  AudioManager& manager = MakeManager(2);
  // A looping clip does not end by itself, so when IsPlaying turns false below it is because the
  // manager was destroyed.
  auto context = Clip("loop", 1.0f, true)->Play(&manager, Vector3::zero);
  ASSERT_TRUE(context);
  ASSERT_EQ(context->Sources().size(), 1u);
  Object::DestroyImmediate(manager.gameObject());
  EXPECT_TRUE(context->Sources().empty());
  EXPECT_FALSE(context->IsPlaying());
  context->StopPlayback();  // the provider is gone: nothing to reach, nothing breaks
  // The instance is cleared as well, which lets a later manager take its place.
  EXPECT_EQ(AudioManager::Instance(), nullptr);
}

class SingleAudioSourceTest : public AudioKitTest {};

TEST_F(SingleAudioSourceTest, SettingVolumeOrPitchKeepsThemAgainstTheSoundsRandomValues) {
  MakeManager(1);
  auto& single = GameObject::Create("Engine").AddComponent<SingleAudioSource>();
  auto cue = Cue({Clip("hum")});
  // Both ranges lie away from the values set later, 0.9 for volume and 0.5 for pitch, so a fresh
  // random draw could not pass for a kept value.
  cue->m_soundProperties.m_volume = {0.2f, 0.3f};
  cue->m_soundProperties.m_pitch = {1.5f, 2.0f};

  auto context = cue->Play(&single, Vector3::zero);
  ASSERT_TRUE(context);
  AudioSource* source = single.Source().Source();
  EXPECT_GE(source->volume(), 0.2f);
  EXPECT_LE(source->volume(), 0.3f);
  EXPECT_GE(source->pitch(), 1.5f);

  single.SetVolume(0.9f);
  single.SetPitch(0.5f);
  // Playing again would normally draw new values for the source. The explicit settings must win,
  // and on the engine source too, not just in what the component reports.
  cue->Play(&single, Vector3::zero);
  EXPECT_FLOAT_EQ(source->volume(), 0.9f);
  EXPECT_FLOAT_EQ(source->pitch(), 0.5f);
  EXPECT_FLOAT_EQ(single.Volume(), 0.9f);
  EXPECT_FLOAT_EQ(single.Pitch(), 0.5f);
}

// Unlike the pool, which strips the old owner when it hands a source out again, a single source
// gives its one source to every play and keeps all the contexts as owners.
TEST_F(SingleAudioSourceTest, HandsOutItsOwnSourceAndKeepsEarlierOwners) {
  MakeManager(1);
  auto& single = GameObject::Create("Engine").AddComponent<SingleAudioSource>();
  auto clip = Clip("hum", 2.0f);
  auto first = clip->Play(&single, Vector3::zero);
  auto second = clip->Play(&single, Vector3::zero);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->Sources(), second->Sources());
  EXPECT_EQ(single.Source().Owners().size(), 2u);
  // So stopping the first play stops what the second plays.
  first->StopPlayback();
  EXPECT_FALSE(second->IsPlaying());
}

TEST_F(SingleAudioSourceTest, WaitsForAManagerToFollowItsMuteAndPause) {
  auto& single = GameObject::Create("Engine").AddComponent<SingleAudioSource>();
  // There is no manager yet, and the sound must play all the same.
  auto context = Clip("hum", 5.0f)->Play(&single, Vector3::zero);
  ASSERT_TRUE(context);
  AudioSource* source = single.Source().Source();
  Tick(2);

  AudioManager& manager = MakeManager(1);
  manager.SetAudioEnabled(false);  // before the source sees the manager: it takes this
  // The source finds the manager during this tick and takes over its mute. The pause that follows
  // reaches it through the event, with no tick needed.
  Tick();
  EXPECT_TRUE(source->mute());
  manager.PauseAudio(true);
  EXPECT_FALSE(source->isPlaying());
  manager.PauseAudio(false);
  EXPECT_TRUE(source->isPlaying());

  // Destroyed: it leaves the manager's pause event and its sounds.
  Object::DestroyImmediate(single.gameObject());
  EXPECT_TRUE(context->Sources().empty());
  EXPECT_EQ(manager.OnAudioPaused().Count(), 0u);
  // Raises the event once more after the destruction: a subscription left behind would call into
  // the destroyed source.
  manager.PauseAudio(true);
}

TEST_F(SingleAudioSourceTest, ASourceUsedBeforeItWokeLeavesThePauseEventWhenDestroyed) {
  AudioManager& manager = MakeManager(1);
  GameObject& object = GameObject::Create("Inactive");
  object.SetActive(false);
  auto& single = object.AddComponent<SingleAudioSource>();
  single.SetVolume(0.5f);  // subscribes, though the component never woke
  EXPECT_EQ(manager.OnAudioPaused().Count(), 1u);
  // The object was never active, so leaving the event must not depend on the component having
  // woken first.
  Object::DestroyImmediate(object);
  EXPECT_EQ(manager.OnAudioPaused().Count(), 0u);
  manager.PauseAudio(true);
}

class AudioUtilsTest : public AudioKitTest {
 protected:
  // Despite its name this only prepares the source: play-on-awake is off and nothing calls Play,
  // so a test starts it itself or leaves that to FadeIn. The ten-second clip outlasts the fades,
  // so silence comes from the fade and not from the end of the clip.
  AudioSource& Playing(float volume) {
    AudioSource& source = GameObject::Create("Source").AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetClip(Tone("tone", 10.0f));
    source.SetVolume(volume);
    return source;
  }
  // Runs the fade routines. It is made in a member initialiser, after the base constructor has set
  // up the listener.
  Behaviour& host = MakeManager(1);
};

TEST_F(AudioUtilsTest, ZeroTimeFadesActAtOnce) {
  AudioSource& in = Playing(0.7f);
  // No tick follows, so the whole fade has to happen in the first step, which runs inside
  // StartCoroutine. With zero time the source starts at its own volume, with no division by the
  // duration to spoil it.
  host.StartCoroutine(AudioUtils::FadeIn(in, 0.0f));
  EXPECT_TRUE(in.isPlaying());
  EXPECT_FLOAT_EQ(in.volume(), 0.7f);

  AudioSource& out = Playing(0.7f);
  out.Play();
  host.StartCoroutine(AudioUtils::FadeOut(out, 0.0f));
  EXPECT_FALSE(out.isPlaying());
  EXPECT_FLOAT_EQ(out.volume(), 0.0f);
}

TEST_F(AudioUtilsTest, FadesRampTheVolumeOverScaledTime) {
  AudioSource& in = Playing(0.8f);
  // The volume the source has on entry, 0.8, becomes the target, and the fade starts from 0. Half
  // a second into a one-second fade is therefore 0.4.
  host.StartCoroutine(AudioUtils::FadeIn(in, 1.0f));
  EXPECT_FLOAT_EQ(in.volume(), 0.0f);  // the first step
  Seconds(0.5f);
  EXPECT_NEAR(in.volume(), 0.4f, 0.02f);
  Time::SetTimeScale(0.0f);
  // Sixty frames pass, but with no scaled time they add nothing to the fade.
  Seconds(1.0f);
  EXPECT_NEAR(in.volume(), 0.4f, 0.02f);  // the clock stands still, and so does the fade
  Time::SetTimeScale(1.0f);
  // Brings the scaled time to 1.1 s, past the end, so the volume is exactly the target and not
  // merely close to it.
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(in.volume(), 0.8f);

  host.StartCoroutine(AudioUtils::FadeOut(in, 1.0f));
  // A quarter of the way down from 0.8 leaves 0.6. The next 0.8 s takes the total past one second,
  // where the source is stopped as well as silent.
  Seconds(0.25f);
  EXPECT_NEAR(in.volume(), 0.6f, 0.02f);
  Seconds(0.8f);
  EXPECT_FALSE(in.isPlaying());
  EXPECT_FLOAT_EQ(in.volume(), 0.0f);
}

TEST_F(AudioUtilsTest, AFadeWhoseSourceGoesAwayEndsQuietly) {
  AudioSource& source = Playing(1.0f);
  source.Play();
  RoutineHandle fade = host.StartCoroutine(AudioUtils::FadeOut(source, 1.0f));
  // Destroyed in the middle of the fade. The source reference must not be used after this; only
  // the handle tells how the routine ended.
  Object::DestroyImmediate(source.gameObject());
  // The next step finds the source gone and has to finish without touching it and without logging
  // an error.
  Tick();
  EXPECT_FALSE(fade.IsRunning());
  EXPECT_TRUE(console.Errors().empty());
}

}  // namespace
