#pragma once
// The pilots' voice lines: one voice set per pilot, naming the sound of each kind of line. The
// voice sets are the audio manager's asset; the race only names the kind of line it wants.

#include <cstdint>
#include <optional>
#include <vector>

#include "game/core/managers/ESoundName.hpp"
#include "game/core/player/CosmeticItems.hpp"
#include "platform/engine/core/EnumNames.hpp"

namespace SKV {

class VoiceData {
 public:
  AERORIG_NESTED_ENUM(VoiceLineType, std::int32_t, (Select, 0), (Flinch, 1), (Boost, 2), (Victory, 3));

  struct CharacterVoiceSet {
    CharacterItem::CHARACTER name = CharacterItem::CHARACTER::PELLOW;
    ESoundName select = ESoundName::amb_garage_lp;
    ESoundName flinch = ESoundName::amb_garage_lp;
    ESoundName boost = ESoundName::amb_garage_lp;
    ESoundName victory = ESoundName::amb_garage_lp;

    // None for a type outside the four.
    std::optional<ESoundName> Get(VoiceLineType type) const;
  };

  std::vector<CharacterVoiceSet> characters;

  // The line of the first set whose pilot matches; none when no set matches or the type is
  // none of the four, so a pilot without a voice says nothing (rather than sound 0).
  std::optional<ESoundName> Get(CharacterItem::CHARACTER character, VoiceLineType type) const;
};

}  // namespace SKV
