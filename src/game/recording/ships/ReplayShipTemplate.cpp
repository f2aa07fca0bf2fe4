/*
 * Assembles the replay ship when the template is instantiated: a root carrying the replay
 * component, and under it one inactive parent per catalogue ship with that ship's model inside.
 * The options pushed here are what SetModel later searches by ship value.
 */
#include "game/recording/ships/ReplayShipTemplate.hpp"

#include "game/core/managers/ICosmeticManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/presentation/effects/ShipVisuals.hpp"
#include "game/recording/ships/RecordingShipReplay.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Object.hpp"

namespace SKV {

Platform::Template MakeReplayShipTemplate(TrailItem::TRAIL trail) {
  return Platform::Template("ReplayShip", [trail](Platform::GameObject& root) {
    auto& replay = root.AddComponent<RecordingShipReplay>();
    const auto* cosmetics = GameManager::Get<Managers::ICosmeticManager>();
    // Without a catalogue the root keeps its replay component but has no options, so no model can
    // be chosen.
    if (!cosmetics) return;
    const std::shared_ptr<const TrailItem> trailItem = cosmetics->GetItemDefinition(trail);
    for (std::int32_t v = 0; v < static_cast<std::int32_t>(ShipItem::SHIP::TOTAL_SHIPS); ++v) {
      const std::shared_ptr<const ShipItem> ship = cosmetics->GetItemDefinition(static_cast<ShipItem::SHIP>(v));
      if (!ship || !ship->VisualTemplate) continue;
      // Inactive, so the model wakes only when chosen, and wakes as a replay's.
      Platform::GameObject& parent = Platform::GameObject::Create(Platform::EnumName(ship->type), root.transform());
      parent.SetActive(false);
      Platform::GameObject* model = Platform::Object::Instantiate(ship->VisualTemplate, &parent.transform());
      ShipVisuals* visuals = model ? model->GetComponentInChildren<ShipVisuals>(true) : nullptr;
      if (visuals) {
        visuals->isReplayShip = true;
        visuals->useTemporaryTrail = true;
        if (trailItem) visuals->temporaryTrail = trailItem->VisualTemplate;
      }
      RecordingShipReplay::ModelOptions option;
      option.name = v;
      option.modelParent = &parent;
      // May be null when the model has no ShipVisuals. The option is added all the same: the ship
      // can still be chosen, moved and turned, and its effects are skipped.
      option.modelVisuals = visuals;
      replay.modelOptions.push_back(std::move(option));
    }
  });
}

}  // namespace SKV
