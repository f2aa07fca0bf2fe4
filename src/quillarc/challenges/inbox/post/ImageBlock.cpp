/*
 * Turns an img node into a picture address and a click, then shows the picture in two stages.
 * Render wires the button and starts the download; when the texture arrives, the callback gives it
 * to Place, which puts it on the object and passes its proportions to SetAspectRatio. The second
 * stage uses no member of the block, so it depends only on the display object still being there.
 */
#include "quillarc/challenges/inbox/post/ImageBlock.hpp"

#include <cstdio>

#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/rendering/SpriteRenderer.hpp"
#include "platform/engine/rendering/Texture2D.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RawImage.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/layout/LayoutElement.hpp"
#include "platform/engine/ui/layout/LayoutRebuilder.hpp"
#include "quillarc/challenges/inbox/post/HtmlDocument.hpp"
#include "quillarc/challenges/inbox/post/InboxLog.hpp"
#include "quillarc/services/downloads/Download.hpp"

namespace Quillarc::Framework::Systems::Messaging {

// Without a src the post is not kept either: m_post stays expired, so Render disables the button
// and fetches nothing.
ImageBlock::ImageBlock(xmlNodePtr node, std::weak_ptr<IInboxMessage> post) {
  auto source = Html::Attribute(node, "src");
  if (!source) {
    InboxWarning("Image URL not set.");
    return;
  }
  m_hasSource = true;
  m_post = std::move(post);
  m_url = *source;
}

// The link is read when the click happens, so one set after Render still counts; a missing href
// leaves it empty.
void ImageBlock::SetClickUrl(xmlNodePtr linkNode) {
  m_clickUrl = Html::Attribute(linkNode, "href").value_or("");
  if (m_clickUrl.empty()) InboxWarning("Button URL not set.");
}

void ImageBlock::Render(Platform::GameObject& displayObject) {
  if (auto* button = displayObject.GetComponentInChildren<Platform::UI::Button>(true)) {
    const bool clickable = m_hasSource && !m_post.expired();
    button->SetInteractable(clickable);
    if (clickable)
      // The post owns this block: while it lives, so does the block.
      button->onClick().Add([post = m_post, this] {
        // The lock keeps the post, and with it this block, alive while the handler runs; with no
        // handler set the click does nothing.
        if (auto owner = post.lock())
          if (const InboxButtonClick& click = owner->OnButtonClick()) click(*owner, m_clickUrl);
      });
  }
  m_displayObject = &displayObject;
  if (m_url.empty()) return;
  auto entry = std::make_shared<TextureManager::CacheTexture>();
  entry->m_url = m_url;
  entry->m_referenceCount = 1;
  auto target = m_displayObject;
  auto download = std::make_shared<TextureContentDownload>(
      m_url,
      [entry, target](DownloadResult result, const std::shared_ptr<Download>& payload) {
        if (result != DownloadResult::DataDownloaded) return;
        auto* picture = dynamic_cast<TextureContentDownload*>(payload.get());
        if (!picture || !picture->Decoded()) return;
        entry->m_texture = picture->Decoded();
        // The post may have been closed meanwhile.
        if (Platform::GameObject* object = target.Get()) Place(*object, entry->m_texture);
      },
      entry);
  download->StartBackgroundDownload(DownloadType::Texture, DownloadPriority::Medium, false);
}

void ImageBlock::Place(Platform::GameObject& object, const std::shared_ptr<Platform::Texture2D>& texture) {
  if (auto* raw = object.GetComponent<Platform::UI::RawImage>()) {
    raw->SetTexture(texture);
  } else {
    // A RawImage takes the texture itself, while the other two components need a sprite: here the
    // full texture with its pivot at the centre.
    auto sprite = Platform::Sprite::Create(
        texture, Platform::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
        {0.5f, 0.5f});
    if (auto* image = object.GetComponent<Platform::UI::Image>()) {
      image->SetSprite(sprite);
    } else if (auto* renderer = object.GetComponent<Platform::SpriteRenderer>()) {
      renderer->SetSprite(sprite);
    } else {
      Platform::Console::LogError(InboxTagged("No picture component on " + object.GetName()));
      return;
    }
  }
  // A 1200 by 800 texture gives 1.5; the test keeps a zero height out of the division.
  if (texture->height() > 0)
    SetAspectRatio(object, static_cast<float>(texture->width()) / static_cast<float>(texture->height()));
}

void ImageBlock::SetAspectRatio(Platform::GameObject& object, float ratio) {
  auto* rect = object.GetComponent<Platform::UI::RectTransform>();
  if (!rect || ratio <= 0.0f) return;
  // The width stays and the height follows from it: 600 wide at ratio 1.5 becomes 400 high.
  const float width = rect->rect().width;
  const float height = width / ratio;
  char line[160];
  std::snprintf(line, sizeof line, "ImageBlock.SetAspectRatio(%g): Reference width=%g New height=%g", ratio, width,
                height);
  InboxLogLine(line);
  // With a LayoutElement the height is only a preference for the layout to apply; without one the
  // rect is resized directly and its layout rebuilt at once.
  if (auto* layout = object.GetComponent<Platform::UI::LayoutElement>()) {
    layout->SetPreferredHeight(height);
  } else {
    rect->SetSizeWithCurrentAnchors(Platform::UI::RectTransform::Axis::Vertical, height);
    Platform::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
  }
}

}  // namespace Quillarc::Framework::Systems::Messaging
