/*
 * Builds the object trees of the popup stack and its popups in code, and registers each builder
 * under a template name. A builder takes a root object, hangs child objects under it, adds the
 * popup's component and stores references to the new parts in that component's fields. Those
 * assignments are the link between layout and behaviour: methods such as RewardPopup::Configure or
 * TimeoutPopup::Load reach their parts only through them. RegisterPopupTemplates is the one entry
 * point, since the builders are local to this source.
 */
#include "game/ui/popups/PopupTemplates.hpp"

#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/animations/Bounce_ButtonAnimation.hpp"
#include "game/ui/popups/ConfirmationDialoguePopup.hpp"
#include "game/ui/popups/CreditsPopup.hpp"
#include "game/ui/framework/UIElementButton.hpp"
#include "game/ui/popups/PlayerInfoPopup.hpp"
#include "game/ui/popups/RewardPopup.hpp"
#include "game/ui/popups/TimeoutPopup.hpp"
#include "game/ui/popups/PopupBacking.hpp"
#include "game/ui/popups/PopupStack.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"

namespace SKV::UI {

using namespace TemplateParts;
using Platform::GameObject;

namespace {

void BuildPopupStack(GameObject& root) {
  Fill(root);
  auto& stack = root.AddComponent<PopupStack>();
  GameObject& main = Child(root, "Main");
  GameObject& inactive = Child(main, "Inactive");
  GameObject& active = Child(main, "Active");
  // The veil sits among the open popups, so that moving it last and then the opened popup
  // after it leaves the veil over the popups below and under the top one, which a player taps.
  GameObject& veilContainer = Child(active, "Veil");
  GameObject& veil = Child(veilContainer, "PopupBacking");
  // Black at 0.6 alpha lets 40 % of what lies beneath show through.
  veil.AddComponent<Platform::UI::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.6f});
  veil.AddComponent<Platform::UI::CanvasGroup>();
  veil.AddComponent<Platform::UI::Button>();
  auto& backing = veil.AddComponent<PopupBacking>();
  stack._rectMain = Platform::UI::RectTransform::Of(main);
  stack._rectVeil = Platform::UI::RectTransform::Of(veilContainer);
  stack._rectInactive = Platform::UI::RectTransform::Of(inactive);
  stack._rectActive = Platform::UI::RectTransform::Of(active);
  // The stack drives the veil as a UIElement, so it is given the PopupBacking component here,
  // while _rectVeil above is the container around it, the object that has to be reordered among
  // the open popups.
  stack._veil = &backing;
}

void BuildConfirmationDialogue(GameObject& root) {
  Child(root, "Panel", {900.0f, 500.0f});
  auto& dialogue = root.AddComponent<ConfirmationDialoguePopup>();
  dialogue._txtQuestion = &AddText(root, "Question");
  // The two answers hang under one parent and the lone Continue button under another, so that
  // either set can be switched through a single object.
  GameObject& yesNo = Child(root, "YesNo");
  dialogue._groupYesNo = &yesNo;
  dialogue._btnYes = &AddButton(yesNo, "Yes", "Yes");
  dialogue._btnNo = &AddButton(yesNo, "No", "No");
  GameObject& confirm = Child(root, "Confirm");
  dialogue._groupConfirm = &confirm;
  dialogue._btnConfirm = &AddButton(confirm, "Continue", "Continue");
}

// RewardPopup::Configure makes one of these per reward and then calls Init, which fills the images
// and the count, so nothing is given a sprite, colour or number here.
void BuildRewardElement(GameObject& root) {
  auto& element = root.AddComponent<RewardElement>();
  element.m_backgroundImage = &AddImage(root, "Background");
  element.m_vignetteImage = &AddImage(root, "Vignette");
  element.m_artImage = &AddImage(root, "Art");
  element.m_countText = &AddText(root, "Count");
}

void BuildRewardPopup(GameObject& root) {
  Child(root, "Panel", {1200.0f, 700.0f});
  auto& popup = root.AddComponent<RewardPopup>();
  // The popup holds this template itself and instantiates it under m_scrollContent. Without either
  // of the two, Configure lists no rewards.
  popup.rewardElementTemplate = Platform::Template("RewardElement", BuildRewardElement);
  popup.m_scrollContent = Platform::UI::RectTransform::Of(Child(root, "Rewards"));
  popup._btnAccept = &AddButton(root, "Accept", "OK");
}

void BuildTimeoutPopup(GameObject& root) {
  Child(root, "Panel", {900.0f, 500.0f});
  auto& popup = root.AddComponent<TimeoutPopup>();
  popup._text = &AddText(root, "Reason");
  Platform::UI::Button& confirm = AddButton(root, "Confirm", "OK");
  // TimeoutPopup listens to the click of the animation component, not of the plain button, so the
  // component must sit on the button's own object and be stored here.
  popup._confirmBtn = &confirm.gameObject().AddComponent<Bounce_ButtonAnimation>();
}

void BuildCreditsPopup(GameObject& root) {
  auto& popup = root.AddComponent<CreditsPopup>();
  // The container starts with no children; the popup is only told where its content belongs.
  popup.m_scrollContent = Platform::UI::RectTransform::Of(Child(root, "Credits"));
  popup.m_btnClose = &AddButton(root, "Close", "X");
}

void BuildPlayerInfoPopup(GameObject& root) {
  Child(root, "Panel", {900.0f, 700.0f});
  auto& popup = root.AddComponent<PlayerInfoPopup>();
  popup._imgAvatar = &AddImage(root, "Avatar");
  popup._txtDisplayName = &AddText(root, "DisplayName");
  popup._txtStatGamesPlayed = &AddText(root, "GamesPlayed");
  popup._txtStatAvgPlacement = &AddText(root, "AveragePlacement");
  popup._btnClosePopup = &AddButton(root, "Close", "X");
  GameObject& add = Child(root, "AddFriend");
  popup._addButtonParent = &add;
  // No caption is passed here because the button carries two texts of its own, Idle and Sent,
  // added below as separate children so that the popup can tell a request still to be made from
  // one already sent.
  Platform::UI::Button& addButton = AddButton(add, "Add");
  auto& bounce = addButton.gameObject().AddComponent<Bounce_ButtonAnimation>();
  // The animation component is handed the image found on the button's own object.
  bounce.buttonImage = addButton.gameObject().GetComponent<Platform::UI::Image>();
  popup._btnAddFriend = &bounce;
  popup._txtBtnAddFriendIdle = &AddText(addButton.gameObject(), "Idle", "Add friend");
  popup._txtBtnAddFriendSent = &AddText(addButton.gameObject(), "Sent", "Request sent");
  GameObject& remove = Child(root, "RemoveFriend");
  popup._removeButtonParent = &remove;
  popup._btnRemoveFriend = &AddButton(remove, "Remove", "Remove friend");
  // Add, remove and kick each have a parent object of their own, so one action can be shown or
  // hidden without touching the others.
  GameObject& kick = Child(root, "KickMember");
  popup._kickButtonParent = &kick;
  popup._btnKickPartyMember = &AddButton(kick, "Kick", "Remove from party");
}

}  // namespace

// The names are lookup keys, so renaming one here also means changing whatever asks for it.
// RewardElement is absent because BuildRewardPopup passes its template straight to the popup.
void RegisterPopupTemplates() {
  UITemplates::Register(Platform::Template("PlayerInfoPopup", BuildPlayerInfoPopup));
  UITemplates::Register(Platform::Template("RewardPopup", BuildRewardPopup));
  UITemplates::Register(Platform::Template("TimeoutPopup", BuildTimeoutPopup));
  UITemplates::Register(Platform::Template("CreditsPopup", BuildCreditsPopup));
  UITemplates::Register(Platform::Template("PopupStack", BuildPopupStack));
  UITemplates::Register(Platform::Template("ConfirmationDialoguePopup", BuildConfirmationDialogue));
}

}  // namespace SKV::UI
