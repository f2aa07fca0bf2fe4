/*
 * Holds the JSON text of the touch actions and builds the asset and its map wrapper from it.
 */
#include "game/core/input/UIActions.hpp"

namespace SKV {

const char* const UIActions::kJson = R"json({
  "name": "UIActions",
  "maps": [
    {"name": "Touches",
     "actions": [{"name": "Touch", "type": "Value", "expectedControlType": "", "initialStateCheck": true}],
     "bindings": [
       {"path": "<Touchscreen>/Press", "action": "Touch"},
       {"path": "<Mouse>/leftButton", "action": "Touch"},
       {"path": "<Mouse>/rightButton", "action": "Touch"}]}
  ]})json";

// The map name must match the one in kJson, because the lookup result is dereferenced at once.
UIActions::UIActions()
    : m_asset(Platform::InputActionAsset::FromJsonText(kJson)),
      m_touches(std::make_unique<TouchesActions>(*m_asset->FindActionMap("Touches"))) {}

}  // namespace SKV
