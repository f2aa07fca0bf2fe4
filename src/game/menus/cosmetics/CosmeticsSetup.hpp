#pragma once
// Registers the cosmetic and emote managers by their class names and the races' emote bubble
// template, so that the game root creates them.

namespace SKV {

void RegisterCosmetics();

}  // namespace SKV
