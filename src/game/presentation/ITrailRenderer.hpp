#pragma once
// A trail effect that is only shown or hidden, in one colour: the boost ability's speed
// lines.

#include "platform/engine/math/Color.hpp"

namespace SKV {

class ITrailRenderer {
 public:
  virtual ~ITrailRenderer() = default;

  virtual bool visible() const = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void SetColor(Platform::Color color) = 0;
};

}  // namespace SKV
