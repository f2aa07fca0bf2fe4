/*
 * Registers builders for the two full-screen overlays: each fills its root, adds a canvas group
 * and an image, and attaches the component that drives them. The vignette's picture is computed
 * pixel by pixel.
 */
#include "game/ui/transitions/TransitionTemplates.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/transitions/TransitionOverlay.hpp"
#include "game/ui/transitions/VignetteOverlay.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/rendering/Shader.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/rendering/Texture2D.hpp"

namespace SKV::UI {

using namespace TemplateParts;

namespace {

// The vignette's art: clear in the middle, darkening towards the corners. Without it the
// overlay would be a plain white sheet over the whole screen.
std::shared_ptr<Platform::Sprite> VignetteSprite() {
  constexpr int kWidth = 64, kHeight = 36;
  constexpr float kClearUpTo = 0.55f, kDarkest = 0.65f;
  auto texture = std::make_shared<Platform::Texture2D>("Vignette", kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // Pixel centres mapped to -1..1: column 0 gives about -0.98 and column 63 about 0.98.
      const float u = (x + 0.5f) / kWidth * 2.0f - 1.0f, v = (y + 0.5f) / kHeight * 2.0f - 1.0f;
      // Distance from the centre, where 1 is the exact corner. Up to 0.55 t is 0; at the middle of
      // the right edge the distance is about 0.70, so t is about 0.33.
      const float t = std::clamp((std::hypot(u, v) / std::sqrt(2.0f) - kClearUpTo) / (1.0f - kClearUpTo), 0.0f, 1.0f);
      // The smoothstep polynomial eases both ends of the ramp, so no ring shows where the
      // darkening begins. A t of 0.33 gives an opacity of about 0.16.
      texture->SetPixel(x, y, Platform::Color(0.0f, 0.0f, 0.0f, kDarkest * t * t * (3.0f - 2.0f * t)));
    }
  return Platform::Sprite::Create(texture, Platform::Rect(0.0f, 0.0f, kWidth, kHeight));
}

}  // namespace

void RegisterTransitionTemplates() {
  UITemplates::Register(Platform::Template("TransitionOverlay", [](Platform::GameObject& root) {
    Fill(root);
    root.AddComponent<Platform::UI::CanvasGroup>();
    auto& overlay = root.AddComponent<TransitionOverlay>();
    Platform::UI::Image& wipe = AddImage(root, "Wipe");
    wipe.SetMaterial(std::make_shared<Platform::Material>(Platform::Shader::Find("UI/Transition"), "Transition"));
    // TransitionOverlay::Setup reads its material and rectangle from this image.
    overlay.img = &wipe;
  }));
  UITemplates::Register(Platform::Template("VignetteOverlay", [](Platform::GameObject& root) {
    Fill(root);
    // Starts transparent, so nothing shows before a fade raises the group's opacity.
    root.AddComponent<Platform::UI::CanvasGroup>().SetAlpha(0.0f);
    Platform::UI::Image& vignette = AddImage(root, "Vignette");
    // Touches pass through the image even while it is visible.
    vignette.SetRaycastTarget(false);
    vignette.SetSprite(VignetteSprite());
    root.AddComponent<VignetteOverlay>();
  }));
}

}  // namespace SKV::UI
