/*
 * Keeps one process-wide list of name and constructor pairs. Registering and removing go by the
 * exact name, while CanCreate and Create share a lookup that also accepts a simple name, so
 * CanCreate("AudioManager") can be true where IsRegistered("AudioManager") is false.
 */
#include "game/core/root/GameSystemFactory.hpp"

#include <utility>

namespace SKV::Managers {

namespace {

struct Entry {
  std::string name;
  GameSystemFactory::Constructor construct;
};

// Made on first use, so registrations during static start-up find a live list.
std::vector<Entry>& Registry() {
  static std::vector<Entry> entries;
  return entries;
}

std::string_view SimpleName(std::string_view name) {
  auto dot = name.rfind('.');
  return dot == std::string_view::npos ? name : name.substr(dot + 1);
}

// The result points into the registry's vector and holds only until the next change to it.
const Entry* Find(std::string_view className) {
  for (const Entry& entry : Registry())
    if (entry.name == className) return &entry;
  // A second pass, so an exact match wins wherever it stands in the list; among qualified names
  // with the same last part, the earliest registered wins.
  for (const Entry& entry : Registry())
    if (entry.name != SimpleName(entry.name) && SimpleName(entry.name) == className) return &entry;
  return nullptr;
}

}  // namespace

void GameSystemFactory::Register(std::string className, Constructor constructor) {
  for (Entry& entry : Registry()) {
    if (entry.name == className) {
      // Replaced in place, so the name keeps its position in RegisteredNames.
      entry.construct = std::move(constructor);
      return;
    }
  }
  Registry().push_back({std::move(className), std::move(constructor)});
}

bool GameSystemFactory::Unregister(std::string_view className) {
  auto& entries = Registry();
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if (it->name == className) {
      entries.erase(it);
      return true;
    }
  }
  return false;
}

bool GameSystemFactory::IsRegistered(std::string_view className) {
  for (const Entry& entry : Registry())
    if (entry.name == className) return true;
  return false;
}

std::vector<std::string> GameSystemFactory::RegisteredNames() {
  std::vector<std::string> names;
  for (const Entry& entry : Registry()) names.push_back(entry.name);
  return names;
}

bool GameSystemFactory::CanCreate(std::string_view className) {
  const Entry* entry = Find(className);
  return entry && entry->construct;
}

std::unique_ptr<IGameSystem> GameSystemFactory::Create(std::string_view className) {
  const Entry* entry = Find(className);
  if (!entry || !entry->construct) return nullptr;
  return entry->construct();
}

void GameSystemFactory::Clear() { Registry().clear(); }

}  // namespace SKV::Managers
