/*
 * Drives a MusicPlayer frame by frame and checks it in two ways: by the state it reports and by
 * the sound the mixer rendered. A test builds tone cues or a playlist, hands them to Play, lets
 * time pass with Tick or Seconds, and then measures a tone's level with ToneAt, whose times count
 * from the start of the test's output. Sound has to be rendered before it can be measured, so
 * level checks come after the Seconds call that covers their moment. Checks on the current or
 * fading-out source read the player as it stands at that line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "AudioKitTestSupport.hpp"
#include "kit/audio/music/MusicPlayer.hpp"
#include "kit/audio/music/MusicPlayerController.hpp"

using namespace AudioKitTests;

namespace {

using LoopType = MusicPlaylist::LoopType;
using PlayBehaviour = MusicPlayer::PlayBehaviour;

class MusicPlayerTest : public AudioKitTest {
 protected:
  // Tracks are tones a fifth apart, so the mixer's output says which one sounds.
  static std::shared_ptr<MusicCue> Track(const std::string& name, double hz, float seconds,
                                         bool loop = false) {
    auto cue = std::make_shared<MusicCue>(AudioClip::CreateTone(name, static_cast<float>(hz), seconds), loop);
    // The cue takes the clip's name too, because Current reads the clip's name and the shuffle
    // test compares it with the cue's.
    cue->SetName(name);
    return cue;
  }
  static std::shared_ptr<MusicPlaylist> List(std::vector<std::shared_ptr<MusicCue>> tracks, LoopType loop,
                                             float fades = 0.0f) {
    auto playlist = std::make_shared<MusicPlaylist>();
    playlist->m_tracks = std::move(tracks);
    playlist->m_loopType = loop;
    playlist->m_fadeInTime = playlist->m_fadeOutTime = fades;
    return playlist;
  }
  std::string Current() const {
    const AudioSource* source = player.CurrentMusicSource();
    return source && source->clip() ? source->clip()->name() : "";
  }
  // Ticks for `seconds`, writing down each change of the current track.
  std::vector<std::string> Follow(float seconds) {
    std::vector<std::string> seen;
    // A tick is a sixtieth of a second. Rounding keeps a float product that lands just below a
    // whole number, as 12.2f * 60 may, from losing a frame.
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) {
      Tick();
      // Silent frames are skipped and only a change of name is written, so a track that follows
      // itself shows up once.
      if (player.IsPlaying() && (seen.empty() || seen.back() != Current())) seen.push_back(Current());
    }
    return seen;
  }

  // That makes 48, 72, 96 and 120 periods. Sines with different whole numbers of periods over a
  // window cancel when multiplied and summed, so one tone's level does not disturb another's.
  static constexpr double kA = 480, kB = 720, kC = 960, kD = 1200;  // whole periods in 0.1 s
  MusicPlayer& player = GameObject::Create("Music").AddComponent<MusicPlayer>();
};

TEST_F(MusicPlayerTest, ACrossfadeMeasuredOnTheMixerLowersOneTrackAsItRaisesTheOther) {
  ASSERT_TRUE(player.Play(Track("a", kA, 20.0f, true), 0.0f, 0.0f, true));
  Seconds(1.0f);
  ASSERT_TRUE(player.Play(Track("b", kB, 20.0f, true), 2.0f, 2.0f, true));
  Seconds(3.0f);
  // Both start outside the possible levels, so the first comparison in the loop passes.
  double lastA = 2, lastB = -1;
  for (float t = 1.1f; t < 2.9f; t += 0.2f) {
    const double a = ToneAt(kA, t), b = ToneAt(kB, t);
    // Measured at the middle of the 0.1 s window: at t = 1.5 that is (1.55 - 1) / 2 = 0.275, so a
    // should stand at 0.725 and b at 0.275.
    const double progress = (t + 0.05f - 1.0f) / 2.0f;
    EXPECT_NEAR(a, 1.0 - progress, 0.03) << "at " << t;
    EXPECT_NEAR(b, progress, 0.03) << "at " << t;
    EXPECT_LT(a, lastA);
    EXPECT_GT(b, lastB);
    lastA = a;
    lastB = b;
  }
  EXPECT_NEAR(ToneAt(kA, 0.5f), 1.0, 0.01);
  EXPECT_LT(ToneAt(kA, 3.2f), 0.001);
  EXPECT_NEAR(ToneAt(kB, 3.2f), 1.0, 0.01);
  EXPECT_FALSE(player.FadingOutMusicSource()->isPlaying());
}

TEST_F(MusicPlayerTest, WithoutCrossfadeTheNewTrackWaitsForTheFadeOut) {
  player.Play(Track("a", kA, 20.0f, true), 0.0f, 0.0f, true);
  Seconds(0.5f);
  // The fade-in comes first in the arguments, then the fade-out. Track a falls from 0.5 s to 2.5
  // s, and only then does b rise, reaching full level at 3.5 s.
  player.Play(Track("b", kB, 20.0f, true), 1.0f, 2.0f, false);
  Seconds(4.0f);
  EXPECT_LT(ToneAt(kB, 2.3f), 0.001);  // 1.8 s into the fade-out: still waiting
  // The window's middle is 2.35 s, 0.15 s before the end of a 2 s fade, which leaves a at about
  // 0.075.
  EXPECT_GT(ToneAt(kA, 2.3f), 0.02);
  EXPECT_NEAR(ToneAt(kB, 3.0f), 0.5, 0.06);  // halfway into its own fade-in
  EXPECT_LT(ToneAt(kA, 2.6f), 0.001);
  EXPECT_NEAR(ToneAt(kB, 3.8f), 1.0, 0.01);
}

TEST_F(MusicPlayerTest, PlayingTheTrackThatPlaysChangesNothing) {
  auto a = Track("a", kA, 20.0f, true);
  player.Play(a, 0.0f, 0.0f, true);
  Seconds(1.0f);
  AudioSource* source = player.CurrentMusicSource();
  const float time = source->time();
  // The call succeeds, yet a restart or a fade would show as another source, a moved position, a
  // lower volume or a second count.
  EXPECT_TRUE(player.Play(a, 3.0f, 3.0f, true));
  EXPECT_EQ(player.CurrentMusicSource(), source);
  EXPECT_FLOAT_EQ(source->time(), time);
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);
  EXPECT_EQ(a->PlayCount(), 1);
}

TEST_F(MusicPlayerTest, ALoopingCueLoopsAndAOneShotCueFallsSilent) {
  auto loop = Track("loop", kA, 1.0f, true);
  player.Play(loop, 0.0f, 0.0f, true);
  EXPECT_TRUE(player.CurrentMusicSource()->loop());
  EXPECT_EQ(player.Playlist().m_loopType, LoopType::LoopCue);
  Seconds(3.5f);
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_EQ(loop->PlayCount(), 1);  // no end-of-track wait set it up again

  auto once = Track("once", kB, 1.0f);
  player.Play(once, 0.0f, 0.0f, true);
  EXPECT_FALSE(player.CurrentMusicSource()->loop());
  Seconds(1.5f);
  EXPECT_FALSE(player.IsPlaying());
  Seconds(2.0f);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(once->PlayCount(), 1);
}

TEST_F(MusicPlayerTest, ALoopingPlaylistAlternatesAndFadesOutBeforeEachEnd) {
  // Play's zero fades cover the first start; the changes that follow fade over the playlist's own
  // 1 s.
  auto playlist = List({Track("a", kA, 3.0f), Track("b", kB, 3.0f)}, LoopType::LoopPlaylist, 1.0f);
  ASSERT_TRUE(player.Play(playlist, 0.0f, 0.0f, true));
  // With changes at 2, 4, 6 and 8 s, nine seconds show five tracks.
  EXPECT_EQ(Follow(9.0f), (std::vector<std::string>{"a", "b", "a", "b", "a"}));
  // a plays from 0; 1 s before its end (at 2 s) b comes in over a second while a goes.
  EXPECT_NEAR(ToneAt(kA, 1.5f), 1.0, 0.01);
  EXPECT_LT(ToneAt(kB, 1.5f), 0.001);
  EXPECT_NEAR(ToneAt(kA, 2.45f), 0.5, 0.08);
  EXPECT_NEAR(ToneAt(kB, 2.45f), 0.5, 0.08);
  EXPECT_NEAR(ToneAt(kB, 3.5f), 1.0, 0.01);
  EXPECT_LT(ToneAt(kA, 3.5f), 0.001);
  // The next change follows 2 s later: b started at 2 s, so it hands over at 4 s.
  EXPECT_NEAR(ToneAt(kA, 4.45f), 0.5, 0.08);
}

TEST_F(MusicPlayerTest, AShuffledPlaylistKeepsItsOrderInEveryPass) {
  auto playlist =
      List({Track("a", kA, 1.0f), Track("b", kB, 1.0f), Track("c", kC, 1.0f), Track("d", kD, 1.0f)},
           LoopType::LoopPlaylist);
  playlist->m_playOrder = MusicPlaylist::PlayOrder::Shuffled;
  player.Play(playlist, 0.0f, 0.0f, true);
  // Twelve 1 s plays are three passes of four tracks, with a little time to spare.
  const auto seen = Follow(12.2f);
  ASSERT_GE(seen.size(), 12u);
  EXPECT_EQ(std::set<std::string>(seen.begin(), seen.begin() + 4).size(), 4u);
  for (std::size_t i = 4; i < 12; ++i) EXPECT_EQ(seen[i], seen[i - 4]) << "play " << i;

  // PlayTrack takes a position in that order, not in the list.
  const auto& order = player.Playlist().m_order;
  // Entries are indices into the track list: with an order of 1, 3, 0, 2, PlayTrack(2) would play
  // list entry 0, which is a.
  ASSERT_EQ(order.size(), 4u);
  ASSERT_TRUE(player.PlayTrack(2));
  EXPECT_EQ(Current(), player.Playlist().m_tracks[static_cast<std::size_t>(order[2])]->name());
  EXPECT_EQ(Current(), seen[2]);
}

TEST_F(MusicPlayerTest, ASequentialPlaylistWithoutLoopPlaysEachTrackOnceThenStops) {
  player.Play(List({Track("a", kA, 1.0f), Track("b", kB, 1.0f), Track("c", kC, 1.0f)}, LoopType::None), 0.0f,
              0.0f, true);
  EXPECT_EQ(Follow(5.0f), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_FALSE(player.PlayNextTrack());
}

TEST_F(MusicPlayerTest, NextAndPreviousMoveThroughTheList) {
  player.Play(List({Track("a", kA, 10.0f), Track("b", kB, 10.0f)}, LoopType::LoopPlaylist), 0.0f, 0.0f, true);
  EXPECT_TRUE(player.PlayNextTrack());
  EXPECT_EQ(Current(), "b");
  // The wrap back to the first track happens when a track runs out by itself; a direct call stays
  // on b and reports false.
  EXPECT_FALSE(player.PlayNextTrack());  // past the last, whatever the loop rule
  EXPECT_EQ(Current(), "b");
  EXPECT_TRUE(player.PlayPreviousTrack());
  EXPECT_EQ(Current(), "a");
  EXPECT_TRUE(player.PlayPreviousTrack());  // on the first: that track again
  EXPECT_EQ(Current(), "a");
  EXPECT_EQ(player.Playlist().CurrentTrackIndex(), 0);
}

TEST_F(MusicPlayerTest, SynchronisedTracksPickUpWhereThePreviousOneWas) {
  auto playlist = List({Track("a", kA, 10.0f), Track("b", kB, 10.0f)}, LoopType::LoopPlaylist);
  playlist->m_transitionType = MusicPlaylist::TransitionType::SynchroniseClips;
  player.Play(playlist, 0.0f, 0.0f, true);
  Seconds(2.0f);
  const float reached = player.CurrentMusicSource()->time();
  // Without this a player stuck at zero would pass the comparison below, as 0 equals 0.
  EXPECT_GT(reached, 1.9f);
  ASSERT_TRUE(player.PlayNextTrack());
  EXPECT_NEAR(player.CurrentMusicSource()->time(), reached, 1e-3f);
}

TEST_F(MusicPlayerTest, CuesStartAtTheirFirstSampleThenAtOneOfTheirListedOnes) {
  auto cue = Track("a", kA, 10.0f);
  cue->m_firstPlaySampleCountStartPoint = 4800;
  cue->m_possibleSampleCountStartPoints = {96000, 192000};
  player.Play(cue, 0.0f, 0.0f, true);
  EXPECT_EQ(player.CurrentMusicSource()->timeSamples(), 4800);
  std::set<int> starts;
  for (int i = 0; i < 20; ++i) {
    // Another track has to come in between, because playing the cue that already plays changes
    // nothing and would draw no new start.
    player.Play(Track("other", kB, 10.0f), 0.0f, 0.0f, true);
    player.Play(cue, 0.0f, 0.0f, true);
    starts.insert(player.CurrentMusicSource()->timeSamples());
  }
  EXPECT_EQ(starts, (std::set<int>{96000, 192000}));
  EXPECT_EQ(cue->PlayCount(), 21);
}

TEST_F(MusicPlayerTest, PausingFreezesTheEndOfTrackWait) {
  player.Play(List({Track("a", kA, 2.0f), Track("b", kB, 2.0f)}, LoopType::LoopPlaylist), 0.0f, 0.0f, true);
  Seconds(1.0f);
  player.PauseMusic(true);
  EXPECT_FALSE(player.IsPlaying());
  // Longer than the second that a has left, so a wait that ran on through the pause would change
  // to b here.
  Seconds(3.0f);
  EXPECT_EQ(Current(), "a");
  player.PauseMusic(false);
  EXPECT_TRUE(player.IsPlaying());
  // Track a has now played 1.9 of its 2 s; the next 0.2 s carry it past the end.
  Seconds(0.9f);
  EXPECT_EQ(Current(), "a");
  Seconds(0.2f);
  EXPECT_EQ(Current(), "b");
}

TEST_F(MusicPlayerTest, TracksShorterThanTheFadeOutStillChangeOnceAFrameAtMost) {
  // Every end-of-track wait is already due when it starts.
  player.Play(List({Track("a", kA, 0.5f), Track("b", kB, 0.5f)}, LoopType::LoopPlaylist, 1.0f), 0.0f, 0.0f,
              true);
  const auto seen = Follow(0.5f);
  EXPECT_GE(seen.size(), 2u);
  EXPECT_LE(seen.size(), 31u);
}

TEST_F(MusicPlayerTest, StoppingDuringACrossfadeFadesOutBothTracks) {
  player.Play(Track("a", kA, 20.0f, true), 0.0f, 0.0f, true);
  Seconds(0.5f);
  player.Play(Track("b", kB, 20.0f, true), 4.0f, 4.0f, true);
  Seconds(1.0f);
  // One second into the 4 s crossfade a stands near 0.75 and b near 0.25. Both now have 1 s to
  // reach zero, so silence is due from 2.5 s.
  player.StopPlayback(1.0f);
  Seconds(1.5f);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_FALSE(player.FadingOutMusicSource()->isPlaying());
  EXPECT_LT(output.Rms(0, FramesOf(2.6f)), 1e-6);
  // Both went down from where the crossfade had left them.
  EXPECT_GT(ToneAt(kA, 1.6f), 0.3);
  EXPECT_LT(ToneAt(kA, 1.6f), ToneAt(kA, 1.35f));
}

TEST_F(MusicPlayerTest, MisuseAndEmptyListsPlayNothing) {
  // Before the first track there is no source to ask or to set.
  EXPECT_FALSE(player.IsCurrentlyPlayingClip(AudioClip::CreateTone("t", 440.0f, 1.0f)));
  EXPECT_FALSE(player.IsCurrentlyPlayingClip(nullptr));
  player.SetCurrentPlaybackTime(3.0f);
  EXPECT_FALSE(player.Play(List({}, LoopType::LoopPlaylist), 0.0f, 0.0f, true));
  // The empty pointers are typed to choose the overload; a plain nullptr would fit both the cue
  // and the playlist form.
  EXPECT_FALSE(player.Play(std::shared_ptr<MusicCue>(), 0.0f, 0.0f, true));
  EXPECT_FALSE(player.Play(std::shared_ptr<MusicPlaylist>(), 0.0f, 0.0f, true));
  EXPECT_TRUE(console.Contains(LogType::Warning, "[MusicPlayer]"));
  EXPECT_FALSE(player.PlayPreviousTrack());
  player.StopPlayback(1.0f);
  Tick();
  EXPECT_TRUE(console.Errors().empty());

  // A playlist with a missing track stops there, and the sound that played goes on.
  player.Play(List({Track("a", kA, 10.0f), nullptr}, LoopType::LoopPlaylist), 0.0f, 0.0f, true);
  EXPECT_FALSE(player.PlayNextTrack());
  // The two sources have already swapped roles when the missing track is met, so a is found on the
  // fading-out one.
  EXPECT_EQ(player.FadingOutMusicSource()->clip()->name(), "a");
  EXPECT_TRUE(player.FadingOutMusicSource()->isPlaying());
}

TEST_F(MusicPlayerTest, AddingToThePlaylistPutsTheCueAtEitherEnd) {
  auto a = Track("a", kA, 10.0f), b = Track("b", kB, 10.0f), c = Track("c", kC, 10.0f);
  player.Play(a, 0.0f, 0.0f, true);
  player.Play(b, 0.0f, 0.0f, true, PlayBehaviour::AddToPlaylistEnd);
  EXPECT_EQ(Current(), "b");  // the next track by the loop rule
  player.Play(c, 0.0f, 0.0f, true, PlayBehaviour::AddToPlaylistStart);
  const auto& tracks = player.Playlist().m_tracks;
  ASSERT_EQ(tracks.size(), 3u);
  EXPECT_EQ(tracks[0], c);
  EXPECT_EQ(tracks[1], a);
  EXPECT_EQ(tracks[2], b);
  EXPECT_TRUE(player.IsCurrentlyPlayingClip(player.CurrentMusicSource()->clip()));
  MusicPlaylist same;
  // The comparison ignores order, as b, c, a matches c, a, b, but not number: a second a makes the
  // lists differ.
  same.m_tracks = {b, c, a};
  EXPECT_TRUE(player.IsPlayingSameTracks(same));
  same.m_tracks.push_back(a);
  EXPECT_FALSE(player.IsPlayingSameTracks(same));
}

TEST_F(MusicPlayerTest, MuteAndTheSceneSingleton) {
  player.Play(Track("a", kA, 10.0f), 0.0f, 0.0f, true);
  // A second track brings both sources into use, so the mute is checked on the one fading out as
  // well.
  player.Play(Track("b", kB, 10.0f), 0.0f, 0.0f, true);
  player.SetMusicEnabled(false);
  EXPECT_TRUE(player.CurrentMusicSource()->mute());
  EXPECT_TRUE(player.FadingOutMusicSource()->mute());
  player.SetMusicEnabled(true);
  EXPECT_FALSE(player.CurrentMusicSource()->mute());

  auto& second = GameObject::Create("Music2").AddComponent<MusicPlayer>();
  EXPECT_TRUE(second.gameObject().IsDestroyPending());
  EXPECT_EQ(MusicPlayer::Instance(), &player);
}

TEST_F(MusicPlayerTest, AControllerChangesTheMusicWhenItStartsAndWhenItGoes) {
  player.Play(List({Track("a", kA, 10.0f), Track("b", kB, 10.0f), Track("c", kC, 10.0f)}, LoopType::None),
              0.0f, 0.0f, true);
  GameObject& object = GameObject::Create("Scene");
  auto& controller = object.AddComponent<MusicPlayerController>();
  controller.m_changeOnStart = MusicPlayerController::MusicPlayerChange::PlayNextTrack;
  controller.m_changeOnDestroy = MusicPlayerController::MusicPlayerChange::StopPlayback;
  controller.m_fadeOutTime = 0.5f;
  // The controller acts on its start in this tick, not in AddComponent, which is why its fields
  // can still be set above.
  Tick();
  EXPECT_EQ(Current(), "b");
  Object::Destroy(object);
  Seconds(1.0f);
  EXPECT_FALSE(player.IsPlaying());
}

}  // namespace
