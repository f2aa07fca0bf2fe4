#pragma once
// A run of text of a post's body, kept as a small HTML document of its own (a copy of the
// part of the body it covers) and shown as rich-text markup. The markup is converted once;
// every read fills the allowed placeholders anew and gives the same text.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "quillarc/challenges/inbox/post/HtmlDocument.hpp"
#include "quillarc/challenges/inbox/post/InboxPlaceholders.hpp"
#include "quillarc/challenges/inbox/post/InboxPostBlock.hpp"

namespace Quillarc::Framework::Systems::Messaging {

class RichTextBlock final : public InboxPostBlock {
 public:
  using StyleMap = std::vector<std::pair<std::string, std::string>>;

  RichTextBlock(xmlNodePtr node, std::shared_ptr<const InboxPlaceholders> placeholders);

  void AddNode(xmlNodePtr node);
  std::string RichTextMarkup();
  const HtmlDocument& Document() const { return *m_document; }
  InboxBlockType BlockType() const override { return InboxBlockType::RichTextBlock; }
  void Render(Platform::GameObject& displayObject) override;

  // The markup of a node and its subtree. The style declarations it cannot read are told in
  // one short warning, however many there are.
  static std::string ConvertHtmlToMarkup(xmlNodePtr node);
  // The style declarations in order, names and values lower-cased, colours as "#rrggbb".
  static StyleMap ParseStyleAttribute(xmlNodePtr node);
  static std::string ParseRGB(const std::string& colour);
  static bool IsRightToLeft(const std::string& text);

 private:
  // A copy of one node of the body (no children), added under parent; comments are not copied.
  xmlNodePtr CopyUnder(xmlNodePtr node, xmlNodePtr parent);
  xmlNodePtr FindParentCopy(xmlNodePtr node);
  std::string ParsePostTextUserProperties(const std::string& text) const;

  std::unique_ptr<HtmlDocument> m_document;
  // The copy of each node of the body this block holds, so a node's parent copy is found
  // without a search; the search by XPath stays for a parent the block never copied.
  std::unordered_map<xmlNodePtr, xmlNodePtr> m_copies;
  std::shared_ptr<const InboxPlaceholders> m_placeholders;
  std::optional<std::string> m_converted;
};

}  // namespace Quillarc::Framework::Systems::Messaging
