#include "quillarc/challenges/inbox/ui/InboxTemplates.hpp"

#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/ui/RawImage.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/controls/ScrollRect.hpp"
#include "platform/engine/ui/layout/LayoutElement.hpp"
#include "quillarc/challenges/inbox/ui/InboxList.hpp"
#include "quillarc/challenges/inbox/ui/InboxNotificationBadge.hpp"
#include "quillarc/challenges/inbox/ui/InboxScreen.hpp"
#include "quillarc/root/ScreenManager.hpp"

namespace Quillarc::UI::Inbox {

namespace {

Platform::GameObject& Child(Platform::GameObject& parent, const char* name) {
  Platform::GameObject& child = Platform::GameObject::Create(name, parent.transform());
  Platform::UI::RectTransform::Of(child);
  return child;
}

const Platform::Template kSubject("InboxSubject", [](Platform::GameObject& root) {
  root.AddComponent<Platform::UI::Text>().SetRichText(true);
});
const Platform::Template kRichText("InboxRichText", [](Platform::GameObject& root) {
  root.AddComponent<Platform::UI::Text>().SetRichText(true);
});
const Platform::Template kImage("InboxImage", [](Platform::GameObject& root) {
  Platform::UI::RectTransform::Of(root);
  root.AddComponent<Platform::UI::RawImage>();
  root.AddComponent<Platform::UI::LayoutElement>();
  root.AddComponent<Platform::UI::Button>();
});
const Platform::Template kButton("InboxButton", [](Platform::GameObject& root) {
  root.AddComponent<Platform::UI::Button>();
  Child(root, "Label").AddComponent<Platform::UI::Text>();
});

const Platform::Template kCard("InboxMessageCard", [](Platform::GameObject& root) {
  root.AddComponent<Platform::UI::Button>();
  auto& card = root.AddComponent<InboxMessageCard>();
  Platform::GameObject& thumbnail = Child(root, "Thumbnail");
  thumbnail.AddComponent<Platform::UI::RawImage>();
  card._thumbnail = &thumbnail;
  card._dateLabel = &Child(root, "Date").AddComponent<Platform::UI::Text>();
  card._subjectLabel = &Child(root, "Subject").AddComponent<Platform::UI::Text>();
  card._unreadIcon = &Child(root, "Unread");
  card._subjectTemplate = kSubject;
  card._richTextTemplate = kRichText;
  card._imageTemplate = kImage;
  card._buttonTemplate = kButton;
});

const Platform::Template kPopup("InboxPopupScreen", [](Platform::GameObject& root) {
  auto& screen = root.AddComponent<InboxPopupScreen>();
  screen._closeButton = &Child(root, "Close").AddComponent<Platform::UI::Button>();
  screen._loadingCircle = &Child(root, "Loading");
  screen._loadingCircle->AddComponent<LoadingCircle>();
  screen._scrollContainer = &Child(root, "Cards").transform();
  screen._emptyScreen = &Child(root, "Empty");
  screen._landscapePlaceholder = &Child(root, "FeaturedPlaceholder");
  Platform::GameObject& featured = Child(root, "Featured");
  featured.AddComponent<Platform::UI::RawImage>();
  screen._landscapeFeatured = &featured;
  screen._featuredMask = &Child(root, "FeaturedMask");
  screen._featuredSubject = &Child(featured, "Subject").AddComponent<Platform::UI::Text>();
  Platform::GameObject& featuredButton = Child(featured, "Button");
  featuredButton.AddComponent<Platform::UI::Button>();
  Child(featuredButton, "Label").AddComponent<Platform::UI::Text>();
  screen._featuredButton = featuredButton.GetComponent<Platform::UI::Button>();
  screen._featuredLightCaption = &Child(featured, "LightCaption");
  screen._featuredDarkCaption = &Child(featured, "DarkCaption");
  Platform::GameObject& view = Child(root, "PostView");
  auto& animator = view.AddComponent<Platform::Animator>();
  // The overlay holds the game's time still; the post view moves on real time.
  animator.SetUpdateMode(Platform::AnimatorUpdateMode::UnscaledTime);
  animator.AddState({"Reset", 0.25f, "", false, ""});
  animator.AddTransition({"", "Reset", InboxPopupScreen::kResetViewTrigger});
  screen._contentAnimator = &animator;
  screen._backButton = &Child(view, "Back").AddComponent<Platform::UI::Button>();
  Platform::GameObject& display = Child(view, "Display");
  auto& scroll = view.AddComponent<Platform::UI::ScrollRect>();
  scroll.SetContent(&Platform::UI::RectTransform::Of(display));
  scroll.SetHorizontal(false);
  screen._messageScrollView = &scroll;
  screen._displayContainer = &display.transform();
  screen._bodyContainer = &Child(display, "Body").transform();
  screen._buttonAnchor = &Child(display, "Buttons").transform();
  screen._messageCard = kCard;
});

const Platform::Template kBadge("InboxNotification", [](Platform::GameObject& root) {
  auto& badge = root.AddComponent<InboxNotification>();
  badge._button = &root.AddComponent<Platform::UI::Button>();
  badge._shadow = &Child(root, "Shadow");
  Platform::GameObject& count = Child(root, "Count");
  badge._countObject = &count;
  badge._countLabel = &Child(count, "Label").AddComponent<Platform::UI::Text>();
  badge._hand = &Child(root, "Hand");
});

}  // namespace

const Platform::Template& InboxPopupTemplate() { return kPopup; }
const Platform::Template& InboxCardTemplate() { return kCard; }
const Platform::Template& InboxBadgeTemplate() { return kBadge; }

void AddInboxScreens(ScreenManager& screens) {
  SDKScreenConfiguration inbox;
  inbox._screenType = ScreenType::InboxPopup;
  inbox._portrait = inbox._landscape = kPopup;
  inbox._cacheScreen = true;
  std::vector<SDKScreenConfiguration> configurations = screens._screenConfigurations;
  configurations.push_back(inbox);
  screens.SetScreenConfigurations(std::move(configurations));
  screens._inboxButtonTemplate = kBadge;
}

}  // namespace Quillarc::UI::Inbox
