#pragma once
// Lookups of the game root's managers for code that runs every frame. The root makes its
// managers once, while it wakes, and keeps each slot for its life, so an answer holds while
// the same root lives: a generation-checked handle to the root stands in for the hash and
// the cast on every call (a cast that fails, to a slot holding a placeholder, walks the
// manager's whole class tree comparing names). A new root, in a new engine or after a
// reload, is looked up afresh. Main thread only, as the managers are.

#include <array>
#include <cstddef>

#include "game/core/EManagers.hpp"
#include "game/core/GameManager.hpp"
#include "platform/engine/Ref.hpp"

namespace SKV {

namespace Detail {
// One answer per game root. The devices of one process each have a root, and code that runs
// on all of them shares one cache: a single remembered root looked up again at every change
// of device. Four devices is the most a process runs.
template <typename Entry>
class PerRoot {
 public:
  // The entry of this root, made fresh (not known) when it had none.
  Entry& For(GameManager* root) {
    // Askers mostly ask for the same device many times in a row (a device's frame runs whole).
    if (m_entries[m_last].root.Get() == root) return m_entries[m_last];
    for (std::size_t i = 0; i < m_entries.size(); ++i)
      if (m_entries[i].root.Get() == root) {
        m_last = i;
        return m_entries[i];
      }
    m_last = m_next;
    m_next = (m_next + 1) % m_entries.size();
    Entry& entry = m_entries[m_last];
    entry = Entry{};
    entry.root = Platform::Ref<GameManager>(root);
    return entry;
  }

 private:
  std::array<Entry, 4> m_entries{};
  std::size_t m_next = 0;
  std::size_t m_last = 0;  // the entry answered last
};
}  // namespace Detail

// GameManager::Get<T>() (T is the manager's own class).
template <typename T>
class CachedManager {
 public:
  T* Get() {
    GameManager* root = GameManager::Instance();
    // A root that is letting its managers go answers nothing.
    if (!root || !root->HoldsManagers()) return nullptr;
    Entry& entry = m_roots.For(root);
    if (!entry.known) {
      entry.manager = GameManager::Get<T>();
      // Before the root has made its managers the answer may change.
      entry.known = root->ManagerSlotCount() == Managers::kManagerSlotCount;
    }
    return entry.manager;
  }

 private:
  struct Entry {
    Platform::Ref<GameManager> root;
    T* manager = nullptr;
    bool known = false;
  };
  Detail::PerRoot<Entry> m_roots;
};

// GameManager::GetInSlot<T>(slot) (T may be an interface).
template <typename T, Managers::EManagers Slot>
class CachedSlotManager {
 public:
  T* Get() {
    GameManager* root = GameManager::Instance();
    // A root that is letting its managers go answers nothing.
    if (!root || !root->HoldsManagers()) return nullptr;
    Entry& entry = m_roots.For(root);
    if (!entry.known || root->ManagerAt(Slot) != entry.system) {
      entry.system = root->ManagerAt(Slot);
      entry.manager = GameManager::GetInSlot<T>(Slot);
      entry.known = root->ManagerSlotCount() == Managers::kManagerSlotCount;
    }
    return entry.manager;
  }

 private:
  struct Entry {
    Platform::Ref<GameManager> root;
    const Managers::IGameSystem* system = nullptr;
    T* manager = nullptr;
    bool known = false;
  };
  Detail::PerRoot<Entry> m_roots;
};

}  // namespace SKV
