/*
 * Keeps text entries in one process-wide map, with each operation taking the mutex for its own
 * duration.
 */
#include "platform/backend/metagame/MemoryStore.hpp"

namespace Platform::MetaGame {

MemoryStore& MemoryStore::Shared() {
  static MemoryStore store;
  return store;
}

std::optional<std::string> MemoryStore::Get(const std::string& key) const {
  std::lock_guard lock(m_mutex);
  auto it = m_entries.find(key);
  if (it == m_entries.end()) return std::nullopt;
  // Returned as a copy, so a later Set or Remove does not affect it.
  return it->second;
}

void MemoryStore::Set(const std::string& key, std::string value) {
  std::lock_guard lock(m_mutex);
  m_entries[key] = std::move(value);
}

void MemoryStore::Remove(const std::string& key) {
  std::lock_guard lock(m_mutex);
  m_entries.erase(key);
}

void MemoryStore::Reset() {
  // Declared before the lock so that the old entries, swapped into it, are destroyed after the
  // mutex is released.
  std::map<std::string, std::string> empty;
  std::lock_guard lock(m_mutex);
  m_entries.swap(empty);
}

std::size_t MemoryStore::Size() const {
  std::lock_guard lock(m_mutex);
  return m_entries.size();
}

}  // namespace Platform::MetaGame
