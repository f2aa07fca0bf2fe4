/*
 * Reads colour palettes from JSON, rejects ambiguous ones and keeps one active palette per engine.
 * Load fetches the asset and hands it to FromJson; Active runs Load on first use and keeps the
 * outcome in a service of the current engine, which SetActive can fill beforehand or replace. Find
 * does the lookup for both colour getters.
 */
#include "platform/engine/ui/Palette.hpp"

#include "platform/engine/assets/AssetLoader.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"

namespace Platform {

AERORIG_ASSET(PaletteEntry, id, name, color);

namespace {

struct PaletteFile {
  std::vector<PaletteEntry> entries;
};
AERORIG_ASSET(PaletteFile, entries);

// The engine's active palette.
class PaletteHolder final : public EngineService {
 public:
  std::optional<Palette> palette;
  bool loaded = false;
};

PaletteHolder* Holder() {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  if (auto* holder = engine->GetService<PaletteHolder>()) return holder;
  return &engine->AddService<PaletteHolder>();
}

}  // namespace

std::optional<Palette> Palette::FromJson(const nlohmann::json& json, std::string* error) {
  try {
    PaletteFile file;
    json.get_to(file);
    // Each entry is compared with those before it. Ids must be present and unique; names may be
    // left empty, and only non-empty ones must differ.
    for (std::size_t i = 0; i < file.entries.size(); ++i) {
      const PaletteEntry& entry = file.entries[i];
      if (entry.id.empty()) throw JsonFieldError("entries", "every entry needs an id");
      for (std::size_t k = 0; k < i; ++k) {
        if (file.entries[k].id == entry.id)
          throw JsonFieldError("entries", "the id \"" + entry.id + "\" is used twice");
        if (!entry.name.empty() && file.entries[k].name == entry.name)
          throw JsonFieldError("entries", "the name \"" + entry.name + "\" is used twice");
      }
    }
    Palette palette;
    palette.m_entries = std::move(file.entries);
    return palette;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

std::optional<Palette> Palette::Load(std::string_view assetName, std::string* error) {
  std::string reason;
  std::optional<Palette> palette;
  if (auto json = Resources::LoadJson(assetName, &reason)) {
    palette = FromJson(*json, &reason);
    if (!palette) reason = "asset \"" + std::string(assetName) + "\": " + reason;
  }
  if (!palette) {
    if (error)
      *error = reason;
    else
      Console::LogError("[Palette] " + reason);
  }
  return palette;
}

const Palette* Palette::Active() {
  PaletteHolder* holder = Holder();
  if (!holder) return nullptr;
  if (!holder->loaded) {
    // Set before the load, so that a missing or malformed asset is tried and logged once, not on
    // every call.
    holder->loaded = true;
    holder->palette = Load(kAssetName);
  }
  return holder->palette ? &*holder->palette : nullptr;
}

void Palette::SetActive(std::optional<Palette> palette) {
  if (PaletteHolder* holder = Holder()) {
    holder->palette = std::move(palette);
    // Counts as loaded even for nullopt: that leaves the engine without a palette instead of
    // letting Active load the asset.
    holder->loaded = true;
  }
}

const PaletteEntry* Palette::Find(std::string_view idOrName) const {
  // Ids get a full pass first, so an entry whose id matches wins over an earlier one whose name
  // matches.
  for (const auto& entry : m_entries)
    if (entry.id == idOrName) return &entry;
  for (const auto& entry : m_entries)
    if (!entry.name.empty() && entry.name == idOrName) return &entry;
  return nullptr;
}

std::optional<Color> Palette::GetActiveColor(std::string_view idOrName) const {
  const PaletteEntry* entry = Find(idOrName);
  if (!entry) return std::nullopt;
  return entry->color;
}

bool Palette::TryGetColor(std::string_view idOrName, Color& color) const {
  const PaletteEntry* entry = Find(idOrName);
  // color is left as it was.
  if (!entry) return false;
  color = entry->color;
  return true;
}

}  // namespace Platform
