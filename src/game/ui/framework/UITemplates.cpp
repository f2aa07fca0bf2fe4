/*
 * Keeps one process-wide table of templates behind a mutex: registration writes copies into it,
 * and lookup hands out pointers to the stored entries.
 */
#include "game/ui/framework/UITemplates.hpp"

#include <map>
#include <mutex>
#include <string>

#include "platform/engine/core/Console.hpp"

namespace SKV::UI {

namespace {

struct Table {
  std::mutex mutex;
  // The transparent comparator lets Find search by string_view without building a string.
  std::map<std::string, Platform::Template, std::less<>> templates;
};

Table& Templates() {
  static Table table;
  return table;
}

}  // namespace

bool UITemplates::Register(const Platform::Template& original) {
  if (original.name().empty() || !original) {
    Platform::Console::LogError("[UIManager] an interface template needs a name and a builder");
    return false;
  }
  Table& table = Templates();
  std::lock_guard lock(table.mutex);
  table.templates.insert_or_assign(original.name(), original);
  return true;
}

const Platform::Template* UITemplates::Find(std::string_view name) {
  if (name.empty()) return nullptr;
  Table& table = Templates();
  std::lock_guard lock(table.mutex);
  auto found = table.templates.find(name);
  // The pointer outlives the lock because map nodes stay put and nothing is erased; registering
  // the name again assigns into the same entry.
  return found == table.templates.end() ? nullptr : &found->second;
}

}  // namespace SKV::UI
