#pragma once
// RichText: the text markup of the interface's texts, parsed into the characters a text
// shows with their style. Tags are angle-bracketed; a tag the renderer does not know, or a
// known one whose value does not parse, is shown as it stands, characters and all.
//
// Tags with an effect on what is measured or shown:
//   <b> <i> <u> <s>            style flags
//   <color=#RGB|#RGBA|#RRGGBB|#RRGGBBAA|name> or <#RRGGBB>, <alpha=#AA>   colour
//   <size=N|Nem|N%|+N|-N>     size: pixels, em or percent of the text's size, or a step
//   <mspace=N|Nem>            every character advances exactly that much
//   <cspace=N|Nem>            extra space after every character
//   <voffset=N|Nem>           raised (or lowered) characters
//   <sup> <sub>               superscript and subscript (half size)
//   <sprite=I>, <sprite index=I>, <sprite name="N">   an inline picture, 1 em wide
//   <br>                      a line break
//   <noparse>...</noparse>    the inside shown as it stands
// Known tags without a measurable effect here (stripped): align, font, mark, link, nobr,
// lowercase, uppercase, allcaps, smallcaps, line-height, line-indent, indent, margin,
// pos, space, width, rotate, style, gradient, material, page, font-weight.
// <waitfor=S> is the text animator's: it is kept out of the shown text and recorded, with
// the position of the character it precedes, for the animator to read.
// Closing tags (</size>) undo their opening tag; a stray closing tag of a known name is
// stripped. Numbers in tags are read in the invariant culture (a '.' decimal point).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math/Color.hpp"

namespace Platform::UI {

class FontAsset;

struct TextCharacter {
  char32_t character = 0;         // '\n' for a line break; 0 for a sprite
  std::uint32_t sourceIndex = 0;  // byte offset of the character (or tag) in the source
  float size = 0.0f;              // the size it is set at
  float advance = 0.0f;           // the width it takes on its line
  float verticalOffset = 0.0f;
  Color color = Color::white;
  bool bold = false;
  bool italic = false;
  bool superscript = false;
  bool subscript = false;
  bool isSprite = false;
  int spriteIndex = -1;
  std::string spriteName;
};

struct TextInlineTag {
  int characterIndex = 0;  // index in the parsed characters of the one that follows it
  std::string name;        // "waitfor"
  std::string value;       // as written ("0.5")
};

struct ParsedRichText {
  std::vector<TextCharacter> characters;
  std::vector<TextInlineTag> inlineTags;
  std::string text;  // the shown text without tags or sprites, UTF-8

  void Clear() {
    characters.clear();
    inlineTags.clear();
    text.clear();
  }
};

struct RichTextStyle {
  float fontSize = 36.0f;
  Color color = Color::white;
  const FontAsset* font = nullptr;  // metrics; the default ones when null
};

class RichText {
 public:
  // Parses into `out` (cleared first), reusing its storage. Without richText every
  // character is shown as it stands.
  static void Parse(std::string_view source, const RichTextStyle& style, bool richText, ParsedRichText& out);
  // The shown text alone.
  static std::string Strip(std::string_view source);
};

}  // namespace Platform::UI
