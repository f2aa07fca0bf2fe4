/*
 * Counts each impulse twice over: in a process-wide atomic for its strength and, with an engine
 * current, in that engine's own counter. Relaxed ordering is enough because the counts guard no
 * other data.
 */
#include "platform/engine/device/Haptics.hpp"

#include <atomic>

#include "platform/engine/core/EngineLocal.hpp"

namespace Platform {

namespace {
std::array<std::atomic<int>, 3> g_counts{};
// Main thread only, as every engine's own state is.
const EngineLocal<int> s_deviceCount;

// Keeps the index inside the array: 3 goes to slot 0, and so does -1, which becomes a huge
// unsigned number.
std::size_t Slot(HapticImpulse impulse) {
  const auto value = static_cast<std::size_t>(impulse);
  return value < g_counts.size() ? value : 0;
}
}  // namespace

void Haptics::Play(HapticImpulse impulse) {
  g_counts[Slot(impulse)].fetch_add(1, std::memory_order_relaxed);
  if (Engine::Current()) ++s_deviceCount.Get();
}

int Haptics::Count(HapticImpulse impulse) { return g_counts[Slot(impulse)].load(std::memory_order_relaxed); }

int Haptics::TotalCount() {
  int total = 0;
  for (const auto& count : g_counts) total += count.load(std::memory_order_relaxed);
  return total;
}

int Haptics::DeviceCount() {
  const int* count = s_deviceCount.Find();
  return count ? *count : 0;
}

void Haptics::Reset() {
  for (auto& count : g_counts) count.store(0, std::memory_order_relaxed);
}

}  // namespace Platform
