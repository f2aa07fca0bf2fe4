#include "platform/engine/rendering/pictures/PictureImage.hpp"

#include <cairo.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Platform {

namespace {

cairo_status_t AppendTo(void* closure, const unsigned char* data, unsigned int length) {
  auto& out = *static_cast<std::vector<std::uint8_t>*>(closure);
  out.insert(out.end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

cairo_status_t WriteTo(void* closure, const unsigned char* data, unsigned int length) {
  return std::fwrite(data, 1, length, static_cast<std::FILE*>(closure)) == length ? CAIRO_STATUS_SUCCESS
                                                                                 : CAIRO_STATUS_WRITE_ERROR;
}

std::uint8_t Unpremultiply(std::uint32_t channel, std::uint32_t alpha) {
  return static_cast<std::uint8_t>(alpha == 0 ? 0 : std::min<std::uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
}

}  // namespace

PictureImage::PictureImage(int width, int height)
    : m_width(std::max(width, 1)),
      m_height(std::max(height, 1)),
      m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_width, m_height)) {}

PictureImage::~PictureImage() { cairo_surface_destroy(m_surface); }

Color32 PictureImage::GetPixel32(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {};
  cairo_surface_flush(m_surface);
  const unsigned char* data = cairo_image_surface_get_data(m_surface);
  if (!data) return {};
  const int row = m_height - 1 - y;
  std::uint32_t pixel;
  std::memcpy(&pixel, data + static_cast<std::ptrdiff_t>(row) * cairo_image_surface_get_stride(m_surface) + x * 4, 4);
  const std::uint32_t a = pixel >> 24;
  return {Unpremultiply((pixel >> 16) & 0xff, a), Unpremultiply((pixel >> 8) & 0xff, a), Unpremultiply(pixel & 0xff, a),
          static_cast<std::uint8_t>(a)};
}

bool PictureImage::WritePng(const std::filesystem::path& path, std::string* error) const {
  // Opened here rather than by cairo, so that the reason a file cannot be written is the
  // system's, not a generic write error.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    if (error) *error = "cannot write " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  cairo_status_t status = cairo_surface_write_to_png_stream(m_surface, &WriteTo, file);
  if (std::fclose(file) != 0 && status == CAIRO_STATUS_SUCCESS) status = CAIRO_STATUS_WRITE_ERROR;
  if (status != CAIRO_STATUS_SUCCESS) {
    if (error) *error = "cannot write " + path.string() + ": " + cairo_status_to_string(status);
    std::error_code ignored;
    std::filesystem::remove(path, ignored);  // no half picture left behind
    return false;
  }
  return true;
}

bool PictureImage::EncodePng(std::vector<std::uint8_t>& out) const {
  out.clear();
  return cairo_surface_write_to_png_stream(m_surface, &AppendTo, &out) == CAIRO_STATUS_SUCCESS;
}

}  // namespace Platform
