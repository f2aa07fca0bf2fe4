#pragma once
// The slot table behind Ref<T>: every live Object holds one slot; tearing an object down
// bumps its slot's generation, so a handle that still names the old generation reads as
// dead instead of following a freed pointer. Slots are reused, generations never repeat
// for a slot (until 2^32 reuses), and instance ids are never reused at all.
//
// Main thread only, like everything that touches engine objects.

#include <atomic>
#include <cassert>
#include <cstdint>
#include <vector>

namespace Platform {

struct ObjectSlot {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 is never handed out, so a default slot is dead
};

class ObjectRegistry {
 public:
  static ObjectSlot Acquire();
  static void Release(ObjectSlot slot);

  // A slot with a generation came from Acquire, and the table never shrinks, so its index is
  // in range: every handle reads this on every use, so the check is not made again here.
  static bool IsAlive(ObjectSlot slot) noexcept {
    assert(slot.generation == 0 || slot.index < s_slots.size());
    return slot.generation != 0 && s_slots.data()[slot.index] == slot.generation;
  }

  // Next process-wide instance id; ids count up from 1 and are never handed out twice.
  static int NextInstanceId();
  // Instance ids handed out so far: it moves whenever an object or component is made.
  static int InstanceIdsIssued() noexcept;

  // Counts switches on and off of objects and behaviours and retags, for scene searches
  // that keep their answers (SceneStamp).
  static void NoteSceneChange() noexcept { s_sceneChanges.fetch_add(1, std::memory_order_relaxed); }
  static std::uint64_t SceneChanges() noexcept { return s_sceneChanges.load(std::memory_order_relaxed); }

  // A fresh reading for a scene system's structure stamp (SceneSystem::structureStamp).
  static std::uint64_t NextStructureStamp() noexcept {
    return s_structureStamps.fetch_add(1, std::memory_order_relaxed) + 1;
  }

  // Number of live objects, for leak checks in tests.
  static std::size_t LiveCount();

 private:
  // One generation per slot; a released slot holds the generation its next owner gets.
  // Constant-initialised, so it is there before any object and gone after the last one;
  // IsAlive reads it inline, as every handle does on every use.
  static constinit inline std::vector<std::uint32_t> s_slots{};
  static constinit inline std::atomic<std::uint64_t> s_sceneChanges{0};
  static constinit inline std::atomic<std::uint64_t> s_structureStamps{0};
};

}  // namespace Platform
