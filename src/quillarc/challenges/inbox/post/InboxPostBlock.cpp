/*
 * Sorts body nodes into block kinds and answers questions of ancestry for the walk that cuts a
 * post.
 */
#include "quillarc/challenges/inbox/post/InboxPostBlock.hpp"

#include <cstring>

#include "quillarc/challenges/inbox/post/HtmlDocument.hpp"

namespace Quillarc::Framework::Systems::Messaging {

InboxBlockType InboxPostBlock::GetBlockType(xmlNodePtr node) {
  // Names compare in lower case, as libxml2's HTML parser stores them; text, comments and other
  // elements all count as rich text.
  if (Html::IsElement(node) && node->name) {
    const char* name = reinterpret_cast<const char*>(node->name);
    if (std::strcmp(name, "img") == 0) return InboxBlockType::ImageBlock;
    if (std::strcmp(name, "a") == 0) return InboxBlockType::ButtonBlock;
  }
  return InboxBlockType::RichTextBlock;
}

bool InboxPostBlock::HasChild(xmlNodePtr parent, xmlNodePtr searchFor) {
  if (!parent || !searchFor) return false;
  // Climbs from the node upwards, so the cost is its depth, and a node is not its own child.
  for (xmlNodePtr up = searchFor->parent; up; up = up->parent)
    if (up == parent) return true;
  return false;
}

std::optional<std::string> InboxPostBlock::Sanitise(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return Html::DecodeEntities(*text);
}

}  // namespace Quillarc::Framework::Systems::Messaging
