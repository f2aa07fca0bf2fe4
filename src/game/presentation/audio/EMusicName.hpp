#pragma once
// The game's music tracks; the value indexes the audio manager's music cue list.

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace SKV {

AERORIG_ENUM(EMusicName, std::int32_t, (music_Crate_unlock, 0), (music_Skvgame_biome01, 1),
             (music_Skvgame_biome02_ocean, 2), (music_Skvgame_biome03_neighborhood, 3),
             (music_Skvgame_biome04_lava, 4), (music_Skvgame_lobby, 5), (music_Skvgame_menu, 6),
             (music_Race_Finish, 7));

}  // namespace SKV
