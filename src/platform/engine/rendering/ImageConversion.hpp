#pragma once
// Loading downloaded picture files into textures. PNG is read (libpng); anything else, or a
// damaged file, is refused and leaves the texture as it was.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/engine/rendering/Texture2D.hpp"

namespace Platform {

class ImageConversion {
 public:
  // The picture the bytes hold, named, with its size and its pixels, row 0 at the bottom
  // (with markNonReadable, as for a picture uploaded for drawing only, they are kept for
  // drawing and cannot be read back); none for bytes that are not a picture.
  static std::shared_ptr<Texture2D> LoadImage(std::string name, std::span<const std::uint8_t> data,
                                              bool markNonReadable = false);
};

}  // namespace Platform
