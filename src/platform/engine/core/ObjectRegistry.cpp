#include "platform/engine/core/ObjectRegistry.hpp"

#include <atomic>

namespace Platform {

namespace {
// Live generations are odd and released ones even, so a released slot never matches a handle.
std::vector<std::uint32_t> g_free;
std::size_t g_live = 0;
std::atomic<int> g_nextInstanceId{0};
}  // namespace

ObjectSlot ObjectRegistry::Acquire() {
  auto& slots = s_slots;
  ++g_live;
  if (!g_free.empty()) {
    std::uint32_t index = g_free.back();
    g_free.pop_back();
    std::uint32_t& generation = slots[index];
    ++generation;  // even -> odd: live again, with a generation no old handle holds
    return {index, generation};
  }
  slots.push_back(1);
  return {static_cast<std::uint32_t>(slots.size() - 1), 1};
}

void ObjectRegistry::Release(ObjectSlot slot) {
  if (!IsAlive(slot)) return;
  auto& slots = s_slots;
  ++slots[slot.index];
  g_free.push_back(slot.index);
  --g_live;
}

int ObjectRegistry::NextInstanceId() { return g_nextInstanceId.fetch_add(1, std::memory_order_relaxed) + 1; }

int ObjectRegistry::InstanceIdsIssued() noexcept { return g_nextInstanceId.load(std::memory_order_relaxed); }

std::size_t ObjectRegistry::LiveCount() { return g_live; }

}  // namespace Platform
