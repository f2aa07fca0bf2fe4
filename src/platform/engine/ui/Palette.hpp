#pragma once
// Palette: the interface's colour palette: named colour entries, each addressed by its id
// (stable, what components store) or by its name. The engine's active palette is the asset
// "palette", loaded on first use; code may install another.
//
// JSON form (assets/palette.json):
//   {"entries": [{"id": "text-default", "name": "Text Default", "color": {"r": 1, "g": 1, "b": 1, "a": 1}}]}

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math/Color.hpp"

namespace Platform {

struct PaletteEntry {
  std::string id;
  std::string name;
  Color color = Color::white;
};

class Palette {
 public:
  static constexpr std::string_view kAssetName = "palette";

  // The asset as a palette; nothing, with the reason in *error (else logged), when it is
  // missing or malformed, or two entries share an id or a name.
  static std::optional<Palette> Load(std::string_view assetName = kAssetName, std::string* error = nullptr);
  static std::optional<Palette> FromJson(const nlohmann::json& json, std::string* error = nullptr);

  // The current engine's palette, or null when there is no engine or no usable palette asset
  // (reported once per engine).
  static const Palette* Active();
  static void SetActive(std::optional<Palette> palette);

  const std::vector<PaletteEntry>& entries() const noexcept { return m_entries; }
  // By id first, then by name; null when no entry has it.
  const PaletteEntry* Find(std::string_view idOrName) const;
  // The entry's colour, or nothing for an unknown entry.
  std::optional<Color> GetActiveColor(std::string_view idOrName) const;
  bool TryGetColor(std::string_view idOrName, Color& color) const;

 private:
  std::vector<PaletteEntry> m_entries;
};

}  // namespace Platform
