#pragma once
// Lookups of the game root's managers for code that runs every frame. The root makes its
// managers once, while it wakes, and keeps each slot for its life, so an answer holds while
// the same root lives: a generation-checked handle to the root stands in for the hash and
// the cast on every call (a cast that fails, to a slot holding a placeholder, walks the
// manager's whole class tree comparing names). A new root, in a new engine or after a
// reload, is looked up afresh. Main thread only, as the managers are.

#include "game/core/EManagers.hpp"
#include "game/core/GameManager.hpp"
#include "platform/engine/Ref.hpp"

namespace SKV {

// GameManager::Get<T>() (T is the manager's own class).
template <typename T>
class CachedManager {
 public:
  T* Get() {
    GameManager* root = GameManager::Instance();
    // A root that is letting its managers go answers nothing.
    if (!root || !root->HoldsManagers()) return nullptr;
    if (m_root.Get() != root || !m_known) {
      m_manager = GameManager::Get<T>();
      m_root = Platform::Ref<GameManager>(root);
      // Before the root has made its managers the answer may change.
      m_known = root->ManagerSlotCount() == Managers::kManagerSlotCount;
    }
    return m_manager;
  }

 private:
  Platform::Ref<GameManager> m_root;
  T* m_manager = nullptr;
  bool m_known = false;
};

// GameManager::GetInSlot<T>(slot) (T may be an interface).
template <typename T, Managers::EManagers Slot>
class CachedSlotManager {
 public:
  T* Get() {
    GameManager* root = GameManager::Instance();
    // A root that is letting its managers go answers nothing.
    if (!root || !root->HoldsManagers()) return nullptr;
    if (m_root.Get() != root || !m_known || root->ManagerAt(Slot) != m_system) {
      m_system = root->ManagerAt(Slot);
      m_manager = GameManager::GetInSlot<T>(Slot);
      m_root = Platform::Ref<GameManager>(root);
      m_known = root->ManagerSlotCount() == Managers::kManagerSlotCount;
    }
    return m_manager;
  }

 private:
  Platform::Ref<GameManager> m_root;
  const Managers::IGameSystem* m_system = nullptr;
  T* m_manager = nullptr;
  bool m_known = false;
};

}  // namespace SKV
