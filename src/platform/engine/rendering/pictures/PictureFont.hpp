#pragma once
// PictureFont: the typeface pictures set their texts in, found once per process. The
// font configuration is asked for DejaVu Sans first; without an answer the file Debian's
// fonts-dejavu-core installs is tried, and without that cairo's own sans face is used (a
// warning says so), so a picture always has its texts.

#include <string>

typedef struct _cairo_font_face cairo_font_face_t;

namespace Platform {

class PictureFont {
 public:
  // Never null; shared, owned by the process.
  static cairo_font_face_t* Regular();
  static cairo_font_face_t* Bold();
  // The file the regular face was read from; empty when cairo's own face stands in.
  static const std::string& RegularPath();
};

}  // namespace Platform
