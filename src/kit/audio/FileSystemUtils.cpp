/*
 * Finds the project folder from the resource root and creates the wanted folder below it, parents
 * included; a failure is logged and the path is still returned.
 */
#include "kit/audio/FileSystemUtils.hpp"

#include <string>
#include <system_error>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/assets/Resources.hpp"

namespace Tessarine::Audio::Editor {

std::filesystem::path FileSystemUtils::EnsureAssetPathExists(std::string_view path) {
  std::filesystem::path project = Platform::Resources::Root();
  // "/game/assets/" has an empty filename; it becomes "/game/assets" here and "/game" below.
  if (project.filename().empty()) project = project.parent_path();  // a trailing separator
  // Our assets folder is spelt in lower case.
  if (project.filename() == "Assets" || project.filename() == "assets") project = project.parent_path();
  // An absolute path would replace the project folder in this join.
  const std::filesystem::path folder = project / std::filesystem::path(path);
  std::error_code error;
  if (!std::filesystem::exists(folder, error) && !std::filesystem::create_directories(folder, error) && error)
    Platform::Console::LogError("[FileSystemUtils] Could not create " + folder.string() + ": " +
                                error.message());
  return folder;
}

}  // namespace Tessarine::Audio::Editor
