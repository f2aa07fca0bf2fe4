// The game audio manager: bus levels, the environmental bus, snapshots by game-flow state,
// sounds, voice lines and music by name.

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/presentation/EffectsTestSupport.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "kit/audio/SoundCue.hpp"
#include "platform/engine/core/LogSwitch.hpp"

namespace PresentationTests {
namespace {

using SKV::Managers::AudioManager;
using SKV::Managers::MixType;
using SKV::Managers::SettingsManager;
using Flags = SettingsManager::ESettingFlags;

// Fills the assets in the constructor and leaves booting to Start, so a test can still change
// transition times or add voices and music first. Each snapshot has its own master level, which
// tells a test which one the mixer has reached.
class AudioManagerTest : public AudioRootTest {
 protected:
  AudioManagerTest() {
    assets = std::make_shared<SKV::AudioManagerAssets>();
    mixer = MakeGameMixer({{"MENU", -1.0f},
                           {"LOBBY", -2.0f},
                           {"RACE", -4.0f},
                           {"PostRACEPlayerStillRacing", -5.0f},
                           {"Spectate", -7.0f},
                           {"Qlarc", -9.0f}});
    assets->MixerData.BindSnapshots(mixer);
    // Forty empty cues cover enum values 0 to 39; a sound with a higher value has no trigger.
    for (int i = 0; i < 40; ++i) assets->SoundData.soundCues.push_back(std::make_shared<Tessarine::Audio::SoundCue>());
  }
  void Start() {
    Boot(assets);
    Tick();
  }
  float Exposed(const char* name) const {
    float value = 0.0f;
    EXPECT_TRUE(mixer->GetFloat(name, value)) << name;
    return value;
  }
  // 99 stands for a missing parameter and is far from the level of any snapshot, so a wrong name
  // fails the comparison.
  float MasterLevel() const { return mixer->GetParameter("Master:Volume").value_or(99.0f); }

  std::shared_ptr<SKV::AudioManagerAssets> assets;
  std::shared_ptr<Platform::AudioMixer> mixer;
};

TEST(AudioManagerLevels, SliderLevelsMapToDecibels) {
  struct Case {
    float level, db;
  } cases[] = {{1.0f, 0.0f}, {0.0f, -80.0f}, {0.5f, -12.7283f}, {0.25f, -23.4315f}};
  // All four points lie on 80 * (level^0.25 - 1): for 0.5 the fourth root is 0.8409, which gives
  // 80 * -0.1591 = -12.7283 dB.
  for (const Case& c : cases) EXPECT_NEAR(AudioManager::SliderToMixerVal(c.level), c.db, 1e-3f) << c.level;
}

TEST_F(AudioManagerTest, BusesFollowSettingsVoiceChatAndTheOverlay) {
  Start();
  // The screen manager is created after Start, so the audio manager has to find it while running
  // and not only when it boots.
  auto& overlay = Platform::GameObject::Create("Screens").AddComponent<FakeScreenManager>();
  struct Case {
    bool music, sfx;
    float voice;
    bool overlayOpen;
    float musDb, sfxDb;
  } cases[] = {
      {true, true, 0.0f, false, -80.0f, -80.0f},  // before voice chat first writes its level
      {false, true, 1.0f, false, -80.0f, 0.0f},
      {true, true, 0.5f, false, -12.7283f, -12.7283f},
      {true, true, 0.25f, false, -23.4315f, -23.4315f},
      {true, true, 1.0f, true, -80.0f, -80.0f},
      {true, true, 1.0f, false, 0.0f, 0.0f},  // back at the first update after the overlay closes
  };
  // The rows run against one manager, and the levels are written by the update, hence the Tick
  // before each check. A bus whose setting is off, or either bus under an open overlay, drops to
  // -80 dB whatever the multiplier is.
  for (const Case& c : cases) {
    settings->UpdateToggleSetting(Flags::MusEnabled, c.music);
    settings->UpdateToggleSetting(Flags::SfxEnabled, c.sfx);
    audio->SetVolumeDuckingMultiplier(c.voice);
    overlay.anyScreenActive = c.overlayOpen;
    Tick();
    EXPECT_NEAR(Exposed("MUSVol"), c.musDb, 1e-3f) << c.music << c.sfx << c.voice << c.overlayOpen;
    EXPECT_NEAR(Exposed("SFXVol"), c.sfxDb, 1e-3f) << c.music << c.sfx << c.voice << c.overlayOpen;
  }
}

TEST_F(AudioManagerTest, TheEnvironmentalBusNeedsEffectsOnAndTheSwitch) {
  Start();
  settings->UpdateToggleSetting(Flags::SfxEnabled, true);
  Tick();
  EXPECT_FLOAT_EQ(Exposed("DSP_LEVEL"), -9.0f);
  EXPECT_FLOAT_EQ(Exposed("DSP_WETLEVEL"), 0.0f);
  settings->UpdateToggleSetting(Flags::SfxEnabled, false);
  Tick();
  EXPECT_FLOAT_EQ(Exposed("DSP_LEVEL"), -200.0f);
  EXPECT_FLOAT_EQ(Exposed("DSP_WETLEVEL"), -200.0f);
  settings->UpdateToggleSetting(Flags::SfxEnabled, true);
  // Effects are on again by now, so the switch alone is tested. It is changed in the shared assets
  // after Start, which works only if the manager reads it during the update.
  assets->MixerData.EnvironmentalDSP = false;
  Tick();
  EXPECT_FLOAT_EQ(Exposed("DSP_LEVEL"), -200.0f);
}

TEST_F(AudioManagerTest, GameFlowStatesPickTheirSnapshots) {
  Start();
  struct Case {
    SKV::EnumValue state;
    MixType mix;
  } cases[] = {
      {SKV::MainState::MatchMaking, MixType::Lobby},
      {SKV::EMenusState::Hub, MixType::MainMenu},
      {SKV::EGameplayState::Ready, MixType::Lobby},
      {SKV::EGameplayState::TutorialPlay, MixType::Race},
      {SKV::EGameplayState::Placement, MixType::PostRacePlayerStillRacing},
      {SKV::EGameplayState::TutorialSpectate, MixType::Spectate},
      {SKV::EGameplayState::LevelComplete, MixType::PostRacePlayerCompletedRace},
      {SKV::EMenusState::Garage, MixType::MainMenu},
      // These leave the mix as it is.
      {SKV::MainState::Gameplay, MixType::MainMenu},
      {SKV::EMenusState::LevelSelect, MixType::MainMenu},
      {SKV::EGameplayState::TutorialNotStarted, MixType::MainMenu},
      {SKV::EnumValue(), MixType::MainMenu},
  };
  // Row order matters: the rows that change nothing expect MainMenu only because Garage is
  // selected just before them. The mix is recorded at once, without a Tick, and even for
  // LevelComplete, whose snapshot this fixture's mixer does not have.
  for (const Case& c : cases) {
    audio->SetMixByGameState(c.state);
    EXPECT_EQ(audio->CurrentMix(), c.mix) << c.state.ToString();
  }
}

TEST_F(AudioManagerTest, SpectatingAfterPlacementTransitionsOverTheSpectateTime) {
  assets->MixerData.TransitionTime_ToSpectate = 1.0f;
  // With no transition time a single Tick reaches the Placement level, which gives the next
  // transition an exact start of -5.
  assets->MixerData.TransitionTime_ToPostRACEPlayerStillRacing = 0.0f;
  Start();
  audio->SetMixByGameState(SKV::EGameplayState::Placement);
  Tick();
  EXPECT_NEAR(MasterLevel(), -5.0f, 1e-4f);
  audio->SetMixByGameState(SKV::EGameplayState::Spectate);
  // 30 frames of 1/60 s are half of the one-second transition, so the level is midway between -5
  // and -7. The 31 frames after it add one beyond the full second to absorb rounding.
  Tick(30);
  EXPECT_NEAR(MasterLevel(), -6.0f, 0.1f);
  Tick(31);
  EXPECT_NEAR(MasterLevel(), -7.0f, 1e-4f);
}

TEST_F(AudioManagerTest, SelectingTheCurrentMixStartsNoNewTransition) {
  assets->MixerData.TransitionTime_ToRACE = 1.0f;
  Start();
  audio->SetMixerSnapshot(MixType::Race);
  Tick(30);
  const float halfway = MasterLevel();
  // A transition restarted here would have run for only 31 of its 60 frames at the last check.
  // Reaching -4 by then shows that the first one went on.
  audio->SetMixerSnapshot(MixType::Race);
  Tick(31);
  EXPECT_GT(halfway, -4.0f);
  EXPECT_NEAR(MasterLevel(), -4.0f, 1e-4f);
}

TEST_F(AudioManagerTest, SnapshotValuesOutsideTheTableAreRefusedAtBothEnds) {
  Start();
  EXPECT_THROW(audio->SetMixerSnapshot(static_cast<MixType>(13)), std::out_of_range);
  EXPECT_THROW(audio->SetMixerSnapshot(static_cast<MixType>(-1)), std::out_of_range);
  EXPECT_EQ(audio->CurrentMix(), MixType::None);
  // Leaving the services layer moves to no snapshot; it is only recorded.
  audio->SetMixerSnapshot(MixType::QlarcEnter);
  Tick();
  audio->SetMixerSnapshot(MixType::QlarcExit);
  Tick(10);
  EXPECT_EQ(audio->CurrentMix(), MixType::QlarcExit);
  // -9 is the level of the Qlarc snapshot, so after ten more frames the mixer still rests where
  // QlarcEnter took it.
  EXPECT_NEAR(MasterLevel(), -9.0f, 1e-4f);
}

TEST_F(AudioManagerTest, PlaySoundPlaysTheNamedTriggerAndLeavesTheLogSwitchAsFound) {
  Start();
  auto* trigger = audio->SoundCueTriggerOf(SKV::ESoundName::player_vehicle_impact_wall);
  ASSERT_NE(trigger, nullptr);
  // Both starting states are needed: a PlaySound that simply turned logging on at its end would
  // pass the first round and fail the second.
  for (bool logging : {true, false}) {
    Platform::LogSwitch::SetEnabled(logging);
    const int before = trigger->PlayCount();
    audio->PlaySound(SKV::ESoundName::player_vehicle_impact_wall, {1.0f, 2.0f, 3.0f});
    EXPECT_EQ(Platform::LogSwitch::Enabled(), logging);
    // The switch is global, so it goes back on before the remaining checks and for later tests.
    Platform::LogSwitch::SetEnabled(true);
    EXPECT_EQ(trigger->PlayCount(), before + 1);
    EXPECT_EQ(trigger->transform().position(), Platform::Vector3(1.0f, 2.0f, 3.0f));
  }
}

TEST_F(AudioManagerTest, ASoundPastTheConfiguredListIsSkippedWithOneWarning) {
  Start();
  EXPECT_EQ(audio->SoundCueTriggerOf(SKV::ESoundName::zone_slow_exit_player), nullptr);
  const std::size_t before = console.entries().size();
  for (int i = 0; i < 3; ++i) audio->PlaySound(SKV::ESoundName::zone_slow_exit_player, {});
  audio->StopSound(SKV::ESoundName::zone_slow_exit_player);
  EXPECT_TRUE(console.Contains(Platform::LogType::Warning, "zone_slow_exit_player"));
  EXPECT_EQ(console.entries().size(), before + 1);  // reported once, not per play
  EXPECT_EQ(audio->GetSound(SKV::ESoundName::zone_slow_exit_player), nullptr);
  EXPECT_EQ(audio->GetSound(SKV::ESoundName::boost_recharge), assets->SoundData.soundCues[5]);
}

TEST_F(AudioManagerTest, APilotWithoutAVoiceSetSaysNothing) {
  SKV::VoiceData::CharacterVoiceSet odile;
  odile.name = SKV::CharacterItem::CHARACTER::ODILE;
  odile.flinch = SKV::ESoundName::emote_send;  // any sound inside the configured list
  assets->VoiceData.characters.push_back(odile);
  Start();
  // This is the sound with value 0, the one a missing voice would play if the lookup fell back to
  // a zero value; its count has to stay 0.
  auto* sound0 = audio->SoundCueTriggerOf(SKV::ESoundName::amb_garage_lp);
  auto* flinch = audio->SoundCueTriggerOf(SKV::ESoundName::emote_send);
  audio->PlayCharacterVoice(SKV::CharacterItem::CHARACTER::ODILE, SKV::VoiceData::VoiceLineType::Flinch, {});
  EXPECT_EQ(flinch->PlayCount(), 1);
  audio->PlayCharacterVoice(SKV::CharacterItem::CHARACTER::HOLLIS, SKV::VoiceData::VoiceLineType::Flinch, {});
  audio->PlayCharacterVoice(SKV::CharacterItem::CHARACTER::ODILE, static_cast<SKV::VoiceData::VoiceLineType>(7), {});
  EXPECT_EQ(sound0->PlayCount(), 0);
  EXPECT_TRUE(console.Contains(Platform::LogType::Warning, "HOLLIS"));
}

TEST_F(AudioManagerTest, TheMusicSettingPausesAndResumesThePlayer) {
  for (int i = 0; i < 8; ++i) assets->MusicData.musicCues.push_back(std::make_shared<Tessarine::Audio::MusicCue>());
  Start();
  auto* lobby = audio->MusicCueTriggerOf(SKV::EMusicName::music_Skvgame_lobby);
  auto* menu = audio->MusicCueTriggerOf(SKV::EMusicName::music_Skvgame_menu);
  ASSERT_NE(lobby, nullptr);
  EXPECT_FLOAT_EQ(lobby->m_fadeOutTime, 3.5f);
  EXPECT_TRUE(menu->m_crossfade);
  EXPECT_FLOAT_EQ(menu->m_fadeOutTime, 5.0f);
  audio->PlayMusic("music_Skvgame_lobby");
  audio->PlayMusic("no_such_track");
  EXPECT_EQ(lobby->PlayCount(), 1);
  EXPECT_TRUE(console.Contains(Platform::LogType::Warning, "no_such_track"));

  settings->UpdateToggleSetting(Flags::MusEnabled, false);
  // No Tick runs between the toggle and the check, so the volume has to follow the setting at
  // once.
  EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 0.0f);
  settings->UpdateToggleSetting(Flags::MusEnabled, true);
  EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 1.0f);
}

TEST(RTPCValue, LerpStartsFromTheCurrentValueEachFrame) {
  SKV::RTPCSData::RTPC_Value value;
  value.SetSmoothingMode(SKV::RTPCSData::SmoothingMode::Lerp);
  value.m_valueIncreaseTime = 1.0f;
  value.SetTargetRTPCValue(1.0f);
  value.UpdateRTPC(0.1f);
  EXPECT_NEAR(value.Rtpc_Value(), 0.1f, 1e-6f);
  value.UpdateRTPC(0.1f);
  // The elapsed time adds up while the start moves: the first step gives 0 + 1 * 0.1 = 0.1, the
  // second 0.1 + 0.9 * 0.2 = 0.28. A fixed start would give 0.2.
  EXPECT_NEAR(value.Rtpc_Value(), 0.28f, 1e-6f);
}

TEST(RTPCValue, StepsByModeTimeAndTolerance) {
  using Mode = SKV::RTPCSData::SmoothingMode;
  struct Case {
    Mode mode;
    float increaseTime, target, expected;
  } cases[] = {
      {Mode::SmoothDamp, 0.0f, 5.0f, 2.0f},     // no time: jumps to the target clamped to the range
      {Mode::Lerp, 0.0f, 1.5f, 1.5f},           // no time: at once, never NaN
      {Mode::Default, 1.0f, 1.0f, 0.0f},        // never moves
      {Mode::SmoothDamp, 1.0f, 0.0005f, 0.0005f},  // within the tolerance: snaps
  };
  for (const Case& c : cases) {
    SKV::RTPCSData::RTPC_Value value;
    value.SetSmoothingMode(c.mode);
    value.m_valueIncreaseTime = c.increaseTime;
    // Written straight to the field, past SetTargetRTPCValue, so in the first row it is the update
    // that has to bring 5 down to the maximum of 2.
    value.m_targetRTPCValue = c.target;
    value.UpdateRTPC(0.1f);
    EXPECT_FLOAT_EQ(value.Rtpc_Value(), c.expected) << static_cast<int>(c.mode) << " " << c.target;
  }
}

TEST(RTPCValue, SmoothDampEasesTowardTheTargetWithoutPassingIt) {
  SKV::RTPCSData::RTPC_Value value;
  value.m_valueIncreaseTime = 0.3f;
  value.SetTargetRTPCValue(2.0f);
  float previous = 0.0f;
  // 30 steps make one second, over three times the 0.3 s smoothing time, so the value is within
  // 0.05 of 2 by the end.
  for (int i = 0; i < 30; ++i) {
    value.UpdateRTPC(1.0f / 30.0f);
    EXPECT_GE(value.Rtpc_Value(), previous);
    EXPECT_LE(value.Rtpc_Value(), 2.0f);
    previous = value.Rtpc_Value();
  }
  EXPECT_NEAR(value.Rtpc_Value(), 2.0f, 0.05f);
  EXPECT_NEAR(value.Percent(), value.Rtpc_Value() / 2.0f, 1e-6f);
}

}  // namespace
}  // namespace PresentationTests
