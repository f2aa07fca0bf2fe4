/*
 * Drives the garage stand from three sources: the garage state's value events, the profile's equip
 * notices and the game flow's state changes. Selection events link one item to the display ship,
 * while equip notices and entering the garage link the whole equipped set. Tab changes go through
 * HideGarage and then ShowGarage, which set up panning, spinning, rotation, trail and sound. Load
 * and Free bracket the listening, and SetGarageState moves the event handlers from one state to
 * the next. CreateGarageStand builds the objects and wires the references that the rest reads.
 */
#include "game/menus/display/GarageVisualizer.hpp"

#include "game/menus/display/GarageUnlockParticles.hpp"
#include "platform/engine/rendering/ParticleSystem.hpp"

#include "game/core/managers/IAudioManager.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/menus/cosmetics/CosmeticManager.hpp"
#include "game/menus/display/MenuDisplayShip.hpp"
#include "game/menus/display/MenuTemplates.hpp"
#include "game/menus/display/SpinningModel.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace SKV {

using States::GarageType;

namespace {
CosmeticManager* Cosmetics() { return GameManager::Get<CosmeticManager>(); }
Managers::IAudioManager* Audio() { return GameManager::Get<Managers::IAudioManager>(); }
}  // namespace

// Start calls this, and it is public as well, so the flag keeps a second call from registering the
// same listener twice.
void GarageVisualizer::Load() {
  if (m_loaded) return;
  m_loaded = true;
  if (auto* profiles = GameManager::Get<Managers::ProfileManager>()) profiles->AddListener(this);
  if (Managers::StateManager* states = GameManager::StateManager()) states->AddListener(this);
  SetSpinningModelRaycastsActive(false);
}

// Undoes Load, and does nothing unless Load ran. The garage state's handlers capture this object,
// so they are dropped here too; otherwise a later selection would call into a destroyed
// visualizer.
void GarageVisualizer::Free() {
  if (!m_loaded) return;
  m_loaded = false;
  SetGarageState(nullptr);
  if (auto* profiles = GameManager::Get<Managers::ProfileManager>()) profiles->RemoveListener(this);
  if (Managers::StateManager* states = GameManager::StateManager()) states->RemoveListener(this);
  HideShipDisplay();
}

// Takes a state without owning it; null only detaches. The former state is dereferenced to remove
// the handlers, so it must still be alive when the next state or null is passed. Nothing is drawn
// for the new state's current values: the handlers react to later changes only.
void GarageVisualizer::SetGarageState(States::GarageState* state) {
  if (_garageSubState) {
    _garageSubState->CurrentGarage().ValueChanged().Remove(m_garageChanged);
    _garageSubState->SelectedCharacter().ValueChanged().Remove(m_characterChanged);
    _garageSubState->SelectedShip().ValueChanged().Remove(m_shipChanged);
    _garageSubState->SelectedTrail().ValueChanged().Remove(m_trailChanged);
  }
  // Stored only after the old handlers are gone, because each handle belongs to the event it was
  // added to and the lines below overwrite all four.
  _garageSubState = state;
  if (!state) return;
  m_garageChanged = state->CurrentGarage().ValueChanged().Add(
      [this](const GarageType& oldTab, const GarageType& newTab) { OnGarageChanged(oldTab, newTab); });
  m_characterChanged = state->SelectedCharacter().ValueChanged().Add(
      [this](const CharacterItem::CHARACTER& o, const CharacterItem::CHARACTER& n) { OnSelectedCharacterChanged(o, n); });
  m_shipChanged = state->SelectedShip().ValueChanged().Add(
      [this](const ShipItem::SHIP& o, const ShipItem::SHIP& n) { OnSelectedShipChanged(o, n); });
  m_trailChanged = state->SelectedTrail().ValueChanged().Add(
      [this](const TrailItem::TRAIL& o, const TrailItem::TRAIL& n) { OnSelectedTrailChanged(o, n); });
}

bool GarageVisualizer::InGarage() const {
  Managers::StateManager* states = GameManager::StateManager();
  return states && states->IsInState(EMenusState::Garage);
}

// Entering is tested first, so a change from Garage to Garage refreshes the stand instead of
// hiding it. Changes between two other states leave it alone.
void GarageVisualizer::OnStateChanged(EnumValue oldState, EnumValue newState) {
  if (newState == EMenusState::Garage)
    SyncDisplayWithEquipped();
  else if (oldState == EMenusState::Garage)
    HideShipDisplay();
}

// Needs the display, the cosmetics and the profile together; if one is absent the display keeps
// what it showed. This replaces a mere selection too: a pilot being previewed gives way to the
// equipped one when, say, a trail is equipped.
void GarageVisualizer::SyncDisplayWithEquipped() {
  MenuDisplayShip* display = _menuDisplayShip.Get();
  CosmeticManager* cosmetics = Cosmetics();
  auto* profiles = GameManager::Get<Managers::ProfileManager>();
  if (!display || !cosmetics || !profiles) return;
  const EquippedCosmetics& equipped = profiles->GetEquippedCosmetics();
  display->LinkCharacter(cosmetics->GetVisuals(equipped.Character));
  display->LinkShip(cosmetics->GetVisuals(equipped.Ship));
  display->LinkTrail(cosmetics->GetVisuals(equipped.Trail));
  // Only direct children are switched on, whichever of them were inactive before.
  for (int i = 0; i < display->transform().childCount(); ++i)
    display->transform().GetChild(i).gameObject().SetActive(true);
}

void GarageVisualizer::HideShipDisplay() {
  if (MenuDisplayShip* display = _menuDisplayShip.Get()) display->HideVisuals();
}

// The equip handlers check for the garage first, since a sync elsewhere would bring back the ship
// that leaving the garage had hidden.
void GarageVisualizer::EquippedCharacterChanged() {
  if (InGarage()) SyncDisplayWithEquipped();
}
void GarageVisualizer::EquippedTrailChanged() {
  if (InGarage()) SyncDisplayWithEquipped();
}
void GarageVisualizer::EquippedShipChanged() {
  if (!InGarage()) return;
  if (Managers::IAudioManager* audio = Audio())
    audio->PlaySound(ESoundName::menu_vehicle_engine_start, transform().position());
  SyncDisplayWithEquipped();
}

// The kind is chosen at compile time, so each instantiation holds just the call for its own type.
// An emote matches no branch and leaves the display as it is.
template <typename T>
void GarageVisualizer::SyncDisplayWithSelected(T item) {
  MenuDisplayShip* display = _menuDisplayShip.Get();
  CosmeticManager* cosmetics = Cosmetics();
  if (!display || !cosmetics) return;
  if constexpr (std::is_same_v<T, CharacterItem::CHARACTER>)
    display->LinkCharacter(cosmetics->GetVisuals(item));
  else if constexpr (std::is_same_v<T, ShipItem::SHIP>)
    display->LinkShip(cosmetics->GetVisuals(item));
  else if constexpr (std::is_same_v<T, TrailItem::TRAIL>)
    display->LinkTrail(cosmetics->GetVisuals(item));
}
// The template's body is in this source file alone, so each kind that other files may use has to
// be instantiated here.
template void GarageVisualizer::SyncDisplayWithSelected(CharacterItem::CHARACTER);
template void GarageVisualizer::SyncDisplayWithSelected(ShipItem::SHIP);
template void GarageVisualizer::SyncDisplayWithSelected(TrailItem::TRAIL);
template void GarageVisualizer::SyncDisplayWithSelected(EmoteItem::EMOTE);

// The voice line does not depend on the display: it plays even when the sync returned early for
// want of one.
void GarageVisualizer::OnSelectedCharacterChanged(CharacterItem::CHARACTER, CharacterItem::CHARACTER newValue) {
  SyncDisplayWithSelected(newValue);
  if (Managers::IAudioManager* audio = Audio())
    audio->PlayCharacterVoice(newValue, VoiceData::VoiceLineType::Select, transform().position());
}
void GarageVisualizer::OnSelectedShipChanged(ShipItem::SHIP, ShipItem::SHIP newValue) { SyncDisplayWithSelected(newValue); }
void GarageVisualizer::OnSelectedTrailChanged(TrailItem::TRAIL, TrailItem::TRAIL newValue) {
  SyncDisplayWithSelected(newValue);
}

// The order matters, because HideGarage resets the settings that ShowGarage makes. From Character
// to Trail, the 90 degree target is removed first and the -13 degree one set after it; the other
// way round the new target would be lost and spinning switched on.
void GarageVisualizer::OnGarageChanged(GarageType oldTab, GarageType newTab) {
  HideGarage(oldTab);
  ShowGarage(newTab);
}

// Sets only what a tab needs and counts on HideGarage having reset the tab before. Without a
// display or a stand nothing happens, not even the trail sound.
void GarageVisualizer::ShowGarage(GarageType tab) {
  MenuDisplayShip* display = _menuDisplayShip.Get();
  SpinningModel* stand = display ? display->ShipStand.Get() : nullptr;
  if (!display || !stand) return;
  switch (tab) {
    case GarageType::Character:
      stand->UpdateCanPan(true);
      stand->UpdateCanSpin(false);
      stand->SetTargetRotation(90.0f);
      display->SetTrailVisibility(false);
      break;
    // No target rotation is set here, as the player may spin the ship freely. One left over from
    // another tab must already have been removed by HideGarage.
    case GarageType::Ship:
      stand->UpdateCanPan(true);
      stand->UpdateCanSpin(true);
      display->SetTrailVisibility(false);
      break;
    case GarageType::Trail:
      stand->UpdateCanPan(true);
      stand->UpdateCanSpin(false);
      stand->SetTargetRotation(-13.0f);
      display->SetTrailVisibility(true);
      // HideGarage stops this sound by the same name when the Trail tab is left.
      if (Managers::IAudioManager* audio = Audio())
        audio->PlaySound(ESoundName::ui_ship_trail_LP, transform().position());
      break;
    case GarageType::Emote:
      stand->UpdateCanPan(false);
      stand->UpdateCanSpin(false);
      // ShowGarage has no branch that switches the stand on again; HideGarage does that when given
      // the Emote tab, so leaving Emote has to pass through it.
      stand->gameObject().SetActive(false);
      break;
  }
}

// Returns the stand to its neutral setting, free to pan and spin with no target rotation, whatever
// the tab was. The tab decides only the two extras: the stand object for Emote and the sound for
// Trail.
void GarageVisualizer::HideGarage(GarageType tab) {
  MenuDisplayShip* display = _menuDisplayShip.Get();
  SpinningModel* stand = display ? display->ShipStand.Get() : nullptr;
  if (!stand) return;
  stand->UpdateCanPan(true);
  stand->UpdateCanSpin(true);
  stand->RemoveTargetRotation();
  if (tab == GarageType::Emote) stand->gameObject().SetActive(true);
  if (tab == GarageType::Trail)
    if (Managers::IAudioManager* audio = Audio()) audio->StopSound(ESoundName::ui_ship_trail_LP);
}

void GarageVisualizer::SetSpinningModelRaycastsActive(bool active) {
  if (Platform::GameObject* area = _spinningModelRaycastContainer.Get()) area->SetActive(active);
}

void GarageVisualizer::SetIfItemsDisplayUnlockedState(bool on) {
  if (MenuDisplayShip* display = _menuDisplayShip.Get()) display->SetIfItemsDisplayUnlockedState(on);
}

void GarageVisualizer::UpdateVisualsForLockedItems() {
  if (MenuDisplayShip* display = _menuDisplayShip.Get()) display->UpdateVisualsForLockedItems();
}

void GarageVisualizer::EngineSoundHandler(bool active) {
  if (MenuDisplayShip* display = _menuDisplayShip.Get()) display->EngineSoundHandler(active);
}

}  // namespace SKV

namespace SKV {

GarageVisualizer& CreateGarageStand() {
  Platform::GameObject& root = Platform::GameObject::Create("GarageStand");
  // Off to the side of the hub's party ships, which stay in the scene while the garage is open.
  root.transform().SetPosition(kGarageStandPlace);
  auto& visualizer = root.AddComponent<GarageVisualizer>();
  Platform::GameObject& stand = Platform::GameObject::Create("SpinningStand", root.transform());
  auto& spinning = stand.AddComponent<SpinningModel>();
  // The stand's touch area, a box round the ship, which the garage state switches on and off.
  Platform::GameObject& touch = AddStandTouchArea(spinning, root);
  Platform::GameObject& display = Platform::GameObject::Create("MenuDisplayShip", root.transform());
  auto& ship = display.AddComponent<MenuDisplayShip>();
  ship.ShipStand = &spinning;
  visualizer._menuDisplayShip = &ship;
  // Load switches the touch area off through this reference, so it has to be set before Start
  // runs.
  visualizer._spinningModelRaycastContainer = &touch;
  // Where the menu's view looks at the stand from: behind it, above, looking down, and a step to
  // the right, so the ship stands clear of the tile grid on the right of the garage's screen.
  Platform::GameObject& view = Platform::GameObject::Create(kGarageViewName, root.transform());
  // At 28 degrees down from a height of 2.6, the line of sight meets the stand's level about 2.6 /
  // tan 28° = 4.9 units ahead, close to the stand's centre 5 units away.
  view.transform().SetLocalPosition({1.0f, 2.6f, -5.0f});
  view.transform().SetLocalEulerAngles({28.0f, 0.0f, 0.0f});
  // Two bursts either side of the stand.
  Platform::GameObject& confetti = Platform::GameObject::Create("UnlockConfetti", root.transform());
  auto& particles = confetti.AddComponent<GarageUnlockParticles>();
  for (const char* side : {"ConfettiLeft", "ConfettiRight"})
    particles.confettiParticles.emplace_back(
        &Platform::GameObject::Create(side, confetti.transform()).AddComponent<Platform::ParticleSystem>());
  return visualizer;
}

}  // namespace SKV
