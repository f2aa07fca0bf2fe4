/*
 * Creates fonts on demand and shares them through a service held by the engine, so each engine has
 * its own set. Named fonts start as copies of the default font, which is therefore created first.
 * Callers asking for the same name get the same object.
 */
#include "platform/engine/ui/FontAsset.hpp"

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/rendering/Shader.hpp"

namespace Platform::UI {

namespace {
struct Fonts final : EngineService {
  std::shared_ptr<FontAsset> font;
  std::map<std::string, std::shared_ptr<FontAsset>, std::less<>> named;
};

Fonts& EngineFonts() {
  Engine& engine = Engine::Require();
  auto* service = engine.GetService<Fonts>();
  return service ? *service : engine.AddService<Fonts>();
}
}  // namespace

std::shared_ptr<FontAsset> FontAsset::defaultFont() {
  Fonts& fonts = EngineFonts();
  if (!fonts.font) {
    auto material =
        std::make_shared<Material>(Shader::Find("TextMeshPro/Distance Field"), "Default Font Material");
    fonts.font = std::make_shared<FontAsset>("Default Font", std::move(material));
  }
  return fonts.font;
}

std::shared_ptr<FontAsset> FontAsset::Named(const std::string& name) {
  if (name.empty()) return defaultFont();
  Fonts& fonts = EngineFonts();
  // This reference stays valid during the defaultFont() call below, which leaves the map alone.
  auto& font = fonts.named[name];
  if (!font) {
    const std::shared_ptr<FontAsset> base = defaultFont();
    font = std::make_shared<FontAsset>(*base);
    font->m_name = name;
    // Copying the font copied only the pointer to its material; without this, changing a named
    // font's material would change the default's too.
    font->m_material = std::make_shared<Material>(*base->material());
  }
  return font;
}

}  // namespace Platform::UI
