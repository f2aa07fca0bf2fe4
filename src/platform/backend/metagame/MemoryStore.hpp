#pragma once
// The meta-game client's process-wide in-memory key-value store: what systems keep between
// calls (cached answers). Emptied whenever a new player's container is built, so nothing of
// one player reaches the next. Safe from any thread.

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace Platform::MetaGame {

class MemoryStore {
 public:
  static MemoryStore& Shared();

  std::optional<std::string> Get(const std::string& key) const;
  void Set(const std::string& key, std::string value);
  void Remove(const std::string& key);
  // The entries are replaced by an empty set.
  void Reset();
  std::size_t Size() const;

 private:
  mutable std::mutex m_mutex;
  std::map<std::string, std::string> m_entries;
};

}  // namespace Platform::MetaGame
