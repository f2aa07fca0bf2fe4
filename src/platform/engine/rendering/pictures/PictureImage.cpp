/*
 * Holds a picture in a cairo surface and turns it into PNG bytes, in a file or in memory. Cairo
 * keeps each pixel as a 32-bit word with colours already multiplied by alpha, while PNG wants them
 * plain, so pixels are converted on the way out. Encode does the work for both outputs, and a Sink
 * carries the destination and the first error message through libpng's callbacks. Libpng reports
 * errors by a jump back into Encode.
 */
#include "platform/engine/rendering/pictures/PictureImage.hpp"

#include <cairo.h>
#include <png.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace Platform {

namespace {

// Fast rather than small: a picture is mostly flat colour, which the fastest level packs
// well, and a race writes one every second or so. The level and filter are the measured
// best of the picture benchmark.
constexpr int kCompressionLevel = 1;

// Exactly one of memory and file is set by the caller; WriteData picks memory when it is there.
struct Sink {
  std::vector<std::uint8_t>* memory = nullptr;
  std::FILE* file = nullptr;
  std::string problem;
};

void WriteData(png_structp png, png_bytep data, png_size_t length) {
  auto& sink = *static_cast<Sink*>(png_get_io_ptr(png));
  if (sink.memory) {
    sink.memory->insert(sink.memory->end(), data, data + length);
  } else if (std::fwrite(data, 1, length, sink.file) != length) {
    sink.problem = std::strerror(errno);
    // Does not return: it reaches OnError, which jumps back into Encode.
    png_error(png, "write failed");
  }
}

// Nothing to do for either target: memory has no buffer to flush, and fclose flushes the file.
void FlushData(png_structp) {}

void OnError(png_structp png, png_const_charp message) {
  auto& sink = *static_cast<Sink*>(png_get_error_ptr(png));
  // Keeps the first message, so the system's reason stored by WriteData is not replaced by "write
  // failed".
  if (sink.problem.empty()) sink.problem = message;
  // Libpng does not allow an error handler to return, so control goes back to the setjmp in
  // Encode.
  std::longjmp(png_jmpbuf(png), 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Divides with rounding: channel 64 at alpha 128 gives (64 * 255 + 64) / 128 = 128. Alpha 0 would
// divide by zero and gives 0; a channel larger than its alpha is capped at 255.
std::uint8_t Unpremultiply(std::uint32_t channel, std::uint32_t alpha) {
  return static_cast<std::uint8_t>(alpha == 0 ? 0 : std::min<std::uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
}

// Reads the pixel as a whole word in the machine's byte order, as cairo stores it, so the shifts
// that pick out channels work on any machine.
std::uint32_t PixelAt(const unsigned char* row, int x) {
  std::uint32_t pixel;
  std::memcpy(&pixel, row + x * 4, 4);
  return pixel;
}

// The surface's rows, top first, as RGB when every pixel is opaque (a rendered picture
// always is) or as RGBA.
bool Encode(cairo_surface_t* surface, Sink& sink) {
  // Finishes cairo's pending drawing before the bytes are read directly.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  if (!data) {
    sink.problem = "the picture has no pixels";
    return false;
  }
  const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  bool opaque = true;
  // Both loops stop at the first pixel that is not fully opaque.
  for (int y = 0; y < height && opaque; ++y)
    for (int x = 0; x < width && opaque; ++x) opaque = (PixelAt(data + y * stride, x) >> 24) == 0xff;
  const int channels = opaque ? 3 : 4;
  // Created before the setjmp, so an error jump does not skip its destructor and the row is freed
  // on return.
  std::vector<png_byte> row(static_cast<std::size_t>(width) * static_cast<std::size_t>(channels));

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, &OnError, &OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    sink.problem = "out of memory";
    return false;
  }
  // Returns 0 when first called. Any later libpng error lands here again with a nonzero value, the
  // message already in the sink, and only the libpng structures are left to free.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &sink, &WriteData, &FlushData);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, kCompressionLevel);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    // Steps by stride, not width * 4, because cairo may pad its rows.
    const unsigned char* source = data + y * stride;
    png_byte* out = row.data();
    for (int x = 0; x < width; ++x) {
      // The word holds alpha, red, green and blue from the top byte down; PNG takes red, green,
      // blue and then alpha.
      const std::uint32_t pixel = PixelAt(source, x), a = pixel >> 24;
      *out++ = Unpremultiply((pixel >> 16) & 0xff, a);
      *out++ = Unpremultiply((pixel >> 8) & 0xff, a);
      *out++ = Unpremultiply(pixel & 0xff, a);
      if (!opaque) *out++ = static_cast<png_byte>(a);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

// A width or height below 1 is raised to 1, so the surface always has at least one pixel.
PictureImage::PictureImage(int width, int height)
    : m_width(std::max(width, 1)),
      m_height(std::max(height, 1)),
      m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_width, m_height)) {}

PictureImage::~PictureImage() { cairo_surface_destroy(m_surface); }

std::uint8_t* PictureImage::data() {
  cairo_surface_flush(m_surface);
  return cairo_image_surface_get_data(m_surface);
}

int PictureImage::stride() const { return cairo_image_surface_get_stride(m_surface); }

// To be called after writing through data(), so cairo knows that its surface was changed from
// outside.
void PictureImage::MarkDirty() { cairo_surface_mark_dirty(m_surface); }

Color32 PictureImage::GetPixel32(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {};
  cairo_surface_flush(m_surface);
  const unsigned char* data = cairo_image_surface_get_data(m_surface);
  if (!data) return {};
  // The caller counts rows from the bottom, the surface from the top: in a picture 10 high, y = 0
  // is row 9.
  const int row = m_height - 1 - y;
  std::uint32_t pixel;
  std::memcpy(&pixel, data + static_cast<std::ptrdiff_t>(row) * cairo_image_surface_get_stride(m_surface) + x * 4, 4);
  const std::uint32_t a = pixel >> 24;
  return {Unpremultiply((pixel >> 16) & 0xff, a), Unpremultiply((pixel >> 8) & 0xff, a), Unpremultiply(pixel & 0xff, a),
          static_cast<std::uint8_t>(a)};
}

bool PictureImage::WritePng(const std::filesystem::path& path, std::string* error) const {
  Sink sink;
  sink.file = std::fopen(path.c_str(), "wb");
  if (!sink.file) {
    if (error) *error = "cannot write " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  bool written = Encode(m_surface, sink);
  // Closing writes out what is still buffered, so a full disk may show only here. The close comes
  // first in the condition, so it happens after a failed encode too, whose own message is then
  // kept.
  if (std::fclose(sink.file) != 0 && written) {
    sink.problem = std::strerror(errno);
    written = false;
  }
  if (!written) {
    if (error) *error = "cannot write " + path.string() + ": " + sink.problem;
    std::error_code ignored;
    std::filesystem::remove(path, ignored);  // no half picture left behind
  }
  return written;
}

bool PictureImage::EncodePng(std::vector<std::uint8_t>& out) const {
  // WriteData appends, so earlier content has to go first.
  out.clear();
  Sink sink;
  sink.memory = &out;
  return Encode(m_surface, sink);
}

}  // namespace Platform
