// The audio manager's data as the game ships it and as a broken asset gives it: one cue per
// sound and track, a voice set per pilot, the mixer with its snapshots, values out of range
// refused, and the manager built from the names its configuration gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "game/core/root/GameManagerConfig.hpp"
#include "game/presentation/EffectsTestSupport.hpp"
#include "game/presentation/audio/AudioManagerAssets.hpp"
#include "kit/audio/SoundLibrary.hpp"
#include "platform/engine/TempFolder.hpp"
#include "platform/engine/assets/Resources.hpp"
#include "platform/engine/audio/AudioSource.hpp"
#include "platform/engine/audio/AudioWav.hpp"

namespace PresentationTests {
namespace {

using SKV::AudioManagerAssets;
using SKV::AudioManagerConfig;
using SKV::CharacterItem;
using SKV::ESoundName;
using SKV::VoiceData;

AudioManagerConfig ShippedAudioConfig() {
  std::string error;
  auto config = Platform::Resources::Load<SKV::GameManagerConfig>(SKV::GameManagerConfig::kAssetName, &error);
  EXPECT_TRUE(config) << error;
  return config ? config->AudioManagerConfig : AudioManagerConfig{};
}

TEST(ShippedAudio, EverySoundTrackAndPilotHasItsCueAndTheMixerItsSnapshots) {
  EngineTests::ConsoleCapture console;
  const auto assets = AudioManagerAssets::Read(ShippedAudioConfig());
  EXPECT_TRUE(console.Errors().empty()) << console.Errors().front();

  const auto& sounds = assets->SoundData.soundCues;
  // Cues are found by using the enum value as an index, so the list has to hold exactly one place
  // per ESoundName.
  ASSERT_EQ(sounds.size(), static_cast<std::size_t>(Platform::EnumCount<ESoundName>()));
  for (std::size_t i = 0; i < sounds.size(); ++i) {
    ASSERT_TRUE(sounds[i]) << Platform::EnumName(static_cast<ESoundName>(i));
    EXPECT_FALSE(sounds[i]->m_elements.empty()) << Platform::EnumName(static_cast<ESoundName>(i));
    EXPECT_TRUE(sounds[i]->m_soundProperties.m_audioMixerGroup) << Platform::EnumName(static_cast<ESoundName>(i));
  }
  const auto& music = assets->MusicData.musicCues;
  ASSERT_EQ(music.size(), static_cast<std::size_t>(Platform::EnumCount<SKV::EMusicName>()));
  for (const auto& cue : music) ASSERT_TRUE(cue && cue->m_audioClip);

  // Every pilot of the roster speaks all four kinds of line.
  for (std::int32_t pilot = 0; pilot < static_cast<std::int32_t>(CharacterItem::CHARACTER::TOTAL_CHARACTERS); ++pilot)
    for (auto line : {VoiceData::VoiceLineType::Select, VoiceData::VoiceLineType::Flinch,
                      VoiceData::VoiceLineType::Boost, VoiceData::VoiceLineType::Victory})
      EXPECT_TRUE(assets->VoiceData.Get(static_cast<CharacterItem::CHARACTER>(pilot), line))
          << Platform::EnumName(static_cast<CharacterItem::CHARACTER>(pilot)) << " " << Platform::EnumName(line);

  const SKV::MixerData& mixer = assets->MixerData;
  ASSERT_TRUE(mixer.mixerReference);
  for (const auto& snapshot :
       {mixer.MixSnapshot_MENU, mixer.MixSnapshot_LOBBY, mixer.MixSnapshot_PreRACE, mixer.MixSnapshot_RACE,
        mixer.MixSnapshot_PostRACEPlayerStillRacing, mixer.MixSnapshot_PostRACEPlayerCompletedRace,
        mixer.MixSnapshot_Spectate, mixer.MixSnapshot_PostRaceSpectate, mixer.MixSnapshot_TutorialPause,
        mixer.MixSnapshot_Tutorial, mixer.MixSnapshotQlarc})
    EXPECT_TRUE(snapshot);
  // The cues and the snapshots meet on the one mixer.
  EXPECT_EQ(&sounds[0]->m_soundProperties.m_audioMixerGroup->audioMixer(), mixer.mixerReference.get());
  // The comparison is by address: a mixer loaded a second time would have equal content and still
  // fail, since levels set on one copy would not reach sounds routed through the other.
  EXPECT_EQ(&music[0]->m_audioMixerGroup->audioMixer(), mixer.mixerReference.get());
  // The engine-sound values have a range to move in.
  EXPECT_GT(assets->RtpcsData.ShipVelocity().MaxValue(), 0.0f);
}

// Points the resource root at a temporary folder holding a small mixer and one clip, so a test
// writes just the asset it wants to check.
class AudioAssetsTest : public ::testing::Test {
 protected:
  AudioAssetsTest() {
    Platform::Resources::SetRoot(folder.path());
    // SFXVol is the single exposed name, which is why reading a MixerData asset over this mixer
    // also logs that MUSVol is missing.
    Write("audio/Mixer", R"({"groups": {"name": "Master", "children": [{"name": "SFX"}]},
      "exposed": {"SFXVol": "Master/SFX:Volume"}, "snapshots": [{"name": "Menu"}, {"name": "Race"}]})");
    Write("audio/click", R"({"type": "SoundClip", "m_audioClip": {"generator": "Tone", "seconds": 0.05}})");
  }
  // The resource root is shared by the whole process. It is reset in the body, before the folder
  // member is destroyed, so no later test looks for its assets in this test's folder.
  ~AudioAssetsTest() override { Platform::Resources::SetRoot({}); }

  // The parent directories come first because a file stream does not create them. The stream is a
  // temporary that closes at the end of its statement, so the asset is complete on disk before
  // anything reads it.
  void Write(const std::string& name, const std::string& text) {
    const auto path = folder / (name + ".json");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }

  TempFolder folder;
  EngineTests::ConsoleCapture console;
};

TEST_F(AudioAssetsTest, MissingFieldsKeepTheirDefaultsAndOutOfRangeValuesFailTheirAsset) {
  // The unknown snapshot name costs only its own field: the level and the Race snapshot beside it
  // are still taken.
  Write("audio/MixerGood", R"({"mixerReference": "audio/Mixer", "DSP_ON_BusLevel": -12,
    "MixSnapshot_RACE": "Race", "MixSnapshot_MENU": "Nowhere"})");
  // The mixer reference in this asset is good, yet the negative time refuses the asset as a whole,
  // so the reference is checked to be null later on.
  Write("audio/MixerBad", R"({"mixerReference": "audio/Mixer", "TransitionTime_ToRACE": -1})");
  Write("audio/RtpcGood", R"({"ref_pitch_thruster": 0.25, "m_shipVelocity": {"m_valueMaxValue": 10}})");
  // Each row breaks one limit and names the field path the error has to give. In the first, a
  // minimum of 5 above a maximum of 1 is reported against the maximum.
  struct Case {
    const char* rtpcs;
    const char* logged;
  } rtpcCases[] = {
      {R"({"m_shipVelocity": {"m_valueMinValue": 5, "m_valueMaxValue": 1}})", "m_shipVelocity.m_valueMaxValue"},
      {R"({"m_stateImpact": {"m_valueDecreaseTime": 1e30}})", "m_stateImpact.m_valueDecreaseTime"},
      {R"({"ref_volume_baseengine": 40})", "ref_volume_baseengine"},
      {R"({"VEHICLE_rtpc_Impact": {"keys": [{"time": 0, "value": 1e30}]}})", "VEHICLE_rtpc_Impact.keys.0.value"},
  };

  AudioManagerConfig config;
  config.MixerData = "audio/MixerGood";
  config.RtpcsData = "audio/RtpcGood";
  auto assets = AudioManagerAssets::Read(config);
  const SKV::MixerData defaults;
  EXPECT_FLOAT_EQ(assets->MixerData.DSP_ON_BusLevel, -12.0f);
  EXPECT_FLOAT_EQ(assets->MixerData.DSP_ON_BusWetLevel, defaults.DSP_ON_BusWetLevel);
  EXPECT_FLOAT_EQ(assets->MixerData.TransitionTime_ToPreRACE, defaults.TransitionTime_ToPreRACE);
  ASSERT_TRUE(assets->MixerData.MixSnapshot_RACE);
  EXPECT_EQ(assets->MixerData.MixSnapshot_RACE->name(), "Race");
  EXPECT_FALSE(assets->MixerData.MixSnapshot_MENU);
  EXPECT_TRUE(console.Contains(Platform::LogType::Error, "no snapshot \"Nowhere\""));
  EXPECT_TRUE(console.Contains(Platform::LogType::Error, "exposes no \"MUSVol\""));
  EXPECT_FLOAT_EQ(assets->RtpcsData.ref_pitch_thruster, 0.25f);
  EXPECT_FLOAT_EQ(assets->RtpcsData.ShipVelocity().MaxValue(), 10.0f);
  EXPECT_FLOAT_EQ(assets->RtpcsData.StateImpact().MaxValue(), 2.0f);  // a new value's

  console.Clear();
  config.MixerData = "audio/MixerBad";
  assets = AudioManagerAssets::Read(config);
  EXPECT_FALSE(assets->MixerData.mixerReference);
  EXPECT_FLOAT_EQ(assets->MixerData.TransitionTime_ToRACE, defaults.TransitionTime_ToRACE);
  EXPECT_TRUE(console.Contains(Platform::LogType::Error, "field 'TransitionTime_ToRACE'"));

  // The same asset name is rewritten for each row, so Read has to take the file afresh each time.
  // Clearing the console keeps an error from an earlier row from satisfying this one.
  for (const Case& c : rtpcCases) {
    Write("audio/RtpcBad", c.rtpcs);
    console.Clear();
    config.RtpcsData = "audio/RtpcBad";
    assets = AudioManagerAssets::Read(config);
    EXPECT_TRUE(console.Contains(Platform::LogType::Error, std::string("field '") + c.logged + "'")) << c.rtpcs;
    // The refused asset must leave nothing behind: the maximum is the default and not the 1 from
    // the first row, and the base engine volume is 0 and not the 40 from the third.
    const SKV::RTPCSData fresh;
    EXPECT_FLOAT_EQ(assets->RtpcsData.ShipVelocity().MaxValue(), fresh.m_shipVelocity.m_valueMaxValue) << c.rtpcs;
    EXPECT_FLOAT_EQ(assets->RtpcsData.ref_volume_baseengine, 0.0f) << c.rtpcs;
  }
}

// Sounds are looked up by index, so an entry that fails has to leave an empty place. Dropping it
// would shift the later cues onto the wrong sounds.
TEST_F(AudioAssetsTest, ACueThatCannotBeReadKeepsItsPlaceInTheList) {
  // The place in the list decides which sound an entry is, and a name, where given, is checked
  // against it: index 2 belongs to amb_garage_sfx_B, so the entry named amb_garage_sfx_C is
  // refused.
  Write("audio/Sounds", R"({"soundCues": [
    {"name": "amb_garage_lp", "type": "SoundCue", "m_elements": [{"m_sound": "audio/click"}]},
    {"name": "amb_garage_sfx_A", "type": "SoundCue", "m_soundProperties": {"m_pitch": {"m_min": 1, "m_max": 40}}},
    {"name": "amb_garage_sfx_C", "type": "SoundCue"},
    {"type": "SoundCue"},
    "audio/click",
    null]})");
  AudioManagerConfig config;
  config.SoundData = "audio/Sounds";
  const auto assets = AudioManagerAssets::Read(config);
  const auto& cues = assets->SoundData.soundCues;
  ASSERT_EQ(cues.size(), 6u);
  EXPECT_TRUE(cues[0]);
  EXPECT_FALSE(cues[1]);  // its pitch is out of range
  EXPECT_TRUE(console.Contains(Platform::LogType::Error, "m_pitch.m_max"));
  EXPECT_FALSE(cues[2]);  // named for another place: the list is out of order
  EXPECT_TRUE(console.Contains(Platform::LogType::Error, "amb_garage_sfx_B belongs"));
  // Without a name there is nothing to compare with the place, so the entry is accepted.
  EXPECT_TRUE(cues[3]);
  EXPECT_FALSE(cues[4]);  // a clip, where a cue belongs
  EXPECT_TRUE(console.Contains(Platform::LogType::Error, "soundCues 4 is of another kind"));
  EXPECT_FALSE(cues[5]);
  // The count is of places in the list, not of usable cues: only entries 0 and 3 were read, yet it
  // says 6.
  EXPECT_TRUE(console.Contains(Platform::LogType::Warning, "holds 6 of 136 soundCues"));
  EXPECT_EQ(cues[0]->m_elements[0].m_sound->name(), "audio/click");
}

// Members go before bases, so the temporary folder is destroyed while the engine, held by a base,
// still exists; the root is reset before either.
class NamedAudioRootTest : public AudioRootTest {
 protected:
  NamedAudioRootTest() { Platform::Resources::SetRoot(folder.path()); }
  ~NamedAudioRootTest() override { Platform::Resources::SetRoot({}); }

  void Write(const std::string& name, const std::string& text) {
    const auto path = folder / (name + ".json");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }

  // The game root whose configuration names its audio data instead of handing it over.
  void BootNamed(const AudioManagerConfig& audioConfig) {
    Platform::GameObject::Create("AudioEngine").AddComponent<Tessarine::Audio::AudioManager>();
    SKV::Managers::GameSystemFactory::Register("SKV.Managers.SettingsManager",
                                               [] { return std::make_unique<SKV::Managers::SettingsManager>(); });
    SKV::Managers::AudioManager::Register();
    // Placeholders are registered last so that the two real managers keep their names, and the
    // factories must be in place before the GameManager component is added.
    SKV::Managers::PlaceholderGameSystem::RegisterForMissingManagers();
    SKV::GameManagerConfig config;
    config.AudioManagerConfig = audioConfig;
    Platform::GameObject::Create("GameManager")
        .AddComponent<SKV::GameManager>(SKV::GameManager::kDefaultFirstScene, config);
    audio = SKV::GameManager::Get<SKV::Managers::AudioManager>();
    settings = SKV::GameManager::Get<SKV::Managers::SettingsManager>();
  }

  TempFolder folder;
};

TEST_F(NamedAudioRootTest, TheShippedConfigurationPlaysItsCuesIntoTheMixer) {
  // The fixture's constructor moved the root to the temporary folder, which holds no shipped
  // assets, so the default is put back first.
  Platform::Resources::SetRoot({});
  BootNamed(ShippedAudioConfig());
  ASSERT_TRUE(audio);
  for (std::size_t i = 0; i < Platform::EnumCount<ESoundName>(); ++i)
    ASSERT_TRUE(audio->SoundCueTriggerOf(static_cast<ESoundName>(i))) << i;
  // At a multiplier of 0 both buses sit at -80 dB; 1 opens them, and the Tick writes the levels
  // before the sounds play.
  audio->SetVolumeDuckingMultiplier(1.0f);
  Tick();
  audio->PlaySound(ESoundName::ui_Button_Confirm, {});
  audio->PlayCharacterVoice(CharacterItem::CHARACTER::KING_VESPERO, VoiceData::VoiceLineType::Select, {});
  Tick();
  // Both reached the mixer through the pooled engine's sources, on their own buses.
  std::vector<std::string> buses;
  // Pooled sources may be idle, so only playing ones with a bus count; the list is then sorted
  // because the pool's order is not part of the result.
  for (const auto& owned : Tessarine::Audio::AudioManager::Instance()->GetAllAudioSources()) {
    const Platform::AudioSource* source = owned->Source();
    if (source && source->isPlaying() && source->outputAudioMixerGroup())
      buses.push_back(source->outputAudioMixerGroup()->path());
  }
  std::sort(buses.begin(), buses.end());
  EXPECT_EQ(buses, (std::vector<std::string>{"Master/SFX/Interface", "Master/SFX/Voices"}));
  EXPECT_FALSE(console.Contains(Platform::LogType::Warning, "nothing will play"));
  EXPECT_FALSE(console.Contains(Platform::LogType::Warning, "voice line"));
}

TEST_F(NamedAudioRootTest, TemplatesComeByNameAndAnUnknownNameGetsThePlainOne) {
  int built = 0;
  SKV::Managers::AudioManager::RegisterAudioTemplate(Platform::Template("QuietTrigger", [&built](Platform::GameObject& root) {
    ++built;
    Platform::GameObject::Create("Inner", root.transform()).AddComponent<Tessarine::Audio::SoundCueTrigger>().m_startDelay =
        0.5f;
  }));
  Write("audio/Sounds", R"({"soundCues": [{"type": "SoundCue"}, {"type": "SoundCue"}]})");
  AudioManagerConfig config;
  config.SoundData = "audio/Sounds";
  config.soundCueTrigger = "QuietTrigger";
  config.musicPlayer = "NoSuchPlayer";
  BootNamed(config);
  EXPECT_EQ(built, 2);
  Tessarine::Audio::SoundCueTrigger* trigger = audio->SoundCueTriggerOf(ESoundName::amb_garage_sfx_A);
  ASSERT_TRUE(trigger);
  EXPECT_FLOAT_EQ(trigger->m_startDelay, 0.5f);
  // The template put its trigger on a child named Inner, so the manager has found it below the
  // root and renamed that object after the sound.
  EXPECT_EQ(trigger->gameObject().GetName(), "amb_garage_sfx_A");
  EXPECT_TRUE(audio->MusicPlayer());
  EXPECT_TRUE(console.Contains(Platform::LogType::Warning, "No template \"NoSuchPlayer\""));
  // The registry is static and the template's builder refers to the local built, so it is emptied
  // before that variable goes out of scope.
  SKV::Managers::AudioManager::ClearAudioTemplates();
}

TEST_F(AudioRootTest, MusicIsReadIntoMemoryWhenTheManagerStarts) {
  TempFolder folder;
  Platform::Resources::SetRoot(folder.path());
  std::filesystem::create_directories(folder / "audio");
  ASSERT_TRUE(Platform::AudioWav::Write(folder / "audio/menu.wav", std::vector<float>(4800, 0.25f), 1, 48000));
  {
    std::ofstream(folder / "audio/menu_cue.json") << R"({"type": "MusicCue", "m_audioClip": "audio/menu"})";
  }
  Tessarine::Audio::SoundLibrary library;
  auto cue = library.LoadMusicCue("audio/menu_cue");
  ASSERT_TRUE(cue && cue->m_audioClip);
  // Loading the cue may already have read the samples. Unloading them first means that the Loaded
  // state after Boot can only come from the manager.
  ASSERT_TRUE(cue->m_audioClip->UnloadAudioData());
  auto assets = std::make_shared<AudioManagerAssets>();
  assets->MusicData.musicCues.push_back(cue);
  Boot(assets);
  EXPECT_EQ(cue->m_audioClip->loadState(), Platform::AudioDataLoadState::Loaded);
  Platform::Resources::SetRoot({});
}

}  // namespace
}  // namespace PresentationTests
