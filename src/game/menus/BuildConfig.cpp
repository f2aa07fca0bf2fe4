/*
 * Reads the build settings from a JSON asset and, as a separate step, the signing passwords from
 * environment variables. Load gives either a complete configuration or none with a reason, and
 * leaves the passwords empty. A caller that signs must then call ReadSigningPasswords on the
 * loaded object and check its result.
 */
#include "game/menus/BuildConfig.hpp"

#include <cstdlib>
#include <utility>

#include "platform/engine/core/Application.hpp"
#include "platform/engine/core/Console.hpp"

namespace SKV {

namespace {

// A variable set to an empty text counts as not set, so an empty password is reported as missing.
std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

}  // namespace

std::optional<BuildConfig> BuildConfig::Load(std::string* error) {
  const std::optional<nlohmann::json> json = Platform::Resources::LoadJson(kAssetName, error);
  if (!json) return std::nullopt;
  // A password in a file ends up in source control and in every copy of the project.
  const std::pair<const char*, const char*> secrets[] = {{"m_keystorePass", kKeystorePassVariable},
                                                         {"m_keyAliasPass", kKeyAliasPassVariable}};
  // The field's presence is enough for a refusal, whatever its value: an empty password or a null
  // is turned down too.
  for (const auto& [field, variable] : secrets)
    if (json->is_object() && json->contains(field)) {
      if (error)
        *error = std::string("asset \"") + kAssetName + "\": field '" + field +
                 "' holds a signing password; set " + variable + " in the build's environment instead";
      return std::nullopt;
    }
  // The conversion reports a value of the wrong type by throwing. The catch turns that into the
  // error text, and the half-filled config is discarded.
  try {
    BuildConfig config;
    json->get_to(config);
    return config;
  } catch (const std::exception& e) {
    if (error) *error = std::string("asset \"") + kAssetName + "\": " + e.what();
    return std::nullopt;
  }
}

bool BuildConfig::ReadSigningPasswords() {
  const std::optional<std::string> keystore = Environment(kKeystorePassVariable);
  const std::optional<std::string> alias = Environment(kKeyAliasPassVariable);
  // Both fields are overwritten even on failure. With only the keystore variable set,
  // m_keystorePass holds its value, m_keyAliasPass is empty and the result is false.
  m_keystorePass = keystore.value_or("");
  m_keyAliasPass = alias.value_or("");
  return keystore && alias;
}

void BuildConfig::OnEnable() {
  Platform::Console::LogError("[Build] The build settings were enabled in the running game; it quits");
  Platform::Application::Quit();
}

}  // namespace SKV
