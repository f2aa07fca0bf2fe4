#pragma once
// Editor helper for tools that write audio assets: makes sure a folder of the project exists.

#include <filesystem>
#include <string_view>

namespace Tessarine::Audio::Editor {

class FileSystemUtils {
 public:
  // Joins `path` to the project folder (the assets folder with its trailing "Assets" or "assets" cut
  // off)
  // and creates that folder when it is missing. Returns the folder.
  static std::filesystem::path EnsureAssetPathExists(std::string_view path);
};

}  // namespace Tessarine::Audio::Editor
