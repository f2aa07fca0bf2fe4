#include "platform/engine/input/InputActionAsset.hpp"

#include <algorithm>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/assets/JsonFields.hpp"
#include "platform/engine/assets/Resources.hpp"

namespace Platform {

using JsonFields::Read;

void from_json(const nlohmann::json& j, InputBinding& binding) {
  JsonFields::RequireObject(j);
  Read(j, "path", binding.path);
  Read(j, "action", binding.action);
  Read(j, "processors", binding.processors);
  Read(j, "interactions", binding.interactions);
  Read(j, "groups", binding.groups);
}

void from_json(const nlohmann::json& j, InputActionData& action) {
  JsonFields::RequireObject(j);
  Read(j, "name", action.name);
  Read(j, "type", action.type);
  Read(j, "expectedControlType", action.expectedControlType);
  Read(j, "processors", action.processors);
  Read(j, "interactions", action.interactions);
  if (j.contains("initialStateCheck")) {
    bool check = false;
    Read(j, "initialStateCheck", check);
    action.initialStateCheck = check;
  }
}

void from_json(const nlohmann::json& j, InputActionMapData& map) {
  JsonFields::RequireObject(j);
  Read(j, "name", map.name);
  Read(j, "actions", map.actions);
  Read(j, "bindings", map.bindings);
}

void from_json(const nlohmann::json& j, InputActionAssetData& asset) {
  JsonFields::RequireObject(j);
  Read(j, "name", asset.name);
  Read(j, "maps", asset.maps);
}

InputActionAsset::InputActionAsset(std::string name) : m_name(std::move(name)) {}

std::shared_ptr<InputActionAsset> InputActionAsset::FromData(const InputActionAssetData& data) {
  auto asset = std::make_shared<InputActionAsset>(data.name);
  for (const InputActionMapData& mapData : data.maps) {
    InputActionMap& map = asset->AddActionMap(mapData.name);
    for (const InputActionData& action : mapData.actions) {
      bool check = action.initialStateCheck.value_or(action.type == InputActionType::Value);
      map.AddAction(action.name, action.type, action.expectedControlType, action.processors, check);
    }
    for (const InputBinding& binding : mapData.bindings) {
      if (!map.FindAction(binding.action))
        Console::LogWarning("[Input] asset \"" + data.name + "\": binding \"" + binding.path +
                            "\" names no action \"" + binding.action + "\" of map \"" + mapData.name + "\"");
      map.AddBinding(binding);
    }
  }
  return asset;
}

std::shared_ptr<InputActionAsset> InputActionAsset::FromJson(const nlohmann::json& json, std::string* error) {
  try {
    return FromData(json.get<InputActionAssetData>());
  } catch (const std::exception& e) {
    std::string message = std::string("input actions: ") + e.what();
    if (error)
      *error = message;
    else
      Console::LogError("[Input] " + message);
    return nullptr;
  }
}

std::shared_ptr<InputActionAsset> InputActionAsset::FromJsonText(std::string_view text, std::string* error) {
  nlohmann::json json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (json.is_discarded()) {
    if (error)
      *error = "input actions: not JSON";
    else
      Console::LogError("[Input] input actions: not JSON");
    return nullptr;
  }
  return FromJson(json, error);
}

std::shared_ptr<InputActionAsset> InputActionAsset::Load(std::string_view name, std::string* error) {
  std::string failure;
  std::optional<nlohmann::json> json = Resources::LoadJson(name, &failure);
  if (!json) {
    if (error)
      *error = failure;
    else
      Console::LogError("[Input] " + failure);
    return nullptr;
  }
  auto asset = FromJson(*json, &failure);
  if (!asset) {
    std::string message = "asset \"" + std::string(name) + "\": " + failure;
    if (error)
      *error = message;
    else
      Console::LogError("[Input] " + message);
  }
  return asset;
}

InputActionMap& InputActionAsset::AddActionMap(std::string name) {
  m_maps.push_back(std::make_unique<InputActionMap>(this, std::move(name)));
  return *m_maps.back();
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view name) const {
  for (const auto& map : m_maps)
    if (InputNamesEqual(map->name(), name)) return map.get();
  return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view nameOrPath) const {
  std::size_t slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    InputActionMap* map = FindActionMap(nameOrPath.substr(0, slash));
    return map ? map->FindAction(nameOrPath.substr(slash + 1)) : nullptr;
  }
  for (const auto& map : m_maps)
    if (InputAction* action = map->FindAction(nameOrPath)) return action;
  return nullptr;
}

bool InputActionAsset::enabled() const {
  return !m_maps.empty() &&
         std::all_of(m_maps.begin(), m_maps.end(), [](const auto& m) { return m->enabled(); });
}

void InputActionAsset::Enable() {
  for (const auto& map : m_maps) map->Enable();
}

void InputActionAsset::Disable() {
  for (const auto& map : m_maps) map->Disable();
}

void InputActionAsset::SetBindingMask(std::optional<InputBinding> mask) {
  m_bindingMask = std::move(mask);
  for (const auto& map : m_maps) map->InvalidateBindings();
}

void InputActionAsset::SetDevices(std::optional<std::vector<InputDevice*>> devices) {
  m_devices = std::move(devices);
  for (const auto& map : m_maps) map->InvalidateBindings();
}

}  // namespace Platform
