/*
 * Shows one post on a card and fetches its picture. SetPost may come before Start, as when a list
 * fills a card it has just made, so the post is stored at once while the labels wait for Start;
 * after that, SetPost writes them itself. Start also begins the background download, whose
 * callback puts the decoded texture on the thumbnail.
 */
#include "quillarc/challenges/inbox/ui/InboxMessageCard.hpp"

#include "platform/engine/localization/Localization.hpp"
#include "quillarc/challenges/inbox/post/ButtonBlock.hpp"
#include "quillarc/challenges/inbox/ui/InboxDates.hpp"
#include "quillarc/services/downloads/Download.hpp"

namespace Quillarc {

using Framework::Systems::Messaging::ButtonBlock;
using Framework::Systems::Messaging::IInboxMessage;

void InboxMessageCard::SetPost(std::shared_ptr<IInboxMessage> post) {
  m_post = std::move(post);
  m_urlButton.reset();
  if (!m_post) return;
  ShowUnread(!m_post->IsRead());
  // Each button block overwrites the one before, so the last decides: a filled link followed by an
  // empty one ends as none.
  for (const auto& block : m_post->Blocks())
    if (auto* button = dynamic_cast<ButtonBlock*>(block.get())) m_urlButton = button->GetUrl();
  if (m_urlButton && m_urlButton->empty()) m_urlButton.reset();
  if (m_started) ShowLabels();
}

void InboxMessageCard::ShowUnread(bool unread) {
  if (Platform::GameObject* icon = _unreadIcon.Get()) icon->SetActive(unread);
}

void InboxMessageCard::Start() {
  m_started = true;
  ShowLabels();
  if (!m_post || m_post->ImageUrl().empty()) return;
  Platform::GameObject* thumbnail = _thumbnail.Get();
  if (!thumbnail) return;
  auto entry = std::make_shared<TextureManager::CacheTexture>();
  entry->m_url = m_post->ImageUrl();
  entry->m_referenceCount = 1;
  // The callback may come after the thumbnail is destroyed, so it holds a Ref and tests it then;
  // the shared entry lives on with the callback.
  Platform::Ref<Platform::GameObject> target(thumbnail);
  auto download = std::make_shared<TextureContentDownload>(
      m_post->ImageUrl(),
      [entry, target](DownloadResult result, const std::shared_ptr<Download>& payload) {
        auto* picture = dynamic_cast<TextureContentDownload*>(payload.get());
        // A failed download or a picture that did not decode leaves the thumbnail as it was.
        if (result != DownloadResult::DataDownloaded || !picture || !picture->Decoded()) return;
        entry->m_texture = picture->Decoded();
        if (Platform::GameObject* object = target.Get())
          if (auto* raw = object->GetComponent<Platform::UI::RawImage>()) raw->SetTexture(entry->m_texture);
      },
      entry);
  download->StartBackgroundDownload(DownloadType::Texture, DownloadPriority::Medium, false);
}

void InboxMessageCard::ShowLabels() {
  if (!m_post) return;
  if (Platform::UI::Text* subject = _subjectLabel.Get()) subject->SetText(m_post->Title());
  Platform::UI::Text* date = _dateLabel.Get();
  if (!date) return;
  // A category takes the place of the date, so the send time is read just for posts without one.
  auto category = m_post->Metadata().find(kCategoriesKey);
  if (category != m_post->Metadata().end()) {
    date->SetText(category->second);
    return;
  }
  // A send time that does not read leaves the label empty.
  date->SetText(
      UI::Inbox::CardDate(m_post->SendTime(), Platform::Localization::Current().currentLanguageCode()).value_or(""));
}

}  // namespace Quillarc
