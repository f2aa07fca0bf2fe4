#pragma once
// VariantMapHandlerBase: the scene component base of the variant contract.

#include "kit/uikit/variants/IVariantMapHandler.hpp"
#include "platform/engine/core/Behaviour.hpp"

namespace Tessarine::UIKit {

template <typename TVariant, typename TComponent>
class VariantMapHandlerBase : public Platform::Behaviour, public IVariantMapHandler<TVariant, TComponent> {
 public:
  void SetVariant(TVariant variant, TComponent component) override = 0;
  TVariant GetVariant(TComponent component) override = 0;
};

}  // namespace Tessarine::UIKit
