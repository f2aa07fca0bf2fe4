/*
 * Resolves a message to two texts and an icon, either directly or through the current
 * localisation, and writes them to whichever of the card's widgets are assigned.
 */
#include "kit/uikit/screens/MessageCardHandler.hpp"

#include "platform/engine/localization/Localization.hpp"

namespace Tessarine::UIKit {

using namespace Platform;

void MessageCardHandler::SetMessage(const Message& shown) {
  const std::string& tag = shown.TranslationTag();
  if (tag.empty()) {
    SetTextValues(shown.Title(), shown.Description());
  } else {
    const Localization& localization = Localization::Current();
    // A tag of "WELCOME" looks up "WELCOME_TITLE" and "WELCOME_DESCRIPTION"; the message's plain
    // texts are not used then.
    SetTextValues(localization.GetTranslation(tag + "_TITLE"), localization.GetTranslation(tag + "_DESCRIPTION"));
  }
  // Runs for both kinds of message, and a message without an icon replaces the previous picture
  // with null.
  SetImage(shown.Icon());
}

void MessageCardHandler::SetTextValues(const std::string& title, const std::string& body) {
  if (UI::Text* text = titleText.Get()) text->SetText(title);
  if (UI::Text* text = messageText.Get()) text->SetText(body);
}

void MessageCardHandler::SetImage(std::shared_ptr<Sprite> picture) {
  if (UI::Image* card = image.Get()) card->SetSprite(std::move(picture));
}

}  // namespace Tessarine::UIKit
