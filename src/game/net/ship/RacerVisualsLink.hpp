#pragma once
// RacerVisualsLink: the link from the racer to its visible parts. It builds the chosen model
// (once per model) with its trails and pilot, keeps the catalogue records of the trail and
// pilot and the flame materials the model registered, drives the zone effects and, on a
// remote copy, the flames from the owner's published scales. Networked, the owner publishes
// each choice.
//
// Owned by its NetworkedShip; main thread only.

#include <memory>
#include <vector>

#include "game/core/player/CosmeticItems.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform {
class Gradient;
class Transform;
}  // namespace Platform

namespace SKV {

class IBotEmoteLogic;
class IChangeShipMaterial;
class IParticleSystem;
class NetworkedShip;

class RacerVisualsLink {
 public:
  explicit RacerVisualsLink(NetworkedShip& racer) noexcept : m_racer(racer) {}
  RacerVisualsLink(const RacerVisualsLink&) = delete;
  RacerVisualsLink& operator=(const RacerVisualsLink&) = delete;

  // Builds the model (once per model: the same model again changes nothing), then its
  // trails and pilot.
  void UpdateModel(ShipItem::SHIP model);
  void UpdateTrails(TrailItem::TRAIL trail);
  void UpdateCharacter(CharacterItem::CHARACTER character);
  // The same from a choice the racer's owner published: one outside the catalogue is logged
  // and the current choice kept.
  void UpdateModel(int model);
  void UpdateTrails(int trail);
  void UpdateCharacter(int character);
  void AttachFlameMaterial(IChangeShipMaterial* material);
  void UpdateTrailColours(const Platform::Gradient& gradient);
  // Clears every cosmetic trail.
  void ResetTrails();
  // Every frame: the zone particles follow the zone flags.
  void UpdateZoneParticles();
  // A remote copy's flames follow the owner's published scales.
  void FlameScaleUpdate();

  // The built visuals' ship mesh, or null.
  Platform::Transform* ShipMesh() const noexcept;
  // The pilot the pilot logic created, or null.
  Platform::Transform* CharacterMesh() const noexcept;
  // The instantiated model under the visuals root; null before the first build.
  const Platform::Ref<Platform::GameObject>& CreatedShipVisuals() const noexcept {
    return m_createdShipVisuals;
  }
  // The built model's zone effects.
  const Platform::Ref<IParticleSystem>& cutoutParticles() const noexcept { return m_cutoutParticles; }
  const Platform::Ref<IParticleSystem>& slowParticles() const noexcept { return m_slowParticles; }
  const Platform::Ref<IParticleSystem>& chargeParticles() const noexcept { return m_chargeParticles; }
  // A bot's emote answers, looked up on the racer's object once there; null for none.
  IBotEmoteLogic* emoteLogic();

 private:
  NetworkedShip& m_racer;
  Platform::Ref<Platform::GameObject> m_createdShipVisuals;
  Platform::Ref<IParticleSystem> m_cutoutParticles;
  Platform::Ref<IParticleSystem> m_slowParticles;
  Platform::Ref<IParticleSystem> m_chargeParticles;
  Platform::Ref<IBotEmoteLogic> m_emoteLogic;
  std::shared_ptr<const TrailItem> m_trailDetails;
  std::shared_ptr<const CharacterItem> m_characterDetails;
  // Flame material changers the model registered.
  std::vector<Platform::Ref<IChangeShipMaterial>> m_flameMaterials;
};

}  // namespace SKV
