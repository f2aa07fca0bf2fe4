/*
 * Builds the toast banner as a template: a filling root carries the ToastUI component, the banner
 * that slides is its child, and the view's references are pointed at the parts as they are made.
 */
#include "game/ui/toasts/ToastTemplates.hpp"

#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/toasts/ToastUI.hpp"

namespace SKV::UI {

using namespace TemplateParts;

void RegisterToastTemplates() {
  UITemplates::Register(Platform::Template("ToastUI", [](Platform::GameObject& root) {
    Fill(root);
    auto& view = root.AddComponent<ToastUI>();
    Platform::GameObject& banner = Child(root, "Toast", {900.0f, 140.0f});
    // Its places are from the top of the screen: hidden above it, shown just under it.
    Platform::UI::RectTransform& rect = Platform::UI::RectTransform::Of(banner);
    rect.SetAnchorMin({0.5f, 1.0f});
    rect.SetAnchorMax({0.5f, 1.0f});
    view._toastRect = &rect;
    // Only the shown place is set here. The hidden one keeps ToastUI's default y of 200, so the
    // slide covers 300 units.
    view._shownPosition = {0.0f, -100.0f};
    view._toastButton = &banner.AddComponent<Platform::UI::Button>();
    view._icon = &AddImage(banner, "Icon");
    view._message = &AddText(banner, "Message");
    Platform::UI::Button& accept = AddButton(banner, "Accept");
    view._acceptButton = &accept;
    view._acceptLabel = accept.GetComponentInChildren<Platform::UI::Text>(true);
  }));
}

}  // namespace SKV::UI
