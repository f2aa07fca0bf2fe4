#pragma once
// The game root: the one persistent object of the game's own code. It creates one manager
// per EManagers value by class name (GameSystemFactory), initialises them in that order with
// the configuration asset "GameManagerConfig", updates them every frame in that order, passes
// pause on in that order and quit in reverse, and shuts them down in reverse order when it
// is destroyed. Everything else reaches a manager through GameManager::Get<T>().
//
// A start-up that fails (a manager class that is not registered, or a manager whose
// Initialise throws) stops there: the error is logged and kept in StartupError(), the
// managers created so far stay, and the readiness check never turns true.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManagerConfig.hpp"
#include "game/core/root/IGameSystem.hpp"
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

  // The manager of exactly class T (not a base class, not an interface), or null.
  template <typename T>
  static T* Get() {
    GameManager* root = Instance();
    if (!root) return nullptr;
    return static_cast<T*>(root->Remembered(&kLookupKey<T>, kAnySlot, &FindByClass<T>));
  }

  // The manager in a slot, when it is a T (a class or an interface); null otherwise. The way
  // to reach a manager of a later part of the game through its interface.
  template <typename T>
  static T* GetInSlot(Managers::EManagers slot) {
    GameManager* root = Instance();
    return root ? static_cast<T*>(root->Remembered(&kLookupKey<T>, static_cast<int>(slot), &FindInSlot<T>)) : nullptr;
  }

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

  // Lookups are asked every frame by every racer, and each is a hash of the type's name and a
  // cast (a cast across to an interface walks the manager's class tree). The answer holds
  // while the managers stay as they are, so each root remembers it per type and slot, and
  // forgets everything whenever a manager comes or goes.
  static constexpr int kAnySlot = -1;
  static constexpr std::size_t kLookupCapacity = 128;  // a power of two; a full table just asks
  using Finder = void* (*)(const GameManager&, int slot);
  struct Lookup {
    const void* key = nullptr;  // null: free
    int slot = kAnySlot;
    void* found = nullptr;
  };
  template <typename T>
  static inline char kLookupKey = 0;  // its address names T; never merged with another's

  template <typename T>
  static void* FindByClass(const GameManager& root, int) {
    auto found = root.m_typeIndexMap.find(std::type_index(typeid(T)));
    if (found == root.m_typeIndexMap.end()) return nullptr;
    return dynamic_cast<T*>(root.m_managers[found->second].get());
  }
  template <typename T>
  static void* FindInSlot(const GameManager& root, int slot) {
    return dynamic_cast<T*>(root.ManagerAt(static_cast<Managers::EManagers>(slot)));
  }

  static std::size_t LookupIndex(const void* key, int slot) noexcept {
    const auto bits = reinterpret_cast<std::uintptr_t>(key) ^ static_cast<std::uintptr_t>(slot + 1) << 48;
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 57);  // 7 bits: 128 entries
  }
  void* Remembered(const void* key, int slot, Finder find) {
    std::size_t index = LookupIndex(key, slot);
    for (std::size_t probe = 0; probe < kLookupCapacity; ++probe, index = (index + 1) % kLookupCapacity) {
      Lookup& lookup = m_lookups[index];
      if (lookup.key == key && lookup.slot == slot) return CheckedAnswer(lookup, find);
      if (!lookup.key) {
        lookup = {key, slot, find(*this, slot)};
        return lookup.found;
      }
    }
    return find(*this, slot);
  }
  // Development builds ask again and stop on a remembered answer that no longer holds.
  void* CheckedAnswer(const Lookup& lookup, Finder find) const;
  void ForgetLookups() noexcept { m_lookups.fill(Lookup{}); }

  std::string m_firstSceneToLoadAfterInitializing;
  std::optional<GameManagerConfig> m_configOverride;
  GameManagerConfig m_gameManagerConfig;
  std::vector<std::unique_ptr<Managers::IGameSystem>> m_managers;
  std::unordered_map<std::type_index, std::size_t> m_typeIndexMap;
  std::array<Lookup, kLookupCapacity> m_lookups{};
  std::optional<std::string> m_startupError;
  bool m_ownsManagers = false;
  bool m_holdsManagers = false;

  // One root per engine: several simulated devices share the process.
  static Platform::EngineLocal<Platform::Ref<GameManager>> s_instance;
};

}  // namespace SKV
