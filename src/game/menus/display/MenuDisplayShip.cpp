/*
 * Keeps up to three linked entries and the live objects spawned for them, and fits the parts
 * together as they arrive. Linking drops the old part, stores the new entry and starts a
 * coroutine, which reports back to the matching completion method; that keeps the object only if
 * its entry is still the linked one. The display methods return early until all they need is
 * present, and showing the ship runs the other two again, so the parts may finish in any order.
 * Unlock events refresh the dark look, and one flag pairs each start of the engine loop with a
 * stop.
 */
#include "game/menus/display/MenuDisplayShip.hpp"

#include <string>

#include "game/core/managers/IAudioManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/menus/cosmetics/CosmeticManager.hpp"
#include "game/menus/display/SpinningModel.hpp"
#include "game/presentation/characters/MenuCharacter.hpp"
#include "game/presentation/effects/ShipModel_Menu.hpp"
#include "game/presentation/effects/ShipTrail.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/math/Random.hpp"

namespace SKV {

using Quillarc::Framework::Task;

namespace {

// The spawns run without the caller waiting, with a token nobody cancels; the display may be
// gone by the time they end, and then their objects are dropped.
Task<void> SpawnShip(Platform::Ref<MenuDisplayShip> display, std::shared_ptr<ShipCosmeticVisuals> entry) {
  // The display ref and the entry are by-value parameters, so the coroutine keeps its own copies
  // across the wait. The display has to be looked up after the wait, because it can be destroyed
  // in between.
  Platform::Ref<Platform::GameObject> spawned = co_await entry->SpawnMenuPrefabAsync({});
  Platform::GameObject* object = spawned.Get();
  if (MenuDisplayShip* alive = display.Get())
    alive->ShipSpawned(entry, object);
  else if (object)
    Platform::Object::Destroy(object);
}

Task<void> SpawnCharacter(Platform::Ref<MenuDisplayShip> display, std::shared_ptr<CharacterCosmeticVisuals> entry) {
  Platform::Ref<Platform::GameObject> spawned = co_await entry->SpawnMenuPrefabAsync({});
  Platform::GameObject* object = spawned.Get();
  if (MenuDisplayShip* alive = display.Get())
    alive->CharacterSpawned(entry, object);
  else if (object)
    Platform::Object::Destroy(object);
}

Task<void> SpawnTrails(Platform::Ref<MenuDisplayShip> display, std::shared_ptr<TrailCosmeticVisuals> entry) {
  std::array<Platform::Ref<ShipTrail>, 2> trails = co_await entry->SpawnPrefabAsync({});
  if (MenuDisplayShip* alive = display.Get()) {
    alive->TrailsSpawned(entry, trails);
    // Ownership has passed to the display, so the clean-up loop below must not run.
    co_return;
  }
  // These trails were never mounted, so the root above each is still its own spawned object.
  for (const auto& trail : trails)
    if (ShipTrail* live = trail.Get()) Platform::Object::Destroy(&live->transform().root().gameObject());
}

Managers::IAudioManager* Audio() { return GameManager::Get<Managers::IAudioManager>(); }
CosmeticManager* Cosmetics() { return GameManager::Get<CosmeticManager>(); }

template <typename TVisuals>
bool ItemUnlocked(const std::shared_ptr<TVisuals>& visuals) {
  // A null entry, or one without details, counts as locked.
  return visuals && visuals->details && visuals->details->unlocked;
}

}  // namespace

void MenuDisplayShip::Awake() {
  if (CosmeticManager* cosmetics = Cosmetics())
    if (CosmeticsUnlocksHandler* unlocks = cosmetics->Unlocks()) {
      // The callbacks capture this object, so both handles are kept for OnDestroy to remove;
      // otherwise an event could call into a destroyed display.
      m_unlocksUpdated = unlocks->OnUpdated.Add([this] { UpdateVisualsForLockedItems(); });
      m_unlocksUnloaded = unlocks->OnUnloaded.Add([this] { UpdateVisualsForLockedItems(); });
    }
}

void MenuDisplayShip::OnDestroy() {
  if (CosmeticManager* cosmetics = Cosmetics())
    if (CosmeticsUnlocksHandler* unlocks = cosmetics->Unlocks()) {
      unlocks->OnUpdated.Remove(m_unlocksUpdated);
      unlocks->OnUnloaded.Remove(m_unlocksUnloaded);
    }
  // Without this the loop would play on after its ship is gone.
  EngineSoundHandler(false);
}

// --- linking -------------------------------------------------------------------------------------

void MenuDisplayShip::LinkShip(std::shared_ptr<ShipCosmeticVisuals> visuals) {
  // Relinking the entry already on show only mounts it again, with no new spawn. If its spawn is
  // still running there is no model yet, so a second spawn starts, and ShipSpawned keeps whichever
  // finishes first.
  if (visuals && visuals == m_shipVisuals && m_shipModel) {
    DisplayShip();
    return;
  }
  HideShip();
  // HideShip clears the stored entry, so the new one is set after it, and before the spawn starts,
  // because ShipSpawned compares against it.
  m_shipVisuals = visuals;
  if (visuals) SpawnShip(this, visuals);
}

void MenuDisplayShip::LinkTrail(std::shared_ptr<TrailCosmeticVisuals> visuals) {
  // The short cut needs the whole pair alive; with either trail gone, the pair is spawned again.
  if (visuals && visuals == m_trailVisuals && HasSpawnedTrails()) {
    DisplayTrail();
    return;
  }
  HideTrail();
  m_trailVisuals = visuals;
  if (visuals) SpawnTrails(this, visuals);
}

void MenuDisplayShip::LinkCharacter(std::shared_ptr<CharacterCosmeticVisuals> visuals) {
  if (visuals && visuals == m_characterVisuals && m_characterModel) {
    DisplayCharacter();
    return;
  }
  HideCharacter();
  m_characterVisuals = visuals;
  if (visuals) SpawnCharacter(this, visuals);
}

// --- spawns ending ---------------------------------------------------------------------------------

void MenuDisplayShip::ShipSpawned(const std::shared_ptr<ShipCosmeticVisuals>& entry, Platform::GameObject* object) {
  // The entry stays linked without a model, so linking the same entry again makes another attempt.
  if (!object) return;
  const std::string item = entry->details ? entry->details->name : std::string();
  Platform::Console::Log("[Visuals] Created a ship: " + item + ", " + gameObject().GetName());
  ShipModel_Menu* model = object->GetComponent<ShipModel_Menu>();
  // Link A, then B: A's ship arrives, finds B linked and is destroyed. Link A, B, then A again:
  // both A ships match, the first is kept and the second finds the model slot taken.
  if (entry == m_shipVisuals && !m_shipModel && model) {
    ++m_shipsSpawned;
    m_shipModel = model;
    DisplayShip();
    return;
  }
  Platform::Console::Log("[Visuals] Destroy a ship: " + item + ", " + gameObject().GetName());
  Platform::Object::Destroy(object);
}

void MenuDisplayShip::CharacterSpawned(const std::shared_ptr<CharacterCosmeticVisuals>& entry,
                                       Platform::GameObject* object) {
  if (!object) {
    Platform::Console::LogError("[Visuals] Failed to spawn character visuals");
    return;
  }
  MenuCharacter* figure = object->GetComponent<MenuCharacter>();
  // The same test as for ships: a stale entry, a slot already filled or an object without the
  // figure component discards the spawn.
  if (entry != m_characterVisuals || m_characterModel || !figure) {
    Platform::Object::Destroy(object);
    return;
  }
  m_characterModel = figure;
  DisplayCharacter();
}

void MenuDisplayShip::TrailsSpawned(const std::shared_ptr<TrailCosmeticVisuals>& entry,
                                    const std::array<Platform::Ref<ShipTrail>, 2>& trails) {
  const auto destroyAll = [&] {
    for (const auto& trail : trails)
      if (ShipTrail* live = trail.Get()) Platform::Object::Destroy(&live->transform().root().gameObject());
  };
  if (!trails[0] && !trails[1]) Platform::Console::LogError("[Visuals] Failed to spawn trail visuals");
  // Discarding has to come before any mounting: destroyAll destroys the root above each trail,
  // which after mounting would be the top of the display's own hierarchy.
  if (entry != m_trailVisuals || HasSpawnedTrails()) {
    destroyAll();
    return;
  }
  // The pair is not complete at this point, but the lists may still hold refs to destroyed trails.
  m_trailModels.clear();
  m_trailObjects.clear();
  for (const auto& slot : trails) {
    ShipTrail* trail = slot.Get();
    if (!trail) break;
    // The root is read before SetParent, while it is still the spawned object and not the
    // display's top.
    Platform::GameObject& holder = trail->transform().root().gameObject();
    holder.transform().SetParent(&transform(), false);
    // Parked below the display and hidden until a ship can carry them. If the ship is not there
    // yet, DisplayTrail returns early and DisplayShip calls it again later.
    holder.transform().SetLocalPosition(Platform::Vector3(0.0f, -20.0f, 0.0f));
    trail->ShowTrail(false);
    trail->SetAsMenuTrail();
    m_trailModels.emplace_back(trail);
    m_trailObjects.emplace_back(&holder);
  }
  DisplayTrail();
}

// --- showing -----------------------------------------------------------------------------------------

void MenuDisplayShip::DisplayShip() {
  // Needs the entry, the stand and the live model; if one is missing, nothing changes, not even
  // the sound.
  SpinningModel* stand = ShipStand.Get();
  ShipModel_Menu* model = m_shipModel.Get();
  if (!m_shipVisuals || !stand || !model) return;
  EngineSoundHandler(true);
  stand->NewModel(&model->gameObject());
  if (_displayUnlockedState) model->SetLocked(!ItemUnlocked(m_shipVisuals));
  // Trails or a pilot that arrived before the ship could not be mounted then, so both are tried
  // again now. A pilot that is still loading is simply skipped and mounted by its own completion.
  DisplayTrail();
  DisplayCharacter();
}

void MenuDisplayShip::DisplayTrail() {
  ShipModel_Menu* model = m_shipModel.Get();
  if (!model || !m_trailVisuals || !HasSpawnedTrails()) return;
  model->ApplyTrails(LiveTrails());
  // Fresh trails start hidden, so the remembered choice is applied to them here.
  SetTrailVisibility(_trailsAreVisible);
}

void MenuDisplayShip::DisplayCharacter() {
  ShipModel_Menu* model = m_shipModel.Get();
  MenuCharacter* figure = m_characterModel.Get();
  if (!m_shipVisuals || !model || !m_characterVisuals || !figure) return;
  model->ApplyCharacter(figure->gameObject());
  if (_displayUnlockedState) figure->SetLocked(!ItemUnlocked(m_characterVisuals));
}

void MenuDisplayShip::SetTrailVisibility(bool visible) {
  // Stored even when no trails exist yet, so a pair that arrives later follows it.
  _trailsAreVisible = visible;
  for (ShipTrail* trail : LiveTrails()) trail->ShowTrail(visible);
  if (ShipModel_Menu* model = m_shipModel.Get()) model->UpdateTrailVisibility(visible);
}

// --- hiding ------------------------------------------------------------------------------------------

void MenuDisplayShip::HideCharacter() {
  if (!m_characterVisuals) return;
  if (MenuCharacter* figure = m_characterModel.Get()) Platform::Object::Destroy(&figure->gameObject());
  // Cleared at once so that the next link or completion finds the slot empty.
  m_characterModel = nullptr;
  m_characterVisuals.reset();
}

void MenuDisplayShip::HideTrail() {
  if (HasSpawnedTrails()) {
    // The ship lets go of its trails before their objects are destroyed.
    if (ShipModel_Menu* model = m_shipModel.Get()) model->ApplyTrails({});
    for (const auto& holder : m_trailObjects)
      if (Platform::GameObject* object = holder.Get()) Platform::Object::Destroy(object);
    m_trailModels.clear();
    m_trailObjects.clear();
  }
  // Also done when nothing has spawned yet: a spawn still running then no longer matches and is
  // discarded on completion.
  m_trailVisuals.reset();
}

// Removes only the ship. Trails and pilot are moved back under the display first, so they outlive
// the ship and can be mounted on the next one without a new spawn.
void MenuDisplayShip::HideShip() {
  EngineSoundHandler(false);
  if (HasSpawnedTrails()) {
    Platform::Console::Log("[Visuals] Unlink trails");
    for (const auto& holder : m_trailObjects)
      if (Platform::GameObject* object = holder.Get()) {
        if (m_trailVisuals)
          object->transform().SetParent(&transform(), false);
        else
          Platform::Object::Destroy(object);
      }
  }
  if (MenuCharacter* figure = m_characterModel.Get()) figure->transform().SetParent(&transform(), false);
  if (ShipModel_Menu* model = m_shipModel.Get()) {
    Platform::Console::Log("[Visuals] Destroy a ship through Hide: " + model->gameObject().GetName() + ", " +
                           gameObject().GetName());
    model->ApplyTrails({});
    Platform::Object::Destroy(&model->gameObject());
  }
  m_shipModel = nullptr;
  m_shipVisuals.reset();
}

void MenuDisplayShip::HideVisuals() {
  // Pilot and trails go first, so HideShip finds none left to carry over.
  HideCharacter();
  HideTrail();
  HideShip();
}

// --- locked look and sound ------------------------------------------------------------------------------

void MenuDisplayShip::SetIfItemsDisplayUnlockedState(bool on) {
  _displayUnlockedState = on;
  if (on) {
    UpdateVisualsForLockedItems();
    return;
  }
  // Turning the option off has to clear a dark look already applied, because
  // UpdateVisualsForLockedItems does nothing while it is off.
  if (ShipModel_Menu* model = m_shipModel.Get(); model && m_shipVisuals) model->SetLocked(false);
  if (MenuCharacter* figure = m_characterModel.Get(); figure && m_characterVisuals) figure->SetLocked(false);
}

void MenuDisplayShip::UpdateVisualsForLockedItems() {
  if (!_displayUnlockedState) return;
  if (ShipModel_Menu* model = m_shipModel.Get(); model && m_shipVisuals) model->SetLocked(!ItemUnlocked(m_shipVisuals));
  if (MenuCharacter* figure = m_characterModel.Get(); figure && m_characterVisuals)
    figure->SetLocked(!ItemUnlocked(m_characterVisuals));
}

void MenuDisplayShip::EngineSoundHandler(bool active) {
  Managers::IAudioManager* audio = Audio();
  if (UsesAudio && active) {
    // DisplayShip can run many times for one ship; the flag keeps the loop from being started on
    // top of itself.
    if (_audioIsPlaying) return;
    if (audio) {
      Platform::RandomScope own(m_random);
      audio->PlaySound(ESoundName::menu_vehicle_engine_lp, transform().position());
    }
    _audioIsPlaying = true;
    return;
  }
  // Reached for a stop request, and also for a start request while UsesAudio is off. The stop goes
  // out only if this display had started the loop.
  if (!_audioIsPlaying) return;
  if (audio) audio->StopSound(ESoundName::menu_vehicle_engine_lp);
  _audioIsPlaying = false;
}

bool MenuDisplayShip::HasSpawnedTrails() const {
  // Trails count only as a whole pair: fewer than two entries, or one dead ref, gives false.
  if (m_trailModels.size() < 2) return false;
  for (const auto& trail : m_trailModels)
    if (!trail) return false;
  return true;
}

// Skips dead refs, so the result can be shorter than the stored list. The raw pointers are for
// immediate use and should not be kept.
std::vector<ShipTrail*> MenuDisplayShip::LiveTrails() const {
  std::vector<ShipTrail*> trails;
  for (const auto& trail : m_trailModels)
    if (ShipTrail* live = trail.Get()) trails.push_back(live);
  return trails;
}

}  // namespace SKV
