/*
 * Reports which properties of a behaviour changed since the last call, by comparing its state
 * words with a private copy. The constructor takes the first copy, and DetectChanges brings it up
 * to date while it gathers the names, so one change is not reported again by the next call.
 */
#include "platform/realtime/ChangeDetector.hpp"

#include <cstring>

#include "platform/realtime/NetworkBehaviour.hpp"
#include "platform/realtime/WordDiff.hpp"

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
  // A quiet block costs one library compare, which uses the widest vectors the machine has.
  if (std::memcmp(now, before, n * sizeof(std::uint32_t)) == 0) return {};
  // Words come in layout order, so the names do too, each once.
  int last = -1;
  // Neighbouring changed words of one property yield one name: with owners 0, 0, 1 all changed,
  // properties 0 and 1 are pushed. last starts at -1, which no unsigned owner equals.
  WordDiff::CopyChanged(now, before, n, [&](std::size_t i) {
    if (owners[i] == last) return;
    last = owners[i];
    m_changed.push_back(properties[owners[i]].name);
    m_changedIndices.push_back(owners[i]);
  });
  // The span views m_changed, so it holds only until the next call clears that list.
  return m_changed;
}

}  // namespace Platform::Realtime
