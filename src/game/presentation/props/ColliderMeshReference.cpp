/*
 * Reads and replaces the materials of one renderer, by slot or as a whole. Awake records what the
 * renderer wears at that moment, so its materials must be in place by then. The getters for
 * originals answer from that record, while the other getters and the setters go to the live
 * renderer. Without a renderer the setters do nothing and the live getters return null.
 */
#include "game/presentation/props/ColliderMeshReference.hpp"

#include "platform/engine/core/Console.hpp"

namespace SKV {

namespace {
constexpr const char* kSetError = "Cant setup material, index out of bounds";
constexpr const char* kGetError = "Cant get material, index out of bounds";
}  // namespace

void ColliderMeshReference::Awake() {
  if (!mesh) mesh = GetComponent<Platform::Renderer>();
  Platform::Renderer* renderer = mesh.Get();
  if (!renderer) return;
  // The list keeps the renderer's shared pointers, while originalMaterial is a separate copy of
  // the first one. A later change to that shared material therefore shows in originalMaterials but
  // not in originalMaterial.
  originalMaterials = renderer->sharedMaterials();
  if (MaterialPtr first = renderer->sharedMaterial()) originalMaterial = std::make_shared<Platform::Material>(*first);
}

bool ColliderMeshReference::InRange(int index, std::size_t size, const char* error) const {
  // A negative index counts as one past the end.
  if (index >= 0 && static_cast<std::size_t>(index) < size) return true;
  // With three materials, index 2 passes, while 3 and -1 both end here.
  Platform::Console::LogError(error, this);
  return false;
}

void ColliderMeshReference::SetMaterial(MaterialPtr material) {
  if (Platform::Renderer* renderer = mesh.Get()) renderer->SetMaterials({std::move(material)});
}

ColliderMeshReference::MaterialPtr ColliderMeshReference::GetMaterial() const {
  Platform::Renderer* renderer = mesh.Get();
  return renderer ? renderer->material() : nullptr;
}

void ColliderMeshReference::SetMaterialAtIndex(MaterialPtr material, int index) {
  Platform::Renderer* renderer = mesh.Get();
  if (!renderer) return;
  std::vector<MaterialPtr> list = renderer->materials();
  // The check comes before the write, so a bad index leaves both the renderer and
  // materialsInstance as they were.
  if (!InRange(index, list.size(), kSetError)) return;
  list[static_cast<std::size_t>(index)] = std::move(material);
  renderer->SetMaterials(list);
  materialsInstance = std::move(list);
}

ColliderMeshReference::MaterialPtr ColliderMeshReference::GetMaterialAtIndexCopy(int index) {
  Platform::Renderer* renderer = mesh.Get();
  if (!renderer) return nullptr;
  const auto& own = renderer->materials();
  if (!InRange(index, own.size(), kGetError)) return nullptr;
  return own[static_cast<std::size_t>(index)];
}

ColliderMeshReference::MaterialPtr ColliderMeshReference::GetMaterialInstanceAtIndex(int index) {
  Platform::Renderer* renderer = mesh.Get();
  if (!renderer) return nullptr;
  const auto& own = renderer->materials();
  // Checked even when a material is already kept, so a bad index still gives null.
  if (!InRange(index, own.size(), kGetError)) return nullptr;
  // The first call's material is kept and answers every later call, whatever the index.
  if (!materialInstance) materialInstance = own[static_cast<std::size_t>(index)];
  return materialInstance;
}

ColliderMeshReference::MaterialPtr ColliderMeshReference::GetOriginalMaterialAtIndex(int index) const {
  if (!InRange(index, originalMaterials.size(), kGetError)) return nullptr;
  return originalMaterials[static_cast<std::size_t>(index)];
}

}  // namespace SKV
