#pragma once
// LayerMask: a set of the 32 object layers as bits, and the table of layer names (the
// project's layer settings). The table starts with the engine's built-in names and is
// shared by the whole program.

#include <initializer_list>
#include <string>
#include <string_view>

namespace Platform {

struct LayerMask {
  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int bits) : value(bits) {}
  constexpr operator int() const { return value; }

  // -1 for a name no layer has.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // The mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);

  // Names a layer (0 to 31); other layers are refused with an error.
  static void SetLayerName(int layer, std::string name);
  // Back to the built-in names: "Default", "TransparentFX", "Ignore Raycast", "Water", "UI"
  // at 0, 1, 2, 4, 5.
  static void ResetLayerNames();
};

}  // namespace Platform
