#pragma once
// The game's audio mixer with its exposed parameters, the environmental bus levels and one
// snapshot (with its transition time) per game-flow moment.

#include <memory>

#include "game/core/managers/IAudioManager.hpp"
#include "platform/engine/audio/AudioMixer.hpp"
#include "platform/engine/audio/AudioMixerSnapshot.hpp"

namespace SKV {

struct MixerData {
  static constexpr const char* MUSVolSliderText = "MUSVol";
  static constexpr const char* SFXVolSliderText = "SFXVol";
  static constexpr const char* PlayerEngine_FlameHPF_Text = "PlayerWallThrustFlameHPF";
  static constexpr const char* PlayerEngine_WhineHPF_Text = "PlayerWallThrustWhineHPF";
  static constexpr const char* DSP_WetLevel_Text = "DSP_WETLEVEL";
  static constexpr const char* DSP_Level_Text = "DSP_LEVEL";

  using Snapshot = std::shared_ptr<Platform::AudioMixerSnapshot>;

  std::shared_ptr<Platform::AudioMixer> mixerReference;
  Managers::MixType _currentMix = Managers::MixType::None;
  bool EnvironmentalDSP = true;
  float DSP_ON_BusLevel = -9.0f;
  float DSP_ON_BusWetLevel = 0.0f;

  Snapshot MixSnapshot_MENU;
  float TransitionTime_ToMENU = 0.0f;
  Snapshot MixSnapshot_LOBBY;
  float TransitionTime_ToLOBBY = 1.0f;
  Snapshot MixSnapshot_PreRACE;
  float TransitionTime_ToPreRACE = 2.0f;
  Snapshot MixSnapshot_RACE;
  float TransitionTime_ToRACE = 1.0f;
  Snapshot MixSnapshot_PostRACEPlayerStillRacing;
  float TransitionTime_ToPostRACEPlayerStillRacing = 1.0f;
  Snapshot MixSnapshot_PostRACEPlayerCompletedRace;
  float TransitionTime_ToPostRACEPlayerCompletedRace = 1.0f;
  Snapshot MixSnapshot_Spectate;
  float TransitionTime_ToSpectate = 1.0f;
  Snapshot MixSnapshot_PostRaceSpectate;
  float TransitionTime_ToPostRaceSpectate = 1.0f;
  Snapshot MixSnapshot_TutorialPause;
  float TransitionTime_ToTutorialPause = 0.25f;
  Snapshot MixSnapshot_Tutorial;
  float TransitionTime_ToTutorial = 0.25f;
  Snapshot MixSnapshotQlarc;

  // Looks up the snapshots of a mixer by the names the game gives them ("MENU", "LOBBY",
  // "PreRACE", "RACE", "PostRACEPlayerStillRacing", "PostRACEPlayerCompletedRace", "Spectate",
  // "PostRaceSpectate", "TutorialPause", "Tutorial", "Qlarc"); missing ones stay empty.
  void BindSnapshots(const std::shared_ptr<Platform::AudioMixer>& mixer);
};

}  // namespace SKV
