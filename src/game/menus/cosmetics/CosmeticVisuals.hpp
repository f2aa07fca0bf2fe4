#pragma once
// The visuals entries of pilots, ships and trails: each spawns its item's menu model a frame
// at a time, so that the garage and the hub never stall on a large model. The spawned
// objects belong to the caller.

#include <array>
#include <memory>

#include "game/core/player/CosmeticItems.hpp"
#include "game/menus/cosmetics/ItemDefinitionLibrary.hpp"
#include "platform/tasks/CancellationToken.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/tasks/Task.hpp"

namespace Platform {
class GameObject;
}

namespace SKV {

class ShipTrail;

// Instantiates a template over the next frame, as the engine's asynchronous instantiation
// does: the object appears one frame later, unless the token was cancelled meanwhile. The
// object is handed on as a Ref: a scene change may destroy it before the awaiter resumes.
Quillarc::Framework::Task<Platform::Ref<Platform::GameObject>> InstantiateNextFrameAsync(const Platform::Template& prefab,
                                                                            Quillarc::Framework::CancellationToken token);

class CharacterCosmeticVisuals : public CosmeticVisuals<CharacterItem::CHARACTER, CharacterItem> {
 public:
  // The pilot's menu figure, or null.
  Quillarc::Framework::Task<Platform::Ref<Platform::GameObject>> SpawnMenuPrefabAsync(Quillarc::Framework::CancellationToken token);
};

class ShipCosmeticVisuals : public CosmeticVisuals<ShipItem::SHIP, ShipItem> {
 public:
  // The menu ship, or null.
  Quillarc::Framework::Task<Platform::Ref<Platform::GameObject>> SpawnMenuPrefabAsync(Quillarc::Framework::CancellationToken token);
};

class TrailCosmeticVisuals : public CosmeticVisuals<TrailItem::TRAIL, TrailItem> {
 public:
  // Two trails, one after the other; a slot stays null when its spawn gave no trail.
  Quillarc::Framework::Task<std::array<Platform::Ref<ShipTrail>, 2>> SpawnPrefabAsync(Quillarc::Framework::CancellationToken token);
  // The trail's flame draws with its own copies of its materials, in the trail's flame colour.
  static void InitializeFlameMaterials(ShipTrail& trail);
};

using CharacterItemDefinitionLibrary =
    ItemDefinitionLibrary<CharacterItem::CHARACTER, CharacterCosmeticVisuals, CharacterItem>;
using ShipItemDefinitionLibrary = ItemDefinitionLibrary<ShipItem::SHIP, ShipCosmeticVisuals, ShipItem>;
using TrailItemDefinitionLibrary = ItemDefinitionLibrary<TrailItem::TRAIL, TrailCosmeticVisuals, TrailItem>;

}  // namespace SKV
