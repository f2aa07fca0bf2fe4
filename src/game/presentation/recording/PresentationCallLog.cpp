/*
 * Appends calls to one growing list and searches it by name; counts and lookups see just what was
 * recorded since the list was last emptied.
 */
#include "game/presentation/recording/PresentationCallLog.hpp"

namespace SKV {

void PresentationCallLog::Record(const char* name, std::initializer_list<float> numbers,
                                 std::initializer_list<const void*> objects) {
  // Clearing can happen in the middle of a run, so a pointer from Last or a span from Calls must
  // not be kept across a Record.
  if (m_calls.size() >= kCapacity) {
    m_dropped += m_calls.size();
    m_calls.clear();
  }
  PresentationCall& call = m_calls.emplace_back();
  call.name = name;
  for (float n : numbers) {
    // Extra numbers are dropped silently: of fourteen, the first twelve stay.
    if (call.numberCount == PresentationCall::kMaxNumbers) break;
    call.numbers[call.numberCount++] = n;
  }
  for (const void* o : objects) {
    if (call.objectCount == PresentationCall::kMaxObjects) break;
    call.objects[call.objectCount++] = o;
  }
}

std::size_t PresentationCallLog::Count(std::string_view name) const noexcept {
  std::size_t n = 0;
  for (const PresentationCall& call : m_calls)
    if (name == call.name) ++n;
  return n;
}

const PresentationCall* PresentationCallLog::Last(std::string_view name) const noexcept {
  for (auto it = m_calls.rbegin(); it != m_calls.rend(); ++it)
    if (name == it->name) return &*it;
  return nullptr;
}

}  // namespace SKV
