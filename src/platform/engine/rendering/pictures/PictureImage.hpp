#pragma once
// PictureImage: the RGBA picture a PictureRenderer draws into, and its PNG. Pixels are
// counted as the engine counts screen points: x from the left, y from the bottom.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/math/Color32.hpp"

typedef struct _cairo_surface cairo_surface_t;

namespace Platform {

class PictureImage {
 public:
  // Sizes below 1 pixel become 1.
  PictureImage(int width, int height);
  ~PictureImage();
  PictureImage(const PictureImage&) = delete;
  PictureImage& operator=(const PictureImage&) = delete;

  int width() const noexcept { return m_width; }
  int height() const noexcept { return m_height; }

  // Clear outside the picture.
  Color32 GetPixel32(int x, int y) const;

  // False, with the reason in *error, when the file cannot be written.
  bool WritePng(const std::filesystem::path& path, std::string* error = nullptr) const;
  // The PNG into `out` (replaced, its storage kept).
  bool EncodePng(std::vector<std::uint8_t>& out) const;

  // The pixels as 32-bit premultiplied ARGB words in the machine's byte order (B, G, R, A
  // in memory here), rows from the top, `stride()` bytes apart: for code that copies the
  // picture out (the screen recorder). After writing into them, call MarkDirty.
  std::uint8_t* data();
  int stride() const;
  void MarkDirty();

  // The drawing surface (premultiplied ARGB, rows from the top), for the renderer.
  cairo_surface_t* surface() const noexcept { return m_surface; }

 private:
  int m_width;
  int m_height;
  cairo_surface_t* m_surface;
};

}  // namespace Platform
