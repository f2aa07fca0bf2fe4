#pragma once
// The managers the race states work through, reached by slot through their interfaces (the
// race's own managers live in later parts of the game), and the few questions every race
// state asks of them. Each is looked up at the call: none outlives the game root.

#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/core/states/race/INetworkedShip.hpp"
#include "game/core/managers/IAudioManager.hpp"
#include "game/core/managers/ICameraManager.hpp"
#include "game/core/managers/ILevelManager.hpp"
#include "game/core/managers/IRaceCamera.hpp"
#include "game/core/managers/IRaceManager.hpp"
#include "game/core/managers/IRecordingManager.hpp"
#include "game/core/managers/IShipManager.hpp"
#include "game/core/managers/ITransitionManager.hpp"
#include "game/core/managers/IUIManager.hpp"

namespace SKV::States::Race {

inline Managers::IShipManager* Ships() {
  return GameManager::Get<Managers::IShipManager>();
}
inline Managers::IRaceManager* Races() {
  return GameManager::Get<Managers::IRaceManager>();
}
inline Managers::ILevelManager* Levels() {
  return GameManager::Get<Managers::ILevelManager>();
}
inline Managers::INetworkManager* Network() {
  return GameManager::Get<Managers::INetworkManager>();
}
inline Managers::ITransitionManager* Transition() {
  return GameManager::Get<Managers::ITransitionManager>();
}
inline Managers::IAudioManager* Audio() {
  return GameManager::Get<Managers::IAudioManager>();
}
inline Managers::ICameraManager* Cameras() {
  return GameManager::Get<Managers::ICameraManager>();
}
inline Managers::IUIManager* UI() {
  return GameManager::Get<Managers::IUIManager>();
}
// A new race forgets the last one's recent-game video.
inline void ForgetRecentHighlight() {
  if (auto* recording = GameManager::Get<Managers::IRecordingManager>()) recording->SetMostRecentHighlightFileName(std::nullopt);
}

// The camera rig of the player's ship; null before it exists.
inline Managers::IRaceCamera* PlayerCamera() {
  const Managers::ICameraManager* cameras = Cameras();
  return cameras ? cameras->PlayerRaceCamera() : nullptr;
}

inline bool IsNetworked() {
  const Managers::INetworkManager* network = Network();
  return network && network->IsNetworked();
}
inline bool IsPrivateSession() {
  const Managers::INetworkManager* network = Network();
  return network && network->IsPrivateSession();
}
inline int MaxPlayerCount() {
  const Managers::INetworkManager* network = Network();
  return network ? network->MaxPlayerCount() : 6;
}
inline INetworkedShip* PlayerShip() {
  const Managers::IShipManager* ships = Ships();
  return ships ? ships->PlayerShip() : nullptr;
}
// Offline this device decides everything; networked, the boss's device does.
inline bool DecidesTheRace() {
  if (!IsNetworked()) return true;
  const INetworkedShip* player = PlayerShip();
  return player && player->IsBossRacer();
}
inline bool IsLevelLoaded() {
  const Managers::ILevelManager* levels = Levels();
  return levels && levels->CurrentLevel();
}
inline void ClearScreen() {
  if (Managers::ITransitionManager* transition = Transition()) transition->ClearScreen(nullptr);
}
inline void ChangeState(EGameplayState state) {
  if (Managers::StateManager* states = GameManager::StateManager()) states->ChangeState(state);
}
inline void TransitionState(EGameplayState state) {
  if (Managers::StateManager* states = GameManager::StateManager()) states->TransitionState(state);
}
inline bool IsInState(EGameplayState state) {
  const Managers::StateManager* states = GameManager::StateManager();
  return states && states->IsInState(state);
}
inline void PlayLevelMusic() {
  const Managers::ILevelManager* levels = Levels();
  Managers::IAudioManager* audio = Audio();
  if (levels && audio && levels->CurrentLevel()) audio->PlayMusic(levels->CurrentLevel()->MusicTrack);
}

// Calls `f` with every loaded racer that is still there.
template <typename F>
void ForEachLoadedShip(F&& f) {
  const Managers::IShipManager* ships = Ships();
  if (!ships) return;
  const std::int32_t count = ships->LoadedShipCount();
  for (std::int32_t i = 0; i < count; ++i)
    if (INetworkedShip* ship = ships->LoadedShipAt(i)) f(*ship);
}

}  // namespace SKV::States::Race
