#include "platform/engine/ui/FontAsset.hpp"

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/rendering/Shader.hpp"

namespace Platform::UI {

namespace {
struct DefaultFont final : EngineService {
  std::shared_ptr<FontAsset> font;
};
}  // namespace

std::shared_ptr<FontAsset> FontAsset::defaultFont() {
  Engine& engine = Engine::Require();
  auto* service = engine.GetService<DefaultFont>();
  if (!service) service = &engine.AddService<DefaultFont>();
  if (!service->font) {
    auto material =
        std::make_shared<Material>(Shader::Find("TextMeshPro/Distance Field"), "Default Font Material");
    service->font = std::make_shared<FontAsset>("Default Font", std::move(material));
  }
  return service->font;
}

}  // namespace Platform::UI
