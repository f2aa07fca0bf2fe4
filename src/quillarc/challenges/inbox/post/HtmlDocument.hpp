#pragma once
// An HTML document of libxml2's HTML parser, owned, and the few node reads the inbox makes.
// Every document is loaded the same way: server-side code markers stay plain text, markup
// tags written straight into the body ("<size=120%>") keep their value, and a document
// nested more than 50 elements deep is refused.

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Quillarc::Framework::Systems::Messaging {

class HtmlDocument {
 public:
  static constexpr int kMaxDepth = 50;
  // Where a markup tag's value waits while the parser reads it as an element.
  static constexpr const char* kMarkupValueAttribute = "data-markup-value";

  // libxml2 sets up its globals on first use, and that setting up is not safe from two
  // threads at once: it is done here, on the main thread, before pool threads read posts.
  static void InitialiseParser();
  static bool ParserInitialised();

  // None when the text cannot be read; *error says why.
  static std::unique_ptr<HtmlDocument> Load(std::string_view text, std::string* error);
  static std::unique_ptr<HtmlDocument> CreateEmpty();
  ~HtmlDocument();
  HtmlDocument(const HtmlDocument&) = delete;
  HtmlDocument& operator=(const HtmlDocument&) = delete;

  xmlDocPtr Document() const { return m_doc; }
  xmlNodePtr DocumentNode() const { return reinterpret_cast<xmlNodePtr>(m_doc); }
  // The first node the XPath selects, or null; none with *error set when it cannot be evaluated.
  std::optional<xmlNodePtr> SelectSingleNode(const std::string& xpath, std::string* error) const;

 private:
  explicit HtmlDocument(xmlDocPtr doc) : m_doc(doc) {}
  xmlDocPtr m_doc;
};

namespace Html {

// The element's name as the converters see it: a markup tag's name with its value.
std::string Name(xmlNodePtr node);
std::string TextContent(xmlNodePtr node);
std::optional<std::string> Attribute(xmlNodePtr node, const char* name);
std::string OuterHtml(xmlNodePtr node);
std::string XPathOf(xmlNodePtr node);
bool IsElement(xmlNodePtr node);
bool IsText(xmlNodePtr node);
// The next node in document order below root, or null after the last.
xmlNodePtr NextInDocumentOrder(xmlNodePtr node, xmlNodePtr root);
// "&", "<" and ">" written as entities, as the text stood in the body.
std::string Escape(std::string_view text);
// Named and numeric entities decoded; what is not an entity stays as it is.
std::string DecodeEntities(std::string_view text);

}  // namespace Html

}  // namespace Quillarc::Framework::Systems::Messaging
