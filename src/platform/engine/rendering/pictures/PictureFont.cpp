/*
 * Finds a regular and a bold font face, each on its first request, and keeps it for the life of
 * the process. Find tries the path from Configured, then the fixed Debian path, loading each
 * through FromFile, and ends with cairo's built-in face. FreeType opens the file and cairo wraps
 * the result, so the FreeType face has to live as long as the cairo face that uses it.
 */
#include "platform/engine/rendering/pictures/PictureFont.hpp"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <mutex>

#include "platform/engine/core/Console.hpp"

namespace Platform {

namespace {

constexpr const char* kFamily = "DejaVu Sans";
constexpr const char* kDebianFolder = "/usr/share/fonts/truetype/dejavu/";

// The path stays empty when the face did not come from a file.
struct Face {
  cairo_font_face_t* face = nullptr;
  std::string path;
};

// The font configuration's file for the family and weight, when it names one that exists
// and is the family asked for (fontconfig answers with its nearest font whatever is asked).
std::string Configured(bool bold) {
  // A configuration of our own, gone once the file is found: the library's shared one is
  // never freed.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return {};
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  // The configuration's rules and then the defaults fill in the pattern; fontconfig expects both
  // before a match is asked for.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  std::string path;
  FcChar8* file = nullptr;
  FcChar8* family = nullptr;
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
      FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
      std::string(reinterpret_cast<const char*>(family)) == kFamily)
    path = reinterpret_cast<const char*>(file);
  // The file and family strings belong to the match, so the path had to be copied out before this.
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  std::error_code ignored;
  return !path.empty() && std::filesystem::is_regular_file(path, ignored) ? path : std::string();
}

// Initialised once. A failure is remembered as null, and every later FromFile then returns null.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library made = nullptr;
    return FT_Init_FreeType(&made) == 0 ? made : nullptr;
  }();
  return library;
}

// Cairo calls this when it destroys the font face the FreeType face is attached to.
void DoneFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

cairo_font_face_t* FromFile(const std::string& path) {
  // The regular and bold faces are separate statics, so two threads can get here together, one for
  // each.
  static std::mutex mutex;  // FreeType's library object is not for two threads at once
  std::lock_guard lock(mutex);
  FT_Library library = Library();
  FT_Face face = nullptr;
  if (!library || FT_New_Face(library, path.c_str(), 0, &face) != 0) return nullptr;
  cairo_font_face_t* made = cairo_ft_font_face_create_for_ft_face(face, 0);
  // Cairo tells user data apart by the key's address, so the key must be static; its content does
  // not matter.
  static const cairo_user_data_key_t key{};
  // If attaching fails, DoneFace will not run, so both are released by hand, the cairo face first
  // because it refers to the FreeType one.
  if (cairo_font_face_set_user_data(made, &key, face, &DoneFace) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(made);
    FT_Done_Face(face);
    return nullptr;
  }
  return made;
}

Face Find(bool bold) {
  const std::string debian = std::string(kDebianFolder) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
  // An empty path means fontconfig had no fitting answer. A file that exists but cannot be loaded
  // also moves on to the next candidate.
  for (const std::string& path : {Configured(bold), debian}) {
    if (path.empty()) continue;
    if (cairo_font_face_t* face = FromFile(path)) return {face, path};
  }
  Console::LogWarning(std::string("[Pictures] no ") + kFamily + (bold ? " Bold" : "") +
                      " font found; texts use cairo's own sans face");
  return {cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL,
                                     bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL),
          {}};
}

// Regular and RegularPath both read this one result, so the path always belongs to the face in
// use.
const Face& RegularFace() {
  static const Face face = Find(false);
  return face;
}

}  // namespace

cairo_font_face_t* PictureFont::Regular() { return RegularFace().face; }

cairo_font_face_t* PictureFont::Bold() {
  static const Face face = Find(true);
  return face.face;
}

const std::string& PictureFont::RegularPath() { return RegularFace().path; }

}  // namespace Platform
