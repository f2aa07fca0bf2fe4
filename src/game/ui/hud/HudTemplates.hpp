#pragma once

namespace Platform {
class GameObject;
}

namespace SKV::UI {

class PlayScreen;

// Lays the race HUD's pieces out on `root` for its screen component, which may be a screen
// derived from the race HUD (the tutorial's).
void BuildPlayScreen(Platform::GameObject& root, PlayScreen& screen);

// Registers the race HUD ("PlayScreen") under the name the interface configuration gives it
// by default.
void RegisterHudTemplates();

}  // namespace SKV::UI
