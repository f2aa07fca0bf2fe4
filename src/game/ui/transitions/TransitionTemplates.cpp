#include "game/ui/transitions/TransitionTemplates.hpp"

#include <memory>

#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/transitions/TransitionOverlay.hpp"
#include "game/ui/transitions/VignetteOverlay.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/rendering/Shader.hpp"

namespace SKV::UI {

using namespace TemplateParts;

void RegisterTransitionTemplates() {
  UITemplates::Register(Platform::Template("TransitionOverlay", [](Platform::GameObject& root) {
    Fill(root);
    root.AddComponent<Platform::UI::CanvasGroup>();
    auto& overlay = root.AddComponent<TransitionOverlay>();
    Platform::UI::Image& wipe = AddImage(root, "Wipe");
    wipe.SetMaterial(std::make_shared<Platform::Material>(Platform::Shader::Find("UI/Transition"), "Transition"));
    overlay.img = &wipe;
  }));
  UITemplates::Register(Platform::Template("VignetteOverlay", [](Platform::GameObject& root) {
    Fill(root);
    root.AddComponent<Platform::UI::CanvasGroup>().SetAlpha(0.0f);
    AddImage(root, "Vignette").SetRaycastTarget(false);
    root.AddComponent<VignetteOverlay>();
  }));
}

}  // namespace SKV::UI
