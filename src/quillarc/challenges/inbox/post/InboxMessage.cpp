/*
 * Cuts a post's body into blocks in one pass while the post is created. The parsed body lives only
 * for that pass, and nodes are visited in document order, so the blocks come out in reading order.
 * Each node either opens a block, joins the text block at the end of the list, or is passed over.
 */
#include "quillarc/challenges/inbox/post/InboxMessage.hpp"

#include "quillarc/challenges/inbox/post/ButtonBlock.hpp"
#include "quillarc/challenges/inbox/post/HtmlDocument.hpp"
#include "quillarc/challenges/inbox/post/ImageBlock.hpp"
#include "quillarc/challenges/inbox/post/InboxLog.hpp"
#include "quillarc/challenges/inbox/post/RichTextBlock.hpp"
#include "quillarc/framework/logging/Log.hpp"

namespace Quillarc::Framework::Systems::Messaging {

namespace {

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

}  // namespace

std::shared_ptr<InboxMessage> InboxMessage::Create(InboxPostFields fields, bool handleOpenUrl,
                                                   std::shared_ptr<const InboxPlaceholders> placeholders,
                                                   InboxButtonClick onButtonClick) {
  // Two steps, because BuildBlocks calls shared_from_this, which works only once a shared_ptr owns
  // the post.
  auto post = std::make_shared<InboxMessage>(Private{}, std::move(fields), std::move(onButtonClick));
  post->BuildBlocks(handleOpenUrl, placeholders);
  return post;
}

void InboxMessage::BuildBlocks(bool handleOpenUrl, const std::shared_ptr<const InboxPlaceholders>& placeholders) {
  // 1. Load the body; an empty one has nothing to cut.
  if (IsBlank(m_fields.Text)) return;
  std::string error;
  std::unique_ptr<HtmlDocument> body;
  // Exactly 131072 bytes still pass; a longer body is never parsed and ends in the same warning as
  // one that fails to load.
  if (m_fields.Text.size() > kMaxBodyBytes)
    error = "the body is " + std::to_string(m_fields.Text.size()) + " bytes, more than the " +
            std::to_string(kMaxBodyBytes) + " a post may have";
  else
    body = HtmlDocument::Load(m_fields.Text, &error);
  if (!body) {
    Log::Warn(this, InboxTagged("HTML parsing problem: ") + m_fields.Id + " message=" + error);
    return;
  }
  std::string xpathError;
  // A failed XPath and a body that is not found both fall back to the whole document.
  xmlNodePtr start = body->SelectSingleNode("//body", &xpathError).value_or(nullptr);
  if (!start) start = body->DocumentNode();

  // 2. Walk the body in document order.
  const std::weak_ptr<IInboxMessage> self = shared_from_this();
  xmlNodePtr skip = nullptr;
  xmlNodePtr lastButton = nullptr;
  std::vector<ImageBlock*> images;
  for (xmlNodePtr node = start->children ? start->children : nullptr; node;
       node = Html::NextInDocumentOrder(node, start)) {
    // Nodes inside the last picture or link are passed over; the first text node or element
    // outside it clears the mark.
    if (skip && InboxPostBlock::HasChild(skip, node)) continue;
    switch (InboxPostBlock::GetBlockType(node)) {
      case InboxBlockType::RichTextBlock: {
        // Only a text block at the very end is extended. Blank text right after a button or
        // picture opens no block, so line breaks between two buttons leave no empty label.
        auto* last = m_blocks.empty() ? nullptr : dynamic_cast<RichTextBlock*>(m_blocks.back().get());
        if (last)
          last->AddNode(node);
        else if (!IsBlank(Html::TextContent(node)))
          m_blocks.push_back(std::make_shared<RichTextBlock>(node, placeholders));
        skip = nullptr;
        break;
      }
      case InboxBlockType::ImageBlock: {
        auto image = std::make_shared<ImageBlock>(node, self);
        images.push_back(image.get());
        m_blocks.push_back(std::move(image));
        skip = node;
        break;
      }
      case InboxBlockType::ButtonBlock:
        m_blocks.push_back(std::make_shared<ButtonBlock>(node, self, handleOpenUrl));
        skip = node;
        lastButton = node;
        break;
    }
  }
  // Done after the walk because the last button may follow the pictures. The raw pointers hold,
  // since m_blocks owns the images.
  if (lastButton)
    for (ImageBlock* image : images) image->SetClickUrl(lastButton);
}

}  // namespace Quillarc::Framework::Systems::Messaging
