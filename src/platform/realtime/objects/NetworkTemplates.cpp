/*
 * Keeps one process-wide map of templates by name, which Register fills and Find reads.
 */
#include "platform/realtime/objects/NetworkTemplates.hpp"

#include <functional>
#include <map>
#include <string>

#include "platform/engine/core/Console.hpp"

namespace Platform::Realtime {

namespace {
std::map<std::string, Template, std::less<>>& Table() {
  // Built on first use, so registering from another file's static initialiser works.
  static std::map<std::string, Template, std::less<>> table;
  return table;
}
}  // namespace

bool NetworkTemplates::Register(const Template& original) {
  if (!original || original.name().empty()) {
    Console::LogError("[NetworkTemplates] a network template needs a name and a builder");
    return false;
  }
  Table().insert_or_assign(original.name(), original);
  return true;
}

const Template* NetworkTemplates::Find(std::string_view name) {
  auto& table = Table();
  auto it = table.find(name);
  // Map entries stay put, so the pointer survives later registrations; one under the same name
  // replaces the template it points to.
  return it == table.end() ? nullptr : &it->second;
}

}  // namespace Platform::Realtime
