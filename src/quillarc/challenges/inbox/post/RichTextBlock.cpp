/*
 * Collects a run of body nodes in a small document of its own and turns it into label markup. The
 * constructor and AddNode copy nodes one at a time through CopyUnder, each below the copy of its
 * parent. Render then asks RichTextMarkup for the text, which converts the document, fills the
 * placeholders and trims the end, and picks the reading direction from the result.
 */
#include "quillarc/challenges/inbox/post/RichTextBlock.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Text.hpp"
#include "quillarc/challenges/inbox/post/InboxLog.hpp"
#include "quillarc/challenges/inbox/post/Pattern.hpp"

namespace Quillarc::Framework::Systems::Messaging {

namespace {

const char* NodeTypeName(xmlElementType type) {
  switch (type) {
    case XML_COMMENT_NODE: return "Comment";
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE: return "Document";
    case XML_ELEMENT_NODE: return "Element";
    case XML_TEXT_NODE: return "Text";
    default: return "Other";
  }
}

// Keeps overwriting the find, so the last match in document order wins; root itself is not
// considered.
xmlNodePtr LastElementNamed(xmlNodePtr root, const xmlChar* name) {
  xmlNodePtr found = nullptr;
  for (xmlNodePtr node = root->children ? root->children : nullptr; node; node = Html::NextInDocumentOrder(node, root))
    if (Html::IsElement(node) && xmlStrEqual(node->name, name)) found = node;
  return found;
}

}  // namespace

RichTextBlock::RichTextBlock(xmlNodePtr node, std::shared_ptr<const InboxPlaceholders> placeholders)
    : m_document(HtmlDocument::CreateEmpty()), m_placeholders(std::move(placeholders)) {
  // The path from the top of the body down to the node, so the text keeps its elements.
  std::vector<xmlNodePtr> path;
  // Climbing from the node and inserting at the front puts the outermost element first, for
  // example html, body, p, text.
  for (xmlNodePtr up = node; up; up = up->parent)
    if (Html::IsElement(up) || Html::IsText(up)) path.insert(path.begin(), up);
  xmlNodePtr parent = m_document->DocumentNode();
  for (xmlNodePtr step : path) parent = CopyUnder(step, parent);
}

void RichTextBlock::AddNode(xmlNodePtr node) { CopyUnder(node, FindParentCopy(node)); }

xmlNodePtr RichTextBlock::FindParentCopy(xmlNodePtr node) {
  xmlNodePtr parent = node->parent;
  xmlNodePtr documentNode = m_document->DocumentNode();
  if (!parent || parent->type == XML_DOCUMENT_NODE || parent->type == XML_HTML_DOCUMENT_NODE) return documentNode;
  const std::string xpath = Html::XPathOf(parent);
  std::string error;
  // The path was taken in the source body, but this document holds only part of it: the second p
  // there may be the first here. When the path selects nothing, the last element of the same name
  // stands in, and failing that the document itself.
  std::optional<xmlNodePtr> found = m_document->SelectSingleNode(xpath, &error);
  if (!found) {
    InboxWarning("Invalid XPath " + xpath + " : " + error);
    return documentNode;
  }
  if (*found) return *found;
  if (xmlNodePtr named = LastElementNamed(documentNode, parent->name)) return named;
  InboxWarning("Parent not found " + xpath);
  return documentNode;
}

// Returns the copy so that the constructor can hang the next step below it. A node that is not
// copied gives back the parent, and the path goes on from there.
xmlNodePtr RichTextBlock::CopyUnder(xmlNodePtr node, xmlNodePtr parent) {
  xmlNodePtr copy = nullptr;
  if (Html::IsText(node)) {
    copy = xmlNewDocText(m_document->Document(), node->content);
  } else if (Html::IsElement(node)) {
    // Extended copy 2: the element with its attributes, without its children.
    copy = xmlDocCopyNode(node, m_document->Document(), 2);
  } else {
    InboxWarning(std::string("Unknown node type ") + NodeTypeName(node->type));
    return parent;
  }
  if (!copy) return parent;
  return xmlAddChild(parent, copy) ? copy : parent;
}

std::string RichTextBlock::RichTextMarkup() {
  // The conversion is kept from the first call, so nodes must be added before it. Placeholders are
  // filled on each call, so a changed value shows at the next Render, and after entity decoding,
  // so values are not decoded.
  if (!m_converted) m_converted = *Sanitise(ConvertHtmlToMarkup(m_document->DocumentNode()));
  std::string text = ParsePostTextUserProperties(*m_converted);
  // Whitespace goes first so that a break before it stands at the very end; then one break at most
  // is removed.
  const std::size_t end = text.find_last_not_of(" \t\r\n\f\v");
  text.erase(end == std::string::npos ? 0 : end + 1);
  if (text.ends_with("<br>"))
    text.erase(text.size() - 4);
  else if (text.ends_with("<br />"))
    text.erase(text.size() - 6);
  return text;
}

std::string RichTextBlock::ParsePostTextUserProperties(const std::string& text) const {
  // The braces go with the match: "Hi {player}" becomes "Hi Ana" when player is Ana. An empty pair
  // has no name to match and stays as written.
  static const Pattern placeholder("\\{([^}]+)\\}");
  if (text.find('{') == std::string::npos) return text;
  return placeholder.Replace(text, [this](std::string_view name) {
    return m_placeholders ? m_placeholders->ValueFor(name) : std::string();
  });
}

bool RichTextBlock::IsRightToLeft(const std::string& text) {
  // The Hebrew block, then the Arabic block.
  static const Pattern rightToLeft("[\\x{0590}-\\x{05FF}\\x{0600}-\\x{06FF}]");
  // One such character anywhere is enough, so a mixed text counts as right-to-left.
  return rightToLeft.IsMatch(text);
}

void RichTextBlock::Render(Platform::GameObject& displayObject) {
  auto* label = displayObject.GetComponent<Platform::UI::Text>();
  if (!label) {
    Platform::Console::LogError(InboxTagged("No rich-text label on " + displayObject.GetName()));
    return;
  }
  label->SetText(RichTextMarkup());
  // Judged with the placeholders filled in, so a player's Hebrew name can turn an English text to
  // the right.
  const bool rightToLeft = IsRightToLeft(label->text());
  label->SetIsRightToLeftText(rightToLeft);
  label->SetAlignment(rightToLeft ? Platform::UI::TextAlignmentOptions::Right : Platform::UI::TextAlignmentOptions::Left);
}

}  // namespace Quillarc::Framework::Systems::Messaging
