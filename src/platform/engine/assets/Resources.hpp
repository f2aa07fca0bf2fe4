#pragma once
// The one loader of editor-made assets: JSON files under the assets folder, addressed by
// name without extension ("GameManagerConfig", "tracks/oval").
//
// The folder is Resources::SetRoot's, else the environment variable AERORIG_ASSETS_DIR,
// else <source tree>/assets. A name is a relative path inside that folder: empty names,
// absolute paths, ".." components and NUL characters are refused, so no asset name can
// reach a file outside it.
//
// Nothing here throws or crashes on a bad file: a missing, unreadable or malformed asset,
// or one whose fields have the wrong type, gives no value and an error text naming the
// asset. The text goes to *error when given, else to standard error.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Platform {

class Resources {
 public:
  static std::filesystem::path Root();
  // An empty path goes back to the lookup above.
  static void SetRoot(const std::filesystem::path& root);

  static bool IsValidName(std::string_view name);

  static std::optional<nlohmann::json> LoadJson(std::string_view name, std::string* error = nullptr);
  // LoadJson in two steps, for a caller that wants the file's text as well: the text as it
  // was read, then that text parsed. Each fails as LoadJson would, with the same reasons.
  static std::optional<std::string> LoadText(std::string_view name, std::string* error = nullptr);
  // A picture shipped beside the JSON assets, "<name>.png", as its file's bytes; it fails as
  // LoadText would, with the same reasons.
  static std::optional<std::string> LoadPictureFile(std::string_view name, std::string* error = nullptr);
  static std::optional<nlohmann::json> ParseJson(std::string_view name, std::string_view text,
                                                 std::string* error = nullptr);

  // The asset parsed into T through T's from_json (see AssetLoader.hpp), starting from a
  // default-constructed T, so fields the file leaves out keep their C++ defaults.
  template <typename T>
  static std::optional<T> Load(std::string_view name, std::string* error = nullptr) {
    return FromJson<T>(name, LoadJson(name, error), error);
  }
  // The same from the text LoadText gave for the asset.
  template <typename T>
  static std::optional<T> Parse(std::string_view name, std::string_view text, std::string* error = nullptr) {
    return FromJson<T>(name, ParseJson(name, text, error), error);
  }

 private:
  template <typename T>
  static std::optional<T> FromJson(std::string_view name, const std::optional<nlohmann::json>& json, std::string* error) {
    if (!json) return std::nullopt;
    try {
      T value{};
      json->get_to(value);
      return value;
    } catch (const std::exception& e) {
      Report(error, "asset \"" + std::string(name) + "\": " + e.what());
      return std::nullopt;
    }
  }

  static void Report(std::string* error, std::string message);
  static std::optional<std::string> ReadAsset(std::string_view name, std::string_view extension, std::string* error);
};

}  // namespace Platform
