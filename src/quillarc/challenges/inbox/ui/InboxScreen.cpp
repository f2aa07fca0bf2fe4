/*
 * Runs the full inbox screen: a list of cards, a featured panel in landscape and a view of one
 * post. Begin registers with the messaging and authentication systems and asks for a page;
 * OnGetMessageList turns the answer into cards, and a tap runs Display to build the post and then
 * ShowMessageContent to slide it in. Showing a post also marks it read, and marks that are refused
 * wait in a queue which OnMarkMessageRead works off one by one. End undoes the registrations, so
 * each Begin needs its End before the next.
 */
#include "quillarc/challenges/inbox/ui/InboxScreen.hpp"

#include <algorithm>

#include "platform/engine/core/Object.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/input/InputDevices.hpp"
#include "quillarc/challenges/inbox/post/ButtonBlock.hpp"
#include "quillarc/challenges/inbox/post/ImageBlock.hpp"
#include "quillarc/challenges/inbox/post/InboxLog.hpp"
#include "quillarc/challenges/inbox/post/RichTextBlock.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/services/IDeepLinkSystem.hpp"

namespace Quillarc::UI::Inbox {

namespace Messaging = Framework::Systems::Messaging;
using Framework::Systems::Authentication::AuthenticationState;
using Messaging::IInboxMessage;

namespace {

// A missing key counts as no match, and the comparison is case-sensitive: "True" is not "true".
bool MetadataIs(const IInboxMessage& post, const char* key, std::string_view value) {
  auto it = post.Metadata().find(key);
  return it != post.Metadata().end() && it->second == value;
}

std::string Lower(std::string text) {
  // The step through unsigned char is needed because tolower is undefined for negative values,
  // which bytes above 127 can be where char is signed.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

void SetActive(const Platform::Ref<Platform::GameObject>& object, bool active) {
  if (Platform::GameObject* o = object.Get()) o->SetActive(active);
}

bool IsLandscape() {
  const auto orientation = Platform::Screen::orientation();
  return orientation == Platform::ScreenOrientation::LandscapeLeft ||
         orientation == Platform::ScreenOrientation::LandscapeRight;
}

void HideStoreOverlay() {
  // The store overlay does not exist on this platform; the deep-link system would hide it.
}

}  // namespace

void InboxPopupScreen::Start() {
  if (Platform::UI::Button* close = _closeButton.Get()) close->onClick().Add([this] { CloseButtonAction(); });
  // The back button slides the post away and stays on the screen; the close button pops the screen
  // itself.
  if (Platform::UI::Button* back = _backButton.Get()) back->onClick().Add([this] { ShowMessageContent(false); });
}

// Tells this screen's own answers from those to other requesters. The context must hold exactly
// const InboxPopupScreen*, which is why each request casts this to that type; without the cast the
// stored type would differ and the answer would be ignored.
bool InboxPopupScreen::IsMine(const std::any& context) const {
  const auto* self = std::any_cast<const InboxPopupScreen*>(&context);
  return self && *self == this;
}

// --- opening and closing ----------------------------------------------------------------------

void InboxPopupScreen::Begin(ScreenType, const Param&) {
  m_messaging = QuillarcSdk::FindSystem<Messaging::IMessagingSystem>();
  if (m_messaging) {
    // The listener is registered and the old content cleared before the request, so even an answer
    // given within the call finds the screen ready.
    m_messaging->AddListener(this);
    DisplayLoading();
    m_messaging->GetMessageListAsync(static_cast<const InboxPopupScreen*>(this), kPageSize, true, std::nullopt);
  }
  m_authentication = QuillarcSdk::FindSystem<Framework::Systems::Authentication::IAuthenticationSystem>();
  if (m_authentication) m_authentication->AddListener(this);
  m_enrichment.Attach(m_authentication, QuillarcSdk::FindSystem<Framework::Systems::Tiers::ITierSystem>());
}

void InboxPopupScreen::End(ScreenType) {
  // The retry is cancelled while the enrichment is still attached. Listeners are removed before
  // the pointers to their systems are dropped, and the forgotten account id makes the next opening
  // treat its account as newly signed in.
  m_enrichment.CancelOpenInboxEnrichmentRetry();
  m_enrichment.Detach();
  if (m_authentication) m_authentication->RemoveListener(this);
  m_authentication.reset();
  m_lastAuthenticatedId.reset();
  if (m_messaging) m_messaging->RemoveListener(this);
  m_messaging.reset();
}

// The common starting point for the loading, empty and list views: each calls this first and then
// switches on what it needs, so nothing of the previous view stays visible. It also drops the
// slide-in flag, so a post that was open does not stay over the new view.
void InboxPopupScreen::ResetView() {
  if (Platform::UI::Button* back = _backButton.Get()) back->gameObject().SetActive(false);
  SetActive(_loadingCircle, false);
  if (Platform::Transform* scroll = _scrollContainer.Get()) scroll->gameObject().SetActive(true);
  SetActive(_emptyScreen, false);
  SetActive(_landscapePlaceholder, false);
  if (Platform::Animator* animator = _contentAnimator.Get()) {
    animator->SetBool(kSlideInContentFlag, false);
    animator->SetTrigger(kResetViewTrigger);
  }
}

// Destroys the direct children except those in keep, going from the last to the first so that the
// remaining indexes stay valid. A null parent is accepted, which lets callers pass an unset
// reference straight in.
void InboxPopupScreen::DestroyChildren(Platform::Transform* parent, std::vector<Platform::Transform*> keep) {
  if (!parent) return;
  for (int i = parent->childCount() - 1; i >= 0; --i) {
    Platform::Transform* child = &parent->GetChild(i);
    if (std::find(keep.begin(), keep.end(), child) == keep.end()) Platform::Object::Destroy(&child->gameObject());
  }
}

void InboxPopupScreen::DisplayLoading() {
  ResetView();
  SetActive(_loadingCircle, true);
  if (Platform::Transform* scroll = _scrollContainer.Get()) scroll->gameObject().SetActive(false);
  DestroyChildren(_scrollContainer.Get());
  m_cards.clear();
  // The body container and the button anchor are spared because later posts are built into them
  // again; just their contents go. Destroying them here would leave Display without a parent for
  // text and buttons.
  DestroyChildren(_displayContainer.Get(), {_bodyContainer.Get(), _buttonAnchor.Get()});
  DestroyChildren(_bodyContainer.Get());
  DestroyChildren(_buttonAnchor.Get());
}

void InboxPopupScreen::DisplayEmptyMessages() {
  ResetView();
  SetActive(_emptyScreen, true);
  SetActive(_landscapePlaceholder, false);
}

void InboxPopupScreen::BackButtonAction() {
  SetActive(_landscapePlaceholder, false);
  SetActive(_landscapeFeatured, false);
  if (ScreenManager* screens = ScreenManager::Instance())
    if (screens->PeekScreen() == this) screens->HideRichInbox();
  HideStoreOverlay();
}

void InboxPopupScreen::CloseButtonAction() {
  if (ScreenManager* screens = ScreenManager::Instance()) screens->PopScreen();
}

void InboxPopupScreen::UpdateScreen() {
  Platform::Keyboard* keyboard = Platform::Keyboard::current();
  const bool down = keyboard && keyboard->IsPressed(Platform::Key::Escape);
  // Acts on the change from up to down: a key held for 30 frames gives one press, in the first of
  // them.
  const bool pressed = down && !m_escapeWasDown;
  m_escapeWasDown = down;
  if (!pressed) return;
  Platform::UI::Button* back = _backButton.Get();
  // With the back button out of sight, Escape leaves the inbox; with it visible, Escape slides the
  // post away instead.
  if (!back || !back->gameObject().activeInHierarchy())
    BackButtonAction();
  else
    ShowMessageContent(false);
}

// --- the list ---------------------------------------------------------------------------------

void InboxPopupScreen::OnGetMessageList(const std::any& context, bool success,
                                        const std::shared_ptr<const Messaging::MessageListResponse>& response) {
  if (!IsMine(context)) return;
  // A failed request and an empty page end in the same empty view.
  if (!success || !response || response->Messages.empty() || !m_messaging) {
    DisplayEmptyMessages();
    return;
  }
  ResetView();
  if (ScreenManager* screens = ScreenManager::Instance()) screens->ResetRichInboxPopups();
  // A fresh page replaces the cards of the last one.
  DestroyChildren(_scrollContainer.Get());
  m_cards.clear();
  m_featured.clear();
  std::vector<std::shared_ptr<IInboxMessage>> ordered;
  // Unread posts come first, each group in the page's order: read A, unread B, read C, unread D
  // becomes B, D, A, C. The same order makes an unread featured post win the panel over a read
  // one.
  for (const auto& post : response->Messages)
    if (post && !post->IsRead()) ordered.push_back(post);
  for (const auto& post : response->Messages)
    if (post && post->IsRead()) ordered.push_back(post);
  const bool landscape = IsLandscape();
  for (const auto& post : ordered) {
    // The featured panel shows only in landscape; in portrait featured posts are listed.
    if (MetadataIs(*post, kFeatureKey, "true")) {
      m_featured.push_back(post);
      if (landscape) continue;
    }
    Platform::GameObject* object = Platform::Object::Instantiate(_messageCard, _scrollContainer.Get());
    auto* card = object ? object->GetComponent<InboxMessageCard>() : nullptr;
    // A template that yields no card component is passed over, and the other posts are still
    // listed.
    if (!card) continue;
    card->SetPost(post);
    m_cards.emplace_back(card);
    if (auto* button = object->GetComponent<Platform::UI::Button>()) {
      // The handler keeps a Ref, since a later page destroys this card; a click then finds nothing
      // and does nothing.
      Platform::Ref<InboxMessageCard> target(card);
      button->onClick().Add([this, target] {
        if (InboxMessageCard* shown = target.Get()) {
          Display(*shown);
          ShowMessageContent(true);
        }
      });
    }
  }
  ShowFeatured(landscape);
}

// Fills the landscape panel from the first featured post. Without one, landscape shows the
// placeholder instead, and portrait shows neither.
void InboxPopupScreen::ShowFeatured(bool landscape) {
  if (!landscape || m_featured.empty()) {
    SetActive(_landscapePlaceholder, landscape);
    SetActive(_landscapeFeatured, false);
    SetActive(_featuredMask, false);
    return;
  }
  const auto& post = m_featured.front();
  SetActive(_landscapePlaceholder, false);
  SetActive(_landscapeFeatured, true);
  SetActive(_featuredMask, true);
  if (Platform::UI::Text* subject = _featuredSubject.Get()) {
    subject->SetText(post->Title());
    // The subject is written in any case but seen just when the metadata asks for it and the title
    // has text.
    subject->gameObject().SetActive(MetadataIs(*post, kShowFeaturedSubjectKey, "true") && !post->Title().empty());
  }
  SetActive(_featuredLightCaption, false);
  SetActive(_featuredDarkCaption, false);
  auto advertisement = post->Metadata().find(kAdvertisementKey);
  // Case does not matter here: "Dark" becomes "dark" and shows the dark caption. A missing key or
  // another word leaves both captions off.
  const std::string caption = advertisement == post->Metadata().end() ? "" : Lower(advertisement->second);
  if (caption == "light") SetActive(_featuredLightCaption, true);
  if (caption == "dark") SetActive(_featuredDarkCaption, true);
  Platform::UI::Button* button = _featuredButton.Get();
  if (button) {
    // The button stays hidden unless a button block turns up below, so a post without one shows no
    // leftover from the last filling.
    button->gameObject().SetActive(false);
    // Each filling starts afresh: the last filling's handlers go.
    button->onClick().Clear();
  }
  // Being in the panel counts as reading, so no click is needed.
  MarkRead(post->Id());
  bool buttonDone = false, imageDone = false;
  for (const auto& block : post->Blocks()) {
    // The first button block and the first image block are used, in whichever order they come;
    // later ones of either kind are ignored.
    if (buttonDone && imageDone) break;
    if (!buttonDone && dynamic_cast<Messaging::ButtonBlock*>(block.get())) {
      buttonDone = true;
      if (!button) continue;
      button->gameObject().SetActive(true);
      if (button->gameObject().activeInHierarchy()) block->Render(button->gameObject());
      // The id is copied because post refers into m_featured, which the next page clears while the
      // handler may still be attached.
      button->onClick().Add([this, id = post->Id()] { MarkRead(id); });
    } else if (!imageDone && dynamic_cast<Messaging::ImageBlock*>(block.get())) {
      imageDone = true;
      Platform::GameObject* picture = _landscapeFeatured.Get();
      if (picture && picture->activeInHierarchy()) block->Render(*picture);
    }
  }
}

// --- one post ---------------------------------------------------------------------------------

void InboxPopupScreen::Display(std::shared_ptr<InboxMessageCard> card) {
  if (card) Display(*card);
}

// Builds the view of one post from the card's templates, replacing the last one, and then marks it
// read. It does not slide the view in; the caller does that with ShowMessageContent. A card
// without a post leaves the current view untouched.
void InboxPopupScreen::Display(InboxMessageCard& card) {
  const auto& post = card.InboxPost();
  if (!post) return;
  Messaging::InboxLogLine("Displaying the post: title=" + post->Title() + " id=" + post->Id());
  DestroyChildren(_displayContainer.Get(), {_bodyContainer.Get(), _buttonAnchor.Get()});
  DestroyChildren(_bodyContainer.Get());
  DestroyChildren(_buttonAnchor.Get());
  // Pictures get a pass of their own because they go into the display container, ahead of the body
  // and the buttons that are already its children.
  for (const auto& block : post->Blocks()) {
    if (!dynamic_cast<Messaging::ImageBlock*>(block.get())) continue;
    if (Platform::GameObject* image = Platform::Object::Instantiate(card._imageTemplate, _displayContainer.Get())) {
      block->Render(*image);
      image->transform().SetAsFirstSibling();
    }
  }
  // The title becomes the first child of the body, so it has to be made before the text blocks.
  if (Platform::GameObject* subject = Platform::Object::Instantiate(card._subjectTemplate, _bodyContainer.Get()))
    if (auto* label = subject->GetComponentInChildren<Platform::UI::Text>(true)) label->SetText(post->Title());
  for (const auto& block : post->Blocks()) {
    if (auto* text = dynamic_cast<Messaging::RichTextBlock*>(block.get())) {
      // A block holding just a line break would become a text object with nothing to read, so it
      // is left out.
      if (text->RichTextMarkup() == "\n") continue;
      if (Platform::GameObject* object = Platform::Object::Instantiate(card._richTextTemplate, _bodyContainer.Get()))
        block->Render(*object);
    } else if (dynamic_cast<Messaging::ButtonBlock*>(block.get())) {
      if (Platform::GameObject* object = Platform::Object::Instantiate(card._buttonTemplate, _buttonAnchor.Get()))
        block->Render(*object);
    } else if (!dynamic_cast<Messaging::ImageBlock*>(block.get())) {
      Platform::Console::LogWarning("Unknown rich inbox block type: " + std::string(typeid(*block).name()));
    }
  }
  m_shownCard = &card;
  MarkRead(post->Id());
}

void InboxPopupScreen::MarkRead(const std::string& id) {
  if (m_messaging) m_messaging->MarkMessageReadAsync(static_cast<const InboxPopupScreen*>(this), id);
}

// Handles the end of a mark-read and drives the queue of refused ones. A success clears the unread
// mark on the matching card. A refusal stores the id and returns at once, because the request that
// caused it is still running and its end will come through here.
void InboxPopupScreen::OnMarkMessageRead(const std::any& context, bool success, const std::string& id) {
  if (IsMine(context)) {
    if (success) {
      for (const auto& ref : m_cards)
        if (InboxMessageCard* card = ref.Get(); card && card->InboxPost() && card->InboxPost()->Id() == id)
          card->ShowUnread(false);
    } else {
      // Refused while another mark-read ran: said, and asked again once that one is done.
      Messaging::InboxWarning("The post " + id + " could not be marked read yet");
      // An id waits once, however often it is refused.
      if (std::find(m_pendingReads.begin(), m_pendingReads.end(), id) == m_pendingReads.end())
        m_pendingReads.push_back(id);
      return;
    }
  }
  // This lies outside the context check because a mark-read of another requester can be the one
  // that blocked ours; its end frees the way too.
  if (!m_pendingReads.empty()) {
    const std::string next = m_pendingReads.front();
    // The id leaves the queue before it is asked again, because a refusal can come back within the
    // call and must find it gone to append it. With A and B waiting, a refused A gives B, A.
    m_pendingReads.erase(m_pendingReads.begin());
    MarkRead(next);
  }
}

// Slides the post view in or out. Going in, it also makes sure the enrichment retry runs, scrolls
// to the top and shows the back button before the animation flag is set.
void InboxPopupScreen::ShowMessageContent(bool show) {
  if (show) {
    m_enrichment.EnsureOpenInboxEnrichmentRetry();
    // A post opens at its top, wherever the last one was left.
    if (Platform::UI::ScrollRect* view = _messageScrollView.Get()) view->SetVerticalNormalizedPosition(1.0f);
    if (Platform::UI::Button* back = _backButton.Get()) back->gameObject().SetActive(true);
  } else {
    HideStoreOverlay();
  }
  if (Platform::Animator* animator = _contentAnimator.Get()) animator->SetBool(kSlideInContentFlag, show);
}

Platform::Routine InboxPopupScreen::ShowMessageContentDelay(bool show) {
  // Real time: the overlay holds the game's time still.
  co_await Platform::WaitForSecondsRealtime{kShowMessageContentDelay};
  // Checked after the wait, not before, since an empty answer may have arrived in the meantime and
  // its view must not be covered.
  const Platform::GameObject* empty = _emptyScreen.Get();
  if (!empty || !empty->activeInHierarchy()) ShowMessageContent(show);
}

bool InboxPopupScreen::ContentShown() const {
  const Platform::Animator* animator = _contentAnimator.Get();
  return animator && animator->GetBool(kSlideInContentFlag);
}

std::vector<InboxMessageCard*> InboxPopupScreen::Cards() const {
  std::vector<InboxMessageCard*> cards;
  for (const auto& ref : m_cards)
    if (InboxMessageCard* card = ref.Get(); card && !card->gameObject().IsDestroyPending()) cards.push_back(card);
  return cards;
}

// --- accounts ---------------------------------------------------------------------------------

void InboxPopupScreen::OnStateChanged(AuthenticationState state,
                                      std::shared_ptr<const Framework::Systems::Authentication::AccountView> account) {
  if (state == AuthenticationState::Authenticated && account && !account->Id().empty()) {
    // A repeated report of the same account changes nothing. After "p1", a second "p1" stops here,
    // while "p2" is stored, the finished account is forgotten and the running retry is cancelled.
    if (m_lastAuthenticatedId == account->Id()) return;
    m_lastAuthenticatedId = account->Id();
    m_enrichment.ForgetDoneAccount();
    m_enrichment.CancelOpenInboxEnrichmentRetry();
    return;
  }
  // Any other state, an account without an id among them: the next one is a new sign-in.
  m_lastAuthenticatedId.reset();
  m_enrichment.CancelOpenInboxEnrichmentRetry();
}

}  // namespace Quillarc::UI::Inbox
