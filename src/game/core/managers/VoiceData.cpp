/*
 * Picks a pilot's sound in two steps: the first voice set for that pilot, then the field for the
 * kind of line.
 */
#include "game/core/managers/VoiceData.hpp"

namespace SKV {

std::optional<ESoundName> VoiceData::CharacterVoiceSet::Get(VoiceLineType type) const {
  switch (type) {
    case VoiceLineType::Select:
      return select;
    case VoiceLineType::Flinch:
      return flinch;
    case VoiceLineType::Boost:
      return boost;
    case VoiceLineType::Victory:
      return victory;
  }
  // With no default label above, a compiler can warn when a new kind lacks its case.
  return std::nullopt;
}

std::optional<ESoundName> VoiceData::Get(CharacterItem::CHARACTER character, VoiceLineType type) const {
  for (const CharacterVoiceSet& set : characters)
    if (set.name == character) return set.Get(type);
  return std::nullopt;
}

}  // namespace SKV
