/*
 * Turns marked-up text into a flat list of characters, each carrying its final size, colour,
 * offset and advance. Run walks the source once: ReadTag splits a possible tag into views, Apply
 * changes the parser's state or emits a break or sprite, and whatever neither accepts is decoded
 * and emitted as plain text. Push stamps the current state onto each new character, so a tag
 * affects only what follows it. The parser is reused by later calls on the same thread, so Run has
 * to reset its state before reading.
 */
#include "platform/engine/ui/RichText.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "platform/engine/ui/FontAsset.hpp"
#include "platform/engine/core/TextEncoding.hpp"

namespace Platform::UI {

namespace {

// The '>' has to come within this many bytes of the '<', which bounds the scan that each stray '<'
// costs.
constexpr std::size_t kLongestTag = 128;

// --- tag text ------------------------------------------------------------------------------------

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts matter: std::tolower is undefined for negative values, which the bytes of
           // non-ASCII UTF-8 text are where char is signed.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::string_view Unquote(std::string_view s) {
  // Both ends must carry the same quote, and the length check keeps a lone quote from matching
  // itself.
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
    return s.substr(1, s.size() - 2);
  return s;
}

// The views point into the source text (or at a literal, for "#"), so whatever outlives the parse
// must be copied out of them, as EmitSprite and the waitfor branch do.
struct Tag {
  bool closing = false;
  std::string_view name;
  std::string_view value;  // unquoted; empty without '='
  bool hasValue = false;
  std::string_view attributes;  // what follows the name and value
  std::size_t end = 0;          // just after '>'
};

bool ReadTag(std::string_view s, std::size_t start, Tag& tag) {
  std::size_t close = std::string_view::npos;
  for (std::size_t k = start + 1; k < s.size() && k - start <= kLongestTag; ++k) {
    // A second '<' before any '>' means the first was plain text: in "a <b <i>" the scan from the
    // first '<' gives up and <i> is still found later.
    if (s[k] == '<') return false;
    if (s[k] == '>') {
      close = k;
      break;
    }
  }
  if (close == std::string_view::npos) return false;
  std::string_view content = s.substr(start + 1, close - start - 1);
  if (content.empty() || content.front() == ' ') return false;
  tag = Tag();
  tag.end = close + 1;
  if (content.front() == '/') {
    tag.closing = true;
    content.remove_prefix(1);
  }
  // The value keeps its '#', because HexColor insists on one.
  if (!content.empty() && content.front() == '#') {  // <#RRGGBB>
    tag.name = "#";
    tag.value = content;
    tag.hasValue = true;
    return true;
  }
  std::size_t n = 0;
  while (n < content.size() &&
         (std::isalnum(static_cast<unsigned char>(content[n])) || content[n] == '-' || content[n] == '_'))
    ++n;
  if (n == 0) return false;
  tag.name = content.substr(0, n);
  std::string_view rest = content.substr(n);
  if (!rest.empty() && rest.front() == '=') {
    rest.remove_prefix(1);
    // v counts the bytes of the value with its quotes. A quoted value may hold spaces, an unquoted
    // one ends at the first: font="A B" x=1 gives the value A B and leaves x=1 as attributes.
    std::size_t v = 0;
    if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) {
      std::size_t q = rest.find(rest.front(), 1);
      if (q == std::string_view::npos) return false;
      v = q + 1;
    } else {
      while (v < rest.size() && rest[v] != ' ') ++v;
    }
    tag.value = Unquote(rest.substr(0, v));
    tag.hasValue = true;
    rest.remove_prefix(v);
  } else if (!rest.empty() && rest.front() != ' ') {
    // Any other character directly after the name spoils the tag, so <br/> is shown as typed.
    return false;
  }
  tag.attributes = Trim(rest);
  return true;
}

// The value of `key="..."` among space-separated attributes.
bool Attribute(std::string_view attributes, std::string_view key, std::string_view& value) {
  // Takes one name=value pair off the front per turn. Looking for name in index="3" name="x", the
  // first turn skips the three bytes of "3" and the second finds x.
  while (!attributes.empty()) {
    attributes = Trim(attributes);
    std::size_t eq = attributes.find('=');
    if (eq == std::string_view::npos) return false;
    std::string_view name = Trim(attributes.substr(0, eq));
    std::string_view rest = attributes.substr(eq + 1);
    std::size_t v = 0;
    if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) {
      std::size_t q = rest.find(rest.front(), 1);
      if (q == std::string_view::npos) return false;
      v = q + 1;
    } else {
      while (v < rest.size() && rest[v] != ' ') ++v;
    }
    if (EqualsNoCase(name, key)) {
      value = Unquote(rest.substr(0, v));
      return true;
    }
    attributes = rest.substr(v);
  }
  return false;
}

// --- values ----------------------------------------------------------------------------------------

bool Number(std::string_view s, float& out) {
  if (s.empty()) return false;
  // std::from_chars accepts a leading minus but not a plus.
  if (s.front() == '+') s.remove_prefix(1);
  const char* first = s.data();
  const char* last = s.data() + s.size();
  auto [end, error] = std::from_chars(first, last, out, std::chars_format::fixed);
  // The whole string must be used up: "12abc" stops at 'a', and "1e3" stops at 'e' because the
  // fixed format takes no exponent. out may already have been written by then, so it only counts
  // when the result is true.
  return error == std::errc() && end == last;
}

bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && EqualsNoCase(s.substr(s.size() - suffix.size()), suffix);
}

// N units, N em (of `em`), or with percent allowed N% (of `em`).
bool Length(std::string_view s, float em, bool percent, float& out) {
  // With em = 20, "1.5em" gives 30, "50%" gives 10 and "12px" gives 12. Where percent is not
  // allowed the '%' stays on and makes Number fail.
  float n = 0.0f;
  if (EndsWith(s, "em")) {
    if (!Number(s.substr(0, s.size() - 2), n)) return false;
    out = n * em;
    return true;
  }
  if (percent && EndsWith(s, "%")) {
    if (!Number(s.substr(0, s.size() - 1), n)) return false;
    out = n / 100.0f * em;
    return true;
  }
  if (EndsWith(s, "px")) s.remove_suffix(2);
  if (!Number(s, n)) return false;
  out = n;
  return true;
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool HexColor(std::string_view s, Color& out) {
  if (s.empty() || s.front() != '#') return false;
  s.remove_prefix(1);
  std::array<int, 8> d{};
  for (std::size_t k = 0; k < s.size(); ++k) {
    // The bound is tested before the write, so a ninth digit is refused instead of running past
    // the array.
    if (k >= d.size() || (d[k] = Hex(s[k])) < 0) return false;
  }
  auto pair = [&](std::size_t k) { return static_cast<float>(d[k] * 16 + d[k + 1]) / 255.0f; };
  // Times 17 doubles the digit, so short and long forms agree: 'A' is 10 * 17 = 170, the same as
  // "AA".
  auto single = [&](std::size_t k) { return static_cast<float>(d[k] * 17) / 255.0f; };
  // The number of digits picks the form; 5, 7 or none at all are refused.
  switch (s.size()) {
    case 3:
      out = {single(0), single(1), single(2), 1.0f};
      return true;
    case 4:
      out = {single(0), single(1), single(2), single(3)};
      return true;
    case 6:
      out = {pair(0), pair(2), pair(4), 1.0f};
      return true;
    case 8:
      out = {pair(0), pair(2), pair(4), pair(6)};
      return true;
    default:
      return false;
  }
}

bool NamedColor(std::string_view s, Color& out) {
  struct Named {
    std::string_view name;
    Color color;
  };
  static constexpr Named kNames[] = {{"black", {0, 0, 0, 1}},
                                     {"blue", {0, 0, 1, 1}},
                                     {"green", {0, 1, 0, 1}},
                                     {"orange", {1, 128 / 255.0f, 0, 1}},
                                     {"purple", {160 / 255.0f, 32 / 255.0f, 240 / 255.0f, 1}},
                                     {"red", {1, 0, 0, 1}},
                                     {"white", {1, 1, 1, 1}},
                                     {"yellow", {1, 1, 0, 1}}};
  for (const Named& n : kNames)
    if (EqualsNoCase(s, n.name)) {
      out = n.color;
      return true;
    }
  return false;
}

// Apply accepts these names, opening or closing and with any value, and does nothing. A name
// neither here nor handled by Apply is shown as text.
constexpr std::string_view kWithoutEffect[] = {
    "align",     "font",        "mark",        "link",     "nobr",   "lowercase",  "uppercase", "allcaps",
    "smallcaps", "line-height", "line-indent", "indent",   "margin", "pos",        "space",     "width",
    "rotate",    "style",       "gradient",    "material", "page",   "font-weight"};

// --- the parser ------------------------------------------------------------------------------------

class Parser {
 public:
  void Run(std::string_view source, const RichTextStyle& style, bool richText, ParsedRichText& out) {
    out.Clear();
    m_out = &out;
    m_base = style.fontSize;
    m_baseColor = style.color;
    if (style.font) {
      m_advance = style.font->characterAdvance;
      m_spriteAdvance = style.font->spriteAdvance;
      m_script = style.font->scriptScale;
    } else {
      m_advance = 0.5f, m_spriteAdvance = 1.0f, m_script = 0.5f;
    }
    // clear() keeps the capacity of each stack, which is what makes reusing the parser worthwhile.
    m_sizes.clear();
    m_colors.clear();
    m_mspaces.clear();
    m_cspaces.clear();
    m_voffsets.clear();
    m_alpha = -1.0f;
    m_bold = m_italic = m_superscript = m_subscript = 0;
    bool noparse = false;

    // No step in the loop header: an accepted tag moves i to its end, and otherwise Decode moves
    // it past one character.
    for (std::size_t i = 0; i < source.size();) {
      if (richText && source[i] == '<') {
        // Inside noparse only the exact closing tag is looked for, so <noparse><b></noparse> shows
        // <b>. If it never comes, the rest of the text is literal.
        if (noparse) {
          constexpr std::string_view kEnd = "</noparse>";
          if (i + kEnd.size() <= source.size() && EqualsNoCase(source.substr(i, kEnd.size()), kEnd)) {
            noparse = false;
            i += kEnd.size();
            continue;
          }
        } else {
          Tag tag;
          if (ReadTag(source, i, tag)) {
            if (!tag.closing && EqualsNoCase(tag.name, "noparse") && !tag.hasValue) {
              noparse = true;
              i = tag.end;
              continue;
            }
            // A refused tag falls through and only its '<' is emitted; reading resumes at the next
            // character, so in "<foo><b>" the <b> still works.
            if (Apply(tag, static_cast<std::uint32_t>(i))) {
              i = tag.end;
              continue;
            }
          }
        }
      }
      std::uint32_t at = static_cast<std::uint32_t>(i);
      char32_t cp = TextEncoding::Decode(source, i);
      // Dropping '\r' makes "\r\n" a single line break.
      if (cp == '\r') continue;
      Emit(cp, at);
    }
  }

 private:
  float Size() const { return m_sizes.empty() ? m_base : m_sizes.back(); }
  // Nested <sup> or <sub> tags shrink the text once, not once per level.
  float SetSize() const { return (m_superscript > 0 || m_subscript > 0) ? Size() * m_script : Size(); }

  // The reference lasts only until the next Push, which may move the vector's storage.
  TextCharacter& Push(char32_t cp, std::uint32_t at) {
    TextCharacter& ch = m_out->characters.emplace_back();
    ch.character = cp;
    ch.sourceIndex = at;
    ch.size = SetSize();
    ch.verticalOffset = m_voffsets.empty() ? 0.0f : m_voffsets.back();
    Color color = m_colors.empty() ? m_baseColor : m_colors.back();
    // The alpha tag wins over the alpha of the colour, even of a colour opened after it.
    if (m_alpha >= 0.0f) color.a = m_alpha;
    ch.color = color;
    ch.bold = m_bold > 0;
    ch.italic = m_italic > 0;
    ch.superscript = m_superscript > 0;
    ch.subscript = m_subscript > 0;
    return ch;
  }

  // mspace replaces the natural advance and cspace is added to either. At size 20 with an advance
  // of 0.5 em that is 10; cspace=2 makes it 12, and mspace=8 as well makes it 10.
  float Advance(float em) const {
    float advance = m_mspaces.empty() ? em : m_mspaces.back();
    return advance + (m_cspaces.empty() ? 0.0f : m_cspaces.back());
  }

  // Line breaks take no width, whatever spacing is in force.
  void Emit(char32_t cp, std::uint32_t at) {
    TextCharacter& ch = Push(cp, at);
    ch.advance = cp == '\n' ? 0.0f : Advance(m_advance * ch.size);
    TextEncoding::Append(m_out->text, cp);
  }

  // Nothing is added to the plain text, so with sprites present its characters and the entries of
  // characters no longer line up one to one. The character code 0 also keeps Text::Layout from
  // treating a sprite as a space or a break.
  void EmitSprite(int index, std::string_view name, std::uint32_t at) {
    TextCharacter& ch = Push(0, at);
    ch.isSprite = true;
    ch.spriteIndex = index;
    ch.spriteName.assign(name);
    ch.advance = Advance(m_spriteAdvance * ch.size);
  }

  template <typename T>
  static void Pop(std::vector<T>& stack) {
    if (!stack.empty()) stack.pop_back();
  }
  static void Down(int& counter) {
    // Stopping at zero keeps a stray closing tag from cancelling a later opening one.
    if (counter > 0) --counter;
  }

  // Returns true when the tag is used up and false when Run should show it as text. Each branch
  // checks its input before touching any state, so a refused tag leaves no trace; new branches
  // must do the same.
  bool Apply(const Tag& tag, std::uint32_t at) {
    std::string_view name = tag.name;
    auto is = [&](std::string_view n) { return EqualsNoCase(name, n); };

    // u and s have no counter: they are accepted and stripped, but leave no mark on the
    // characters.
    if (is("b") || is("i") || is("u") || is("s") || is("sup") || is("sub")) {
      if (tag.hasValue) return false;
      int* counter = is("b")     ? &m_bold
                     : is("i")   ? &m_italic
                     : is("sup") ? &m_superscript
                     : is("sub") ? &m_subscript
                                 : nullptr;
      if (counter) {
        if (tag.closing)
          Down(*counter);
        else
          ++*counter;
      }
      return true;
    }
    if (is("br")) {
      if (tag.closing || tag.hasValue) return false;
      Emit('\n', at);
      return true;
    }
    // Both spellings share one stack, so </color> also closes <#RRGGBB>.
    if (is("#") || is("color")) {
      if (tag.closing) {
        if (tag.hasValue) return false;
        Pop(m_colors);
        return true;
      }
      Color color;
      if (!tag.hasValue || !(HexColor(tag.value, color) || (!is("#") && NamedColor(tag.value, color))))
        return false;
      m_colors.push_back(color);
      return true;
    }
    if (is("alpha")) {
      if (tag.closing) {
        if (tag.hasValue) return false;
        // Alpha is a single value and not a stack: closing it goes back to the colour's own alpha,
        // not to an earlier alpha tag.
        m_alpha = -1.0f;
        return true;
      }
      std::string_view v = tag.value;
      if (!tag.hasValue || v.size() != 3 || v.front() != '#') return false;
      int high = Hex(v[1]), low = Hex(v[2]);
      if (high < 0 || low < 0) return false;
      m_alpha = static_cast<float>(high * 16 + low) / 255.0f;
      return true;
    }
    if (is("size")) {
      if (tag.closing) {
        if (tag.hasValue) return false;
        Pop(m_sizes);
        return true;
      }
      if (!tag.hasValue || tag.value.empty()) return false;
      float size = 0.0f;
      std::string_view v = tag.value;
      // A sign makes it a step from the text's base size, not from the enclosing tag: with base
      // 36, <size=+4> is 40 even inside <size=50%>. A step takes a bare number, so +2em is
      // refused.
      if (v.front() == '+' || v.front() == '-') {
        float step = 0.0f;
        if (!Number(v.substr(1), step)) return false;
        size = m_base + (v.front() == '+' ? step : -step);
      } else if (!Length(v, m_base, true, size)) {
        return false;
      }
      m_sizes.push_back(size);
      return true;
    }
    if (is("mspace") || is("cspace") || is("voffset")) {
      std::vector<float>& stack = is("mspace") ? m_mspaces : is("cspace") ? m_cspaces : m_voffsets;
      if (tag.closing) {
        if (tag.hasValue) return false;
        Pop(stack);
        return true;
      }
      float value = 0.0f;
      // Here em means the size in force at the tag, before any superscript scaling. The result is
      // fixed at that point and does not follow later size tags.
      if (!tag.hasValue || !Length(tag.value, Size(), false, value)) return false;
      stack.push_back(value);
      return true;
    }
    if (is("sprite")) {
      if (tag.closing) return false;
      float index = 0.0f;
      std::string_view attribute;
      // Tried in order: a bare number, then the index attribute, then the name. A value that is
      // not a number is passed over, so <sprite="x" index=2> gives sprite 2.
      if (tag.hasValue && Number(tag.value, index) && tag.attributes.empty()) {
        EmitSprite(static_cast<int>(index), {}, at);
        return true;
      }
      if (Attribute(tag.attributes, "index", attribute) && Number(attribute, index)) {
        EmitSprite(static_cast<int>(index), {}, at);
        return true;
      }
      if (Attribute(tag.attributes, "name", attribute) && !attribute.empty()) {
        EmitSprite(-1, attribute, at);
        return true;
      }
      return false;
    }
    if (is("waitfor")) {
      float seconds = 0.0f;
      if (tag.closing || !tag.hasValue || !Number(tag.value, seconds)) return false;
      // The current count is the index of the next character, or one past the end when the tag
      // comes last. Number only checks the value; the text is stored as written.
      m_out->inlineTags.push_back(
          {static_cast<int>(m_out->characters.size()), "waitfor", std::string(tag.value)});
      return true;
    }
    for (std::string_view known : kWithoutEffect)
      if (is(known)) return true;
    return false;
  }

  // Belongs to the caller and is meaningful only while Run is working; the parser itself lives on
  // afterwards.
  ParsedRichText* m_out = nullptr;
  float m_base = 0.0f;
  Color m_baseColor;
  float m_advance = 0.5f, m_spriteAdvance = 1.0f, m_script = 0.5f;
  std::vector<float> m_sizes, m_mspaces, m_cspaces, m_voffsets;
  std::vector<Color> m_colors;
  // Negative means that no alpha tag is open.
  float m_alpha = -1.0f;
  int m_bold = 0, m_italic = 0, m_superscript = 0, m_subscript = 0;
};

}  // namespace

void RichText::Parse(std::string_view source, const RichTextStyle& style, bool richText,
                     ParsedRichText& out) {
  // One parser per thread keeps its tag stacks between calls: parsing allocates nothing
  // once warmed up.
  thread_local Parser parser;
  parser.Run(source, style, richText, out);
}

std::string RichText::Strip(std::string_view source) {
  ParsedRichText parsed;
  // The default style will do, since sizes and colours never reach the plain text.
  Parse(source, RichTextStyle{}, true, parsed);
  return parsed.text;
}

}  // namespace Platform::UI
