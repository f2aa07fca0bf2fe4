// The conversion of a text block's HTML into the rich-text renderer's markup, bottom-up.

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <string_view>

#include "quillarc/challenges/inbox/post/InboxLog.hpp"
#include "quillarc/challenges/inbox/post/Pattern.hpp"
#include "quillarc/challenges/inbox/post/RichTextBlock.hpp"

namespace Quillarc::Framework::Systems::Messaging {

namespace {

// A name in this list goes to the markup unchanged, with the converted children between its
// opening and closing tag. The comparison is exact and covers the whole name, so a longer name
// that merely begins with one of these, such as "strong" with its "s", is not caught here and
// reaches the later rules.
constexpr std::array<std::string_view, 13> kPassThroughTags{"i",    "b",    "lowercase", "uppercase", "smallcaps",
                                                            "br",   "nobr", "page",      "mark",      "s",
                                                            "u",    "sup",  "sub"};
// These elements carry their value inside the element name itself, as in an element named
// "size=120%", so they are matched by how the name starts and not by an attribute.
constexpr std::array<std::string_view, 20> kPassThroughPrefixes{
    "align=",   "color=",  "alpha=", "cspace=", "font=",  "indent=", "line-height=", "link=",   "margin=", "mark=",
    "mspace=",  "noparse", "pos=",   "size=",   "space=", "sprite",  "sprite=",      "style=",  "voffset=", "width="};

struct NamedColour {
  std::string_view name;
  unsigned rgb;
};
// The colour names the engine's HTML colour parser knows.
constexpr std::array<NamedColour, 23> kNamedColours{{{"red", 0xff0000},       {"cyan", 0x00ffff},
                                                     {"blue", 0x0000ff},      {"darkblue", 0x0000a0},
                                                     {"lightblue", 0xadd8e6}, {"purple", 0x800080},
                                                     {"yellow", 0xffff00},    {"lime", 0x00ff00},
                                                     {"fuchsia", 0xff00ff},   {"white", 0xffffff},
                                                     {"silver", 0xc0c0c0},    {"grey", 0x808080},
                                                     {"gray", 0x808080},      {"black", 0x000000},
                                                     {"orange", 0xffa500},    {"brown", 0xa52a2a},
                                                     {"maroon", 0x800000},    {"green", 0x008000},
                                                     {"olive", 0x808000},     {"navy", 0x000080},
                                                     {"teal", 0x008080},      {"aqua", 0x00ffff},
                                                     {"magenta", 0xff00ff}}};

// The cast to unsigned char is needed because tolower is undefined for a negative value, which a
// byte of a UTF-8 sequence is wherever char is signed.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n\f\v");
  // Text of blanks only must leave here: substr would throw if it were given npos as its start.
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n\f\v");
  return std::string(text.substr(first, last - first + 1));
}

std::string Hex(unsigned rgb) {
  char text[8];
  // The eight bytes hold the hash, six digits and the terminating null. The mask keeps a larger
  // number from needing more digits, and the zero padding keeps dark colours at full length: 0x80
  // becomes "#000080".
  std::snprintf(text, sizeof text, "#%06x", rgb & 0xffffffu);
  return text;
}

// Empty text passes, since there is no digit to object to. HtmlColour still turns a lone "#" away,
// because a length of zero fits none of its forms.
bool IsHexDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// A whole run of ASCII digits in the base, or none; never throws.
std::optional<unsigned> Number(std::string_view digits, int base) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  // from_chars stops at the first character it can't use and reports success for what came before,
  // so the end must be compared too: "12px" reads as 12 but is refused. A number too large for the
  // type is refused through the error.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" and the colour names; alpha is dropped.
std::optional<unsigned> HtmlColour(const std::string& colour) {
  if (!colour.empty() && colour[0] == '#') {
    std::string_view digits = std::string_view(colour).substr(1);
    if (!IsHexDigits(digits)) return std::nullopt;
    if (digits.size() == 3 || digits.size() == 4) {
      unsigned rgb = 0;
      // A single digit stands for the same digit twice, which is a multiplication by 17: f is 15,
      // and 15 * 17 is 255. So "#f80" gives 0xff8800. The loop ends after three digits, which
      // drops the alpha of the four-digit form.
      for (std::size_t i = 0; i < 3; ++i) rgb = (rgb << 8) | (Number(digits.substr(i, 1), 16).value_or(0) * 17);
      return rgb;
    }
    if (digits.size() == 6 || digits.size() == 8) return Number(digits.substr(0, 6), 16);
    return std::nullopt;
  }
  const std::string name = Lower(colour);
  for (const NamedColour& named : kNamedColours)
    if (named.name == name) return named.rgb;
  return std::nullopt;
}

// Each declaration wraps what the ones before it made: the first is innermost. The tags are
// gathered and joined once, so a long list of declarations costs only its own length.
std::string Wrap(const std::string& inner, const RichTextBlock::StyleMap& style, bool paragraph) {
  // The values are views into the style list, so the list must outlive this call. A temporary from
  // ReadStyle does, because it lives until the caller's whole expression ends.
  std::vector<std::pair<const char*, std::string_view>> tags;  // tag name, value
  for (const auto& [name, value] : style) {
    if (name == "color")
      tags.emplace_back("color", value);
    else if (paragraph && name == "text-align")
      tags.emplace_back("align", value);
  }
  std::string text;
  // Opening tags are written last to first and closing tags first to last, so that they nest
  // properly. For "color:red; text-align:center" on a paragraph the order is align, color, the
  // text, end of color, end of align.
  for (auto tag = tags.rbegin(); tag != tags.rend(); ++tag) {
    text += '<';
    text += tag->first;
    text += '=';
    text += tag->second;
    text += '>';
  }
  text += inner;
  for (const auto& tag : tags) {
    text += "</";
    text += tag.first;
    text += '>';
  }
  // A paragraph ends its line even when it has no style at all; a span never adds a break.
  if (paragraph) text += '\n';
  return text;
}

// The style declarations a conversion could not read: told once, shortly, however many.
struct StyleIssues {
  // The count covers every unreadable declaration, while the three texts describe the first one
  // only and stay empty as long as the count is zero.
  std::size_t count = 0;
  std::string first;
  std::string element;
  std::string attribute;
};

// At most a line's worth of a text for the log, cut on a character boundary.
std::string Shortened(std::string_view text) {
  constexpr std::size_t kShown = 60;
  if (text.size() <= kShown) return std::string(text);
  // The text is longer than the limit here, so index 60 is valid. A byte of the form 10xxxxxx
  // continues a character, so the cut moves back until it stands at the start of one.
  std::size_t cut = kShown;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "...";
}

void Report(const StyleIssues& issues) {
  if (issues.count == 0) return;
  std::string line = "Incorrect text styling: " + Shortened(issues.first) + " OF <" + issues.element + " style=\"" +
                     Shortened(issues.attribute) + "\">";
  // The first issue is already spelled out in the line, hence the subtraction: three unreadable
  // declarations read as one shown "and 2 more".
  if (issues.count > 1) line += " (and " + std::to_string(issues.count - 1) + " more)";
  InboxWarning(line);
}

// Splits the style attribute at semicolons and adds what it can't read to the caller's issues
// without logging. That lets Convert gather one tally over a whole tree. Repeated names are kept
// in order, so Wrap nests a tag for each of them.
RichTextBlock::StyleMap ReadStyle(xmlNodePtr node, StyleIssues& issues) {
  RichTextBlock::StyleMap style;
  const std::optional<std::string> attribute = Html::Attribute(node, "style");
  if (!attribute) return style;
  std::size_t start = 0;
  while (start <= attribute->size()) {
    std::size_t end = attribute->find(';', start);
    if (end == std::string::npos) end = attribute->size();
    const std::string declaration = Trim(std::string_view(*attribute).substr(start, end - start));
    // Moved on before the empty check, since the continue below would otherwise read the same
    // piece forever. After the last piece, start is one past the size, which ends the loop.
    start = end + 1;
    if (declaration.empty()) continue;
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
      const std::size_t colon = declaration.find(':', from);
      // Without a further colon the length becomes npos minus from, a huge number that substr cuts
      // down to the rest of the text.
      parts.push_back(Lower(Trim(std::string_view(declaration).substr(from, colon - from))));
      if (colon == std::string::npos) break;
      from = colon + 1;
    }
    // Exactly one colon makes a declaration readable: "Color: Red" yields "color" and "#ff0000". A
    // word without a colon, or a value that contains one itself, has one or three parts and is
    // counted as an issue.
    if (parts.size() == 2) {
      style.emplace_back(parts[0], parts[0] == "color" ? RichTextBlock::ParseRGB(parts[1]) : parts[1]);
    } else if (issues.count++ == 0) {
      issues.first = declaration;
      issues.element = Html::Name(node);
      issues.attribute = *attribute;
    }
  }
  return style;
}

// Works depth first: the children are converted and joined before the node's own tag is chosen, so
// every rule below only has to wrap finished markup. A null node gives empty text.
std::string Convert(xmlNodePtr node, StyleIssues& issues) {
  if (!node) return {};
  // The text as it stood in the body: entities are decoded once, after the conversion.
  if (Html::IsText(node)) return Html::Escape(reinterpret_cast<const char*>(node->content ? node->content : BAD_CAST ""));
  std::string inner;
  for (xmlNodePtr child = node->children; child; child = child->next) inner += Convert(child, issues);
  if (!Html::IsElement(node)) return inner;

  const std::string name = Html::Name(node);
  // The line break is the one name here written without a closing tag, and anything converted from
  // its children is dropped.
  if (std::find(kPassThroughTags.begin(), kPassThroughTags.end(), name) != kPassThroughTags.end())
    return name == "br" ? std::string("<br>") : "<" + name + ">" + inner + "</" + name + ">";
  // The closing tag is the name up to the equals sign, so "size=120%" closes as "size". A name
  // without one, such as "noparse", is used whole because substr accepts npos as a length.
  for (std::string_view prefix : kPassThroughPrefixes)
    if (name.starts_with(prefix)) return "<" + name + ">" + inner + "</" + name.substr(0, name.find('=')) + ">";

  if (name == "strong") return "<b>" + inner + "</b>";
  if (name == "em") return "<i>" + inner + "</i>";
  if (name == "li") return "* " + inner;
  if (name == "h1") return "<size=200%>" + inner + "</size>";
  if (name == "h2") return "<size=160%>" + inner + "</size>";
  if (name == "h3") return "<size=130%>" + inner + "</size>";
  if (name == "p") return Wrap(inner, ReadStyle(node, issues), true);
  if (name == "span") return Wrap(inner, ReadStyle(node, issues), false);
  if (name == "font") {
    // Only the color attribute of a font element is used. Without it the element leaves no tag,
    // just its content.
    if (auto colour = Html::Attribute(node, "color"))
      return "<color=" + RichTextBlock::ParseRGB(*colour) + ">" + inner + "</color>";
    return inner;
  }
  // An element with no rule loses its tag but keeps its converted content, so no text disappears
  // with an unknown tag.
  return inner;
}

}  // namespace

// One issues record is handed through the whole recursion and reported after it, which is what
// limits a conversion to a single warning.
std::string RichTextBlock::ConvertHtmlToMarkup(xmlNodePtr node) {
  StyleIssues issues;
  std::string markup = Convert(node, issues);
  Report(issues);
  return markup;
}

RichTextBlock::StyleMap RichTextBlock::ParseStyleAttribute(xmlNodePtr node) {
  StyleIssues issues;
  StyleMap style = ReadStyle(node, issues);
  Report(issues);
  return style;
}

// Tries three readings in turn: the rgb() form, then hex digits or a colour name, then the text as
// it stands. The first two give "#rrggbb"; "rgb(255, 128, 0)" becomes "#ff8000".
std::string RichTextBlock::ParseRGB(const std::string& colour) {
  // ASCII digits only: under Unicode classes \d also takes other scripts' digits, which are
  // no number to the parser below.
  static const Pattern rgb("rgb\\((?<r>[0-9]{1,3}),\\s*(?<g>[0-9]{1,3}),\\s*(?<b>[0-9]{1,3})\\)");
  if (rgb.IsMatch(colour)) {
    unsigned value = 0;
    for (const char* component : {"r", "g", "b"}) {
      // Three digits can reach 999, so a component is capped at 255: 300 counts as 255. Without
      // the cap its upper bits would spill into the component shifted in before it.
      const unsigned part = std::min(255u, Number(rgb.Group(colour, component).value_or(""), 10).value_or(0));
      value = (value << 8) | part;
    }
    return Hex(value);
  }
  if (auto parsed = HtmlColour(colour)) return Hex(*parsed);
  // What is no known colour isn't an error: it is returned in lower case without its hashes, so
  // "#12345" becomes "12345" and "Crimson" becomes "crimson".
  std::string text = Lower(colour);
  std::erase(text, '#');
  return text;
}

}  // namespace Quillarc::Framework::Systems::Messaging
