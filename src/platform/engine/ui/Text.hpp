#pragma once
// Text: a graphic that shows rich text (see RichText for the tags) in its rectangle.
//
// What it measures follows the font's metrics table (see FontAsset): with the default font
// at size 20 each character is 10 wide and a line 24 high, so "Hello" prefers 50 x 24.
// Lines break at line feeds (and <br>), and, with word wrapping on, before a word that
// would cross the rect's inner width (the width less the margins); the space at a break is
// dropped and a word wider than the line is broken between characters.
//   preferredWidth   the widest line without wrapping, plus the side margins
//   preferredHeight  the lines at the current width (wrapped when wrapping is on), plus the
//                    top and bottom margins
// With auto-sizing the size is the largest in [fontSizeMin, fontSizeMax] at which the
// text fits the inner rect (found to a hundredth); the preferred sizes are measured at
// fontSizeMax. As a layout element: min 0, no flexible size, priority 0.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/ui/FontAsset.hpp"
#include "platform/engine/ui/Graphic.hpp"
#include "platform/engine/ui/layout/LayoutInterfaces.hpp"
#include "platform/engine/ui/RichText.hpp"

namespace Platform::UI {

AERORIG_ENUM(TextAlignmentOptions, int, (TopLeft, 0), (Top, 1), (TopRight, 2), (Left, 3), (Center, 4),
             (Right, 5), (BottomLeft, 6), (Bottom, 7), (BottomRight, 8), (Justified, 9));
AERORIG_ENUM(TextOverflowModes, int, (Overflow, 0), (Ellipsis, 1), (Masking, 2), (Truncate, 3),
             (ScrollRect, 4), (Page, 5), (Linked, 6));

// Four corner colours the characters are tinted with, top to bottom.
struct VertexGradient {
  Color topLeft = Color::white;
  Color topRight = Color::white;
  Color bottomLeft = Color::white;
  Color bottomRight = Color::white;
  friend bool operator==(const VertexGradient&, const VertexGradient&) = default;
};

struct TextLine {
  int firstCharacter = 0;
  int characterCount = 0;
  float width = 0.0f;
  float height = 0.0f;
};

class Text : public Graphic, public ILayoutElement {
 public:
  const std::string& text() const noexcept { return m_text; }
  void SetText(std::string text);
  // The same, copying into the text's own storage: a text rewritten every frame allocates
  // only while it grows.
  void AssignText(std::string_view text);

  // The size set, or with auto-sizing the size chosen for the current rect.
  float fontSize() const;
  void SetFontSize(float size);
  bool enableAutoSizing() const noexcept { return m_autoSize; }
  void SetEnableAutoSizing(bool value);
  float fontSizeMin() const noexcept { return m_fontSizeMin; }
  void SetFontSizeMin(float size);
  float fontSizeMax() const noexcept { return m_fontSizeMax; }
  void SetFontSizeMax(float size);
  TextAlignmentOptions alignment() const noexcept { return m_alignment; }
  void SetAlignment(TextAlignmentOptions alignment) { m_alignment = alignment; }
  TextOverflowModes overflowMode() const noexcept { return m_overflowMode; }
  void SetOverflowMode(TextOverflowModes mode) { m_overflowMode = mode; }
  bool enableWordWrapping() const noexcept { return m_wordWrapping; }
  void SetEnableWordWrapping(bool value);
  // With the gradient on, the characters take its corner colours (times the text's colour).
  bool enableVertexGradient() const noexcept { return m_enableVertexGradient; }
  void SetEnableVertexGradient(bool value) noexcept { m_enableVertexGradient = value; }
  const VertexGradient& colorGradient() const noexcept { return m_colorGradient; }
  void SetColorGradient(const VertexGradient& gradient) noexcept { m_colorGradient = gradient; }
  bool richText() const noexcept { return m_richText; }
  void SetRichText(bool value);
  // Left, top, right, bottom.
  Vector4 margin() const noexcept { return m_margin; }
  void SetMargin(Vector4 margin);
  // How many characters a text animation shows so far (all by default).
  int maxVisibleCharacters() const noexcept { return m_maxVisibleCharacters; }
  void SetMaxVisibleCharacters(int count) noexcept { m_maxVisibleCharacters = count; }
  // Lines run from right to left (Arabic, Hebrew); kept for whoever lays the text out.
  bool isRightToLeftText() const noexcept { return m_rightToLeft; }
  void SetIsRightToLeftText(bool value) noexcept { m_rightToLeft = value; }

  const std::shared_ptr<FontAsset>& font() const;
  void SetFont(std::shared_ptr<FontAsset> font);
  // The material the text shares with its font's other texts, unless given its own.
  std::shared_ptr<Material> fontSharedMaterial() const;
  void SetFontSharedMaterial(std::shared_ptr<Material> material);
  // A material of this text's own (made from the shared one on first use).
  std::shared_ptr<Material> fontMaterial();
  std::shared_ptr<Material> materialForRendering() const override { return fontSharedMaterial(); }

  // The text without its tags.
  std::string GetParsedText() const;
  // The characters as shown (at the current size), and the animator's inline tags.
  const ParsedRichText& parsedText() const;
  int characterCount() const { return static_cast<int>(parsedText().characters.size()); }
  // The lines at the current rect.
  const std::vector<TextLine>& lines() const;
  int lineCount() const { return static_cast<int>(lines().size()); }
  // The lines need more room than the inner rect has.
  bool isTextOverflowing() const;

  // Width and height this text (or another, in this text's style) would take: unbounded,
  // or wrapped to the width given.
  Vector2 GetPreferredValues() const;
  Vector2 GetPreferredValues(float width, float height) const;
  Vector2 GetPreferredValues(std::string_view text) const;
  Vector2 GetPreferredValues(std::string_view text, float width, float height) const;
  void ForceMeshUpdate() { m_parseSize = -1.0f; }

  // --- layout element ---
  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float minWidth() const override { return 0.0f; }
  float preferredWidth() const override;
  float flexibleWidth() const override { return -1.0f; }
  float minHeight() const override { return 0.0f; }
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1.0f; }
  int layoutPriority() const override { return 0; }

 protected:
  void OnRectTransformDimensionsChange() override;

 private:
  void Changed();
  const ParsedRichText& ParsedAt(float size) const;
  // Breaks the parsed characters into lines (unbounded width: no wrapping); returns the
  // size of the block.
  static Vector2 Layout(const ParsedRichText& parsed, float wrapWidth, float emptyLineSize, float lineHeight,
                        std::vector<TextLine>& lines);
  float InnerWidth() const;
  float InnerHeight() const;
  float WrapWidth() const;
  float AutoSize() const;

  std::string m_text;
  float m_fontSize = 36.0f;
  bool m_autoSize = false;
  float m_fontSizeMin = 18.0f;
  float m_fontSizeMax = 72.0f;
  TextAlignmentOptions m_alignment = TextAlignmentOptions::TopLeft;
  TextOverflowModes m_overflowMode = TextOverflowModes::Overflow;
  bool m_wordWrapping = true;
  bool m_richText = true;
  bool m_enableVertexGradient = false;
  VertexGradient m_colorGradient;
  Vector4 m_margin;
  int m_maxVisibleCharacters = 99999;
  bool m_rightToLeft = false;
  mutable std::shared_ptr<FontAsset> m_font;
  std::shared_ptr<Material> m_sharedMaterial;
  std::shared_ptr<Material> m_instanceMaterial;

  // Caches, keyed by what they were computed from; m_version changes with every setting.
  std::uint64_t m_version = 1;
  mutable ParsedRichText m_parsed;
  mutable float m_parseSize = -1.0f;
  mutable Color m_parseColor;
  mutable std::uint64_t m_parseVersion = 0;
  mutable std::vector<TextLine> m_lines;
  mutable std::vector<TextLine> m_scratchLines;
  mutable Vector2 m_linesBlock;
  mutable std::uint64_t m_linesVersion = 0;
  mutable float m_linesWidth = -1.0f, m_linesSize = -1.0f;
  mutable float m_autoSizeValue = 0.0f;
  mutable std::uint64_t m_autoVersion = 0;
  mutable Vector2 m_autoRect{-1.0f, -1.0f};
  mutable float m_preferredWidth = 0.0f;
  mutable std::uint64_t m_preferredWidthVersion = 0;
  mutable float m_preferredHeight = 0.0f;
  mutable std::uint64_t m_preferredHeightVersion = 0;
  mutable float m_preferredHeightWidth = -1.0f;
};

}  // namespace Platform::UI
