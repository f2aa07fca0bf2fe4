/*
 * Checks a card that shows a message's title, text and icon, and a confirmation field that is
 * valid only while the typed text matches a word. Each part has a fixture that builds its objects
 * by hand and wires them into the component under test. The fixtures also set state reached
 * through static calls: the card's adds a translation source, the confirmation's sets the active
 * palette. Cards show their first message on a Tick, while later messages and typed text take
 * effect at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "UIKitTestSupport.hpp"
#include "kit/uikit/controls/DeleteProfileInput.hpp"
#include "kit/uikit/screens/Message.hpp"
#include "kit/uikit/screens/MessageCardHandler.hpp"
#include "platform/engine/ui/ColorSynchronizer.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/controls/InputField.hpp"
#include "platform/engine/localization/Localization.hpp"
#include "platform/engine/localization/LocalizationTable.hpp"
#include "platform/engine/ui/Palette.hpp"
#include "platform/engine/ui/Text.hpp"

using namespace UIKitTests;
using namespace Tessarine::UIKit;

namespace {

// The term names matter: a message tagged QUOTA takes its title from QUOTA_TITLE and its text from
// QUOTA_DESCRIPTION, so renaming a term here breaks the lookup.
class MessageCardTest : public KitTest {
 protected:
  MessageCardTest() : canvas(MakeCanvas()) {
    std::string error;
    auto table = LocalizationTable::FromJson(nlohmann::json::parse(R"({
        "languages": [{"name": "English", "code": "en"}, {"name": "French", "code": "fr"}],
        "terms": [{"term": "QUOTA_TITLE", "texts": {"en": "Limit reached", "fr": "Limite atteinte"}},
                  {"term": "QUOTA_DESCRIPTION", "texts": {"en": "Try tomorrow", "fr": "Demain"}}]})"),
                                             "cards", &error);
    // EXPECT and not ASSERT, because gtest's fatal assertions return from the function and cannot
    // be used in a constructor.
    EXPECT_NE(table, nullptr) << error;
    Localization::Current().AddSource(table);
  }

  MessageCardHandler& MakeCard(std::shared_ptr<const Message> shown) {
    GameObject& card = GameObject::Create("Card", canvas.transform());
    title = &GameObject::Create("Title", card.transform()).AddComponent<Text>();
    body = &GameObject::Create("Body", card.transform()).AddComponent<Text>();
    picture = &GameObject::Create("Icon", card.transform()).AddComponent<Image>();
    // The lambda captures the parameter by reference and moves from it, so it has to run before
    // MakeCard returns. The card's parts stay reachable through the fixture's pointers, which a
    // second call would overwrite.
    return AddConfigured<MessageCardHandler>(card, [&](MessageCardHandler& h) {
      h.message = std::move(shown);
      h.titleText = title;
      h.messageText = body;
      h.image = picture;
    });
  }

  Canvas& canvas;
  Text* title = nullptr;
  Text* body = nullptr;
  Image* picture = nullptr;
};

TEST_F(MessageCardTest, CardShowsItsMessageWhenItStartsPlainOrTranslated) {
  auto icon = Sprite::Create("Warn", {16, 16});
  MessageCardHandler& card =
      MakeCard(std::make_shared<Message>(MessageType::Warning, "Careful", "Read this", "", icon));
  EXPECT_EQ(title->text(), "");  // not before it starts
  Tick();
  EXPECT_EQ(title->text(), "Careful");
  EXPECT_EQ(body->text(), "Read this");
  EXPECT_EQ(picture->sprite(), icon);

  const Message tagged(MessageType::Important, "unused", "unused", "QUOTA");
  // With a tag set, the message's own strings are ignored in favour of the translated terms. This
  // message has no icon, so the previous sprite must be cleared and not left standing.
  card.SetMessage(tagged);
  EXPECT_EQ(title->text(), "Limit reached");
  EXPECT_EQ(body->text(), "Try tomorrow");
  EXPECT_EQ(picture->sprite(), nullptr);

  ASSERT_TRUE(Localization::Current().SetCurrentLanguage("fr"));
  // The texts are looked up when a message is set, so setting the same one again picks up the new
  // language.
  card.SetMessage(tagged);
  EXPECT_EQ(title->text(), "Limite atteinte");
  EXPECT_EQ(body->text(), "Demain");
}

// A card without a message starts and leaves its texts empty. Changing the field alone is not what
// the test relies on; OnValidate is called to show it.
TEST_F(MessageCardTest, EditorEditsShowTheNewMessageAndMissingPartsAreSkipped) {
  MessageCardHandler& card = MakeCard(nullptr);
  Tick();
  EXPECT_EQ(title->text(), "");
  card.message = std::make_shared<Message>(MessageType::Success, "Done", "All good");
  card.OnValidate();
  EXPECT_EQ(title->text(), "Done");

  // With the title reference gone, its text must keep the old "Done" while the body is still
  // written: a missing part is skipped without stopping the rest.
  card.titleText.Reset();
  card.image.Reset();
  card.SetTextValues("Only body", "Body text");
  EXPECT_EQ(title->text(), "Done");
  EXPECT_EQ(body->text(), "Body text");
}

// The constructor body hands the sprites to the input. They come from default member initializers,
// so they exist by then whatever their place in the class. The palette maps "ok" to pure green and
// "bad" to pure red, which lets the tests compare with Color::green and Color::red.
class ConfirmationTest : public KitTest {
 protected:
  ConfirmationTest() : canvas(MakeCanvas()) {
    Palette::SetActive(Palette::FromJson(nlohmann::json::parse(R"({"entries": [
        {"id": "ok", "name": "Ok", "color": {"r": 0, "g": 1, "b": 0, "a": 1}},
        {"id": "bad", "name": "Bad", "color": {"r": 1, "g": 0, "b": 0, "a": 1}}]})")));
    GameObject& root = GameObject::Create("Confirm", canvas.transform());
    field = &GameObject::Create("Field", root.transform()).AddComponent<InputField>();
    GameObject& borderObject = GameObject::Create("Border", root.transform());
    borderImage = &borderObject.AddComponent<Image>();
    borderSync = &borderObject.AddComponent<ColorSynchronizer>();
    GameObject& iconObject = GameObject::Create("Icon", root.transform());
    iconImage = &iconObject.AddComponent<Image>();
    iconSync = &iconObject.AddComponent<ColorSynchronizer>();
    input = &AddConfigured<DeleteProfileInput>(root, [&](DeleteProfileInput& d) {
      d.validColour = "ok";
      d.invalidColour = "bad";
      d.validIcon = validSprite;
      d.invalidIcon = invalidSprite;
      d.inputField = field;
      d.border = borderImage;
      d.borderColourSynchronizer = borderSync;
      d.icon = iconImage;
      d.iconColourSynchronizer = iconSync;
    });
  }

  Canvas& canvas;
  std::shared_ptr<Sprite> validSprite = Sprite::Create("Tick", {8, 8});
  std::shared_ptr<Sprite> invalidSprite = Sprite::Create("Cross", {8, 8});
  InputField* field = nullptr;
  Image* borderImage = nullptr;
  ColorSynchronizer* borderSync = nullptr;
  Image* iconImage = nullptr;
  ColorSynchronizer* iconSync = nullptr;
  DeleteProfileInput* input = nullptr;
};

// The word is not set here, so the component's default of "delete" applies. Spaces are not
// trimmed. The border is checked twice, by entry id and by the colour that arrives on its image,
// since the synchronizer between them could fail on its own.
TEST_F(ConfirmationTest, OnlyTheWordInAnyCaseIsValidAndTheFieldShowsIt) {
  const struct {
    const char* typed;
    bool valid;
  } cases[] = {{"delete", true}, {"Delete", true}, {"DELETE", true}, {"dElEtE", true},
               {"delete ", false}, {" delete", false}, {"delet", false}, {"deletes", false}, {"", false}};
  for (const auto& c : cases) {
    field->SetText(c.typed);
    EXPECT_EQ(input->IsValid(), c.valid) << '"' << c.typed << '"';
    EXPECT_EQ(iconImage->sprite(), c.valid ? validSprite : invalidSprite) << c.typed;
    EXPECT_EQ(iconSync->colorEntryId(), c.valid ? "ok" : "bad") << c.typed;
    EXPECT_EQ(borderSync->colorEntryId(), c.valid ? "ok" : "bad") << c.typed;
    EXPECT_EQ(borderImage->color(), c.valid ? Color::green : Color::red) << c.typed;
  }
}

// Both sides are folded, so capitals in the stored word do no harm. Folding changes case only and
// keeps accents: Ö matches ö but not O.
TEST_F(ConfirmationTest, AWordSetWithCapitalsOrOutsideAsciiStillMatches) {
  input->comparisonString = "DELETE";
  field->SetText("delete");
  EXPECT_TRUE(input->IsValid());
  input->comparisonString = "Löschen";
  field->SetText("LÖSCHEN");
  EXPECT_TRUE(input->IsValid());
  field->SetText("LOSCHEN");
  EXPECT_FALSE(input->IsValid());
  // The same in every language: a capital I folds to i, never to a dotless i.
  EXPECT_TRUE(DeleteProfileInput::MatchesIgnoringCase("SİL", "si̇l"));
  EXPECT_TRUE(DeleteProfileInput::MatchesIgnoringCase("DELETE", "delete"));
  EXPECT_FALSE(DeleteProfileInput::MatchesIgnoringCase("DELETE", "deıete"));
}

// The value passed to SetIsValid does not decide the outcome; the call only tests the text again.
// True on an empty field gives false, and false with "delete" typed gives true.
TEST_F(ConfirmationTest, WritingValidRetestsTheTextAndOnlyAnEnabledFieldListens) {
  input->SetIsValid(true);
  EXPECT_FALSE(input->IsValid());  // the field is empty
  EXPECT_EQ(iconImage->sprite(), invalidSprite);

  input->SetEnabled(false);
  // Typed while disabled, so the state stays invalid although the word is right. After enabling,
  // the explicit retest picks it up, and the next edit shows that the field is being listened to
  // again.
  field->SetText("delete");
  EXPECT_FALSE(input->IsValid());
  input->SetEnabled(true);
  input->SetIsValid(false);
  EXPECT_TRUE(input->IsValid());
  field->SetText("nope");
  EXPECT_FALSE(input->IsValid());
  EXPECT_EQ(input->InputField(), field);
}

}  // namespace
