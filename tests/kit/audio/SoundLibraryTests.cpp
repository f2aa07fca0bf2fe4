/*
 * Checks that JSON assets under a resource root turn into sound clips, cues, music cues, playlists
 * and mixers with the right values. The tests write small files into a temporary folder, load them
 * by name without the .json ending, and inspect the resulting objects and the captured console.
 * The library shares what it loads by name, so several tests compare pointers to show that two
 * requests meet in one object. Input that fails is expected to give null plus a logged error
 * rather than an exception. Files have to be written before the load that needs them, and the
 * resource root has to point at the folder by then.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "AudioKitTestSupport.hpp"
#include "kit/audio/FileSystemUtils.hpp"
#include "kit/audio/SoundLibrary.hpp"
#include "platform/engine/audio/AudioWav.hpp"
#include "platform/engine/assets/Resources.hpp"
#include "platform/engine/TempFolder.hpp"

using namespace AudioKitTests;

namespace {

// The member order matters: folder is built before the constructor body hands its path to
// Resources, and library, declared after it, is destroyed before it. The root is a global setting,
// so the destructor resets it to keep one test's folder from leaking into the next.
class SoundLibraryTest : public AudioKitTest {
 protected:
  SoundLibraryTest() { Resources::SetRoot(folder.path()); }
  ~SoundLibraryTest() override { Resources::SetRoot({}); }

  // Takes the asset name as the library sees it, so "audio/ramp" becomes audio/ramp.json under the
  // root. A file stream does not create directories, hence the call before it. The stream is a
  // temporary that closes at the end of its statement, so the text is on disk before a load can
  // follow.
  void Write(const std::string& name, const std::string& text) {
    const auto path = folder / (name + ".json");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }

  TempFolder folder;
  SoundLibrary library;
};

TEST_F(SoundLibraryTest, ReadsClipsFromWavFilesAndFromGenerators) {
  std::filesystem::create_directories(folder / "audio/clips");
  std::vector<float> ramp(4800);
  // Sample i holds i / 4800, so the ramp climbs from 0 to just below 1 and stays within the range
  // of float audio. At 48000 Hz the 4800 samples last 0.1 seconds.
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 4800.0f;
  ASSERT_TRUE(AudioWav::Write(folder / "audio/clips/ramp.wav", ramp, 1, 48000));
  Write("audio/ramp", R"({"type": "SoundClip", "m_audioClip": "audio/clips/ramp", "m_loop": true})");
  // Here hz is the pitch of the tone and frequency the sample rate. A quarter of a second at 24000
  // Hz is 6000 samples per channel, and the length has to stay 0.25 although there are two
  // channels.
  Write("audio/beep", R"({"type": "SoundClip",
    "m_audioClip": {"generator": "Tone", "hz": 1000, "seconds": 0.25, "frequency": 24000, "channels": 2}})");

  auto ramp1 = library.LoadSoundClip("audio/ramp");
  ASSERT_TRUE(ramp1);
  EXPECT_EQ(ramp1->name(), "audio/ramp");
  EXPECT_TRUE(ramp1->m_loop);
  ASSERT_TRUE(ramp1->m_audioClip);
  EXPECT_EQ(ramp1->m_audioClip->samples(), 4800);
  auto beep = library.LoadSoundClip("audio/beep");
  ASSERT_TRUE(beep && beep->m_audioClip);
  EXPECT_EQ(beep->m_audioClip->frequency(), 24000);
  EXPECT_EQ(beep->m_audioClip->channels(), 2);
  EXPECT_FLOAT_EQ(beep->m_audioClip->length(), 0.25f);
  EXPECT_FALSE(beep->m_loop);
  // Loaded once: the same asset, and the same clip, for every caller.
  EXPECT_EQ(library.LoadSound("audio/ramp"), ramp1);
  // The clip is asked for by the same extensionless path that the sound's JSON uses. Equal
  // pointers mean that the WAV data is held once, whether reached through a sound or directly.
  EXPECT_EQ(library.LoadClip("audio/clips/ramp"), ramp1->m_audioClip);
}

TEST_F(SoundLibraryTest, ReadsACueWithItsPropertiesElementsAndMixerGroup) {
  // The cue refers to this mixer by asset name and to the group by its path from the root group,
  // so "Master/SFX" is the child SFX of Master.
  Write("audio/GameMixer",
        R"({"groups": {"name": "Master", "children": [{"name": "SFX"}, {"name": "Music"}]}})");
  Write("audio/step_a", R"({"type": "SoundClip", "m_audioClip": {"generator": "Noise", "seconds": 0.1}})");
  Write("audio/step_b", R"({"type": "SoundClip", "m_audioClip": {"generator": "Silence", "seconds": 0.1}})");
  Write("audio/steps", R"({
    "type": "SoundCue",
    "m_soundProperties": {"m_volume": {"m_min": 0.5, "m_max": 0.75}, "m_minRepeatTime": 0.25,
                          "m_throttle": 3, "m_throttleType": "KillOldest", "m_volumeRolloff": "Linear",
                          "m_audioMixerGroup": {"mixer": "audio/GameMixer", "group": "Master/SFX"}},
    "m_playbackType": "SequentialRepeatLast", "m_randomHistoryLength": 1, "m_sequenceResetDelay": 2,
    "m_playbackMode": "Continuous",
    "m_elements": [{"m_sound": "audio/step_a", "m_weighting": 2, "m_delay": {"m_min": 0.1, "m_max": 0.2}},
                   {"m_sound": "audio/step_b", "m_chanceToPlay": 0.5, "m_ignoreParentProperties": true}]})");

  auto cue = library.LoadSoundCue("audio/steps");
  ASSERT_TRUE(cue);
  const SoundProperties& props = cue->m_soundProperties;
  EXPECT_EQ(props.m_volume, Tessarine::Common::RangedFloat(0.5f, 0.75f));
  EXPECT_FLOAT_EQ(props.m_minRepeatTime, 0.25f);
  EXPECT_EQ(props.m_throttle, 3);
  EXPECT_EQ(props.m_throttleType, ThrottleType::KillOldest);
  EXPECT_EQ(props.m_volumeRolloff, AudioRolloffMode::Linear);
  ASSERT_TRUE(props.m_audioMixerGroup);
  EXPECT_EQ(props.m_audioMixerGroup->path(), "Master/SFX");
  // Compares addresses, not contents: the group found through the cue has to belong to the very
  // mixer that the library gives out, or changes made to one would not reach the other.
  EXPECT_EQ(&props.m_audioMixerGroup->audioMixer(), library.LoadMixer("audio/GameMixer").get());
  // Fields left out keep the defaults.
  EXPECT_EQ(props.m_pitch, Tessarine::Common::RangedFloat(1.0f, 1.0f));
  EXPECT_EQ(props.m_priority, 128);
  EXPECT_FLOAT_EQ(props.m_maxDistance, 500.0f);

  EXPECT_EQ(cue->m_playbackType, SoundCue::PlaybackType::SequentialRepeatLast);
  EXPECT_EQ(cue->m_randomHistoryLength, 1);
  EXPECT_FLOAT_EQ(cue->m_sequenceResetDelay, 2.0f);
  EXPECT_EQ(cue->m_playbackMode, SoundCue::PlaybackMode::Continuous);
  ASSERT_EQ(cue->m_elements.size(), 2u);
  // A child sound goes through the same shared store as a direct load, so the element and the
  // later request hold one object.
  EXPECT_EQ(cue->m_elements[0].m_sound, library.LoadSound("audio/step_a"));
  EXPECT_EQ(cue->m_elements[0].m_weighting, 2);
  EXPECT_FLOAT_EQ(cue->m_elements[0].m_delay.m_max, 0.2f);
  EXPECT_FLOAT_EQ(cue->m_elements[1].m_chanceToPlay, 0.5f);
  EXPECT_TRUE(cue->m_elements[1].m_ignoreParentProperties);
  // The second element leaves its weighting out and gets 1, while the first sets 2: defaults apply
  // per element and do not carry over from the one before.
  EXPECT_EQ(cue->m_elements[1].m_weighting, 1);
  EXPECT_TRUE(console.Errors().empty());
}

TEST_F(SoundLibraryTest, ReadsMusicCuesAndPlaylists) {
  Write("audio/music/menu", R"({"type": "MusicCue", "m_audioClip": {"generator": "Tone", "seconds": 2},
    "m_loop": true, "m_volume": 0.6, "m_firstPlaySampleCountStartPoint": 480,
    "m_possibleSampleCountStartPoints": [0, 24000]})");
  Write("audio/music/lobby", R"({"type": "MusicCue", "m_audioClip": {"generator": "Tone", "seconds": 2}})");
  // The third track has no file on purpose. The two that exist are written first, because loading
  // the playlist loads its tracks too.
  Write("audio/music/all", R"({"type": "MusicPlaylist", "m_fadeInTime": 1.5, "m_crossfade": false,
    "m_playOrder": "Shuffled", "m_loopType": "LoopPlaylist", "m_transitionType": "SynchroniseClips",
    "m_tracks": ["audio/music/menu", "audio/music/lobby", "audio/music/missing"]})");

  auto menu = library.LoadMusicCue("audio/music/menu");
  ASSERT_TRUE(menu);
  EXPECT_TRUE(menu->m_loop);
  EXPECT_FLOAT_EQ(menu->m_volume, 0.6f);
  EXPECT_EQ(menu->m_firstPlaySampleCountStartPoint, 480);
  EXPECT_EQ(menu->m_possibleSampleCountStartPoints, (std::vector<int>{0, 24000}));
  EXPECT_EQ(menu->PlayCount(), 0);

  auto playlist = library.LoadPlaylist("audio/music/all");
  ASSERT_TRUE(playlist);
  EXPECT_FLOAT_EQ(playlist->m_fadeInTime, 1.5f);
  // The JSON sets the fade in but not the fade out, so 3 seconds is the default and shows that the
  // two are read independently.
  EXPECT_FLOAT_EQ(playlist->m_fadeOutTime, 3.0f);
  EXPECT_FALSE(playlist->m_crossfade);
  EXPECT_EQ(playlist->m_playOrder, MusicPlaylist::PlayOrder::Shuffled);
  EXPECT_EQ(playlist->m_loopType, MusicPlaylist::LoopType::LoopPlaylist);
  EXPECT_EQ(playlist->m_transitionType, MusicPlaylist::TransitionType::SynchroniseClips);
  ASSERT_EQ(playlist->m_tracks.size(), 3u);
  EXPECT_EQ(playlist->m_tracks[0], menu);
  EXPECT_EQ(playlist->m_tracks[2], nullptr);  // logged, and kept in its place
  EXPECT_TRUE(console.Contains(LogType::Error, "audio/music/missing"));
  // Loading set it up as a fresh asset: before the first track, with a drawn order.
  EXPECT_EQ(playlist->CurrentTrackIndex(), -1);
  // The order is drawn at random, so a sorted copy is compared instead. It must hold 0, 1 and 2
  // once each, which includes the index of the track that failed to load. Sorting a copy leaves
  // the playlist's own order untouched.
  auto order = playlist->m_order;
  std::sort(order.begin(), order.end());
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(library.LoadPlaylist("audio/music/all"), playlist);
}

TEST_F(SoundLibraryTest, BadAssetsAreLoggedAndGiveNothing) {
  Write("audio/notjson", "{ this is not json");
  Write("audio/nokind", R"({"m_loop": true})");
  Write("audio/wrongtype", R"({"type": "SoundClip", "m_loop": "yes"})");
  // A mixer that cannot be found fails the whole cue, unlike the absent child sound in the next
  // asset, which costs no more than its own element.
  Write("audio/badgroup", R"({"type": "SoundCue", "m_soundProperties":
    {"m_audioMixerGroup": {"mixer": "audio/NoMixer", "group": "Master"}}})");
  Write("audio/cue", R"({"type": "SoundCue", "m_elements": [{"m_sound": "audio/absent"}]})");
  // The second text has to appear in the logged error. It is the asset name where the file as a
  // whole is at fault, and the field's path where one field is, so that an error leads to the
  // place to mend.
  struct Case {
    const char* name;
    const char* logged;
  };
  for (const Case& c :
       {Case{"audio/none", "audio/none"}, Case{"audio/notjson", "audio/notjson"},
        Case{"audio/nokind", "type"}, Case{"audio/wrongtype", "m_loop"},
        Case{"audio/badgroup", "m_soundProperties.m_audioMixerGroup"}, Case{"../escape", "../escape"}}) {
    // Cleared before each load, so an error left by an earlier case cannot satisfy the check for
    // this one.
    console.Clear();
    EXPECT_EQ(library.LoadSound(c.name), nullptr) << c.name;
    EXPECT_TRUE(console.Contains(LogType::Error, c.logged)) << c.name;
  }
  // A missing child leaves its element empty; the cue loads and plays what it has.
  console.Clear();
  auto cue = library.LoadSoundCue("audio/cue");
  ASSERT_TRUE(cue);
  ASSERT_EQ(cue->m_elements.size(), 1u);
  EXPECT_EQ(cue->m_elements[0].m_sound, nullptr);
  EXPECT_TRUE(console.Contains(LogType::Error, "audio/absent"));
  // Asked for as another kind.
  Write("audio/clip", R"({"type": "SoundClip"})");
  // Asking for the wrong kind gives null but must not spoil the name: the next line asks for the
  // same asset as what it is and has to get it.
  EXPECT_EQ(library.LoadMusicCue("audio/clip"), nullptr);
  EXPECT_NE(library.LoadSoundClip("audio/clip"), nullptr);
}

TEST_F(SoundLibraryTest, ValuesBeyondTheEditorsRangesFailTheAsset) {
  // The field is the full dotted path, with list positions as numbers: m_elements.0.m_chanceToPlay
  // is in the first element. For a pair in the wrong order, such as a minimum distance of 20 with
  // a maximum of 10, the error names the maximum.
  struct Case {
    const char* json;
    const char* field;
  } cases[] = {
      {R"({"type": "SoundCue", "m_soundProperties": {"m_volume": {"m_min": 0.5, "m_max": 1e30}}})",
       "m_soundProperties.m_volume.m_max"},
      {R"({"type": "SoundCue", "m_soundProperties": {"m_pitch": {"m_min": -4, "m_max": 1}}})",
       "m_soundProperties.m_pitch.m_min"},
      {R"({"type": "SoundCue", "m_soundProperties": {"m_spatialBlend": 1.5}})", "m_soundProperties.m_spatialBlend"},
      {R"({"type": "SoundCue", "m_soundProperties": {"m_priority": 257}})", "m_soundProperties.m_priority"},
      {R"({"type": "SoundCue", "m_soundProperties": {"m_fadeOutTime": -1}})", "m_soundProperties.m_fadeOutTime"},
      {R"({"type": "SoundCue", "m_soundProperties": {"m_throttle": 101}})", "m_soundProperties.m_throttle"},
      {R"({"type": "SoundCue", "m_soundProperties": {"m_minDistance": 20, "m_maxDistance": 10}})",
       "m_soundProperties.m_maxDistance"},
      {R"({"type": "SoundCue", "m_randomHistoryLength": -1})", "m_randomHistoryLength"},
      {R"({"type": "SoundCue", "m_elements": [{"m_chanceToPlay": 2}]})", "m_elements.0.m_chanceToPlay"},
      {R"({"type": "SoundCue", "m_elements": [{"m_delay": {"m_min": 0, "m_max": 1e9}}]})",
       "m_elements.0.m_delay.m_max"},
      {R"({"type": "MusicCue", "m_volume": 3})", "m_volume"},
      {R"({"type": "SoundClip", "m_audioClip": {"generator": "Noise", "seconds": 1e9}})", "m_audioClip.seconds"},
      {R"({"type": "SoundClip", "m_audioClip": {"generator": "Tone", "hz": 90000}})", "m_audioClip.hz"},
      {R"({"type": "SoundClip", "m_audioClip": {"generator": "Tone", "channels": 0}})", "m_audioClip.channels"},
  };
  int index = 0;
  for (const Case& c : cases) {
    // A new name per case, bad0 to bad13, because the library keeps assets by name and a reused
    // one could answer from an earlier load instead of reading the new text.
    const std::string name = "audio/bad" + std::to_string(index++);
    Write(name, c.json);
    console.Clear();
    EXPECT_EQ(library.LoadSound(name), nullptr) << c.json;
    // The quotes are part of the match: with the closing one in place, an error that names a
    // longer path, such as m_volume.m_max, cannot pass for one about m_volume.
    EXPECT_TRUE(console.Contains(LogType::Error, std::string("field '") + c.field + "'")) << c.json;
  }
  // The ends of each range are allowed.
  Write("audio/edges", R"({"type": "SoundCue", "m_soundProperties": {"m_volume": {"m_min": 0, "m_max": 1},
    "m_pitch": {"m_min": -3, "m_max": 3}, "m_priority": 256, "m_spatialBlend": 1, "m_stereoPan": -1,
    "m_minRepeatTime": 60, "m_throttle": 100, "m_dopplerLevel": 5, "m_spread": 360}})");
  // Read together with the cases above, this pins limits from both sides: priority 256 loads and
  // 257 fails, throttle 100 loads and 101 fails, pitch -3 loads and -4 fails.
  EXPECT_NE(library.LoadSound("audio/edges"), nullptr);
}

TEST_F(SoundLibraryTest, ASoundWrittenInsideAnotherAssetIsKeptUnderItsName) {
  Write("audio/clips/beep", R"({"type": "SoundClip", "m_audioClip": {"generator": "Tone", "seconds": 0.1}})");
  const auto json = nlohmann::json::parse(
      R"({"type": "SoundCue", "m_playbackType": "Sequential", "m_elements": [{"m_sound": "audio/clips/beep"}]})");
  // No file exists under this name; the JSON handed in is the asset's content. The name still
  // counts, because it becomes the asset's own and the key under which it is shared. LoadSound
  // returns the general sound type, hence the cast.
  auto cue = std::dynamic_pointer_cast<SoundCue>(library.LoadSound("audio/SoundData/ui_click", json));
  ASSERT_TRUE(cue);
  EXPECT_EQ(cue->name(), "audio/SoundData/ui_click");
  EXPECT_EQ(cue->m_playbackType, SoundCue::PlaybackType::Sequential);
  ASSERT_EQ(cue->m_elements.size(), 1u);
  EXPECT_EQ(cue->m_elements[0].m_sound, library.LoadSound("audio/clips/beep"));
  // Shared as an asset of that name: the same cue state for every caller.
  EXPECT_EQ(library.LoadSound("audio/SoundData/ui_click", json), cue);
  // An empty object has no type and could not be loaded by itself. Getting the cue back shows that
  // the name is looked up before the JSON is read, so the first content given for a name stays
  // until the library is cleared.
  EXPECT_EQ(library.LoadSound("audio/SoundData/ui_click", nlohmann::json::object()), cue);
  console.Clear();
  EXPECT_EQ(library.LoadSound("audio/SoundData/broken", nlohmann::json::array()), nullptr);
  EXPECT_TRUE(console.Contains(LogType::Error, "audio/SoundData/broken"));
}

TEST_F(SoundLibraryTest, ACueThatWouldContainItselfIsCutThere) {
  // The two cues name each other, so loading goes outer, inner, then outer again while outer is
  // still unfinished. That third step is where the chain has to be cut.
  Write("audio/outer", R"({"type": "SoundCue", "m_elements": [{"m_sound": "audio/inner"}]})");
  Write("audio/inner",
        R"({"type": "SoundCue", "m_elements": [{"m_sound": "audio/outer"}, {"m_sound": "audio/leaf"}]})");
  Write("audio/leaf", R"({"type": "SoundClip", "m_audioClip": {"generator": "Tone", "seconds": 0.1}})");
  auto outer = library.LoadSoundCue("audio/outer");
  ASSERT_TRUE(outer);
  auto inner = std::dynamic_pointer_cast<SoundCue>(outer->m_elements[0].m_sound);
  ASSERT_TRUE(inner);
  // The reference back to outer is empty, yet it keeps its position, and the leaf after it still
  // loads. Cutting the loop costs one element, not the cue around it.
  EXPECT_EQ(inner->m_elements[0].m_sound, nullptr);
  EXPECT_NE(inner->m_elements[1].m_sound, nullptr);
  EXPECT_TRUE(console.Contains(LogType::Error, "contains itself"));
  // And it plays without running round in circles.
  AudioManager& manager = MakeManager(2);
  // With no minimum repeat time, the first play cannot be refused for coming too soon. PlayAll
  // brings both of inner's elements into the play, the empty one included.
  outer->m_soundProperties.m_minRepeatTime = 0.0f;
  inner->m_playbackType = SoundCue::PlaybackType::PlayAll;
  auto context = outer->Play(&manager, Vector3::zero);
  ASSERT_TRUE(context);
  EXPECT_TRUE(context->IsPlaying());
}

TEST_F(SoundLibraryTest, ClearGivesFreshAssets) {
  Write("audio/cue", R"({"type": "SoundCue"})");
  auto first = library.LoadSound("audio/cue");
  // The test still holds the first asset, so its memory cannot be reused, and a different pointer
  // really means a new object. It also shows that clearing does not take assets away from those
  // who hold them.
  library.Clear();
  auto second = library.LoadSound("audio/cue");
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
}

TEST_F(SoundLibraryTest, EnsureAssetPathExistsMakesTheFolderUnderTheProject) {
  std::filesystem::create_directories(folder / "Assets");
  Resources::SetRoot(folder / "Assets");
  // The root is the Assets folder itself while the path given also starts with Assets. The result
  // has to be folder/Assets/Audio/Cues, without Assets twice, so the path counts from the folder
  // above the root.
  const auto made = Tessarine::Audio::Editor::FileSystemUtils::EnsureAssetPathExists("Assets/Audio/Cues");
  EXPECT_EQ(made, folder.path() / "Assets/Audio/Cues");
  EXPECT_TRUE(std::filesystem::is_directory(made));
  // Again: it is there, nothing changes.
  EXPECT_EQ(Tessarine::Audio::Editor::FileSystemUtils::EnsureAssetPathExists("Assets/Audio/Cues"), made);
  EXPECT_TRUE(console.Errors().empty());
}

}  // namespace
