// The card pictures against stored references, within a tolerance for font rasterising: the
// pack's cards spread face down after the cut, a card turned face up, and the collection's
// card row; and the pack's and the card backs' downloaded pictures drawn where they show.

#include <gtest/gtest.h>

#include <cairo.h>
#include <cstdlib>
#include <filesystem>

#include "game/cards/CardsFixture.hpp"
#include "game/cards/unlock/CardDisplayTemplate.hpp"
#include "game/cards/unlock/CardsUI_UnlockUI.hpp"
#include "game/cards/unlock/ScriptedPackOpening.hpp"
#include "game/cards/view/CardScenePicture.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/rendering/Texture2D.hpp"
#include "quillarc/services/downloads/TextureManager.hpp"

namespace CardsTests {
namespace {

using CardCollection::CardScenePicture;
using CardCollection::CardsUI_UnlockAnimation;
using CardCollection::CardsUI_UnlockUI;

const std::filesystem::path kReferences = std::filesystem::path(AERORIG_TESTS_DIR) / "game" / "cards" / "reference";

// Share of pixels whose channels differ from the reference by more than a small step; -1
// when the reference cannot be read or has another size. With AERORIG_UPDATE_REFERENCES set
// the picture becomes the reference.
double Differs(const CardScenePicture& picture, const std::string& name) {
  const std::filesystem::path path = kReferences / (name + ".png");
  // Only the presence of the variable matters, so even an empty value rewrites the reference. The
  // comparison below then reads back the picture just written, and such a run says nothing about a
  // change in drawing.
  if (std::getenv("AERORIG_UPDATE_REFERENCES")) picture.Write(path);
  cairo_surface_t* reference = cairo_image_surface_create_from_png(path.c_str());
  // Cairo returns a surface object even when the file can't be read and reports the failure in its
  // status, so a null check would miss it. The error surface is still passed to destroy.
  if (cairo_surface_status(reference) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(reference);
    return -1.0;
  }
  const int width = cairo_image_surface_get_width(reference), height = cairo_image_surface_get_height(reference);
  if (width != picture.image().width() || height != picture.image().height()) {
    cairo_surface_destroy(reference);
    return -1.0;
  }
  // Cairo asks for a flush before the pixels are read directly.
  cairo_surface_flush(reference);
  const unsigned char* data = cairo_image_surface_get_data(reference);
  const int stride = cairo_image_surface_get_stride(reference);
  int off = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Cairo keeps a pixel as one 32-bit word, which on a little-endian machine lies in memory as
      // blue, green, red, alpha; index 2 is therefore red. Rows are `stride` bytes apart, which
      // may be more than `width * 4`.
      const unsigned char* bgra = data + y * stride + x * 4;
      const Platform::Color32 ours = picture.image().GetPixel32(x, height - 1 - y);  // counted from the bottom
      // A channel may be off by 24 and still pass; 25 counts. A pixel counts once however many
      // channels differ, and alpha is not compared.
      if (std::abs(ours.r - bgra[2]) > 24 || std::abs(ours.g - bgra[1]) > 24 || std::abs(ours.b - bgra[0]) > 24) ++off;
    }
  cairo_surface_destroy(reference);
  // The tests' pictures are 320 by 180, or 57600 pixels, so their limit of 0.01 lets at most 575
  // pixels differ.
  return static_cast<double>(off) / (width * height);
}

// Owns one card each of common, rare and epic, in that order, so `owned[0]` is the common one and
// `owned[2]` the epic. The names and the screen size are fixed because both can change the pixels.
class CardPictures : public CardsFixture {
 protected:
  CardPictures() {
    Platform::Screen::SetResolution(1280, 720);
    world.inventory->Define(Item("pack_starter", "packs"));
    const std::pair<const char*, const char*> cards[] = {{"Ember Wing", "common"}, {"Storm Lance", "rare"}, {"Sun Halo", "epic"}};
    int i = 0;
    for (const auto& [name, rarity] : cards) {
      auto definition = Item("card_" + std::to_string(i), "cards", {{"rarity", rarity}});
      // Set before `Own` copies the definition; later the owned card would keep its id as its
      // name.
      definition->Name = name;
      world.inventory->Define(definition);
      owned.push_back(world.inventory->Own(definition->Id, "c" + std::to_string(i)));
      ++i;
    }
    CardsUI_UnlockUI::CardPack() = world.inventory->Own("pack_starter", "p1");
  }
  ~CardPictures() override {
    // The results and the pack are reached through static calls and outlive the fixture, so they
    // are emptied here or the next test would start with this one's cards.
    CardsUI_UnlockAnimation::Results().clear();
    CardsUI_UnlockUI::CardPack() = nullptr;
  }
  std::vector<ItemPtr> owned;
};

TEST_F(CardPictures, TheStepsOfAPackOpeningMatchTheirReferences) {
  CardsUI_UnlockAnimation::Results() = owned;
  Platform::GameObject& object = Platform::GameObject::Create("UnlockPanel");
  // The object stays inactive until the template and the step handler are set, so the opening
  // can't run past a step before the handler listens.
  object.SetActive(false);
  auto& panel = object.AddComponent<CardsUI_UnlockUI>();
  panel.SetTemplate(&CardCollection::CardDisplayTemplate::Build);
  auto& fingers = Platform::GameObject::Create("Fingers").AddComponent<CardCollection::ScriptedPackOpening>();
  fingers.SetPanel(&panel);
  std::map<std::string, double> differences;
  fingers.OnStep.Add([&](const std::string& step) {
    // The pictures are drawn inside the step callback, while the scene stands exactly at that
    // step. After the loop it would have moved on.
    if (step != "spread" && step != "face up 2") return;
    CardScenePicture picture(320, 180);
    picture.Draw(*panel.Sequence());
    differences[step] = Differs(picture, step == "spread" ? "spread" : "face-up");
  });
  object.SetActive(true);
  // The frame limit turns an opening that gets stuck into a failed size check below instead of a
  // test that hangs.
  for (int frame = 0; frame < 3000 && !fingers.Finished(); ++frame) Tick();
  ASSERT_EQ(differences.size(), 2u);
  for (const auto& [step, differs] : differences) {
    // Needed beside the upper limit: a missing or wrongly sized reference gives -1, which would
    // pass the check for less than 0.01.
    EXPECT_GE(differs, 0.0) << step << ": no reference";
    EXPECT_LT(differs, 0.01) << step;
  }
}

TEST_F(CardPictures, TheCardRowShowsOneCardPerRarityHighestFirst) {
  Platform::GameObject* scene = Platform::Object::Instantiate(CardCollection::CardsRendering::SceneTemplate());
  auto* rendering = CardCollection::CardsRendering::Instance();
  ASSERT_NE(rendering, nullptr);
  CardScenePicture row(320, 180);
  // With no cards set up, drawing reports false; the same picture object is then used again for
  // the real row.
  EXPECT_FALSE(row.DrawCardRow(*rendering)) << "nothing to show yet";
  std::vector<ItemPtr> cards = owned;
  // The list now has four entries but three rarities, and the same item pointer appears in it
  // twice.
  cards.push_back(owned[0]);  // a second common adds no card
  rendering->SetupCardsToRender(&cards, true);
  ASSERT_TRUE(row.DrawCardRow(*rendering));
  const double differs = Differs(row, "row");
  EXPECT_GE(differs, 0.0) << "no reference";
  EXPECT_LT(differs, 0.01);
  // The epic's frame leads the row.
  const Platform::Color32 first = row.image().GetPixel32(40, 90);  // the middle of the first card
  // Only the order of two channels is checked, so a slight change of shade doesn't fail the test
  // while a different rarity's frame in first place can.
  EXPECT_GT(first.b, first.g);
  Platform::Object::DestroyImmediate(scene);
}

// A texture cache that has every picture at once, each of one colour by its address.
class SolidTextures : public Quillarc::TextureManager {
 public:
  std::map<std::string, Platform::Color32> colours;
  std::shared_ptr<CacheTexture> BackgroundDownloadTexture(const std::string& url, Quillarc::DownloadPriority, bool,
                                                          bool) override {
    // Each call makes a new entry with its texture already in place, so no frame has to pass
    // before a picture shows. Nothing is stored in the cache, which is why the two release calls
    // below have nothing to do.
    auto entry = std::make_shared<CacheTexture>();
    entry->m_url = url;
    entry->m_referenceCount = 1;
    auto texture = std::make_shared<Platform::Texture2D>(url, 4, 4);
    // Sixteen pixels fill the 4 by 4 texture. An address missing from `colours` gives opaque
    // black, which differs from both colours the test looks for.
    texture->SetPixels32(std::vector<Platform::Color32>(16, colours.count(url) ? colours.at(url) : Platform::Color32{0, 0, 0, 255}));
    entry->m_texture = std::move(texture);
    return entry;
  }
  void DecrementReferenceCount(const std::string&) override {}
  void FreeCacheEntry(const std::string&) override {}
};

TEST_F(CardPictures, ThePacksAndTheCardBacksDownloadedPicturesShowWhereTheyFaceTheCamera) {
  auto& textures = Platform::GameObject::Create("Textures").AddComponent<SolidTextures>();
  const Platform::Color32 packColour{0, 200, 0, 255}, backColour{200, 0, 200, 255};
  textures.colours = {{"p/pack.png", packColour}, {"p/back.png", backColour}};
  auto pack = Item("pack_pictured", "packs", {{"texture", "p/pack.png"}});
  world.inventory->Define(pack);
  // Replaces the starter pack that the fixture put here, since that one has no texture property.
  CardsUI_UnlockUI::CardPack() = world.inventory->Own("pack_pictured", "p2");
  auto card = Item("card_pictured", "cards", {{"rarity", "rare"}, {"card_back", "p/back.png"}});
  world.inventory->Define(card);
  // The order matters: the checks at "spread" expect the card with its own back at index 0 and the
  // fixture's common card, which has none, at index 1.
  CardsUI_UnlockAnimation::Results() = {world.inventory->Own("card_pictured", "c9"), owned[0]};

  Platform::GameObject& object = Platform::GameObject::Create("UnlockPanel");
  object.SetActive(false);
  auto& panel = object.AddComponent<CardsUI_UnlockUI>();
  panel.SetTemplate(&CardCollection::CardDisplayTemplate::Build);
  auto& fingers = Platform::GameObject::Create("Fingers").AddComponent<CardCollection::ScriptedPackOpening>();
  fingers.SetPanel(&panel);
  // The colour of the picture where a world point shows.
  auto at = [&](const CardScenePicture& picture, Platform::Vector3 world) {
    const Platform::Camera& camera = *panel.Sequence()->SceneParts().renderCamera;
    const Platform::Vector3 screen = camera.WorldToScreenPoint(world);
    // Scales from the camera's pixels to the 320 pixel wide picture: a point halfway across the
    // camera lands at x = 160, whatever the screen's resolution.
    const int x = static_cast<int>(screen.x / static_cast<float>(camera.pixelWidth()) * 320.0f);
    const int y = static_cast<int>((1.0f - screen.y / static_cast<float>(camera.pixelHeight())) * 180.0f);
    return picture.image().GetPixel32(x, y);
  };
  std::vector<std::string> seen;
  fingers.OnStep.Add([&](const std::string& step) {
    const auto& scene = panel.Sequence()->SceneParts();
    CardScenePicture picture(320, 180);
    picture.Draw(*panel.Sequence());
    if (step == "pack") {
      // An exact match of colour, unlike the tolerance in `Differs`, so the sampled point must
      // show the flat texture with no shading or blending over it.
      EXPECT_EQ(at(picture, scene.boosterPackObject->position()), packColour) << "the pack's picture";
      seen.push_back(step);
    }
    if (step == "spread") {
      const auto& cards = panel.Sequence()->SpawnedCards();
      // A failed ASSERT inside the lambda leaves only this callback, not the test. "spread" is
      // then not added to `seen`, so the final comparison fails too.
      ASSERT_EQ(cards.size(), 2u);
      EXPECT_EQ(at(picture, cards[0]->transform().position()), backColour) << "the downloaded back";
      EXPECT_NE(at(picture, cards[1]->transform().position()), backColour) << "a card without one keeps the plain back";
      seen.push_back(step);
    }
  });
  object.SetActive(true);
  for (int frame = 0; frame < 3000 && !fingers.Finished() && seen.size() < 2; ++frame) Tick();
  // Proves that both steps were reached and in this order; without it a sequence that never
  // announced a step would skip its checks and pass.
  EXPECT_EQ(seen, (std::vector<std::string>{"pack", "spread"}));
}

}  // namespace
}  // namespace CardsTests
