/*
 * Turns a range of parsed rich text into runs of one look, then measures and paints them with
 * cairo along one baseline. Build fills the run list, Measure stores each run's advance in it, and
 * Draw steps along by those gaps and advances. So Measure has to follow every Build before Draw,
 * on a context with the same scale.
 */
#include "platform/engine/rendering/pictures/PictureTextRuns.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/core/TextEncoding.hpp"
#include "platform/engine/rendering/pictures/PictureFont.hpp"
#include "platform/engine/rendering/pictures/PicturePainter.hpp"

namespace Platform {

// `visible` is an index into the whole text, not a count from `first`: with first 5 and visible 8,
// characters 5 to 7 show. Later ones still become runs, so they keep their room in the line.
void PictureTextRuns::Build(const UI::ParsedRichText& parsed, int first, int end, int visible, Color tint) {
  m_runs.clear();
  end = std::min<int>(end, static_cast<int>(parsed.characters.size()));
  for (int i = std::max(first, 0); i < end; ++i) {
    const UI::TextCharacter& c = parsed.characters[static_cast<std::size_t>(i)];
    if (c.character == U'\n') continue;
    // Sizes and raises come from markup, a peer's name among them: cairo takes only sound ones.
    if (!std::isfinite(c.size) || c.size <= 0.0f || !std::isfinite(c.verticalOffset) ||
        (c.isSprite && !std::isfinite(c.advance)))
      continue;
    const float size = std::min(c.size, kLargestSize);
    const float raise = std::clamp(c.verticalOffset, -kLargestSize, kLargestSize);
    const Color color = c.color * tint;
    const bool shown = i < visible;
    // The empty test must stay first, as back() needs a run. A sprite always opens a run, and its
    // width becomes the gap before the text that follows: "ab", sprite, "c" in one look gives two
    // runs, "ab" and a gap with "c".
    if (m_runs.empty() || m_runs.back().size != size || m_runs.back().raise != raise ||
        m_runs.back().bold != c.bold || m_runs.back().visible != shown || !(m_runs.back().color == color) ||
        c.isSprite) {
      Run& run = m_runs.emplace_back();
      run.size = size;
      run.raise = raise;
      run.color = color;
      run.bold = c.bold;
      run.visible = shown;
    }
    if (c.isSprite) m_runs.back().gap += c.advance;
    // cairo refuses a whole text over one value that is no character, and every drawing after it.
    else UI::TextEncoding::AppendScalar(m_runs.back().text, c.character);
  }
}

void PictureTextRuns::SetFont(cairo_t* context, const Run& run) {
  cairo_set_font_face(context, run.bold ? PictureFont::Bold() : PictureFont::Regular());
  cairo_set_font_size(context, run.size);
}

double PictureTextRuns::Measure(cairo_t* context, double& ascent, double& descent) {
  double width = 0.0;
  ascent = descent = 0.0;
  for (Run& run : m_runs) {
    SetFont(context, run);
    cairo_text_extents_t extents;
    cairo_text_extents(context, run.text.c_str(), &extents);
    cairo_font_extents_t font;
    cairo_font_extents(context, &font);
    run.advance = extents.x_advance;
    width += run.gap + run.advance;
    // A raise moves height from below the baseline to above it: ascent 10 and descent 3 raised by
    // 4 count as 14 and -1, and the -1 leaves the line's descent at 0 or more.
    ascent = std::max(ascent, font.ascent + run.raise);
    descent = std::max(descent, font.descent - run.raise);
  }
  return width;
}

void PictureTextRuns::Draw(const PicturePainter& painter, double x, double baseline, double shadowX, double shadowY,
                           float shadowAlpha) const {
  cairo_t* context = painter.context();
  if (cairo_status(context) != CAIRO_STATUS_SUCCESS) return;
  for (const Run& run : m_runs) {
    x += run.gap;
    if (run.visible && !run.text.empty() && run.color.a > 0.0f) {
      SetFont(context, run);
      // Cairo's y grows downwards, so a positive raise is subtracted.
      const double y = baseline - run.raise;
      if (shadowAlpha > 0.0f && (shadowX != 0.0 || shadowY != 0.0)) {
        painter.SetSource(Color(0.0f, 0.0f, 0.0f, run.color.a * shadowAlpha));
        cairo_move_to(context, x + shadowX, y + shadowY);
        cairo_show_text(context, run.text.c_str());
      }
      painter.SetSource(run.color);
      cairo_move_to(context, x, y);
      cairo_show_text(context, run.text.c_str());
    }
    x += run.advance;
  }
}

}  // namespace Platform
