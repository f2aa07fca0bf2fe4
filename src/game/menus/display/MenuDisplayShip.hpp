#pragma once
// One ship of the menus, assembled from three visuals entries (ship, trail, pilot): their menu
// objects are spawned a frame at a time, the pilot and the two trails are mounted on the ship,
// the ship is put on its stand and plays the idle engine loop. Items the player does not own
// can be drawn dark. A spawn that completes after another entry was linked is thrown away, so
// only the newest link survives however the completions interleave.

#include <array>
#include <memory>
#include <vector>

#include "game/menus/cosmetics/CosmeticVisuals.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/RandomGenerator.hpp"

namespace SKV {

class MenuCharacter;
class ShipModel_Menu;
class ShipTrail;
class SpinningModel;

class MenuDisplayShip final : public Platform::Behaviour {
 public:
  Platform::Ref<SpinningModel> ShipStand;
  bool UsesAudio = true;

  void LinkShip(std::shared_ptr<ShipCosmeticVisuals> visuals);
  void LinkTrail(std::shared_ptr<TrailCosmeticVisuals> visuals);
  void LinkCharacter(std::shared_ptr<CharacterCosmeticVisuals> visuals);
  void DisplayShip();
  void DisplayTrail();
  void DisplayCharacter();
  void HideVisuals();
  void HideShip();
  void HideTrail();
  void HideCharacter();
  void SetTrailVisibility(bool visible);
  void SetIfItemsDisplayUnlockedState(bool on);
  void UpdateVisualsForLockedItems();
  void EngineSoundHandler(bool active);
  bool HasSpawnedTrails() const;

  const std::shared_ptr<ShipCosmeticVisuals>& LinkedShip() const { return m_shipVisuals; }
  const std::shared_ptr<TrailCosmeticVisuals>& LinkedTrail() const { return m_trailVisuals; }
  const std::shared_ptr<CharacterCosmeticVisuals>& LinkedCharacter() const { return m_characterVisuals; }
  ShipModel_Menu* ShipModel() const { return m_shipModel.Get(); }
  MenuCharacter* CharacterModel() const { return m_characterModel.Get(); }
  bool EngineLoopPlaying() const noexcept { return _audioIsPlaying; }
  bool TrailsVisible() const noexcept { return _trailsAreVisible; }
  bool DisplaysUnlockedState() const noexcept { return _displayUnlockedState; }
  // How many menu ships this display has spawned (the garage counts respawns).
  int ShipsSpawned() const noexcept { return m_shipsSpawned; }

  // Completions of the spawns (public for the spawning coroutines).
  void ShipSpawned(const std::shared_ptr<ShipCosmeticVisuals>& entry, Platform::GameObject* object);
  void CharacterSpawned(const std::shared_ptr<CharacterCosmeticVisuals>& entry, Platform::GameObject* object);
  void TrailsSpawned(const std::shared_ptr<TrailCosmeticVisuals>& entry, const std::array<Platform::Ref<ShipTrail>, 2>& trails);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<ShipTrail*> LiveTrails() const;

  bool _displayUnlockedState = true;
  bool _trailsAreVisible = true;
  bool _audioIsPlaying = false;
  // The hum's sound draws come from here: a display ship never shifts a race.
  Platform::RandomGenerator m_random;
  std::shared_ptr<ShipCosmeticVisuals> m_shipVisuals;
  std::shared_ptr<TrailCosmeticVisuals> m_trailVisuals;
  std::shared_ptr<CharacterCosmeticVisuals> m_characterVisuals;
  Platform::Ref<ShipModel_Menu> m_shipModel;
  Platform::Ref<MenuCharacter> m_characterModel;
  std::vector<Platform::Ref<ShipTrail>> m_trailModels;
  // The spawned objects that hold the trails, one per trail.
  std::vector<Platform::Ref<Platform::GameObject>> m_trailObjects;
  Platform::EventHandle m_unlocksUpdated;
  Platform::EventHandle m_unlocksUnloaded;
  int m_shipsSpawned = 0;
};

}  // namespace SKV
