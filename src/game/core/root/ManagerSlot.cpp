#include "game/core/root/ManagerSlot.hpp"

#include <utility>

#include "quillarc/framework/logging/TypeNames.hpp"

namespace SKV::Managers {

namespace {
// Made on first use: the types are listed from other translation units' start-up.
std::vector<ManagerSlotTypes::Entry>& Listed() {
  static std::vector<ManagerSlotTypes::Entry> listed;
  return listed;
}
}  // namespace

const std::vector<ManagerSlotTypes::Entry>& ManagerSlotTypes::All() noexcept { return Listed(); }

std::size_t ManagerSlotTypes::Add(EManagers slot, Cast cast, std::string name) {
  Listed().push_back({slot, cast, std::move(name)});
  return Listed().size() - 1;
}

std::string ManagerSlotTypes::TypeNameOf(const std::type_info& type) {
  return Quillarc::Framework::DemangledTypeName(type);
}

}  // namespace SKV::Managers
