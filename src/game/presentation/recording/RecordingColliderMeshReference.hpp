#pragma once
// Stands in for a track collider's mesh materials until the race presentation lands: keeps
// the original and the current material of each slot and records every slot write.

#include <memory>
#include <utility>
#include <vector>

#include "game/presentation/IColliderMeshReference.hpp"
#include "game/presentation/recording/PresentationCallLog.hpp"
#include "platform/engine/core/Behaviour.hpp"

namespace SKV {

class RecordingColliderMeshReference final : public Platform::Behaviour, public IColliderMeshReference {
 public:
  explicit RecordingColliderMeshReference(std::vector<std::shared_ptr<Platform::Material>> originals = {})
      : originalMaterials(originals), materials(std::move(originals)) {}

  std::shared_ptr<Platform::Material> GetOriginalMaterialAtIndex(int index) const override {
    return index >= 0 && static_cast<std::size_t>(index) < originalMaterials.size()
               ? originalMaterials[static_cast<std::size_t>(index)]
               : nullptr;
  }
  void SetMaterialAtIndex(std::shared_ptr<Platform::Material> material, int index) override {
    calls.Record("SetMaterialAtIndex", {static_cast<float>(index)}, {material.get()});
    if (index < 0) return;
    if (static_cast<std::size_t>(index) >= materials.size()) materials.resize(static_cast<std::size_t>(index) + 1);
    materials[static_cast<std::size_t>(index)] = std::move(material);
  }

  std::vector<std::shared_ptr<Platform::Material>> originalMaterials;
  std::vector<std::shared_ptr<Platform::Material>> materials;
  PresentationCallLog calls;
};

}  // namespace SKV
