#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

#include "../../UITestSupport.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/rendering/IRenderImageEffect.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/rendering/RenderTexture.hpp"
#include "platform/engine/rendering/Shader.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/rendering/Texture2D.hpp"
#include "platform/engine/rendering/pictures/PictureRenderer.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectMask2D.hpp"
#include "platform/engine/ui/Text.hpp"

namespace {

using namespace UITests;

// Half the 1000 x 800 screen each way.
constexpr int kWidth = 500, kHeight = 400;
const Color kInk(0.0f, 1.0f, 0.0f, 1.0f);

bool Near(Color32 a, Color b, int tolerance = 3) {
  const Color32 c(b);
  return std::abs(a.r - c.r) <= tolerance && std::abs(a.g - c.g) <= tolerance && std::abs(a.b - c.b) <= tolerance;
}

// Images without pixels are drawn light: their colour shows as the channel that leads.
enum Channel { kRed, kGreen, kBlue };
bool Leads(Color32 c, Channel channel) {
  const int v[] = {c.r, c.g, c.b};
  for (int other = 0; other < 3; ++other)
    if (other != channel && v[channel] < v[other] + 25) return false;
  return true;
}

// Pixels of a colour and the box around them, in picture pixels from the bottom left.
struct Inked {
  int count = 0;
  int xMin = INT_MAX, yMin = INT_MAX, xMax = INT_MIN, yMax = INT_MIN;
};

// Greenish: the ink, antialiased edges included, never the background.
Inked FindInk(const PictureImage& image) {
  Inked found;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const Color32 c = image.GetPixel32(x, y);
      if (c.g < 60 || c.g < c.r + 40 || c.g < c.b + 40) continue;
      ++found.count;
      found.xMin = std::min(found.xMin, x), found.xMax = std::max(found.xMax, x);
      found.yMin = std::min(found.yMin, y), found.yMax = std::max(found.yMax, y);
    }
  return found;
}

class PictureInterfaceTest : public UITest {
 protected:
  PictureInterfaceTest() {
    GameObject& object = GameObject::Create("Camera");
    camera = &object.AddComponent<Camera>();
    camera->transform().SetPosition({0, 0, -10});
  }

  Text& MakeText(Transform& parent, Vector2 position, Vector2 size, const std::string& content) {
    Text& text = MakeBox("Text", parent, position, size).gameObject().AddComponent<Text>();
    text.SetFontSize(40);
    text.SetColor(kInk);
    text.SetText(content);
    return text;
  }

  Image& MakeImage(Transform& parent, Vector2 position, Vector2 size, Color color) {
    Image& image = MakeBox("Image", parent, position, size).gameObject().AddComponent<Image>();
    image.SetColor(color);
    return image;
  }

  const PictureImage& Render() {
    Canvas::ForceUpdateCanvases();
    return renderer.Render(*camera);
  }

  Color32 ScreenPixel(float x, float y) { return renderer.image().GetPixel32(static_cast<int>(x / 2), static_cast<int>(y / 2)); }

  Camera* camera = nullptr;
  PictureRenderer renderer{kWidth, kHeight};
};

// An effect on the camera: paints the image one colour, or swaps its red and blue.
class Effect final : public Behaviour, public IRenderImageEffect {
 public:
  std::optional<Color> paint;
  void OnRenderImage(RenderTexture& source, RenderTexture& destination) override {
    for (int y = 0; y < source.height(); ++y)
      for (int x = 0; x < source.width(); ++x) {
        const Color c = source.GetPixel(x, y);
        destination.SetPixel(x, y, paint ? *paint : Color(c.b, c.g, c.r, c.a));
      }
  }
};

TEST_F(PictureInterfaceTest, TheCamerasEffectsWorkOnTheSceneInTheirOrderUnderTheInterface) {
  camera->gameObject().AddComponent<Effect>().paint = Color(1, 0, 0, 1);
  auto& off = camera->gameObject().AddComponent<Effect>();
  off.paint = Color(0, 1, 0, 1);
  off.SetEnabled(false);
  camera->gameObject().AddComponent<Effect>();  // red becomes blue
  Canvas& canvas = MakeCanvas();
  MakeImage(canvas.transform(), {100, 100}, {200, 200}, kInk);
  Render();
  EXPECT_TRUE(Near(ScreenPixel(900, 700), Color(0, 0, 1, 1))) << "the scene, painted red, then swapped";
  // The image, drawn light, over the blue: its green is there, as nowhere in the scene.
  EXPECT_GT(ScreenPixel(200, 200).g, 60) << "the interface comes after the effects";
}

TEST_F(PictureInterfaceTest, TextLandsInsideItsRectangleWhereItIsAligned) {
  // The rect: screen (200, 300) to (600, 460), picture (100, 150) to (300, 230).
  struct Case {
    TextAlignmentOptions alignment;
    int column, row;  // thirds of the rect, from the left and from the bottom
  };
  const Case cases[] = {{TextAlignmentOptions::TopLeft, 0, 2},     {TextAlignmentOptions::Center, 1, 1},
                        {TextAlignmentOptions::BottomRight, 2, 0}, {TextAlignmentOptions::Left, 0, 1},
                        {TextAlignmentOptions::Top, 1, 2},         {TextAlignmentOptions::BottomLeft, 0, 0}};
  Canvas& canvas = MakeCanvas();
  Text& text = MakeText(canvas.transform(), {200, 300}, {400, 160}, "Mm");
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.alignment));
    text.SetAlignment(c.alignment);
    const Inked ink = FindInk(Render());
    ASSERT_GT(ink.count, 40);
    EXPECT_GE(ink.xMin, 100);
    EXPECT_LT(ink.xMax, 300);
    EXPECT_GE(ink.yMin, 150);
    EXPECT_LT(ink.yMax, 230);
    const float centreX = (ink.xMin + ink.xMax) * 0.5f, centreY = (ink.yMin + ink.yMax) * 0.5f;
    EXPECT_EQ(static_cast<int>((centreX - 100) / (200 / 3.0f)), c.column);
    EXPECT_EQ(static_cast<int>((centreY - 150) / (80 / 3.0f)), c.row);
  }
}

TEST_F(PictureInterfaceTest, MarginsAndLineBreaksPlaceTheLines) {
  Canvas& canvas = MakeCanvas();
  Text& text = MakeText(canvas.transform(), {200, 200}, {400, 400}, "M\nM");
  text.SetAlignment(TextAlignmentOptions::TopLeft);
  text.SetMargin({100, 60, 0, 0});  // left, top, right, bottom
  const Inked ink = FindInk(Render());
  ASSERT_GT(ink.count, 40);
  // Left edge 100 + 100 screen pixels in: picture 150; top 600 - 60: picture 270.
  EXPECT_NEAR(ink.xMin, 150, 4);
  EXPECT_LE(ink.yMax, 270);
  EXPECT_GT(ink.yMax, 255);
  // Two lines of 48 screen pixels: the ink spans most of 48 picture pixels.
  EXPECT_GT(ink.yMax - ink.yMin, 30);
}

TEST_F(PictureInterfaceTest, MaskCutsWhatOverflowsIt) {
  Canvas& canvas = MakeCanvas();
  RectTransform& viewport = MakeBox("Viewport", canvas.transform(), {200, 200}, {200, 100});
  viewport.gameObject().AddComponent<RectMask2D>();
  Text& text = MakeText(viewport.transform(), {0, 0}, {800, 100}, "MMMMMMMMMMMMMMMM");
  text.SetEnableWordWrapping(false);
  const Inked ink = FindInk(Render());
  ASSERT_GT(ink.count, 40);
  EXPECT_GE(ink.xMin, 100);
  EXPECT_LT(ink.xMax, 200);
}

// The picture's face is wider than the metrics a text is laid out and auto-sized by; what
// the text fits into its rect stays inside it in the picture too.
TEST_F(PictureInterfaceTest, ALongTextStaysInsideTheRectItFitsIn) {
  struct Case {
    const char* name;
    const char* content;
    bool wrapping;
    bool autoSize;
  };
  const Case cases[] = {{"one line that just fits", "MMMMMMMMMM", false, false},
                        {"wrapped onto two lines", "MMMMMMMMMM MMMMMMMMMM", true, false},
                        {"auto-sized down", "WWWWWWWWWWWWWWWW", false, true},
                        {"tags around it", "<b>MM</b><size=50%>MMMM</size>MMMMMM", false, false}};
  Canvas& canvas = MakeCanvas();
  // Screen (200, 300) to (400, 400): picture (100, 150) to (200, 200).
  Text& text = MakeText(canvas.transform(), {200, 300}, {200, 100}, "");
  text.SetAlignment(TextAlignmentOptions::Center);
  text.SetFontSizeMin(10);
  text.SetFontSizeMax(40);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    text.SetText(c.content);
    text.SetEnableWordWrapping(c.wrapping);
    text.SetEnableAutoSizing(c.autoSize);
    ASSERT_FALSE(text.isTextOverflowing());
    const Inked ink = FindInk(Render());
    ASSERT_GT(ink.count, 40);
    EXPECT_GE(ink.xMin, 99);
    EXPECT_LE(ink.xMax, 201);
    EXPECT_GE(ink.yMin, 149);
    EXPECT_LE(ink.yMax, 201);
    // Shrunk to its width, not to nothing: the ink spans most of the rect.
    EXPECT_GT(ink.xMax - ink.xMin, 80);
  }
  // A short text keeps its size: two letters of 40 take about 34 picture pixels, more than
  // the 20 the metrics give them.
  text.SetText("MM");
  text.SetEnableAutoSizing(false);
  const Inked ink = FindInk(Render());
  EXPECT_GT(ink.xMax - ink.xMin, 28);
}

// Texts with unsound sizes (markup, or a size a peer's number reached) are left out, and the
// texts drawn after them still show: one bad number must not spoil the rest of the picture.
TEST_F(PictureInterfaceTest, ATextOfUnsoundSizeIsLeftOutAndTheRestStillDraws) {
  Canvas& canvas = MakeCanvas();
  Text& huge = MakeText(canvas.transform(), {200, 300}, {200, 100}, "<size=100000000>MM</size>");
  Text& unsized = MakeText(canvas.transform(), {200, 300}, {200, 100}, "MM");
  unsized.SetFontSize(std::numeric_limits<float>::quiet_NaN());
  MakeText(canvas.transform(), {600, 300}, {200, 100}, "MM");
  ASSERT_NE(&huge, &unsized);
  const Inked ink = FindInk(Render());
  ASSERT_GT(ink.count, 40) << "the sound text is drawn";
  EXPECT_GE(ink.xMin, 299);
  EXPECT_LE(ink.xMax, 401);
}

// A shader that shades the screen but for a spot is drawn as that shade, not as a panel
// over everything under it.
TEST_F(PictureInterfaceTest, ASpotlightShadesAllButItsSpot) {
  renderer.style().spotlightShaders = {{"Test/Spotlight", "_Center", "_Size"}};
  Canvas& canvas = MakeCanvas();
  MakeImage(canvas.transform(), {0, 0}, {1000, 800}, kInk);
  Image& shade = MakeImage(canvas.transform(), {0, 0}, {1000, 800}, Color::white);
  auto material = std::make_shared<Material>(Shader::Create("Test/Spotlight", {"_Center", "_Size"}), "Spotlight");
  material->SetVector("_Center", Vector4(0.7f, 0.25f, 0, 0));
  material->SetVector("_Size", Vector4(0.2f, 0.25f, 0, 0));
  shade.SetMaterial(material);
  Render();
  // The spot: screen (700, 200), its ellipse 100 by 100 screen pixels each way.
  const int lit = ScreenPixel(700, 200).g, rim = ScreenPixel(700, 285).g;
  const int shaded = ScreenPixel(200, 600).g, past = ScreenPixel(820, 200).g;
  EXPECT_GT(lit, 60) << "the spot shows what is under it";
  EXPECT_GT(rim, 60);
  EXPECT_LT(shaded, lit * 0.6f) << "the rest is shaded";
  EXPECT_LT(past, lit * 0.6f);
  EXPECT_TRUE(Leads(ScreenPixel(700, 200), kGreen)) << "no light panel is drawn over it";
}

TEST_F(PictureInterfaceTest, FilledImageShowsUpToItsAmount) {
  Canvas& canvas = MakeCanvas();
  Image& bar = MakeImage(canvas.transform(), {100, 100}, {400, 40}, kInk);
  bar.SetType(Image::Type::Filled);
  bar.SetFillMethod(Image::FillMethod::Horizontal);
  bar.SetFillAmount(0.25f);
  Render();
  EXPECT_TRUE(Leads(ScreenPixel(120, 120), kGreen));
  EXPECT_TRUE(Leads(ScreenPixel(190, 120), kGreen));
  EXPECT_FALSE(Leads(ScreenPixel(220, 120), kGreen));
  bar.SetFillOrigin(1);  // from the right
  Render();
  EXPECT_FALSE(Leads(ScreenPixel(120, 120), kGreen));
  EXPECT_TRUE(Leads(ScreenPixel(480, 120), kGreen));
}

TEST_F(PictureInterfaceTest, CanvasGroupsFadeAndLaterCanvasesCover) {
  Canvas& front = MakeCanvas("Front", 1);
  Canvas& back = MakeCanvas("Back", 0);
  MakeImage(front.transform(), {100, 100}, {200, 200}, Color::blue);
  MakeImage(back.transform(), {100, 100}, {400, 200}, Color::red);
  Render();
  EXPECT_TRUE(Leads(ScreenPixel(200, 200), kBlue)) << "the higher sorting order is drawn over";
  EXPECT_TRUE(Leads(ScreenPixel(400, 200), kRed));

  front.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.0f);
  Render();
  EXPECT_TRUE(Leads(ScreenPixel(200, 200), kRed));
}

TEST_F(PictureInterfaceTest, WorldSpaceCanvasIsSeenThroughThePicturesCamera) {
  // A board 4 x 2 units (1 per 100 canvas units), standing 10 in front of the camera and
  // off to its right, as a name tag over a racer stands.
  GameObject& object = GameObject::Create("Tag");
  Canvas& board = object.AddComponent<Canvas>();
  board.SetRenderMode(RenderMode::WorldSpace);
  board.rectTransform().SetSizeDelta({400, 200});
  object.transform().SetPosition({3, 1, 0});
  object.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
  RectTransform& fill = MakeRect("Fill", object.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
  fill.gameObject().AddComponent<Image>().SetColor(Color::red);
  Render();
  const auto at = [&](Vector3 world) {
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return ScreenPixel(screen.x, screen.y);
  };
  EXPECT_TRUE(Leads(at({3, 1, 0}), kRed));
  EXPECT_TRUE(Leads(at({4.8f, 0.2f, 0}), kRed));
  EXPECT_FALSE(Leads(at({-3, 1, 0}), kRed));
  EXPECT_FALSE(Leads(at({3, 2.5f, 0}), kRed));
}

TEST_F(PictureInterfaceTest, SpriteKeepsItsPixelsTheRightWayUp) {
  auto texture = std::make_shared<Texture2D>("Flag", 2, 2);
  // Rows from the bottom: red, green; then blue, white.
  const Color32 pixels[] = {Color32(255, 0, 0, 255), Color32(0, 255, 0, 255), Color32(0, 0, 255, 255),
                            Color32(255, 255, 255, 255)};
  ASSERT_TRUE(texture->SetPixels32(pixels));
  Canvas& canvas = MakeCanvas();
  Image& image = MakeImage(canvas.transform(), {200, 200}, {200, 200}, Color::white);
  image.SetSprite(Sprite::Create(texture, {0, 0, 2, 2}));
  Render();
  EXPECT_TRUE(Near(ScreenPixel(220, 220), Color::red, 12));
  EXPECT_TRUE(Near(ScreenPixel(380, 220), Color::green, 12));
  EXPECT_TRUE(Near(ScreenPixel(220, 380), Color::blue, 12));
  EXPECT_TRUE(Near(ScreenPixel(380, 380), Color::white, 12));
}

}  // namespace
