#pragma once
// PictureTextRuns: one line of parsed rich text set with cairo, as runs of characters of
// one look (size, colour, weight, raise). Every text a picture shows goes through here, a
// canvas text or a label in the world, so the markup is applied the same way everywhere
// and no tag is ever printed.

#include <string>
#include <vector>

#include "platform/engine/math/Color.hpp"
#include "platform/engine/ui/RichText.hpp"

typedef struct _cairo cairo_t;

namespace Platform {

class PicturePainter;

class PictureTextRuns {
 public:
  static constexpr float kLargestSize = 1024.0f;  // picture pixels; markup may ask for any size

  // The characters [first, end) of `parsed`, each tinted; those from `visible` on take
  // their room but are not drawn. Line breaks are left out. Reuses its storage.
  void Build(const UI::ParsedRichText& parsed, int first, int end, int visible, Color tint);
  // Sets each run's advance; the line's width, with its tallest ascent and descent.
  double Measure(cairo_t* context, double& ascent, double& descent);
  // Draws the measured runs from x on the baseline; a shadow offset of zero draws none.
  void Draw(const PicturePainter& painter, double x, double baseline, double shadowX, double shadowY,
            float shadowAlpha) const;

 private:
  struct Run {
    std::string text;
    float size = 0.0f;
    float raise = 0.0f;  // up from the baseline
    Color color;
    bool bold = false;
    bool visible = true;
    float gap = 0.0f;  // an inline sprite's room, before the text
    double advance = 0.0;
  };
  static void SetFont(cairo_t* context, const Run& run);

  std::vector<Run> m_runs;
};

}  // namespace Platform
