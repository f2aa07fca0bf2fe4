/*
 * Builds the inbox's interface in code, as templates whose functions add components and children
 * to a root object. Each template is defined above the ones that use it: a card carries the four
 * block templates, and the popup carries the card template, so that the screen and its cards can
 * make more objects later. While building, a template stores the objects it makes in the
 * underscore fields of the screen, card or badge component, which is how that component's code
 * reaches them. AddInboxScreens finally hands the popup and the badge to the screen manager.
 */
#include "quillarc/challenges/inbox/ui/InboxTemplates.hpp"

#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/math/Color32.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/rendering/Texture2D.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/CanvasScaler.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RawImage.hpp"
#include "platform/engine/ui/RectMask2D.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "quillarc/root/widgets/FeedbackListener.hpp"
#include "platform/engine/ui/controls/ScrollRect.hpp"
#include "platform/engine/ui/events/GraphicRaycaster.hpp"
#include "platform/engine/ui/layout/ContentSizeFitter.hpp"
#include "platform/engine/ui/layout/LayoutElement.hpp"
#include "platform/engine/ui/layout/VerticalLayoutGroup.hpp"
#include "quillarc/challenges/inbox/ui/InboxList.hpp"
#include "quillarc/challenges/inbox/ui/InboxNotificationBadge.hpp"
#include "quillarc/challenges/inbox/ui/InboxScreen.hpp"
#include "quillarc/root/ScreenManager.hpp"

namespace Quillarc::UI::Inbox {

namespace {

using Platform::Vector2;
using Platform::UI::RectTransform;

// The result of RectTransform::Of is dropped, as the call is made for its effect on the child,
// which must be laid out as a rectangle before Place or a column handles it.
Platform::GameObject& Child(Platform::GameObject& parent, const char* name) {
  Platform::GameObject& child = Platform::GameObject::Create(name, parent.transform());
  RectTransform::Of(child);
  return child;
}

// Over the game's interface, as the other overlay screens.
constexpr int kCanvasSortingOrder = 500;

// The screen is laid out on a 1920 x 1080 canvas. A rectangle is given by the corners of its
// anchors in the parent (0 to 1) and its own corners' offsets from them.
RectTransform& Place(Platform::GameObject& object, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin,
                     Vector2 offsetMax) {
  // Equal anchors give a fixed size: the close button has both at the parent's top right corner,
  // and offsets of (-240, -120) and (-60, -40) make it 180 by 80 at any parent size. Anchors that
  // differ stretch with the parent, and the offsets then act as margins, so a positive minimum and
  // a negative maximum both move inwards.
  RectTransform& rect = RectTransform::Of(object);
  rect.SetAnchorMin(anchorMin);
  rect.SetAnchorMax(anchorMax);
  rect.SetOffsetMin(offsetMin);
  rect.SetOffsetMax(offsetMax);
  return rect;
}

// Anchors on opposite corners with no offsets make the object follow its parent's size.
RectTransform& Fill(Platform::GameObject& object) { return Place(object, {0, 0}, {1, 1}, {0, 0}, {0, 0}); }

// The screen's own colours, as pictures of one pixel: a plain image shows only its outline.
constexpr Platform::Color32 kBackdrop{18, 22, 34, 255};
constexpr Platform::Color32 kPanel{32, 39, 58, 255};
constexpr Platform::Color32 kCardFill{44, 53, 78, 255};
constexpr Platform::Color32 kAction{64, 104, 186, 255};
constexpr Platform::Color32 kUnread{255, 196, 40, 255};
// Text colours are floats from 0 to 1, unlike the fills above, which are bytes from 0 to 255.
const Platform::Color kTitleText{1.0f, 1.0f, 1.0f, 1.0f};
const Platform::Color kBodyText{0.86f, 0.88f, 0.93f, 1.0f};
const Platform::Color kQuietText{0.62f, 0.66f, 0.76f, 1.0f};

// The pixel is written before the sprite is cut from the texture. The sprite covers that single
// pixel and the image stretches it over the object's rectangle, so the fill has no border or
// corners to distort at any size.
Platform::UI::Image& Solid(Platform::GameObject& object, Platform::Color32 colour) {
  auto texture = std::make_shared<Platform::Texture2D>("InboxFill", 1, 1);
  const Platform::Color32 pixel[] = {colour};
  texture->SetPixels32(pixel);
  auto& image = object.AddComponent<Platform::UI::Image>();
  image.SetSprite(Platform::Sprite::Create(texture, Platform::Rect(0.0f, 0.0f, 1.0f, 1.0f)));
  return image;
}

// Leaves the text itself unset: fixed captions are set by the caller, while subjects, dates and
// counts have to be filled in at run time.
Platform::UI::Text& Label(Platform::GameObject& object, float size, Platform::Color colour,
                          Platform::UI::TextAlignmentOptions alignment = Platform::UI::TextAlignmentOptions::Left) {
  auto& text = object.AddComponent<Platform::UI::Text>();
  text.SetFontSize(size);
  text.SetColor(colour);
  text.SetAlignment(alignment);
  return text;
}

// Children take the column's full width inside the padding, but only their own preferred height.
// Something without a natural height, such as a picture or a card, therefore needs a
// LayoutElement, or the column has no height to give it.
Platform::UI::VerticalLayoutGroup& Column(Platform::GameObject& object, float spacing, Platform::UI::RectOffset padding = {}) {
  auto& column = object.AddComponent<Platform::UI::VerticalLayoutGroup>();
  column.SetSpacing(spacing);
  column.SetPadding(padding);
  column.SetChildControlWidth(true);
  column.SetChildControlHeight(true);
  column.SetChildForceExpandWidth(true);
  column.SetChildForceExpandHeight(false);
  return column;
}

// A press sounds as the kind of button it is, from the services root's cue table.
void Feedback(Platform::GameObject& object, std::string_view kind) {
  object.AddComponent<ButtonFeedbackListener>().SetFeedbackID(ButtonTypeID::Named(kind));
}

// The kind selects only the press sound, not the look. The text may be empty, as for the featured
// button, whose label is still created and centred over the whole button.
Platform::UI::Button& LabelledButton(Platform::GameObject& object, const char* text, float size, std::string_view kind) {
  Solid(object, kAction);
  Feedback(object, kind);  // before the button: the press sounds even when it closes the screen
  auto& button = object.AddComponent<Platform::UI::Button>();
  Platform::GameObject& label = Child(object, "Label");
  Fill(label);
  Label(label, size, kTitleText, Platform::UI::TextAlignmentOptions::Center).SetText(text);
  return button;
}

// The post view's blocks, one under the other in the body and the button column.
const Platform::Template kSubject("InboxSubject", [](Platform::GameObject& root) {
  Label(root, 52.0f, kTitleText).SetRichText(true);
});
const Platform::Template kRichText("InboxRichText", [](Platform::GameObject& root) {
  Platform::UI::Text& text = Label(root, 36.0f, kBodyText);
  text.SetRichText(true);
  // Wrapping lets a long paragraph grow downwards, and the body column makes room for the extra
  // lines.
  text.SetEnableWordWrapping(true);
});
const Platform::Template kImage("InboxImage", [](Platform::GameObject& root) {
  RectTransform::Of(root);
  root.AddComponent<Platform::UI::RawImage>();
  // The column takes the height from here, so the picture is 320 high whatever the size of its
  // texture, and the width comes from the column.
  root.AddComponent<Platform::UI::LayoutElement>().SetPreferredHeight(320.0f);
  root.AddComponent<Platform::UI::Button>();
});
const Platform::Template kButton("InboxButton", [](Platform::GameObject& root) {
  RectTransform::Of(root);
  Solid(root, kAction);
  // Added before the button for the same reason as in LabelledButton. The label below gets no text
  // here, since it depends on the post.
  Feedback(root, "Confirm");
  root.AddComponent<Platform::UI::Button>();
  root.AddComponent<Platform::UI::LayoutElement>().SetPreferredHeight(96.0f);
  Platform::GameObject& label = Child(root, "Label");
  Fill(label);
  Label(label, 38.0f, kTitleText, Platform::UI::TextAlignmentOptions::Center);
});

// A card: a thumbnail on the left, the subject over the date, the unread mark on the right.
const Platform::Template kCard("InboxMessageCard", [](Platform::GameObject& root) {
  RectTransform::Of(root);
  Solid(root, kCardFill);
  Feedback(root, "Navigate");
  root.AddComponent<Platform::UI::Button>();
  root.AddComponent<Platform::UI::LayoutElement>().SetPreferredHeight(128.0f);
  auto& card = root.AddComponent<InboxMessageCard>();
  Platform::GameObject& thumbnail = Child(root, "Thumbnail");
  // A strip along the left edge from x 14 to 114, inset by 14 at top and bottom. At the card's
  // height of 128 this leaves 128 - 28 = 100, so the thumbnail is a 100 by 100 square; changing
  // the card's height alone would distort it.
  Place(thumbnail, {0, 0}, {0, 1}, {14, 14}, {114, -14});
  thumbnail.AddComponent<Platform::UI::RawImage>();
  card._thumbnail = &thumbnail;
  Platform::GameObject& subject = Child(root, "Subject");
  // Upper 55 percent of the card, with the date in the 45 percent below. Both start 18 past the
  // thumbnail's right edge at 114 and stop 64 short of the card's right edge, which keeps them
  // clear of the unread mark.
  Place(subject, {0, 0.45f}, {1, 1}, {132, 0}, {-64, -10});
  Platform::UI::Text& subjectText = Label(subject, 32.0f, kTitleText);
  // The subject has room for one line, so a long one ends in an ellipsis instead of wrapping into
  // the date.
  subjectText.SetEnableWordWrapping(false);
  subjectText.SetOverflowMode(Platform::UI::TextOverflowModes::Ellipsis);
  card._subjectLabel = &subjectText;
  Platform::GameObject& date = Child(root, "Date");
  Place(date, {0, 0}, {1, 0.45f}, {132, 10}, {-64, 0});
  card._dateLabel = &Label(date, 26.0f, kQuietText);
  Platform::GameObject& unread = Child(root, "Unread");
  // A 28 by 28 square, centred vertically and 18 in from the right edge.
  Place(unread, {1, 0.5f}, {1, 0.5f}, {-46, -14}, {-18, 14});
  Solid(unread, kUnread);
  card._unreadIcon = &unread;
  card._subjectTemplate = kSubject;
  card._richTextTemplate = kRichText;
  card._imageTemplate = kImage;
  card._buttonTemplate = kButton;
});

// A canvas of its own over the game's interface: the list and the featured panel on the left,
// the post view on the right.
const Platform::Template kPopup("InboxPopupScreen", [](Platform::GameObject& root) {
  Fill(root);
  auto& canvas = root.AddComponent<Platform::UI::Canvas>();
  canvas.SetRenderMode(Platform::UI::RenderMode::ScreenSpaceOverlay);
  canvas.SetOverrideSorting(true);
  canvas.SetSortingOrder(kCanvasSortingOrder);
  auto& scaler = root.AddComponent<Platform::UI::CanvasScaler>();
  scaler.SetUiScaleMode(Platform::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler.SetReferenceResolution({1920.0f, 1080.0f});
  scaler.SetScreenMatchMode(Platform::UI::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
  // Weighs width and height equally. At 3840 x 2160 both ask for a scale of 2 and get it; on a
  // screen of another shape the scale falls between the two.
  scaler.SetMatchWidthOrHeight(0.5f);
  // As the popup is a canvas of its own, it needs its own raycaster for presses to reach its
  // buttons.
  root.AddComponent<Platform::UI::GraphicRaycaster>();
  Solid(root, kBackdrop);
  // Added before the children, so that its fields can be filled as each child is made.
  auto& screen = root.AddComponent<InboxPopupScreen>();

  Platform::GameObject& heading = Child(root, "Heading");
  Place(heading, {0, 1}, {0, 1}, {60, -130}, {900, -30});
  Label(heading, 64.0f, kTitleText).SetText("Inbox");
  Platform::GameObject& close = Child(root, "Close");
  Place(close, {1, 1}, {1, 1}, {-240, -120}, {-60, -40});
  screen._closeButton = &LabelledButton(close, "Close", 36.0f, "Close");

  Platform::GameObject& cards = Child(root, "Cards");
  // On the reference canvas this is 620 wide and 1080 - 500 - 160 = 420 high. Three cards with
  // their gaps take 3 x 128 + 2 x 16 = 416 of it.
  Place(cards, {0, 0}, {0, 1}, {60, 500}, {680, -160});
  Column(cards, 16.0f);
  screen._scrollContainer = &cards.transform();
  Platform::GameObject& loading = Child(root, "Loading");
  // The loading and empty notices share the cards' rectangle, so they overlap the list unless the
  // screen shows one at a time through the fields set here.
  Place(loading, {0, 0}, {0, 1}, {60, 500}, {680, -160});
  Label(loading, 40.0f, kQuietText, Platform::UI::TextAlignmentOptions::Center).SetText("Loading...");
  loading.AddComponent<LoadingCircle>();
  screen._loadingCircle = &loading;
  Platform::GameObject& empty = Child(root, "Empty");
  Place(empty, {0, 0}, {0, 1}, {60, 500}, {680, -160});
  Label(empty, 40.0f, kQuietText, Platform::UI::TextAlignmentOptions::Center).SetText("No messages yet");
  screen._emptyScreen = &empty;

  Platform::GameObject& placeholder = Child(root, "FeaturedPlaceholder");
  // The placeholder, the featured picture and the mask share one 620 by 400 rectangle, whose top
  // at 460 lies 40 below the card list. Later siblings draw over earlier ones, so the picture
  // covers the placeholder when it is shown.
  Place(placeholder, {0, 0}, {0, 0}, {60, 60}, {680, 460});
  Solid(placeholder, kPanel);
  screen._landscapePlaceholder = &placeholder;
  Platform::GameObject& featured = Child(root, "Featured");
  Place(featured, {0, 0}, {0, 0}, {60, 60}, {680, 460});
  featured.AddComponent<Platform::UI::RawImage>();
  screen._landscapeFeatured = &featured;
  Platform::GameObject& mask = Child(root, "FeaturedMask");
  Place(mask, {0, 0}, {0, 0}, {60, 60}, {680, 460});
  screen._featuredMask = &mask;
  Platform::GameObject& featuredSubject = Child(featured, "Subject");
  // The subject, button and captions are children of the featured picture, so hiding that one
  // object hides them too.
  Place(featuredSubject, {0, 1}, {1, 1}, {24, -90}, {-24, -16});
  screen._featuredSubject = &Label(featuredSubject, 40.0f, kTitleText);
  Platform::GameObject& featuredButton = Child(featured, "Button");
  Place(featuredButton, {0, 0}, {1, 0}, {24, 24}, {-24, 120});
  screen._featuredButton = &LabelledButton(featuredButton, "", 36.0f, "Navigate");
  Platform::GameObject& light = Child(featured, "LightCaption");
  Place(light, {1, 1}, {1, 1}, {-200, -60}, {-16, -16});
  Label(light, 26.0f, kTitleText, Platform::UI::TextAlignmentOptions::Right).SetText("AD");
  screen._featuredLightCaption = &light;
  Platform::GameObject& dark = Child(featured, "DarkCaption");
  // Same rectangle and text as the light caption, with only the colour different, so the two must
  // not be shown together.
  Place(dark, {1, 1}, {1, 1}, {-200, -60}, {-16, -16});
  Label(dark, 26.0f, kQuietText, Platform::UI::TextAlignmentOptions::Right).SetText("AD");
  screen._featuredDarkCaption = &dark;

  // The post view: its blocks in a column that scrolls inside the panel.
  Platform::GameObject& view = Child(root, "PostView");
  // Starts 60 to the right of the list and, on the reference canvas, measures 1120 by 860.
  Place(view, {0, 0}, {1, 1}, {740, 60}, {-60, -160});
  Solid(view, kPanel);
  // Clips a post that is taller than the panel while it scrolls.
  view.AddComponent<Platform::UI::RectMask2D>();
  auto& animator = view.AddComponent<Platform::Animator>();
  // The overlay holds the game's time still; the post view moves on real time.
  animator.SetUpdateMode(Platform::AnimatorUpdateMode::UnscaledTime);
  animator.AddState({"Reset", 0.25f, "", false, ""});
  // The trigger's name comes from the screen class, so the animator and the code that fires it
  // cannot drift apart.
  animator.AddTransition({"", "Reset", InboxPopupScreen::kResetViewTrigger});
  screen._contentAnimator = &animator;
  Platform::GameObject& display = Child(view, "Display");
  // Hangs from the panel's top edge and stops 200 short of its right edge, which leaves a free
  // strip for the back button. No height is given, as the fitter below sets it.
  RectTransform& content = Place(display, {0, 1}, {1, 1}, {0, 0}, {-200, 0});
  // With the pivot on the top edge, a change of height moves the bottom only, and the start of the
  // post stays in place.
  content.SetPivot({0.5f, 1.0f});
  Column(display, 24.0f, {48, 48, 40, 40});
  // Makes the content as tall as its blocks need; the scroll rect compares that height with the
  // panel's to find how far it can scroll.
  display.AddComponent<Platform::UI::ContentSizeFitter>().SetVerticalFit(Platform::UI::ContentSizeFitter::FitMode::PreferredSize);
  auto& scroll = view.AddComponent<Platform::UI::ScrollRect>();
  scroll.SetContent(&content);
  scroll.SetHorizontal(false);
  screen._messageScrollView = &scroll;
  screen._displayContainer = &display.transform();
  Platform::GameObject& body = Child(display, "Body");
  Column(body, 20.0f);
  screen._bodyContainer = &body.transform();
  Platform::GameObject& buttons = Child(display, "Buttons");
  // The right padding narrows the buttons: of the display's 920 width, 824 remains inside its
  // padding, and 824 - 440 leaves buttons 384 wide.
  Column(buttons, 16.0f, {0, 440, 0, 0});
  screen._buttonAnchor = &buttons.transform();
  Platform::GameObject& back = Child(view, "Back");
  // A child of the panel and not of the scrolled column, so it stays put while the post scrolls.
  Place(back, {1, 1}, {1, 1}, {-190, -100}, {-24, -24});
  screen._backButton = &LabelledButton(back, "Back", 32.0f, "Close");
  screen._messageCard = kCard;
});

// The label sits under the count object, so the number and whatever else is placed there can be
// switched on or off together through _countObject.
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

// These return references to constants of this source file, so they must not be called while
// another source file's static objects are being initialised, when the templates may not exist
// yet.
const Platform::Template& InboxPopupTemplate() { return kPopup; }
const Platform::Template& InboxCardTemplate() { return kCard; }
const Platform::Template& InboxBadgeTemplate() { return kBadge; }

// Appends to a copy of the manager's list and hands the whole list back through the setter, so
// screens configured earlier are kept. There is no check for an existing inbox entry: a second
// call would add another one.
void AddInboxScreens(ScreenManager& screens) {
  SDKScreenConfiguration inbox;
  inbox._screenType = ScreenType::InboxPopup;
  // One layout serves both orientations.
  inbox._portrait = inbox._landscape = kPopup;
  inbox._cacheScreen = true;
  std::vector<SDKScreenConfiguration> configurations = screens._screenConfigurations;
  configurations.push_back(inbox);
  screens.SetScreenConfigurations(std::move(configurations));
  screens._inboxButtonTemplate = kBadge;
}

}  // namespace Quillarc::UI::Inbox
