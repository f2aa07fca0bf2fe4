#pragma once
// The game root: the one persistent object of the game's own code. It creates one manager
// per EManagers value by class name (GameSystemFactory), initialises them in that order with
// the configuration asset "GameManagerConfig", updates them every frame in that order, passes
// pause on in that order and quit in reverse, and shuts them down in reverse order when it
// is destroyed, then destroys them last to first. Everything else reaches a manager through
// GameManager::Get<T>(), which indexes the slot T names (ManagerSlot.hpp).
//
// A start-up that fails (a manager class that is not registered, a manager that belongs in
// another slot, or a manager whose Initialise throws) stops there: the error is logged and
// kept in StartupError(), the managers created so far stay, and the readiness check never
// turns true.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManagerConfig.hpp"
#include "game/core/root/IGameSystem.hpp"
#include "game/core/root/ManagerSlot.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV {

class IPartySystem;

namespace Managers {
class StateManager;
}

class GameManager final : public Platform::Behaviour {
 public:
  static constexpr const char* kDefaultFirstScene = "MenuScene";

  // `config` stands in for the asset (tests); without it the asset is loaded at start-up.
  explicit GameManager(std::string firstSceneToLoadAfterInitializing = kDefaultFirstScene,
                       std::optional<GameManagerConfig> config = std::nullopt);
  ~GameManager() override;

  // The live root, or null.
  static GameManager* Instance();

  // The manager of the slot T names (T::kManagerSlot, declared by a manager class or the
  // interface it is reached through), when that manager is a T; null otherwise, and null
  // outside a root's life.
  template <Managers::SlottedManager T>
  static T* Get() {
    GameManager* root = Instance();
    return root ? static_cast<T*>(root->Answer(Managers::ManagerSlotTypes::IndexOf<T>())) : nullptr;
  }

  // Which making of managers this root holds, counted across the process; 0 while it holds
  // none. A handle taken under one value reads as null under any other (ManagerRef).
  std::uint64_t ManagersGeneration() const noexcept { return m_managersGeneration; }

  // The game flow's manager (slot StateManager), or null.
  static Managers::StateManager* StateManager();
  // The scene-level party system (not a manager), or null when the scenes have none.
  static IPartySystem* GetPartySystem();

  // The manager in a slot, null for an empty slot.
  Managers::IGameSystem* ManagerAt(Managers::EManagers slot) const;
  std::size_t ManagerSlotCount() const noexcept { return m_managers.size(); }

  const GameManagerConfig& Config() const noexcept { return m_gameManagerConfig; }
  const std::string& FirstSceneToLoadAfterInitializing() const noexcept {
    return m_firstSceneToLoadAfterInitializing;
  }

  // Every slot holds a manager that is Ready.
  bool AllManagersFullyInitialized() const;

  // The managers are alive: false before they are created and from the moment the root
  // starts letting them go.
  bool HoldsManagers() const noexcept { return m_holdsManagers; }

  // Starts the game once the boot splash sees every manager ready: behind the transition
  // cover, a new player goes into the tutorial race and everyone else to the hub, after the
  // first scene has been loaded. The screen stays covered for the state entered to clear.
  void StartGame();

  // Why the start-up stopped, or none when it went through.
  const std::optional<std::string>& StartupError() const noexcept { return m_startupError; }

 protected:
  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool pause) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  void LoadConfig();
  bool CreateManagers();
  void InitialiseManagers();
  void FailStartup(std::string message);

  bool FillSlot(std::size_t slot, std::unique_ptr<Managers::IGameSystem> manager);
  void LetManagersGo();

  void* Answer(std::size_t typeIndex) const noexcept {
    // A type listed after this root filled its slots cannot be: every type is listed before main.
    return typeIndex < m_answers.size() ? m_answers[typeIndex] : nullptr;
  }

  std::string m_firstSceneToLoadAfterInitializing;
  std::optional<GameManagerConfig> m_configOverride;
  GameManagerConfig m_gameManagerConfig;
  std::vector<std::unique_ptr<Managers::IGameSystem>> m_managers;
  // Per listed type (ManagerSlotTypes): the manager of its slot as that type, or null. Filled
  // as each slot is, emptied when the managers go.
  std::vector<void*> m_answers;
  std::uint64_t m_managersGeneration = 0;
  std::optional<std::string> m_startupError;
  bool m_ownsManagers = false;
  bool m_holdsManagers = false;

  // One root per engine: several simulated devices share the process.
  static Platform::EngineLocal<Platform::Ref<GameManager>> s_instance;
};

}  // namespace SKV
