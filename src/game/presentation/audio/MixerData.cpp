/*
 * Resolves a mixer's snapshots by name into the struct's handles, one lookup each, and keeps the
 * mixer beside them.
 */
#include "game/presentation/audio/MixerData.hpp"

namespace SKV {

void MixerData::BindSnapshots(const std::shared_ptr<Platform::AudioMixer>& mixer) {
  mixerReference = mixer;
  // A null mixer still replaces the reference, but the return leaves the snapshot handles with
  // whatever they held before.
  if (!mixer) return;
  MixSnapshot_MENU = mixer->FindSnapshot("MENU");
  MixSnapshot_LOBBY = mixer->FindSnapshot("LOBBY");
  MixSnapshot_PreRACE = mixer->FindSnapshot("PreRACE");
  MixSnapshot_RACE = mixer->FindSnapshot("RACE");
  MixSnapshot_PostRACEPlayerStillRacing = mixer->FindSnapshot("PostRACEPlayerStillRacing");
  MixSnapshot_PostRACEPlayerCompletedRace = mixer->FindSnapshot("PostRACEPlayerCompletedRace");
  MixSnapshot_Spectate = mixer->FindSnapshot("Spectate");
  MixSnapshot_PostRaceSpectate = mixer->FindSnapshot("PostRaceSpectate");
  MixSnapshot_TutorialPause = mixer->FindSnapshot("TutorialPause");
  MixSnapshot_Tutorial = mixer->FindSnapshot("Tutorial");
  MixSnapshotQlarc = mixer->FindSnapshot("Qlarc");
}

}  // namespace SKV
