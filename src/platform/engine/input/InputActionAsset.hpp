#pragma once
// InputActionAsset: the editor-made input-actions asset, a named set of action maps. It is
// loaded from JSON, by name through Resources or from text (the generated wrappers embed
// theirs):
//
//   {"name": "ShipControls",
//    "maps": [{"name": "Ship",
//              "actions": [{"name": "LeftBoost", "type": "Value", "expectedControlType": "Axis",
//                           "initialStateCheck": true}],
//              "bindings": [{"path": "<Gamepad>/leftStick/left", "action": "LeftBoost",
//                            "processors": "AxisDeadzone"}]}]}
//
// Fields left out keep their defaults; an action's "type" is "Value" or "Button" and its
// "initialStateCheck" defaults to true for values and false for buttons. A binding naming
// no action of its map, or a path that matches no control, is reported once and binds
// nothing.

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/input/InputActionMap.hpp"

namespace Platform {

struct InputActionData {
  std::string name;
  InputActionType type = InputActionType::Value;
  std::string expectedControlType;
  std::string processors;
  std::string interactions;
  std::optional<bool> initialStateCheck;  // none: true for values, false for buttons
};

struct InputActionMapData {
  std::string name;
  std::vector<InputActionData> actions;
  std::vector<InputBinding> bindings;
};

struct InputActionAssetData {
  std::string name;
  std::vector<InputActionMapData> maps;
};

void from_json(const nlohmann::json& j, InputBinding& binding);
void from_json(const nlohmann::json& j, InputActionData& action);
void from_json(const nlohmann::json& j, InputActionMapData& map);
void from_json(const nlohmann::json& j, InputActionAssetData& asset);

class InputActionAsset {
 public:
  explicit InputActionAsset(std::string name);
  InputActionAsset(const InputActionAsset&) = delete;
  InputActionAsset& operator=(const InputActionAsset&) = delete;

  static std::shared_ptr<InputActionAsset> FromData(const InputActionAssetData& data);
  // Null with *error set (or the error logged) for JSON that is no asset.
  static std::shared_ptr<InputActionAsset> FromJson(const nlohmann::json& json, std::string* error = nullptr);
  static std::shared_ptr<InputActionAsset> FromJsonText(std::string_view text, std::string* error = nullptr);
  // The asset file "<name>.json" under the assets folder.
  static std::shared_ptr<InputActionAsset> Load(std::string_view name, std::string* error = nullptr);

  const std::string& name() const noexcept { return m_name; }
  const std::vector<std::unique_ptr<InputActionMap>>& actionMaps() const noexcept { return m_maps; }
  InputActionMap& AddActionMap(std::string name);
  // By name, ignoring case; null when there is none.
  InputActionMap* FindActionMap(std::string_view name) const;
  // "Map/Action", or the first action of that name in any map.
  InputAction* FindAction(std::string_view nameOrPath) const;

  // Enabled when every map is.
  bool enabled() const;
  void Enable();
  void Disable();

  const std::optional<InputBinding>& bindingMask() const noexcept { return m_bindingMask; }
  void SetBindingMask(std::optional<InputBinding> mask);
  const std::optional<std::vector<InputDevice*>>& devices() const noexcept { return m_devices; }
  void SetDevices(std::optional<std::vector<InputDevice*>> devices);

 private:
  std::string m_name;
  std::vector<std::unique_ptr<InputActionMap>> m_maps;
  std::optional<InputBinding> m_bindingMask;
  std::optional<std::vector<InputDevice*>> m_devices;
};

}  // namespace Platform
