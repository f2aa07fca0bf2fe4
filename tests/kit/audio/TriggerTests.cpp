#include <gtest/gtest.h>

#include "AudioKitTestSupport.hpp"
#include "kit/audio/music/MusicCueTrigger.hpp"
#include "kit/audio/music/MusicPlayer.hpp"
#include "kit/audio/music/MusicPlaylistTrigger.hpp"
#include "kit/audio/SingleAudioSource.hpp"
#include "kit/audio/SoundCueTrigger.hpp"
#include "kit/audio/SoundCueTriggerBank.hpp"
#include "kit/audio/SoundEmitterPath.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/core/Time.hpp"

using namespace AudioKitTests;

namespace {

using Event = SoundTrigger::Event;

// A sound that counts its plays, and plays nothing.
class CountingSound : public ISound {
 public:
  int plays = 0;
  bool spatial = false;
  std::vector<Vector3> positions;
  std::vector<IAudioSourceProvider *> providers;
  std::shared_ptr<SoundPlaybackContext> Play(IAudioSourceProvider *provider,
                                             const Vector3 &position) override {
    ++plays;
    // One position and one provider are stored per play, so entry n in either list belongs to play
    // n, counted from zero.
    positions.push_back(position);
    providers.push_back(provider);
    // Returns a real context although nothing sounds, so the caller sees an accepted play. A null
    // here would look like a refusal.
    return std::make_shared<SoundPlaybackContext>(provider);
  }
  void Load() override {}
  void Unload() override {}
  void PlayInternal(IAudioSourceProvider *, const Vector3 &, std::shared_ptr<SoundPlaybackContext> &,
                    const SoundProperties *, float) override {}
  bool IsLoopOrContinuous() const override { return false; }
  bool PlaysIn3DSpace() const override { return spatial; }
};

// The manager is a member, so an audio host exists before a test body creates its first trigger.
// Triggers take their host when they are enabled, which makes that order necessary.
class TriggerTest : public AudioKitTest {
 protected:
  // A trigger on a new object, set up before it wakes.
  SoundCueTrigger &MakeTrigger(Event play, Event stop = Event::None, float delay = 0.0f,
                               std::shared_ptr<ISound> sound = nullptr) {
    GameObject &object = GameObject::Create("Trigger");
    // Components added to an inactive object do not wake yet. Without this, a trigger set to play
    // on Enable would be enabled before its event, delay and sound were filled in.
    object.SetActive(false);
    auto &trigger = object.AddComponent<SoundCueTrigger>();
    trigger.m_playEvent = play;
    trigger.m_stopEvent = stop;
    trigger.m_startDelay = delay;
    // Without a sound of its own the trigger gets the shared counter, so the plays of several
    // triggers in one test add up there.
    trigger.m_sound = sound ? sound : counter;
    object.SetActive(true);
    return trigger;
  }

  AudioManager &manager = MakeManager(4);
  std::shared_ptr<CountingSound> counter = std::make_shared<CountingSound>();
};

TEST_F(TriggerTest, LifeCycleEventsPlayAndStop) {
  MakeTrigger(Event::Enable);
  EXPECT_EQ(counter->plays, 1);
  SoundCueTrigger &onStart = MakeTrigger(Event::Start);
  // Start does not run on activation but with the next frame, so the count is still 1 from the
  // first trigger and becomes 2 after the tick.
  EXPECT_EQ(counter->plays, 1);
  Tick();
  EXPECT_EQ(counter->plays, 2);
  EXPECT_EQ(onStart.PlayCount(), 1);

  // A looping sound started on Enable stops on Disable, and plays again on the
  // next Enable.
  auto loop = Clip("loop", 1.0f, true);
  SoundCueTrigger &looping = MakeTrigger(Event::Enable, Event::Disable, 0.0f, loop);
  ASSERT_TRUE(looping.PlaybackContext());
  // The trigger lets go of its context when it stops. This copy keeps it alive, so the test can
  // still ask whether the old play has ended.
  auto first = looping.PlaybackContext();
  EXPECT_TRUE(first->IsPlaying());
  looping.gameObject().SetActive(false);
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_EQ(looping.PlaybackContext(), nullptr);
  Tick(10);
  looping.gameObject().SetActive(true);
  EXPECT_TRUE(looping.PlaybackContext()->IsPlaying());
}

TEST_F(TriggerTest, ADelayedPlayIsDroppedWhenTheTriggerWasDisabledMeanwhile) {
  SoundCueTrigger &trigger = MakeTrigger(Event::Enable, Event::None, 1.0f);
  EXPECT_TRUE(trigger.HasPendingPlay());
  Seconds(0.5f);
  trigger.SetEnabled(false);
  // Half a second before the disable and one after make 1.5, past the delay of 1 second. The play
  // has had its chance and must have been dropped, not postponed.
  Seconds(1.0f);
  EXPECT_EQ(counter->plays, 0);
  EXPECT_EQ(trigger.PlayCount(), 0);  // not counted either

  // Left enabled, the same trigger plays once its delay is over, in scaled
  // time.
  trigger.SetEnabled(true);
  // Enabling starts a new full delay. It runs 0.9 seconds, stands still for the second at time
  // scale 0, then gets another 0.2: 1.1 in scaled time, so the play falls in the last stretch.
  Seconds(0.9f);
  EXPECT_EQ(counter->plays, 0);
  Time::SetTimeScale(0.0f);
  Seconds(1.0f);
  EXPECT_EQ(counter->plays, 0);
  Time::SetTimeScale(1.0f);
  Seconds(0.2f);
  EXPECT_EQ(counter->plays, 1);
  EXPECT_FALSE(trigger.HasPendingPlay());
}

TEST_F(TriggerTest, DisableAndDestroyPlaysAreDroppedByThisEngine) {
  SoundCueTrigger &onDisable = MakeTrigger(Event::Disable);
  SoundCueTrigger &onDestroy = MakeTrigger(Event::Destroy);
  onDisable.gameObject().SetActive(false);
  Object::Destroy(onDestroy.gameObject());
  // Destroy takes effect at the end of the frame, so the tick is needed before the count says
  // anything about the Destroy event.
  Tick();
  EXPECT_EQ(counter->plays, 0);
  EXPECT_TRUE(console.Errors().empty());
}

TEST_F(TriggerTest, IgnoreFirstAndDestroyOnPlay) {
  SoundCueTrigger &trigger = MakeTrigger(Event::None);
  trigger.m_ignoreFirst = true;
  trigger.Play();
  EXPECT_EQ(counter->plays, 0);
  // The ignored first call is counted but not heard: the trigger's count is 1 while the sound's is
  // 0. The trigger tells the first call from later ones by that count.
  EXPECT_EQ(trigger.PlayCount(), 1);
  trigger.Play();
  EXPECT_EQ(counter->plays, 1);

  SoundCueTrigger &once = MakeTrigger(Event::None);
  once.m_destroyGameObjectOnPlay = true;
  once.Play();
  EXPECT_EQ(counter->plays, 2);
  EXPECT_TRUE(once.gameObject().IsDestroyPending());
  Tick();
  // Both objects are named Trigger. The pending one goes with the frame, and the lookup has to
  // give the one that stays.
  EXPECT_EQ(GameObject::Find("Trigger"), &trigger.gameObject());
}

TEST_F(TriggerTest, ATriggerDestroyedDuringItsDelayNeverPlays) {
  // The second round runs on the same manager after the first trigger has gone, so anything its
  // pending plays left behind would show up here. The wait of 1 second is twice the delay.
  for (int i = 0; i < 2; ++i) {
    SoundCueTrigger &trigger = MakeTrigger(Event::None, Event::None, 0.5f);
    trigger.Play();
    trigger.Play();  // two pending: the first is no longer the trigger's to stop
    Object::Destroy(trigger.gameObject());
    Seconds(1.0f);
  }
  EXPECT_EQ(counter->plays, 0);
  EXPECT_TRUE(console.Errors().empty());
}

TEST_F(TriggerTest, UpdatePlaysEveryFewSecondsOfScaledTime) {
  GameObject &object = GameObject::Create("Ambience");
  object.SetActive(false);
  auto &trigger = object.AddComponent<SoundCueTrigger>();
  trigger.m_playEvent = Event::Update;
  trigger.m_updatePlayInterval = {2.0f, 4.0f};
  trigger.m_sound = counter;
  object.SetActive(true);

  std::vector<float> times;
  int seen = 0;
  // These 3600 frames are one minute at sixty frames a second.
  for (int frame = 0; frame < 60 * 60; ++frame) {
    Tick();
    if (counter->plays != seen) {
      seen = counter->plays;
      times.push_back(Time::time());
    }
  }
  // With gaps of 4 seconds a minute holds about 15 plays, and with gaps of 2 at most 30. The lower
  // bound is 14 because waiting for the next frame stretches the gaps a little.
  ASSERT_GE(times.size(), 14u);
  ASSERT_LE(times.size(), 30u);
  for (std::size_t i = 1; i < times.size(); ++i) {
    // Plays happen on frames, not between them, so a gap can miss its limit by about one frame. At
    // sixty frames a second that is 0.017 seconds, just inside the margin of 0.02.
    EXPECT_GE(times[i] - times[i - 1], 2.0f - 0.02f);
    EXPECT_LE(times[i] - times[i - 1], 4.0f + 0.02f);
  }
  Time::SetTimeScale(0.0f);
  // Twenty seconds is five times the longest gap, so a timer that ran on unscaled time would have
  // played by now.
  Seconds(20.0f);
  EXPECT_EQ(counter->plays, seen);
}

TEST_F(TriggerTest, AButtonClickPlaysAndCanStopOnTheSameClick) {
  GameObject &object = GameObject::Create("Button");
  object.SetActive(false);
  auto &button = object.AddComponent<UI::Button>();
  auto &trigger = object.AddComponent<SoundCueTrigger>();
  trigger.m_playEvent = Event::ButtonClick;
  trigger.m_sound = counter;
  object.SetActive(true);
  Tick();  // Start finds the button
  button.Press();
  button.Press();
  EXPECT_EQ(counter->plays, 2);

  GameObject &both = GameObject::Create("Toggle");
  both.SetActive(false);
  auto &toggleButton = both.AddComponent<UI::Button>();
  auto &toggling = both.AddComponent<SoundCueTrigger>();
  toggling.m_playEvent = toggling.m_stopEvent = Event::ButtonClick;
  // Five seconds long, so if it is silent right after the press it was stopped and did not simply
  // run out.
  toggling.m_sound = Clip("click", 5.0f);
  both.SetActive(true);
  Tick();
  toggleButton.Press();  // plays, then stops what it just played
  EXPECT_EQ(toggling.PlaybackContext(), nullptr);
  // The manager offers its first source again, which shows that the stopped click gave it back to
  // the pool.
  EXPECT_EQ(manager.GetAudioSource(), manager.GetAllAudioSources()[0].get());
  EXPECT_FALSE(manager.GetAllAudioSources()[0]->Source()->isPlaying());

  // Destroyed, it lets go of the button.
  Object::DestroyImmediate(&trigger);
  button.Press();
  EXPECT_EQ(counter->plays, 2);
}

TEST_F(TriggerTest, A3DSoundFollowsItsPositionSourceAndA2DSoundStays) {
  GameObject &ship = GameObject::Create("Ship");
  for (bool spatial : {true, false}) {
    // Looped, so the source is still in use when the ship moves and the position is read again.
    auto clip = Clip("engine", 5.0f, true);
    auto cue = Cue({clip});
    cue->m_soundProperties.m_spatialBlend = spatial ? 1.0f : 0.0f;
    GameObject &object = GameObject::Create("Trigger");
    object.SetActive(false);
    auto &trigger = object.AddComponent<SoundCueTrigger>();
    trigger.m_sound = cue;
    trigger.m_soundPositionSource = ship.transform();
    object.SetActive(true);
    Tick(3);  // idle meanwhile, with nothing to do each frame
    ship.transform().SetPosition({1, 0, 0});
    trigger.Play();
    const AudioSource *source = trigger.PlaybackContext()->Sources()[0]->Source();
    EXPECT_EQ(source->transform().position(), Vector3(1, 0, 0));
    ship.transform().SetPosition({5, 0, 2});
    Tick();
    // Both start at (1, 0, 0), where the ship was at the time of the play. After the ship moves to
    // (5, 0, 2), the 3D sound is there one frame later, while the 2D sound keeps its starting
    // place.
    EXPECT_EQ(source->transform().position(), spatial ? Vector3(5, 0, 2) : Vector3(1, 0, 0)) << spatial;
    trigger.Stop();
  }
  // Without a position source the trigger's own position counts.
  SoundCueTrigger &plain = MakeTrigger(Event::None);
  plain.transform().SetPosition({0, 7, 0});
  plain.Play();
  EXPECT_EQ(counter->positions.back(), Vector3(0, 7, 0));
}

TEST_F(TriggerTest, A3DSoundOnTheTriggersOwnSourceRidesWithItsMovingParent) {
  GameObject &ship = GameObject::Create("Ship");
  // Uneven scale here and turning below make a trip from local to world space and back inexact. If
  // the trigger wrote the world position each frame, the rounding would build up in the child's
  // local position.
  ship.transform().SetLocalScale({1.5f, 0.75f, 2.0f});
  GameObject &engine = GameObject::Create("Engine", ship.transform());
  engine.SetActive(false);
  engine.transform().SetLocalPosition({0.3f, -0.7f, 1.1f});
  engine.AddComponent<SingleAudioSource>();
  auto &trigger = engine.AddComponent<SoundCueTrigger>();
  auto cue = Cue({Clip("engine", 5.0f, true)});
  cue->m_soundProperties.m_spatialBlend = 1.0f;
  trigger.m_sound = cue;
  engine.SetActive(true);
  trigger.Play();
  const AudioSource *source = trigger.PlaybackContext()->Sources()[0]->Source();
  // The same transform, so the sound plays on the object's own source and not on one from the
  // pool. Following is then the hierarchy's work, not the trigger's.
  ASSERT_EQ(&source->transform(), &engine.transform());
  // The source is where its object is: the frames leave its local place exactly as it was,
  // instead of deriving it again through the moving parent.
  for (int frame = 1; frame <= 30; ++frame) {
    ship.transform().SetPositionAndRotation({0.37f * frame, 1.3f, -2.9f * frame},
                                            Quaternion::Euler(3.1f * frame, 17.3f * frame, 0.9f * frame));
    Tick();
  }
  EXPECT_EQ(source->transform().localPosition(), Vector3(0.3f, -0.7f, 1.1f));
  EXPECT_EQ(source->transform().position(), ship.transform().TransformPoint({0.3f, -0.7f, 1.1f}));
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(TriggerTest, ASingleSourceOnTheObjectIsUsedInsteadOfThePool) {
  GameObject &object = GameObject::Create("Ship");
  object.SetActive(false);
  auto &single = object.AddComponent<SingleAudioSource>();
  auto &trigger = object.AddComponent<SoundCueTrigger>();
  trigger.m_sound = counter;
  object.SetActive(true);
  trigger.Play();
  ASSERT_EQ(counter->providers.size(), 1u);
  // The provider recorded by the sound is the component on the trigger's object. The second
  // trigger has none beside it and falls back to the manager.
  EXPECT_EQ(counter->providers[0], &single);
  SoundCueTrigger &pooled = MakeTrigger(Event::None);
  pooled.Play();
  EXPECT_EQ(counter->providers[1], &manager);
}

TEST_F(TriggerTest, ARefusedPlayKeepsTheHandleOfTheOneThatSounds) {
  auto loop = Cue({Clip("loop", 1.0f, true)});
  loop->m_soundProperties.m_minRepeatTime = 0.1f;
  SoundCueTrigger &trigger = MakeTrigger(Event::None, Event::None, 0.0f, loop);
  trigger.Play();
  auto playing = trigger.PlaybackContext();
  // No time has passed since the first play, less than the 0.1 seconds set above. If the refused
  // call replaced the stored handle, the Stop below could not reach the loop that is still
  // sounding.
  trigger.Play();  // too soon: refused
  EXPECT_EQ(trigger.PlaybackContext(), playing);
  trigger.Stop();
  EXPECT_FALSE(playing->IsPlaying());
  trigger.Stop();  // nothing left: nothing happens
}

TEST_F(TriggerTest, WithoutAHostPlayRequestsDoNothingUntilEnabledAgain) {
  // The fixture's manager reference is dead from here on, so the rest of the test works with the
  // late one.
  Object::DestroyImmediate(manager.gameObject());
  SoundCueTrigger &trigger = MakeTrigger(Event::Enable);
  trigger.Play();
  EXPECT_EQ(counter->plays, 0);
  EXPECT_EQ(trigger.CoroutineRunner(), nullptr);
  AudioManager &late = MakeManager(2, "Late");
  trigger.Play();
  EXPECT_EQ(counter->plays, 0);  // hosts are taken when enabled
  trigger.SetEnabled(false);
  trigger.SetEnabled(true);
  EXPECT_EQ(trigger.CoroutineRunner(), &late);
  // This play comes from the Enable event itself. The two earlier calls to Play had no host and
  // were not saved up, or the count would be higher.
  EXPECT_EQ(counter->plays, 1);
  // A sound trigger without a sound plays nothing.
  trigger.m_sound.reset();
  trigger.Play();
  EXPECT_EQ(counter->plays, 1);
  // Looks at all entries, not just errors: having no host or no sound is an ordinary state and
  // must not be logged at all.
  EXPECT_TRUE(console.entries().empty());
}

TEST_F(TriggerTest, ABankPlaysTheSoundItLooksUpByName) {
  auto a = std::make_shared<CountingSound>(), b = std::make_shared<CountingSound>();
  a->SetName("audio/a");
  b->SetName("audio/b");
  GameObject &object = GameObject::Create("Bank");
  object.SetActive(false);
  auto &bank = object.AddComponent<SoundCueTriggerBank>();
  // The names have to be set before the object wakes, because that is when the bank builds its
  // lookup from them.
  bank.m_sounds = {a, b};
  bank.m_startDelay = 0.5f;
  object.SetActive(true);

  bank.Play("audio/b");
  Seconds(0.6f);
  EXPECT_EQ(a->plays, 0);
  EXPECT_EQ(b->plays, 1);
  // The name is looked up when asked; the play uses what is selected once the
  // delay is over.
  bank.Play("audio/a");
  bank.Play("audio/b");
  Seconds(0.6f);
  EXPECT_EQ(a->plays, 0);
  // Two plays were pending and both found b selected when their delay ended, so b goes from 1 to 3
  // and a, though asked for first, stays at 0.
  EXPECT_EQ(b->plays, 3);
  EXPECT_EQ(bank.SelectedSound(), b.get());
  // An unknown name selects nothing and asks for nothing; a pending play then
  // has nothing.
  bank.Play("audio/a");
  bank.Play("audio/nothing");
  EXPECT_EQ(bank.SelectedSound(), nullptr);
  // The request for a is still waiting when the unknown name clears the selection. When its delay
  // ends there is no sound to play, so both counts stay as they were.
  Seconds(0.6f);
  EXPECT_EQ(a->plays, 0);
  EXPECT_EQ(b->plays, 3);
}

TEST_F(TriggerTest, ABankStopsFillingAtADuplicateName) {
  auto a = std::make_shared<CountingSound>(), twin = std::make_shared<CountingSound>(),
       c = std::make_shared<CountingSound>();
  a->SetName("same");
  twin->SetName("same");
  c->SetName("after");
  GameObject &object = GameObject::Create("Bank");
  object.SetActive(false);
  auto &bank = object.AddComponent<SoundCueTriggerBank>();
  // Filling takes a, meets the name again at twin and stops there. So "same" plays a, and "after"
  // is unknown although its sound comes later in the list and has a name of its own.
  bank.m_sounds = {a, twin, c};
  object.SetActive(true);
  EXPECT_TRUE(console.Contains(LogType::Error, "[SoundCueTriggerBank]"));
  bank.Play("same");
  bank.Play("after");
  EXPECT_EQ(a->plays, 1);
  EXPECT_EQ(twin->plays, 0);
  EXPECT_EQ(c->plays, 0);
}

class MusicTriggerTest : public AudioKitTest {
 protected:
  template <typename T>
  T &Make() {
    // Unlike MakeTrigger, this wakes the component before the test fills it in. That works because
    // these tests call Play themselves and do not rely on the Enable event.
    GameObject &object = GameObject::Create("MusicTrigger");
    object.SetActive(false);
    auto &trigger = object.AddComponent<T>();
    object.SetActive(true);
    return trigger;
  }
  std::shared_ptr<MusicCue> Track(const std::string &name, bool loop = true) {
    // Ten seconds is longer than the tests below run, so a track that has gone silent was stopped
    // or faded out and did not reach its end.
    auto cue = std::make_shared<MusicCue>(Tone(name, 10.0f), loop);
    cue->SetName(name);
    return cue;
  }
  MusicPlayer &player = GameObject::Create("Music").AddComponent<MusicPlayer>();
};

TEST_F(MusicTriggerTest, ACueTriggerHandsItsTrackToThePlayerAndStopsIt) {
  auto &trigger = Make<MusicCueTrigger>();
  trigger.m_music = Track("menu");
  trigger.m_fadeOutTime = 1.0f;
  trigger.m_startDelay = 0.5f;
  trigger.Play();
  // The player, not an audio manager, runs the delay for music triggers. It was created with the
  // fixture, so it is there when the trigger wakes.
  EXPECT_EQ(trigger.CoroutineRunner(), &player);
  Seconds(0.6f);
  ASSERT_TRUE(player.IsPlaying());
  EXPECT_EQ(player.CurrentMusicSource()->clip()->name(), "menu");
  trigger.Stop();
  // The fade lasts 1 second, so after 1.2 the player has to be silent.
  Seconds(1.2f);
  EXPECT_FALSE(player.IsPlaying());

  trigger.m_music.reset();
  trigger.m_startDelay = 0.0f;
  trigger.Play();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_TRUE(console.entries().empty());
}

TEST_F(MusicTriggerTest, APlaylistTriggerStopsWithThePlaylistsOwnFadeOut) {
  auto playlist = std::make_shared<MusicPlaylist>();
  playlist->m_tracks = {Track("a", false), Track("b", false)};
  playlist->m_fadeOutTime = 2.0f;
  auto &trigger = Make<MusicPlaylistTrigger>();
  trigger.m_playlist = playlist;
  trigger.m_fadeOutTime = 0.0f;
  trigger.Play();
  ASSERT_TRUE(player.IsPlaying());
  EXPECT_TRUE(player.IsPlayingSameTracks(*playlist));
  trigger.Stop();
  // One second is half of the playlist's fade, so the music still sounds; at 2.2 seconds it is
  // over. With the trigger's own value of 0 the first check would fail.
  Seconds(1.0f);
  EXPECT_TRUE(player.IsPlaying());  // two seconds, not the trigger's zero
  Seconds(1.2f);
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(MusicTriggerTest, WithoutAPlayerMusicTriggersDoNothing) {
  // Removed before the trigger exists, so the trigger finds no player when it wakes, and both
  // calls have to pass quietly.
  Object::DestroyImmediate(player.gameObject());
  auto &trigger = Make<MusicCueTrigger>();
  trigger.m_music = Track("menu");
  trigger.Play();
  trigger.Stop();
  EXPECT_EQ(trigger.Player(), nullptr);
  EXPECT_TRUE(console.entries().empty());
}

class SoundEmitterPathTest : public AudioKitTest {
 protected:
  SoundEmitterPath &MakePath(std::vector<Vector3> waypoints) {
    GameObject &object = GameObject::Create("River");
    object.SetActive(false);
    auto &path = object.AddComponent<SoundEmitterPath>();
    path.Waypoints = std::move(waypoints);
    // The child with the trigger is added while the parent is inactive, so the waypoints and the
    // trigger are in place when the path wakes and looks for them.
    GameObject &child = GameObject::Create("Sound", object.transform());
    child.AddComponent<SoundCueTrigger>();
    object.SetActive(true);
    return path;
  }
};

TEST_F(SoundEmitterPathTest, TheTriggerSitsOnThePathNearestTheListener) {
  Transform &listener = Object::FindFirstObjectOfType<AudioListener>()->transform();
  SoundEmitterPath &path = MakePath({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  ASSERT_NE(path.Trigger(), nullptr);
  struct Case {
    Vector3 listener, expected;
  };
  // In order: a point beside the first stretch drops straight onto it, one before the start is
  // held at the start, one beside the second stretch keeps its height of 6, and one beyond the
  // corner is held at the corner.
  for (const Case &c : {Case{{5, 3, 0}, {5, 0, 0}}, Case{{-4, 0, 0}, {0, 0, 0}}, Case{{12, 6, 0}, {10, 6, 0}},
                        Case{{20, -5, 0}, {10, 0, 0}}}) {
    listener.SetPosition(c.listener);
    Tick();
    const Vector3 at = path.Trigger()->transform().position();
    EXPECT_NEAR(Vector3::Distance(at, c.expected), 0.0f, 1e-4f) << c.listener.x << "," << c.listener.y;
  }
  // The two nearest need not be neighbours: from (0, 10, 0) they are the path's
  // two ends.
  listener.SetPosition({0, 10, 0});
  Tick();
  // Both ends are 10 away and the corner about 14.1, so the trigger goes on the straight line from
  // (0, 0, 0) to (10, 10, 0). The listener projects onto its middle, (5, 5, 0).
  EXPECT_NEAR(Vector3::Distance(path.Trigger()->transform().position(), {5, 5, 0}), 0.0f, 1e-4f);
}

TEST_F(SoundEmitterPathTest, ClosestPointOnLineClampsToTheSegment) {
  const Vector3 a{0, 0, 0}, b{4, 0, 0};
  // The share along the line is the dot product over the squared length: 2 * 4 / 16 = 0.5, which
  // gives x = 2. The next two points give -0.25 and 2.25, which are held at 0 and 1, the ends of
  // the segment.
  EXPECT_EQ(SoundEmitterPath::ClosestPointOnLine(a, b, {2, 5, 0}), Vector3(2, 0, 0));
  EXPECT_EQ(SoundEmitterPath::ClosestPointOnLine(a, b, {-1, 1, 0}), a);
  EXPECT_EQ(SoundEmitterPath::ClosestPointOnLine(a, b, {9, 1, 0}), b);
  EXPECT_EQ(SoundEmitterPath::ClosestPointOnLine(a, a, {9, 1, 0}),
            a);  // no length: no direction
}

TEST_F(SoundEmitterPathTest, ShortPathsAreSafe) {
  SoundEmitterPath &one = MakePath({{3, 0, 0}});
  SoundEmitterPath &none = MakePath({});
  Tick();
  // With one waypoint there is no segment, so the trigger sits on that point. With none it stays
  // at the origin, where it was created.
  EXPECT_EQ(one.Trigger()->transform().position(), Vector3(3, 0, 0));
  EXPECT_EQ(none.Trigger()->transform().position(), Vector3::zero);
}

}  // namespace
