#include "narrators/InboxNarrator.hpp"
#include "narrators/Tap.hpp"

#include <charconv>

#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "quillarc/challenges/inbox/system/MessagingSystem.hpp"
#include "quillarc/challenges/inbox/ui/InboxNotificationBadge.hpp"
#include "quillarc/challenges/inbox/ui/InboxScreen.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"

namespace Aerorig {

namespace Messaging = Quillarc::Framework::Systems::Messaging;
using Quillarc::UI::Inbox::InboxPopupScreen;

namespace {

// A player gives up on an inbox that shows nothing after this long.
constexpr double kPatience = 8.0;

InboxPopupScreen* OpenInbox() {
  Quillarc::ScreenManager* screens = Quillarc::ScreenManager::Instance();
  bool active = false;
  return screens ? screens->GetScreen<InboxPopupScreen>(Quillarc::ScreenType::InboxPopup, active) : nullptr;
}

// How long ago the post was made, as the services root tells it ("n minutes ago"). Only a
// post still unread is told it, so a run that resumes, whose posts are read, says the same.
std::string SentAgo(const Quillarc::Framework::Systems::Messaging::IInboxMessage& post) {
  const Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance();
  const std::string& text = post.CreateTime();
  std::int64_t seconds = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (!root || failure != std::errc() || end != text.data() + text.size()) return "made at an unknown time";
  std::string ago = root->GetTimePassed(Quillarc::DateTime(std::chrono::seconds(seconds)));
  if (ago.empty()) return "made at an unknown time";
  // The count runs on the wall clock the back-end stamps its posts with, which a loaded machine
  // stretches past a minute: the road says it as "n", so that one seed reads the same.
  const std::size_t count = ago.find_first_not_of("0123456789");
  if (count != 0 && count != std::string::npos) ago.replace(0, count, "n");
  return ago;
}

// What the post view shows: the texts under the body container and the buttons, in order.
std::string ShownText(const InboxPopupScreen& screen) {
  std::string text;
  for (Platform::Transform* parent : {screen._bodyContainer.Get(), screen._buttonAnchor.Get()}) {
    if (!parent) continue;
    for (int i = 0; i < parent->childCount(); ++i) {
      Platform::GameObject& child = parent->GetChild(i).gameObject();
      if (child.IsDestroyPending()) continue;
      if (auto* label = child.GetComponentInChildren<Platform::UI::Text>(true)) {
        std::string line = label->GetParsedText();
        for (char& c : line)
          if (c == '\n') c = ' ';
        if (child.GetComponent<Platform::UI::Button>()) line = "[" + line + "]";
        text += (text.empty() ? "" : " | ") + line;
      }
    }
  }
  return text;
}

}  // namespace

void InboxNarrator::Frame(double now) {
  auto messaging = Quillarc::QuillarcSdk::FindSystem<Messaging::IMessagingSystem>();
  auto* system = dynamic_cast<Messaging::MessagingSystem*>(messaging.get());
  if (!system) return;
  system->Placeholders()->Set("player", m_playerName);
  Badge();
  switch (m_step) {
    case Step::Waiting: {
      if (system->Posts().empty()) return;
      if (m_firstSeen < 0) m_firstSeen = now;
      // The badge is placed on the hub's toolbar, as the game asks the services root.
      if (!m_anchor) {
        Platform::GameObject& anchor = Platform::GameObject::Create("HubInboxAnchor");
        m_anchor = &anchor;
        Platform::GameObject& profile = Platform::GameObject::Create("HubProfileAnchor");
        if (Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance())
          root->SetProfileButtonActive(&profile.transform(), &anchor.transform());
        return;
      }
      m_say("-- the player opens the inbox");
      if (Quillarc::ScreenManager* screens = Quillarc::ScreenManager::Instance()) screens->ShowRichInbox();
      m_step = Step::Opening;
      m_since = now;
      return;
    }
    case Step::Opening: {
      InboxPopupScreen* screen = OpenInbox();
      if (!screen || screen->Cards().empty()) {
        if (now - m_since > kPatience) Finish("inbox: the inbox stayed empty");
        return;
      }
      std::string titles;
      for (Quillarc::InboxMessageCard* card : screen->Cards())
        titles += std::string(titles.empty() ? "" : ", ") + "\"" + card->InboxPost()->Title() + "\"" +
                  (card->InboxPost()->IsRead() ? "" : " (unread, " + SentAgo(*card->InboxPost()) + ")");
      const std::size_t featured = screen->FeaturedPosts().size();
      m_say("inbox: " + std::to_string(screen->Cards().size()) + " posts listed: " + titles +
            (featured ? "; " + std::to_string(featured) + " featured" : ""));
      m_step = Step::Reading;
      ReadNextUnread(*screen, now);
      return;
    }
    case Step::Reading: {
      // The read reaches the service, and the list that follows brings the post back read.
      auto post = system->Posts().find(m_reading);
      const bool read = post != system->Posts().end() && post->second->IsRead();
      if (!read && now - m_since < kPatience) return;
      if (!read) {
        Finish("inbox: the post is still unread on the service");
        return;
      }
      if (InboxPopupScreen* screen = OpenInbox()) ReadNextUnread(*screen, now);
      return;
    }
    case Step::Done:
      return;
  }
}

// The player reads the posts still unread, one after another, then closes the inbox.
void InboxNarrator::ReadNextUnread(InboxPopupScreen& screen, double now) {
  for (Quillarc::InboxMessageCard* card : screen.Cards()) {
    const auto& post = card->InboxPost();
    if (!post || post->IsRead() || m_readIds.count(post->Id())) continue;
    m_say("-- the player reads \"" + post->Title() + "\"");
    m_reading = post->Id();
    m_readIds.insert(m_reading);
    m_since = now;
    Tap(card->gameObject());
    m_say("inbox: the post shows " + ShownText(screen));
    return;
  }
  Finish("");
}

void InboxNarrator::Badge() {
  Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance();
  Platform::GameObject* anchor = m_anchor.Get();
  if (!root || !anchor) return;
  auto* badge = anchor->GetComponentInChildren<Quillarc::UI::Inbox::InboxNotification>(true);
  if (!badge || badge->ShownCount() == m_badgeShown) return;
  m_badgeShown = badge->ShownCount();
  m_say("inbox: the badge on the hub shows " + std::to_string(m_badgeShown) + " unread");
}

void InboxNarrator::Finish(const std::string& line) {
  if (!line.empty()) m_say(line);
  if (InboxPopupScreen* screen = OpenInbox()) {
    m_say("-- the player closes the inbox");
    if (Platform::UI::Button* close = screen->_closeButton.Get())
      Tap(close->gameObject());
    else
      screen->CloseButtonAction();
  }
  m_step = Step::Done;
}

}  // namespace Aerorig
