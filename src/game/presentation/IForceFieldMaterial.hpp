#pragma once
// The force-field trail shader of the player's ship: the material's own values and the
// shader's global vectors that mark where each trail meets a wall.

#include <string_view>

#include "platform/engine/math/Color.hpp"
#include "platform/engine/math/Vector4.hpp"

namespace SKV {

class IForceFieldMaterial {
 public:
  virtual ~IForceFieldMaterial() = default;

  virtual float GetFloat(std::string_view name) const = 0;
  virtual void SetFloat(std::string_view name, float value) = 0;
  virtual void SetColor(std::string_view name, Platform::Color value) = 0;
  // Unset globals read as zero.
  virtual Platform::Vector4 GetGlobalVector(std::string_view name) const = 0;
  virtual void SetGlobalVector(std::string_view name, Platform::Vector4 value) = 0;
};

}  // namespace SKV
