#include "kit/uikit/effects/TMPOutlineOverrideHandler.hpp"

#include <cstdio>
#include <map>
#include <tuple>

#include "platform/engine/math/Color32.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/ui/Palette.hpp"

namespace Tessarine::UIKit {

using namespace Platform;

namespace {

// The same colour on another font's material needs its own copy of that material, so the
// key holds both. The font material is held weakly: a material gone and another made at the
// same address must not find the old entry.
struct OutlineKey {
  std::weak_ptr<Material> fontMaterial;
  float r, g, b, a;
};

struct OutlineKeyLess {
  bool operator()(const OutlineKey& x, const OutlineKey& y) const {
    if (x.fontMaterial.owner_before(y.fontMaterial)) return true;
    if (y.fontMaterial.owner_before(x.fontMaterial)) return false;
    return std::tie(x.r, x.g, x.b, x.a) < std::tie(y.r, y.g, y.b, y.a);
  }
};

using OutlineCache = std::map<OutlineKey, std::shared_ptr<Material>, OutlineKeyLess>;

// One cache per device: each simulated device in the process is its own program.
EngineLocal<OutlineCache> s_outlineMaterialCache;

std::string HexRGBA(Color colour) {
  const Color32 bytes(colour);
  char hex[9];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", bytes.r, bytes.g, bytes.b, bytes.a);
  return hex;
}

}  // namespace

std::shared_ptr<Material> TMPOutlineOverrideHandler::OutlineMaterial(const std::shared_ptr<Material>& fontMaterial,
                                                                     Color colour) {
  if (!fontMaterial) return nullptr;
  OutlineCache& cache = s_outlineMaterialCache.Get();
  const OutlineKey key{fontMaterial, colour.r, colour.g, colour.b, colour.a};
  if (auto found = cache.find(key); found != cache.end()) return found->second;
  auto outline = std::make_shared<Material>(*fontMaterial);
  outline->SetName(fontMaterial->name() + " (Instance Outline " + HexRGBA(colour) + ")");
  outline->SetColor(kOutlineColor, colour);
  cache.emplace(key, outline);
  return outline;
}

std::size_t TMPOutlineOverrideHandler::cachedMaterialCount() {
  const OutlineCache* cache = s_outlineMaterialCache.Find();
  return cache ? cache->size() : 0;
}

void TMPOutlineOverrideHandler::Awake() {
  if (overrideOutlineColor.empty()) {
    Console::LogError("Override outline color is not set. Please assign a valid ColorEntryId.", this);
    return;
  }
  text = GetComponent<UI::Text>();
  const Palette* palette = Palette::Active();
  const std::optional<Color> colour = palette ? palette->GetActiveColor(overrideOutlineColor) : std::nullopt;
  if (!colour) {
    Console::LogWarning("[TMPOutlineOverrideHandler] Unknown outline colour entry " + overrideOutlineColor, this);
    return;
  }
  SetOutlineColor(*colour);
}

void TMPOutlineOverrideHandler::SetOutlineColor(Color colour) {
  if (!text) text = GetComponent<UI::Text>();
  UI::Text* target = text.Get();
  if (!target) return;
  if (std::shared_ptr<Material> outline = OutlineMaterial(target->fontSharedMaterial(), colour))
    target->SetFontSharedMaterial(std::move(outline));
}

}  // namespace Tessarine::UIKit
