#pragma once
// The replay player's ship: a RecordingShipReplay with one model option for every ship of the
// cosmetic catalogue, each the ship's own race model marked as a replay's (its trails made
// from the trail given), left inactive until the replay chooses it.

#include "game/core/player/CosmeticItems.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace SKV {

// Built inside the engine whose catalogue it reads; a model the catalogue lacks gets no option.
Platform::Template MakeReplayShipTemplate(TrailItem::TRAIL trail = TrailItem::TRAIL::RED);

}  // namespace SKV
