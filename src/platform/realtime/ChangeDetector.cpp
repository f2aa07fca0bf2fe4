#include "platform/realtime/ChangeDetector.hpp"

#include <algorithm>
#include <cstring>

#include "platform/realtime/NetworkBehaviour.hpp"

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
  m_changed.clear();
  m_changedIndices.clear();
  NetworkBehaviour* behaviour = m_behaviour.Get();
  if (!behaviour) return {};
  std::span<const std::uint32_t> words = behaviour->StateWords();
  const NetworkStateLayout* layout = behaviour->StateLayout();
  if (!layout || words.size() != m_reference.size() || words.empty()) return {};
  const std::uint32_t* now = words.data();
  std::uint32_t* before = m_reference.data();
  const std::uint16_t* owners = layout->WordOwners().data();
  const std::span<const NetworkProperty> properties = layout->Properties();
  const std::size_t n = words.size();
  if (std::memcmp(now, before, n * sizeof(std::uint32_t)) == 0) return {};
  // Then chunk by chunk: only a chunk that differs is looked into. Words come in layout order,
  // so the names do too, each once.
  int last = -1;
  auto scan = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      if (now[i] == before[i]) continue;
      before[i] = now[i];
      if (owners[i] != last) {
        last = owners[i];
        m_changed.push_back(properties[owners[i]].name);
        m_changedIndices.push_back(owners[i]);
      }
    }
  };
  // Eight words per step as one vector: a step costs a few instructions where a word-by-word
  // comparison costs eight compares and branches.
  using Lanes = std::uint32_t __attribute__((vector_size(32)));
  constexpr std::size_t kChunk = sizeof(Lanes) / sizeof(std::uint32_t);
  std::size_t base = 0;
  for (; base + kChunk <= n; base += kChunk) {
    Lanes a, b;
    std::memcpy(&a, now + base, sizeof a);
    std::memcpy(&b, before + base, sizeof b);
    const Lanes difference = a ^ b;
    std::uint64_t halves[4];
    std::memcpy(halves, &difference, sizeof halves);
    if ((halves[0] | halves[1] | halves[2] | halves[3]) != 0) scan(base, base + kChunk);
  }
  scan(base, n);
  return m_changed;
}

}  // namespace Platform::Realtime
