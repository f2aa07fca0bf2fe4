// The racer's visible parts: the chosen model with its trails, pilot and flames, and the zone
// effects.

#include "game/net/ship/RacerVisualsLink.hpp"

#include <algorithm>

#include "game/core/managers/ICosmeticManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/net/ship/RacerPeerValues.hpp"
#include "game/net/visuals/IShipCharacterLogic.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/ship/Thrusters.hpp"
#include "game/race/visuals/IChangeShipMaterial.hpp"
#include "game/race/visuals/IParticleSystem.hpp"
#include "game/race/visuals/IShipAudio.hpp"
#include "game/race/visuals/IShipTrail.hpp"
#include "game/race/visuals/IShipVisuals.hpp"
#include "game/race/visuals/IShip_Shake.hpp"
#include "game/race/visuals/ITrailRenderer.hpp"
#include "game/race/zones/BoostZone_InstantBoost.hpp"
#include "game/race/zones/ShipZoneCollision.hpp"
#include "game/track/bots/IPlayerNametag.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "game/net/visuals/IBotEmoteLogic.hpp"

namespace SKV {

using Platform::Vector3;

namespace {

// Where a presentation interface sits on an engine object.
template <typename T>
Platform::GameObject* ObjectOf(T* part) {
  // The cast goes sideways from the interface to the engine's component class, so it succeeds only
  // when the concrete object is both. A null part, or one that is no component, gives null.
  auto* component = dynamic_cast<Platform::Component*>(part);
  return component ? &component->gameObject() : nullptr;
}

// Takes the wanted state and can be called every frame: an effect already playing is not started
// again and one already stopped is not stopped again. A null effect is skipped.
void PlayOrStop(IParticleSystem* particles, bool play) {
  if (!particles) return;
  if (play && !particles->isPlaying())
    particles->Play(true);
  else if (!play && !particles->isStopped())
    particles->Stop(true);
}

}  // namespace

// PeerEnum gets the current choice as its fallback. When a bad number falls back to it and a model
// is built, the enum overload returns at its first comparison, so the bad value rebuilds nothing.
void RacerVisualsLink::UpdateModel(int model) {
  UpdateModel(m_racer.PeerEnum("ModelChoice", model, ShipItem::SHIP::TOTAL_SHIPS, m_racer.chosenModel));
}

void RacerVisualsLink::UpdateTrails(int trail) {
  UpdateTrails(m_racer.PeerEnum("TrailChoice", trail, TrailItem::TRAIL::TOTAL_TRAILS, m_racer.chosenTrail));
}

void RacerVisualsLink::UpdateCharacter(int character) {
  UpdateCharacter(m_racer.PeerEnum("CharChoice", character, CharacterItem::CHARACTER::TOTAL_CHARACTERS,
                                   m_racer.chosenCharacter));
}

// Works in a fixed order: remove the old model, build the new one, point the ship, particles and
// boost lines at it, then fit trails and pilot, and publish last. The trails and pilot need
// m_createdShipVisuals and chosenVisual set, so they cannot come earlier.
void RacerVisualsLink::UpdateModel(ShipItem::SHIP model) {
  if (Platform::GameObject* built = m_createdShipVisuals.Get()) {
    // The same model is skipped only while one is built. With none built, the call goes on even
    // for the model already chosen, which is how the first build happens.
    if (model == m_racer.chosenModel) return;
    // The pilot sits on the old model's mesh: it moves out before the model goes, and the
    // new model seats it again.
    if (IShipCharacterLogic* logic = m_racer.characterLogic.Get())
      if (Platform::GameObject* pilot = logic->Pilot())
        pilot->transform().SetParent(&m_racer.transform(), true);
    // The reference is cleared with the object. If nothing can be built below, UpdateTrails and
    // UpdateCharacter then find no model instead of the one just destroyed.
    Platform::Object::Destroy(built);
    m_createdShipVisuals.Reset();
  }
  // The choice is kept even when the record, its template or the visuals root is absent. Nothing
  // is built then, so a later call with the same model tries again.
  m_racer.chosenModel = model;
  m_racer.chosenVisual.Reset();
  // Cleared before the new model is instantiated, so a material attached from that moment on stays
  // in the list.
  m_flameMaterials.clear();

  std::shared_ptr<const ShipItem> details =
      m_racer.m_cosmeticManager ? m_racer.m_cosmeticManager->GetItemDefinition(model) : nullptr;
  Platform::GameObject* root = m_racer.shipVisuals.Get();
  if (details && details->VisualTemplate && root) {
    m_racer.ShipModelDetails = details;
    m_createdShipVisuals = Platform::Object::Instantiate(details->VisualTemplate, &root->transform());
  }
  Platform::GameObject* built = m_createdShipVisuals.Get();
  IShipVisuals* visual = built ? built->GetComponentInChildren<IShipVisuals>(true) : nullptr;
  m_racer.chosenVisual = visual;
  // Without an IShipVisuals the rest is skipped, including the publishing of the choice.
  if (!visual) return;

  Ship* ship = m_racer.shipControl.Get();
  if (ship) {
    // The ship's model is the parent of the object carrying the visuals, not that object itself.
    // Without a parent, shipModel stays as it was.
    Platform::GameObject* visualObject = ObjectOf(visual);
    if (Platform::Transform* parent = visualObject ? visualObject->transform().parent() : nullptr)
      ship->shipModel = &parent->gameObject();
    if (IShipAudio* audio = ship->ShipAudio()) audio->shipVisuals = visual;
  }

  // The effects belong to the model just built. UpdateZoneParticles reads these references every
  // frame, so they have to be replaced with each model.
  m_racer.timedCutoutParticles = visual->timedCutoutParticles;
  m_chargeParticles = visual->chargeZoneParticles;
  m_slowParticles = visual->slowZoneParticles;
  m_cutoutParticles = visual->cutoutZoneParticles;

  BoostAbility_PlayerAssist* boost = m_racer.BoostAbility.Get();
  if (boost) boost->overtakeParticles = visual->overtakeParticles;
  if (const ShipZoneCollision* zone = ship ? ship->ZoneCollision() : nullptr)
    if (BoostZone_InstantBoost* pad = zone->InstantBoostZone.Get())
      pad->particles = visual->instantBoostParticles;

  // Emptied first, or the lines of the replaced model would stay in the list beside the new ones.
  // Each line starts hidden, in the model's own colour.
  if (boost) boost->boostLines.clear();
  for (ITrailRenderer* line : visual->boostTrails) {
    if (!line) continue;
    line->SetVisible(false);
    line->SetColor(visual->boostTrailColor);
    if (boost) boost->boostLines.emplace_back(line);
  }

  // Both choices are passed unchanged, yet both calls can do work: UpdateTrails goes on while the
  // new visuals' trailsInitialized is false, and UpdateCharacter goes on because the pilot was
  // moved out to the racer and no longer sits on the model.
  UpdateTrails(m_racer.chosenTrail);
  UpdateCharacter(m_racer.chosenCharacter);

  // Only the copy with state authority writes the choice. A remote copy that got it through the
  // int overload stops here and does not send it back.
  if (m_racer.IsNetworked() && m_racer.IsSpawned() && m_racer.NetworkBehaviour::HasStateAuthority())
    m_racer.SetModelChoice(static_cast<int>(m_racer.chosenModel));
}

// With no model built the call does nothing and does not record the trail. UpdateModel fits
// chosenTrail once a model stands.
void RacerVisualsLink::UpdateTrails(TrailItem::TRAIL trail) {
  IShipVisuals* visual = m_createdShipVisuals ? m_racer.chosenVisual.Get() : nullptr;
  if (!visual || (trail == m_racer.chosenTrail && visual->trailsInitialized)) return;
  m_racer.chosenTrail = trail;
  // A trail without a catalogue record is still stored as the choice, but the old trails stay in
  // place and nothing is published.
  m_trailDetails = m_racer.m_cosmeticManager ? m_racer.m_cosmeticManager->GetItemDefinition(trail) : nullptr;
  if (!m_trailDetails) return;

  // The flame trails are read after InitTrails has been given the template. The list is rebuilt
  // from them because UpdateTrailColours and ResetTrails work only on trailList.
  visual->InitTrails(m_trailDetails->VisualTemplate);
  m_racer.trailList.clear();
  for (IShipTrail* flameTrail : visual->shipFlameTrails)
    if (flameTrail) m_racer.trailList.emplace_back(flameTrail);
  if (Thrusters* boosters = m_racer.thrusters.Get()) boosters->NewVisuals(visual);

  if (m_racer.IsNetworked() && m_racer.IsSpawned() && m_racer.NetworkBehaviour::HasStateAuthority())
    m_racer.SetTrailChoice(static_cast<int>(m_racer.chosenTrail));
}

void RacerVisualsLink::UpdateCharacter(CharacterItem::CHARACTER character) {
  IShipCharacterLogic* logic = m_racer.characterLogic.Get();
  if (!logic) return;
  IShipVisuals* visual = m_createdShipVisuals ? m_racer.chosenVisual.Get() : nullptr;
  Platform::GameObject* mesh = visual ? visual->shipMesh.Get() : nullptr;
  Platform::GameObject* current = logic->Pilot();
  // A pilot made before the model, or moved off a model that was replaced, is seated on the
  // model that stands now.
  const Platform::Transform* seat = mesh     ? &mesh->transform()
                                    : visual ? &m_createdShipVisuals->transform()
                                             : nullptr;
  // Without visuals there is no seat, and the pilot counts as seated, so repeating the same
  // character before a model exists does nothing. With visuals, the pilot must be a direct child
  // of the mesh, or of the model root when there is no mesh.
  const bool seated = !seat || (current && current->transform().parent() == seat);
  if (logic->Initialised() && logic->CreatedCharacter() == character && seated) return;

  // Unlike a trail, a character is recorded and assigned even before a model exists; the call
  // UpdateModel makes later seats it.
  m_racer.chosenCharacter = character;
  m_characterDetails =
      m_racer.m_cosmeticManager ? m_racer.m_cosmeticManager->GetItemDefinition(character) : nullptr;
  Platform::GameObject* pilot = logic->AssignCharacter(character);

  if (pilot && visual) {
    // The pilot goes under the model root first, takes the local pose of CharacterPosition there,
    // and only then moves to the mesh. Its last parent must be the seat tested above, or every
    // later call would assign the character again.
    Platform::Transform& at = pilot->transform();
    at.SetParent(&m_createdShipVisuals->transform(), false);
    if (const Platform::GameObject* position = visual->CharacterPosition.Get())
      at.SetLocalPositionAndRotation(position->transform().localPosition(),
                                     position->transform().localRotation());
    if (mesh) at.SetParent(&mesh->transform(), true);
  }
  if (IPlayerNametag* tag = m_racer.playerNametag.Get()) tag->SetIcon(m_racer.QlarcAvatar);

  if (m_racer.IsNetworked() && m_racer.IsSpawned() && m_racer.NetworkBehaviour::HasStateAuthority())
    m_racer.SetCharChoice(static_cast<int>(m_racer.chosenCharacter));
}

void RacerVisualsLink::AttachFlameMaterial(IChangeShipMaterial* material) {
  if (material) m_flameMaterials.emplace_back(material);
}

// Reaches the trails gathered by the last UpdateTrails that found a record; references whose trail
// is gone are skipped.
void RacerVisualsLink::UpdateTrailColours(const Platform::Gradient& gradient) {
  for (const auto& ref : m_racer.trailList)
    if (IShipTrail* trail = ref.Get()) trail->SetColour(gradient);
}

void RacerVisualsLink::ResetTrails() {
  for (const auto& ref : m_racer.trailList)
    if (IShipTrail* trail = ref.Get()) trail->Clear();
}

// Outside play and spectating the three flags count as false, so effects still running are
// stopped, not merely left alone.
void RacerVisualsLink::UpdateZoneParticles() {
  const bool active = m_racer.m_stateManager &&
                      (m_racer.m_stateManager->InPlayState() || m_racer.m_stateManager->InSpectateState());
  IShipVisuals* visual = m_racer.chosenVisual.Get();

  // The timed cutout follows its flag in any game state, but only on a networked racer.
  if (m_racer.IsNetworked()) PlayOrStop(m_racer.timedCutoutParticles.Get(), m_racer.InTimedCutoutZone);

  const bool cutout = active && m_racer.InCutoutZone;
  PlayOrStop(m_cutoutParticles.Get(), cutout);
  if (visual) visual->UpdateCutoutZoneVFX(cutout);

  const bool slow = active && m_racer.InSlowZone;
  if (slow) {
    const BoostAbility_PlayerAssist* boost = m_racer.BoostAbility.Get();
    if (IShip_Shake* shake = boost ? boost->shipShake.Get() : nullptr) shake->ShipShake(0.5f, 0.01f, 0.01f);
  }
  PlayOrStop(m_slowParticles.Get(), slow);
  if (visual) visual->UpdateSlowZoneVFX(slow);

  const bool charge = active && m_racer.InChargeZone;
  PlayOrStop(m_chargeParticles.Get(), charge);
  if (visual) visual->UpdateChargeZoneVFX(charge);
}

void RacerVisualsLink::FlameScaleUpdate() {
  IShipVisuals* visual = m_racer.chosenVisual.Get();
  if (!visual || visual->flames.empty()) return;
  Platform::Realtime::NetworkArray<Vector3> scales = m_racer.FlameObjectScales();
  const int best = m_racer.NetworkedBestThruster();
  // Each frame covers a share of the remaining distance. At 0.02 s a frame the share is 25 * 0.02
  // = 0.5; from 0.04 s on it is clamped to 1 and the flame lands on its target without
  // overshooting.
  const float t = Platform::Mathf::Clamp01(25.0f * Platform::Time::deltaTime());
  // The published array and the model's flames can differ in length, so only indices present in
  // both are used.
  const int boosters = std::min(scales.Length(), static_cast<int>(visual->flames.size()));
  for (int i = 0; i < boosters; ++i) {
    Vector3 v = scales.Get(i);
    Platform::GameObject* flame = visual->flames[static_cast<std::size_t>(i)].Get();
    // A scale that FlameScale turns down leaves the flame as it is for this frame.
    if (!flame || !RacerPeerValues::FlameScale(v)) continue;
    if (!flame->activeSelf()) flame->SetActive(true);
    const Vector3 from = flame->transform().localScale();
    // The y value serves both width axes and z the third, while x is no scale but goes to
    // UpdateNetworkedVFX. A published (0.3, 1.2, 2) aims at a scale of (1.2, 1.2, 2).
    const Vector3 to(v.y, v.y, v.z);
    flame->transform().SetLocalScale(from + (to - from) * t);
    visual->UpdateNetworkedVFX(i, v.x, i == best);
  }
}

Platform::Transform* RacerVisualsLink::ShipMesh() const noexcept {
  if (!m_racer.shipVisuals) return nullptr;
  const IShipVisuals* visual = m_racer.chosenVisual.Get();
  Platform::GameObject* mesh = visual ? visual->shipMesh.Get() : nullptr;
  return mesh ? &mesh->transform() : nullptr;
}

Platform::Transform* RacerVisualsLink::CharacterMesh() const noexcept {
  const IShipCharacterLogic* logic = m_racer.characterLogic.Get();
  Platform::GameObject* pilot = logic ? logic->Pilot() : nullptr;
  return pilot ? &pilot->transform() : nullptr;
}

IBotEmoteLogic* RacerVisualsLink::emoteLogic() {
  // The lookup is repeated on each call until it finds something, so a component added later is
  // still picked up.
  if (!m_emoteLogic) m_emoteLogic = m_racer.GetComponent<IBotEmoteLogic>();
  return m_emoteLogic.Get();
}

// --- the racer's calls under their names ---

Platform::Transform* NetworkedShip::ShipMesh() const noexcept { return m_visuals->ShipMesh(); }
Platform::Transform* NetworkedShip::CharacterMesh() const noexcept { return m_visuals->CharacterMesh(); }
void NetworkedShip::UpdateZoneParticles() { m_visuals->UpdateZoneParticles(); }
void NetworkedShip::ResetTrails() { m_visuals->ResetTrails(); }
void NetworkedShip::UpdateModel(ShipItem::SHIP model) { m_visuals->UpdateModel(model); }
void NetworkedShip::UpdateTrails(TrailItem::TRAIL trail) { m_visuals->UpdateTrails(trail); }
void NetworkedShip::UpdateCharacter(CharacterItem::CHARACTER character) {
  m_visuals->UpdateCharacter(character);
}
void NetworkedShip::AttachFlameMaterial(IChangeShipMaterial* material) {
  m_visuals->AttachFlameMaterial(material);
}
void NetworkedShip::UpdateTrailColours(const Platform::Gradient& gradient) {
  m_visuals->UpdateTrailColours(gradient);
}
// The int versions lead through PeerEnum's check, the enum versions above do not, so a number
// received from another player belongs here.
void NetworkedShip::UpdateModel(int model) { m_visuals->UpdateModel(model); }
void NetworkedShip::UpdateTrails(int trail) { m_visuals->UpdateTrails(trail); }
void NetworkedShip::UpdateCharacter(int character) { m_visuals->UpdateCharacter(character); }

}  // namespace SKV
