/*
 * Parses post markup into a libxml2 tree and reads names, text, attributes and paths from its
 * nodes. Load rewrites valued markup tags, parses the result and checks the nesting before an
 * HtmlDocument takes ownership of the tree. Nodes are handed out as raw pointers into that tree,
 * so they must not be used after the document is destroyed, whereas the Html helpers return
 * strings that are copies. Html::Name undoes the rewriting done on loading.
 */
#include "quillarc/challenges/inbox/post/HtmlDocument.hpp"

#include <libxml/HTMLtree.h>
#include <libxml/xmlerror.h>
#include <libxml/xpath.h>

#include <atomic>
#include <cstdint>
#include <mutex>

#include "platform/engine/core/TextEncoding.hpp"
#include "quillarc/challenges/inbox/post/Pattern.hpp"

namespace Quillarc::Framework::Systems::Messaging {

namespace {

// Broken markup is repaired where possible instead of rejected, nothing is fetched over the
// network, and no default doctype is added to the tree.
constexpr int kParseOptions =
    HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET | HTML_PARSE_NODEFDTD;

// A markup tag with a value is not an HTML tag; its value moves into an attribute so that
// the parser keeps it, and the converter puts it back.
std::string KeepMarkupTags(std::string_view text) {
  // The value may not contain a quote or an angle bracket, so it can be placed inside a quoted
  // attribute without ending it early. Closing tags and values already in quotes do not match and
  // pass through unchanged.
  static const Pattern whole("<(?:align|color|alpha|cspace|font|indent|line-height|link|margin|mark|mspace|pos|size|"
                             "space|sprite|style|voffset|width)=[^<>\"]*>");
  if (!whole.IsMatch(text)) return std::string(text);
  return whole.Replace(text, [](std::string_view match) {
    const std::size_t equals = match.find('=');
    std::string name(match.substr(1, equals - 1));
    // The 2 accounts for the equals sign and the closing bracket: in "<size=20>" the length is 9
    // and equals is 5, which leaves 2 characters, "20".
    std::string value(match.substr(equals + 1, match.size() - equals - 2));
    return "<" + name + " " + HtmlDocument::kMarkupValueAttribute + "=\"" + value + "\">";
  });
}

// Depth counts the enclosing elements, including the html and body that the parser supplies. An
// element at exactly kMaxDepth passes. The walk returns at the first one beyond it, which also
// bounds its own recursion.
bool TooDeep(xmlNodePtr node, int depth) {
  for (xmlNodePtr child = node; child; child = child->next) {
    if (child->type == XML_ELEMENT_NODE) {
      if (depth + 1 > HtmlDocument::kMaxDepth) return true;
      if (TooDeep(child->children, depth + 1)) return true;
    }
  }
  return false;
}

// Takes the name without its ampersand and semicolon; "#x41" gives 4 * 16 + 1 = 65. None tells
// DecodeEntities to leave the text as written.
std::optional<std::uint32_t> EntityValue(std::string_view name) {
  if (name.size() > 1 && name[0] == '#') {
    const bool hex = name[1] == 'x' || name[1] == 'X';
    std::string_view digits = name.substr(hex ? 2 : 1);
    // Eight digits are the most that cannot overflow 32 bits in either base, so the range check
    // below sees the true value.
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    std::uint32_t code = 0;
    for (char c : digits) {
      int digit = -1;
      if (c >= '0' && c <= '9') digit = c - '0';
      else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
      else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      if (digit < 0) return std::nullopt;
      code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
    }
    // Surrogates, NUL and values past Unicode are no characters.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    return code;
  }
  // The lookup needs a terminated string, which a string_view does not promise.
  const std::string owned(name);
  const htmlEntityDesc* entity = htmlEntityLookup(reinterpret_cast<const xmlChar*>(owned.c_str()));
  if (!entity) return std::nullopt;
  return entity->value;
}

}  // namespace

namespace {
// A once_flag cannot be queried, so this separate flag answers ParserInitialised. It is set after
// xmlInitParser has returned.
std::atomic<bool> s_parserInitialised{false};
}  // namespace

void HtmlDocument::InitialiseParser() {
  static std::once_flag once;
  std::call_once(once, [] {
    xmlInitParser();
    s_parserInitialised = true;
  });
}

bool HtmlDocument::ParserInitialised() { return s_parserInitialised; }

std::unique_ptr<HtmlDocument> HtmlDocument::Load(std::string_view text, std::string* error) {
  const std::string source = KeepMarkupTags(text);
  // Clears the error left by earlier libxml2 work, so that a failure here is not reported with an
  // old message.
  xmlResetLastError();
  htmlDocPtr doc = htmlReadMemory(source.data(), static_cast<int>(source.size()), nullptr, "UTF-8", kParseOptions);
  if (!doc) {
    const xmlError* last = xmlGetLastError();
    if (error) *error = last && last->message ? std::string(last->message) : std::string("the document is empty");
    while (error && !error->empty() && (error->back() == '\n' || error->back() == ' ')) error->pop_back();
    return nullptr;
  }
  // No HtmlDocument owns the tree yet, so this path has to free it itself.
  if (TooDeep(doc->children, 0)) {
    xmlFreeDoc(doc);
    if (error) *error = "The document is nested more than 50 elements deep";
    return nullptr;
  }
  return std::unique_ptr<HtmlDocument>(new HtmlDocument(doc));
}

std::unique_ptr<HtmlDocument> HtmlDocument::CreateEmpty() {
  return std::unique_ptr<HtmlDocument>(new HtmlDocument(htmlNewDocNoDtD(nullptr, nullptr)));
}

HtmlDocument::~HtmlDocument() { xmlFreeDoc(m_doc); }

// Has three outcomes: none with a message when the expression cannot be evaluated, a null node
// when it selects nothing or yields a non-node result such as count(//a), and otherwise the first
// selected node. Callers must test both the optional and the pointer.
std::optional<xmlNodePtr> HtmlDocument::SelectSingleNode(const std::string& xpath, std::string* error) const {
  std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> context(xmlXPathNewContext(m_doc),
                                                                          &xmlXPathFreeContext);
  xmlResetLastError();
  std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> result(
      context ? xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(xpath.c_str()), context.get()) : nullptr,
      &xmlXPathFreeObject);
  if (!result) {
    const xmlError* last = xmlGetLastError();
    if (error) *error = last && last->message ? std::string(last->message) : std::string("cannot evaluate");
    while (error && !error->empty() && error->back() == '\n') error->pop_back();
    return std::nullopt;
  }
  if (result->type != XPATH_NODESET || !result->nodesetval || result->nodesetval->nodeNr == 0)
    return static_cast<xmlNodePtr>(nullptr);
  return result->nodesetval->nodeTab[0];
}

namespace Html {

std::string Name(xmlNodePtr node) {
  if (!node || !node->name) return {};
  std::string name(reinterpret_cast<const char*>(node->name));
  // Puts back the value that KeepMarkupTags moved, so a color tag with the value red is named
  // "color=red" again.
  if (node->type == XML_ELEMENT_NODE)
    if (auto value = Attribute(node, HtmlDocument::kMarkupValueAttribute)) name += "=" + *value;
  return name;
}

std::string TextContent(xmlNodePtr node) {
  xmlChar* content = xmlNodeGetContent(node);
  if (!content) return {};
  std::string text(reinterpret_cast<const char*>(content));
  xmlFree(content);
  return text;
}

// None means the attribute is absent, while an attribute written as empty gives an empty string.
// xmlGetProp returns an allocated copy, hence the xmlFree.
std::optional<std::string> Attribute(xmlNodePtr node, const char* name) {
  if (!node || node->type != XML_ELEMENT_NODE) return std::nullopt;
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  if (!value) return std::nullopt;
  std::string text(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return text;
}

std::string OuterHtml(xmlNodePtr node) {
  std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)> buffer(xmlBufferCreate(), &xmlBufferFree);
  if (!buffer || !node) return {};
  htmlNodeDump(buffer.get(), node->doc, node);
  return std::string(reinterpret_cast<const char*>(xmlBufferContent(buffer.get())), xmlBufferLength(buffer.get()));
}

std::string XPathOf(xmlNodePtr node) {
  xmlChar* path = xmlGetNodePath(node);
  if (!path) return {};
  std::string text(reinterpret_cast<const char*>(path));
  xmlFree(path);
  return text;
}

bool IsElement(xmlNodePtr node) { return node && node->type == XML_ELEMENT_NODE; }
bool IsText(xmlNodePtr node) { return node && (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE); }

// Steps to the first child, else the next sibling, else the next sibling of the nearest ancestor
// that has one. Climbing stops at root, so the walk stays within its subtree and then gives null.
// The node must not be null. Children of an entity reference belong to the entity's declaration
// and are not entered.
xmlNodePtr NextInDocumentOrder(xmlNodePtr node, xmlNodePtr root) {
  if (node->children && node->type != XML_ENTITY_REF_NODE) return node->children;
  while (node && node != root) {
    if (node->next) return node->next;
    node = node->parent;
  }
  return nullptr;
}

// Quotes are left alone, so the result suits text between tags, not attribute values.
std::string Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

// Works in one pass and does not rescan its output, so "&amp;lt;" becomes "&lt;" and not "<".
std::string DecodeEntities(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '&') {
      const std::size_t end = text.find(';', i + 1);
      // Limits how far an ampersand may reach for its semicolon, so a stray one in prose does not
      // claim a long stretch of text.
      if (end != std::string_view::npos && end - i <= 32) {
        if (auto code = EntityValue(text.substr(i + 1, end - i - 1))) {
          Platform::UI::TextEncoding::Append(out, static_cast<char32_t>(*code));
          i = end + 1;
          continue;
        }
      }
    }
    // An unrecognised ampersand is copied alone and scanning resumes right after it, so in "a & b
    // &lt;" the later entity is still decoded.
    out += text[i++];
  }
  return out;
}

}  // namespace Html

}  // namespace Quillarc::Framework::Systems::Messaging
