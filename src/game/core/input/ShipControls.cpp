/*
 * Carries the ship's input asset as JSON text and builds typed access to its two maps. The
 * constructor parses the text and wraps each map in an Actions object, which then looks up its
 * three actions by name. The names in the JSON and in those lookups must therefore change
 * together.
 */
#include "game/core/input/ShipControls.hpp"

namespace SKV {

// Both maps hold the same three actions: an axis for each side and a button for both. The keyboard
// keys differ between the maps, but the left stick and south button are bound in both, so one
// gamepad can drive both when both are enabled. Each half of the stick is a binding of its own,
// feeding one side's action.
const char* const ShipControls::kJson = R"json({
  "name": "ShipControls",
  "maps": [
    {"name": "Ship",
     "actions": [
       {"name": "LeftBoost", "type": "Value", "expectedControlType": "Axis", "initialStateCheck": true},
       {"name": "RightBoost", "type": "Value", "expectedControlType": "Axis", "initialStateCheck": true},
       {"name": "BothBoost", "type": "Button", "expectedControlType": "Button", "initialStateCheck": true}],
     "bindings": [
       {"path": "<Keyboard>/a", "action": "LeftBoost"},
       {"path": "<Keyboard>/numpad4", "action": "LeftBoost"},
       {"path": "<Gamepad>/leftStick/left", "action": "LeftBoost", "processors": "AxisDeadzone"},
       {"path": "<Keyboard>/d", "action": "RightBoost"},
       {"path": "<Keyboard>/numpad6", "action": "RightBoost"},
       {"path": "<Gamepad>/leftStick/right", "action": "RightBoost", "processors": "AxisDeadzone"},
       {"path": "<Keyboard>/w", "action": "BothBoost"},
       {"path": "<Keyboard>/numpad8", "action": "BothBoost"},
       {"path": "<Gamepad>/buttonSouth", "action": "BothBoost"}]},
    {"name": "Ship2",
     "actions": [
       {"name": "LeftBoost", "type": "Value", "expectedControlType": "Axis", "initialStateCheck": true},
       {"name": "RightBoost", "type": "Value", "expectedControlType": "Axis", "initialStateCheck": true},
       {"name": "BothBoost", "type": "Button", "expectedControlType": "Button", "initialStateCheck": true}],
     "bindings": [
       {"path": "<Keyboard>/leftArrow", "action": "LeftBoost"},
       {"path": "<Gamepad>/leftStick/left", "action": "LeftBoost", "processors": "StickDeadzone(min=0.2,max=1)"},
       {"path": "<Keyboard>/rightArrow", "action": "RightBoost"},
       {"path": "<Gamepad>/leftStick/right", "action": "RightBoost", "processors": "StickDeadzone(min=0.2,max=1)"},
       {"path": "<Keyboard>/upArrow", "action": "BothBoost"},
       {"path": "<Gamepad>/buttonSouth", "action": "BothBoost"}]}
  ]})json";

// Members are built in the order of their declaration, so the asset exists before its maps are
// looked up. Each lookup is dereferenced at once, so the JSON must contain both "Ship" and
// "Ship2".
ShipControls::ShipControls()
    : m_asset(Platform::InputActionAsset::FromJsonText(kJson)),
      m_ship(std::make_unique<Actions<IShipActions>>(*m_asset->FindActionMap("Ship"))),
      m_ship2(std::make_unique<Actions<IShip2Actions>>(*m_asset->FindActionMap("Ship2"))) {}

// Compares addresses, not names: a "LeftBoost" from another asset does not count.
bool ShipControls::Contains(const Platform::InputAction* action) const {
  for (const auto& map : m_asset->actionMaps())
    for (const auto& own : map->actions())
      if (own.get() == action) return true;
  return false;
}

}  // namespace SKV
