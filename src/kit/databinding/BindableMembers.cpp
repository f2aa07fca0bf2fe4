#include "kit/databinding/BindableMembers.hpp"

#include <memory>
#include <optional>

#include "quillarc/framework/logging/TypeNames.hpp"

namespace Tessarine::DataBinding {

namespace {

struct ClassTable {
  std::string className;
  std::map<std::string, BindableMember, std::less<>> members;
  std::optional<std::type_index> base;
};

struct Tables {
  std::map<std::type_index, ClassTable> classes;
  // Names of component classes that registered nothing, worked out once per class.
  std::map<std::type_index, std::string> otherNames;
};

Tables& TheTables() {
  static Tables tables;
  return tables;
}

}  // namespace

// Before any table is read or entered, so that a class registered later by the game
// replaces a built-in one rather than the other way round.
void BindableMembers::EnsureBuiltIns() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterInterfaceMembers();
}

void BindableMembers::Enter(std::type_index type, std::string className, std::vector<BindableMember> members,
                            const std::type_index* base) {
  EnsureBuiltIns();
  ClassTable table;
  table.className = std::move(className);
  for (auto& member : members) {
    std::string name = member.name;
    table.members.insert_or_assign(std::move(name), std::move(member));
  }
  if (base) table.base = *base;
  TheTables().classes.insert_or_assign(type, std::move(table));
}

const BindableMember* BindableMembers::Find(const Platform::Component& component, std::string_view name) {
  EnsureBuiltIns();
  const Tables& tables = TheTables();
  auto it = tables.classes.find(std::type_index(typeid(component)));
  // A base listed twice would loop; no chain is longer than the classes registered.
  for (std::size_t hops = 0; it != tables.classes.end() && hops <= tables.classes.size(); ++hops) {
    if (auto member = it->second.members.find(name); member != it->second.members.end()) return &member->second;
    if (!it->second.base) break;
    it = tables.classes.find(*it->second.base);
  }
  return nullptr;
}

std::string_view BindableMembers::ClassName(const Platform::Component& component) {
  EnsureBuiltIns();
  Tables& tables = TheTables();
  const std::type_index type(typeid(component));
  if (auto it = tables.classes.find(type); it != tables.classes.end()) return it->second.className;
  auto [other, added] = tables.otherNames.try_emplace(type);
  if (added) other->second = Quillarc::Framework::ShortTypeName(typeid(component));
  return other->second;
}

}  // namespace Tessarine::DataBinding
