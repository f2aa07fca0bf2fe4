/*
 * Turns the bytes of a PNG into a texture. LoadImage hands them to DecodePng, which has libpng
 * pull its input through ReadData and normalise the pixels to four 8-bit channels. A failure
 * inside libpng leaves through OnError and lands at the setjmp in DecodePng, which frees the
 * libpng structs and returns false; LoadImage then returns null before making a texture. On
 * success the rows are flipped, since PNG starts at the top and the texture at the bottom.
 */
#include "platform/engine/rendering/ImageConversion.hpp"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace Platform {

namespace {

// Pictures larger than this are refused rather than allocated.
constexpr png_uint_32 kMaxSide = 8192;

struct Source {
  std::span<const std::uint8_t> data;
  std::size_t offset = 0;
};

void ReadData(png_structp png, png_bytep out, png_size_t length) {
  auto& source = *static_cast<Source*>(png_get_io_ptr(png));
  // png_error does not return, so the copy below runs only when all the requested bytes are there.
  if (source.offset + length > source.data.size()) png_error(png, "truncated");
  std::memcpy(out, source.data.data() + source.offset, length);
  source.offset += length;
}

// libpng requires an error handler that never returns, hence the jump.
void OnError(png_structp png, png_const_charp) { std::longjmp(png_jmpbuf(png), 1); }
void OnWarning(png_structp, png_const_charp) {}

// Decodes into RGBA rows, top row first; false for anything that is not a whole PNG.
bool DecodePng(std::span<const std::uint8_t> data, std::vector<Color32>& pixels, png_uint_32& width,
               png_uint_32& height) {
  if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  Source source{data};
  // Everything that owns memory exists before the jump point: a failure jumps past no destructor.
  std::vector<png_byte> rows;
  std::vector<png_bytep> pointers;
  // Zero on the direct call; a later png_error comes back here with 1. It has to precede the reads
  // below, which may fail.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &source, ReadData);
  png_read_info(png, info);
  width = png_get_image_width(png, info);
  height = png_get_image_height(png, info);
  // Checked before the buffers are sized: at the limit, 8192 x 8192 x 4 is 268435456 bytes of
  // rows. On failure width and height may already be set, while pixels is untouched.
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) png_error(png, "size");
  const int colour = png_get_color_type(png, info);
  if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
  if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colour == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  // Pictures without alpha get 255 as their fourth byte, so they come out opaque.
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // Must follow the transformations above, so that the row size read next describes the converted
  // rows.
  png_read_update_info(png, info);
  // The buffer holds width * 4 bytes per row; a longer row would make png_read_image write past
  // it.
  if (png_get_rowbytes(png, info) != width * 4) png_error(png, "layout");
  rows.resize(static_cast<std::size_t>(width) * height * 4);
  pointers.resize(height);
  // Taken after the resize, which may move the storage the pointers lead into.
  for (png_uint_32 y = 0; y < height; ++y) pointers[y] = rows.data() + static_cast<std::size_t>(y) * width * 4;
  png_read_image(png, pointers.data());
  // Reads the chunks after the pixels, so a file cut off there is refused too.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  pixels.resize(static_cast<std::size_t>(width) * height);
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = Color32{rows[i * 4], rows[i * 4 + 1], rows[i * 4 + 2], rows[i * 4 + 3]};
  return true;
}

}  // namespace

std::shared_ptr<Texture2D> ImageConversion::LoadImage(std::string name, std::span<const std::uint8_t> data,
                                                      bool markNonReadable) {
  std::vector<Color32> topFirst;
  png_uint_32 width = 0, height = 0;
  if (!DecodePng(data, topFirst, width, height)) return nullptr;
  auto texture = std::make_shared<Texture2D>(std::move(name), static_cast<int>(width), static_cast<int>(height));
  std::vector<Color32> bottomFirst(topFirst.size());
  // With height 3, source rows 0, 1, 2 go to 2, 1, 0.
  for (png_uint_32 y = 0; y < height; ++y)
    std::memcpy(&bottomFirst[static_cast<std::size_t>(height - 1 - y) * width],
                &topFirst[static_cast<std::size_t>(y) * width], width * sizeof(Color32));
  // Unreadable, it is still drawn.
  if (markNonReadable) texture->SetDrawingPixels(bottomFirst);
  else texture->SetPixels32(bottomFirst);
  return texture;
}

}  // namespace Platform
