#pragma once
// A component that keeps one object per variant and shows the chosen one.

namespace Tessarine::UIKit {

template <typename TVariant, typename TComponent>
class IVariantMapHandler {
 public:
  virtual ~IVariantMapHandler() = default;
  virtual void SetVariant(TVariant variant, TComponent component) = 0;
  virtual TVariant GetVariant(TComponent component) = 0;
};

}  // namespace Tessarine::UIKit
