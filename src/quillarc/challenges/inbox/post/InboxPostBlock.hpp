#pragma once
// What the three kinds of block share: which kind a node of a post's body makes, whether a
// node lies inside another, and entity decoding.

#include <libxml/tree.h>

#include <optional>
#include <string>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/framework/messaging/IInboxMessage.hpp"

namespace Quillarc::Framework::Systems::Messaging {

AERORIG_ENUM(InboxBlockType, int, (RichTextBlock, 0), (ImageBlock, 1), (ButtonBlock, 2));

class InboxPostBlock : public IInboxPostBlock {
 public:
  static InboxBlockType GetBlockType(xmlNodePtr node);
  static bool HasChild(xmlNodePtr parent, xmlNodePtr searchFor);
  static std::optional<std::string> Sanitise(const std::optional<std::string>& text);
  virtual InboxBlockType BlockType() const = 0;
};

}  // namespace Quillarc::Framework::Systems::Messaging
