#pragma once
// A record that belongs to one variant of a component that keeps one object per variant.

namespace Tessarine::UIKit {

template <typename TVariant>
class IVariantComponent {
 public:
  virtual ~IVariantComponent() = default;
  virtual TVariant Variant() const = 0;
  virtual void SetVariant(TVariant variant) = 0;
};

}  // namespace Tessarine::UIKit
