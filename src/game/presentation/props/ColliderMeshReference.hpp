#pragma once
// The material access point of a track mesh, which the boost pads' flash uses: the materials
// the mesh started with and writers for its own. Indices outside the list are reported and
// change nothing.

#include <memory>
#include <vector>

#include "game/race/visuals/IColliderMeshReference.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/Renderer.hpp"

namespace SKV {

class ColliderMeshReference : public Platform::Behaviour, public IColliderMeshReference {
 public:
  using MaterialPtr = std::shared_ptr<Platform::Material>;

  Platform::Renderer* GetMesh() const { return mesh.Get(); }
  void SetMaterial(MaterialPtr material);
  MaterialPtr GetMaterial() const;
  MaterialPtr GetOriginalMaterial() const { return originalMaterial; }
  void SetMaterialAtIndex(MaterialPtr material, int index) override;
  MaterialPtr GetMaterialAtIndexCopy(int index);
  MaterialPtr GetMaterialInstanceAtIndex(int index);
  MaterialPtr GetOriginalMaterialAtIndex(int index) const override;

  Platform::Ref<Platform::Renderer> mesh;
  MaterialPtr materialInstance;
  MaterialPtr originalMaterial;
  std::vector<MaterialPtr> materialsInstance;
  std::vector<MaterialPtr> originalMaterials;

 protected:
  void Awake() override;

 private:
  bool InRange(int index, std::size_t size, const char* error) const;
};

}  // namespace SKV
