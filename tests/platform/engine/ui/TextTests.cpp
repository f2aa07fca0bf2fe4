/*
 * Holds the rich-text parser and the Text component to exact numbers that follow from simple font
 * metrics: a character advances half the font size and a line is 1.2 times the font size high, so
 * at size 20 that is 10 by 24. The parser tests hand markup straight to RichText::Parse and
 * inspect the ParsedRichText it fills. The TextTest fixture instead puts a Text in a box on its
 * own canvas and reads sizes, lines and materials back. Its tests query right after a setter with
 * no frame in between, so Text has to answer from its new state at once.
 */
#include <gtest/gtest.h>

#include "platform/engine/UITestSupport.hpp"
#include "platform/engine/ui/RichText.hpp"
#include "platform/engine/ui/Text.hpp"

using namespace UITests;

namespace {

// One row of the parser table. The name becomes the test's suffix, so it has to be unique and made
// of characters gtest accepts. The width is that of the widest line, and it can include things
// missing from the shown text, such as a sprite.
struct ParseCase {
  const char* name;
  const char* source;
  const char* shown;
  float width;  // at size 20: 10 per character unless a tag says otherwise
};

class RichTextCases : public testing::TestWithParam<ParseCase> {};

// The expected widths are written as sums so the rule behind them stays visible. In SizeTakesRoom,
// 60% of 20 is size 12, so "s" and "t" advance 6 each after a full 10 for "1", giving 22. In
// SizeSteps the sizes are 30, 10 and 40, giving 15 + 5 + 20. Character spacing is counted after
// the last character too: 3 x (10 + 2) = 36.
INSTANTIATE_TEST_SUITE_P(
    RichText, RichTextCases,
    testing::Values(
        ParseCase{"Plain", "Hello", "Hello", 50},
        ParseCase{"StyleTagsStripped", "<b>Bold</b> <i>it</i>", "Bold it", 70},
        ParseCase{"Colours", "<color=#76ffa3>Ann</color> <#FF0000>x</color><color=red>y</color>", "Ann xy",
                  60},
        ParseCase{"SizeTakesRoom", "1<size=60%><voffset=0.5em>st", "1st", 10 + 2 * 6},
        ParseCase{"SizeSteps", "<size=+10>a</size><size=-10>b</size><size=2em>c", "abc", 15 + 5 + 20},
        ParseCase{"Superscript", "9<sup>th</sup>", "9th", 10 + 2 * 5},
        ParseCase{"Monospace", "<mspace=2.75em>12</mspace>:3", "12:3", 2 * 55 + 2 * 10},
        ParseCase{"MonospaceUnits", "<mspace=14>ab", "ab", 28},
        ParseCase{"CharacterSpacing", "<cspace=2>abc", "abc", 36},
        ParseCase{"SpriteTakesAnEmButIsNotText", "Saved <sprite=0>", "Saved ", 60 + 20},
        ParseCase{"NamedSprite", "<sprite name=\"coin\">5", "5", 30},
        ParseCase{"LineBreakTag", "a<br>bc", "a\nbc", 20},
        ParseCase{"WaitForIsNotShown", "<waitfor=0.5>Title", "Title", 50},
        ParseCase{"UnknownTagShownAsIs", "<wobble>hi</wobble>", "<wobble>hi</wobble>", 190},
        ParseCase{"BadValueShownAsIs", "<size=big>x", "<size=big>x", 110},
        ParseCase{"CommaDecimalIsNoNumber", "<waitfor=0,5>T", "<waitfor=0,5>T", 140},
        ParseCase{"UnclosedTagShownAsIs", "a <b b", "a <b b", 60},
        ParseCase{"NoParse", "<noparse><b></noparse>!", "<b>!", 40},
        ParseCase{"StrayClosingTagStripped", "x</size></b>", "x", 10},
        ParseCase{"KnownTagsWithoutEffect", "<align=center><link=\"id\">go</link></align>", "go", 20},
        ParseCase{"Utf8", "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9", 30}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST_P(RichTextCases, StripsTagsAndMeasures) {
  const ParseCase& c = GetParam();
  ParsedRichText parsed;
  RichText::Parse(c.source, RichTextStyle{20.0f}, true, parsed);
  EXPECT_EQ(parsed.text, c.shown);
  float widest = 0, line = 0;
  for (const TextCharacter& ch : parsed.characters) {
    // A newline closes the current line and its own advance is left out of the measure.
    if (ch.character == '\n') {
      widest = std::max(widest, line);
      line = 0;
      continue;
    }
    line += ch.advance;
  }
  // The last line has no newline to close it, so it is compared here. For "a<br>bc" the loop
  // leaves widest at 10 and line at 20, and the result is 20.
  EXPECT_FLOAT_EQ(std::max(widest, line), c.width);
}

TEST(RichText, KeepsStylePerCharacterAndTheAnimatorsTags) {
  ParsedRichText parsed;
  RichText::Parse("<waitfor=0.25>A<color=#00FF0080><b>B</b></color><voffset=4>C<waitfor=1>",
                  RichTextStyle{20.0f}, true, parsed);
  ASSERT_EQ(parsed.characters.size(), 3u);
  EXPECT_EQ(parsed.characters[0].color, Color::white);
  // The last two digits of the tag are the alpha: hexadecimal 80 is 128 of 255.
  EXPECT_EQ(parsed.characters[1].color, Color(0, 1, 0, 128 / 255.0f));
  EXPECT_TRUE(parsed.characters[1].bold);
  EXPECT_FALSE(parsed.characters[2].bold);
  EXPECT_FLOAT_EQ(parsed.characters[2].verticalOffset, 4);
  ASSERT_EQ(parsed.inlineTags.size(), 2u);
  // The index names the character the tag stands in front of, counted in shown characters, so the
  // markup itself does not shift it.
  EXPECT_EQ(parsed.inlineTags[0].characterIndex, 0);
  EXPECT_EQ(parsed.inlineTags[0].value, "0.25");
  // A tag after the last character gets the index 3, equal to the character count. Code that uses
  // the index to look up a character has to allow for this.
  EXPECT_EQ(parsed.inlineTags[1].characterIndex, 3);
  EXPECT_EQ(parsed.inlineTags[1].name, "waitfor");
}

TEST(RichText, WithoutRichTextEveryCharacterIsShown) {
  ParsedRichText parsed;
  // With the flag false the parser leaves markup in the text, whereas Strip takes no flag and
  // removes the tags it knows.
  RichText::Parse("<b>x</b>", RichTextStyle{20.0f}, false, parsed);
  EXPECT_EQ(parsed.text, "<b>x</b>");
  EXPECT_EQ(RichText::Strip("<size=50%>small</size> print"), "small print");
}

class TextTest : public UITest {
 protected:
  // The returned reference points at a component owned by its game object, so it is valid only
  // while that object lives.
  Text& MakeText(const std::string& content, Vector2 size, float fontSize = 20) {
    RectTransform& rect = MakeBox("Text", canvas.transform(), {0, 0}, size);
    Text& text = rect.gameObject().AddComponent<Text>();
    text.SetFontSize(fontSize);
    text.SetText(content);
    return text;
  }
  // Initialised after the UITest base is constructed but before any SetUp runs, so MakeCanvas can
  // count only on what the base constructor prepared.
  Canvas& canvas = MakeCanvas();
};

TEST_F(TextTest, PreferredSizesFollowTheMetricsTable) {
  Text& text = MakeText("Hello", {500, 100});
  EXPECT_FLOAT_EQ(text.preferredWidth(), 50);
  EXPECT_FLOAT_EQ(text.preferredHeight(), 24);
  // Margins add to the preferred size on their own axis: 50 + 5 + 3 = 58 wide and 24 + 1 + 2 = 27
  // high.
  text.SetMargin({5, 1, 3, 2});  // left, top, right, bottom
  EXPECT_FLOAT_EQ(text.preferredWidth(), 58);
  EXPECT_FLOAT_EQ(text.preferredHeight(), 27);
  // A line is as high as its largest character.
  text.SetMargin({});
  // The trailing newline opens an empty third line, which still takes the base height of 24.
  text.SetText("a\n<size=40>b</size>\n");
  EXPECT_FLOAT_EQ(text.preferredHeight(), 24 + 48 + 24);
  EXPECT_EQ(text.lineCount(), 3);
  // Measures the string it is given, 4 x 30 = 120, without replacing the component's own text; the
  // next check still sees the earlier content.
  EXPECT_EQ(text.GetPreferredValues("<mspace=30>abcd"), Vector2(120, 24));
  EXPECT_EQ(text.GetParsedText(), "a\nb\n");
}

TEST_F(TextTest, WordWrappingBreaksAtSpacesAndInsideLongWords) {
  Text& text = MakeText("one two three", {75, 200});
  ASSERT_EQ(text.lineCount(), 2);  // "one two" is 70; the space before "three" breaks
  EXPECT_FLOAT_EQ(text.lines()[0].width, 70);
  // The space that breaks the line counts in neither width: 70 + 50 is 120, while the unwrapped
  // text is 130.
  EXPECT_FLOAT_EQ(text.lines()[1].width, 50);
  EXPECT_FLOAT_EQ(text.preferredHeight(), 48);
  EXPECT_FLOAT_EQ(text.preferredWidth(), 130) << "the preferred width ignores wrapping";

  text.SetText("abcdefghij");  // 100 wide in a 75 rect: broken after seven characters
  ASSERT_EQ(text.lineCount(), 2);
  // Seven characters take 70 of the 75 available and an eighth would need 80.
  EXPECT_EQ(text.lines()[0].characterCount, 7);
  text.SetEnableWordWrapping(false);
  EXPECT_EQ(text.lineCount(), 1);
  EXPECT_TRUE(text.isTextOverflowing());
  EXPECT_FLOAT_EQ(text.preferredHeight(), 24);
}

TEST_F(TextTest, AutoSizingPicksTheLargestSizeThatFits) {
  Text& text = MakeText("ABCD", {100, 100});
  text.SetEnableAutoSizing(true);
  text.SetFontSizeMin(10);
  text.SetFontSizeMax(72);
  text.SetEnableWordWrapping(false);
  // 4 x 0.5 x size <= 100 and 1.2 x size <= 100: size 50.
  EXPECT_NEAR(text.fontSize(), 50, 0.01f);
  EXPECT_FLOAT_EQ(text.preferredWidth(), 4 * 36) << "preferred sizes are measured at the largest size";
  // 30 / 1.2 = 25, while the width alone would still allow 50. The fit has to be redone when the
  // rect changes, not just when the text does.
  text.rectTransform().SetSizeDelta({100, 30});  // now the height limits it: 25
  EXPECT_NEAR(text.fontSize(), 25, 0.01f);
  text.rectTransform().SetSizeDelta({1, 1});
  EXPECT_FLOAT_EQ(text.fontSize(), 10) << "never below the minimum";
}

TEST_F(TextTest, FontMaterialIsTheTextsOwnCopy) {
  Text& first = MakeText("a", {100, 100});
  Text& second = MakeText("b", {100, 100});
  ASSERT_EQ(first.fontSharedMaterial(), second.fontSharedMaterial());
  first.fontSharedMaterial()->SetColor("_OutlineColor", Color::red);
  EXPECT_EQ(second.fontSharedMaterial()->GetColor("_OutlineColor"), Color::red);
  // Asking for fontMaterial gives this text a copy and switches it over to that copy, so from here
  // on fontSharedMaterial returns the copy as well. The second text stays on the shared material
  // and keeps its red outline.
  std::shared_ptr<Material> own = first.fontMaterial();
  own->SetColor("_OutlineColor", Color::blue);
  EXPECT_EQ(first.fontSharedMaterial(), own);
  EXPECT_EQ(second.fontSharedMaterial()->GetColor("_OutlineColor"), Color::red);
  EXPECT_TRUE(own->HasProperty("_FaceColor")) << "declared by the text shader";
  EXPECT_EQ(own->name(), "Default Font Material (Instance)");
}

// Assets name their fonts: one font per name, measured as the default font is, each with a
// material of its own, so restyling one font's texts leaves the others' alone.
TEST_F(TextTest, NamedFontsAreOnePerNameWithTheirOwnMaterial) {
  const std::shared_ptr<FontAsset> bold = FontAsset::Named("Cards Bold");
  EXPECT_EQ(FontAsset::Named("Cards Bold"), bold);
  EXPECT_EQ(bold->name(), "Cards Bold");
  EXPECT_EQ(FontAsset::Named(""), FontAsset::defaultFont());
  const std::shared_ptr<FontAsset> plain = FontAsset::Named("Cards Plain");
  ASSERT_NE(plain, bold);
  EXPECT_NE(bold->material(), FontAsset::defaultFont()->material());
  bold->material()->SetColor("_OutlineColor", Color::red);
  EXPECT_NE(plain->material()->GetColor("_OutlineColor"), Color::red);
  EXPECT_NE(FontAsset::defaultFont()->material()->GetColor("_OutlineColor"), Color::red);

  Text& text = MakeText("Hello", {500, 100});
  // Setting the font also moves the text to that font's material, which the last check relies on.
  text.SetFont(bold);
  EXPECT_FLOAT_EQ(text.preferredWidth(), 50) << "the default font's metrics";
  EXPECT_EQ(text.fontSharedMaterial(), bold->material());
}

}  // namespace
