/*
 * Measures text and breaks it into lines, working results out on demand and caching them. Setters
 * that affect measuring call Changed, whose version number makes the cached results stale; results
 * that also depend on size, colour, wrap width or rect compare those as well. Queries go through
 * ParsedAt for styled characters and then Layout for lines and block size, and AutoSize repeats
 * that pair to find a size that fits. ParsedAt holds a single parse and the measuring calls share
 * m_scratchLines, so neither survives a call at another size.
 */
#include "platform/engine/ui/Text.hpp"

#include <cmath>
#include <limits>

#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace Platform::UI {

namespace {
// As a wrap width it is never exceeded, so only '\n' breaks lines; subtracting margins leaves it
// infinite.
constexpr float kUnbounded = std::numeric_limits<float>::infinity();
// Absorbs rounding in summed advances, so that text exactly as wide as its box does not wrap or
// count as overflowing.
constexpr float kFitSlack = 1e-3f;
}  // namespace

// --- settings ------------------------------------------------------------------------------------

void Text::Changed() {
  ++m_version;
  SetLayoutDirty();
  SetVerticesDirty();
}

void Text::SetText(std::string text) {
  // Setting the same text again keeps the caches and triggers no new layout.
  if (text == m_text) return;
  m_text = std::move(text);
  Changed();
}

void Text::AssignText(std::string_view text) {
  if (text == m_text) return;
  m_text.assign(text);
  Changed();
}

void Text::SetFontSize(float size) {
  if (size == m_fontSize) return;
  m_fontSize = size;
  Changed();
}

void Text::SetEnableAutoSizing(bool value) {
  if (value == m_autoSize) return;
  m_autoSize = value;
  Changed();
}

void Text::SetFontSizeMin(float size) {
  if (size == m_fontSizeMin) return;
  m_fontSizeMin = size;
  Changed();
}

void Text::SetFontSizeMax(float size) {
  if (size == m_fontSizeMax) return;
  m_fontSizeMax = size;
  Changed();
}

void Text::SetEnableWordWrapping(bool value) {
  if (value == m_wordWrapping) return;
  m_wordWrapping = value;
  Changed();
}

void Text::SetRichText(bool value) {
  if (value == m_richText) return;
  m_richText = value;
  Changed();
}

void Text::SetMargin(Vector4 margin) {
  m_margin = margin;
  Changed();
}

const std::shared_ptr<FontAsset>& Text::font() const {
  // Filled in on first use, so callers in this class can use the font without setting one.
  if (!m_font) m_font = FontAsset::defaultFont();
  return m_font;
}

void Text::SetFont(std::shared_ptr<FontAsset> font) {
  m_font = std::move(font);
  Changed();
}

std::shared_ptr<Material> Text::fontSharedMaterial() const {
  return m_sharedMaterial ? m_sharedMaterial : font()->material();
}

void Text::SetFontSharedMaterial(std::shared_ptr<Material> material) {
  m_sharedMaterial = std::move(material);
  // A material does not change any measurement, so the version stays as it is.
  SetMaterialDirty();
}

std::shared_ptr<Material> Text::fontMaterial() {
  // The first call copies the shared material, so changes made through the result leave the
  // original alone. The copy then becomes the shared material too, so fontSharedMaterial returns
  // the same object; later calls return it again.
  if (!m_instanceMaterial) {
    std::shared_ptr<Material> shared = fontSharedMaterial();
    m_instanceMaterial = shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>(nullptr);
    m_instanceMaterial->SetName(m_instanceMaterial->name() + " (Instance)");
    m_sharedMaterial = m_instanceMaterial;
    SetMaterialDirty();
  }
  return m_instanceMaterial;
}

void Text::OnRectTransformDimensionsChange() {
  // Wrapped lines and fitted sizes depend on the rect.
  if (m_wordWrapping || m_autoSize) SetLayoutDirty();
}

// --- measuring ------------------------------------------------------------------------------------

const ParsedRichText& Text::ParsedAt(float size) const {
  Color tint = color();
  // The colour is compared by value because it is stored in every parsed character and a change of
  // it need not raise the version. The reference returned is to the one cached parse, which a call
  // for another size overwrites.
  if (m_parseVersion != m_version || m_parseSize != size || m_parseColor.r != tint.r ||
      m_parseColor.g != tint.g || m_parseColor.b != tint.b || m_parseColor.a != tint.a) {
    RichText::Parse(m_text, RichTextStyle{size, tint, font().get()}, m_richText, m_parsed);
    m_parseVersion = m_version;
    m_parseSize = size;
    m_parseColor = tint;
  }
  return m_parsed;
}

Vector2 Text::Layout(const ParsedRichText& parsed, float wrapWidth, float emptyLineSize, float lineHeight,
                     std::vector<TextLine>& lines) {
  // Greedy wrapping, one pass over the characters. With advances of 1 and a wrap width of 5, "ab
  // cdef" overflows at 'e': the line ends after the space with width 2, "cd" is counted again as
  // 2, and the last line ends at 4. Empty text gives no lines and a zero block.
  lines.clear();
  const auto& chars = parsed.characters;
  const int count = static_cast<int>(chars.size());
  Vector2 block;
  int first = 0;
  float width = 0.0f;
  int lastSpace = -1;
  float widthAtSpace = 0.0f;

  auto finish = [&](int end, float lineWidth, int next) {  // the line is [first, end)
    // The tallest character sets the line's height. A '\n' belongs to the line it ends, so a blank
    // line takes the size of its own break, and emptyLineSize serves lines with nothing to
    // measure.
    float tallestOnLine = 0.0f;
    for (int k = first; k < end; ++k)
      tallestOnLine = Mathf::Max(tallestOnLine, chars[static_cast<std::size_t>(k)].size);
    TextLine line{first, end - first, lineWidth,
                  (tallestOnLine > 0.0f ? tallestOnLine : emptyLineSize) * lineHeight};
    lines.push_back(line);
    block.x = Mathf::Max(block.x, lineWidth);
    block.y += line.height;
    first = next;
  };

  for (int i = 0; i < count; ++i) {
    const TextCharacter& ch = chars[static_cast<std::size_t>(i)];
    if (ch.character == '\n') {
      finish(i + 1, width, i + 1);
      width = 0.0f, lastSpace = -1;
      continue;
    }
    // The test i > first gives each line at least one character, so one wider than the box cannot
    // stall the loop.
    if (width + ch.advance > wrapWidth + kFitSlack && i > first) {
      if (ch.character == ' ') {
        // The space that would cross the edge ends the line and takes no room.
        finish(i + 1, width, i + 1);
        width = 0.0f, lastSpace = -1;
        continue;
      }
      if (lastSpace >= first) {
        // Break at the last space, which stays on this line but takes no room.
        finish(lastSpace + 1, widthAtSpace, lastSpace + 1);
        width = 0.0f;
        // The characters after the space have already been passed, so their widths are summed
        // again for the new line.
        for (int k = lastSpace + 1; k < i; ++k) width += chars[static_cast<std::size_t>(k)].advance;
      } else {
        // With no space to break at, a long word is split just before the character that
        // overflows.
        finish(i, width, i);
        width = 0.0f;
      }
      lastSpace = -1;
    }
    if (ch.character == ' ') {
      lastSpace = i;
      // Taken before the space's own advance is added, so a break here leaves the space out of the
      // width.
      widthAtSpace = width;
    }
    width += ch.advance;
  }
  // A final '\n' opens one more, empty line: "a\n" has two lines.
  if (first < count || (count > 0 && chars.back().character == '\n')) finish(count, width, count);
  return block;
}

float Text::InnerWidth() const { return rectTransform().rect().width - m_margin.x - m_margin.z; }
float Text::InnerHeight() const { return rectTransform().rect().height - m_margin.y - m_margin.w; }
float Text::WrapWidth() const { return m_wordWrapping ? InnerWidth() : kUnbounded; }

float Text::AutoSize() const {
  Vector2 rect = rectTransform().rect().size();
  // The rect is part of the key because resizing does not raise the version.
  if (m_autoVersion == m_version && m_autoRect.x == rect.x && m_autoRect.y == rect.y) return m_autoSizeValue;
  float lineHeight = font()->lineHeight;
  float wrap = WrapWidth(), innerWidth = InnerWidth(), innerHeight = InnerHeight();
  auto fits = [&](float size) {
    Vector2 block = Layout(ParsedAt(size), wrap, size, lineHeight, m_scratchLines);
    return block.x <= innerWidth + kFitSlack && block.y <= innerHeight + kFitSlack;
  };
  float low = m_fontSizeMin, high = Mathf::Max(m_fontSizeMin, m_fontSizeMax);
  float chosen;
  // The ends are tried first: text that fits at the maximum needs no search, and text too big even
  // at the minimum stays at the minimum and overflows.
  if (fits(high)) {
    chosen = high;
  } else if (!fits(low)) {
    chosen = low;
  } else {
    // From here low always fits and high never does. Each step halves the gap, so after 24 a range
    // of 54 units is down to a few millionths.
    for (int step = 0; step < 24; ++step) {
      float middle = (low + high) * 0.5f;
      (fits(middle) ? low : high) = middle;
    }
    // Rounded down to hundredths so as not to pass the size that fitted: 17.438 becomes 17.43. The
    // Max keeps the rounding from going below the minimum.
    chosen = Mathf::Max(m_fontSizeMin, std::floor(low * 100.0f) / 100.0f);
  }
  m_autoSizeValue = chosen;
  m_autoVersion = m_version;
  m_autoRect = rect;
  return chosen;
}

float Text::fontSize() const { return m_autoSize ? AutoSize() : m_fontSize; }

const ParsedRichText& Text::parsedText() const { return ParsedAt(fontSize()); }

std::string Text::GetParsedText() const { return parsedText().text; }

const std::vector<TextLine>& Text::lines() const {
  float size = fontSize();
  float wrap = WrapWidth();
  if (m_linesVersion != m_version || m_linesSize != size || m_linesWidth != wrap) {
    m_linesBlock = Layout(ParsedAt(size), wrap, size, font()->lineHeight, m_lines);
    m_linesVersion = m_version;
    m_linesSize = size;
    m_linesWidth = wrap;
  }
  return m_lines;
}

bool Text::isTextOverflowing() const {
  // Called for its side effect: it brings m_linesBlock up to date.
  lines();
  return m_linesBlock.y > InnerHeight() + kFitSlack || m_linesBlock.x > InnerWidth() + kFitSlack;
}

float Text::preferredWidth() const {
  if (m_preferredWidthVersion != m_version) {
    // Auto-sized text asks for room at its largest size. Using the fitted size would make the
    // preferred size depend on the rect it helps to set.
    float size = m_autoSize ? m_fontSizeMax : m_fontSize;
    Vector2 block = Layout(ParsedAt(size), kUnbounded, size, font()->lineHeight, m_scratchLines);
    m_preferredWidth = block.x + m_margin.x + m_margin.z;
    m_preferredWidthVersion = m_version;
  }
  return m_preferredWidth;
}

float Text::preferredHeight() const {
  float wrap = WrapWidth();
  // Unlike the width, the height depends on where lines wrap, so the wrap width is part of the
  // key.
  if (m_preferredHeightVersion != m_version || m_preferredHeightWidth != wrap) {
    float size = m_autoSize ? m_fontSizeMax : m_fontSize;
    Vector2 block = Layout(ParsedAt(size), wrap, size, font()->lineHeight, m_scratchLines);
    m_preferredHeight = block.y + m_margin.y + m_margin.w;
    m_preferredHeightVersion = m_version;
    m_preferredHeightWidth = wrap;
  }
  return m_preferredHeight;
}

Vector2 Text::GetPreferredValues() const { return {preferredWidth(), preferredHeight()}; }

Vector2 Text::GetPreferredValues(float width, float height) const {
  float size = m_autoSize ? m_fontSizeMax : m_fontSize;
  float wrap = m_wordWrapping ? width - m_margin.x - m_margin.z : kUnbounded;
  Vector2 block = Layout(ParsedAt(size), wrap, size, font()->lineHeight, m_scratchLines);
  return {block.x + m_margin.x + m_margin.z, block.y + m_margin.y + m_margin.w};
}

Vector2 Text::GetPreferredValues(std::string_view text) const {
  return GetPreferredValues(text, kUnbounded, kUnbounded);
}

Vector2 Text::GetPreferredValues(std::string_view text, float width, float height) const {
  float size = m_autoSize ? m_fontSizeMax : m_fontSize;
  // Local parse and lines, so that measuring some other text leaves the cached results for this
  // one in place.
  ParsedRichText parsed;
  RichText::Parse(text, RichTextStyle{size, color(), font().get()}, m_richText, parsed);
  float wrap = m_wordWrapping ? width - m_margin.x - m_margin.z : kUnbounded;
  std::vector<TextLine> lines;
  Vector2 block = Layout(parsed, wrap, size, font()->lineHeight, lines);
  return {block.x + m_margin.x + m_margin.z, block.y + m_margin.y + m_margin.w};
}

}  // namespace Platform::UI
