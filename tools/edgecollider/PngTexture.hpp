#pragma once
// PngTexture: a PNG file read into a picture that keeps its pixels, bottom row first as the
// engine counts rows.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/rendering/Texture2D.hpp"

namespace EdgeColliderTool {

class PngTexture {
 public:
  // Null, with the reason in *error, for a file that is missing or not a readable PNG.
  static std::shared_ptr<Platform::Texture2D> Load(const std::filesystem::path& file, std::string* error = nullptr);
};

}  // namespace EdgeColliderTool
