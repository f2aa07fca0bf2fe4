#pragma once

namespace SKV::UI {

// The settings popup with its four tabs.
void RegisterSettingsTemplates();

}  // namespace SKV::UI
