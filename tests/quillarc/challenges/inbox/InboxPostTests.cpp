/*
 * Turns small HTML bodies into inbox posts and checks the text, button and picture blocks they are
 * cut into, the warnings they leave and what the blocks do to a game object. Post builds a message
 * with a fixed id, and Describe flattens its blocks into strings that can be compared. The fixture
 * collects console lines for the whole of a test, so warnings are looked for after the post has
 * been made. The rendering tests add a booted engine, create objects with or without the needed
 * components, and render blocks onto them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Application.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "quillarc/challenges/inbox/post/ButtonBlock.hpp"
#include "quillarc/challenges/inbox/post/ImageBlock.hpp"
#include "quillarc/challenges/inbox/post/InboxMessage.hpp"
#include "quillarc/challenges/inbox/post/Pattern.hpp"
#include "quillarc/challenges/inbox/post/RichTextBlock.hpp"
#include "quillarc/framework/LogCapture.hpp"

using namespace Quillarc::Framework::Systems::Messaging;

namespace {

std::shared_ptr<InboxMessage> Post(const std::string& body, std::shared_ptr<const InboxPlaceholders> values = nullptr) {
  // Only the id and the body are set. The id is fixed because the logged problem in the size test
  // names it.
  InboxPostFields fields;
  fields.Id = "post-1";
  fields.Text = body;
  return InboxMessage::Create(fields, true, std::move(values));
}

// T: a text block's markup, B: a button's link and label, I: a picture and its click link.
std::vector<std::string> Describe(const IInboxMessage& post) {
  // The blocks come out in the post's order. A block of any other type adds nothing, so it would
  // go unseen in a comparison.
  std::vector<std::string> out;
  for (const auto& block : post.Blocks()) {
    if (auto* text = dynamic_cast<RichTextBlock*>(block.get()))
      out.push_back("T:" + text->RichTextMarkup());
    else if (auto* button = dynamic_cast<ButtonBlock*>(block.get()))
      out.push_back("B:" + button->Url() + "|" + button->Label());
    else if (auto* image = dynamic_cast<ImageBlock*>(block.get()))
      out.push_back("I:" + image->Url() + "|" + image->ClickUrl());
  }
  return out;
}

// Builds `depth` open tags around one word, all properly closed, so depth is the only thing that
// can make the body unreadable.
std::string Nested(int depth) {
  std::string html;
  for (int i = 0; i < depth; ++i) html += "<div>";
  html += "deep";
  for (int i = 0; i < depth; ++i) html += "</div>";
  return html;
}

class InboxPost : public ::testing::Test {
 protected:
  InboxPost() {
    Platform::Console::SetEcho(false);
    // The console is shared by the whole process and the listener holds `this`, so the handle is
    // kept for the destructor. A listener left behind would write into a destroyed fixture.
    m_console = Platform::Console::Written().Add([this](const Platform::ConsoleEntry& e) { console.push_back(e.message); });
  }
  ~InboxPost() override { Platform::Console::Written().Remove(m_console); }
  // Finds the text anywhere in a line, among everything written since the fixture was built.
  bool Logged(const std::string& text) const {
    for (const auto& line : console)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> console;
  Platform::EventHandle m_console;
};

// `blocks` is written in the form Describe gives, with an empty list for a body that yields no
// blocks.
struct BodyCase {
  const char* name;
  std::string html;
  std::vector<std::string> blocks;
};

TEST_F(InboxPost, BodiesCutIntoBlocks) {
  // Some results worked out: rgb(300,16,1) is capped to 255, 16, 1, in hex ff, 10, 01. The short
  // #0F8 doubles each digit to 00ff88. "&amp;amp;" is decoded once, to "&amp;", and not on to "&".
  // A picture takes the link of the last button even when the buttons come after it, so a.png gets
  // "two". The depths 48 and 60 lie on either side of the limit of fifty.
  const std::vector<BodyCase> cases = {
      {"empty", "", {}},
      {"white space", "  \n\t ", {}},
      {"paragraph with bold", "<p>Hello <b>world</b></p>", {"T:Hello <b>world</b>"}},
      {"bare text is one block", "Hello <b>world</b>", {"T:Hello <b>world</b>"}},
      {"link splits the text", "<p>Click <a href=\"L\">here</a> now</p>", {"T:Click", "B:L|here", "T: now"}},
      {"picture inside a link", "<a href=\"L\"><img src=\"pic.png\"></a>", {"B:L|"}},
      {"pictures take the last button's link",
       "<img src=\"a.png\"><a href=\"one\">1</a><a href=\"two\">2</a>",
       {"I:a.png|two", "B:one|1", "B:two|2"}},
      {"paragraph styles in order", "<p style=\"color: rgb(255, 0, 0); text-align: Center\">Hi</p>",
       {"T:<align=center><color=#ff0000>Hi</color></align>"}},
      {"rgb components cap at 255", "<span style=\"color:rgb(300,16,1)\">x</span>", {"T:<color=#ff1001>x</color>"}},
      {"font colour by name", "<font color=\"red\">x</font>", {"T:<color=#ff0000>x</color>"}},
      {"font colour short hex", "<font color=\"#0F8\">x</font>", {"T:<color=#00ff88>x</color>"}},
      {"font colour unknown", "<font color=\"Nonsense\">x</font>", {"T:<color=nonsense>x</color>"}},
      // Arabic-Indic digits are digits to Unicode but no number: the colour is kept as text.
      {"rgb of other digits", "<p style=\"color: rgb(\xD9\xA3,\xD9\xA3,\xD9\xA3)\">x</p>",
       {"T:<color=rgb(\xD9\xA3,\xD9\xA3,\xD9\xA3)>x</color>"}},
      {"font rgb of other digits", "<font color=\"rgb(\xDB\xB1,2,3)\">x</font>", {"T:<color=rgb(\xdb\xb1,2,3)>x</color>"}},
      {"headings and items", "<h2>T</h2><ul><li>a</li></ul><div>d</div>", {"T:<size=160%>T</size>* ad"}},
      {"markup tag written in the body", "<size=120%>Big</size>", {"T:<size=120%>Big</size>"}},
      {"escaped tag becomes markup", "<p>&lt;b&gt;bold&lt;/b&gt;</p>", {"T:<b>bold</b>"}},
      {"entities decode once", "<p>Tom &amp;amp; Jerry &#233;</p>", {"T:Tom &amp; Jerry \xC3\xA9"}},
      {"trailing line break goes", "<p>Line<br></p>", {"T:Line"}},
      {"comments are left out", "<p>a<!-- hidden -->b</p>", {"T:ab"}},
      {"unclosed tags are closed", "<p><b>bold", {"T:<b>bold</b>"}},
      {"label and link decoded", "<a href=\"https://x.test/?a=1&amp;b=2\">Tom &amp; Jerry</a>",
       {"B:https://x.test/?a=1&b=2|Tom & Jerry"}},
      {"server code stays text", "<p><% code %></p>", {"T:<% code %>"}},
      {"nested fifty deep is read", Nested(48), {"T:deep"}},
      {"nested past fifty is refused", Nested(60), {}},
  };
  for (const BodyCase& c : cases) {
    // Adds the case's name to a failure, as all cases share the one EXPECT below.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Describe(*Post(c.html)), c.blocks);
  }
}

TEST_F(InboxPost, RefusedBodyKeepsThePostAndWarns) {
  auto post = Post(Nested(60));
  // A refused body still gives a post with its id, only without blocks, so a caller gets a message
  // and not a null.
  EXPECT_TRUE(post->Blocks().empty());
  EXPECT_EQ(post->Id(), "post-1");
}

TEST_F(InboxPost, MissingAttributesOnlyWarn) {
  auto post = Post("<a>no link</a><img alt=\"x\">");
  // Both blocks are kept with empty links: the button still has its label, and the picture gets
  // neither an address nor a click link. The "alt" text is not used.
  EXPECT_EQ(Describe(*post), (std::vector<std::string>{"B:|no link", "I:|"}));
  EXPECT_TRUE(Logged("[RichInbox] Button URL not set."));
  EXPECT_TRUE(Logged("[RichInbox] Image URL not set."));
}

TEST_F(InboxPost, MalformedStyleWarnsAndKeepsTheRest) {
  // "color" has no colon and therefore no value. It is dropped on its own, and the declaration
  // after the semicolon still takes effect.
  EXPECT_EQ(Describe(*Post("<p style=\"color;text-align:right\">x</p>")),
            (std::vector<std::string>{"T:<align=right>x</align>"}));
  EXPECT_TRUE(Logged("Incorrect text styling: color OF <p style=\"color;text-align:right\">"));
}

TEST_F(InboxPost, ManyBadDeclarationsAreToldOnceAndShort) {
  std::string style;
  // The 2000 declarations come to 24890 bytes and are used in two tags, which makes 4000 bad ones
  // in a single body.
  for (int i = 0; i < 2000; ++i) style += "nonsense" + std::to_string(i) + ";";
  EXPECT_EQ(Describe(*Post("<p style=\"" + style + "color:red\">x</p><span style=\"" + style + "\">y</span>")),
            (std::vector<std::string>{"T:<color=#ff0000>x</color>\ny"}));
  std::vector<std::string> warnings;
  for (const auto& line : console)
    if (line.find("Incorrect text styling") != std::string::npos) warnings.push_back(line);
  // One warning for the whole post, not one for each tag or declaration.
  ASSERT_EQ(warnings.size(), 1u);
  // The tag alone is over 24000 bytes long, so it must have been cut short to fit.
  EXPECT_LT(warnings[0].size(), 200u);
  EXPECT_NE(warnings[0].find("nonsense0 OF <p style=\""), std::string::npos);
  // The first bad declaration is named and the other 3999 of the 4000 are only counted.
  EXPECT_NE(warnings[0].find("(and 3999 more)"), std::string::npos);
}

TEST_F(InboxPost, ABodyPastTheBoundIsRefusedWithItsSize) {
  // 14 bytes long. The loop stops at 9362 paragraphs, 131068 bytes, the most that fit within
  // 131072; one more makes 131082, which is over.
  const std::string paragraph = "<p>Race on</p>";
  std::string body;
  while (body.size() + paragraph.size() <= InboxMessage::kMaxBodyBytes) body += paragraph;
  EXPECT_FALSE(Post(body)->Blocks().empty()) << "up to the bound the body is read";
  // Started after the accepted body was read, so the single line counted below can only come from
  // the refused one.
  QuillarcTests::LogCapture log(Quillarc::Framework::LogLevel::Warning);
  auto post = Post(body + paragraph);
  EXPECT_TRUE(post->Blocks().empty());
  EXPECT_EQ(post->Id(), "post-1");
  EXPECT_EQ(log.Count("HTML parsing problem: post-1 message=the body is " + std::to_string(body.size() + paragraph.size()) +
                      " bytes, more than the 131072 a post may have"),
            1u);
}

TEST(InboxPattern, ReplacingKeepsWholeCharactersAndLeavesOtherTextAlone) {
  struct ReplaceCase {
    const char* name;
    std::string expression, text, replaced;
  };
  // "x*" matches nothing at three places in the second text: at the start, after "a" and at the
  // end. It must not match between the two bytes of the last character, which would split it. In
  // the third text a lone lead byte makes the whole string invalid, so even the proper "{a}"
  // stays.
  const std::vector<ReplaceCase> cases = {
      {"every placeholder", "\\{([^}]+)\\}", "{a}-{b}{c}", "[a]-[b][c]"},
      {"empty matches step over whole characters", "x*", "a\xC3\xA9", "[]a[]\xC3\xA9[]"},
      {"text that is no UTF-8 is left as it is", "\\{([^}]+)\\}", "{a}\xC3", "{a}\xC3"},
  };
  for (const ReplaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Pattern pattern(c.expression);
    // The callback is given the captured group, without the braces: "{a}" is passed as "a" and
    // becomes "[a]".
    EXPECT_EQ(pattern.Replace(c.text, [](std::string_view group) { return "[" + std::string(group) + "]"; }), c.replaced);
  }
}

TEST_F(InboxPost, MarkupReadsTheSameEveryTime) {
  auto post = Post("<p>x<br><br></p>");
  auto* text = dynamic_cast<RichTextBlock*>(post->Blocks().at(0).get());
  ASSERT_NE(text, nullptr);
  // Only one of the two trailing breaks is taken off. If reading the markup changed the stored
  // text, the second read would take the other and give "x".
  EXPECT_EQ(text->RichTextMarkup(), "x<br>");
  EXPECT_EQ(text->RichTextMarkup(), "x<br>");
}

TEST_F(InboxPost, PlaceholdersComeOnlyFromTheAllowList) {
  auto values = std::make_shared<InboxPlaceholders>();
  // The names that can be set are fixed, and a name outside them is dropped when it is set, not
  // when the post is built.
  values->Set("player", "Ann");
  values->Set("secret", "leak");  // not on the list: never stored
  EXPECT_EQ(Describe(*Post("Hi {player}", values)), std::vector<std::string>{"T:Hi Ann"});
  // A placeholder without a value is replaced by nothing, and the space left at the end goes too.
  EXPECT_EQ(Describe(*Post("Hi {secret}", values)), std::vector<std::string>{"T:Hi"});
  EXPECT_EQ(Describe(*Post("Hi {game}", values)), std::vector<std::string>{"T:Hi"});
  // A value may hold markup of its own. Its "<" is wrapped in noparse, so the label shows the tag
  // as text and does not colour it.
  values->Set("player", "<color=red>Ann");
  EXPECT_EQ(Describe(*Post("Hi {player}", values)), std::vector<std::string>{"T:Hi <noparse><</noparse>color=red>Ann"});
}

class InboxPostRender : public InboxPost {
 protected:
  // The base fixture is built first, so console lines written during the boot are collected as
  // well. The engine has to be up before a test creates game objects.
  InboxPostRender() { engine->Boot(); }
  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
};

TEST_F(InboxPostRender, ButtonsOpenOnlySafeLinksAndReportClicks) {
  struct LinkCase {
    std::string href;
    bool opens;
  };
  const std::vector<LinkCase> cases = {{"https://example.test/news", true},
                                       {"aerorig://garage", true},
                                       {"javascript:alert(1)", false},
                                       {"http://example.test/", false},
                                       {"file:///etc/passwd", false},
                                       {"intent://x#Intent;end", false}};
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.href);
    auto post = Post("<a href=\"" + c.href + "\">Go</a>");
    std::vector<std::string> reported;
    // Set before the block is rendered and clicked. It notes each link reported for this post.
    post->SetOnButtonClick([&](IInboxMessage&, const std::string& url) { reported.push_back(url); });
    Platform::GameObject& object = Platform::GameObject::Create("button");
    auto& button = object.AddComponent<Platform::UI::Button>();
    auto& label = object.AddComponent<Platform::UI::Text>();
    // The list of opened links is kept for the whole application and grows from case to case, so
    // only the difference is checked.
    const std::size_t openedBefore = Platform::Application::openedUrls().size();
    // Rendering fills in the label and ties the click to the button, both found on this one
    // object.
    post->Blocks().at(0)->Render(object);
    EXPECT_EQ(label.text(), "Go");
    button.onClick().Invoke();
    const auto opened = Platform::Application::openedUrls();
    EXPECT_EQ(opened.size() - openedBefore, c.opens ? 1u : 0u);
    if (c.opens) {
      EXPECT_EQ(opened.back(), c.href);
    }
    // The click is reported with its link even when the link is refused, so a report does not mean
    // that anything was opened.
    EXPECT_EQ(reported, std::vector<std::string>{c.href});
  }
}

TEST_F(InboxPostRender, TextLaysOutByScript) {
  struct ScriptCase {
    std::string body;
    bool rightToLeft;
  };
  // The third body starts with Latin letters and is still laid out from right to left, so the
  // first letter does not decide the direction.
  for (const ScriptCase& c : std::vector<ScriptCase>{{"<p>hello</p>", false},
                                                     {"<p>\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D</p>", true},
                                                     {"<p>news \xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7</p>", true}}) {
    SCOPED_TRACE(c.body);
    Platform::GameObject& object = Platform::GameObject::Create("text");
    auto& label = object.AddComponent<Platform::UI::Text>();
    Post(c.body)->Blocks().at(0)->Render(object);
    EXPECT_EQ(label.isRightToLeftText(), c.rightToLeft);
    // The alignment follows the direction, since these bodies set no alignment of their own.
    EXPECT_EQ(label.alignment(), c.rightToLeft ? Platform::UI::TextAlignmentOptions::Right
                                               : Platform::UI::TextAlignmentOptions::Left);
  }
}

TEST_F(InboxPostRender, MissingComponentsLeaveTheObjectAlone) {
  auto post = Post("<p>text</p><a href=\"https://x.test\">b</a>");
  Platform::GameObject& bare = Platform::GameObject::Create("bare");
  // Both blocks are rendered onto an object with neither component. Each logs what it misses and
  // returns, so the second is still reached.
  for (const auto& block : post->Blocks()) block->Render(bare);
  EXPECT_TRUE(Logged("Given game object (bare) has no `Button` component to render"));
  EXPECT_TRUE(Logged("No rich-text label on bare"));
}

}  // namespace
