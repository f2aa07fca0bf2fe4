/*
 * Builds a small in-memory mixer for the tests: groups under the master, parameters on them, and
 * exposed names that point at those parameters by path. Each snapshot asked for sets only the
 * master volume, so one parameter shows which snapshot is active and how far a transition has
 * come.
 */
#include "game/presentation/EffectsTestSupport.hpp"

namespace PresentationTests {

std::shared_ptr<Platform::AudioMixer> MakeGameMixer(const std::vector<std::pair<std::string, float>>& snapshots) {
  auto mixer = Platform::AudioMixer::Create("GameMixer");
  auto music = mixer->AddGroup("Music", *mixer->master());
  auto sfx = mixer->AddGroup("SFX", *mixer->master());
  auto dsp = mixer->AddGroup("DSP", *mixer->master());
  mixer->AddParameter(*dsp, "Wet", 0.0f);
  mixer->AddParameter(*sfx, "FlameHPF", 10.0f);
  mixer->AddParameter(*sfx, "WhineHPF", 10.0f);
  mixer->ExposeParameter("MUSVol", "Master/Music:Volume");
  mixer->ExposeParameter("SFXVol", "Master/SFX:Volume");
  mixer->ExposeParameter("DSP_WETLEVEL", "Master/DSP:Wet");
  mixer->ExposeParameter("DSP_LEVEL", "Master/DSP:Volume");
  mixer->ExposeParameter("PlayerWallThrustFlameHPF", "Master/SFX:FlameHPF");
  mixer->ExposeParameter("PlayerWallThrustWhineHPF", "Master/SFX:WhineHPF");
  mixer->AddSnapshot("Start", {});
  for (const auto& [name, level] : snapshots) mixer->AddSnapshot(name, {{"Master:Volume", level}});
  return mixer;
}

}  // namespace PresentationTests
