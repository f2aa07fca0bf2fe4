#pragma once
// What the game flow and the race ask of the game's own audio manager.

#include <cstdint>
#include <string>

#include "game/core/util/EnumValue.hpp"
#include "game/core/player/CosmeticItems.hpp"
#include "game/core/managers/ESoundName.hpp"
#include "game/core/managers/VoiceData.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "game/core/root/EManagers.hpp"

namespace SKV::Managers {

// The audio mixer's snapshot selector: each game-flow moment has its snapshot.
AERORIG_ENUM(MixType, std::int32_t, (None, 0), (MainMenu, 1), (Lobby, 2), (PreRace, 3), (Race, 4),
             (PostRacePlayerStillRacing, 5), (PostRacePlayerCompletedRace, 6), (Spectate, 7),
             (LevelCompleteSpectate, 8), (QlarcEnter, 9), (QlarcExit, 10), (Tutorial, 11), (TutorialPause, 12));

class IAudioManager {
 public:
  static constexpr EManagers kManagerSlot = EManagers::AudioManager;
  virtual ~IAudioManager() = default;

  // Picks the mixer snapshot for a game-flow value; a value without one (or null) leaves the
  // mix as it is.
  virtual void SetMixByGameState(EnumValue state) = 0;

  // Plays the named sound cue at a world position.
  virtual void PlaySound(ESoundName soundName, Platform::Vector3 position) = 0;
  // Stops what the named cue last started, if it still plays.
  virtual void StopSound(ESoundName soundName) = 0;
  // Plays the pilot's voice line of that kind at a world position.
  virtual void PlayCharacterVoice(CharacterItem::CHARACTER character, VoiceData::VoiceLineType lineType,
                                  Platform::Vector3 position) = 0;
  virtual void StopMusic() = 0;
  // Starts the named music track (an EMusicName by name); an unknown name plays nothing.
  virtual void PlayMusic(const std::string& musicName) {}
  // Moves the mixer to the snapshot of a mix type.
  virtual void SetMixerSnapshot(MixType mix) {}
  // Scales music and effects while voice chat is on (1: not at all).
  virtual void SetVolumeDuckingMultiplier(float multiplier) {}
};

}  // namespace SKV::Managers
