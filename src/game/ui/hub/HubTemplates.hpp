#pragma once

namespace Platform {
class GameObject;
}

namespace SKV::UI {

class Toolbar;

// The hub screen with its toolbar, the private-race popup and the community popup.
void RegisterHubTemplates();
// A toolbar across the top of `parent`.
Toolbar& BuildToolbar(Platform::GameObject& parent);

}  // namespace SKV::UI
