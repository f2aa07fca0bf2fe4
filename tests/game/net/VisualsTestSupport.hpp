/*
 * Supplies ready-made cosmetics so that a racer can build its visuals without real assets.
 * FillCatalogue puts items into a FakeCosmeticManager, and their templates build recording
 * components in place of rendered ones. Once a racer has chosen its cosmetics, BuiltVisual and
 * PilotLogic give the test the recording objects behind the racer's interfaces.
 */
#pragma once
// A small cosmetic catalogue for the racer's visuals: two ship models whose visual carries
// every effect a racer takes from it, two trails and two pilots.

#include <memory>
#include <string>

#include "NetTestSupport.hpp"
#include "game/presentation/recording/RecordingParticleSystem.hpp"
#include "game/presentation/recording/RecordingShipTrail.hpp"
#include "game/presentation/recording/RecordingShipVisuals.hpp"
#include "game/presentation/recording/RecordingTrailRenderer.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace NetTests {

inline const Platform::Color kBoostLineColour(0.25f, 0.5f, 1.0f, 1.0f);
inline const Vector3 kPilotSeat(0.0f, 0.4f, -0.2f);

// The effect is a child of the model's root, so it belongs to that object tree. The returned
// pointer is borrowed from it.
inline SKV::IParticleSystem* Effect(Platform::GameObject& root, const std::string& name) {
  return &Platform::GameObject::Create(name, root.transform()).AddComponent<SKV::RecordingParticleSystem>();
}

inline Platform::Template ModelTemplate(const std::string& name) {
  return Platform::Template(name, [](Platform::GameObject& root) {
    auto& visual = root.AddComponent<SKV::RecordingShipVisuals>();
    visual.shipMesh = &Platform::GameObject::Create("Mesh", root.transform());
    Platform::GameObject& seat = Platform::GameObject::Create("Seat", root.transform());
    // The seat is placed relative to the model's root, so a test compares kPilotSeat with a local
    // position, not a world one.
    seat.transform().SetLocalPosition(kPilotSeat);
    visual.CharacterPosition = &seat;
    visual.slowZoneParticles = Effect(root, "Slow");
    visual.chargeZoneParticles = Effect(root, "Charge");
    visual.cutoutZoneParticles = Effect(root, "Cutout");
    visual.timedCutoutParticles = Effect(root, "TimedCutout");
    visual.instantBoostParticles = Effect(root, "InstantBoost");
    visual.overtakeParticles = Effect(root, "Overtake");
    for (const char* line : {"BoostLineLeft", "BoostLineRight"}) {
      auto& renderer = Platform::GameObject::Create(line, root.transform()).AddComponent<SKV::RecordingTrailRenderer>();
      // The lines start visible, so code that hides them makes a change a test can observe.
      renderer.SetVisible(true);
      visual.boostTrails.push_back(&renderer);
    }
    visual.boostTrailColor = kBoostLineColour;
  });
}

inline Platform::Template TrailTemplate(const std::string& name) {
  return Platform::Template(name, [](Platform::GameObject& root) { root.AddComponent<SKV::RecordingShipTrail>(); });
}

// Fills the device's catalogue: ships AERORIG and BIRD, trails BLUE_LT and RED, pilots
// PELLOW and ODILE.
inline void FillCatalogue(FakeCosmeticManager& cosmetics) {
  using SKV::ShipItem;
  using SKV::TrailItem;
  using SKV::CharacterItem;
  // Items are stored by id, so filling again replaces these entries with new items and leaves
  // other ids alone.
  for (auto [id, name] : {std::pair{ShipItem::SHIP::AERORIG, "Aerorig"}, std::pair{ShipItem::SHIP::BIRD, "Bird"}}) {
    auto item = std::make_shared<ShipItem>();
    item->VisualTemplate = ModelTemplate(name);
    cosmetics.ships[id] = item;
  }
  for (auto [id, name] : {std::pair{TrailItem::TRAIL::BLUE_LT, "Blue"}, std::pair{TrailItem::TRAIL::RED, "Red"}}) {
    auto item = std::make_shared<TrailItem>();
    item->VisualTemplate = TrailTemplate(name);
    cosmetics.trails[id] = item;
  }
  // The pilots get no template here: they are bare items that exist to be found by id.
  for (auto id : {CharacterItem::CHARACTER::PELLOW, CharacterItem::CHARACTER::ODILE})
    cosmetics.characters[id] = std::make_shared<CharacterItem>();
}

// Gives null when the racer has no visual yet or has one of another type, so callers check the
// result before reading it. The racer itself must not be null.
inline SKV::RecordingShipVisuals* BuiltVisual(const SKV::NetworkedShip* racer) {
  return dynamic_cast<SKV::RecordingShipVisuals*>(racer->chosenVisual.Get());
}

inline SKV::RecordingShipCharacterLogic* PilotLogic(const SKV::NetworkedShip* racer) {
  return dynamic_cast<SKV::RecordingShipCharacterLogic*>(racer->characterLogic.Get());
}

}  // namespace NetTests
