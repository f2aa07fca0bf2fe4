/*
 * Turns a link element into a button: the constructor copies the address and label out of the
 * node, and Render puts the label on a display object and hooks up the click. A click may open the
 * link, then tells the post's owner.
 */
#include "quillarc/challenges/inbox/post/ButtonBlock.hpp"

#include <stdexcept>

#include "platform/engine/core/Application.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "quillarc/challenges/inbox/post/HtmlDocument.hpp"
#include "quillarc/challenges/inbox/post/InboxLinks.hpp"
#include "quillarc/challenges/inbox/post/InboxLog.hpp"

namespace Quillarc::Framework::Systems::Messaging {

ButtonBlock::ButtonBlock(xmlNodePtr node, std::weak_ptr<IInboxMessage> post, bool handleOpenUrl)
    : m_post(std::move(post)), m_handleOpenUrl(handleOpenUrl) {
  if (GetBlockType(node) != InboxBlockType::ButtonBlock)
    throw std::invalid_argument(InboxTagged("Invalid HTML node for message button: ") + Html::OuterHtml(node));
  // A missing and an empty href end up the same, and the block is still built.
  m_url = Html::Attribute(node, "href").value_or("");
  if (m_url.empty()) InboxWarning("Button URL not set.");
  // The parser has decoded the entities already.
  m_label = Html::TextContent(node);
}

void ButtonBlock::Render(Platform::GameObject& displayObject) {
  auto* button = displayObject.GetComponentInChildren<Platform::UI::Button>(true);
  if (!button) {
    Platform::Console::LogError("Given game object (" + displayObject.GetName() + ") has no `Button` component to render");
    return;
  }
  // Captures copies instead of this, so the handler does not depend on the block's lifetime. The
  // weak pointer keeps the button from holding the post alive.
  button->onClick().Add([url = m_url, post = m_post, open = m_handleOpenUrl] {
    if (open) {
      if (InboxLinks::MayOpen(url))
        Platform::Application::OpenURL(url);
      else
        InboxWarning("Refused to open the link " + url);
    }
    // Runs even when the link was refused or opening is switched off.
    if (auto owner = post.lock())
      if (const InboxButtonClick& click = owner->OnButtonClick()) click(*owner, url);
  });
  if (auto* label = displayObject.GetComponentInChildren<Platform::UI::Text>(true)) label->SetText(m_label);
}

}  // namespace Quillarc::Framework::Systems::Messaging
