/*
 * Keeps one table of 32 layer names, built on first use, and turns names into indices and bit
 * masks by searching it. Renaming a layer affects later lookups, not masks already made.
 */
#include "platform/engine/physics/LayerMask.hpp"

#include <array>

#include "platform/engine/core/Console.hpp"

namespace Platform {

namespace {
using NameTable = std::array<std::string, 32>;

NameTable BuiltInNames() {
  NameTable names;
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  return names;
}

NameTable& Names() {
  static NameTable names = BuiltInNames();
  return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this check an empty name would match the first
  // of them, layer 3 in the built-in table.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < 32; ++i)
    if (names[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer > 31) return {};
  return Names()[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view name : names)
    if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
  return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer > 31) {
    Console::LogError("layer " + std::to_string(layer) + " is outside 0 to 31");
    return;
  }
  Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

void LayerMask::ResetLayerNames() { Names() = BuiltInNames(); }

}  // namespace Platform
