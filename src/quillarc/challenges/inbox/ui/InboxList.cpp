/*
 * Fills an embedded list from the messaging system and hands a tapped post over to the full inbox
 * screen. Enabling it clears the container, registers it as a listener and asks for one page; the
 * answer arrives in OnGetMessageList, which builds the cards. A tap opens the popup screen, gives
 * it the card and sets a timer, and Update slides the post in when the timer runs out. The loading
 * spinner's turning is here too.
 */
#include "quillarc/challenges/inbox/ui/InboxList.hpp"

#include "platform/engine/core/Object.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "quillarc/challenges/inbox/ui/InboxScreen.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"

namespace Quillarc::UI::Inbox {

namespace Messaging = Framework::Systems::Messaging;

namespace {

bool Featured(const Messaging::IInboxMessage& post) {
  auto it = post.Metadata().find(InboxList::kFeatureKey);
  return it != post.Metadata().end() && it->second == "true";
}

}  // namespace

void InboxList::ActivateNewsSection(bool active) {
  if (Platform::GameObject* title = _newsTitle.Get()) title->SetActive(active);
  if (Platform::GameObject* body = _newsBody.Get()) body->SetActive(active);
}

void InboxList::DisplayLoading() {
  if (Platform::GameObject* loading = _loading.Get()) loading->SetActive(true);
  // Counting down keeps the indexes still to visit valid even if a child leaves the parent at
  // once.
  if (Platform::Transform* parent = _contentParent.Get())
    for (int i = parent->childCount() - 1; i >= 0; --i) Platform::Object::Destroy(&parent->GetChild(i).gameObject());
  m_cards.clear();
}

void InboxList::ShowMessagePopup() {
  if (ScreenManager* screens = ScreenManager::Instance()) screens->ShowRichInbox();
}

void InboxList::OnEnable() {
  ActivateNewsSection(false);
  m_messaging = QuillarcSdk::FindSystem<Messaging::IMessagingSystem>();
  if (!m_messaging) return;
  // Listening comes before asking, so an answer given within the call is not missed.
  m_messaging->AddListener(this);
  DisplayLoading();
  // The cast fixes the type stored in the context: OnGetMessageList reads back exactly const
  // InboxList*, and a pointer of another type would not match.
  m_messaging->GetMessageListAsync(static_cast<const InboxList*>(this), 20, true, std::nullopt);
}

void InboxList::OnDestroy() {
  if (m_messaging) m_messaging->RemoveListener(this);
}

void InboxList::OnGetMessageList(const std::any& context, bool success,
                                 const std::shared_ptr<const Messaging::MessageListResponse>& response) {
  const auto* self = std::any_cast<const InboxList*>(&context);
  // A context of another type gives null, and another list's gives a different address; both
  // answers are ignored.
  if (!self || *self != this) return;
  if (!success || !response || !m_messaging || response->Messages.empty()) {
    ActivateNewsSection(false);
    return;
  }
  m_featured.clear();
  std::vector<std::shared_ptr<Messaging::IInboxMessage>> ordered;
  // Two passes put unread before read and keep the page's order within each group: read A, unread
  // B, read C becomes B, A, C.
  for (const auto& post : response->Messages)
    if (post && !post->IsRead()) ordered.push_back(post);
  for (const auto& post : response->Messages)
    if (post && post->IsRead()) ordered.push_back(post);
  bool anyCard = false;
  for (const auto& post : ordered) {
    if (Featured(*post)) {
      m_featured.push_back(post);
      continue;
    }
    Platform::GameObject* object = Platform::Object::Instantiate(_messageCard, _contentParent.Get());
    auto* card = object ? object->GetComponent<InboxMessageCard>() : nullptr;
    if (!card) continue;
    anyCard = true;
    card->SetPost(post);
    m_cards.emplace_back(card);
    if (auto* button = object->GetComponent<Platform::UI::Button>()) {
      Platform::Ref<InboxMessageCard> target(card);
      button->onClick().Add([this, target] {
        ShowMessagePopup();
        ScreenManager* screens = ScreenManager::Instance();
        bool active = false;
        auto* screen = screens ? screens->GetScreen<InboxPopupScreen>(ScreenType::InboxPopup, active) : nullptr;
        if (InboxMessageCard* shown = target.Get(); screen && shown) {
          screen->Display(*shown);
          m_slideInAt = Platform::Time::unscaledTime() + 0.5;
        }
      });
    }
  }
  ActivateNewsSection(anyCard);
  if (Platform::GameObject* loading = _loading.Get()) loading->SetActive(false);
}

void InboxList::Update() {
  // A negative time means nothing is due. A tap at 10.0 s sets 10.5, and the first frame at or
  // past that slides the post in once.
  if (m_slideInAt < 0 || Platform::Time::unscaledTime() < m_slideInAt) return;
  m_slideInAt = -1.0;
  ScreenManager* screens = ScreenManager::Instance();
  bool active = false;
  if (auto* screen = screens ? screens->GetScreen<InboxPopupScreen>(ScreenType::InboxPopup, active) : nullptr)
    if (!screen->_emptyScreen.Get() || !screen->_emptyScreen->activeSelf()) screen->ShowMessageContent(true);
}

std::vector<InboxMessageCard*> InboxList::Cards() const {
  std::vector<InboxMessageCard*> cards;
  for (const auto& ref : m_cards)
    if (InboxMessageCard* card = ref.Get(); card && !card->gameObject().IsDestroyPending()) cards.push_back(card);
  return cards;
}

void LoadingCircle::Update() {
  // At 250 degrees a second, a frame of 0.02 s turns the circle by 5 degrees.
  const float degrees = -_rotationSpeed * Platform::Time::unscaledDeltaTime();
  transform().Rotate(Platform::Vector3{0.0f, 0.0f, degrees});
}

}  // namespace Quillarc::UI::Inbox
