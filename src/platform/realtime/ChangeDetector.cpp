#include "platform/realtime/ChangeDetector.hpp"

#include <cstring>

#include "platform/realtime/NetworkBehaviour.hpp"

namespace Platform::Realtime {

ChangeDetector::ChangeDetector(NetworkBehaviour& behaviour) : m_behaviour(&behaviour) {
  std::span<const std::uint32_t> words = behaviour.StateWords();
  m_reference.assign(words.begin(), words.end());
  if (const NetworkStateLayout* layout = behaviour.StateLayout()) m_changed.reserve(layout->Properties().size());
}

std::span<const std::string_view> ChangeDetector::DetectChanges() {
  m_changed.clear();
  NetworkBehaviour* behaviour = m_behaviour.Get();
  if (!behaviour) return {};
  std::span<const std::uint32_t> words = behaviour->StateWords();
  const NetworkStateLayout* layout = behaviour->StateLayout();
  if (!layout || words.size() != m_reference.size() || words.empty()) return {};
  const std::uint32_t* now = words.data();
  std::uint32_t* before = m_reference.data();
  if (std::memcmp(now, before, words.size_bytes()) == 0) return {};
  for (const NetworkProperty& property : layout->Properties())
    if (std::memcmp(now + property.offset, before + property.offset, property.words * sizeof(std::uint32_t)) != 0)
      m_changed.push_back(property.name);
  std::memcpy(before, now, words.size_bytes());
  return m_changed;
}

}  // namespace Platform::Realtime
