/*
 * Pairs one variant with a reference to its button, as a plain record that the handler reads to
 * decide which button to show.
 */
#pragma once
// BackButtonVariantObject: one back button and the variant it shows.

#include "kit/uikit/variants/BackButtonVariants.hpp"
#include "kit/uikit/variants/IVariantComponent.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Tessarine::UIKit {

class BackButtonVariantObject : public IVariantComponent<BackButtonVariants> {
 public:
  BackButtonVariantObject() = default;
  BackButtonVariantObject(BackButtonVariants variant, Platform::UI::Button* button) : m_variant(variant), m_button(button) {}

  BackButtonVariants Variant() const override { return m_variant; }
  void SetVariant(BackButtonVariants variant) override { m_variant = variant; }
  // Can return null, as for a default-constructed record, so callers test the result before use.
  Platform::UI::Button* Button() const noexcept { return m_button.Get(); }
  void SetButton(Platform::UI::Button* button) noexcept { m_button = button; }

 private:
  BackButtonVariants m_variant = BackButtonVariants::Left;
  // Copying a record copies this reference, so both copies lead to the same button.
  Platform::Ref<Platform::UI::Button> m_button;
};

}  // namespace Tessarine::UIKit
