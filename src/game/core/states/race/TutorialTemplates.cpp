/*
 * Keeps one process-wide map of templates by name; registering and finding each hold its mutex
 * while they touch it.
 */
#include "game/core/states/race/TutorialTemplates.hpp"

#include <map>
#include <mutex>
#include <string>

namespace SKV::States {

namespace {
struct Table {
  std::mutex lock;
  // The transparent comparison lets Find look up a string_view without building a string.
  std::map<std::string, Platform::Template, std::less<>> templates;
};
Table& Templates() {
  // Built on the first call, so registration during static initialisation finds it ready in any
  // order.
  static Table table;
  return table;
}
}  // namespace

bool TutorialTemplates::Register(const Platform::Template& original) {
  if (original.name().empty() || !original) return false;
  Table& table = Templates();
  std::lock_guard guard(table.lock);
  table.templates.insert_or_assign(original.name(), original);
  return true;
}

const Platform::Template* TutorialTemplates::Find(std::string_view name) {
  Table& table = Templates();
  std::lock_guard guard(table.lock);
  const auto found = table.templates.find(name);
  // Map nodes stay put as others are added, so the pointer outlives the lock; registering the name
  // again assigns into the same object.
  return found == table.templates.end() ? nullptr : &found->second;
}

}  // namespace SKV::States
