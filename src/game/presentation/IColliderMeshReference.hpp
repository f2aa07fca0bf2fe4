#pragma once
// A track collider's mesh materials, as the pads' flash uses them: the materials the mesh
// started with, the slot writer, and the flash running on it.

#include <memory>

#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/tween/Tween.hpp"

namespace SKV {

class IColliderMeshReference {
 public:
  virtual ~IColliderMeshReference() = default;

  // The material the slot held when the mesh was set up; null for a slot it does not have.
  virtual std::shared_ptr<Platform::Material> GetOriginalMaterialAtIndex(int index) const = 0;
  virtual void SetMaterialAtIndex(std::shared_ptr<Platform::Material> material, int index) = 0;

  // The running flash, if any.
  Platform::Tweening::Tween MyTweener;
};

}  // namespace SKV
