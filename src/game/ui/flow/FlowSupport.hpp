#pragma once
// What the states' screens share: the interface manager, a screen's template by its
// configuration name, the transition wipe, and whether the flow is still where a load began.

#include <string>

#include "game/core/util/EnumValue.hpp"

namespace Platform {
class Template;
}

namespace SKV::Managers {
class UIManager;
}

namespace SKV::UI::Flow {

Managers::UIManager* Interface();
// Clears the transition wipe (a screen is up, or failed to come).
void ClearScreen();
bool IsInState(const EnumValue& state);

}  // namespace SKV::UI::Flow
