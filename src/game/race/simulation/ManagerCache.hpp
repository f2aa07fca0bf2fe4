#pragma once
// Lookups of the game root's managers for code that runs every frame. The root makes its
// managers once, while it wakes, and keeps each slot for its life, so an answer holds while
// the same root lives: a generation-checked handle to the root stands in for the hash and
// the cast on every call (a cast that fails, to a slot holding a placeholder, walks the
// manager's whole class tree comparing names). A new root, in a new engine or after a
// reload, is looked up afresh. Main thread only, as the managers are.
//
// In front of that, each cache keeps its last settled answer with the engine it was given in
// and the RootsEpoch of the time: a device's frame asks the same cache many times in a row,
// and nothing such an answer rests on changes without moving the epoch.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/root/RootsEpoch.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/Ref.hpp"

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

// A cache's last settled answer.
template <typename T>
struct LastAnswer {
  const Platform::Engine* engine = nullptr;
  std::uint64_t epoch = 0;
  T* manager = nullptr;

  bool Holds(const Platform::Engine* current) const noexcept {
    return current && current == engine && epoch == RootsEpoch::Now();
  }
};

// Development builds look the answer up again and stop when the remembered one differs.
template <typename T>
void CheckLastAnswer([[maybe_unused]] const T* remembered, [[maybe_unused]] const T* asked) {
#ifndef NDEBUG
  if (remembered != asked) {
    Platform::Console::LogError("[ManagerCache] a remembered manager no longer holds: the roots changed unseen");
    std::abort();
  }
#endif
}

// The remembered answer while it holds, else lookup(bool& known)'s, remembered when known.
template <typename T, typename Lookup>
T* Remembered(LastAnswer<T>& last, Lookup&& lookup) {
  const Platform::Engine* engine = Platform::Engine::Current();
  if (last.Holds(engine)) {
#ifndef NDEBUG
    bool known = false;
    CheckLastAnswer(last.manager, lookup(known));
#endif
    return last.manager;
  }
  const std::uint64_t epoch = RootsEpoch::Now();
  bool known = false;
  T* manager = lookup(known);
  if (known) last = {engine, epoch, manager};
  return manager;
}
}  // namespace Detail

// GameManager::Get<T>() (T is the manager's own class).
template <typename T>
class CachedManager {
 public:
  T* Get() {
    return Detail::Remembered(m_last, [this](bool& known) { return Lookup(known); });
  }

 private:
  struct Entry {
    Platform::Ref<GameManager> root;
    T* manager = nullptr;
    bool known = false;
  };

  // known: the answer holds while the root does.
  T* Lookup(bool& known) {
    GameManager* root = GameManager::Instance();
    // A root that is letting its managers go answers nothing.
    if (!root || !root->HoldsManagers()) return nullptr;
    Entry& entry = m_roots.For(root);
    if (!entry.known) {
      entry.manager = GameManager::Get<T>();
      // Before the root has made its managers the answer may change.
      entry.known = root->ManagerSlotCount() == Managers::kManagerSlotCount;
    }
    known = entry.known;
    return entry.manager;
  }

  Detail::PerRoot<Entry> m_roots;
  Detail::LastAnswer<T> m_last;
};

// GameManager::GetInSlot<T>(slot) (T may be an interface).
template <typename T, Managers::EManagers Slot>
class CachedSlotManager {
 public:
  T* Get() {
    return Detail::Remembered(m_last, [this](bool& known) { return Lookup(known); });
  }

 private:
  struct Entry {
    Platform::Ref<GameManager> root;
    const Managers::IGameSystem* system = nullptr;
    T* manager = nullptr;
    bool known = false;
  };

  // known: the answer holds while the root and the slot's manager do.
  T* Lookup(bool& known) {
    GameManager* root = GameManager::Instance();
    // A root that is letting its managers go answers nothing.
    if (!root || !root->HoldsManagers()) return nullptr;
    Entry& entry = m_roots.For(root);
    if (!entry.known || root->ManagerAt(Slot) != entry.system) {
      entry.system = root->ManagerAt(Slot);
      entry.manager = GameManager::GetInSlot<T>(Slot);
      entry.known = root->ManagerSlotCount() == Managers::kManagerSlotCount;
    }
    known = entry.known;
    return entry.manager;
  }

  Detail::PerRoot<Entry> m_roots;
  Detail::LastAnswer<T> m_last;
};

}  // namespace SKV
