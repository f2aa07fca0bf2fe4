#pragma once
// A trail effect that is only shown or hidden: the boost ability's speed lines.

namespace SKV {

class ITrailRenderer {
 public:
  virtual ~ITrailRenderer() = default;

  virtual bool visible() const = 0;
  virtual void SetVisible(bool visible) = 0;
};

}  // namespace SKV
