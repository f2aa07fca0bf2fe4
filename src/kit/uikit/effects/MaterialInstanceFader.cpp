/*
 * Awake copies the source material and gives the copy to the image, and SetAlpha then writes to
 * that copy.
 */
#include "kit/uikit/effects/MaterialInstanceFader.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Image.hpp"

void MaterialInstanceFader::SetAlpha(float value) {
  alpha = value;
  if (material) material->SetFloat(kFadeAlpha, alpha);
}

void MaterialInstanceFader::Awake() {
  Platform::UI::Image* image = GetComponent<Platform::UI::Image>();
  std::shared_ptr<Platform::Material> source = material ? material : (image ? image->material() : nullptr);
  if (!source) return;
  material = std::make_shared<Platform::Material>(*source);
  if (image) image->SetMaterial(material);
  // Applies an alpha that was stored before there was a material to take it.
  material->SetFloat(kFadeAlpha, alpha);
}
