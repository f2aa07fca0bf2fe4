/*
 * Holds the state shared by visible elements and answers which canvas they belong to, where they
 * fall in the drawing order and whether a screen point may hit them. Setters report changes
 * through the SetXDirty methods, of which only the layout one does work here; subclasses override
 * the rest. The canvas lookup is cached against CanvasSystem's version counter, and depth() builds
 * on that lookup.
 */
#include "platform/engine/ui/Graphic.hpp"

#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/CanvasSystem.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/events/ICanvasRaycastFilter.hpp"
#include "platform/engine/ui/layout/LayoutRebuilder.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/rendering/Shader.hpp"
#include "platform/engine/core/Transform.hpp"

namespace Platform::UI {

namespace {
// Keeps the shared material in the engine, so it is created once per engine and not once per
// process.
struct DefaultMaterial final : EngineService {
  std::shared_ptr<Material> material;
};
}  // namespace

std::shared_ptr<Material> Graphic::defaultGraphicMaterial() {
  Engine& engine = Engine::Require();
  auto* service = engine.GetService<DefaultMaterial>();
  if (!service) service = &engine.AddService<DefaultMaterial>();
  if (!service->material)
    service->material = std::make_shared<Material>(Shader::Find("UI/Default"), "Default UI Material");
  return service->material;
}

void Graphic::SetColor(Color color) {
  if (color.r == m_color.r && color.g == m_color.g && color.b == m_color.b && color.a == m_color.a) return;
  m_color = color;
  SetVerticesDirty();
}

std::shared_ptr<Material> Graphic::material() const { return m_material ? m_material : defaultGraphicMaterial(); }

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
  m_material = std::move(material);
  SetMaterialDirty();
}

Canvas* Graphic::canvas() const {
  CanvasSystem* system = CanvasSystem::Find();
  std::uint64_t version = system ? system->canvasVersion() : 0;
  // The system's counter starts at 1, so 0 marks a cache that must be refilled. With no system
  // there is no version to compare, and the canvas is looked up on every call.
  if (m_canvasVersion != version || version == 0) {
    m_canvas = Canvas::Of(gameObject());
    m_canvasVersion = version;
  }
  return m_canvas;
}

int Graphic::depth() const {
  Canvas* own = canvas();
  if (!own || !isActiveAndEnabled()) return -1;
  // Pre-order over the root canvas: later in the hierarchy is drawn later.
  int index = 0;
  int found = -1;
  const Transform* target = &transform();
  // Walks the tree with an explicit stack. For a graphic A with child B and a later sibling C the
  // result is A 0, B 1, C 2.
  std::vector<const Transform*> pending{&own->rootCanvas().transform()};
  while (!pending.empty() && found < 0) {
    const Transform* t = pending.back();
    pending.pop_back();
    // Skips the whole subtree, as its children have not been pushed yet.
    if (!t->gameObject().activeInHierarchy()) continue;
    if (auto* graphic = t->gameObject().GetComponent<Graphic>(); graphic && graphic->isActiveAndEnabled()) {
      if (t == target) found = index;
      ++index;
    }
    // Pushed last to first, so that the first child is popped next.
    for (int i = t->childCount() - 1; i >= 0; --i) pending.push_back(&t->GetChild(i));
  }
  return found;
}

void Graphic::CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
  if (!useRGB && !useAlpha) return;
  // Channels that are not selected keep their current tint.
  Color next = m_rendererColor;
  if (useRGB) next.r = targetColor.r, next.g = targetColor.g, next.b = targetColor.b;
  if (useAlpha) next.a = targetColor.a;
  m_rendererColor = next;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) { m_rendererColor.a = alpha; }

float Graphic::inheritedAlpha() const { return CanvasGroup::EffectiveAlpha(gameObject()); }

// Climbs from this object towards the root and asks each filter on the way; the first refusal ends
// the test.
bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) {
  if (!isActiveAndEnabled()) return false;
  bool ignoreParentGroups = false;
  for (const Transform* t = &transform(); t;) {
    bool goOn = true;
    const GameObject& o = t->gameObject();
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
      Component& component = o.GetComponentAt(i);
      // A canvas with its own sorting ends the climb, but the remaining components on its object
      // are still asked.
      if (auto* c = dynamic_cast<Canvas*>(&component); c && c->overrideSorting()) goOn = false;
      auto* filter = dynamic_cast<ICanvasRaycastFilter*>(&component);
      if (!filter) continue;
      if (auto* group = dynamic_cast<CanvasGroup*>(&component)) {
        if (!group->isActiveAndEnabled() || ignoreParentGroups) continue;
        // The group that sets this is still tested itself just below. Only groups met afterwards
        // are skipped, while other kinds of filter above keep their say.
        if (group->ignoreParentGroups()) ignoreParentGroups = true;
      }
      if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
    }
    t = goOn ? t->parent() : nullptr;
  }
  return true;
}

void Graphic::SetAllDirty() {
  SetLayoutDirty();
  SetVerticesDirty();
  SetMaterialDirty();
}

void Graphic::SetLayoutDirty() {
  if (IsActive()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void Graphic::OnEnable() {
  // Drops the cached canvas, since the object may have moved while disabled.
  m_canvasVersion = 0;
  SetAllDirty();
}

// Goes to the rebuilder directly because SetLayoutDirty() does nothing once IsActive() is false,
// and the layout still has to close the gap.
void Graphic::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(rectTransform()); }

void Graphic::OnTransformParentChanged(bool worldPositionStays) {
  m_canvasVersion = 0;
  SetAllDirty();
}

}  // namespace Platform::UI
