/*
 * Loads the input asset that the configuration selects and tells listeners about each switch of
 * input. Initialise loads the asset, enables it and then runs the base initialisation; later
 * switches go through EnableInput and DisableInput.
 */
#include "game/core/input/InputManager.hpp"

#include "game/core/root/GameManagerConfig.hpp"
#include "game/core/root/GameSystemFactory.hpp"
#include "platform/engine/core/Console.hpp"

namespace SKV::Managers {

void InputManager::Register() {
  GameSystemFactory::Register(kClassName, [] { return std::make_unique<InputManager>(); });
}

void InputManager::Initialise(const GameManagerConfig& config) {
  std::string error;
  const nlohmann::json& input = config.InputConfig;
  // A string is loaded by name and an object is parsed in place. Any other JSON type, such as a
  // number, leaves the asset null and is logged below.
  if (input.is_string())
    m_inputAsset = Platform::InputActionAsset::Load(input.get<std::string>(), &error);
  else if (input.is_object())
    m_inputAsset = Platform::InputActionAsset::FromJson(input, &error);
  else
    error = std::string("InputConfig is neither an asset nor an asset name but ") + input.type_name();
  if (!m_inputAsset) Platform::Console::LogError("[InputManager] no input: " + error);
  EnableInput();
  GameSystem::Initialise(config);
}

void InputManager::EnableInput() {
  if (m_inputAsset) m_inputAsset->Enable();
  // Sent after the asset is switched, and sent even when there is no asset.
  Listeners().Dispatch<&IInputManagerListener::OnInputStateChanged>(true);
}

void InputManager::DisableInput() {
  if (m_inputAsset) m_inputAsset->Disable();
  Listeners().Dispatch<&IInputManagerListener::OnInputStateChanged>(false);
}

}  // namespace SKV::Managers
