/*
 * Decodes a PNG through libpng's simplified interface into RGBA bytes, then copies them into a
 * texture with the order of the rows reversed. The header is read first, so the size can be
 * checked before memory for the pixels is taken. A failure at any of these steps stores a reason,
 * releases the image and returns null.
 */
#include "PngTexture.hpp"

#include <png.h>

#include <cstring>
#include <vector>

namespace EdgeColliderTool {

namespace {

// Pictures beyond this many pixels a side are refused rather than allocated.
constexpr png_uint_32 kMaxSide = 16384;

void Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
}

}  // namespace

std::shared_ptr<Platform::Texture2D> PngTexture::Load(const std::filesystem::path& file, std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  // libpng checks this version, and expects the rest of the struct to be zero, before it reads
  // anything.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.string().c_str())) {
    Fail(error, file.string() + ": " + image.message);
    png_image_free(&image);
    return nullptr;
  }
  // At the limit, 16384 x 16384 pixels of 4 bytes already make a buffer of 1 GiB.
  if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
    Fail(error, file.string() + ": " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                    " pixels is not a size this tool reads");
    png_image_free(&image);
    return nullptr;
  }
  // Makes libpng convert grey, palette and 16-bit pictures to four bytes a pixel, on which the
  // factor 4 below depends. PNG_IMAGE_SIZE reads the format, so it must be set first.
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> rows(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rows.data(), 0, nullptr)) {
    Fail(error, file.string() + ": " + image.message);
    png_image_free(&image);
    return nullptr;
  }
  const int width = static_cast<int>(image.width);
  const int height = static_cast<int>(image.height);
  // PNG rows run from the top.
  std::vector<Platform::Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    // With a height of 3, y = 0 reads file row 2 and y = 2 reads file row 0.
    const png_byte* row = rows.data() + static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) * 4;
    for (int x = 0; x < width; ++x) {
      const png_byte* p = row + static_cast<std::size_t>(x) * 4;
      pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
          Platform::Color32(p[0], p[1], p[2], p[3]);
    }
  }
  auto texture = std::make_shared<Platform::Texture2D>(file.stem().string(), width, height);
  texture->SetPixels32(pixels);
  return texture;
}

}  // namespace EdgeColliderTool
