#include "platform/realtime/objects/ChangeDetector.hpp"

#include <bit>
#include <cstring>

#include "platform/realtime/objects/NetworkBehaviour.hpp"
#include "platform/realtime/objects/WordDiff.hpp"

namespace Platform::Realtime {

ChangeDetector::ChangeDetector(NetworkBehaviour& behaviour) : m_behaviour(&behaviour) {
  std::span<const std::uint32_t> words = behaviour.StateWords();
  m_reference.assign(words.begin(), words.end());
  if (const NetworkStateLayout* layout = behaviour.StateLayout()) {
    m_changed.reserve(layout->Properties().size());
    m_changedIndices.reserve(layout->Properties().size());
  }
}

std::span<const std::string_view> ChangeDetector::DetectChanges() {
  Detect<true>();
  return m_changed;
}

std::span<const std::uint16_t> ChangeDetector::DetectChangedProperties() {
  Detect<false>();
  return m_changedIndices;
}

template <bool kNames>
void ChangeDetector::Detect() {
  m_changed.clear();
  m_changedIndices.clear();
  NetworkBehaviour* behaviour = m_behaviour.Get();
  if (!behaviour) return;
  std::span<const std::uint32_t> words = behaviour->StateWords();
  const NetworkStateLayout* layout = behaviour->StateLayout();
  if (!layout || words.size() != m_reference.size() || words.empty()) return;
  const std::uint32_t* now = words.data();
  std::uint32_t* before = m_reference.data();
  const std::uint16_t* owners = layout->WordOwners().data();
  const std::span<const NetworkProperty> properties = layout->Properties();
  const std::size_t n = words.size();
  // A quiet block costs one library compare, which uses the widest vectors the machine has.
  if (std::memcmp(now, before, n * sizeof(std::uint32_t)) == 0) return;
  // Words come in layout order, so the names do too, each once. Most of a racer's changed
  // words sit in a few wide properties (packed points, timestamps, strings): once a word
  // names its property, the rest of that property's words in the step are passed over.
  int last = -1;
  auto name = [&](std::uint16_t owner) {
    if (owner == last) return;
    last = owner;
    if constexpr (kNames) m_changed.push_back(properties[owner].name);
    m_changedIndices.push_back(owner);
  };
  std::size_t base = 0;
  for (; base + WordDiff::kStep <= n; base += WordDiff::kStep) {
    std::uint32_t mask = WordDiff::StepMask(now + base, before + base);
    if (mask == 0) continue;
    std::memcpy(before + base, now + base, WordDiff::kStep * sizeof(std::uint32_t));
    while (mask != 0) {
      const std::size_t i = base + static_cast<std::size_t>(std::countr_zero(mask));
      const std::uint16_t owner = owners[i];
      name(owner);
      const std::size_t end = std::size_t{properties[owner].offset} + properties[owner].words - base;
      mask = end >= WordDiff::kStep ? 0 : mask & ~((1u << end) - 1u);
    }
  }
  for (; base < n; ++base) {
    if (now[base] == before[base]) continue;
    before[base] = now[base];
    name(owners[base]);
  }
}

}  // namespace Platform::Realtime
