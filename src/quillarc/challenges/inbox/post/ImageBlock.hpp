#pragma once
// A picture of a post's body. It is fetched in the background when it is rendered; the
// object takes the picture's aspect ratio once it arrives. A click on it reports the link of
// the post's last button.

#include <memory>
#include <string>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/Texture2D.hpp"
#include "quillarc/challenges/inbox/post/InboxPostBlock.hpp"

namespace Quillarc::Framework::Systems::Messaging {

class ImageBlock final : public InboxPostBlock {
 public:
  ImageBlock(xmlNodePtr node, std::weak_ptr<IInboxMessage> post);

  const std::string& Url() const { return m_url; }
  const std::string& ClickUrl() const { return m_clickUrl; }
  void SetClickUrl(xmlNodePtr linkNode);
  void SetClickUrlText(std::string url) { m_clickUrl = std::move(url); }
  InboxBlockType BlockType() const override { return InboxBlockType::ImageBlock; }
  void Render(Platform::GameObject& displayObject) override;

 private:
  static void Place(Platform::GameObject& object, const std::shared_ptr<Platform::Texture2D>& texture);
  static void SetAspectRatio(Platform::GameObject& object, float ratio);

  std::string m_url;
  std::string m_clickUrl;
  std::weak_ptr<IInboxMessage> m_post;
  bool m_hasSource = false;
  Platform::Ref<Platform::GameObject> m_displayObject;
};

}  // namespace Quillarc::Framework::Systems::Messaging
