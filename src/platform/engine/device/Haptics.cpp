#include "platform/engine/device/Haptics.hpp"

#include <atomic>

namespace Platform {

namespace {
std::array<std::atomic<int>, 3> g_counts{};

std::size_t Slot(HapticImpulse impulse) {
  const auto value = static_cast<std::size_t>(impulse);
  return value < g_counts.size() ? value : 0;
}
}  // namespace

void Haptics::Play(HapticImpulse impulse) { g_counts[Slot(impulse)].fetch_add(1, std::memory_order_relaxed); }

int Haptics::Count(HapticImpulse impulse) { return g_counts[Slot(impulse)].load(std::memory_order_relaxed); }

int Haptics::TotalCount() {
  int total = 0;
  for (const auto& count : g_counts) total += count.load(std::memory_order_relaxed);
  return total;
}

void Haptics::Reset() {
  for (auto& count : g_counts) count.store(0, std::memory_order_relaxed);
}

}  // namespace Platform
